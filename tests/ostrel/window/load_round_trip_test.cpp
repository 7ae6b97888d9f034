// The load and the Save as each other's reverse, over projects the user made
// by editing: a saved project loaded and saved again without edits gives the
// same blob, and a project loaded over another one shows the window that a
// fresh start on it shows.
#include <unistd.h>

#include <QLineEdit>
#include <filesystem>

#include "ostrel/project/templates.h"
#include "ostrel/window/scene_editor_layout.h"
#include "ostrel/window/script_editor.h"
#include "tests/ostrel/control_states.h"
#include "tests/ostrel/window/function_block_fixture.h"

using namespace project;

namespace {

namespace fs = std::filesystem;
namespace BM = BlockMember;

constexpr int kOutputsPage = 0, kParametersPage = 1, kGeneralPage = 2, kTemplatesPage = 5;

class LoadRoundTripTest : public FunctionBlockTest {
 protected:
  LoadRoundTripTest()
      : templates(fs::temp_directory_path() / ("round-trip-" + std::to_string(::getpid()))) {
    fs::remove_all(templates);
    fs::create_directories(templates);
  }
  ~LoadRoundTripTest() override { fs::remove_all(templates); }

  void TearDown() override {
    delete editor;
    FunctionBlockTest::TearDown();
  }

  // A new start of the program on `project`.
  void Restart(const PluginProject& project) {
    delete form;
    form = nullptr;
    server.stop();
    Start(project);
    if (!editor) editor = new TVEdicion(nullptr);
  }

  // Clicks Save (confirming the object changes when asked) and returns the
  // project as the plug-in then holds it: the blob sent and ETS3's tables.
  PluginProject Save() {
    if (form->State().edits.ProjectModified == 1) dialogs.Answer(IDYES);
    const std::size_t before = server.received().size();
    user::Click(*form->saveAndCloseButtons.Apply);
    EXPECT_FALSE(form->Visible());
    PluginProject saved;
    const auto received = server.received();
    for (std::size_t i = before; i < received.size(); ++i)
      if (received[i][0] == CmdStoreBlob)
        std::copy_n(received[i].begin() + PipeOffset::Payload, kDeviceBlobSize,
                    saved.blob->bytes.begin());
    saved.listA->bytes = form->Data().lists.a.bytes;
    saved.listB->bytes = form->Data().lists.b.bytes;
    saved.associations = form->Data().associations;
    saved.flags = form->Data().flagTable;
    return saved;
  }

  // The user loads `blob` as a template from the Templates page.
  void LoadAsTemplate(const DeviceBlob& blob) {
    ASSERT_TRUE(SaveTemplate(templates.string(), "shown.Tavrintmplt", blob).ok);
    form->State().baggage = {templates.string() + "/", true};
    form->FileListBox1Change(nullptr);
    user::ActivatePage(*form->PageControl, kTemplatesPage);
    user::ClickListRow(*form->templatesPage.ListTemplates, 0);
    if (form->State().edits.ProjectModified || form->State().edits.ObjectNamesModified)
      dialogs.Answer(IDOK);
    user::Click(*form->RequireComponent<TSpeedButton>("SpeedButton8"));
    RunUntil([&] { return !form->State().loading; });
  }

  std::vector<std::string> WindowStates() const {
    // The log and the template list tell what happened, not what the project holds.
    return ControlStates(*form, {"Memo1", "ListTemplates"});
  }

