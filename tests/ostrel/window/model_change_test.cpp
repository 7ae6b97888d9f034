// The device model's change: the channels, labels, background and window
// width of each model, and the reset of the channels a model lacks.
#include <algorithm>
#include <array>

#include "ostrel/project/object_table.h"
#include "ostrel/window/model_layout.h"
#include "platform/vcl/testing/user_actions.h"
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

class ModelChangeTest : public MainWindowTest {};

// Every object check in these tests looks in the one-bit object range.
constexpr ObjectRange kBit = ObjectRange::OneBit;

// Reads the form's current blob, so it sees the objects a model change removes as soon as the
// change returns.
bool Exists(TForm1& form, ObjectKey key) { return ObjectExists(form.Data().blob, kBit, key); }

// A default project whose blob stores `model` at the model index byte, so Start lays out that
// model just as a load does.
PluginProject ProjectOfModel(int model) {
  PluginProject project;
  project.blob->at(BlobOffset::ModelIndex) = static_cast<std::uint8_t>(model);
  return project;
}

// The channel labels are found by name, "L1" through "L32"; RequireComponent is used for the
// lookup.
TLabel& ChannelLabel(TForm1& form, int n) {
  return *form.RequireComponent<TLabel>("L" + std::to_string(n));
}

void ChooseModel(TForm1& form, int item) {
  user::SelectComboItem(*form.modelSelection.ModelCombo, item);
}

TEST_F(ModelChangeTest, EachModelShowsItsChannelsAndSizesTheWindow) {
  Start(PluginProject{});
  struct Case {
    int item;
    int fondoWidth;
    int fondoFinalLeft;
    int windowWidth;
  };
  // The background widths grow in steps of 148: 174, 322 (item 5), 470, 766, 914, 1210. The window
  // stays 800 wide until the background needs more, which gives 930 for item 3 and 1220 for item
  // 4.
  const Case cases[] = {
      {0, 174, 146, 800}, {1, 470, 434, 800},    {2, 766, 720, 800},
      {3, 914, 864, 930}, {4, 1210, 1151, 1220}, {5, 322, 286, 800},
  };
  TControl& fondo = *form->channelBackgrounds.Fondo;
  TControl& fondoFinal = *form->channelBackgrounds.FondoFinal;

  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ChooseModel(*form, c.item);
    const DeviceModel model = *ModelForIndex(c.item);
    EXPECT_EQ(form->Width(), c.windowWidth);
    // Both buttons keep a fixed distance from the right edge: at width 800 they sit at 608 and
    // 699.
    EXPECT_EQ(form->saveAndCloseButtons.Apply->Left(), c.windowWidth - 192);
    EXPECT_EQ(form->saveAndCloseButtons.Cancel->Left(), c.windowWidth - 101);
    // The model selection stays reachable in every width.
    EXPECT_LE(form->modelSelection.ModelCombo->Left() + form->modelSelection.ModelCombo->Width(),
              c.windowWidth);
    EXPECT_EQ(fondo.Width(), c.fondoWidth);
    EXPECT_EQ(fondoFinal.Left(), c.fondoFinalLeft);
    // The combo numbers, from 1 to 32, that the model's layout shows.
    const std::vector<int> shown = ShownChannelCombos(c.item);
    for (int n = 1; n <= 32; ++n) {
      const bool expected = std::find(shown.begin(), shown.end(), n) != shown.end();
      EXPECT_EQ(Combo(n).Visible(), expected) << "Combo" << n;
      // Labels 1 to 16 name outputs and 17 to 32 name inputs, and k is the channel's number within
      // its band. For example, n = 19 gives k = 3, so that label is shown only when the model has
      // at least 3 inputs.
      const int k = n <= 16 ? n : n - 16;
      EXPECT_EQ(ChannelLabel(*form, n).Visible(), k <= (n <= 16 ? model.outputs : model.inputs))
          << "L" << n;
    }
    // A user's choice is written to the blob and marks the project modified, with no change left
    // in progress.
    EXPECT_EQ(form->Data().blob.at(BlobOffset::ModelIndex), c.item);
    EXPECT_EQ(form->State().edits.ChangeInProgress, 0);
    EXPECT_EQ(form->State().edits.ProjectModified, 1);
  }
}

TEST_F(ModelChangeTest, ASmallerModelResetsTheChannelsItLacks) {
  Start(ProjectOfModel(1));  // 6 inputs, 4 outputs
  // Item 1 on O3 and on I3 creates the objects {4,1,4} and {4,2,2}. Model 0 lacks both channels,
  // so its change must delete them and reset the combos.
  user::SelectComboItem(Combo(3), 1);
  user::SelectComboItem(Combo(19), 1);
  ASSERT_TRUE(Exists(*form, {4, 1, 4}));
  ASSERT_TRUE(Exists(*form, {4, 2, 2}));

  ChooseModel(*form, 0);  // 2 inputs, 2 outputs

  EXPECT_FALSE(Exists(*form, {4, 1, 4}));
  EXPECT_FALSE(Exists(*form, {4, 2, 2}));
  EXPECT_EQ(Combo(3).ItemIndex(), 0);
  EXPECT_EQ(Combo(19).ItemIndex(), 0);
  EXPECT_FALSE(Combo(3).Visible());
  // The narrowest model keeps the 800 minimum, so Apply and Cancel sit at 800 - 192 and 800 - 101.
  EXPECT_EQ(form->Width(), 800);
  EXPECT_EQ(form->saveAndCloseButtons.Apply->Left(), 608);
  EXPECT_EQ(form->saveAndCloseButtons.Cancel->Left(), 699);
}

