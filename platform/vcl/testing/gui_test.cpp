// Fixture set-up: the application, the scripted dialogs and the modal runner.
#include "platform/vcl/testing/gui_test.h"

#include <QByteArray>
#include <QtGlobal>

TApplication& TestApplication() {
  static TApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    static int argc = 1;
    static char name[] = "vcl-test";
    static char* argv[] = {name, nullptr};
    return new TApplication(argc, argv);
  }();
  return *app;
}

void GuiTest::SetUp() {
  TestApplication();
  previousDialogs_ = SetDialogService(&dialogs);
  TForm::SetModalRunner([this](TForm& form) {
    if (modalActors_.empty()) {
      ADD_FAILURE() << "Unexpected modal form " << form.Name();
      return;
    }
    auto actor = std::move(modalActors_.front());
    modalActors_.pop_front();
    actor(form);
    user::Pump();
    if (form.ModalResult() == mrNone)
      ADD_FAILURE() << "Modal form " << form.Name() << " was left open";
  });
}

void GuiTest::TearDown() {
  EXPECT_EQ(dialogs.PendingAnswers(), 0u) << "scripted dialog answers were not used";
  EXPECT_TRUE(modalActors_.empty()) << "an expected modal form was never shown";
  TForm::SetModalRunner(nullptr);
  SetDialogService(previousDialogs_);
}

// Fontconfig keeps its caches until exit; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
