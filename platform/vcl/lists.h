// Combo boxes, list boxes and the file list box.
#pragma once

#include <memory>
#include <vector>

#include "platform/vcl/control.h"
#include "platform/vcl/strings.h"

enum class TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TWinControl {
 public:
  explicit TComboBox(TComponent* AOwner);
  ~TComboBox() override;
  // Makes the widgets of `count` of these while the loop waits (Application->Prepared()).
  static void PrepareWidgets(int count);

  // Setting Items, ItemIndex or Text from code fires nothing.
  TStrings& Items() { return *items_; }
  const TStrings& Items() const { return *items_; }
  int ItemIndex() const;
  // An index out of range selects no item (ItemIndex then reads -1).
  void SetItemIndex(int index);
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);
  void Clear();
  bool TextIs(std::string_view text) const override;

  // The user picked an item (also the one already selected) or typed into the box.
  TNotifyEvent OnChange;

 protected:
  String GetWindowText() const override;
  void SetWindowText(const String& s) override;

 private:
  void UserTyped();
  void ApplyStyle();

  std::unique_ptr<TStrings> items_;
  TComboBoxStyle style_ = TComboBoxStyle::csDropDown;
};

class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* AOwner);
  ~TListBox() override;

  TStrings& Items() { return *items_; }
  const TStrings& Items() const { return *items_; }
  int Count() const { return items_->Count(); }
  // Selection from code fires nothing.
  int ItemIndex() const;
  void SetItemIndex(int index);
  bool Selected(int index) const;
  void SetSelected(int index, bool selected);
  int SelCount() const;
  // With MultiSelect and without ExtendedSelect each click toggles its row.
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool multi);
  bool ExtendedSelect() const { return extendedSelect_; }
  void SetExtendedSelect(bool extended);
  void Clear() { items_->Clear(); }
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height);

 protected:
  virtual void UserSelected();

 private:
  void ApplySelectionMode();

  std::unique_ptr<TStrings> items_;
  bool multiSelect_ = false;
  bool extendedSelect_ = true;
  int itemHeight_ = 0;
};

// The files of one folder that match a mask, by name.
class TFileListBox : public TListBox {
 public:
  explicit TFileListBox(TComponent* AOwner);

  String Directory() const { return directory_; }
  // Throws when the folder does not exist.
  void SetDirectory(const String& directory);
  String Mask() const { return mask_; }
  // Patterns separated by ';', e.g. "*.Tavrintmplt".
  void SetMask(const String& mask);
  // Reads the folder again.
  void Update();
  // The full path of the selected file, in the file system's bytes; empty when none.
  String FileName() const;

  TNotifyEvent OnChange;

 protected:
  void UserSelected() override;

 private:
  String directory_ = ".";
  String mask_ = "*.*";
  // The names on disk, row by row; the rows show them as text of the code page.
  std::vector<String> fileNames_;
};
