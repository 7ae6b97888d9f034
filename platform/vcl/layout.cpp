// Builds a form's components from its layout text.
#include "platform/vcl/layout.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/vcl/layout_classes.h"
#include "platform/vcl/picture.h"

// Compares byte by byte after std::tolower, so "Button1Click" and "button1click" are one key in
// every map that uses CaseLess; when one string is a prefix of the other, the shorter sorts first.
bool CaseLess::operator()(const String& a, const String& b) const {
  return std::lexicographical_compare(
      a.begin(), a.end(), b.begin(), b.end(),
      [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

namespace {

// Holds the pictures registered with RegisterLayoutPicture, keyed case-insensitively. It is built
// on the first call, and ReadPicture reads the same map.
std::map<String, std::vector<std::uint8_t>, CaseLess>& PictureStore() {
  static std::map<String, std::vector<std::uint8_t>, CaseLess> store;
  return store;
}

// Treats a property as an event when it is "On" followed by an upper-case letter. "OnClick" is an
// event; "On" is too short, and "Online" fails on the lower-case 'l'.
bool IsEvent(const String& property) {
  return property.size() > 2 && property[0] == 'O' && property[1] == 'n' &&
         std::isupper(static_cast<unsigned char>(property[2]));
}

// Each LoadLayout call uses one Loader. form_ owns every created component, and its FindComponent
// is where duplicate names are caught.
class Loader {
 public:
  Loader(TForm& form, const BoundHandlers& handlers, const LayoutOptions& options)
      : form_(form), context_{handlers, options} {}

  // The root object is the form itself, so nothing is created for it; TForm's class entry supplies
  // its properties. The form's children are built between its ordinary properties and its deferred
  // ones.
  void Load(const LayoutObject& root) {
    const LayoutClass* formClass = FindLayoutClass("TForm");
    if (!root.name.empty()) Guard(root, 0, [&] { form_.SetName(root.name); });
    ApplyProperties(form_, *formClass, root);
    for (const LayoutObject& child : root.children) Create(child, &form_);
    ApplyDeferred(form_, *formClass, root);
  }

 private:
  template <class Action>
  void Guard(const LayoutObject& object, int line, Action action) {
    try {
      action();
    } catch (const LayoutError&) {
      throw;
    } catch (const std::exception& e) {
      throw LayoutError("Layout error at line " + std::to_string(line ? line : object.line) + " (" +
                        object.name + "): " + e.what());
    }
  }

  // The checks run before info->create, so an unknown class, a missing name or a duplicate name
  // throws before anything is made for that object. Every component is owned by the form, whatever
  // its parent.
  void Create(const LayoutObject& object, TWinControl* parent) {
    const LayoutClass* info = FindLayoutClass(object.className);
    Guard(object, 0, [&] {
      if (!info || !info->create) throw Exception("unknown class " + object.className);
      if (object.name.empty()) throw Exception("a component needs a name");
      if (form_.FindComponent(object.name)) throw Exception("duplicate name " + object.name);
    });
    TComponent* component = info->create(&form_);
    Guard(object, 0, [&] { component->SetName(object.name); });
    auto* control = dynamic_cast<TControl*>(component);
    // Only controls get a parent; a non-control such as a timer stays owned by the form with no
    // parent.
    if (control) Guard(object, 0, [&] { control->SetParent(parent); });
    ApplyProperties(*component, *info, object);
    auto* container = dynamic_cast<TWinControl*>(component);
    // A child under a component that is not a TWinControl is reported at the child's own line.
    for (const LayoutObject& child : object.children) {
      Guard(child, 0, [&] {
        if (!container) throw Exception(object.name + " cannot hold other components");
      });
      Create(child, container);
    }
    ApplyDeferred(*component, *info, object);
  }

  // Values first, events last, so loading fires no handler; properties that name a
  // child (ActivePage) or need the others (ItemIndex) wait until the children exist.
  void ApplyProperties(TComponent& component, const LayoutClass& info, const LayoutObject& object) {
    // The first pass sets values and the second binds events. Inside each pass, properties keep
    // their order in the text.
    for (bool events : {false, true})
      for (const LayoutProperty& p : object.properties)
        if (IsEvent(p.name) == events && !IsDeferred(info, p.name))
          Apply(component, info, object, p);
  }

  void ApplyDeferred(TComponent& component, const LayoutClass& info, const LayoutObject& object) {
    for (const LayoutProperty& p : object.properties)
      if (IsDeferred(info, p.name)) Apply(component, info, object, p);
  }

  // Finds the setter through the base-class chain. An unknown property is not deferred, so it
  // reaches Apply in the first pass and throws there.
  static bool IsDeferred(const LayoutClass& info, const String& name) {
    const LayoutSetter* setter = FindLayoutProperty(info, name);
    return setter && setter->afterChildren;
  }

  void Apply(TComponent& component, const LayoutClass& info, const LayoutObject& object,
             const LayoutProperty& p) {
    Guard(object, p.line, [&] {
      const LayoutSetter* setter = FindLayoutProperty(info, p.name);
      if (!setter) throw Exception("unknown property " + p.name + " of " + info.name);
      setter->apply(component, p.value, context_);
    });
  }

  TForm& form_;
  LayoutContext context_;
};

}  // namespace

// Registered pictures win. Otherwise the name is read from the folder, e.g. "./logo.jpg" with the
// default folder ".".
std::vector<std::uint8_t> LayoutContext::ReadPicture(const String& name) const {
  auto found = PictureStore().find(name);
  if (found != PictureStore().end()) return found->second;
  return ReadFileBytes(options.pictureFolder + "/" + name);
}

// Registering a name again replaces the earlier bytes.
void RegisterLayoutPicture(const String& name, std::vector<std::uint8_t> bytes) {
  PictureStore()[name] = std::move(bytes);
}

void LoadLayout(TForm& form, const String& text, const BoundHandlers& handlers,
                const LayoutOptions& options) {
  // The whole text is parsed before the Loader runs, so a parse failure throws before any
  // component is created.
  LayoutObject root = ParseLayout(text);
  Loader(form, handlers, options).Load(root);
}
