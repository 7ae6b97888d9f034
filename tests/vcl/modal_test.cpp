// Modal forms, scripted message boxes and the real nested loop.
#include <gtest/gtest-spi.h>
#include <unistd.h>

#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <fstream>

#include "tests/vcl/example_fixture.h"

namespace {

// ButtonOk carries mrOk from the layout. Its handler resets the result to mrNone unless the box
// answers IDYES, so the scripted IDYES lets ShowModal return mrOk.
TEST_F(ExampleFormTest, ModalFormTakesTheUsersAnswerToItsMessageBox) {
  form->Hide();
  form->ButtonOk->OnClick = [this](TObject*) {
    if (Application->MessageBox("Save changes?", "Confirm", MB_YESNO | MB_ICONQUESTION) != IDYES)
      form->SetModalResult(mrNone);
  };
  // The answer is queued for the next message box, and that box is logged with its text, caption
  // and flags.
  dialogs.Answer(IDYES);
  ExpectModal([](TForm& f) { user::Click(*f.RequireComponent<TButton>("ButtonOk")); });
  EXPECT_EQ(form->ShowModal(), mrOk);
  ASSERT_EQ(dialogs.Log().size(), 1u);
  EXPECT_EQ(dialogs.Log()[0].text, "Save changes?");
  EXPECT_EQ(dialogs.Log()[0].caption, "Confirm");
  EXPECT_EQ(dialogs.Log()[0].flags, MB_YESNO | MB_ICONQUESTION);
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(form->events, std::vector<String>{"FormClose"})
      << "a modal result closes through OnClose";
}

// Each case installs a handler that refuses the first close and allows the second. Two actions are
// queued for one ShowModal, and asked counts both tries.
TEST_F(ExampleFormTest, CloseHandlersCanKeepAModalFormOpen) {
  using Actor = void (*)(TForm&);
  using KeepOpenOnce = void (*)(TExampleForm&, int* asked);
  Actor clickOk = [](TForm& f) { user::Click(*f.RequireComponent<TButton>("ButtonOk")); };
  Actor closeWindow = [](TForm& f) { f.Close(); };
  struct Case {
    const char* what;
    KeepOpenOnce keepOpenOnce;
    Actor userCloses;
    int expected;
  } cases[] = {
      {"OnCloseQuery refuses a modal result",
       [](TExampleForm& f, int* asked) {
         // can becomes true only from the second call: ++*asked gives 1 and then 2, and 1 > 1 is
         // false.
         f.OnCloseQuery = [asked](TObject*, bool& can) { can = ++*asked > 1; };
       },
       clickOk, mrOk},
      {"OnClose answers caNone to the window's close",
       [](TExampleForm& f, int* asked) {
         f.OnClose = [asked](TObject*, TCloseAction& action) {
           // caNone on the first call keeps the form open. Later calls leave action as the form
           // set it.
           if (++*asked == 1) action = TCloseAction::caNone;
         };
       },
       closeWindow, mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TExampleForm dialog(nullptr);
    int asked = 0;
    c.keepOpenOnce(dialog, &asked);
    ExpectModal(c.userCloses);
    ExpectModal(c.userCloses);
    EXPECT_EQ(dialog.ShowModal(), c.expected);
    EXPECT_EQ(asked, 2) << "the second try closes the form";
    EXPECT_FALSE(dialog.Visible());
  }
}

// The outer action shows inner modally from inside the outer modal run. Queued actions are taken
// in order, so the second one runs for inner while form still reports Modal.
TEST_F(ExampleFormTest, ModalFormsNest) {
  form->Hide();
  TExampleForm inner(nullptr);
  std::vector<String> order;
  ExpectModal([&](TForm& outer) {
    order.push_back("outer shown");
    EXPECT_EQ(inner.ShowModal(), mrCancel);
    order.push_back("inner closed");
    outer.Close();
  });
  ExpectModal([&](TForm& f) {
    order.push_back("inner shown");
    EXPECT_TRUE(form->Modal());
    f.Close();
  });
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_EQ(order, (std::vector<String>{"outer shown", "inner shown", "inner closed"}));
  // Only form's own events are checked. inner is a separate TExampleForm.
  EXPECT_EQ(form->events, std::vector<String>{"FormClose"});
}

TEST_F(ExampleFormTest, RealModalLoopEndsWhenTheUserClicksOk) {
  form->Hide();
  // Removing the scripted runner makes ShowModal run a real nested event loop. singleShot with 0
  // queues the click to run once that loop turns, since ShowModal blocks until the loop ends.
  TForm::SetModalRunner(nullptr);
  QTimer::singleShot(0, [this] { user::Click(*form->ButtonOk); });
  EXPECT_EQ(form->ShowModal(), mrOk);
}

TEST_F(ExampleFormTest, WindowCloseButtonAsksTheFormAndShowsWhatItsHandlersThrow) {
  // The exception thrown while the window closes is caught and shown as a message box, with a full
  // stop added. That box is answered with IDOK, and the close is refused, so the form stays
  // visible.
  form->OnCloseQuery = [](TObject*, bool&) { throw Exception("The device is still busy"); };
  dialogs.Answer(IDOK);
  EXPECT_NO_THROW(form->Widget()->close());
  ASSERT_EQ(dialogs.Log().size(), 1u);
  EXPECT_EQ(dialogs.Log()[0].text, "The device is still busy.");
  EXPECT_TRUE(form->Visible());
  // Without the handler, the same close goes through and fires OnClose (FormClose) once.
  form->OnCloseQuery = nullptr;
  form->Widget()->close();
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(form->events, std::vector<String>{"FormClose"});
}

// ShowModal needs a hidden form. The fixture's form is visible, so the call throws and Modal stays
// false.
TEST_F(ExampleFormTest, AVisibleFormCannotBecomeModal) {
  ASSERT_TRUE(form->Visible());
  EXPECT_THROW(form->ShowModal(), Exception);
  EXPECT_FALSE(form->Modal());
}

// caNone keeps the form open. Clearing the handler lets the next Close hide it.
TEST_F(ExampleFormTest, CloseActionNoneKeepsTheFormOpen) {
  form->OnClose = [](TObject*, TCloseAction& action) { action = TCloseAction::caNone; };
  form->Close();
  EXPECT_TRUE(form->Visible());
  form->OnClose = nullptr;
  form->Close();
  EXPECT_FALSE(form->Visible());
}

// Each scripting fault is a nonfatal failure. An unanswered box returns IDCANCEL, an IDYES (6)
// answer finds no button on an MB_OK box, an unanswered file dialog returns false, a modal form
// with no queued action returns mrCancel, and an action that does not close the form leaves it
// open.
TEST_F(GuiTest, UnansweredOrMisansweredBoxesAndUnexpectedModalFormsFailTheTest) {
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(Application->MessageBox("Lost?", "INFO", MB_OK), IDCANCEL),
                          "Unanswered message box \"INFO\": Lost?");
  dialogs.Answer(IDYES);
  EXPECT_NONFATAL_FAILURE(Application->MessageBox("Saved.", "INFO", MB_OK),
                          "has no button for the answer 6");
  TOpenDialog open(nullptr);
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(open.Execute()), "Unanswered file dialog");
  TForm stray(nullptr);
  stray.SetName("Stray");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(stray.ShowModal(), mrCancel), "Unexpected modal form Stray");
  ExpectModal([](TForm&) {});
  EXPECT_NONFATAL_FAILURE(stray.ShowModal(), "Modal form Stray was left open");
  dialogs.ClearLog();
}

