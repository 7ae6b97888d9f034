// The channel panels: the channel-1 templates on the pages and the copies that
// BuildChannelPanels makes of them once per start, for every channel of every
// family, recorded in the window's ChannelControlTables.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ostrel/main_window.h"
#include "ostrel/project/channel_object_layout.h"
#include "ostrel/window/channel_control_tables.h"
#include "ostrel/window/channel_families.h"
#include "ostrel/window/channel_template_layout.h"
#include "ostrel/window/panel_family.h"
#include "ostrel/window/window_part.h"

namespace {

// Each function produces the template layout text for one parent; the WindowParts below attach
// them to their page or box.
std::string OutputTemplates() { return ChannelTemplateLayout(CopyParent::OutputsPage); }
std::string ParameterTemplates() { return ChannelTemplateLayout(CopyParent::ParametersPage); }
std::string ScriptTemplates() { return ChannelTemplateLayout(CopyParent::ScriptsPage); }
std::string BlockTemplates() { return ChannelTemplateLayout(CopyParent::FunctionGroupBox); }

// The copies take these handlers from their templates (the object rows and
// the parameter checks bind their own).
const LayoutHandler<TForm1> kHandlers[] = {
    {"Combo_FB_IO_Change", &TForm1::Combo_FB_IO_Change},
    {"Combo_FB_OpChange", &TForm1::Combo_FB_OpChange},
    {"Combo_FB_TypeChange", &TForm1::Combo_FB_TypeChange},
    {"MemoScriptBit1Enter", &TForm1::MemoScriptBit1Enter},
    {"MemoScriptBit1Exit", &TForm1::MemoScriptBit1Exit},
};

// Each copy is owned by the form, so it lives as long as the window. A null result is possible
// only for a kind outside the enumerators.
TControl* NewControl(ControlKind kind, TForm1& owner) {
  switch (kind) {
    case ControlKind::GroupBox:
      return new TGroupBox(&owner);
    case ControlKind::Label:
      return new TLabel(&owner);
    case ControlKind::ComboBox:
      return new TComboBox(&owner);
    case ControlKind::Edit:
      return new TEdit(&owner);
    case ControlKind::CheckBox:
      return new TCheckBox(&owner);
    case ControlKind::Memo:
      return new TMemo(&owner);
    case ControlKind::Shape:
      return new TShape(&owner);
  }
  return nullptr;
}

class PanelBuilder {
 public:
  // tables_ is the form's ChannelControls, the same tables that Built() reports on.
  explicit PanelBuilder(TForm1& form) : form_(form), tables_(form.ChannelControls) {}

  // Size() comes first so every SetCopy slot exists. Families are built in ChannelFamilies order
  // and members in table order, so each group copy exists before ParentOf looks it up. MarkBuilt
  // comes last, so Built() turns true only once every copy is recorded.
  void Build() {
    tables_.Size();
    for (const ChannelFamily& family : ChannelFamilies()) {
      for (int index = 0; index < family.count; ++index) {
        // Painting and timers go on; a click waits until the tables are whole.
        if (family.yieldsPerIndex) Application->ProcessMessages(true);
        for (int m = 0; m < static_cast<int>(family.members.size()); ++m)
          CopyMember(family, m, index);
        // Rows come after the members because CopyRows parents them to member 0's copy at this
        // index.
        if (family.rows) CopyRows(family, index);
      }
    }
    tables_.MarkBuilt();
  }

 private:
  template <class T>
  T& Template(std::string_view name) {
    return *form_.RequireComponent<T>(std::string(name));
  }

  // A group-parented member goes into member 0's copy (outputs, script or block group) or member
  // 1's copy (parameters group) at the same index. For function blocks, indices k*kBlocksPerGroup
  // through (k+1)*kBlocksPerGroup-1 share group box k.
  TWinControl* ParentOf(const ChannelFamily& family, const MemberSpec& member, int index) {
    const auto group = [&](int m) { return tables_.Copy<TWinControl>(family.id, m, index); };
    switch (member.parent) {
      case CopyParent::OutputsPage:
        return form_.Outputs;
      case CopyParent::ParametersPage:
        return form_.Parameters;
      case CopyParent::ScriptsPage:
        return form_.Scripts;
      case CopyParent::OutputsGroup:
      case CopyParent::ScriptGroup:
      case CopyParent::BlockGroup:
        return group(0);
      case CopyParent::ParametersGroup:
        return group(1);
      case CopyParent::FunctionGroupBox: {
        const bool blocks = family.id == PanelFamily::FunctionBlockControls;
        return &Template<TWinControl>(
            FunctionGroupBoxName(blocks ? index / project::kBlocksPerGroup : index));
      }
    }
    return nullptr;
  }

