// The scene editor on the General page: its controls, the selector, the blind
// and fan-coil combos, the scene object and the scene script it receives.
#include <functional>

#include "ostrel/project/custom_scene_script.h"
#include "ostrel/project/script_slot.h"
#include "ostrel/window/scene_editor_layout.h"
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

// Index of the General page in PageControl, as ActivatePage takes it.
constexpr int kGeneralPage = 2;
// Key that EnableScenes allocates by default; it is the c = 0 member of the 35 + 3 * c series that
// UseAllScriptSlots fills for outputs 2..16.
constexpr ObjectKey kBinarySceneObject{4, 1, 35};

// Helpers for the scene editor: starting on the General page, finding controls by name, switching
// scenes on, and reading back the script memo and the saved blob.
class ScenesTest : public MainWindowTest {
 protected:
  // The demo device (16 outputs) with every output a binary output, the
  // General page shown and the editor laid out for it.
  void StartOnGeneralPage() {
    Start(PluginProject{});
    // Item 1 of each output's type combo is the binary output, as the type cases below show.
    for (int n = 1; n <= 16; ++n) Combo(n).SetItemIndex(1);
    user::ActivatePage(*form->PageControl, kGeneralPage);
    // LayoutScenes is called directly so the rows and type controls match the sixteen binary
    // outputs just set.
    form->sceneEditor.LayoutScenes();
  }

  template <class T>
  T& Named(const std::string& name) {
    // Looks a control up by name and type through RequireComponent and hands it back as a
    // reference.
    return *form->RequireComponent<T>(name);
  }
  TRadioButton& Radio(int output, SceneChoice choice) {
    return Named<TRadioButton>(SceneRadioName(output, choice));
  }
  TMemo& SceneMemo() {
    // Copy 0 of the byte memo in the script group controls; the scene script is written here, as
    // the hidden-rows test compares it with CustomSceneScript.
    return *form->ChannelControls.Copy<TMemo>(PanelFamily::ScriptGroupControls,
                                              ScriptMember::ByteMemo, 0);
  }
  TCheckBox& RowCheck(RowFamily family, int row) {
    // Check box of `row` in copy 0 of the row family; the tests pair it with RowEdit to see the
    // scene object's row locked and renamed.
    return *form->ChannelControls.RowCheck(family, 0, row);
  }
  TEdit& RowEdit(RowFamily family, int row) {
    return *form->ChannelControls.RowEdit(family, 0, row);
  }

  // Scenes on, with the scene object already in the object table, so that
  // the row's box finds it whatever its handler does.
  void EnableScenes(ObjectKey object = kBinarySceneObject) {
    // ASSERT_TRUE inside a void helper returns only from the helper; the calling test goes on but
    // is marked failed.
    ASSERT_TRUE(AllocateObject(form->Data().blob, ObjectRange::OneByte, object, "Byte", 0xD7));
    user::Click(*form->sceneEditor.CheckScenesEnable);
    ASSERT_TRUE(form->sceneEditor.CheckScenesEnable->Checked());
  }

  // The output's radio button of `choice`, as the controls show it.
  SceneChoice Shown(int output) {
    // On is tested before Off; with neither checked the output reads as NoChange, so the NoChange
    // radio itself is never looked at.
    if (Radio(output, SceneChoice::On).Checked()) return SceneChoice::On;
    if (Radio(output, SceneChoice::Off).Checked()) return SceneChoice::Off;
    return SceneChoice::NoChange;
  }

  // Scenes on, then `change`: the scenes are switched off with the message a
  // load gives, and the Save stores them off.
  void ExpectScenesOffAfter(const std::function<void()>& change) {
    StartOnGeneralPage();
    EnableScenes();
    // The log is cleared so that only the box raised by `change` is counted, and IDOK answers it.
    dialogs.ClearLog();
    dialogs.Answer(IDOK);
    change();
    ASSERT_EQ(dialogs.Log().size(), 1u);
    EXPECT_EQ(dialogs.Log()[0].caption, "Scenes");
    EXPECT_NE(dialogs.Log()[0].text.find("switched off"), String::npos);
    EXPECT_FALSE(form->sceneEditor.CheckScenesEnable->Checked());
    EXPECT_FALSE(form->sceneEditor.GroupBoxScenes->Enabled());
    // IDYES lets the Save go past the question it asks.
    dialogs.Answer(IDYES);  // the object changes
    user::Click(*form->saveAndCloseButtons.Apply);
    const std::vector<std::uint8_t> blob = SavedBlob();
    ASSERT_EQ(blob.size(), kDeviceBlobSize);
    EXPECT_EQ(blob[BlobOffset::ScenesEnabled], 0);
  }