TEST_F(ModelChangeTest, TheInputModelResetsEveryOutput) {
  Start(PluginProject{});
  user::SelectComboItem(Combo(1), 1);
  // Model 5 has no outputs, so the objects of O1 ({4,1,0}) and of the valve on O16 ({153,0,31})
  // must both go.
  user::SelectComboItem(Combo(16), 2);  // O16 as a thermal valve
  ChooseModel(*form, 5);
  EXPECT_FALSE(Exists(*form, {4, 1, 0}));
  EXPECT_FALSE(Exists(*form, {153, 0, 31}));
  EXPECT_EQ(Combo(1).ItemIndex(), 0);
  EXPECT_EQ(Combo(16).ItemIndex(), 0);
}

// Under the 9-output model a pair or fan coil at O9 runs past O9 and is reset;
// the fan coil at O1 stays, its partner combos hidden.
void ExpectO9ResetByNineOutputs(TForm1& form, TComboBox& o9, int item, ObjectKey o9Object) {
  TComboBox& o1 = *form.ChannelCombo(1);
  user::SelectComboItem(o1, 3);
  user::SelectComboItem(o9, item);
  ASSERT_TRUE(Exists(form, o9Object));

  ChooseModel(form, 2);

  EXPECT_EQ(o9.ItemIndex(), 0);
  EXPECT_FALSE(Exists(form, o9Object));
  EXPECT_EQ(o1.ItemIndex(), 3);
  EXPECT_TRUE(Exists(form, {4, 4, 0}));
  // The fan coil at O1 keeps its object, and its combo widens to 219 over O2 and O3, which stay
  // hidden; O4 is the next combo shown.
  EXPECT_EQ(o1.Width(), 219);
  EXPECT_FALSE(form.ChannelCombo(2)->Visible());
  EXPECT_FALSE(form.ChannelCombo(3)->Visible());
  EXPECT_TRUE(form.ChannelCombo(4)->Visible());
}

TEST_F(ModelChangeTest, TheNineOutputModelResetsABlindPairAtO9) {
  Start(PluginProject{});
  ExpectO9ResetByNineOutputs(*form, Combo(9), 2, {4, 3, 16});
}

TEST_F(ModelChangeTest, TheNineOutputModelResetsAFanCoilAtO9) {
  Start(PluginProject{});
  ExpectO9ResetByNineOutputs(*form, Combo(9), 3, {4, 4, 8});
}

// Model 1 leaves room for the fan coil on O1 through O3. Model 0 does not, so the fan coil is
// reset there and Combo 2 shows again.
TEST_F(ModelChangeTest, AFanCoilAtO1NeedsThreeOutputs) {
  Start(PluginProject{});
  user::SelectComboItem(Combo(1), 3);
  ChooseModel(*form, 1);  // 4 outputs
  EXPECT_EQ(Combo(1).ItemIndex(), 3);
  EXPECT_TRUE(Exists(*form, {4, 4, 0}));
  ChooseModel(*form, 0);  // 2 outputs
  EXPECT_EQ(Combo(1).ItemIndex(), 0);
  EXPECT_FALSE(Exists(*form, {4, 4, 0}));
  EXPECT_TRUE(Combo(2).Visible());
}

// The model's layout shows every combo of the model; the change then hides the
// second combo of each blind pair it keeps.
TEST_F(ModelChangeTest, AModelChangeKeepsTheBlindPairsPartnersHidden) {
  // Blind pairs start at O3 and O11. Model 3 shows every combo, and then the change hides partners
  // 4 and 12 and widens Combo 11 to 146.
  Start(PluginProject{});
  user::SelectComboItem(Combo(3), 2);
  user::SelectComboItem(Combo(11), 2);
  ChooseModel(*form, 3);  // 12 outputs
  for (const int n : {4, 12}) EXPECT_FALSE(Combo(n).Visible()) << n;
  for (const int n : {3, 5, 11}) EXPECT_TRUE(Combo(n).Visible()) << n;
  EXPECT_EQ(Combo(11).Width(), 146);
}

TEST_F(ModelChangeTest, AnInputPairSpansTwoColumnsAndHidesItsPartner) {
  Start(ProjectOfModel(1));
  user::SelectComboItem(Combo(17), 2);
  form->modelChange.LayoutChannelCombos();  // as the load lays them out
  EXPECT_EQ(Combo(17).Width(), 146);
  EXPECT_FALSE(Combo(18).Visible());
  EXPECT_TRUE(Combo(19).Visible());
}

// Item index -1 means no model. The layout then hides all 32 combos, and the width falls back to
// 800.
TEST_F(ModelChangeTest, NoModelShowsNoChannel) {
  Start(PluginProject{});
  form->modelSelection.ModelCombo->SetItemIndex(-1);
  form->modelChange.LayoutChannelCombos();
  form->modelChange.AdjustWindowWidth();
  for (int n = 1; n <= 32; ++n) EXPECT_FALSE(Combo(n).Visible()) << n;
  EXPECT_EQ(form->Width(), 800);
}

// A load lays out the stored model, giving width 930 with Apply at 930 - 192, and unlike a user's
// choice it leaves ProjectModified at 0.
TEST_F(ModelChangeTest, TheLoadLaysOutTheStoredModel) {
  Start(ProjectOfModel(3));  // 12 outputs
  EXPECT_EQ(form->Width(), 930);
  EXPECT_EQ(form->saveAndCloseButtons.Apply->Left(), 738);
  EXPECT_TRUE(Combo(12).Visible());
  EXPECT_FALSE(Combo(13).Visible());
  EXPECT_EQ(form->State().edits.ProjectModified, 0);
}

}  // namespace