  // The user's edits that make the projects.
  void BinaryOutput() {
    user::SelectComboItem(Combo(1), 1);
    user::ActivatePage(*form->PageControl, kOutputsPage);
    user::Click(*form->ChannelControls.RowCheck(RowFamily::BinaryOutput, 0, 1));
    user::ActivatePage(*form->PageControl, kParametersPage);
    user::SelectComboItem(
        *Copy<TComboBox>(PanelFamily::BinaryOutputPanels, BinaryOutputMember::ModeCombo), 1);
    TypeNumber(*Copy<TEdit>(PanelFamily::BinaryOutputPanels, BinaryOutputMember::DelayOffEdit), "7",
               "70");
    TypeNumber(*Copy<TEdit>(PanelFamily::BinaryOutputPanels, BinaryOutputMember::DelayOnEdit), "25",
               "250");
    user::SelectComboItem(*form->workingMode.ComboBox15, 1);
  }
  void BlindsAndInputs() {
    user::SelectComboItem(*form->modelSelection.ModelCombo, 1);  // 6 inputs, 4 outputs
    user::SelectComboItem(Combo(3), 2);
    user::SelectComboItem(Combo(17), 1);
    user::SelectComboItem(Combo(19), 3);
    user::ActivatePage(*form->PageControl, kParametersPage);
    TypeNumber(*Copy<TEdit>(PanelFamily::BlindOutputPanels, BlindOutputMember::TimeEdit, 1), "4",
               "40");
    user::ActivatePage(*form->PageControl, kGeneralPage);
    TypeNumber(*form->inputsSettings.Edit_InputsLongPushTime, "0", "00");
    user::SelectComboItem(*form->workingMode.ComboBox15, 2);
  }
  void FunctionBlocks() {
    Pick(0, 0, BM::TypeCombo, kLogic);
    Pick(0, 0, BM::Input1Combo, 1);
    Pick(1, 1, BM::TypeCombo, kTimer);
    Pick(1, 1, BM::TimerKindCombo, 1);
    Pick(2, 2, BM::TypeCombo, kCounter);
    Pick(2, 2, BM::CounterLimitCombo, 1);
  }
  void ScenesAndScript() {
    user::SelectComboItem(Combo(1), 1);
    user::SelectComboItem(Combo(2), 1);
    user::SelectComboItem(*form->workingMode.ComboBox15, 2);
    user::ActivatePage(*form->PageControl, kOutputsPage);
    user::Click(*form->ChannelControls.RowCheck(RowFamily::BinaryOutput, 1, 2));  // bit script
    user::ActivatePage(*form->PageControl, kGeneralPage);
    user::Click(*form->sceneEditor.CheckScenesEnable);
    user::SelectComboItem(*form->sceneEditor.ComboBox7, 3);
    user::Click(*form->RequireComponent<TRadioButton>(SceneRadioName(1, SceneChoice::Off)));
    user::ActivatePage(*form->PageControl, form->Scripts->PageIndex());
    ExpectModal([](TForm& shown) {
      auto& e = static_cast<TVEdicion&>(shown);
      user::TypeText(*e.MemoEdicion, "Enciende O1;");
      user::Click(*e.SpeedButton1);
    });
    user::Click(*Copy<TMemo>(PanelFamily::ScriptGroupControls, ScriptMember::PowerOnMemo, 1));
  }

  // An emptied number edit shows "0" at once with the caret in front of it,
  // so the digits typed over the old value end up before that "0".
  void TypeNumber(TEdit& edit, const char* digits, const char* shown) {
    user::TypeText(edit, digits);
    EXPECT_EQ(edit.Text(), shown);
  }

  template <class T>
  T* Copy(PanelFamily family, int member, int index = 0) {
    return form->ChannelControls.Copy<T>(family, member, index);
  }

  struct Edits {
    const char* name;
    void (LoadRoundTripTest::*make)();
  };
  static constexpr Edits kEdits[] = {
      {"binary output", &LoadRoundTripTest::BinaryOutput},
      {"blinds and inputs", &LoadRoundTripTest::BlindsAndInputs},
      {"function blocks", &LoadRoundTripTest::FunctionBlocks},
      {"scenes and a script", &LoadRoundTripTest::ScenesAndScript},
  };

  // Each set of edits made on the demo device and saved.
  std::vector<PluginProject> EditedProjects() {
    std::vector<PluginProject> projects;
    for (const Edits& edits : kEdits) {
      SCOPED_TRACE(edits.name);
      Restart(PluginProject{});
      (this->*edits.make)();
      projects.push_back(Save());
    }
    return projects;
  }

