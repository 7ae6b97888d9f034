// The table of classes and properties that layouts may use.
#include "platform/vcl/layout_classes.h"

#include <memory>
#include <utility>

#include "platform/vcl/dialogs.h"
#include "platform/vcl/extctrls.h"
#include "platform/vcl/lists.h"
#include "platform/vcl/pages.h"
#include "platform/vcl/stdctrls.h"

namespace {

using Value = LayoutValue;
using Kind = LayoutValue::Kind;

// A kind mismatch throws "expected " plus the description, e.g. "expected a number".
void Require(const Value& v, Kind kind, const char* what) {
  if (v.kind != kind) throw Exception(String("expected ") + what);
}

// Only the int, long, bool and String specialisations below are defined; a Plain setter with
// another parameter type has no Convert to call.
template <class T>
T Convert(const Value& v);

template <>
int Convert<int>(const Value& v) {
  Require(v, Kind::Integer, "a number");
  return static_cast<int>(v.integer);
}
template <>
long Convert<long>(const Value& v) {
  Require(v, Kind::Integer, "a number");
  return static_cast<long>(v.integer);
}
template <>
bool Convert<bool>(const Value& v) {
  // Takes an identifier, not a quoted string, and compares case-insensitively, so True, true and
  // TRUE all give true; any other identifier throws.
  Require(v, Kind::Identifier, "True or False");
  if (SameText(v.text, "True")) return true;
  if (SameText(v.text, "False")) return false;
  throw Exception("expected True or False, not " + v.text);
}
template <>
String Convert<String>(const Value& v) {
  // Needs a quoted string; an identifier such as Caption = Hello fails with "expected a quoted
  // string".
  Require(v, Kind::String, "a quoted string");
  return v.text;
}

// Colour names that layouts may use; ToColor searches it linearly and case-insensitively.
const std::pair<const char*, TColor> kColors[] = {{"clBlack", clBlack},
                                                  {"clMaroon", clMaroon},
                                                  {"clGreen", clGreen},
                                                  {"clOlive", clOlive},
                                                  {"clNavy", clNavy},
                                                  {"clPurple", clPurple},
                                                  {"clTeal", clTeal},
                                                  {"clGray", clGray},
                                                  {"clSilver", clSilver},
                                                  {"clRed", clRed},
                                                  {"clLime", clLime},
                                                  {"clYellow", clYellow},
                                                  {"clBlue", clBlue},
                                                  {"clFuchsia", clFuchsia},
                                                  {"clAqua", clAqua},
                                                  {"clWhite", clWhite},
                                                  {"clBtnFace", clBtnFace},
                                                  {"clWindow", clWindow},
                                                  {"clWindowText", clWindowText},
                                                  {"clHighlight", clHighlight},
                                                  {"clInfoBk", clInfoBk}};

TColor ToColor(const Value& v) {
  // An integer is taken directly as the colour value, so a number that is not in the name table is
  // still accepted.
  if (v.kind == Kind::Integer) return static_cast<TColor>(v.integer);
  Require(v, Kind::Identifier, "a colour");
  for (auto& [name, color] : kColors)
    if (SameText(v.text, name)) return color;
  throw Exception("unknown colour " + v.text);
}

// Linear, case-insensitive search in which the first match wins. Each property has its own table,
// so "bsNone" means TFormBorderStyle::bsNone for a form and TBorderStyle::bsNone for a memo.
template <class E, size_t N>
E ToEnum(const Value& v, const std::pair<const char*, E> (&names)[N]) {
  Require(v, Kind::Identifier, "a name");
  for (auto& [name, value] : names)
    if (SameText(v.text, name)) return value;
  throw Exception("unknown value " + v.text);
}

// Every item must be a quoted string; an empty list gives an empty vector.
std::vector<String> ToStrings(const Value& v) {
  Require(v, Kind::List, "a list of strings");
  std::vector<String> out;
  for (const Value& item : v.items) out.push_back(Convert<String>(item));
  return out;
}

const std::pair<const char*, TAlignment> kAlignments[] = {
    {"taLeftJustify", TAlignment::taLeftJustify},
    {"taRightJustify", TAlignment::taRightJustify},
    {"taCenter", TAlignment::taCenter}};
const std::pair<const char*, TScrollStyle> kScrollStyles[] = {
    {"ssNone", TScrollStyle::ssNone},
    {"ssHorizontal", TScrollStyle::ssHorizontal},
    {"ssVertical", TScrollStyle::ssVertical},
    {"ssBoth", TScrollStyle::ssBoth}};
const std::pair<const char*, TBevelCut> kBevels[] = {{"bvNone", TBevelCut::bvNone},
                                                     {"bvLowered", TBevelCut::bvLowered},
                                                     {"bvRaised", TBevelCut::bvRaised},
                                                     {"bvSpace", TBevelCut::bvSpace}};
const std::pair<const char*, TComboBoxStyle> kComboStyles[] = {
    {"csDropDown", TComboBoxStyle::csDropDown}, {"csDropDownList", TComboBoxStyle::csDropDownList}};
const std::pair<const char*, TFormBorderStyle> kBorderStyles[] = {
    {"bsNone", TFormBorderStyle::bsNone},
    {"bsSingle", TFormBorderStyle::bsSingle},
    {"bsSizeable", TFormBorderStyle::bsSizeable},
    {"bsDialog", TFormBorderStyle::bsDialog},
    {"bsToolWindow", TFormBorderStyle::bsToolWindow},
    {"bsSizeToolWin", TFormBorderStyle::bsSizeToolWin}};
const std::pair<const char*, TFormStyle> kFormStyles[] = {{"fsNormal", TFormStyle::fsNormal},
                                                          {"fsStayOnTop", TFormStyle::fsStayOnTop}};
const std::pair<const char*, TPosition> kPositions[] = {
    {"poDesigned", TPosition::poDesigned}, {"poScreenCenter", TPosition::poScreenCenter}};
const std::pair<const char*, TOpenOption> kOpenOptions[] = {
    {"ofOverwritePrompt", ofOverwritePrompt},
    {"ofHideReadOnly", ofHideReadOnly},
    {"ofEnableSizing", ofEnableSizing}};
const std::pair<const char*, TBorderIcon> kBorderIcons[] = {
    {"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize}, {"biMaximize", biMaximize}};
const std::pair<const char*, TBorderStyle> kControlBorders[] = {
    {"bsNone", TBorderStyle::bsNone}, {"bsSingle", TBorderStyle::bsSingle}};
const std::pair<const char*, TShapeType> kShapes[] = {
    {"stRectangle", TShapeType::stRectangle}, {"stSquare", TShapeType::stSquare},
    {"stRoundRect", TShapeType::stRoundRect}, {"stRoundSquare", TShapeType::stRoundSquare},
    {"stEllipse", TShapeType::stEllipse},     {"stCircle", TShapeType::stCircle}};
const std::pair<const char*, TPenStyle> kPenStyles[] = {{"psSolid", TPenStyle::psSolid},
                                                        {"psDash", TPenStyle::psDash},
                                                        {"psDot", TPenStyle::psDot},
                                                        {"psClear", TPenStyle::psClear}};
const std::pair<const char*, TBrushStyle> kBrushStyles[] = {{"bsSolid", TBrushStyle::bsSolid},
                                                            {"bsClear", TBrushStyle::bsClear}};
const std::pair<const char*, TFontStyle> kFontStyles[] = {{"fsBold", TFontStyle::fsBold},
                                                          {"fsItalic", TFontStyle::fsItalic},
                                                          {"fsUnderline", TFontStyle::fsUnderline},
                                                          {"fsStrikeOut", TFontStyle::fsStrikeOut}};
// Names a TButton's ModalResult may use in place of a number.
const std::pair<const char*, int> kModalResults[] = {
    {"mrNone", mrNone}, {"mrOk", mrOk}, {"mrCancel", mrCancel}, {"mrYes", mrYes}, {"mrNo", mrNo}};

// A set of flag names ("[biSystemMenu, biMinimize]") as the flags' sum.
template <class E, size_t N>
unsigned ToFlags(const Value& v, const std::pair<const char*, E> (&names)[N], const char* what) {
  // Each set member is wrapped as an identifier Value so ToEnum can look it up, and the results
  // are ORed. [biSystemMenu, biMinimize] gives 1 | 2 = 3, [] gives 0, and a repeated name changes
  // nothing.
  Require(v, Kind::Set, what);
  unsigned flags = 0;
  for (const String& s : v.set)
    flags |= static_cast<unsigned>(ToEnum(Value{Kind::Identifier, 0, s, {}, {}}, names));
  return flags;
}

// Builders of setters: each takes the class's own setter and a conversion.
template <class C, class F>
LayoutSetter Set(F apply) {
  // Wraps a lambda written for class C into the type-erased setter. The static_cast relies on the
  // setter being reached only through C's registry entry or one derived from it, which
  // FindLayoutProperty's base walk follows.
  return {[apply](TComponent& c, const Value& v, const LayoutContext& ctx) {
    apply(static_cast<C&>(c), v, ctx);
  }};
}

// std::decay_t strips const and reference, so a setter taking const String& converts through
// Convert<String>.
template <class C, class T>
LayoutSetter Plain(void (C::*setter)(T)) {
  return Set<C>([setter](C& c, const Value& v, const LayoutContext&) {
    (c.*setter)(Convert<std::decay_t<T>>(v));
  });
}

// `names` is captured by reference; the tables are namespace-level arrays that live for the whole
// program.
template <class C, class E, size_t N>
LayoutSetter Enum(void (C::*setter)(E), const std::pair<const char*, E> (&names)[N]) {
  return Set<C>([setter, &names](C& c, const Value& v, const LayoutContext&) {
    (c.*setter)(ToEnum(v, names));
  });
}

template <class C>
LayoutSetter Color(void (C::*setter)(TColor)) {
  return Set<C>([setter](C& c, const Value& v, const LayoutContext&) { (c.*setter)(ToColor(v)); });
}

template <class C, class Event>
LayoutSetter Handler(Event C::*event,
                     const std::map<String, Event, CaseLess> BoundHandlers::*table) {
  // Looks the handler name up in the BoundHandlers map that `table` selects, case-insensitively,
  // and copies the bound function into the event member. A name bound only for a different event
  // signature is still "unknown handler".
  return Set<C>([event, table](C& c, const Value& v, const LayoutContext& ctx) {
    Require(v, Kind::Identifier, "a handler name");
    const auto& handlers = ctx.handlers.*table;
    auto found = handlers.find(v.text);
    if (found == handlers.end()) throw Exception("unknown handler " + v.text);
    c.*event = found->second;
  });
}

// Shortcut for the plain TObject* events, all of which come from BoundHandlers::notify.
template <class C>
LayoutSetter Notify(TNotifyEvent C::*event) {
  return Handler<C, TNotifyEvent>(event, &BoundHandlers::notify);
}

template <class C>
LayoutSetter Strings(TStrings& (C::*list)()) {
  // Fills a temporary list and assigns it, so the layout's items replace the current contents
  // rather than adding to them. "Lines" and "Lines.Strings" share this setter.
  return Set<C>([list](C& c, const Value& v, const LayoutContext&) {
    TStringList values;
    for (const String& s : ToStrings(v)) values.Add(s);
    (c.*list)().Assign(values);
  });
}

template <class C>
LayoutSetter Picture(TPicture& (C::*picture)()) {
  // The bytes come from ReadPicture and are decoded as JPEG. A read or decode Exception is
  // rethrown as "picture logo.jpg: ..."; Guard then adds the component and line.
  return Set<C>([picture](C& c, const Value& v, const LayoutContext& ctx) {
    String name = Convert<String>(v);
    try {
      (c.*picture)().LoadFromJpeg(ctx.ReadPicture(name));
    } catch (const Exception& e) {
      throw Exception("picture " + name + ": " + e.Message());
    }
  });
}

template <class F>
LayoutSetter FontProp(F change) {
  // Registered on TControl and reached by every control through the base chain. Font() must yield
  // an lvalue to bind to TFont&, so each dotted Font property changes the control's own font.
  return Set<TControl>(
      [change](TControl& c, const Value& v, const LayoutContext&) { change(c.Font(), v); });
}

template <class F>
LayoutSetter ShapeProp(F change) {
  // Pen and brush are copied, changed, and both written back through SetPen and SetBrush, even
  // when the property touched only one of them.
  return Set<TShape>([change](TShape& s, const Value& v, const LayoutContext&) {
    TPen pen = s.Pen();
    TBrush brush = s.Brush();
    change(pen, brush, v);
    s.SetPen(pen);
    s.SetBrush(brush);
  });
}

// Applied once the object's other properties are in, so that an ItemIndex written
// before its Items still selects.
LayoutSetter AfterOthers(LayoutSetter setter) {
  // A deferred setter runs in ApplyDeferred, after the object's children and after all its
  // non-deferred properties, including its events.
  setter.afterChildren = true;
  return setter;
}

template <class C>
std::function<TComponent*(TComponent*)> Maker() {
  // The loader always passes the form as owner.
  return [](TComponent* owner) { return new C(owner); };
}

using Registry = std::map<String, std::unique_ptr<LayoutClass>, CaseLess>;

LayoutClass& Add(Registry& r, const String& name, const String& base,
                 std::function<TComponent*(TComponent*)> create,
                 std::map<String, LayoutSetter, CaseLess> properties) {
  // The base must already be registered: r.at throws std::out_of_range otherwise, so classes are
  // added parents first. The returned reference stays valid because the map holds the object
  // through unique_ptr.
  auto info = std::make_unique<LayoutClass>();
  info->name = name;
  info->base = base.empty() ? nullptr : r.at(base).get();
  info->create = std::move(create);
  info->properties = std::move(properties);
  LayoutClass& ref = *info;
  r[name] = std::move(info);
  return ref;
}

Registry BuildRegistry() {
  // TComponent, TControl, TWinControl and TForm have no create function; they exist so others can
  // inherit their properties. Create rejects them as "unknown class", so a TForm appears only as
  // the layout's root.
  Registry r;
  Add(r, "TComponent", "", nullptr, {{"Tag", Plain(&TComponent::SetTag)}});
  Add(r, "TControl", "TComponent", nullptr,
      {{"Left", Plain(&TControl::SetLeft)},
       {"Top", Plain(&TControl::SetTop)},
       {"Width", Plain(&TControl::SetWidth)},
       {"Height", Plain(&TControl::SetHeight)},
       {"Visible", Plain(&TControl::SetVisible)},
       {"Enabled", Plain(&TControl::SetEnabled)},
       {"Caption", Plain(&TControl::SetCaption)},
       {"Text", Plain(&TControl::SetText)},
       {"Hint", Plain(&TControl::SetHint)},
       {"ShowHint", Plain(&TControl::SetShowHint)},
       {"ParentShowHint", Plain(&TControl::SetParentShowHint)},
       {"Color", Color(&TControl::SetColor)},
       {"Font.Name", FontProp([](TFont& f, const Value& v) { f.SetName(Convert<String>(v)); })},
       {"Font.Size", FontProp([](TFont& f, const Value& v) { f.SetSize(Convert<int>(v)); })},
       {"Font.Height", FontProp([](TFont& f, const Value& v) { f.SetHeight(Convert<int>(v)); })},
       {"Font.Color", FontProp([](TFont& f, const Value& v) { f.SetColor(ToColor(v)); })},
       {"Font.Style", FontProp([](TFont& f, const Value& v) {
          f.SetStyle(ToFlags(v, kFontStyles, "a set of font styles"));
        })},
       {"OnClick", Notify(&TControl::OnClick)},
       {"OnDblClick", Notify(&TControl::OnDblClick)}});
  Add(r, "TWinControl", "TControl", nullptr,
      {{"OnEnter", Notify(&TWinControl::OnEnter)}, {"OnExit", Notify(&TWinControl::OnExit)}});
  // ClientWidth and ClientHeight go to TControl::SetWidth and SetHeight, the same setters as Width
  // and Height.
  Add(r, "TForm", "TWinControl", nullptr,
      {{"BorderStyle", Enum(&TForm::SetBorderStyle, kBorderStyles)},
       {"FormStyle", Enum(&TForm::SetFormStyle, kFormStyles)},
       {"BorderIcons", Set<TForm>([](TForm& f, const Value& v, const LayoutContext&) {
          f.SetBorderIcons(ToFlags(v, kBorderIcons, "a set of border icons"));
        })},
       {"AlphaBlend", Plain(&TForm::SetAlphaBlend)},
       {"AlphaBlendValue", Plain(&TForm::SetAlphaBlendValue)},
       {"Position", Enum(&TForm::SetPosition, kPositions)},
       {"ClientWidth", Plain(&TControl::SetWidth)},
       {"ClientHeight", Plain(&TControl::SetHeight)},
       {"OnCreate", Notify(&TForm::OnCreate)},
       {"OnShow", Notify(&TForm::OnShow)},
       {"OnHide", Notify(&TForm::OnHide)},
       {"OnActivate", Notify(&TForm::OnActivate)},
       {"OnDeactivate", Notify(&TForm::OnDeactivate)},
       {"OnClose", Handler<TForm, TCloseEvent>(&TForm::OnClose, &BoundHandlers::close)},
       {"OnCloseQuery",
        Handler<TForm, TCloseQueryEvent>(&TForm::OnCloseQuery, &BoundHandlers::closeQuery)}});
  // A label takes its placement, caption, font and click properties from TControl, not
  // TWinControl, so OnEnter and OnExit are not found for it.
  Add(r, "TLabel", "TControl", Maker<TLabel>(),
      {{"AutoSize", Plain(&TLabel::SetAutoSize)},
       {"WordWrap", Plain(&TLabel::SetWordWrap)},
       {"Alignment", Enum(&TLabel::SetAlignment, kAlignments)},
       {"Transparent", Plain(&TLabel::SetTransparent)}});
  Add(r, "TStaticText", "TWinControl", Maker<TStaticText>(),
      {{"Alignment", Enum(&TStaticText::SetAlignment, kAlignments)}});
  // OnChange is registered per class here, in TMemo, TComboBox and the others, since it is not in
  // any shared base.
  Add(r, "TEdit", "TWinControl", Maker<TEdit>(),
      {{"MaxLength", Plain(&TEdit::SetMaxLength)},
       {"ReadOnly", Plain(&TEdit::SetReadOnly)},
       {"OnChange", Notify(&TEdit::OnChange)}});
  Add(r, "TMemo", "TWinControl", Maker<TMemo>(),
      {{"Lines", Strings<TMemo>(&TMemo::Lines)},
       {"Lines.Strings", Strings<TMemo>(&TMemo::Lines)},
       {"WordWrap", Plain(&TMemo::SetWordWrap)},
       {"ScrollBars", Enum(&TMemo::SetScrollBars, kScrollStyles)},
       {"WantTabs", Plain(&TMemo::SetWantTabs)},
       {"BorderStyle", Enum(&TMemo::SetBorderStyle, kControlBorders)},
       {"ReadOnly", Plain(&TMemo::SetReadOnly)},
       {"OnChange", Notify(&TMemo::OnChange)}});
  // ModalResult accepts either a number (ModalResult = 1) or a name from kModalResults
  // (ModalResult = mrOk).
  Add(r, "TButton", "TWinControl", Maker<TButton>(),
      {{"ModalResult", Set<TButton>([](TButton& b, const Value& v, const LayoutContext&) {
          b.SetModalResult(v.kind == Kind::Integer ? Convert<int>(v) : ToEnum(v, kModalResults));
        })},
       {"Default", Plain(&TButton::SetDefault)}});
  Add(r, "TCheckBox", "TWinControl", Maker<TCheckBox>(),
      {{"Checked", Plain(&TCheckBox::SetChecked)}});
  Add(r, "TRadioButton", "TWinControl", Maker<TRadioButton>(),
      {{"Checked", Plain(&TRadioButton::SetChecked)}});
  Add(r, "TGroupBox", "TWinControl", Maker<TGroupBox>(), {});
  Add(r, "TPanel", "TWinControl", Maker<TPanel>(),
      {{"BevelOuter", Enum(&TPanel::SetBevelOuter, kBevels)}});
  // ItemIndex is deferred, so it is set after Items even when the text lists ItemIndex first.
  Add(r, "TComboBox", "TWinControl", Maker<TComboBox>(),
      {{"Items", Strings<TComboBox>(&TComboBox::Items)},
       {"Items.Strings", Strings<TComboBox>(&TComboBox::Items)},
       {"ItemIndex", AfterOthers(Plain(&TComboBox::SetItemIndex))},
       {"Style", Enum(&TComboBox::SetStyle, kComboStyles)},
       {"OnChange", Notify(&TComboBox::OnChange)}});
  Add(r, "TListBox", "TWinControl", Maker<TListBox>(),
      {{"Items", Strings<TListBox>(&TListBox::Items)},
       {"Items.Strings", Strings<TListBox>(&TListBox::Items)},
       {"ItemIndex", AfterOthers(Plain(&TListBox::SetItemIndex))},
       {"MultiSelect", Plain(&TListBox::SetMultiSelect)},
       {"ExtendedSelect", Plain(&TListBox::SetExtendedSelect)},
       {"ItemHeight", Plain(&TListBox::SetItemHeight)}});
  // With TListBox as base, a file list box also accepts Items, ItemIndex, MultiSelect and the
  // rest, plus Mask, Directory and its own OnChange.
  Add(r, "TFileListBox", "TListBox", Maker<TFileListBox>(),
      {{"Mask", Plain(&TFileListBox::SetMask)},
       {"Directory", Plain(&TFileListBox::SetDirectory)},
       {"OnChange", Notify(&TFileListBox::OnChange)}});
  // ActivePage is a hand-built setter whose trailing true sets afterChildren, so the named tab
  // sheet already exists when it runs.
  Add(r, "TPageControl", "TWinControl", Maker<TPageControl>(),
      {{"TabHeight", Plain(&TPageControl::SetTabHeight)},
       {"TabWidth", Plain(&TPageControl::SetTabWidth)},
       {"ActivePage",
        {[](TComponent& c, const Value& v, const LayoutContext&) {
           Require(v, Kind::Identifier, "a page name");
           auto& pc = static_cast<TPageControl&>(c);
           // The page is looked up among the owner's components, which for loaded components is
           // the form. It must be a TTabSheet whose PageControl is this one; a sheet of another
           // page control, or a missing owner, throws "no page".
           auto* page =
               dynamic_cast<TTabSheet*>(pc.Owner() ? pc.Owner()->FindComponent(v.text) : nullptr);
           if (!page || page->PageControl() != &pc)
             throw Exception("no page " + v.text + " in " + pc.Name());
           pc.SetActivePage(page);
         },
         true}},
       {"OnChange", Notify(&TPageControl::OnChange)}});
  Add(r, "TTabSheet", "TWinControl", Maker<TTabSheet>(),
      {{"TabVisible", Plain(&TTabSheet::SetTabVisible)}});
  Add(r, "TImage", "TControl", Maker<TImage>(),
      {{"Picture", Picture(&TImage::Picture)},
       {"Stretch", Plain(&TImage::SetStretch)},
       {"Center", Plain(&TImage::SetCenter)}});
  // Each Pen and Brush property goes through ShapeProp's copy-and-write-back, one field at a time.
  Add(r, "TShape", "TControl", Maker<TShape>(),
      {{"Shape", Enum(&TShape::SetShape, kShapes)},
       {"Pen.Color", ShapeProp([](TPen& p, TBrush&, const Value& v) { p.Color = ToColor(v); })},
       {"Pen.Width",
        ShapeProp([](TPen& p, TBrush&, const Value& v) { p.Width = Convert<int>(v); })},
       {"Pen.Style",
        ShapeProp([](TPen& p, TBrush&, const Value& v) { p.Style = ToEnum(v, kPenStyles); })},
       {"Brush.Color", ShapeProp([](TPen&, TBrush& b, const Value& v) { b.Color = ToColor(v); })},
       {"Brush.Style",
        ShapeProp([](TPen&, TBrush& b, const Value& v) { b.Style = ToEnum(v, kBrushStyles); })}});
  Add(r, "TSpeedButton", "TControl", Maker<TSpeedButton>(),
      {{"Glyph", Picture(&TSpeedButton::Glyph)}, {"Flat", Plain(&TSpeedButton::SetFlat)}});
  Add(r, "TProgressBar", "TWinControl", Maker<TProgressBar>(),
      {{"Min", Plain(&TProgressBar::SetMin)},
       {"Max", Plain(&TProgressBar::SetMax)},
       {"Position", Plain(&TProgressBar::SetPosition)},
       {"Step", Plain(&TProgressBar::SetStep)}});
  // No property of TStringGrid is deferred, so these apply in the order the text gives them.
  Add(r, "TStringGrid", "TWinControl", Maker<TStringGrid>(),
      {{"ColCount", Plain(&TStringGrid::SetColCount)},
       {"RowCount", Plain(&TStringGrid::SetRowCount)},
       {"FixedRows", Plain(&TStringGrid::SetFixedRows)},
       {"FixedCols", Plain(&TStringGrid::SetFixedCols)},
       {"DefaultRowHeight", Plain(&TStringGrid::SetDefaultRowHeight)},
       {"ColWidths", Set<TStringGrid>([](TStringGrid& g, const Value& v, const LayoutContext&) {
          // Item i sets column i's width, and every item must be a number; columns past the end of
          // the list keep their widths.
          Require(v, Kind::List, "a list of widths");
          for (size_t i = 0; i < v.items.size(); ++i)
            g.SetColWidths(static_cast<int>(i), Convert<int>(v.items[i]));
        })}});
  // These Width and Height are TImageList's own, since its base is TComponent rather than
  // TControl.
  Add(r, "TImageList", "TComponent", Maker<TImageList>(),
      {{"Width", Plain(&TImageList::SetWidth)}, {"Height", Plain(&TImageList::SetHeight)}});
  // A timer's base is TComponent, so its Enabled is TTimer::SetEnabled and the loader gives it no
  // parent.
  Add(r, "TTimer", "TComponent", Maker<TTimer>(),
      {{"Enabled", Plain(&TTimer::SetEnabled)},
       {"Interval", Plain(&TTimer::SetInterval)},
       {"OnTimer", Notify(&TTimer::OnTimer)}});
  Add(r, "TOpenDialog", "TComponent", Maker<TOpenDialog>(),
      {{"FileName", Plain(&TOpenDialog::SetFileName)},
       {"InitialDir", Plain(&TOpenDialog::SetInitialDir)},
       {"Filter", Plain(&TOpenDialog::SetFilter)},
       {"DefaultExt", Plain(&TOpenDialog::SetDefaultExt)},
       {"Title", Plain(&TOpenDialog::SetTitle)},
       {"Options", Set<TOpenDialog>([](TOpenDialog& d, const Value& v, const LayoutContext&) {
          d.SetOptions(ToFlags(v, kOpenOptions, "a set of dialog options"));
        })}});
  // An empty property map means a save dialog takes every property through its TOpenDialog base.
  Add(r, "TSaveDialog", "TOpenDialog", Maker<TSaveDialog>(), {});
  return r;
}

const Registry& Classes() {
  // Built once, on the first class lookup, and never changed after that.
  static const Registry registry = BuildRegistry();
  return registry;
}

}  // namespace

// Case-insensitive; gives nullptr for an unregistered class.
const LayoutClass* FindLayoutClass(const String& name) {
  auto found = Classes().find(name);
  return found == Classes().end() ? nullptr : found->second.get();
}

const LayoutSetter* FindLayoutProperty(const LayoutClass& info, const String& name) {
  // Looks in the class's own map, then in each base in turn, so a derived entry hides a base one.
  // "Enabled" on a TEdit is found in TControl, after TEdit and TWinControl miss. Dotted names such
  // as "Font.Size" are whole keys.
  for (const LayoutClass* c = &info; c; c = c->base) {
    auto found = c->properties.find(name);
    if (found != c->properties.end()) return &found->second;
  }
  return nullptr;
}
