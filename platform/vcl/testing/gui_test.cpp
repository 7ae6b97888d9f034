// Fixture set-up: the application, the scripted dialogs and the modal runner.
#include "platform/vcl/testing/gui_test.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QStringList>
#include <QtGlobal>

#if defined(__SANITIZE_ADDRESS__)
#define VCL_TEST_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VCL_TEST_LEAK_CHECK 1
#endif
#endif
#ifdef VCL_TEST_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Fontconfig keeps its caches until exit; that is not ours to free. The start makes
// them with the leak check looking away, so that a test's exit finds no leak: matching
// the suppression below needs the symbolizer, which costs a GUI test a fifth of its
// time. The suppression still covers caches made later for fonts not yet looked up.
void MakeFontCaches() {
#ifdef VCL_TEST_LEAK_CHECK
  __lsan::ScopedDisabler fontconfigCaches;
#endif
  QFontDatabase::families();
}

}  // namespace

TApplication& TestApplication() {
  static TApplication* app = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
      qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    static int argc = 1;
    static char name[] = "vcl-test";
    static char* argv[] = {name, nullptr};
    auto* made = new TApplication(argc, argv);
    MakeFontCaches();
    return made;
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

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
