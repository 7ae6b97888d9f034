// The script editor: opening from a script memo, Save, Discard and Spell Check
// through the compile check, the wizard panel and every wizard's lines.
#include "tests/ostrel/script_editor_fixture.h"

namespace {

TEST_F(ScriptEditorTest, StairsLightWizardAppendsItsLinesWithTheStartTexts) {
  StartWithMemo("");
  Edit([&](TVEdicion& e) {
    EXPECT_FALSE(e.Panel2->Visible());
    // SpeedButton28 opens the wizard panel, Panel2; choosing a wizard appends its lines and hides
    // the panel again.
    user::Click(*e.SpeedButton28);
    EXPECT_TRUE(e.Panel2->Showing());
    user::Click(Control<TSpeedButton>(e, "SpeedButton4"));
    EXPECT_EQ(Lines(*e.MemoEdicion),
              (std::vector<std::string>{"Stairs_Light_NO_Retrigger:", "", "\tif (Param!=1)",
                                        "\tgoto exit;", "Enciende O1;", "Espera 25;", "Apaga O1;",
                                        "exit:"}));
    EXPECT_FALSE(e.Panel2->Visible());
    // SpeedButton2, Discard Script by its hint, closes the editor at the end of each Edit.
    user::Click(*e.SpeedButton2);
  });
}

// Each wizard with the edits at their start texts, appended below a line that
// is already there: its label, its length and the lines its edits go into.
TEST_F(ScriptEditorTest, EveryWizardAppendsBelowTheTextAndHidesThePanel) {
  struct Line {
    // Counted from the first appended line, so it is found at lines[1 + index] in the memo.
    std::size_t index;  // within the appended lines
    const char* text;
  };
  struct Case {
    const char* button;
    std::size_t count;
    std::vector<Line> lines;
  };
  const Case cases[] = {
      {"SpeedButton4",
       8,
       {{0, "Stairs_Light_NO_Retrigger:"}, {4, "Enciende O1;"}, {5, "Espera 25;"}}},
      {"SpeedButton5",
       26,
       {{0, "Stairs_Light_Retrigger:"},
        {5, "Enciende O1;"},
        {12, "\tVar1=25;"},
        {19, "\tEspera 1;"},
        {25, "Apaga O1;"}}},
      {"SpeedButton6",
       38,
       {{0, "Intruder_Alarm:"},
        {5, "Var1=3;"},
        {9, "Enciende O1;"},
        {11, "Var2=25;"},
        {16, "\tif(Var2>0)"},
        {37, "Apaga O1;"}}},
      {"SpeedButton7",
       50,
       {{0, "Movil_Average_Algorithm_4Steps:"},
        {7, "Envia_Telegrama(1/1/1,DPT5,Param,write);"},
        {46, "Envia_Telegrama(1/1/1,DPT5,Var5,write);"},
        {49, "goto loop;"}}},
      {"SpeedButton8",
       47,
       {{0, "Custom_FanCoil:"},
        {8, "if (Var4<=5)"},
        {19, "if(Var4>=175)"},
        {27, "Apaga O1;"},
        {29, "Apaga O3;"},
        {31, "Var3=5;"},
        {41, "Enciende O2;"}}},
      {"SpeedButton9",
       14,
       {{0, "Delay_ON__Delay_OFF:"},
        {5, "Espera 1;"},
        {6, "Apaga O1;"},
        {10, "Espera 1;"},
        {11, "Enciende O1;"},
        {13, "end:"}}},
      {"SpeedButton10",
       22,
       {{0, "Cascaded_OR_Sample:"}, {14, "Enciende O1;"}, {18, "Apaga O1;"}, {21, "end:"}}},
      {"SpeedButton11",
       19,
       {{0, "Cascaded_AND_Sample:"}, {5, "if (Param==6)"}, {11, "Enciende O1;"}, {18, "end:"}}},
      {"SpeedButton13",
       22,
       {{0, "Long_Push__Short_Push:"},
        {7, "if (Var1>=3)"},
        {16, "Envia_Telegrama(1/1/1,DPT1,1,write);"},
        {20, "Envia_Telegrama(1/1/1,DPT1,1,write);"}}},
  };
  StartWithMemo("");
  Edit([&](TVEdicion& e) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.button);
      // Each case resets the memo to one line, so the template starts at index 1 and the memo ends
      // with 1 + count lines.
      e.MemoEdicion->SetText("Var1=1;");
      // The panel hides after each wizard, so it is reopened before every button.
      user::Click(*e.SpeedButton28);
      user::Click(Control<TSpeedButton>(e, c.button));
      const std::vector<std::string> lines = Lines(*e.MemoEdicion);
      ASSERT_EQ(lines.size(), 1 + c.count);
      EXPECT_EQ(lines[0], "Var1=1;") << "the text stays and the template goes below";
      for (const Line& line : c.lines) EXPECT_EQ(lines[1 + line.index], line.text);
      EXPECT_FALSE(e.Panel2->Visible());
    }
    user::Click(*e.SpeedButton2);
  });
}

