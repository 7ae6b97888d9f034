// The channel-type change through the real object table: the objects each
// choice deletes and makes, the rows, the parameter defaults, the panels and
// the flags.
#include <optional>

#include "ostrel/project/object_table.h"
#include "platform/vcl/testing/user_actions.h"
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

// Checks what choosing a channel type on a combo box does to the real object table. Helpers read
// an object's slot, name, flags and class by range and key, read whether rows are ticked and which
// panels and members are shown, and ProjectOfModel writes a model index into a default project
// before Start. Each test starts the window, sometimes sets parameters or allocates objects first,
// picks an item with SelectComboItem, and then checks the keys that have slots, the associations,
// the combos and panels, and that the change flags are back at rest.
class TypeChangeTest : public MainWindowTest {};

constexpr ObjectRange kBit = ObjectRange::OneBit;
constexpr ObjectRange kByte = ObjectRange::OneByte;

// A copy of a record's fields, so that a check made later does not read the blob again.
struct Made {
  std::uint16_t slot;
  std::string name;
  std::uint8_t flags;
  std::uint8_t objectClass;
};

// Gives nullopt when FindObjectSlot returns kNoSlot, so a test can use the result as a test for
// existence.
std::optional<Made> Object(TForm1& form, ObjectRange range, ObjectKey key) {
  DeviceBlob& blob = form.Data().blob;
  const std::uint16_t slot = FindObjectSlot(blob, range, key);
  if (slot == kNoSlot) return std::nullopt;
  const ObjectRecord record = blob.record(slot);
  return Made{slot, std::string(record.name()), record.flags(), record.objectClass()};
}

PluginProject ProjectOfModel(int model) {
  PluginProject project;
  // Only the model byte is written; the rest of the project stays the default.
  project.blob->at(BlobOffset::ModelIndex) = static_cast<std::uint8_t>(model);
  return project;
}

bool RowTicked(TForm1& form, RowFamily family, int index, int row) {
  return form.ChannelControls.RowCheck(family, index, row)->Checked();
}

template <class T>
T& Member(TForm1& form, PanelFamily family, int member, int index) {
  return *form.ChannelControls.Copy<T>(family, member, index);
}

bool GroupShown(TForm1& form, PanelFamily family, int index) {
  // Member 0 is read as the group control of the panel copy at index.
  return form.ChannelControls.CopyControl(family, 0, index)->Visible();
}

// A finished or refused change must leave ChangeInProgress at 0 and SuppressObjectEvents cleared.
void ExpectAtRest(TForm1& form) {
  EXPECT_EQ(form.State().edits.ChangeInProgress, 0);
  EXPECT_FALSE(form.State().SuppressObjectEvents);
}

