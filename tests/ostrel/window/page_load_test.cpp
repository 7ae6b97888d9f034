// The page load: after a start every page shows the device blob, with the
// defaults of an unset blob, rows ticked where their objects exist and the
// channel parameters of each type.
#include "common/settings.h"
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

class PageLoadTest : public MainWindowTest {};

std::string CopyText(TForm1& form, PanelFamily family, int member, int index) {
  TControl* control = form.ChannelControls.CopyControl(family, member, index);
  return control ? control->Text() : "<none>";
}

TEST_F(PageLoadTest, AnUnsetBlobShowsTheDefaultsAndStoresTheFanCoilDefaults) {
  Start(PluginProject{});
  EXPECT_EQ(form->inputsSettings.Edit_InputsLongPushTime->Text(), "3");
  EXPECT_EQ(form->inputsSettings.Edit_InputsDigitalFilter->Text(), "6");
  EXPECT_EQ(form->inputsSettings.EditTelegramsSend->Text(), "1");
  EXPECT_TRUE(form->blindsSettings.PeriodicBlindsCheckBox->Checked());
  EXPECT_EQ(form->blindsSettings.BlindsOverTime->Text(), "1");
  const char* thresholds[] = {"5", "85", "192", "1"};
  const int members[] = {FanCoilMember::Threshold1Edit, FanCoilMember::Threshold2Edit,
                         FanCoilMember::Threshold3Edit, FanCoilMember::SwitchTimeEdit};
  for (int fanCoil = 0; fanCoil < 2; ++fanCoil)
    for (int i = 0; i < 4; ++i) {
      // Each fan coil's four values are both shown and written into the blob at 8745 + 4 * fanCoil
      // + i. For example, fan coil 2's switch time lands at 8745 + 4 + 3 = 8752 and must read "1".
      EXPECT_EQ(CopyText(*form, PanelFamily::FanCoilPanels, members[i], fanCoil), thresholds[i]);
      EXPECT_EQ(std::to_string(form->Data().blob.at(8745 + 4 * fanCoil + i)), thresholds[i]);
    }
  for (int group = 0; group < 3; ++group)
    EXPECT_EQ(CopyText(*form, PanelFamily::FunctionGroupConstants, ConstantMember::Edit1, group),
              "65535");
  EXPECT_FALSE(form->sceneEditor.CheckScenesEnable->Checked());
  EXPECT_FALSE(form->sceneEditor.GroupBoxScenes->Enabled());
  EXPECT_EQ(form->workingMode.ComboBox15->ItemIndex(), -1);
  // Output 1's type byte, which the next test sets to pick "Binary", keeps its unset 0xFF after
  // the load.
  EXPECT_EQ(form->Data().blob.at(8192), 0xFF);
}

TEST_F(PageLoadTest, ABinaryOutputShowsItsObjectsAndParameters) {
  PluginProject project;
  project.blob->at(8192) = 1;   // output 1: "Binary "
  project.blob->at(8242) = 1;   // "NC"
  project.blob->at(8692) = 25;  // delay on
  project.blob->at(8489) = 7;   // long push
  project.blob->at(9265) = 2;   // Programmer
  Start(project);
  const ChannelControlTables& tables = form->ChannelControls;
  // Row 0 is expected ticked and named "Hall light", though this test writes no object itself; row
  // 1's status object is absent.
  EXPECT_TRUE(tables.RowCheck(RowFamily::BinaryOutput, 0, 0)->Checked());
  EXPECT_EQ(tables.RowEdit(RowFamily::BinaryOutput, 0, 0)->Text(), "Hall light");
  EXPECT_TRUE(tables.RowEdit(RowFamily::BinaryOutput, 0, 0)->Enabled());
  // The status object is missing: unticked, disabled, with its default name.
  EXPECT_FALSE(tables.RowCheck(RowFamily::BinaryOutput, 0, 1)->Checked());
  EXPECT_FALSE(tables.RowEdit(RowFamily::BinaryOutput, 0, 1)->Enabled());
  EXPECT_EQ(tables.RowEdit(RowFamily::BinaryOutput, 0, 1)->Text(), "Output 01 Status");
  EXPECT_EQ(
      tables.Copy<TComboBox>(PanelFamily::BinaryOutputPanels, BinaryOutputMember::ModeCombo, 0)
          ->ItemIndex(),
      1);
  EXPECT_EQ(CopyText(*form, PanelFamily::BinaryOutputPanels, BinaryOutputMember::DelayOnEdit, 0),
            "25");
  EXPECT_TRUE(
      tables.CopyControl(PanelFamily::BinaryOutputPanels, BinaryOutputMember::OutputsGroup, 0)
          ->Visible());
  EXPECT_EQ(form->inputsSettings.Edit_InputsLongPushTime->Text(), "7");
  // Byte 9265 = 2 selects item 2 of the working-mode combo, which also shows the Scripts tab.
  EXPECT_EQ(form->workingMode.ComboBox15->ItemIndex(), 2);
  EXPECT_TRUE(form->Scripts->TabVisible());
}