  // Moving focus to the model combo leaves the General page; the tests rely on this to store the
  // shown scene and, while scenes are on, write the script.
  void LeavePage() { user::Focus(*form->modelSelection.ModelCombo); }
  // Focusing the enable check box enters the page; the reentry test expects scene 0 to be shown
  // afterwards.
  void EnterPage() { user::Focus(*form->sceneEditor.CheckScenesEnable); }

  std::vector<std::string> MemoLines() {
    std::vector<std::string> lines;
    // Copies the memo's lines in order so a whole script can be compared with one EXPECT_EQ.
    for (int i = 0; i < SceneMemo().Lines().Count(); ++i) lines.push_back(SceneMemo().Lines()[i]);
    return lines;
  }

  // The blob of the Save's CmdStoreBlob.
  std::vector<std::uint8_t> SavedBlob() {
    // The Save sends two messages after the load ones, the blob and then the end of the exchange,
    // so it waits for loadMessages + 2 before scanning.
    server.waitForMessages(loadMessages + 2, kPatience);
    // The first CmdStoreBlob message is used; the kDeviceBlobSize bytes from PipeOffset::Payload
    // on are taken as the blob.
    for (const Bytes& message : server.received())
      if (message[PipeOffset::Command] == CmdStoreBlob)
        return {message.begin() + PipeOffset::Payload,
                message.begin() + PipeOffset::Payload + kDeviceBlobSize};
    // Without a store message the test is marked failed and an empty vector comes back, which the
    // callers' size check then rejects.
    ADD_FAILURE() << "no blob was sent";
    return {};
  }
};

TEST_F(ScenesTest, ControlsSitInTheRightHalfOfTheGeneralPage) {
  StartOnGeneralPage();
  // Each top-level scene control must sit on GeneralParameters, within x 390..790 and ending above
  // y 470.
  const TControl* top[] = {form->sceneEditor.Label23, form->sceneEditor.CheckScenesEnable,
                           form->sceneEditor.GroupBoxScenes};
  for (const TControl* control : top) {
    SCOPED_TRACE(control->Name());
    EXPECT_EQ(control->Parent(), form->GeneralParameters);
    EXPECT_GE(control->Left(), 390);
    EXPECT_LE(control->Left() + control->Width(), 790);
    EXPECT_LE(control->Top() + control->Height(), 470);
  }
  EXPECT_EQ(form->sceneEditor.Label23->Caption(), "Scenes Enabled");
  EXPECT_EQ(form->sceneEditor.GroupBoxScenes->Caption(), "Scenes");
  EXPECT_FALSE(form->sceneEditor.CheckScenesEnable->Checked());
  EXPECT_FALSE(form->sceneEditor.GroupBoxScenes->Enabled());
  // Row labels run O1..O16 for k = 0..15, so row k is output k + 1.
  for (int k = 0; k < 16; ++k)
    EXPECT_EQ(Named<TLabel>(SceneRowLabelName(k)).Caption(), "O" + std::to_string(k + 1));
  // CBScene8 is the blind combo of the eighth pair (O15 and O16) and CFScene2 the second fan-coil
  // combo, as the type cases below bear out.
  EXPECT_EQ(Named<TComboBox>("CBScene8").Items().ToVector(),
            (std::vector<String>{"No Change", "Up", "Down"}));
  EXPECT_EQ(Named<TComboBox>("CFScene2").Items().ToVector(),
            (std::vector<String>{"No Change", "V1", "V2", "V3"}));
  EXPECT_EQ(form->sceneEditor.ComboBox7->Items().ToVector(),
            (std::vector<String>{"Scene0", "Scene1", "Scene2", "Scene3"}));
  EXPECT_EQ(form->sceneEditor.ComboBox7->ItemIndex(), 0);
}

