// The Save of the window against the scripted plug-in: the values set in the
// controls, the ticked script rows and their memos reach the blob it sends
// byte for byte, and a refused value or script sends nothing.
#include "ostrel/project/blob_layout.h"
#include "ostrel/project/parameter_layout.h"
#include "ostrel/project/script_slot.h"
#include "platform/vcl/testing/user_actions.h"
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

class SaveTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Start(PluginProject{});
  }

  template <class T>
  T& Copy(PanelFamily family, int member, int index) {
    return *form->ChannelControls.Copy<T>(family, member, index);
  }

  // Save clicked, "Caution" answered Yes and the boxes after it OK.
  void Save(int boxesAfter = 0) {
    dialogs.Answer(IDYES);
    for (int box = 0; box < boxesAfter; ++box) dialogs.Answer(IDOK);
    user::Click(*form->saveAndCloseButtons.Apply);
  }

  // The blob of the CmdStoreBlob message, empty when none was sent.
  std::vector<std::uint8_t> SentBlob() const {
    for (const auto& message : server.received())
      if (message[0] == CmdStoreBlob)
        return {message.begin() + PipeOffset::Payload,
                message.begin() + PipeOffset::Payload + kDeviceBlobSize};
    return {};
  }

  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const auto& box : dialogs.Log()) texts.push_back(box.text);
    return texts;
  }
};

TEST_F(SaveTest, ValuesSetInTheControlsReachTheSentBlob) {
  TMemo& memo = TickOutput1ByteScript();
  memo.Lines().Add("enciende o1;");
  memo.Lines().Add("apaga o2;");
  Combo(2).SetItemIndex(2);  // output 2 "Therm. Valve": item 2
  Copy<TEdit>(PanelFamily::BinaryOutputPanels, BinaryOutputMember::DelayOnEdit, 0).SetText("25");
  Copy<TEdit>(PanelFamily::ValvePanels, ValveMember::AntiCalcTimeEdit, 1).SetText("40");
  Copy<TEdit>(PanelFamily::FunctionGroupConstants, ConstantMember::Edit1, 2).SetText("1000");
  form->inputsSettings.Edit_InputsLongPushTime->SetText("7");
  form->inputsSettings.EditTelegramsSend->SetText("12");
  form->blindsSettings.PeriodicBlindsCheckBox->SetChecked(false);
  form->blindsSettings.BlindsOverTime->SetText("9");

  Save();

  server.waitForMessages(loadMessages + 6, kPatience);
  const std::vector<std::uint8_t> blob = SentBlob();
  ASSERT_EQ(blob.size(), kDeviceBlobSize);
  struct Byte {
    std::size_t offset;
    std::uint8_t value;
  };
  const Byte bytes[] = {
      {8192, 1},  {8193, 2},                               // item indexes, not types
      {8692, 25}, {8529, 40}, {8423, 0x03}, {8424, 0xE8},  // constants high byte first
      {8489, 7},  {8742, 12}, {8743, 0},    {8744, 9},
  };
  for (const Byte& b : bytes) EXPECT_EQ(blob[b.offset], b.value) << b.offset;

  const std::size_t slot = ScriptSlotStart(0);
  const std::vector<std::uint8_t> header(blob.begin() + slot, blob.begin() + slot + 8);
  const std::uint8_t objectSlot = blob[slot + ScriptSlotOffset::ObjectSlot];
  EXPECT_EQ(header, (std::vector<std::uint8_t>{4, 1, 35, objectSlot, 0xFF, 1, 1, 1}));
  EXPECT_EQ(blob[objectSlot * kObjectRecordSize + RecordOffset::Number], 35);
  const std::string text = "enciende o1;\r\napaga o2;";
  EXPECT_EQ(std::string(blob.begin() + slot + 8, blob.begin() + slot + 8 + text.size() + 1),
            text + '\0');
  EXPECT_EQ(blob[ScriptSlotStart(1)], 0xFF);
}

TEST_F(SaveTest, ARefusedFieldIsNamedAndNothingIsSent) {
  Combo(2).SetItemIndex(2);
  TEdit& valveTime = Copy<TEdit>(PanelFamily::ValvePanels, ValveMember::AntiCalcTimeEdit, 1);
  valveTime.SetText("x1");
  form->State().edits.ProjectModified = 1;

  Save(1);

  ASSERT_EQ(dialogs.Log().size(), 2u);  // "Caution", then the refusal
  EXPECT_NE(BoxTexts()[1].find("Output 2"), std::string::npos);
  EXPECT_NE(BoxTexts()[1].find("'x1' is not a valid integer value"), std::string::npos);
  EXPECT_TRUE(SentAfterLoad(0).empty());
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(form->saveAndCloseButtons.Apply->Enabled());
  EXPECT_EQ(form->Caption(), "KNX VESPRA");

  valveTime.SetText("12");
  Save();
  server.waitForMessages(loadMessages + 6, kPatience);
  EXPECT_EQ(SentBlob().at(8529), 12);
}

// A script the check does not see (its memo hidden while its object exists)
// is still refused whole rather than cut.
TEST_F(SaveTest, AnOverlongScriptIsNamedAndNothingIsSent) {
  TMemo& memo = TickOutput1ByteScript();
  memo.SetText(std::string(kMaxScriptTextLength + 1, 'a'));
  memo.SetVisible(false);

  Save(1);

  ASSERT_EQ(dialogs.Log().size(), 2u);
  EXPECT_NE(BoxTexts()[1].find("Byte Script O1"), std::string::npos);
  EXPECT_TRUE(SentAfterLoad(0).empty());
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(form->saveAndCloseButtons.Apply->Enabled());
}

TEST_F(SaveTest, TheSaveChecksEveryVisibleScriptMemo) {
  TMemo& memo = TickOutput1ByteScript();
  memo.Lines().Add("enciende nada nada");

  Save(1);  // the compiler's "Sintax Error"

  ASSERT_EQ(dialogs.Log().size(), 2u);
  EXPECT_EQ(dialogs.Log()[1].caption, "Sintax Error");
  EXPECT_NE(BoxTexts()[1].find("Byte Script O1---"), std::string::npos);
  EXPECT_TRUE(SentAfterLoad(0).empty());
}

}  // namespace
