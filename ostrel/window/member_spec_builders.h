// Short constructors for the family tables: one call per member, with the
// few ways a copy departs from a plain shown, enabled, untagged control.
#pragma once

#include "ostrel/window/channel_families.h"

namespace member_spec {

// Every other builder starts here, so any field this leaves unset keeps what MemberSpec's default
// construction gives it; the trailing text is the caption or the first text, depending on the
// kind, and stays empty when omitted, as for combos.
constexpr MemberSpec Make(ControlKind kind, std::string_view name, ControlRect rect,
                          CopyParent parent, std::string_view text = {}) {
  MemberSpec member;
  member.kind = kind;
  member.templateName = name;
  member.rect = rect;
  member.parent = parent;
  member.text = text;
  return member;
}

// A channel panel's group box: hidden, in its channel's column, with the
// family's caption.
constexpr MemberSpec PanelGroup(std::string_view name, ControlRect rect, CopyParent page,
                                std::string_view caption) {
  MemberSpec member = Make(ControlKind::GroupBox, name, rect, page, caption);
  member.placement = Placement::ChannelColumn;
  member.visible = false;
  return member;
}

constexpr MemberSpec Label(std::string_view name, ControlRect rect, CopyParent parent,
                           std::string_view caption) {
  return Make(ControlKind::Label, name, rect, parent, caption);
}

constexpr MemberSpec Edit(std::string_view name, ControlRect rect, CopyParent parent,
                          std::string_view text) {
  return Make(ControlKind::Edit, name, rect, parent, text);
}

// The items are kept as a std::span, which views the caller's array without owning it, so that
// array must outlive the spec; static tables meet this.
constexpr MemberSpec Combo(std::string_view name, ControlRect rect, CopyParent parent,
                           std::span<const std::string_view> items) {
  MemberSpec member = Make(ControlKind::ComboBox, name, rect, parent);
  member.items = items;
  return member;
}

// These modifiers take the spec by value and return the changed copy, so they nest:
// Hidden(Disabled(Edit(...))) yields a hidden, disabled edit, still usable in a constexpr table.
constexpr MemberSpec Hidden(MemberSpec member) {
  member.visible = false;
  return member;
}

constexpr MemberSpec Disabled(MemberSpec member) {
  member.enabled = false;
  return member;
}

constexpr MemberSpec OnChange(MemberSpec member, std::string_view handler) {
  member.handlers.change = handler;
  return member;
}

// A rule given without an argument is stored with argument 0.
constexpr MemberSpec Tagged(MemberSpec member, TagRule rule, int argument = 0) {
  member.tag = rule;
  member.tagArgument = argument;
  return member;
}

constexpr MemberSpec Wrapped(MemberSpec member) {
  member.wordWrap = true;
  return member;
}

constexpr MemberSpec Coloured(MemberSpec member) {
  member.copiesColor = true;
  return member;
}

constexpr MemberSpec ParentFont(MemberSpec member) {
  member.keepsParentFont = true;
  return member;
}

// Handler names that OnChange stores in a spec; the spec keeps the name as text, not a function.
inline constexpr std::string_view kMax255Change = "MAX255Change";
inline constexpr std::string_view kObjectNameChange = "Edit_OC0_VT1Change";

}  // namespace member_spec