// Choices are queued in order. The first Execute takes /tmp/mine and adds DefaultExt because the
// name has no suffix. The second takes std::nullopt, a cancel, and returns false. The dialog
// itself is logged with caption "Save" and its title as text.
TEST_F(GuiTest, FileDialogsReturnTheScriptedChoice) {
  TSaveDialog save(nullptr);
  save.SetDefaultExt("Tavrintmplt");
  save.SetTitle("Save Template");
  dialogs.ChooseFile("/tmp/mine");
  dialogs.ChooseFile(std::nullopt);
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), "/tmp/mine.Tavrintmplt");
  EXPECT_FALSE(save.Execute());
  EXPECT_EQ(dialogs.Log()[0].caption, "Save");
  EXPECT_EQ(dialogs.Log()[0].text, "Save Template");
}

// The question is asked for the name the save writes, with its suffix: a name
// typed without it never replaces a file unasked. No brings the dialog back.
TEST_F(GuiTest, SaveDialogAsksBeforeReplacingTheFileItWillReallyWrite) {
  // A folder per process id keeps concurrent runs from sharing the existing file.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("save-dialog-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const String existing = (folder / "Office.Tavrintmplt").string();
  std::ofstream(existing) << "kept";
  struct Case {
    const char* name;
    TOpenOptions options;
    // chosen feeds successive dialog appearances, answers feeds the replace questions, and
    // questions is how many questions are expected.
    std::vector<std::optional<String>> chosen;
    std::vector<int> answers;
    bool executed;
    std::size_t questions;
  };
  const String typed = (folder / "Office").string();
  const String other = (folder / "Other").string();
  // A name typed without the suffix still asks, because the default suffix turns it into the
  // existing file. Answering No brings the dialog back with the next choice: a cancel returns
  // false, and Other asks nothing because that file does not exist.
  const Case cases[] = {
      {"typed without suffix, Yes", ofOverwritePrompt, {typed}, {IDYES}, true, 1},
      {"typed with suffix, Yes", ofOverwritePrompt, {existing}, {IDYES}, true, 1},
      {"No, then cancelled", ofOverwritePrompt, {typed, std::nullopt}, {IDNO}, false, 1},
      {"No, then a new name", ofOverwritePrompt, {typed, other}, {IDNO}, true, 1},
      {"no prompt asked for", 0, {typed}, {}, true, 0},
      {"a new name", ofOverwritePrompt, {other}, {}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSaveDialog save(nullptr);
    save.SetDefaultExt("Tavrintmplt");
    save.SetTitle("Saving Template");
    save.SetOptions(c.options);
    dialogs.ClearLog();
    for (const auto& file : c.chosen) dialogs.ChooseFile(file);
    for (int answer : c.answers) dialogs.Answer(answer);
    EXPECT_EQ(save.Execute(), c.executed);
    std::vector<String> questions;
    // Only records captioned with the dialog's title are replace questions. The dialog's own
    // record is captioned "Save".
    for (const DialogRecord& record : dialogs.Log())
      if (record.caption == "Saving Template") questions.push_back(record.text);
    EXPECT_EQ(questions,
              std::vector<String>(c.questions,
                                  existing + " already exists.\r\nDo you want to replace it?"));
    // No queued answer may be left over, so there was never one question fewer than scripted.
    EXPECT_EQ(dialogs.PendingAnswers(), 0u);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
