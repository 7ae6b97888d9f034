// Writes the templates of the family tables as layout objects: a panel's
// group boxes with their members inside and the object rows in the outputs
// group; a template named by two families (the dimmer's and the blind pair's
// objects label) is written once.
#include "ostrel/window/channel_template_layout.h"

#include <set>

#include "ostrel/window/member_spec_builders.h"
#include "ostrel/window/panel_family.h"

namespace {

// Maps each control kind to the class name written after "object name:"; a kind outside the switch
// falls back to TControl.
const char* ClassOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::GroupBox:
      return "TGroupBox";
    case ControlKind::Label:
      return "TLabel";
    case ControlKind::ComboBox:
      return "TComboBox";
    case ControlKind::Edit:
      return "TEdit";
    case ControlKind::CheckBox:
      return "TCheckBox";
    case ControlKind::Memo:
      return "TMemo";
    case ControlKind::Shape:
      return "TShape";
  }
  return "TControl";
}

// A layout string: quotes doubled, control characters as #n.
std::string Quoted(std::string_view text) {
  // Printable characters go into quoted runs and control characters between them, so "a\nb"
  // becomes 'a'#10'b' and "it's" becomes 'it''s'.
  std::string out;
  bool open = false;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 32) {
      if (open) out += "'";
      open = false;
      out += "#" + std::to_string(static_cast<int>(c));
      continue;
    }
    if (!open) out += "'";
    open = true;
    out += c == '\'' ? std::string("''") : std::string(1, c);
  }
  // An open run is closed here; empty text gives '' so the property still has a value, while text
  // of control characters only, such as "\n", stays #10 with no quotes.
  return open ? out + "'" : (out.empty() ? "''" : out);
}

// Collects the layout text, indenting two spaces per nesting level; each Open must be matched by a
// Close after the object's properties and children, or the depth and the "end" lines go wrong.
class Writer {
 public:
  std::string text;

  void Open(std::string_view name, ControlKind kind, const ControlRect& rect) {
    Line("object " + std::string(name) + ": " + ClassOf(kind));
    ++depth_;
    Line("Left = " + std::to_string(rect.left));
    Line("Top = " + std::to_string(rect.top));
    // A zero width or height is left out of the object rather than written as 0.
    if (rect.width) Line("Width = " + std::to_string(rect.width));
    if (rect.height) Line("Height = " + std::to_string(rect.height));
  }
  void Close() {
    --depth_;
    Line("end");
  }
  void Line(const std::string& line) { text += std::string(2 * depth_, ' ') + line + "\n"; }
  void Handler(const char* event, std::string_view name) {
    if (!name.empty()) Line(std::string(event) + " = " + std::string(name));
  }

 private:
  int depth_ = 0;
};

void WriteProperties(Writer& out, const MemberSpec& member) {
  const bool groupBox = member.kind == ControlKind::GroupBox;
  if (groupBox || member.kind == ControlKind::Label) out.Line("Caption = " + Quoted(member.text));
  // A channel's column is narrow: its panels and all they hold write small.
  if (groupBox && member.placement == Placement::ChannelColumn)
    out.Line("Font.Size = {PanelFontSize}");
  if (member.kind == ControlKind::Edit) out.Line("Text = " + Quoted(member.text));
  if (member.kind == ControlKind::ComboBox) {
    out.Line("Style = csDropDownList");
    std::string items;
    for (std::string_view item : member.items) items += (items.empty() ? "" : " ") + Quoted(item);
    out.Line("Items.Strings = (" + items + ")");
    // A negative itemIndex writes no ItemIndex line.
    if (member.itemIndex >= 0) out.Line("ItemIndex = " + std::to_string(member.itemIndex));
  }
  if (member.kind == ControlKind::Memo) out.Line("WordWrap = False");
  if (member.wordWrap) {
    out.Line("AutoSize = False");
    out.Line("WordWrap = True");
  }
  if (member.copiesColor) out.Line("Color = clWhite");
  if (member.penWidth) out.Line("Pen.Width = " + std::to_string(member.penWidth));
  if (!member.enabled) out.Line("Enabled = False");
  // Every template group box is hidden, and with it all it holds.
  if (groupBox || !member.visible) out.Line("Visible = False");
  // Handler writes nothing for an empty handler name, so only the events a member names appear.
  out.Handler("OnChange", member.handlers.change);
  out.Handler("OnClick", member.handlers.click);
  out.Handler("OnDblClick", member.handlers.doubleClick);
  out.Handler("OnExit", member.handlers.exit);
  out.Handler("OnEnter", member.handlers.enter);
}

// Writes all the rows' name edits first and then all their check boxes, one of each per row, named
// and placed by the row tables.
void WriteRows(Writer& out, const ObjectRowControls& rows) {
  for (int row = 0; row < static_cast<int>(rows.rows.size()); ++row) {
    out.Open(RowTemplateName(rows, row, RowControl::Edit), ControlKind::Edit,
             RowControlRect(rows, row, RowControl::Edit));
    if (rows.editsShowHint) out.Line("ShowHint = True");
    out.Handler("OnChange", member_spec::kObjectNameChange);
    out.Close();
  }
  for (int row = 0; row < static_cast<int>(rows.rows.size()); ++row) {
    out.Open(RowTemplateName(rows, row, RowControl::Check), ControlKind::CheckBox,
             RowControlRect(rows, row, RowControl::Check));
    out.Line("Caption = ''");
    out.Handler("OnClick", kRowCheckClick);
    out.Close();
  }
}

// The parent that members inside member `index` of `family` name.
CopyParent InnerParent(const ChannelFamily& family, int index) {
  // Member 1 of any family is taken as its parameters group; any other group box is chosen by the
  // family id.
  if (index == 1) return CopyParent::ParametersGroup;
  if (family.id == PanelFamily::ScriptGroupControls) return CopyParent::ScriptGroup;
  if (family.id == PanelFamily::FunctionBlockControls) return CopyParent::BlockGroup;
  return CopyParent::OutputsGroup;
}

// Depth first: a group box's nested members, and then its object rows, are written before its own
// "end", so they land inside it in the layout.
void WriteMembers(Writer& out, const ChannelFamily& family, CopyParent parent,
                  std::set<std::string_view>& written) {
  for (int i = 0; i < static_cast<int>(family.members.size()); ++i) {
    const MemberSpec& member = family.members[static_cast<std::size_t>(i)];
    // The parent test comes first, so only members actually written enter the set; a template name
    // met again, in this family or a later one, is skipped.
    if (member.parent != parent || !written.insert(member.templateName).second) continue;
    out.Open(member.templateName, member.kind, member.rect);
    WriteProperties(out, member);
    if (member.kind == ControlKind::GroupBox) {
      const CopyParent inner = InnerParent(family, i);
      WriteMembers(out, family, inner, written);
      // Object rows go only into an outputs group, and only for a family that has rows.
      if (inner == CopyParent::OutputsGroup && family.rows) WriteRows(out, *family.rows);
    }
    out.Close();
  }
}

}  // namespace

// One set of written names is shared by all families, so a template shared by two of them is
// written once, by the first family in ChannelFamilies order.
std::string ChannelTemplateLayout(CopyParent page) {
  Writer out;
  std::set<std::string_view> written;
  for (const ChannelFamily& family : ChannelFamilies()) WriteMembers(out, family, page, written);
  return out.text;
}