  fs::path templates;
  TVEdicion* editor = nullptr;
};

std::vector<std::size_t> DifferingBytes(const DeviceBlob& a, const DeviceBlob& b) {
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < kDeviceBlobSize; ++i)
    if (a.bytes[i] != b.bytes[i]) offsets.push_back(i);
  return offsets;
}

// The lines of two window states that differ, each with what it reads now.
std::vector<std::string> DifferingLines(const std::vector<std::string>& expected,
                                        const std::vector<std::string>& actual) {
  std::vector<std::string> differing;
  for (std::size_t line = 0; line < expected.size() && line < actual.size(); ++line)
    if (expected[line] != actual[line])
      differing.push_back(expected[line] + "\n  now " + actual[line]);
  EXPECT_EQ(expected.size(), actual.size());
  return differing;
}

bool IsBlockGridByte(std::size_t offset) {
  for (const ParameterField& field : ParameterFields())
    if (field.rule == IndexRule::Block && offset >= FieldOffset(field, 0) &&
        offset <= FieldOffset(field, field.lastIndex))
      return true;
  return false;
}

// The first load may normalise what the load normalises (an unset block byte
// shows the first item and is stored as 0); from then on the blob stays.
TEST_F(LoadRoundTripTest, ASavedProjectLoadedAndSavedAgainGivesTheSameBlob) {
  std::vector<PluginProject> projects = EditedProjects();
  for (std::size_t i = 0; i < projects.size(); ++i) {
    SCOPED_TRACE(kEdits[i].name);
    Restart(projects[i]);
    const PluginProject first = Save();
    for (const std::size_t offset : DifferingBytes(*projects[i].blob, *first.blob)) {
      EXPECT_TRUE(IsBlockGridByte(offset)) << offset;
      EXPECT_EQ(projects[i].blob->bytes[offset], kFreeByte) << offset;
      EXPECT_EQ(first.blob->bytes[offset], 0) << offset;
    }
    Restart(first);
    const PluginProject second = Save();
    EXPECT_EQ(DifferingBytes(*first.blob, *second.blob), std::vector<std::size_t>{});
  }
}

TEST_F(LoadRoundTripTest, AProjectLoadedOverAnotherShowsTheWindowOfAFreshStart) {
  std::vector<PluginProject> projects = EditedProjects();
  for (std::size_t i = 0; i < projects.size(); ++i) {
    SCOPED_TRACE(kEdits[i].name);
    Restart(projects[i]);
    const std::vector<std::string> fresh = WindowStates();
    const auto freshBlob = std::make_unique<DeviceBlob>(form->Data().blob);
    LoadAsTemplate(*projects[(i + 1) % projects.size()].blob);
    LoadAsTemplate(*projects[i].blob);
    EXPECT_EQ(DifferingLines(fresh, WindowStates()), std::vector<std::string>{});
    // Putting the built controls back changed nothing in the project loaded.
    EXPECT_EQ(DifferingBytes(*freshBlob, form->Data().blob), std::vector<std::size_t>{});
  }
}

// What the user changed on the pages and never saved is gone when a template is
// loaded over it: the window shows what a fresh start on that template shows.
TEST_F(LoadRoundTripTest, ATemplateLoadedOverUnsavedEditsShowsTheWindowOfAFreshStart) {
  // The script check's memos tell what was last checked, as the log tells what happened.
  const std::set<std::string> session = {"Memo1", "ListTemplates", "MemoScriptTemp",
                                         "MemoInterpretado", "MemoErrorList"};
  Restart(PluginProject{});
  const std::vector<std::string> fresh = ControlStates(*form, session);
  for (const Edits& edits : kEdits) {
    SCOPED_TRACE(edits.name);
    (this->*edits.make)();
    LoadAsTemplate(*PluginProject{}.blob);
    EXPECT_EQ(DifferingLines(fresh, ControlStates(*form, session)), std::vector<std::string>{});
  }
}