TEST_F(PageLoadTest, StoredScenesComeBackWhenTheyAreOn) {
  PluginProject project;
  project.blob->at(8192) = 1;
  ASSERT_TRUE(AllocateObject(*project.blob, ObjectRange::OneByte, {4, 1, 35}, "Scene", 0x4F));
  project.blob->at(9042) = 1;
  // Scene bytes start at 9043 with 16 per scene, so scene 2, output 6 is 9043 + 32 + 5 = 9080,
  // read back as Scenes[2][5].
  project.blob->at(9043 + 16 * 2 + 5) = 2;  // scene 2: output 6 off
  Start(project);
  EXPECT_TRUE(form->sceneEditor.CheckScenesEnable->Checked());
  EXPECT_TRUE(form->sceneEditor.GroupBoxScenes->Enabled());
  EXPECT_EQ(form->sceneEditor.Scenes[2][5], 2);
  // The scene object {4, 1, 35} is output 1's row 3, so the row loads ticked.
  EXPECT_TRUE(form->ChannelControls.RowCheck(RowFamily::BinaryOutput, 0, 3)->Checked());
}

TEST_F(PageLoadTest, ADimmerInputShowsTheRowsOfItsObjectsAndItsCombos) {
  PluginProject project;
  project.blob->at(BlobOffset::ModelIndex) = 1;  // 6 inputs, 4 outputs
  project.blob->at(8192 + 17) = 2;               // input 2: "Dimmer"
  project.blob->at(8267) = 1;                    // "Darker"
  project.blob->at(8283) = 4;                    // "6%"
  // Objects exist for rows 0 and 1 only. Row 2 loads unticked with its default "Input 02
  // ScriptBit", while rows 0 and 1 show the names the objects were stored with.
  ASSERT_TRUE(AllocateObject(*project.blob, ObjectRange::OneBit, {4, 2, 1}, "Stairs", 0xF7));
  ASSERT_TRUE(AllocateObject(*project.blob, ObjectRange::FourBit, {4, 2, 41}, "Stairs dim", 0xC4));
  Start(project);
  const ChannelControlTables& tables = form->ChannelControls;
  EXPECT_TRUE(
      tables.CopyControl(PanelFamily::DimmerInputPanels, DimmerInputMember::OutputsGroup, 1)
          ->Visible());
  const struct {
    int row;
    bool ticked;
    const char* name;
  } rows[] = {{0, true, "Stairs"}, {1, true, "Stairs dim"}, {2, false, "Input 02 ScriptBit"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.row);
    EXPECT_EQ(tables.RowCheck(RowFamily::DimmerInput, 1, row.row)->Checked(), row.ticked);
    EXPECT_EQ(tables.RowEdit(RowFamily::DimmerInput, 1, row.row)->Text(), row.name);
  }
  // Bytes 8267 = 1 and 8283 = 4 come back as item 1 of the response combo and item 4 of the
  // increment combo.
  EXPECT_EQ(
      tables.Copy<TComboBox>(PanelFamily::DimmerInputPanels, DimmerInputMember::ResponseCombo, 1)
          ->ItemIndex(),
      1);
  EXPECT_EQ(
      tables.Copy<TComboBox>(PanelFamily::DimmerInputPanels, DimmerInputMember::IncrementCombo, 1)
          ->ItemIndex(),
      4);
}