TEST_F(ScenesTest, LayoutShowsTheModelsRowsAndEachOutputsTypeControls) {
  Start(PluginProject{});
  struct ModelCase {
    int model;
    int rows;
  };
  // Rows shown per model: 0 gives 2, 1 gives 4, 2 gives 9, 3 gives 12, 4 gives 16; model 5 and no
  // selection (-1) give none.
  for (const ModelCase c : {ModelCase{0, 2}, {1, 4}, {2, 9}, {3, 12}, {4, 16}, {5, 0}, {-1, 0}}) {
    SCOPED_TRACE(c.model);
    form->modelSelection.ModelCombo->SetItemIndex(c.model);
    form->sceneEditor.LayoutScenes();
    for (int k = 0; k < 16; ++k) {
      // The label and the Off radio of row k both follow k < rows; with 9 rows, k = 8 is shown and
      // k = 9 hidden.
      EXPECT_EQ(Named<TLabel>(SceneRowLabelName(k)).Visible(), k < c.rows) << k;
      EXPECT_EQ(Radio(k, SceneChoice::Off).Visible(), k < c.rows) << k;
    }
  }

  struct TypeCase {
    int combo;
    int item;
    const char* shown;  // the one control of the output shown, nothing for none
  };
  // Each case sets one combo, with all the others at item 0, and names the single panel of kAll
  // expected to be visible afterwards.
  const TypeCase types[] = {
      {1, 1, "Panel3"},                      // binary output
      {1, 2, "PBScene1"},                    // blinds on O1 and O2
      {1, 3, "PFScene1"},                    // fan coil on O1..O3
      {1, 4, "Panel3"},                      // thermal valve
      {2, 2, "Panel4"},                      // item 2 of O2 is the thermal valve
      {10, 1, "Panel12"},                    // binary O10
      {9, 3, "PFScene2"},                    // fan coil on O9..O11
      {15, 2, "PBScene8"}, {3, 0, nullptr},  // <NA>
      {3, -1, nullptr},
  };
  const char* kAll[] = {"Panel3",   "Panel4",   "Panel12", "PBScene1",
                        "PBScene8", "PFScene1", "PFScene2"};
  for (const TypeCase& c : types) {
    SCOPED_TRACE(std::to_string(c.combo) + "/" + std::to_string(c.item));
    // All outputs are reset to item 0 first, so only the case's own combo decides what shows.
    for (int n = 1; n <= 16; ++n) Combo(n).SetItemIndex(0);
    Combo(c.combo).SetItemIndex(c.item);
    form->sceneEditor.LayoutScenes();
    for (const char* name : kAll)
      EXPECT_EQ(Named<TPanel>(name).Visible(), c.shown && std::string(name) == c.shown) << name;
  }
}

TEST_F(ScenesTest, SelectorKeepsTheEditsOfEachScene) {
  StartOnGeneralPage();
  EnableScenes();
  user::SelectComboItem(*form->sceneEditor.ComboBox7, 1);
  user::Click(Radio(1, SceneChoice::Off));
  user::SelectComboItem(*form->sceneEditor.ComboBox7, 0);
  // Scenes[scene][output] holds 1 for On, 2 for Off and 0 for no change; changing the selector
  // stores the radios into the scene being left and loads the one chosen.
  EXPECT_EQ(form->sceneEditor.Scenes[1][1], 2);
  EXPECT_EQ(form->sceneEditor.Scenes[0][1], 0);
  EXPECT_EQ(Shown(1), SceneChoice::NoChange);

  user::SelectComboItem(*form->sceneEditor.ComboBox7, 1);
  EXPECT_EQ(Shown(1), SceneChoice::Off);
}

TEST_F(ScenesTest, ReenteringThePageShowsSceneZeroAndStoresIntoIt) {
  StartOnGeneralPage();
  EnableScenes();
  user::SelectComboItem(*form->sceneEditor.ComboBox7, 2);
  user::Click(Radio(4, SceneChoice::On));
  // Leaving stores the shown scene 2, so the On of output 4 lands in Scenes[2][4].
  LeavePage();
  EXPECT_EQ(form->sceneEditor.Scenes[2][4], 1);

  EnterPage();
  // Reentering resets the selector to 0, so the next edit (output 5 Off) goes into scene 0, not
  // scene 2.
  EXPECT_EQ(form->sceneEditor.ComboBox7->ItemIndex(), 0);
  EXPECT_EQ(Shown(4), SceneChoice::NoChange);
  user::Click(Radio(5, SceneChoice::Off));
  // Selecting scene 3 stores scene 0 from the radios; scene 2 keeps its earlier On for output 4
  // and has nothing for output 5.
  user::SelectComboItem(*form->sceneEditor.ComboBox7, 3);
  EXPECT_EQ(form->sceneEditor.Scenes[0][5], 2);
  EXPECT_EQ(form->sceneEditor.Scenes[2][5], 0);
  EXPECT_EQ(form->sceneEditor.Scenes[2][4], 1);
}

