// The custom scene window: the scenes it keeps for the run, the rows of the
// model's outputs, and the scene wizard's script lines.
#include "tests/ostrel/script_editor_fixture.h"

namespace {

// Declared in the order of each output's three radio buttons, so On is 0, Off 1 and NoChange 2
// when added to the output's base.
enum Choice { On, Off, NoChange };

class CustomSceneTest : public ScriptEditorTest {
 protected:
  // Each output owns three consecutive buttons numbered from 1. For example, output 2's Off is
  // RadioButton 3*(2-1)+1+1 = RadioButton5, and output 16's NoChange is RadioButton48.
  TRadioButton& Radio(int output, Choice choice) {
    return Control<TRadioButton>(*scenes,
                                 "RadioButton" + std::to_string(3 * (output - 1) + choice + 1));
  }

  // Shows the window as the wizard does; `actor` works in it and closes it.
  void OpenScenes(std::function<void(TForm2&)> actor) {
    // The expectation goes in before ShowModal, because the actor runs while the modal call is
    // under way.
    ExpectModal([actor](TForm& shown) { actor(static_cast<TForm2&>(shown)); });
    scenes->ShowModal();
  }

  // These are the stored values of one scene, one per output, and not the radios: 0 for no change,
  // 1 for on and 2 for off, as the tests below read them.
  const auto& Row(int scene) { return scenes->CustomSceneMatrix[static_cast<std::size_t>(scene)]; }
};

TEST_F(CustomSceneTest, FirstOpeningShowsSceneZeroWithNoChangeEverywhere) {
  StartWithMemo("");
  // Model item 4 has 16 outputs, so every output's row is shown.
  form->modelSelection.ModelCombo->SetItemIndex(4);
  OpenScenes([&](TForm2& w) {
    EXPECT_EQ(w.ListBox1->ItemIndex(), 0);
    EXPECT_EQ(w.Color(), static_cast<TColor>(0x793604));
    EXPECT_TRUE(w.Button1->Default()) << "Enter presses OK";
    for (int output = 1; output <= 16; ++output) {
      EXPECT_TRUE(Radio(output, NoChange).Checked()) << output;
      EXPECT_FALSE(Radio(output, On).Checked() || Radio(output, Off).Checked());
    }
    user::Click(*w.Button1);
  });
  for (int s = 0; s < 16; ++s)
    for (std::int32_t v : Row(s)) EXPECT_EQ(v, 0);
}

TEST_F(CustomSceneTest, ChoosingASceneStoresTheShownOneAndOkStoresAndCloses) {
  StartWithMemo("");
  form->modelSelection.ModelCombo->SetItemIndex(4);
  OpenScenes([&](TForm2& w) {
    user::Click(Radio(1, On));
    // Leaving scene 0 stores its radios first; then scene 2's stored values, all 0, are loaded
    // into the radios.
    user::ClickListRow(*w.ListBox1, 2);
    EXPECT_TRUE(Radio(1, NoChange).Checked()) << "scene 2 is shown";
    user::Click(Radio(2, Off));
    user::Click(Radio(16, On));
    user::Click(*w.Button1);
  });
  // Output 1's On went to scene 0 at the list click. Output 2's Off and output 16's On went to
  // scene 2 at OK.
  EXPECT_EQ(Row(0)[0], 1);
  EXPECT_EQ(Row(2)[1], 2);
  EXPECT_EQ(Row(2)[15], 1);
  EXPECT_EQ(Row(2)[0], 0);
  // The next opening shows scene 0 again; choosing a scene stores scene 0.
  OpenScenes([&](TForm2& w) {
    EXPECT_TRUE(Radio(1, On).Checked());
    user::Click(Radio(3, Off));
    user::ClickListRow(*w.ListBox1, 2);
    EXPECT_TRUE(Radio(2, Off).Checked());
    user::Click(Radio(2, On));
    w.Close();  // not OK: the shown scene is not stored
  });
  // Output 3's Off reached scene 0 at the list click, while output 2's switch to On in scene 2 was
  // dropped with the close.
  EXPECT_EQ(Row(0)[2], 2);
  EXPECT_EQ(Row(2)[1], 2);
}

TEST_F(CustomSceneTest, RowsFollowTheModelAndHiddenRowsKeepTheirValues) {
  StartWithMemo("");
  // Output 6 of scene 0 is set to off before any model is chosen, so the loop can check that
  // showing fewer outputs never clears it.
  scenes->CustomSceneMatrix[0][5] = 2;
  struct Case {
    int model;
    int shown;
  };
  // Each model index is paired with the outputs its rows show: 2, 4, 9 and 12, none for the
  // input-only model 5, and none with no model chosen.
  for (const Case c : {Case{0, 2}, Case{1, 4}, Case{2, 9}, Case{3, 12}, Case{5, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.model);
    form->modelSelection.ModelCombo->SetItemIndex(c.model);
    OpenScenes([&](TForm2& w) {
      for (int output = 1; output <= 16; ++output) {
        EXPECT_EQ(Radio(output, On).Showing(), output <= c.shown) << output;
        // Output n's caption is Label n+3, so outputs 1 to 16 use Label4 to Label19.
        EXPECT_EQ(Control<TLabel>(w, "Label" + std::to_string(output + 3)).Visible(),
                  output <= c.shown);
      }
      user::Click(*w.Button1);
    });
    EXPECT_EQ(Row(0)[5], 2);
  }
}

// Decision: a list index outside the scenes is ignored, never used.
TEST_F(CustomSceneTest, NoSceneSelectedStoresAndLoadsNothing) {
  StartWithMemo("");
  form->modelSelection.ModelCombo->SetItemIndex(4);
  OpenScenes([&](TForm2& w) {
    user::Click(Radio(1, On));
    w.ListBox1->SetItemIndex(-1);
    // The handler is called by hand after the index is cleared, so it sees -1.
    w.ListBox1Click(w.ListBox1);
    EXPECT_EQ(w.ShownCustomScene, 0);
    user::Click(*w.Button1);
  });
  // Even OK stores nothing while the list has no scene selected, so output 1's On reaches no
  // scene.
  for (int s = 0; s < 16; ++s)
    for (std::int32_t v : Row(s)) EXPECT_EQ(v, 0);
}

TEST_F(CustomSceneTest, SceneWizardWritesTheScenesBelowTheText) {
  StartWithMemo("Var1=1;");
  form->modelSelection.ModelCombo->SetItemIndex(4);
  ExpectModal([](TForm& shown) {
    auto& e = static_cast<TVEdicion&>(shown);
    user::Click(*e.SpeedButton28);
    user::Click(*e.RequireComponent<TSpeedButton>("SpeedButton12"));
    EXPECT_FALSE(e.Panel2->Visible());
    user::Click(*e.SpeedButton1);
  });
  ExpectModal([&](TForm& shown) {
    auto& w = static_cast<TForm2&>(shown);
    user::Click(Radio(1, On));
    user::ClickListRow(*w.ListBox1, 2);
    user::Click(Radio(2, Off));
    user::Click(*w.Button1);
  });
  user::Click(*memo);
  // The text typed before stays first. Then come one test and jump per scene with a choice, a jump
  // to salida, one labelled block per such scene with enciende for on and apaga for off, and the
  // salida label.
  EXPECT_EQ(Lines(*memo),
            (std::vector<std::string>{
                "Var1=1;", "Custom_Scene:", "", "if (Param==0)", "goto escena0;", "if (Param==2)",
                "goto escena2;", "goto salida;", "", "escena0:", "enciende O1;", "goto salida;", "",
                "escena2:", "apaga O2;", "goto salida;", "", "salida:"}));
}

TEST_F(CustomSceneTest, SceneWizardWithNoSceneWritesFiveLines) {
  StartWithMemo("");
  ExpectModal([](TForm& shown) {
    auto& e = static_cast<TVEdicion&>(shown);
    user::Click(*e.SpeedButton28);
    user::Click(*e.RequireComponent<TSpeedButton>("SpeedButton12"));
    user::Click(*e.SpeedButton1);
  });
  // Closing without OK leaves no scene with a choice, so only the header, the jump, the label and
  // two blank lines are written.
  ExpectModal([](TForm& shown) { static_cast<TForm2&>(shown).Close(); });
  user::Click(*memo);
  EXPECT_EQ(Lines(*memo),
            (std::vector<std::string>{"Custom_Scene:", "", "goto salida;", "", "salida:"}));
}

}  // namespace