TEST_F(TypeChangeTest, BinaryOnO1MakesItsObjectsAndResetsItsParameters) {
  Start(PluginProject{});  // (4, 1, 0) "Hall light" with a group address
  const PanelFamily binary = PanelFamily::BinaryOutputPanels;
  // Parameters are set away from their defaults so that the change has to reset them, as the
  // checks below show.
  Member<TComboBox>(*form, binary, BinaryOutputMember::ModeCombo, 0).SetItemIndex(1);
  Member<TEdit>(*form, binary, BinaryOutputMember::DelayOnEdit, 0).SetText("7");
  Member<TComboBox>(*form, binary, BinaryOutputMember::PowerUpCombo, 0).SetItemIndex(2);

  user::SelectComboItem(Combo(1), 1);

  const auto output = Object(*form, kBit, {4, 1, 0});
  ASSERT_TRUE(output);
  EXPECT_EQ(output->slot, 0);  // the object kept its slot and its group address
  EXPECT_EQ(output->name, "Output 01");
  EXPECT_EQ(output->flags, 0xB7);
  EXPECT_EQ(form->Data().associations.object(0), 1);
  const auto status = Object(*form, kBit, {4, 1, 1});
  ASSERT_TRUE(status);
  EXPECT_EQ(status->name, "Output 01 Status");
  EXPECT_EQ(status->flags, 0x4F);
  EXPECT_EQ(status->objectClass, 1);
  for (int row = 0; row < 5; ++row)
    EXPECT_EQ(RowTicked(*form, RowFamily::BinaryOutput, 0, row), row < 2) << row;
  EXPECT_EQ(form->ChannelControls.RowEdit(RowFamily::BinaryOutput, 0, 0)->Text(), "Output 01");
  EXPECT_EQ(Member<TComboBox>(*form, binary, BinaryOutputMember::ModeCombo, 0).Text(), "NO");
  EXPECT_EQ(Member<TEdit>(*form, binary, BinaryOutputMember::DelayOnEdit, 0).Text(), "0");
  EXPECT_EQ(Member<TEdit>(*form, binary, BinaryOutputMember::DelayOffEdit, 0).Text(), "0");
  EXPECT_EQ(Member<TComboBox>(*form, binary, BinaryOutputMember::PowerUpCombo, 0).Text(), "On");
  // One channel is 73 wide; a pair is 146 and three channels 219, that is 2 and 3 times 73.
  EXPECT_EQ(Combo(1).Width(), 73);
  EXPECT_TRUE(GroupShown(*form, binary, 0));
  EXPECT_FALSE(GroupShown(*form, PanelFamily::ValvePanels, 0));
  EXPECT_TRUE(GroupShown(*form, PanelFamily::ScriptGroupControls, 0));
  EXPECT_EQ(form->State().edits.ProjectModified, 1);
  ExpectAtRest(*form);
}

TEST_F(TypeChangeTest, BlindsOnO15TakesO16) {
  Start(PluginProject{});
  // O16 is made binary first, so that blinds on O15 must delete its object.
  user::SelectComboItem(Combo(16), 1);
  user::SelectComboItem(Combo(15), 2);
  for (const auto& [range, number] :
       {std::pair{kBit, 28}, {kBit, 29}, {kByte, 30}, {kByte, 31}, {kBit, 67}})
    EXPECT_TRUE(Object(*form, range, {4, 3, static_cast<std::uint8_t>(number)})) << number;
  EXPECT_FALSE(Object(*form, kBit, {4, 1, 30}));  // O16's binary output went
  EXPECT_FALSE(Combo(16).Visible());
  EXPECT_EQ(Combo(16).Text(), "<NA>");
  EXPECT_EQ(Combo(15).Width(), 146);
  // The blind panel index is the output index halved: O15 is index 14, and 14 / 2 = 7.
  EXPECT_TRUE(GroupShown(*form, PanelFamily::BlindOutputPanels, 7));
  EXPECT_FALSE(GroupShown(*form, PanelFamily::BinaryOutputPanels, 15));
}

// A pair or fan coil that runs past the model is refused: the change runs as
// <NA> and deletes what the channel held.
void ExpectRefusedAsNone(TForm1& form, TComboBox& combo, int item, ObjectKey binaryObject) {
  // The combo's Tag is the zero-based output, which selects panels at output / 2 for blinds and
  // output / 8 for fan coils.
  const int output = static_cast<int>(combo.Tag());
  user::SelectComboItem(combo, 1);
  ASSERT_TRUE(Object(form, kBit, binaryObject));

  user::SelectComboItem(combo, item);

  // The refused choice ends as item 0, the <NA> entry.
  EXPECT_EQ(combo.ItemIndex(), 0);
  EXPECT_FALSE(Object(form, kBit, binaryObject));
  EXPECT_FALSE(RowTicked(form, RowFamily::BinaryOutput, output, 0));
  EXPECT_FALSE(GroupShown(form, PanelFamily::BinaryOutputPanels, output));
  EXPECT_FALSE(GroupShown(form, PanelFamily::BlindOutputPanels, output / 2));
  EXPECT_FALSE(GroupShown(form, PanelFamily::FanCoilPanels, output / 8));
  ExpectAtRest(form);
}