  void CopyMember(const ChannelFamily& family, int m, int index) {
    const MemberSpec& member = family.members[static_cast<std::size_t>(m)];
    TControl& source = Template<TControl>(member.templateName);
    TControl* copy = NewControl(member.kind, form_);
    // The font first: a control that has its own font when it joins its parent is
    // not given the parent's on the way.
    if (!member.keepsParentFont && member.kind != ControlKind::Shape) copy->SetFont(source.Font());
    // Hidden copies join their page hidden, so the shown page is not repainted for them.
    copy->SetVisible(member.visible);
    // The parent is set before the bounds, so the rect is relative to the group or page.
    copy->SetParent(ParentOf(family, member, index));
    const ControlRect rect = CopyRect(family, member, index);
    // A spec rect with zero width or height keeps the new control's default size and moves it
    // only.
    if (rect.width && rect.height)
      copy->SetBounds(rect.left, rect.top, rect.width, rect.height);
    else
      copy->SetBounds(rect.left, rect.top, copy->Width(), copy->Height());
    if (member.copiesColor) copy->SetColor(source.Color());
    // The tag comes from CopyTag for this member and index. Enabled is taken from the spec, not
    // from the template.
    copy->SetTag(CopyTag(member, index));
    copy->SetEnabled(member.enabled);
    // Kind-specific settings come last, so they see the final parent and bounds.
    CopyKind(member, source, *copy, index);
    // Recording the copy here lets later members of the same index find their group through
    // tables_.
    tables_.SetCopy(family.id, m, index, copy);
  }

  // Only group boxes and labels take a caption. Word-wrapped labels turn AutoSize off and then
  // re-apply the spec's width and height, keeping the left and top already placed.
  static void CopyKind(const MemberSpec& member, TControl& source, TControl& copy, int index) {
    if (member.kind == ControlKind::GroupBox || member.kind == ControlKind::Label)
      copy.SetCaption(CopyCaption(member, index));
    if (auto* label = dynamic_cast<TLabel*>(&copy); label && member.wordWrap) {
      label->SetWordWrap(true);
      label->SetAutoSize(false);
      label->SetBounds(label->Left(), label->Top(), member.rect.width, member.rect.height);
    }
    if (auto* edit = dynamic_cast<TEdit*>(&copy)) {
      edit->SetText(std::string(member.text));
      // A change handler is shared with the template only when the spec names one.
      if (!member.handlers.change.empty()) edit->OnChange = static_cast<TEdit&>(source).OnChange;
    }
    if (auto* combo = dynamic_cast<TComboBox*>(&copy)) {
      // A drop-down list allows only listed items. BeginUpdate and EndUpdate batch the additions.
      combo->SetStyle(TComboBoxStyle::csDropDownList);
      combo->Items().BeginUpdate();
      for (const std::string& item : CopyItems(member, index)) combo->Items().Add(item);
      combo->Items().EndUpdate();
      // The item index is set after the items exist, so it selects one of them.
      combo->SetItemIndex(member.itemIndex);
      if (!member.handlers.change.empty())
        combo->OnChange = static_cast<TComboBox&>(source).OnChange;
    }
    if (auto* memo = dynamic_cast<TMemo*>(&copy)) {
      memo->SetWordWrap(false);
      // Not the enter handler: reaching a memo by keyboard opens no editor.
      memo->OnClick = source.OnClick;
      memo->OnDblClick = source.OnDblClick;
      memo->OnExit = static_cast<TMemo&>(source).OnExit;
    }
    // The pen width is copied only when the spec asks for it.
    if (auto* shape = dynamic_cast<TShape*>(&copy); shape && member.penWidth) {
      TPen pen = shape->Pen();
      pen.Width = static_cast<TShape&>(source).Pen().Width;
      shape->SetPen(pen);
    }
  }

