// Ownership and look-up by name.
#include "platform/vcl/component.h"

#include <algorithm>
#include <cctype>

// Keeps each component's owned children in creation order and indexes the named ones in the
// owner's byName_ map under a lower-cased key, so SetName, FindComponent and RemoveComponent match
// names case-insensitively, as SameText does. A child joins its owner's list when constructed and
// leaves list and map from its own destructor.
bool SameText(const String& a, const String& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner) {
  if (owner_) owner_->InsertComponent(this);
}

TComponent::~TComponent() {
  // Each child's destructor calls RemoveComponent on this owner, which pops it from components_,
  // so the loop below ends.
  destroying_ = true;
  // Newest first, the reverse of creation.
  while (!components_.empty()) delete components_.back();
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::SetName(const String& name) {
  // A change of case only, such as Edit1 to EDIT1, keeps the lower-cased key, so the map needs no
  // update and the duplicate check, which would find this component itself, is skipped.
  if (SameText(name, name_)) {
    name_ = name;
    return;
  }
  if (!name.empty() && owner_ && owner_->FindComponent(name))
    throw Exception("A component named " + name + " already exists");
  if (owner_) {
    if (!name_.empty()) owner_->byName_.erase(NameKey(name_));
    if (!name.empty()) owner_->byName_[NameKey(name)] = this;
  }
  name_ = name;
}

String TComponent::NameKey(const String& name) {
  String key = name;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount())
    throw Exception("Component index out of bounds (" + std::to_string(index) + ")");
  return components_[static_cast<size_t>(index)];
}

TComponent* TComponent::FindComponent(const String& name) const {
  if (name.empty()) return nullptr;
  auto found = byName_.find(NameKey(name));
  return found == byName_.end() ? nullptr : found->second;
}

void TComponent::RemoveComponent(TComponent* child) {
  if (!child->name_.empty()) byName_.erase(NameKey(child->name_));
  components_.erase(std::remove(components_.begin(), components_.end(), child), components_.end());
}
