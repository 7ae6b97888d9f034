// The object rows clicked in the window: the objects a tick creates and an
// untick deletes, the script memos a script row shows, the refusals at the
// script-slot limit and in a full range, the Enable objects and the Debug
// page's access code.
#include "ostrel/project/blob_layout.h"
#include "ostrel/project/object_table.h"
#include "ostrel/project/script_slot.h"
#include "ostrel/window/channel_families.h"
#include "platform/vcl/testing/user_actions.h"
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

// Maps a row family to the panel family whose member 0 holds that channel's panel. The return
// after the switch covers values outside the enum and falls back to the binary output panels.
PanelFamily PanelOf(RowFamily family) {
  switch (family) {
    case RowFamily::BinaryOutput:
      return PanelFamily::BinaryOutputPanels;
    case RowFamily::BlindOutput:
      return PanelFamily::BlindOutputPanels;
    case RowFamily::FanCoil:
      return PanelFamily::FanCoilPanels;
    case RowFamily::Valve:
      return PanelFamily::ValvePanels;
    case RowFamily::BinaryInput:
      return PanelFamily::BinaryInputPanels;
    case RowFamily::DimmerInput:
      return PanelFamily::DimmerInputPanels;
    case RowFamily::BlindInput:
      return PanelFamily::BlindInputPanels;
  }
  return PanelFamily::BinaryOutputPanels;
}

class ObjectRowsTest : public MainWindowTest {
 protected:
  // Every test in this fixture starts from an empty PluginProject with page 0 active, so the
  // clicks below reach the Outputs controls.
  void SetUp() override {
    MainWindowTest::SetUp();
    Start(PluginProject{});
    user::ActivatePage(*form->PageControl, 0);
  }

  // The row's panel and box shown, as the type change and the working mode
  // would show them.
  TCheckBox& Row(RowFamily family, int index, int row) {
    // Panel member 0 at the channel index is the channel's panel; the box is also made visible
    // before it is returned for user::Click.
    form->ChannelControls.CopyControl(PanelOf(family), 0, index)->SetVisible(true);
    TCheckBox* check = form->ChannelControls.RowCheck(family, index, row);
    check->SetVisible(true);
    return *check;
  }

  // Script controls are addressed by member and by zero-based output index, e.g. Script(ByteMemo,
  // 2) is output 3's Byte memo.
  TControl& Script(int member, int output) {
    return *form->ChannelControls.CopyControl(PanelFamily::ScriptGroupControls, member, output);
  }

  DeviceBlob& Blob() { return form->Data().blob; }

  // Finds the record slot holding the key in the given range and reads one byte of it at slot *
  // kObjectRecordSize + field. A missing object is reported by the EXPECT_NE, which names the key
  // that was not found.
  std::uint8_t RecordByte(ObjectRange range, ObjectKey key, std::size_t field) {
    const std::uint16_t slot = FindObjectSlot(Blob(), range, key);
    EXPECT_NE(slot, kNoSlot);
    return Blob().at(slot * kObjectRecordSize + field);
  }

  // Outputs 1..`outputs` binary with their three script objects: four scripts each.
  void MakeScriptObjects(int outputs) {
    // Each output is set to item 1 (binary) and gets objects for rows 2, 3 and 4. By the comment
    // above, those come to four scripts per output, so five outputs make 20.
    for (int output = 0; output < outputs; ++output) {
      Combo(output + 1).SetItemIndex(1);
      for (int row : {2, 3, 4}) MakeRowObject(output, row);
    }
  }
  void MakeRowObject(int output, int row) {
    Combo(output + 1).SetItemIndex(1);
    // The object is written straight into the blob with flags 0xD7 under the name "Script",
    // without a click. Slot counting therefore sees it, but no row box is ticked.
    const ObjectRange range = LayoutOf(RowFamily::BinaryOutput).rows[row].range;
    ASSERT_TRUE(AllocateObject(Blob(), range, RowObjectKey(RowFamily::BinaryOutput, output, row),
                               "Script", 0xD7));
  }
};