TEST_F(ScriptEditorTest, WizardTakesTheEditsAsTypedAndAppendsAgainOnASecondPress) {
  StartWithMemo("");
  Edit([&](TVEdicion& e) {
    user::Click(*e.SpeedButton28);
    // The edits' text goes in as typed, spaces included, so " O5 " gives "Apaga  O5 ;" with two
    // spaces.
    user::TypeText(Control<TEdit>(e, "Edit15"), " O5 ");
    user::TypeText(Control<TEdit>(e, "Edit14"), "x");
    user::Click(Control<TSpeedButton>(e, "SpeedButton9"));
    // The second press appends another 14 lines below the first 14, making 28, with the label
    // again at index 14.
    user::Click(*e.SpeedButton28);
    user::Click(Control<TSpeedButton>(e, "SpeedButton9"));
    const std::vector<std::string> lines = Lines(*e.MemoEdicion);
    ASSERT_EQ(lines.size(), 28u);
    EXPECT_EQ(lines[5], "Espera x;");
    EXPECT_EQ(lines[6], "Apaga  O5 ;");
    EXPECT_EQ(lines[14], "Delay_ON__Delay_OFF:");
    EXPECT_EQ(lines[25], "Enciende  O5 ;");
    // The panel is reopened before closing, so the next opening is expected to find it still
    // visible.
    user::Click(*e.SpeedButton28);
    user::Click(*e.SpeedButton2);
  });
  // The edits and the open panel are as the last use left them.
  Edit([&](TVEdicion& e) {
    EXPECT_TRUE(e.Panel2->Visible());
    EXPECT_EQ(Control<TEdit>(e, "Edit15").Text(), " O5 ");
    EXPECT_TRUE(Lines(*e.MemoEdicion).empty()) << "each opening takes the memo's text";
    user::Click(*e.SpeedButton2);
  });
}

TEST_F(ScriptEditorTest, SaveDiscardAndSpellCheckOutcomes) {
  const char* const kOld = "apaga o2;";
  const char* const kFaulty = "var1 = 1\r\nvar2 = 2;";
  struct Case {
    const char* name;
    const char* typed;
    // Pointer to the TVEdicion member that holds the button, so one case table covers Save (1),
    // Discard (2) and Spell Check (3).
    TSpeedButton* TVEdicion::*button;
    bool fails;        // the compiler's box shows
    bool stays;        // the editor is still open afterwards
    const char* memo;  // the memo's text once the editor is closed
  };
  const Case cases[] = {
      {"save", "enciende o1;", &TVEdicion::SpeedButton1, false, false, "enciende o1;"},
      {"save error", kFaulty, &TVEdicion::SpeedButton1, true, true, kOld},
      {"save empty", "", &TVEdicion::SpeedButton1, false, false, ""},
      {"discard", "enciende o1;", &TVEdicion::SpeedButton2, false, false, kOld},
      {"check", "enciende o1;", &TVEdicion::SpeedButton3, false, true, kOld},
      {"check error", kFaulty, &TVEdicion::SpeedButton3, true, true, kOld},
  };
  StartWithMemo(kOld);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memo->SetText(kOld);
    dialogs.ClearLog();
    form->State().ScriptCheckName = "Bit Script O1";
    form->scriptCheck.MemoInterpretado->SetText("untouched");
    if (c.fails) dialogs.Answer(IDOK);
    Edit([&](TVEdicion& e) {
      EXPECT_EQ(e.MemoEdicion->Text(), kOld);
      EXPECT_EQ(memo->Color(), static_cast<TColor>(0xC0DCC0)) << "the memo being edited";
      // Tag starts at 0 on each opening; after closing it is 1 only for a successful Save.
      EXPECT_EQ(e.Tag(), 0);
      e.MemoEdicion->SetText(c.typed);
      user::Click(*(e.*c.button));
      EXPECT_EQ(e.ModalResult() == mrNone, c.stays) << "Save or Discard closes it";
      // Once Save or Discard has closed the editor, the lambda returns; otherwise the text must be
      // as typed and the source memo unchanged until Discard.
      if (!c.stays) return;
      EXPECT_EQ(e.MemoEdicion->Text(), c.typed) << "a failed check changes nothing";
      EXPECT_EQ(memo->Text(), kOld);
      user::Click(*e.SpeedButton2);
    });
    EXPECT_EQ(memo->Text(), c.memo);
    // Tag ends at 1 only after a Save that passes the check, the empty text included; Discard and
    // Spell Check leave it at 0.
    EXPECT_EQ(editor->Tag(), c.button == &TVEdicion::SpeedButton1 && !c.fails ? 1 : 0);
    ASSERT_EQ(dialogs.Log().size(), c.fails ? 1u : 0u);
    if (c.fails) {
      EXPECT_EQ(dialogs.Log()[0].text.rfind("---Error line(", 0), 0u) << dialogs.Log()[0].text;
      EXPECT_EQ(dialogs.Log()[0].caption, "Sintax Error");
    }
    // The compiler runs for any non-empty text except on Discard, shown by MemoInterpretado no
    // longer reading "untouched"; an empty Save skips it.
    const bool compiled = *c.typed != '\0' && c.button != &TVEdicion::SpeedButton2;
    EXPECT_EQ(form->scriptCheck.MemoInterpretado->Text() != "untouched", compiled);
  }
}