// The access code is compared only when the user unticks the box, never at a load.
TEST_F(PageLoadTest, ABlindsEnableNamedAsTheAccessCodeLoadsWithoutOpeningDebug) {
  PluginProject project;
  // The object is named with the code from the current settings, so the test holds whatever that
  // code is.
  const std::string code = CurrentSettings().debugAccessCode;
  ASSERT_TRUE(AllocateObject(*project.blob, ObjectRange::OneBit, {4, 3, 32}, code, 0xFF));
  Start(project);
  EXPECT_TRUE(form->objectRows.Check_OBLEnable->Checked());
  EXPECT_TRUE(form->objectRows.Edit_OBLEnable->Enabled());
  EXPECT_EQ(form->objectRows.Edit_OBLEnable->Text(), code);
  EXPECT_FALSE(form->Debug->TabVisible());
  EXPECT_TRUE(ObjectExists(form->Data().blob, ObjectRange::OneBit, {4, 3, 32}));
}

// Whatever the scenes' box did to the scene object, output 1's scene row
// shows whether the object is there after the load. Stored scenes without
// their object stay off, and the box says the project lacks it.
struct SceneRowCase {
  // The byte stored at 9042, whether the scene object is allocated and whether the scenes box is
  // expected ticked after the load.
  std::uint8_t scenesFlag;
  bool sceneObject;
  bool scenesShown;
};

class SceneRowLoadTest : public MainWindowTest,
                         public ::testing::WithParamInterface<SceneRowCase> {};

TEST_P(SceneRowLoadTest, TheSceneRowFollowsTheObjectTable) {
  constexpr ObjectKey kSceneObject{4, 1, 35};
  PluginProject project;
  project.blob->at(8192) = 1;  // output 1: "Binary "
  project.blob->at(9042) = GetParam().scenesFlag;
  if (GetParam().sceneObject) {
    ASSERT_TRUE(AllocateObject(*project.blob, ObjectRange::OneByte, kSceneObject, "Scene", 0x4F));
  }
  // A dialog is expected only for flag 1 without the object, case {1, false, false}. Its answer is
  // queued before Start and the log must hold exactly that one message; flag 0 or 0xFF shows none.
  const bool refused = GetParam().scenesFlag == 1 && !GetParam().scenesShown;
  if (refused) dialogs.Answer(IDOK);
  Start(project);
  EXPECT_EQ(form->sceneEditor.CheckScenesEnable->Checked(), GetParam().scenesShown);
  ASSERT_EQ(dialogs.Log().size(), refused ? 1u : 0u);
  if (refused) {
    EXPECT_NE(dialogs.Log()[0].text.find("project has no"), String::npos);
  }
  // Output 1's row 3 tracks whether the object exists after the load, not the flag byte.
  EXPECT_EQ(form->ChannelControls.RowCheck(RowFamily::BinaryOutput, 0, 3)->Checked(),
            ObjectExists(form->Data().blob, ObjectRange::OneByte, kSceneObject));
}

// The four cases: flag 1 with the object, flag 1 without it, flag 0 with it, and an unset 0xFF
// flag without it.
INSTANTIATE_TEST_SUITE_P(ScenesOnAndOff, SceneRowLoadTest,
                         ::testing::Values(SceneRowCase{1, true, true},
                                           SceneRowCase{1, false, false},
                                           SceneRowCase{0, true, false},
                                           SceneRowCase{0xFF, false, false}));

}  // namespace
