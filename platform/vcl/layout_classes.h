// The classes a layout may name and the properties each accepts.
#pragma once

#include <functional>
#include <map>

#include "platform/vcl/layout.h"

struct LayoutContext {
  const BoundHandlers& handlers;
  const LayoutOptions& options;
  std::vector<std::uint8_t> ReadPicture(const String& name) const;
};

struct LayoutSetter {
  std::function<void(TComponent&, const LayoutValue&, const LayoutContext&)> apply;
  bool afterChildren = false;
};

struct LayoutClass {
  String name;
  const LayoutClass* base = nullptr;
  std::function<TComponent*(TComponent* owner)> create;  // empty for abstract classes
  std::map<String, LayoutSetter, CaseLess> properties;
};

const LayoutClass* FindLayoutClass(const String& name);
// Looks in the class and then in its bases.
const LayoutSetter* FindLayoutProperty(const LayoutClass& info, const String& name);