TEST_F(TypeChangeTest, BlindsOnO9OfTheNineOutputModelRunAsNone) {
  Start(ProjectOfModel(2));
  // Per the test's name model 2 has nine outputs, so blinds on O9 would need an O10.
  ExpectRefusedAsNone(*form, Combo(9), 2, {4, 1, 16});
}

TEST_F(TypeChangeTest, FancoilOnTheTwoOutputModelRunsAsNone) {
  Start(ProjectOfModel(0));
  ExpectRefusedAsNone(*form, Combo(1), 3, {4, 1, 0});
}

TEST_F(TypeChangeTest, FancoilOnO1TakesThreeOutputsAndBothBlindPairs) {
  Start(ProjectOfModel(1));            // 4 outputs
  user::SelectComboItem(Combo(3), 2);  // O3-O4 blinds
  ASSERT_TRUE(Object(*form, kBit, {4, 3, 4}));

  user::SelectComboItem(Combo(1), 3);

  // A fan coil makes eight objects: numbers 0 to 5 in the bit range, 6 and 7 in the byte range.
  for (std::uint8_t number = 0; number < 8; ++number)
    EXPECT_TRUE(Object(*form, number < 6 ? kBit : kByte, {4, 4, number})) << int(number);
  EXPECT_FALSE(Object(*form, kBit, {4, 3, 4}));
  EXPECT_FALSE(Object(*form, kBit, {4, 3, 61}));
  EXPECT_FALSE(Object(*form, kBit, {4, 1, 0}));
  EXPECT_FALSE(Combo(2).Visible());
  EXPECT_FALSE(Combo(3).Visible());
  // O3 is hidden and reset to item 0, while O4, outside the three taken outputs, stays visible.
  EXPECT_EQ(Combo(3).ItemIndex(), 0);
  EXPECT_TRUE(Combo(4).Visible());
  EXPECT_EQ(Combo(1).Width(), 219);
  EXPECT_TRUE(GroupShown(*form, PanelFamily::FanCoilPanels, 0));
}

TEST_F(TypeChangeTest, InputTypesMakeTheirObjectsAndDefaults) {
  Start(ProjectOfModel(1));  // 6 inputs
  auto& blindMode =
      Member<TComboBox>(*form, PanelFamily::BlindInputPanels, BlindInputMember::ModeCombo, 0);
  // The blind mode is set so that the reset can be seen at the end.
  blindMode.SetItemIndex(1);

  user::SelectComboItem(Combo(17), 2);  // Blinds on I1

  // Input blind 1 has its objects under numbers 16 and 17.
  const auto stop = Object(*form, kBit, {4, 2, 16});
  const auto move = Object(*form, kBit, {4, 2, 17});
  ASSERT_TRUE(stop && move);
  EXPECT_EQ(stop->name, "Input Blind 1 Stop");
  EXPECT_EQ(move->name, "Input Blind 1 Move");
  EXPECT_EQ(stop->flags, 0xC4);
  EXPECT_EQ(move->flags, 0xC4);
  EXPECT_FALSE(Combo(18).Visible());
  EXPECT_EQ(Combo(18).Text(), "<NA>");
  EXPECT_EQ(Combo(17).Width(), 146);
  EXPECT_EQ(blindMode.ItemIndex(), 0);

  user::SelectComboItem(Combo(19), 3);  // Dimmer on I3

  const auto input = Object(*form, kBit, {4, 2, 2});
  // The dimming number is 40 plus the input index: I3 is index 2, giving 42, while I1 in a later
  // test uses 40.
  const auto dimming = Object(*form, ObjectRange::FourBit, {4, 2, 42});
  ASSERT_TRUE(input && dimming);
  EXPECT_EQ(input->flags, 0xF7);
  EXPECT_EQ(dimming->flags, 0xC4);
  const PanelFamily dimmer = PanelFamily::DimmerInputPanels;
  EXPECT_EQ(Member<TComboBox>(*form, dimmer, DimmerInputMember::ResponseCombo, 2).Text(),
            "Brigther/Darker");
  EXPECT_EQ(Member<TComboBox>(*form, dimmer, DimmerInputMember::IncrementCombo, 2).Text(), "100%");
  EXPECT_TRUE(GroupShown(*form, dimmer, 2));
  // A dimmer takes one input only, so I4 stays visible.
  EXPECT_TRUE(Combo(20).Visible());
}