TEST_F(ScenesTest, BlindPairComboMapsToItsTwoOutputs) {
  StartOnGeneralPage();
  Combo(1).SetItemIndex(2);  // blinds on O1 and O2
  form->sceneEditor.LayoutScenes();
  EnableScenes();
  struct Case {
    int item;
    std::int32_t first, second;
  };
  // Item 1 (Up) stores 1, 2 into outputs 0 and 1, item 2 (Down) stores 2, 1, and No Change stores
  // 0, 0.
  for (const Case c : {Case{1, 1, 2}, {2, 2, 1}, {0, 0, 0}}) {
    user::SelectComboItem(Named<TComboBox>("CBScene1"), c.item);
    // StoreScene(0) writes the shown controls into scene 0 directly, without going through the
    // selector.
    form->sceneEditor.StoreScene(0);
    EXPECT_EQ(form->sceneEditor.Scenes[0][0], c.first) << c.item;
    EXPECT_EQ(form->sceneEditor.Scenes[0][1], c.second) << c.item;
  }

  struct Loaded {
    std::int32_t first, second;
    int item;
  };
  // Loading maps back: 1,2 to Up, 2,1 to Down, and any other pair, such as 1,1 or 2,0, to No
  // Change.
  for (const Loaded c : {Loaded{1, 2, 1}, {2, 1, 2}, {1, 1, 0}, {2, 0, 0}}) {
    form->sceneEditor.Scenes[0][0] = c.first;
    form->sceneEditor.Scenes[0][1] = c.second;
    form->sceneEditor.LoadScene();
    EXPECT_EQ(Named<TComboBox>("CBScene1").ItemIndex(), c.item) << c.first << c.second;
  }
}

TEST_F(ScenesTest, FanCoilComboMapsToItsThreeOutputsAndTheRestKeepTheirRadios) {
  StartOnGeneralPage();
  // Outputs 1..3 are cleared to item 0 before output 1 becomes a fan coil over O1..O3.
  for (int n = 1; n <= 3; ++n) Combo(n).SetItemIndex(0);
  Combo(1).SetItemIndex(3);  // fan coil on O1..O3
  form->sceneEditor.LayoutScenes();
  EnableScenes();
  user::Click(Radio(3, SceneChoice::On));
  user::Click(Radio(7, SceneChoice::Off));
  user::SelectComboItem(Named<TComboBox>("CFScene1"), 2);  // V2
  form->sceneEditor.StoreScene(0);
  // V2 stores 2,1,2 into the three fan-coil outputs; index 3 keeps its On radio as 1, index 7 its
  // Off as 2, and the rest hold 0.
  const std::array<std::int32_t, 8> expected{2, 1, 2, 1, 0, 0, 0, 2};
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(form->sceneEditor.Scenes[0][static_cast<std::size_t>(k)],
              expected[static_cast<std::size_t>(k)])
        << k;

  struct Loaded {
    std::array<std::int32_t, 3> entries;
    int item;
  };
  // A single 1 among the three entries picks the speed: 1,2,2 is V1, 2,1,2 is V2, 2,2,1 is V3;
  // other patterns load as No Change.
  const Loaded loads[] = {
      {{1, 2, 2}, 1}, {{2, 1, 2}, 2}, {{2, 2, 1}, 3}, {{1, 1, 0}, 0}, {{0, 0, 0}, 0}};
  for (const Loaded& c : loads) {
    std::copy(c.entries.begin(), c.entries.end(), form->sceneEditor.Scenes[0].begin());
    form->sceneEditor.LoadScene();
    EXPECT_EQ(Named<TComboBox>("CFScene1").ItemIndex(), c.item);
  }
}