  // Builds every row's edit in a first pass and then the check boxes in a second pass. Each check
  // is paired with its row's edit in SetRow. Rows are sized from the template controls, and rows
  // flagged hidden are hidden once both controls are placed.
  void CopyRows(const ChannelFamily& family, int index) {
    const ObjectRowControls& rows = *family.rows;
    auto* group = tables_.Copy<TWinControl>(family.id, 0, index);
    const int built = static_cast<int>(rows.rows.size());
    std::vector<TEdit*> edits;
    for (int row = 0; row < built; ++row) {
      auto& source = Template<TEdit>(RowTemplateName(rows, row, RowControl::Edit));
      auto* edit = new TEdit(&form_);
      Place(*edit, source, *group);
      edit->OnChange = source.OnChange;
      if (rows.editsShowHint) edit->SetShowHint(true);
      edits.push_back(edit);
    }
    for (int row = 0; row < built; ++row) {
      if (family.yieldsPerRowCheck) Application->ProcessMessages(true);
      auto& source = Template<TCheckBox>(RowTemplateName(rows, row, RowControl::Check));
      auto* check = new TCheckBox(&form_);
      Place(*check, source, *group);
      // The check's tag encodes the family, channel index and row through ObjectRowTag.
      check->SetTag(ObjectRowTag(rows, index, row));
      check->OnClick = source.OnClick;
      tables_.SetRow(rows.family, index, row, edits[static_cast<std::size_t>(row)], check);
      if (rows.rows[static_cast<std::size_t>(row)].hidden) {
        edits[static_cast<std::size_t>(row)]->Hide();
        check->Hide();
      }
    }
  }

  // The font is set before the parent for the same reason as in CopyMember. Geometry is copied
  // straight from the template.
  static void Place(TControl& copy, const TControl& source, TWinControl& parent) {
    copy.SetFont(source.Font());
    copy.SetParent(&parent);
    copy.SetBounds(source.Left(), source.Top(), source.Width(), source.Height());
  }

  TForm1& form_;
  ChannelControlTables& tables_;
};

}  // namespace

// Only the Outputs templates register the handler names that the copies take over.
const WindowPart TForm1::kOutputTemplates{
    .parent = "Outputs", .layout = &OutputTemplates, .handlers = kHandlers};
const WindowPart TForm1::kParameterTemplates{.parent = "Parameters", .layout = &ParameterTemplates};
const WindowPart TForm1::kScriptTemplates{.parent = "Scripts", .layout = &ScriptTemplates};
const WindowPart TForm1::kBlockTemplates{.parent = "Group_FBG1", .layout = &BlockTemplates};

// Does nothing once the tables are built. It counts the copies of each kind that Build will make:
// members times the family count, plus an edit and a check per row. Binary outputs, for example,
// add 16 × 5 = 80 edits and 80 checks. Shapes are not prepared.
void TForm1::PrepareChannelPanelWidgets() {
  if (ChannelControls.Built()) return;
  std::map<ControlKind, int> copies;
  for (const ChannelFamily& family : ChannelFamilies()) {
    for (const MemberSpec& member : family.members) copies[member.kind] += family.count;
    if (!family.rows) continue;
    const int rows = family.count * static_cast<int>(family.rows->rows.size());
    copies[ControlKind::Edit] += rows;
    copies[ControlKind::CheckBox] += rows;
  }
  // The costliest to make first, should the wait end before all are made.
  TEdit::PrepareWidgets(copies[ControlKind::Edit]);
  TMemo::PrepareWidgets(copies[ControlKind::Memo]);
  TComboBox::PrepareWidgets(copies[ControlKind::ComboBox]);
  TCheckBox::PrepareWidgets(copies[ControlKind::CheckBox]);
  TLabel::PrepareWidgets(copies[ControlKind::Label]);
  TGroupBox::PrepareWidgets(copies[ControlKind::GroupBox]);
}

// Builds at most once; later calls find Built() true and return.
void TForm1::BuildChannelPanels() {
  if (!ChannelControls.Built()) PanelBuilder(*this).Build();
}