TEST_F(TypeChangeTest, AFullRangeLeavesItsRowsUnticked) {
  Start(PluginProject{});
  // Every byte-range slot is filled under family 9, so the change can make no byte object.
  const ObjectRangeSlots byteSlots = SlotsOf(kByte);
  for (int n = 0; n < byteSlots.count; ++n)
    ASSERT_TRUE(AllocateObject(form->Data().blob, kByte, {9, 0, static_cast<std::uint8_t>(n)},
                               "filler", 0));

  user::SelectComboItem(Combo(1), 2);  // Blinds on O1

  for (int row = 0; row < 8; ++row) {
    const bool script = row >= 4 && row <= 6;
    const bool oneByte = row == 2 || row == 3;
    // Only the bit rows that the change fills end ticked: the byte rows find no slot, and the
    // script rows stay unticked as well.
    EXPECT_EQ(RowTicked(*form, RowFamily::BlindOutput, 0, row), !script && !oneByte) << row;
  }
  EXPECT_FALSE(Object(*form, kByte, {4, 3, 2}));
  ExpectAtRest(*form);
}

// Binary and Dimmer on one input share (4, 2, i) and its script objects.
TEST_F(TypeChangeTest, SwitchingBetweenInputTypesKeepsTheSharedObjectsAndAssociations) {
  PluginProject project = ProjectOfModel(1);
  ASSERT_TRUE(AllocateObject(*project.blob, kBit, {4, 2, 0}, "Door contact", 0x4F));  // slot 1
  ASSERT_TRUE(AllocateObject(*project.blob, kBit, {4, 2, 56}, "Input script", 0xD7));
  // The names list and the association give slot 1 state that must survive every switch.
  project.listB->setText(2, "2-Door contact");
  project.associations.set(1, 2, 0x0802);
  Start(project);

  constexpr int kBinary = 1, kDimmer = 3;
  // Binary, Dimmer and Binary again each keep slot 1, its association and the script object, while
  // the four-bit object exists only under Dimmer.
  for (const int item : {kBinary, kDimmer, kBinary}) {  // on I1
    SCOPED_TRACE(item);
    user::SelectComboItem(Combo(17), item);
    const auto input = Object(*form, kBit, {4, 2, 0});
    ASSERT_TRUE(input);
    EXPECT_EQ(input->slot, 1);
    EXPECT_EQ(input->name, "Input 01");
    EXPECT_EQ(form->Data().associations.object(1), 2);
    EXPECT_TRUE(Object(*form, kBit, {4, 2, 56}));
    EXPECT_EQ(Object(*form, ObjectRange::FourBit, {4, 2, 40}).has_value(), item == kDimmer);
  }
  // The script row whose object is there stays ticked.
  EXPECT_TRUE(RowTicked(*form, RowFamily::BinaryInput, 0, 1));
  // Row 2 has no object, so it stays unticked.
  EXPECT_FALSE(RowTicked(*form, RowFamily::BinaryInput, 0, 2));
}

