// TStrings, the list of strings behind Items and Lines, and TStringList, the plain one.
#pragma once

#include <vector>

#include "platform/vcl/types.h"

class TStrings {
 public:
  virtual ~TStrings() = default;

  virtual int Count() const = 0;
  virtual String Get(int index) const = 0;
  virtual void Put(int index, const String& s) = 0;
  virtual void Insert(int index, const String& s) = 0;
  virtual void Delete(int index) = 0;
  virtual void Clear() = 0;

  String operator[](int index) const { return Get(index); }
  int Add(const String& s);
  void AddStrings(const TStrings& other);
  void Assign(const TStrings& other);
  // The same strings in the same order.
  virtual bool Equals(const TStrings& other) const;
  // Case-insensitive; -1 when absent.
  int IndexOf(const String& s) const;
  // Each line followed by CR LF, as the Windows class library joins them.
  String Text() const;
  // Splits at CR LF, LF or a lone CR.
  void SetText(const String& text);
  std::vector<String> ToVector() const;

  // Batch changes: a widget-backed list refreshes once at the end.
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();

 protected:
  bool Updating() const { return updateCount_ > 0; }
  virtual void Changed() {}
  void CheckIndex(int index, int limit) const;

 private:
  int updateCount_ = 0;
};

class TStringList : public TStrings {
 public:
  TStringList() = default;
  TStringList(std::initializer_list<String> items) : items_(items) {}
  TStringList(const TStringList& other) : TStrings(), items_(other.items_) {}
  TStringList& operator=(const TStringList& other) {
    items_ = other.items_;
    return *this;
  }

  int Count() const override { return static_cast<int>(items_.size()); }
  String Get(int index) const override;
  void Put(int index, const String& s) override;
  void Insert(int index, const String& s) override;
  void Delete(int index) override;
  void Clear() override { items_.clear(); }
  // Two plain lists compare without a copy of any string.
  bool Equals(const TStrings& other) const override;

 private:
  std::vector<String> items_;
};

std::vector<String> SplitLines(const String& text);
