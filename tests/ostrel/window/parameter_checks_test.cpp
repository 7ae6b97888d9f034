// The parameter edits' checks as texts are set into them, the hints of the
// General Parameters edits, the object names' change mark, the Parameters
// page's mirrored groups and the Debug page's "Todo Invisibe".
#include "ostrel/window/parameter_groups.h"
#include "platform/vcl/testing/user_actions.h"
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

class ParameterChecksTest : public MainWindowTest {};

TEST_F(ParameterChecksTest, EveryCheckedEditKeepsItsRange) {
  Start(PluginProject{});
  const ChannelControlTables& tables = form->ChannelControls;
  TEdit* constant =
      tables.Copy<TEdit>(PanelFamily::FunctionGroupConstants, ConstantMember::Edit1, 2);
  TEdit* delayOn =
      tables.Copy<TEdit>(PanelFamily::BinaryOutputPanels, BinaryOutputMember::DelayOnEdit, 0);
  TEdit* blindTime =
      tables.Copy<TEdit>(PanelFamily::BlindOutputPanels, BlindOutputMember::TimeEdit, 7);
  TEdit* fanCoil = tables.Copy<TEdit>(PanelFamily::FanCoilPanels, FanCoilMember::Threshold1Edit, 1);
  TEdit* valveTime = tables.Copy<TEdit>(PanelFamily::ValvePanels, ValveMember::AntiCalcTimeEdit, 0);
  struct Case {
    TEdit* edit;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {constant, "70000", "0"},
      {constant, "65535", "65535"},
      {constant, "-3", "0"},  // a negative constant cannot be stored
      {constant, "abc", "0"},
      {delayOn, "", "0"},
      {delayOn, "abc", "0"},
      {delayOn, "256", "0"},
      {delayOn, "255", "255"},
      {delayOn, "99999999999999999999", "0"},
      {blindTime, "300", "0"},
      {fanCoil, "300", "0"},  // the copies are checked like their template
      {fanCoil, "192", "192"},
      {form->RequireComponent<TEdit>("EditFancoilTh1"), "300", "0"},
      {valveTime, "x7", "x7"},  // no check: the Save refuses it
      {form->inputsSettings.Edit_InputsLongPushTime, "256", "0"},
      {form->inputsSettings.Edit_InputsLongPushTime, "12", "12"},
      {form->inputsSettings.Edit_InputsDigitalFilter, "-1", "0"},
      {form->inputsSettings.Edit_InputsDigitalFilter, "", "0"},
      {form->inputsSettings.EditTelegramsSend, "", "1"},
      {form->inputsSettings.EditTelegramsSend, "0", "1"},
      {form->inputsSettings.EditTelegramsSend, "61", "1"},
      {form->inputsSettings.EditTelegramsSend, "60", "60"},
      {form->inputsSettings.EditTelegramsSend, "7x", "7x"},
      {form->inputsSettings.EditTelegramsSend, "99999999999999999999", "1"},
      {form->blindsSettings.BlindsOverTime, "11", "1"},
      {form->blindsSettings.BlindsOverTime, "10", "10"},
      {form->blindsSettings.BlindsOverTime, "0", "0"},
      {form->blindsSettings.BlindsOverTime, "-4", "-4"},
  };
  // Each edit is first set to "5", so a reset to "0" or "1" comes from the check on the typed text
  // and not from an earlier value. The fallback differs per edit: telegrams fall back to 1, the
  // constant and delays to 0, while "7x" or "-4" stay as typed.
  for (const Case& c : cases) {
    // The trace pairs the edit's component name with the text set into it.
    SCOPED_TRACE(std::string(c.edit->Name()) + " '" + c.typed + "'");
    c.edit->SetText("5");
    c.edit->SetText(c.typed);
    EXPECT_EQ(c.edit->Text(), c.shown);
  }
}

TEST_F(ParameterChecksTest, TheGeneralParameterEditsShowTheirRangesAsHints) {
  Start(PluginProject{});
  EXPECT_EQ(form->inputsSettings.Edit_InputsLongPushTime->Hint(), "(0-255)");
  EXPECT_EQ(form->inputsSettings.Edit_InputsDigitalFilter->Hint(), "(0-255)");
  EXPECT_EQ(form->inputsSettings.EditTelegramsSend->Hint(), "(1-60)");
  EXPECT_EQ(form->blindsSettings.BlindsOverTime->Hint(), "(0-10)");
}

TEST_F(ParameterChecksTest, AnObjectNameEditMarksTheNamesModified) {
  Start(PluginProject{});
  TEdit* rowEdit = form->ChannelControls.RowEdit(RowFamily::DimmerInput, 3, 1);
  TEdit* blockEdit = form->ChannelControls.Copy<TEdit>(PanelFamily::FunctionBlockControls,
                                                       BlockMember::OutputEdit, 8);
  for (TEdit* edit : {rowEdit, blockEdit}) {
    form->State().edits = {};
    // Renaming a row edit or a function block's output edit sets ObjectNamesModified to 1 and
    // leaves ProjectModified at 0.
    edit->SetText("Renamed");
    EXPECT_EQ(form->State().edits.ObjectNamesModified, 1);
    EXPECT_EQ(form->State().edits.ProjectModified, 0);
  }
}

TEST_F(ParameterChecksTest, TheParametersPageGroupsFollowTheirOutputsPageTwins) {
  Start(PluginProject{});
  struct Case {
    PanelFamily family;
    int index;
    bool shown;
  };
  const Case cases[] = {
      {PanelFamily::BinaryOutputPanels, 15, true}, {PanelFamily::BinaryInputPanels, 0, true},
      {PanelFamily::DimmerInputPanels, 4, false},  {PanelFamily::ValvePanels, 2, true},
      {PanelFamily::BlindOutputPanels, 7, true},   {PanelFamily::BlindInputPanels, 3, false},
      {PanelFamily::FanCoilPanels, 1, true},
  };
  const ChannelControlTables& tables = form->ChannelControls;
  for (const Case& c : cases) {
    // Member 0 is the group on the Outputs page and member 1 its Parameters page twin. They are
    // set opposite, so only mirroring can make them agree.
    tables.CopyControl(c.family, 0, c.index)->SetVisible(c.shown);
    tables.CopyControl(c.family, 1, c.index)->SetVisible(!c.shown);
  }
  MirrorParameterGroups(form->ChannelControls);  // the Outputs page need not be the one shown
  for (const Case& c : cases)
    EXPECT_EQ(tables.CopyControl(c.family, 1, c.index)->Visible(), c.shown);
}

// The project lists one object in ETS3, so one hide goes out for it.
TEST_F(ParameterChecksTest, TodoInvisibeHidesEveryObjectListedInEts) {
  Start(PluginProject{});
  form->Debug->SetTabVisible(true);
  user::ActivatePage(*form->PageControl, form->Debug->PageIndex());
  user::Click(*form->debugPage.Button2);
  EXPECT_EQ(SentAfterLoad(1), (std::vector<std::uint8_t>{CmdHideObject}));
  EXPECT_EQ(server.received().back()[PipeOffset::Argument], 0);
}

}  // namespace