TEST_F(ScenesTest, HiddenRowsKeepTheirValuesAndReachTheScript) {
  StartOnGeneralPage();
  EnableScenes();
  form->sceneEditor.Scenes[0][5] = 1;
  // Model 0 shows two outputs, so row 5 is hidden but keeps its stored On.
  form->modelSelection.ModelCombo->SetItemIndex(0);  // two outputs
  form->sceneEditor.LayoutScenes();
  EXPECT_FALSE(Radio(5, SceneChoice::On).Visible());
  user::Click(Radio(0, SceneChoice::Off));
  LeavePage();
  EXPECT_EQ(form->sceneEditor.Scenes[0][5], 1);
  // The memo must equal CustomSceneScript of the whole matrix, hidden rows included, which
  // switches O6 on and O1 off.
  EXPECT_EQ(MemoLines(), CustomSceneScript(form->sceneEditor.Scenes));
  EXPECT_NE(SceneMemo().Lines().IndexOf("enciende O6;"), -1);
  EXPECT_NE(SceneMemo().Lines().IndexOf("apaga O1;"), -1);
}

TEST_F(ScenesTest, LeavingThePageWritesTheSceneScriptOnlyWhileScenesAreOn) {
  StartOnGeneralPage();
  // Text set while scenes are off must survive entering and leaving the page.
  SceneMemo().Lines().SetText("keep me");
  EnterPage();
  LeavePage();
  EXPECT_EQ(MemoLines(), (std::vector<std::string>{"keep me"}));

  EnableScenes();
  user::Click(Radio(0, SceneChoice::On));
  user::Click(Radio(2, SceneChoice::Off));
  LeavePage();
  // With output 1 On and output 3 Off in scene 0, the script branches on Param==0 to escena0 and
  // jumps to salida; the lines are compared one by one, blank ones included.
  EXPECT_EQ(MemoLines(),
            (std::vector<std::string>{"Custom_Scene:", "", "if (Param==0)", "goto escena0;",
                                      "goto salida;", "", "escena0:", "enciende O1;", "apaga O3;",
                                      "goto salida;", "", "salida:"}));
}

TEST_F(ScenesTest, EnablingScenesReservesTheSceneObjectOfOutputOnesType) {
  StartOnGeneralPage();
  struct Case {
    const char* type;
    std::optional<PanelFamily> panels;  // the Outputs group that shows; nothing for binary
    RowFamily rows;
    int row;
    ObjectKey object;
  };
  // Each type of output 1 has its own row family, row and object key, which EnableScenes allocates
  // before the click.
  const Case cases[] = {
      {"binary", std::nullopt, RowFamily::BinaryOutput, 3, {4, 1, 35}},
      {"blinds", PanelFamily::BlindOutputPanels, RowFamily::BlindOutput, 5, {4, 3, 35}},
      {"fan coil", PanelFamily::FanCoilPanels, RowFamily::FanCoil, 9, {4, 4, 17}},
      {"thermal valve", PanelFamily::ValvePanels, RowFamily::Valve, 3, {153, 0, 101}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // For non-binary types, the first panel of the family's Outputs group is made visible, and it
    // is hidden again at the end of the case so the next type starts from the binary layout.
    if (c.panels) form->ChannelControls.CopyControl(*c.panels, 0, 0)->SetVisible(true);
    EnableScenes(c.object);
    EXPECT_TRUE(form->sceneEditor.GroupBoxScenes->Enabled());
    // While scenes are on, the scene object's row is checked, locked and renamed Scene with the
    // hint Scene Object, and the script memo is disabled.
    EXPECT_TRUE(RowCheck(c.rows, c.row).Checked());
    EXPECT_FALSE(RowCheck(c.rows, c.row).Enabled());
    EXPECT_EQ(RowEdit(c.rows, c.row).Text(), "Scene");
    EXPECT_EQ(RowEdit(c.rows, c.row).Hint(), "Scene Object");
    EXPECT_FALSE(SceneMemo().Enabled());

    // A second click switches scenes off and gives the row back the names from the default and
    // alternate name tables for the same key.
    user::Click(*form->sceneEditor.CheckScenesEnable);
    EXPECT_FALSE(form->sceneEditor.GroupBoxScenes->Enabled());
    EXPECT_FALSE(RowCheck(c.rows, c.row).Checked());
    EXPECT_TRUE(RowCheck(c.rows, c.row).Enabled());
    EXPECT_EQ(RowEdit(c.rows, c.row).Text(), form->Data().names.defaultNames.lookup(c.object));
    EXPECT_EQ(RowEdit(c.rows, c.row).Hint(), form->Data().names.alternateNames.lookup(c.object));
    EXPECT_TRUE(SceneMemo().Enabled());
    if (c.panels) form->ChannelControls.CopyControl(*c.panels, 0, 0)->SetVisible(false);
  }
  // No case may raise any box.
  EXPECT_TRUE(dialogs.Log().empty());
}

// Every one-byte record taken by another object.
void FillOneByteRange(DeviceBlob& blob) {
  // Fills every one-byte slot with keys {9, 0, n}, so no record is left for the scene object.
  for (std::uint8_t n = 0; n < SlotsOf(ObjectRange::OneByte).count; ++n)
    ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneByte, {9, 0, n}, "x", 0));
}

