// The families of the channel panels on the Outputs and Parameters pages, with
// their object rows, and the list of every family in the order of construction.
#include <array>
#include <span>
#include <string_view>

#include "ostrel/project/channel_object_layout.h"
#include "ostrel/window/block_panel_tables.h"
#include "ostrel/window/channel_families.h"
#include "ostrel/window/member_spec_builders.h"
#include "ostrel/window/panel_family.h"

using project::RowFamily;

namespace {

using namespace member_spec;
using enum CopyParent;

// These texts are the exact items the combos list, and an item's position is its index in the
// combo.
constexpr std::string_view kNoNc[] = {"NO", "NC"};
constexpr std::string_view kPowerUp[] = {"On", "Off", "No Change"};
constexpr std::string_view kReactions[] = {"Reaction 1", "Reaction 2", "Reaction 3"};
constexpr std::string_view kEdgeActions[] = {"No Action", "Send 0", "Send 1", "Switch (0/1) "};
constexpr std::string_view kDimmerResponses[] = {"Brigther", "Darker", "Brigther/Darker"};
constexpr std::string_view kIncrements[] = {"100%", "50%", "25%", "12%", "6%", "3%", "1%"};

// "1" .. "255": the sampling periods of a thermal valve.
constexpr auto kNumberTexts = [] {
  // Each entry has four chars, zero-filled, which leaves room for up to three digits plus a
  // terminator. Worked examples: 7 gives '7',0,0,0; 42 gives '4','2',0,0; 255 gives '2','5','5',0.
  std::array<std::array<char, 4>, 255> texts{};
  for (int n = 1; n <= 255; ++n) {
    auto& text = texts[static_cast<std::size_t>(n - 1)];
    std::size_t at = 0;
    if (n >= 100) text[at++] = static_cast<char>('0' + n / 100);
    if (n >= 10) text[at++] = static_cast<char>('0' + n / 10 % 10);
    text[at] = static_cast<char>('0' + n % 10);
  }
  return texts;
}();
constexpr auto kSamplingPeriods = [] {
  std::array<std::string_view, 255> items{};
  // Each view is built from data() and so stops at the first zero, giving 1 to 3 characters. Item
  // i holds the text of i+1. The views point into kNumberTexts, which has static storage, so they
  // stay valid.
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = kNumberTexts[i].data();
  return items;
}();

// Members are listed in BinaryOutputMember order. Rects are {left, top, width, height} within the
// parent. The first two entries must stay the Outputs group and then the Parameters group, because
// ParentOf puts OutputsGroup members in member 0's copy and ParametersGroup members in member 1's
// copy.
constexpr MemberSpec kBinaryOutputMembers[] = {
    PanelGroup("Group_O1", {24, 56, 73, 297}, OutputsPage, "Binary Output"),
    PanelGroup("Group_O1_Param", {24, 56, 73, 225}, ParametersPage, "Binary Output"),
    Label("Label_Mode_O1", {22, 16, 25, 11}, ParametersGroup, "Mode"),
    Hidden(Label("Label_Objects_O1", {18, 8, 32, 11}, OutputsGroup, "Objects")),
    Combo("ComboBox1", {8, 28, 57, 19}, ParametersGroup, kNoNc),
    Wrapped(Label("Label_DelayOn", {16, 54, 45, 25}, ParametersGroup, "Delay On (x100ms)")),
    OnChange(Edit("DelayOn_Output", {16, 76, 41, 17}, ParametersGroup, "0"), kMax255Change),
    Wrapped(Label("Label_DelayOff", {17, 102, 40, 25}, ParametersGroup, "Delay Off (x100ms)")),
    OnChange(Edit("DelayOff_Output", {16, 124, 41, 17}, ParametersGroup, "0"), kMax255Change),
    Hidden(Label("Label_PowerUp", {15, 152, 39, 11}, ParametersGroup, "Power up")),
    Hidden(Combo("PowerUp_Output", {8, 164, 57, 19}, ParametersGroup, kPowerUp)),
};
// Ties the table length to the member enum, so indices such as BinaryOutputMember values address
// these entries.
static_assert(std::size(kBinaryOutputMembers) == BinaryOutputMember::Count);

// The sampling label's template is centred; the copies are not.
constexpr MemberSpec kValveMembers[] = {
    PanelGroup("Group_VT1", {24, 56, 73, 297}, OutputsPage, "Term. Valve"),
    PanelGroup("Group_VT1_Param", {24, 56, 73, 225}, ParametersPage, "Term. Valve"),
    Hidden(Label("Label_Objects_VT1", {18, 16, 32, 11}, OutputsGroup, "Objects")),
    Label("Label_Periodo_VT1", {6, 16, 58, 22}, ParametersGroup, "Sampling time\nx255 Sec."),
    Label("Label_Antical_VT1", {4, 64, 59, 11}, ParametersGroup, "Antical Cycles"),
    Label("Label_Seg_VT1", {16, 120, 2, 11}, ParametersGroup, ""),
    Combo("Combo_Periodo_VT1", {12, 38, 49, 19}, ParametersGroup, kSamplingPeriods),
    Make(ControlKind::CheckBox, "Check_Antical_VT1", {14, 76, 15, 17}, ParametersGroup),
    Edit("Edit_Time_VT1", {28, 76, 25, 17}, ParametersGroup, "10"),
};
// The same tie between the table length and ValveMember.
static_assert(std::size(kValveMembers) == ValveMember::Count);

// Blind group boxes are 145 wide against 73 for a single channel, so one copy covers a pair of
// columns.
constexpr MemberSpec kBlindOutputMembers[] = {
    PanelGroup("Group_BL1", {24, 56, 145, 297}, OutputsPage, "Blind Outputs"),
    PanelGroup("Group_BL1_Param", {24, 56, 145, 225}, ParametersPage, "BlindParameters Outputs"),
    Label("Label3", {38, 16, 57, 11}, ParametersGroup, "Blind Time (s)"),
    Hidden(Label("Label4", {50, 16, 32, 11}, OutputsGroup, "Objects")),
    OnChange(Edit("Edit_BLTime_Blind1", {48, 28, 41, 17}, ParametersGroup, "10"), kMax255Change),
    Label("Label13", {10, 56, 127, 11}, ParametersGroup, "Driving change pause (x100mS)"),
    OnChange(Edit("Edit_BLTimePause_Blind1", {48, 68, 41, 17}, ParametersGroup, "1"),
             kMax255Change),
    Hidden(Label("Label14", {22, 96, 87, 11}, ParametersGroup, "Switch On Delay (ms)")),
    Hidden(OnChange(Edit("Edit_BLTimeOn_Blind1", {48, 108, 41, 17}, ParametersGroup, "10"),
                    kMax255Change)),
    Hidden(Label("Label15", {22, 136, 88, 11}, ParametersGroup, "Switch Off Delay (ms)")),
    Hidden(OnChange(Edit("Edit_BLTimeOff_Blind1", {48, 148, 41, 17}, ParametersGroup, "10"),
                    kMax255Change)),
    Hidden(Label("Label16", {14, 176, 114, 11}, ParametersGroup, "Reaction after driving to ref.")),
    Hidden(Combo("Combo_BLRef_Blind1", {16, 188, 113, 19}, ParametersGroup, kReactions)),
};
// The same tie between the table length and BlindOutputMember.
static_assert(std::size(kBlindOutputMembers) == BlindOutputMember::Count);

// The parameter members keep their parent's font and, but for the switch-time
// label, a new control's size.
constexpr MemberSpec kFanCoilMembers[] = {
    PanelGroup("Group_FC1", {24, 56, 217, 297}, OutputsPage, "Fancoil Output"),
    PanelGroup("Group_FC1_Param", {24, 56, 217, 225}, ParametersPage, "FancoilParameters Output"),
    ParentFont(Label("LabelFancoilTh1", {8, 46}, ParametersGroup, "Threshold Level1:")),
    ParentFont(Label("LabelFancoilTh2", {8, 86}, ParametersGroup, "Threshold Level2:")),
    ParentFont(Label("LabelFancoilTh3", {8, 126}, ParametersGroup, "Threshold Level3:")),
    ParentFont(Wrapped(Label("LabelFancoilSwt", {8, 159, 73, 27}, ParametersGroup,
                             "Output swhitch time (x100ms)"))),
    OnChange(ParentFont(Edit("EditFancoilTh1", {88, 44}, ParametersGroup, "5")), kMax255Change),
    OnChange(ParentFont(Edit("EditFancoilTh2", {88, 84}, ParametersGroup, "85")), kMax255Change),
    OnChange(ParentFont(Edit("EditFancoilTh3", {88, 124}, ParametersGroup, "160")), kMax255Change),
    OnChange(ParentFont(Edit("EditFancoilSwt", {88, 164}, ParametersGroup, "1")), kMax255Change),
    Hidden(Label("Label47", {90, 8, 32, 11}, OutputsGroup, "Objects")),
};
// The same tie between the table length and FanCoilMember.
static_assert(std::size(kFanCoilMembers) == FanCoilMember::Count);

// Input groups sit lower on the Outputs page (top 352) than output groups (top 56). On the
// Parameters page they sit at top 280.
constexpr MemberSpec kBinaryInputMembers[] = {
    PanelGroup("Group_Input1", {24, 352, 73, 153}, OutputsPage, "Binary Input"),
    PanelGroup("Group_Input1_Param", {24, 280, 73, 225}, ParametersPage, "Binary InputParameters"),
    Label("Label2", {18, 17, 32, 11}, OutputsGroup, "Objects"),
    Label("Label1", {11, 14, 49, 11}, ParametersGroup, "Rising Edge"),
    Label("Label5", {11, 54, 50, 11}, ParametersGroup, "Falling Edge"),
    Combo("ComboBox2", {8, 66, 57, 19}, ParametersGroup, kEdgeActions),
    Combo("ComboBox3", {8, 25, 57, 19}, ParametersGroup, kEdgeActions),
};
// The same tie between the table length and BinaryInputMember.
static_assert(std::size(kBinaryInputMembers) == BinaryInputMember::Count);

// Like the binary input table, the dimmer input table has a group on each page plus two captioned
// combos.
constexpr MemberSpec kDimmerInputMembers[] = {
    PanelGroup("Group_DInput1", {24, 352, 73, 153}, OutputsPage, "Dimmer Input"),
    PanelGroup("Group_DInput1_Param", {24, 280, 73, 225}, ParametersPage, "Dimmer Input"),
    Label("Label10", {18, 17, 32, 11}, OutputsGroup, "Objects"),
    Label("Label9", {6, 14, 59, 11}, ParametersGroup, "Dimmer Resp."),
    Label("Label11", {14, 54, 41, 11}, ParametersGroup, "Increment"),
    Combo("ComboBox6", {8, 26, 57, 19}, ParametersGroup, kDimmerResponses),
    Combo("ComboBox5", {8, 65, 57, 19}, ParametersGroup, kIncrements),
};
// The same tie between the table length and DimmerInputMember.
static_assert(std::size(kDimmerInputMembers) == DimmerInputMember::Count);

// The objects label copies the dimmer template's label, so it stands at its
// left rather than centred in the wider pair box. The mode combo's template
// holds "NO" "NC"; the copies get the pair's own two modes.
constexpr MemberSpec BlindInputModeCombo() {
  // Combo gives the kNoNc items. Overriding itemSource afterwards makes CopyItems supply each
  // copy's items from BlindInputModes instead.
  MemberSpec member = Combo("ComboBox4", {16, 26, 113, 19}, ParametersGroup, kNoNc);
  member.itemSource = ItemSource::BlindInputModes;
  return member;
}
// Blind input groups are 145 wide, like blind outputs, and the table holds one copy per pair.
constexpr MemberSpec kBlindInputMembers[] = {
    PanelGroup("Group_BInput1", {24, 352, 145, 153}, OutputsPage, "Blind Input"),
    PanelGroup("Group_BInput1_Param", {24, 280, 145, 225}, ParametersPage, "Blind Input"),
    Label("Label10", {18, 17, 32, 11}, OutputsGroup, "Objects"),
    Label("Label6", {54, 14, 25, 11}, ParametersGroup, "Mode"),
    BlindInputModeCombo(),
};
// The same tie between the table length and BlindInputMember.
static_assert(std::size(kBlindInputMembers) == BlindInputMember::Count);

// Object rows: top, check box left, edit left and width, made hidden.
constexpr ObjectRowPlace kBinaryOutputRows[] = {{24, 3, 16, 53, false},
                                                {45, 3, 16, 53, false},
                                                {231, 3, 16, 53, false},
                                                {253, 3, 16, 53, false},
                                                {275, 3, 16, 53, false}};
// Row order is array order, not top order: row 0 sits at 45 and row 1 at 24. The row index given
// to SetRow and ObjectRowTag follows this array.
constexpr ObjectRowPlace kBlindOutputRows[] = {{45, 3, 17, 120, false},  {24, 3, 17, 120, false},
                                               {96, 3, 17, 120, false},  {117, 3, 17, 120, false},
                                               {231, 3, 17, 120, false}, {253, 3, 17, 120, false},
                                               {275, 3, 17, 120, false}, {65, 3, 17, 120, false}};
// Eleven fan coil rows, all shown, with edits 192 wide across the three columns.
constexpr ObjectRowPlace kFanCoilRows[] = {
    {24, 3, 17, 192, false},  {45, 3, 17, 192, false},  {74, 3, 17, 192, false},
    {94, 3, 17, 192, false},  {120, 3, 17, 192, false}, {141, 3, 17, 192, false},
    {178, 3, 17, 192, false}, {198, 3, 17, 192, false}, {231, 3, 17, 192, false},
    {253, 3, 17, 192, false}, {275, 3, 17, 192, false}};
// The last three binary input rows are built hidden; CopyRows hides their edit and check once they
// are placed.
constexpr ObjectRowPlace kBinaryInputRows[] = {
    {32, 3, 16, 53, false}, {135, 3, 16, 53, true}, {157, 3, 16, 53, true}, {179, 3, 16, 53, true}};
// The first two dimmer rows show and the last three are built hidden.
constexpr ObjectRowPlace kDimmerInputRows[] = {{32, 3, 16, 53, false},
                                               {53, 3, 16, 53, false},
                                               {135, 3, 16, 53, true},
                                               {157, 3, 16, 53, true},
                                               {179, 3, 16, 53, true}};
// Blind input rows use wider edits (105) for the first two rows. The hidden rows use different
// check and edit positions.
constexpr ObjectRowPlace kBlindInputRows[] = {{32, 11, 24, 105, false},
                                              {53, 11, 24, 105, false},
                                              {135, 35, 48, 53, true},
                                              {157, 35, 48, 53, true},
                                              {179, 35, 48, 53, true}};

// In RowFamily order.
constexpr ObjectRowControls kRowControls[] = {
    {RowFamily::BinaryOutput, "_O1", 1, 5, kBinaryOutputRows, false},
    {RowFamily::BlindOutput, "_BL1", 2, 8, kBlindOutputRows, false},
    {RowFamily::FanCoil, "_FC1", 3, 11, kFanCoilRows, false},
    {RowFamily::Valve, "_VT1", 7, 6, kBinaryOutputRows, true},
    {RowFamily::BinaryInput, "_I1", 4, 5, kBinaryInputRows, false},
    {RowFamily::DimmerInput, "_DI1", 6, 5, kDimmerInputRows, false},
    {RowFamily::BlindInput, "_BI1", 5, 5, kBlindInputRows, false},
};

// Indexes kRowControls by the enum's value, so that table must stay in RowFamily order. The Valve
// entry reuses kBinaryOutputRows, and CopyRows builds as many rows as that array holds.
constexpr const ObjectRowControls* Rows(RowFamily family) {
  return &kRowControls[static_cast<std::size_t>(family)];
}

using enum PanelFamily;

// In PanelFamily order, which is the order of construction.
const ChannelFamily kFamilies[] = {
    {BinaryOutputPanels, "BinaryOutputPanels", 16, 72, kBinaryOutputMembers,
     Rows(RowFamily::BinaryOutput), true, false},
    {ValvePanels, "ValvePanels", 16, 72, kValveMembers, Rows(RowFamily::Valve), true, false},
    {BlindOutputPanels, "BlindOutputPanels", 8, 144, kBlindOutputMembers,
     Rows(RowFamily::BlindOutput), true, true},
    {FanCoilPanels, "FanCoilPanels", 2, 576, kFanCoilMembers, Rows(RowFamily::FanCoil), true,
     false},
    {BinaryInputPanels, "BinaryInputPanels", 16, 72, kBinaryInputMembers,
     Rows(RowFamily::BinaryInput), true, false},
    {DimmerInputPanels, "DimmerInputPanels", 16, 72, kDimmerInputMembers,
     Rows(RowFamily::DimmerInput), true, false},
    {BlindInputPanels, "BlindInputPanels", 8, 144, kBlindInputMembers, Rows(RowFamily::BlindInput),
     true, false},
    {FunctionGroupConstants, "FunctionGroupConstants", project::kFunctionGroups, 0,
     FunctionGroupConstantMembers(), nullptr, true, false},
    {FunctionBlockControls, "FunctionBlockControls",
     project::kFunctionGroups* project::kBlocksPerGroup, 0, FunctionBlockMembers(), nullptr, false,
     false},
    {ScriptGroupControls, "ScriptGroupControls", 16, 72, ScriptPanelMembers(), nullptr, false,
     false},
};
// One entry per PanelFamily. FamilyOf indexes kFamilies by the id, so entries must stay in enum
// order.
static_assert(std::size(kFamilies) == kPanelFamilyCount);

}  // namespace

// This order is the build order BuildChannelPanels follows.
std::span<const ChannelFamily> ChannelFamilies() { return kFamilies; }

// Performs no check beyond the id being a PanelFamily enumerator.
const ChannelFamily& FamilyOf(PanelFamily id) { return kFamilies[static_cast<std::size_t>(id)]; }

// Returns the same entry that the families' rows pointer refers to.
const ObjectRowControls& RowControlsOf(RowFamily family) { return *Rows(family); }
