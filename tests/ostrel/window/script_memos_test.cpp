// The outputs' script memos against the script slots: what the load shows,
// the round trip of a load and a store, the scripts that find no slot, and the
// Scripts page's groups.
#include "ostrel/project/blob_layout.h"
#include "ostrel/project/object_table.h"
#include "ostrel/project/script_slot.h"
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

// Checks that the output script memos and the blob's script slot area follow each other. SetUp
// starts the window on a default plug-in project before each test. MakeScriptObject allocates a
// script object for a binary output row, so that a store has a slot to fill, and SlotArea copies
// every byte from the script slot offset to the blob's end. The tests set memo texts, call
// StoreScripts and LoadScripts, and then compare the memo texts, the shown controls and the slot
// bytes.
class ScriptMemosTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Start(PluginProject{});
  }

  // The output index counts from 0, while Combo counts channels from 1, so Memo(member, 2) belongs
  // to Combo(3).
  TMemo& Memo(int member, int output) {
    return *form->ChannelControls.Copy<TMemo>(PanelFamily::ScriptGroupControls, member, output);
  }
  TControl& Group(int output) {
    return *form->ChannelControls.CopyControl(PanelFamily::ScriptGroupControls, ScriptMember::Group,
                                              output);
  }
  void MakeScriptObject(int output, int row) {
    // The range comes from the row's entry in the binary output layout, so each script row gets
    // the range its layout gives it; the key joins family, output and row, which is how a store or
    // load finds the object again.
    const ObjectRange range = LayoutOf(RowFamily::BinaryOutput).rows[row].range;
    ASSERT_TRUE(AllocateObject(form->Data().blob, range,
                               RowObjectKey(RowFamily::BinaryOutput, output, row), "Script", 0xD7));
  }
  std::vector<std::uint8_t> SlotArea() const {
    const auto& bytes = form->Data().blob.bytes;
    // The copy runs to the blob's end, so the comparison covers every slot and whatever follows
    // them.
    return {bytes.begin() + BlobOffset::ScriptSlots, bytes.end()};
  }
};

TEST_F(ScriptMemosTest, TheLoadShowsTheStoredScriptsAndAStoreGivesTheSameBytes) {
  Combo(3).SetItemIndex(1);  // output 3 binary
  // Only rows 2 and 3 get objects, so the Two Bytes memo has no object: its text is not stored and
  // its memo ends hidden.
  MakeScriptObject(2, 2);
  MakeScriptObject(2, 3);
  Memo(ScriptMember::PowerOnMemo, 2).SetText("enciende o1;\r\napaga o2;");
  Memo(ScriptMember::BitMemo, 2).SetText("");
  Memo(ScriptMember::ByteMemo, 2).SetText("espera 1;\r\n");
  Memo(ScriptMember::TwoBytesMemo, 2).SetText("not stored");
  ASSERT_TRUE(form->outputScriptMemos.StoreScripts());
  const std::vector<std::uint8_t> stored = SlotArea();
  // The memos are overwritten so that the expected texts can only come back from the slots.
  for (int member : {ScriptMember::PowerOnMemo, ScriptMember::BitMemo, ScriptMember::ByteMemo})
    Memo(member, 2).SetText("changed since");

  form->LoadScripts();

  EXPECT_EQ(Memo(ScriptMember::PowerOnMemo, 2).Text(), "enciende o1;\r\napaga o2;");
  EXPECT_EQ(Memo(ScriptMember::BitMemo, 2).Text(), "");
  EXPECT_EQ(Memo(ScriptMember::ByteMemo, 2).Text(), "espera 1;\r\n");
  EXPECT_TRUE(Memo(ScriptMember::ByteMemo, 2).Visible());
  EXPECT_FALSE(Memo(ScriptMember::TwoBytesMemo, 2).Visible());
  EXPECT_TRUE(Group(2).Visible());
  EXPECT_EQ(Group(2).Caption(), "Binary Output");
  EXPECT_FALSE(Group(0).Visible());  // output 1 has no type

  // A second store over the loaded memos must give the slot bytes taken before, byte for byte.
  ASSERT_TRUE(form->outputScriptMemos.StoreScripts());
  EXPECT_EQ(SlotArea(), stored);
}

TEST_F(ScriptMemosTest, ASlotNotMarkedPresentLeavesItsMemoDisabledAndEmpty) {
  Combo(1).SetItemIndex(1);
  MakeScriptObject(0, 3);
  Memo(ScriptMember::ByteMemo, 0).SetText("espera 1;");
  ASSERT_TRUE(form->outputScriptMemos.StoreScripts());
  // The object stays, but the Present byte of output 0's slot is cleared: the load still shows the
  // memo, though disabled and without text.
  form->Data().blob.at(ScriptSlotStart(0) + ScriptSlotOffset::Present) = 0;

  form->LoadScripts();

  EXPECT_TRUE(Memo(ScriptMember::ByteMemo, 0).Visible());
  EXPECT_FALSE(Memo(ScriptMember::ByteMemo, 0).Enabled());
  EXPECT_EQ(Memo(ScriptMember::ByteMemo, 0).Text(), "");
}

TEST_F(ScriptMemosTest, TheLoadNamesTheScriptsThatFindNoSlot) {
  // Eighteen script objects, three for each of six outputs, are more than the slots take: the
  // single box names the sixth output's scripts that got no slot.
  for (int output = 0; output < 6; ++output) {
    Combo(output + 1).SetItemIndex(1);
    for (int row : {2, 3, 4}) MakeScriptObject(output, row);
  }
  dialogs.Answer(IDOK);

  form->LoadScripts();

  // All the scripts without a slot are named in one box, not one box each.
  ASSERT_EQ(dialogs.Log().size(), 1u);
  const String& text = dialogs.Log()[0].text;
  for (const char* name : {"Bit Script O6", "Byte Script O6", "2 Bytes Script O6"})
    EXPECT_NE(text.find(name), String::npos) << name;
  EXPECT_EQ(text.find("P. ON Script O6"), String::npos);
}

}  // namespace