// 21 script slots in use, by the script objects of outputs 2..16 (a one-bit
// script object takes two) and in the slot area.
void UseAllScriptSlots(DeviceBlob& blob) {
  // c = 1..15 gives the one-byte keys 38, 41, …, 80 of the 35 + 3 * c series.
  for (std::uint8_t c = 1; c < 16; ++c)
    ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneByte,
                               {4, 1, static_cast<std::uint8_t>(35 + 3 * c)}, "b", 0xD7));
  // c = 1..3 gives the one-bit keys 37, 40 and 43.
  for (std::uint8_t c = 1; c <= 3; ++c)
    ASSERT_TRUE(AllocateObject(blob, ObjectRange::OneBit,
                               {4, 1, static_cast<std::uint8_t>(34 + 3 * c)}, "s", 0xD7));
  // Each of the first kMaxUsedScriptSlots slots, kScriptSlotSize bytes apart from ScriptSlots on,
  // gets the byte 4.
  for (int slot = 0; slot < kMaxUsedScriptSlots; ++slot)
    blob.at(BlobOffset::ScriptSlots + static_cast<std::size_t>(slot) * kScriptSlotSize) = 4;
}

TEST_F(ScenesTest, SceneObjectThatCannotBeMadeLeavesScenesOffWithAMessage) {
  StartOnGeneralPage();
  // The loaded blob is copied once so each case starts from it rather than from the previous
  // case's filled blob.
  const DeviceBlob loaded = form->Data().blob;
  struct Case {
    const char* what;
    void (*fill)(DeviceBlob&);
  };
  for (const Case c : {Case{"one-byte range full", &FillOneByteRange},
                       Case{"21 script slots in use", &UseAllScriptSlots}}) {
    SCOPED_TRACE(c.what);
    form->Data().blob = loaded;
    c.fill(form->Data().blob);
    dialogs.ClearLog();
    dialogs.Answer(IDOK);
    user::Click(*form->sceneEditor.CheckScenesEnable);
    ASSERT_EQ(dialogs.Log().size(), 1u);
    EXPECT_EQ(dialogs.Log()[0].caption, "Scenes");
    // The message names output 1's byte script object, and the row keeps its ordinary name, Output
    // 01 ScriptByte.
    EXPECT_NE(dialogs.Log()[0].text.find("Byte Script object of output 1"), String::npos);
    EXPECT_FALSE(form->sceneEditor.CheckScenesEnable->Checked());
    EXPECT_FALSE(form->sceneEditor.GroupBoxScenes->Enabled());
    EXPECT_FALSE(RowCheck(RowFamily::BinaryOutput, 3).Checked());
    EXPECT_TRUE(RowCheck(RowFamily::BinaryOutput, 3).Enabled());
    EXPECT_EQ(RowEdit(RowFamily::BinaryOutput, 3).Text(), "Output 01 ScriptByte");
    EXPECT_TRUE(SceneMemo().Enabled());
    // The refused enable must leave no scene object behind in the blob.
    EXPECT_FALSE(ObjectExists(form->Data().blob, ObjectRange::OneByte, kBinarySceneObject));
  }
}

TEST_F(ScenesTest, SceneIndexOutsideTheEightScenesIsIgnored) {
  StartOnGeneralPage();
  EnableScenes();
  user::Click(Radio(0, SceneChoice::On));
  const SceneMatrix before = form->sceneEditor.Scenes;
  // Indexes -1 and 8 lie outside scenes 0..7, so neither store may change the matrix.
  form->sceneEditor.StoreScene(-1);
  form->sceneEditor.StoreScene(8);
  EXPECT_EQ(form->sceneEditor.Scenes, before);

  form->sceneEditor.Scenes[0][0] = 2;
  // With no scene selected, LoadScene leaves the radios as they are: output 0 still shows On
  // although Scenes[0][0] is 2.
  form->sceneEditor.ComboBox7->SetItemIndex(-1);
  form->sceneEditor.LoadScene();
  EXPECT_EQ(Shown(0), SceneChoice::On);
  LeavePage();  // stores nothing from the scene-less selector
  EXPECT_EQ(form->sceneEditor.Scenes[0][0], 2);
}

