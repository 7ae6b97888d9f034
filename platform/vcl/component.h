// TComponent: name, tag, owner; owned components die with their owner and are found
// by name.
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/vcl/types.h"

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  String Name() const { return name_; }
  // Names are unique among the owner's components (case-insensitive); empty names are
  // allowed any number of times.
  void SetName(const String& name);
  long Tag() const { return tag_; }
  void SetTag(long tag) { tag_ = tag; }
  TComponent* Owner() const { return owner_; }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const;
  // Case-insensitive search among the owned components; nullptr when absent.
  TComponent* FindComponent(const String& name) const;
  // The owned component of that name and class; throws when there is none, so a form
  // can bind its fields to its layout and fail loudly at start.
  template <class T>
  T* RequireComponent(const String& name) const {
    auto* found = dynamic_cast<T*>(FindComponent(name));
    if (!found) throw Exception(Name() + " has no component " + name + " of the expected class");
    return found;
  }

  bool Destroying() const { return destroying_; }

 protected:
  // Derived destructors that tear down children first call this, so callbacks fired
  // during that teardown can tell the component is going away.
  void MarkDestroying() { destroying_ = true; }

 private:
  void InsertComponent(TComponent* child) { components_.push_back(child); }
  void RemoveComponent(TComponent* child);
  static String NameKey(const String& name);

  String name_;
  long tag_ = 0;
  TComponent* owner_;
  std::vector<TComponent*> components_;
  // The named components by their lower-cased names: forms hold thousands.
  std::unordered_map<String, TComponent*> byName_;
  bool destroying_ = false;
};

bool SameText(const String& a, const String& b);