TEST_F(ObjectRowsTest, ATickCreatesTheRowsObjectAndAnUntickDeletesIt) {
  struct Case {
    const char* name;
    RowFamily family;
    int index;
    int row;
    ObjectKey key;
    ObjectRange range;
    std::uint8_t flags;
    std::uint8_t objectClass;
  };
  using enum ObjectRange;
  // Each case gives the key and range the tick must create, plus the Flags and Class bytes the new
  // record must carry; these values are the expectations as written.
  const Case cases[] = {
      {"binary input 5, row 2", RowFamily::BinaryInput, 4, 2, {4, 2, 69}, OneByte, 0xD7, 4},
      {"output 2, row 0", RowFamily::BinaryOutput, 1, 0, {4, 1, 2}, OneBit, 0xF7, 0},
      {"output 3, Byte row", RowFamily::BinaryOutput, 2, 3, {4, 1, 41}, OneByte, 0xD7, 4},
      {"blind pair 2, row 7", RowFamily::BlindOutput, 1, 7, {4, 3, 61}, OneBit, 0x4F, 1},
      {"blind pair 1, row 2", RowFamily::BlindOutput, 0, 2, {4, 3, 2}, OneByte, 0xF7, 0},
      {"fan coil 2, 2 Bytes row", RowFamily::FanCoil, 1, 10, {4, 4, 21}, TwoByte, 0xD7, 6},
      {"valve 4, row 0", RowFamily::Valve, 3, 0, {153, 0, 6}, OneByte, 0xFF, 0},
      {"dimmer 3, row 1", RowFamily::DimmerInput, 2, 1, {4, 2, 42}, FourBit, 0x4F, 1},
      {"blind inputs 3-4, row 1", RowFamily::BlindInput, 1, 1, {4, 2, 19}, OneBit, 0x4F, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCheckBox& check = Row(c.family, c.index, c.row);
    TEdit& edit = *form->ChannelControls.RowEdit(c.family, c.index, c.row);
    // The edit counters are cleared per case, so ProjectModified counts this single tick and must
    // be exactly 1.
    form->State().edits = {};
    user::Click(check);
    ASSERT_TRUE(check.Checked());
    EXPECT_EQ(RecordByte(c.range, c.key, RecordOffset::Flags), c.flags);
    EXPECT_EQ(RecordByte(c.range, c.key, RecordOffset::Class), c.objectClass);
    EXPECT_EQ(RecordByte(c.range, c.key, RecordOffset::InUse), 1);
    // The enabled edit takes its text from defaultNames and its hint from alternateNames, both
    // looked up by the same key.
    EXPECT_EQ(edit.Text(), String(form->Data().names.defaultNames.lookup(c.key)));
    EXPECT_EQ(edit.Hint(), String(form->Data().names.alternateNames.lookup(c.key)));
    EXPECT_TRUE(edit.Enabled());
    EXPECT_EQ(form->State().edits.ProjectModified, 1);

    // The second click unticks: the object is deleted from its range and the edit is disabled
    // again.
    user::Click(check);
    EXPECT_FALSE(check.Checked());
    EXPECT_FALSE(ObjectExists(Blob(), c.range, c.key));
    EXPECT_FALSE(edit.Enabled());
  }
}

// Every row of every family, at its last channel: ticked, its object exists
// with script flags exactly on the script rows; unticked, it is gone.
TEST_F(ObjectRowsTest, EveryRowOfEveryFamilyTicksAndUnticks) {
  // Families are walked by casting 0..kRowFamilyCount-1, each at its last channel (channels - 1).
  // Row count comes from RowControlsOf and each row's spec from LayoutOf, so both tables must have
  // the same rows for every family.
  for (int f = 0; f < kRowFamilyCount; ++f) {
    const auto family = static_cast<RowFamily>(f);
    const RowFamilyLayout& layout = LayoutOf(family);
    const int index = layout.channels - 1;
    for (int row = 0; row < static_cast<int>(RowControlsOf(family).rows.size()); ++row) {
      SCOPED_TRACE(std::to_string(f) + " row " + std::to_string(row));
      const ObjectRowSpec& spec = layout.rows[static_cast<std::size_t>(row)];
      const ObjectKey key = RowObjectKey(family, index, row);
      TCheckBox& check = Row(family, index, row);
      user::Click(check);
      ASSERT_TRUE(ObjectExists(Blob(), spec.range, key));
      // The Flags byte is 0xD7 exactly for rows whose spec has created false, and anything else
      // for the rest.
      EXPECT_EQ(RecordByte(spec.range, key, RecordOffset::Flags) == 0xD7, !spec.created);
      user::Click(check);
      EXPECT_FALSE(ObjectExists(Blob(), spec.range, key));
    }
  }
}

TEST_F(ObjectRowsTest, ATypedNameIsReplacedByTheDefaultWhenTheRowIsTicked) {
  // Index 4, row 1 is output 5's status row. The tick overwrites the typed text with the default
  // "Output 05 Status".
  TCheckBox& check = Row(RowFamily::BinaryOutput, 4, 1);
  TEdit& edit = *form->ChannelControls.RowEdit(RowFamily::BinaryOutput, 4, 1);
  edit.SetText("Typed before");
  user::Click(check);
  EXPECT_EQ(edit.Text(), "Output 05 Status");
}

TEST_F(ObjectRowsTest, AScriptRowShowsItsEmptyMemosAndAnUntickDropsTheScript) {
  struct Case {
    const char* name;
    RowFamily family;
    int index;
    int row;
    // The output is not always the row's own channel: blind pair 2 uses output 2's controls, fan
    // coil 2 uses output 8's and valve 16 uses output 15's.
    int output;  // whose script controls the row uses
    std::vector<int> memos;
    std::vector<int> labels;
  };
  using namespace ScriptMember;
  const Case cases[] = {
      {"output 3, Byte", RowFamily::BinaryOutput, 2, 3, 2, {ByteMemo}, {ByteLabel}},
      {"blind pair 2, one bit",
       RowFamily::BlindOutput,
       1,
       4,
       2,
       {PowerOnMemo, BitMemo},
       {PowerOnLabel, BitLabel}},
      {"fan coil 2, 2 Bytes", RowFamily::FanCoil, 1, 10, 8, {TwoBytesMemo}, {TwoBytesLabel}},
      {"valve 16, one bit",
       RowFamily::Valve,
       15,
       2,
       15,
       {PowerOnMemo, BitMemo},
       {PowerOnLabel, BitLabel}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Memos are seeded with "old script" before the tick, so the "" expected after the tick shows
    // the tick clears them.
    for (int memo : c.memos) static_cast<TMemo&>(Script(memo, c.output)).SetText("old script");
    TCheckBox& check = Row(c.family, c.index, c.row);
    user::Click(check);
    EXPECT_TRUE(Script(Group, c.output).Visible());
    for (int label : c.labels) EXPECT_TRUE(Script(label, c.output).Visible());
    for (int memo : c.memos) {
      EXPECT_TRUE(Script(memo, c.output).Visible());
      EXPECT_EQ(Script(memo, c.output).Text(), "");
      // A script is typed before the untick, so the "" expected afterwards shows the untick drops
      // it rather than just hiding it.
      static_cast<TMemo&>(Script(memo, c.output)).SetText("enciende o1;");
    }
    user::Click(check);
    // The script group stays visible after the untick; only this row's labels and memos are
    // hidden.
    EXPECT_TRUE(Script(Group, c.output).Visible());
    for (int label : c.labels) EXPECT_FALSE(Script(label, c.output).Visible());
    for (int memo : c.memos) {
      EXPECT_FALSE(Script(memo, c.output).Visible());
      EXPECT_EQ(Script(memo, c.output).Text(), "");
    }
  }
}

TEST_F(ObjectRowsTest, InputScriptRowsAreNeverCountedAgainstTheSlots) {
  // Five outputs with three script rows each (20 scripts) plus output 6's Byte object make 21.
  // This is the count the next test refuses beyond, yet a binary input's script row is still
  // accepted.
  MakeScriptObjects(5);
  MakeRowObject(5, 3);  // 21 scripts
  TCheckBox& check = Row(RowFamily::BinaryInput, 4, 2);
  user::Click(check);
  EXPECT_TRUE(check.Checked());
  EXPECT_TRUE(ObjectExists(Blob(), ObjectRange::OneByte, {4, 2, 69}));
}

// The count is taken from the script objects that exist at the tick, so the
// slots last stored cannot make it stale.
TEST_F(ObjectRowsTest, AScriptRowIsRefusedWhenItsScriptsWouldPassTwentyOne) {
  struct Case {
    const char* name;
    bool extraByteObject;     // output 6's Byte object: 21 scripts
    bool storeThenDeleteOne;  // slots stored, then one object gone as a type change leaves it
    int index;                // binary output ticked
    int row;
    bool accepted;
  };
  // Traces: 20 plus one for the Byte row is accepted, while the one-bit row is refused since, per
  // its case name, it needs two. 21 existing objects refuse one more. 21 stored then one deleted
  // leaves 20 real objects, so the tick is accepted.
  const Case cases[] = {
      {"20 used, one more", false, false, 5, 3, true},
      {"20 used, a one-bit row needs two", false, false, 5, 2, false},
      {"21 objects, no slots stored yet", true, false, 6, 3, false},
      {"21 stored, one deleted since", true, true, 6, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts clean: stored slots are cleared and every record after slot 0 is reset to
    // 0xFF, so objects from the previous case are not counted.
    ClearScriptSlots(Blob());
    for (std::uint16_t slot = 0; slot < kObjectSlotCount; ++slot)
      if (Blob().at(slot * kObjectRecordSize) != 0xFF && slot > 0)
        std::fill_n(Blob().bytes.begin() + slot * kObjectRecordSize, kObjectRecordSize, 0xFF);
    MakeScriptObjects(5);
    if (c.extraByteObject) MakeRowObject(5, 3);
    if (c.storeThenDeleteOne) {
      // Storing and recounting fixes the stored count at 21. Deleting output 1's Byte object
      // directly then leaves that stored count stale, as a type change would.
      ASSERT_TRUE(form->outputScriptMemos.StoreScripts());
      CountScriptSlots(form->Data());
      ASSERT_EQ(form->Data().ScriptSlotCount, 21);
      DeleteObject(form->Data(), ObjectRange::OneByte, RowObjectKey(RowFamily::BinaryOutput, 0, 3));
    }
    Combo(c.index + 1).SetItemIndex(1);
    TCheckBox& check = Row(RowFamily::BinaryOutput, c.index, c.row);
    const ObjectRange range = LayoutOf(RowFamily::BinaryOutput).rows[c.row].range;
    const ObjectKey key = RowObjectKey(RowFamily::BinaryOutput, c.index, c.row);
    // Row 3 is the Byte row with the Byte memo; the other row ticked here, row 2, uses the Bit
    // memo.
    const int memo = c.row == 3 ? ScriptMember::ByteMemo : ScriptMember::BitMemo;

    user::Click(check);

    EXPECT_EQ(check.Checked(), c.accepted);
    EXPECT_EQ(ObjectExists(Blob(), range, key), c.accepted);
    EXPECT_EQ(Script(memo, c.index).Visible(), c.accepted);
    // Whether accepted or refused, the stored slots never exceed kMaxUsedScriptSlots.
    EXPECT_LE(UsedScriptSlots(Blob()), kMaxUsedScriptSlots);
    if (c.accepted) {
      // After an accepted tick the stored count equals the live objects' scripts, 21. The untick
      // then removes the new object before the next case.
      EXPECT_EQ(UsedScriptSlots(Blob()), 21);  // every script of every object is stored
      user::Click(check);
    }
  }
}

TEST_F(ObjectRowsTest, AScriptRowInAFullRangeShowsNoMemo) {
  // Sixteen filler objects under keys {5, 0, 0..15} fill the TwoByte range in this project.
  for (std::uint8_t n = 0; n < 16; ++n)
    ASSERT_TRUE(AllocateObject(Blob(), ObjectRange::TwoByte, {5, 0, n}, "Filler", 0x4F));
  TCheckBox& check = Row(RowFamily::BinaryOutput, 2, 4);
  // Output 3's row 4 needs a TwoByte object, key {4, 1, 42}. Refused, the box stays unticked and
  // neither the memo nor its label is shown.
  user::Click(check);
  EXPECT_FALSE(check.Checked());
  EXPECT_FALSE(ObjectExists(Blob(), ObjectRange::TwoByte, {4, 1, 42}));
  EXPECT_FALSE(Script(ScriptMember::TwoBytesMemo, 2).Visible());
  EXPECT_FALSE(Script(ScriptMember::TwoBytesLabel, 2).Visible());
}

TEST_F(ObjectRowsTest, ASuppressedClickOnlyRecountsTheSlots) {
  // The count is preset to 7 so the test can tell a recount happened: with no script objects in
  // the project it becomes 0. No object is made and ProjectModified stays 0.
  form->Data().ScriptSlotCount = 7;
  form->State().SuppressObjectEvents = true;
  TCheckBox* check = form->ChannelControls.RowCheck(RowFamily::BinaryOutput, 3, 0);
  check->SetChecked(true);
  EXPECT_FALSE(ObjectExists(Blob(), ObjectRange::OneBit, {4, 1, 6}));
  EXPECT_EQ(form->Data().ScriptSlotCount, 0);
  EXPECT_EQ(form->State().edits.ProjectModified, 0);
  form->State().SuppressObjectEvents = false;
}

TEST_F(ObjectRowsTest, TheOutputsEnableObjectFollowsItsBox) {
  // Page 2 holds the Enable objects. Output Enable starts unticked with the default name and,
  // ticked, creates key {4, 1, 32} with Flags 0xFF.
  user::ActivatePage(*form->PageControl, 2);
  EXPECT_FALSE(form->objectRows.Edit_OEnable->Enabled());
  EXPECT_EQ(form->objectRows.Edit_OEnable->Text(), "Enable Output");
  user::Click(*form->objectRows.Check_OEnable);
  EXPECT_EQ(RecordByte(ObjectRange::OneBit, {4, 1, 32}, RecordOffset::Flags), 0xFF);
  EXPECT_TRUE(form->objectRows.Edit_OEnable->Enabled());

  form->State().edits = {};
  // Typing a name marks the project modified once and leaves the box ticked.
  user::TypeText(*form->objectRows.Edit_OEnable, "Garden enable");
  EXPECT_EQ(form->State().edits.ProjectModified, 1);
  EXPECT_TRUE(form->objectRows.Check_OEnable->Checked());

  // Unticking deletes the object, disables the edit and restores "Enable Output".
  user::Click(*form->objectRows.Check_OEnable);
  EXPECT_FALSE(ObjectExists(Blob(), ObjectRange::OneBit, {4, 1, 32}));
  EXPECT_FALSE(form->objectRows.Edit_OEnable->Enabled());
  EXPECT_EQ(form->objectRows.Edit_OEnable->Text(), "Enable Output");
}

TEST_F(ObjectRowsTest, TheDebugPageOpensOnlyForTheExactAccessCode) {
  user::ActivatePage(*form->PageControl, 2);
  struct Case {
    const char* typed;
    bool opens;
  };
  // Only the exact text opens the page: another letter case, a leading or trailing space, or a
  // prefix does not.
  const Case cases[] = {
      {"QZVK", true}, {"qzvk", false}, {"QZVK ", false}, {" QZVK", false}, {"QZV", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The tab is hidden before each case, so TabVisible after the untick reflects only that case's
    // text.
    form->Debug->SetTabVisible(false);
    user::Click(*form->objectRows.Check_OBLEnable);
    EXPECT_EQ(form->objectRows.Edit_OBLEnable->Text(), "Enable Motor");
    user::TypeText(*form->objectRows.Edit_OBLEnable, c.typed);
    EXPECT_FALSE(form->Debug->TabVisible());  // typing alone never opens it
    user::Click(*form->objectRows.Check_OBLEnable);
    EXPECT_EQ(form->Debug->TabVisible(), c.opens);
    // The untick deletes the Blinds Enable object, {4, 3, 32}, whether or not the page opened.
    EXPECT_FALSE(ObjectExists(Blob(), ObjectRange::OneBit, {4, 3, 32}));
  }
}

}  // namespace