TEST_F(ScenesTest, SaveWritesTheShownSceneIntoTheScriptFirst) {
  StartOnGeneralPage();
  EnableScenes();
  user::Click(Radio(15, SceneChoice::Off));
  // The edits are reset so the Save is not held up by the caution question that ProjectModified
  // brings up.
  form->State().edits = {};
  user::Click(*form->saveAndCloseButtons.Apply);
  // Save stores the shown scene before it writes the script, so output 16's Off is in both
  // Scenes[0][15] and the memo.
  EXPECT_EQ(form->sceneEditor.Scenes[0][15], 2);
  EXPECT_NE(SceneMemo().Lines().IndexOf("apaga O16;"), -1);
}

// The scene bytes reach the blob through the channel-parameter store, which
// needs the General page's parameter edits.
TEST_F(ScenesTest, SaveSendsTheSceneBytesWhileScenesAreOn) {
  StartOnGeneralPage();
  // The test goes on only if StoreChannelParameters returns false on the fresh General page.
  ASSERT_FALSE(form->channelSettings.StoreChannelParameters());
  EnableScenes();
  user::SelectComboItem(*form->sceneEditor.ComboBox7, 3);
  user::Click(Radio(0, SceneChoice::On));
  user::Click(Radio(9, SceneChoice::Off));
  form->State().edits = {};
  user::Click(*form->saveAndCloseButtons.Apply);
  const std::vector<std::uint8_t> blob = SavedBlob();
  ASSERT_EQ(blob.size(), kDeviceBlobSize);
  EXPECT_EQ(blob[BlobOffset::ScenesEnabled], 1);
  // The scene block holds 8 scenes of 16 bytes at SceneBlock + 16 * s + o; only scene 3 has
  // values, 1 at output 0 and 2 at output 9.
  for (int s = 0; s < 8; ++s)
    for (int o = 0; o < 16; ++o)
      EXPECT_EQ(blob[BlobOffset::SceneBlock + static_cast<std::size_t>(16 * s + o)],
                (s == 3 && o == 0)   ? 1
                : (s == 3 && o == 9) ? 2
                                     : 0)
          << s << "/" << o;
}

TEST_F(ScenesTest, SaveSendsScenesOffAndKeepsTheSceneBlock) {
  PluginProject project;
  // The loaded blob has 2 at SceneBlock + 5 (scene 0, output 5), while the editor's Scenes[0][5]
  // is set to 1 before Save.
  project.blob->at(BlobOffset::SceneBlock + 5) = 2;
  Start(project);
  ASSERT_FALSE(form->channelSettings.StoreChannelParameters());
  form->sceneEditor.Scenes[0][5] = 1;
  form->State().edits = {};
  user::Click(*form->saveAndCloseButtons.Apply);
  const std::vector<std::uint8_t> blob = SavedBlob();
  ASSERT_EQ(blob.size(), kDeviceBlobSize);
  EXPECT_EQ(blob[BlobOffset::ScenesEnabled], 0);
  // With scenes off, the loaded block byte is sent back unchanged rather than the editor's value.
  EXPECT_EQ(blob[BlobOffset::SceneBlock + 5], 2);
}

TEST_F(ScenesTest, ATypeChangeThatDeletesTheSceneObjectSwitchesTheScenesOff) {
  ExpectScenesOffAfter([&] {
    // Page 0 holds the output type combos; making output 1 a blind deletes its binary scene
    // object.
    user::ActivatePage(*form->PageControl, 0);
    user::SelectComboItem(Combo(1), 2);  // blinds
  });
}

TEST_F(ScenesTest, AModelChangeThatDeletesTheSceneObjectSwitchesTheScenesOff) {
  // Model 5 shows no outputs, as the layout test shows, so the scene object goes with them.
  ExpectScenesOffAfter(
      [&] { user::SelectComboItem(*form->modelSelection.ModelCombo, 5); });  // no outputs
}

}  // namespace