// Object names are text of the code page: what the user types reaches the blob
// as its bytes and shows again at the next start; a byte the code page leaves
// undefined comes back unchanged.
TEST_F(LoadRoundTripTest, ObjectNamesReachTheBlobInTheCodePageAndShowAgain) {
  struct Row {
    const char* typed;  // UTF-8; nothing: put into the blob, not typed
    const char* stored;
    const char* shown;  // UTF-8
  };
  const Row rows[] = {
      {"Caf\xC3\xA9 \xE2\x82\xAC", "Caf\xE9 \x80", "Caf\xC3\xA9 \xE2\x82\xAC"},
      {"\xE2\x80\x9E\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x98\xE2\x80\x99\xE2\x80\x93\xE2\x80\x94"
       "\xE2\x80\xA6",
       "\x84\x93\x94\x91\x92\x96\x97\x85",
       "\xE2\x80\x9E\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\x98\xE2\x80\x99\xE2\x80\x93\xE2\x80\x94"
       "\xE2\x80\xA6"},
      {"\xC5\xA0\xC5\x92\xC5\xBD\xC5\xA1\xC5\x93\xC5\xBE\xC5\xB8\xE2\x84\xA2\xE2\x80\xA2"
       "\xE2\x80\xB0",
       "\x8A\x8C\x8E\x9A\x9C\x9E\x9F\x99\x95\x89",
       "\xC5\xA0\xC5\x92\xC5\xBD\xC5\xA1\xC5\x93\xC5\xBE\xC5\xB8\xE2\x84\xA2\xE2\x80\xA2"
       "\xE2\x80\xB0"},
      {"Licht \xCE\xA9", "Licht ?", "Licht ?"},  // Ω is outside the code page
      {nullptr, "Byte \x81", "Byte \xC2\x81"},
  };
  const auto key = [](int channel) { return RowObjectKey(RowFamily::BinaryOutput, channel, 0); };
  const auto edit = [&](int channel) {
    return form->ChannelControls.RowEdit(RowFamily::BinaryOutput, channel, 0);
  };
  const auto name = [](PluginProject& project, ObjectKey object) {
    const std::uint16_t slot = FindObjectSlot(*project.blob, ObjectRange::OneBit, object);
    return slot == kNoSlot ? std::string() : std::string(project.blob->record(slot).name());
  };

  Restart(PluginProject{});
  for (int channel = 0; channel < static_cast<int>(std::size(rows)); ++channel)
    user::SelectComboItem(Combo(channel + 1), 1);
  user::ActivatePage(*form->PageControl, kOutputsPage);
  for (int channel = 0; channel < static_cast<int>(std::size(rows)); ++channel)
    if (rows[channel].typed) user::TypeUnicode(*edit(channel), rows[channel].typed);
  PluginProject saved = Save();
  const int last = static_cast<int>(std::size(rows)) - 1;
  const std::uint16_t slot = FindObjectSlot(*saved.blob, ObjectRange::OneBit, key(last));
  ASSERT_NE(slot, kNoSlot);
  saved.blob->record(slot).setName(rows[last].stored);

  Restart(saved);
  for (int channel = 0; channel < static_cast<int>(std::size(rows)); ++channel) {
    SCOPED_TRACE(rows[channel].stored);
    EXPECT_EQ(name(saved, key(channel)), rows[channel].stored);
    EXPECT_EQ(static_cast<QLineEdit*>(edit(channel)->Widget())->text(),
              QString::fromUtf8(rows[channel].shown));
  }
  PluginProject again = Save();
  for (int channel = 0; channel < static_cast<int>(std::size(rows)); ++channel)
    EXPECT_EQ(name(again, key(channel)), rows[channel].stored);
}

// The Debug page belongs to the session: one the access code opened stays open
// when a template is loaded.
TEST_F(LoadRoundTripTest, ATemplateLoadKeepsTheDebugPageOpen) {
  Restart(PluginProject{});
  form->Debug->SetTabVisible(true);
  LoadAsTemplate(*PluginProject{}.blob);
  EXPECT_TRUE(form->Debug->TabVisible());
}

}  // namespace
