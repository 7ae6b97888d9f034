// The families of per-channel controls that the window copies from the
// channel-1 templates at start: for every member its template, kind, parent,
// geometry, text, items, Tag rule, handlers and state after the copy, and for
// every family its count, column step and object rows. Plain data: the copy
// function, the stored layout of the templates and the tests read the same
// tables. Copies are unnamed; code reaches them by family, member and index.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ostrel/project/channel_object_layout.h"
#include "ostrel/window/panel_family.h"

enum class ControlKind : std::uint8_t { GroupBox, Label, ComboBox, Edit, CheckBox, Memo, Shape };

// The parent a copy becomes a child of.
enum class CopyParent : std::uint8_t {
  OutputsPage,  // the pages of the main page control, by name
  ParametersPage,
  ScriptsPage,
  OutputsGroup,      // the copy's own outputs group (member 0)
  ParametersGroup,   // the copy's own parameters group (member 1)
  ScriptGroup,       // the script panel's group (member 0)
  FunctionGroupBox,  // "Group_FBG" + (g + 1), found by name
  BlockGroup,        // the block's own group box (member 0)
};

// How a copy's left and top follow from its template's and its index.
enum class Placement : std::uint8_t {
  Template,       // the template's, plus the member's left offset
  ChannelColumn,  // left + the family's column step x index
  BlockRow,       // top + kBlockRowStep x block
};

// How a copy's Tag follows from its index (k = 3g + b for blocks, g for the
// constants, o for the script panels).
enum class TagRule : std::uint8_t {
  None,        // 0
  BlockCombo,  // 100g + b: type, operation and counter-mode combos
  TimerKind,   // 3000 + 100g + b
  BlockIo,     // 100g + 3b + io, io the member's tagArgument
  Constant,    // 10 x constant + g, constant 1..3 the member's tagArgument
  ScriptMemo,  // 0x200 + 16o
};

enum class ItemSource : std::uint8_t {
  Template,         // the template's items
  BlindInputModes,  // the two modes named after the pair's inputs
};

// Left and top within the parent; a width or height of 0 is a new control's.
struct ControlRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ControlRect&, const ControlRect&) = default;
};

// Names of TForm1 handler methods; empty for none.
struct Handlers {
  std::string_view change;
  std::string_view click;
  std::string_view doubleClick;
  std::string_view exit;
  std::string_view enter;  // the template's alone: no copy takes it
};

// One control of a family's copy. Every copy takes its template's font but the
// shapes and the members that keep their parent's; every copied combo is a
// flat drop-down list that cannot be typed into (typed text would act on the
// objects and parameters keystroke by keystroke); every copied memo is made
// without word wrap. Object-row check boxes and edits copy their templates'
// font too, and are described by ObjectRowControls.
struct MemberSpec {
  ControlKind kind = ControlKind::Label;
  std::string_view templateName;
  ControlRect rect;  // the template's
  CopyParent parent = CopyParent::OutputsGroup;
  Placement placement = Placement::Template;
  int leftOffset = 0;
  bool visible = true;
  bool enabled = true;
  std::string_view text;  // caption of a group box or label, text of an edit
  std::span<const std::string_view> items;
  ItemSource itemSource = ItemSource::Template;
  int itemIndex = -1;  // the combo's selected item after the copy
  TagRule tag = TagRule::None;
  int tagArgument = 0;
  Handlers handlers;
  bool wordWrap = false;         // a label: word wrap on, automatic size off, then its size again
  bool copiesColor = false;      // takes the template's background colour
  bool keepsParentFont = false;  // takes no font and, unless sized, a new control's size
  int penWidth = 0;              // a shape's pen, 0 for the default
  bool numberedCaption = false;  // the caption is followed by the block's number
};

// The rows of an object-row family: edits "Edit_OC" + row + suffix and check
// boxes "Check_OC" + row + suffix, children of the channel's outputs group.
struct ObjectRowPlace {
  int top;
  int checkLeft;
  int editLeft;
  int editWidth;
  bool hidden;  // made shown, then hidden
};

struct ObjectRowControls {
  project::RowFamily family;
  std::string_view suffix;
  std::uint8_t tagGroup;  // bits 8..15 of the check boxes' Tags
  int capacity;           // rows per channel in the table; only `rows` are built
  std::span<const ObjectRowPlace> rows;
  bool editsShowHint;  // the edits display their hints from the start
};

struct ChannelFamily {
  PanelFamily id;
  std::string_view name;
  int count;
  int columnStep;  // pixels per index for ChannelColumn members
  std::span<const MemberSpec> members;
  const ObjectRowControls* rows;  // nullptr for a family without object rows
  bool yieldsPerIndex;            // the message loop runs before each index
  bool yieldsPerRowCheck;         // and before each row check box
};

inline constexpr int kBlockRowStep = 140;
inline constexpr int kRowControlHeight = 17;
inline constexpr int kRowCheckWidth = 13;
inline constexpr int kOutputEnableTag = 0x6300;  // Check_OEnable
inline constexpr int kBlindEnableTag = 0x6200;   // Check_OBLEnable

// Every family in the order of construction (the function groups build their
// constants and then their three blocks, group by group).
std::span<const ChannelFamily> ChannelFamilies();
const ChannelFamily& FamilyOf(PanelFamily id);

// The copies all families make together.
int CopyCount();

ControlRect CopyRect(const ChannelFamily& family, const MemberSpec& member, int index);
int CopyTag(const MemberSpec& member, int index);
std::string CopyCaption(const MemberSpec& member, int index);
std::vector<std::string> CopyItems(const MemberSpec& member, int index);

// The object rows: template names, geometry and Tags.
enum class RowControl : std::uint8_t { Edit, Check };
std::string RowTemplateName(const ObjectRowControls& rows, int row, RowControl control);
ControlRect RowControlRect(const ObjectRowControls& rows, int row, RowControl control);
int ObjectRowTag(const ObjectRowControls& rows, int index, int row);
const ObjectRowControls& RowControlsOf(project::RowFamily family);

std::string FunctionGroupBoxName(int group);

// What the Tag of an object-row check box (or of the two Enable boxes) names.
// A family Tag whose index or row lies outside the family's rows is refused:
// its handler does nothing. Any other Tag names no row.
enum class RowTagTarget : std::uint8_t { Row, OutputEnable, BlindEnable, NoRow, Refused };
struct DecodedRowTag {
  RowTagTarget target = RowTagTarget::NoRow;
  project::RowFamily family = project::RowFamily::BinaryOutput;
  int index = 0;
  int row = 0;
};
DecodedRowTag DecodeObjectRowTag(int tag);

// The block of a type, operation, counter-mode or timer-kind combo's Tag, and
// the block and IO of an input, output or counter-limit combo's Tag; nothing
// for a group or block outside 0..2.
struct BlockTag {
  int group;
  int block;
  bool timerKind;  // the Tag was a timer-kind combo's
};
struct BlockIoTag {
  int group;
  int block;
  int io;  // 0 input 1, 1 input 2 or counter limit, 2 output
};
std::optional<BlockTag> DecodeBlockTag(int tag);
std::optional<BlockIoTag> DecodeBlockIoTag(int tag);