// The compiler's buffer holds 2,047 bytes: a longer text is refused whole, by
// Save and by Spell Check alike, with the message the main Save gives.
TEST_F(ScriptEditorTest, TextLongerThanTheCompilerTakesIsRefused) {
  // The 12 characters of the command plus 2035 spaces make exactly 2047; one more space makes
  // 2048.
  const std::string fits = "enciende o1;" + std::string(2047 - 12, ' ');
  const std::string tooLong = fits + " ";
  StartWithMemo("");
  Edit([&](TVEdicion& e) {
    // Spell Check is tried first, then Save; both must leave the editor open, with ModalResult at
    // mrNone.
    for (TSpeedButton* button : {e.SpeedButton3, e.SpeedButton1}) {
      dialogs.ClearLog();
      dialogs.Answer(IDOK);
      e.MemoEdicion->SetText(tooLong);
      user::Click(*button);
      ASSERT_EQ(dialogs.Log().size(), 1u);
      EXPECT_EQ(dialogs.Log()[0].text, "---Error line(1): script text longer than 2047 characters");
      EXPECT_EQ(dialogs.Log()[0].caption, "Oversize Error");
      EXPECT_EQ(e.ModalResult(), mrNone);
    }
    // A text of exactly 2047 characters is accepted and saved into the memo.
    e.MemoEdicion->SetText(fits);
    user::Click(*e.SpeedButton1);
  });
  EXPECT_EQ(memo->Text(), fits);
}

TEST_F(ScriptEditorTest, OnlyClicksOpenTheEditorAndASecondOpenIsIgnored) {
  StartWithMemo("enciende o1;");
  // Focus alone must not open the editor, so no modal form is queued for it.
  user::Focus(*memo);  // no modal form is expected
  Edit([&](TVEdicion& e) {
    // The second event of a double click, while the editor is shown.
    form->MemoScriptBit1Enter(memo);
    EXPECT_TRUE(e.Visible());
    user::Click(*e.SpeedButton2);
  });
  // Two modal openings are queued before the double click, each answered with Discard.
  ExpectModal([](TForm& e) { user::Click(*static_cast<TVEdicion&>(e).SpeedButton2); });
  ExpectModal([](TForm& e) { user::Click(*static_cast<TVEdicion&>(e).SpeedButton2); });
  user::DoubleClick(*memo);
}

TEST_F(ScriptEditorTest, LeavingAMemoSetsBackItsHeightAndColour) {
  StartWithMemo("");
  Edit([](TVEdicion& e) { user::Click(*e.SpeedButton2); });
  // The sizes are moved off their usual values first, so the return to 89 and 473 on leaving can
  // be seen.
  memo->SetHeight(200);
  group->SetHeight(300);
  user::Focus(*memo);
  user::Focus(*form->modelSelection.ModelCombo);
  EXPECT_EQ(memo->Height(), 89);
  EXPECT_EQ(group->Height(), 473);
  EXPECT_EQ(memo->Color(), clWindow);
}

TEST_F(ScriptEditorTest, EditorIsABorderlessTranslucentWindowOnTop) {
  StartWithMemo("");
  EXPECT_EQ(editor->Width(), 862);
  EXPECT_EQ(editor->Height(), 473);
  EXPECT_EQ(editor->BorderStyle(), TFormBorderStyle::bsNone);
  EXPECT_EQ(editor->FormStyle(), TFormStyle::fsStayOnTop);
  EXPECT_TRUE(editor->AlphaBlend());
  EXPECT_EQ(editor->AlphaBlendValue(), 240);
  EXPECT_EQ(editor->Position(), TPosition::poScreenCenter);
  EXPECT_TRUE(editor->MemoEdicion->WantTabs());
  EXPECT_FALSE(editor->MemoEdicion->WordWrap());
  EXPECT_EQ(editor->MemoEdicion->Font().Height(), -16);
  const std::pair<TSpeedButton*, const char*> hints[] = {
      {editor->SpeedButton1, "Save Script"},
      {editor->SpeedButton2, "Discard Script"},
      {editor->SpeedButton3, "Spell Check"},
      {editor->SpeedButton28, "Wizard and Samples"}};
  for (const auto& [button, hint] : hints) EXPECT_EQ(button->Hint(), hint);
  Edit([](TVEdicion& e) {
    user::TypeText(*e.MemoEdicion, "if (Param==1)\r\tgoto end;");
    EXPECT_EQ(e.MemoEdicion->Lines()[1], "\tgoto end;") << "the tab is kept";
    user::Click(*e.SpeedButton2);
  });
}

}  // namespace