TEST_F(TypeChangeTest, TheSameTypeAgainKeepsObjectsAndAssociationsWithDefaultNames) {
  Start(PluginProject{});
  user::SelectComboItem(Combo(1), 1);
  TEdit& name = *form->ChannelControls.RowEdit(RowFamily::BinaryOutput, 0, 0);
  user::TypeText(name, "Stairs");
  // The object is renamed in the blob as well as on its row, so the reset has to change both.
  RenameObject(form->Data().blob, {4, 1, 0}, "Stairs");
  // A script object made from its row meanwhile.
  ASSERT_TRUE(AllocateObject(form->Data().blob, kBit, {4, 1, 34}, "Script", 0xD7));

  // Choosing the same type again restores the default name but keeps the slot and the association.
  user::SelectComboItem(Combo(1), 1);

  const auto output = Object(*form, kBit, {4, 1, 0});
  ASSERT_TRUE(output);
  EXPECT_EQ(output->slot, 0);
  EXPECT_EQ(output->name, "Output 01");
  EXPECT_EQ(name.Text(), "Output 01");
  EXPECT_EQ(form->Data().associations.object(0), 1);
  // The script row stays ticked with its two memos and labels shown; the
  // Byte row, without object, stays unticked and hidden.
  EXPECT_TRUE(RowTicked(*form, RowFamily::BinaryOutput, 0, 2));
  EXPECT_FALSE(RowTicked(*form, RowFamily::BinaryOutput, 0, 3));
  const PanelFamily scripts = PanelFamily::ScriptGroupControls;
  for (const int member : {ScriptMember::PowerOnMemo, ScriptMember::BitMemo,
                           ScriptMember::PowerOnLabel, ScriptMember::BitLabel})
    EXPECT_TRUE(form->ChannelControls.CopyControl(scripts, member, 0)->Visible()) << member;
  for (const int member : {ScriptMember::ByteMemo, ScriptMember::ByteLabel})
    EXPECT_FALSE(form->ChannelControls.CopyControl(scripts, member, 0)->Visible()) << member;
}

// A row ticked by hand makes its object with the row's flags; the type change
// gives the same object its own flags and the class that follows from them.
TEST_F(TypeChangeTest, TheTypeChangeGivesAHandTickedObjectItsOwnFlags) {
  Start(ProjectOfModel(1));
  // Flags 0x4F give this object class 1 before the change.
  ASSERT_TRUE(AllocateObject(form->Data().blob, kBit, {4, 2, 0}, "Input 01", 0x4F));
  ASSERT_EQ(Object(*form, kBit, {4, 2, 0})->objectClass, 1);

  user::SelectComboItem(Combo(17), 1);

  const auto input = Object(*form, kBit, {4, 2, 0});
  ASSERT_TRUE(input);
  // The change rewrites the flags to 0xF7 and the class to 0, while the key stays in place.
  EXPECT_EQ(input->flags, 0xF7);
  EXPECT_EQ(input->objectClass, 0);
}

TEST_F(TypeChangeTest, ATypeChangeThatCannotRunLeavesTheFlagsAlone) {
  Start(PluginProject{});
  // While the channel types are being loaded, ComboIOChange makes no object and marks nothing
  // modified.
  form->State().LoadingChannelTypes = true;
  Combo(1).SetItemIndex(1);
  form->ComboIOChange(&Combo(1));
  EXPECT_FALSE(Object(*form, kBit, {4, 1, 1}));
  ExpectAtRest(*form);
  EXPECT_EQ(form->State().edits.ProjectModified, 0);
  form->State().LoadingChannelTypes = false;

  TComboBox stray(form);
  // Tag 40 is past the 32 channel combos, so the handler has no channel to change.
  stray.SetTag(40);  // no channel
  form->ComboIOChange(&stray);
  ExpectAtRest(*form);
  EXPECT_EQ(form->State().edits.ProjectModified, 0);
}

TEST_F(TypeChangeTest, AResetInsideAModelChangeLeavesItsFlag) {
  Start(PluginProject{});
  // A value of 2 is left as it is: a reset that runs inside a model change must not clear it to 0.
  form->State().edits.ChangeInProgress = 2;
  form->ComboIOChange(&Combo(5));
  EXPECT_EQ(form->State().edits.ChangeInProgress, 2);
  EXPECT_FALSE(form->State().SuppressObjectEvents);
}

}  // namespace
