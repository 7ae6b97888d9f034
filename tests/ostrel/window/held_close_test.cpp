// The window's close box clicked while an exchange with the plug-in runs: the
// close waits until the exchange has ended and is then carried out, so the
// plug-in receives the whole exchange and only then its end.
#include <unistd.h>

#include <filesystem>

#include "ostrel/project/templates.h"
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

namespace fs = std::filesystem;

struct HeldCloseCase {
  const char* name;
  int closeAtPause;  // the write, counted from the user's action, before which the close comes
  void (*act)(class HeldCloseTest& test);  // after the start; nothing: the start-up load itself
  std::vector<std::uint8_t> lastSent;      // the end of the exchange, then the end of the run
};

class HeldCloseTest : public MainWindowTest, public ::testing::WithParamInterface<HeldCloseCase> {
 public:
  // For the cases' actions.
  using MainWindowTest::AnswerDownload;
  using MainWindowTest::form;

  HeldCloseTest() : root(fs::temp_directory_path() / ("held-close-" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    fs::create_directories(root);
  }
  ~HeldCloseTest() override { fs::remove_all(root); }

  // The user clicks the close box when the program pauses before its `nth`
  // pipe write from now on.
  void CloseBoxAtPause(int nth) {
    pauses = 0;
    pipe.onPause = [this, nth] {
      if (++pauses != nth) return;
      closeAskedDuring = form->State().exchangeRunning();
      user::CloseBox(*form);
      stillOpen = form->Visible();
    };
  }

  std::vector<std::uint8_t> LastSent(std::size_t count) const {
    const auto received = server.received();
    std::vector<std::uint8_t> codes;
    for (std::size_t i = received.size() - std::min(count, received.size()); i < received.size();
         ++i)
      codes.push_back(received[i][0]);
    return codes;
  }

  fs::path root;
  int pauses = 0;
  bool closeAskedDuring = false;
  bool stillOpen = false;
};

void LoadTemplate(HeldCloseTest& t) {
  ASSERT_TRUE(SaveTemplate(t.root.string(), "Office.Tavrintmplt", t.form->Data().blob).ok);
  t.form->State().baggage = {t.root.string() + "/", true};
  t.form->FileListBox1Change(nullptr);
  user::ActivatePage(*t.form->PageControl, 5);
  user::ClickListRow(*t.form->templatesPage.ListTemplates, 0);
  user::Click(*t.form->RequireComponent<TSpeedButton>("SpeedButton8"));
}

void Save(HeldCloseTest& t) { user::Click(*t.form->saveAndCloseButtons.Apply); }

void Download(HeldCloseTest& t) {
  t.AnswerDownload(0x1105, 0);
  t.form->Debug->SetTabVisible(true);
  user::ActivatePage(*t.form->PageControl, t.form->Debug->PageIndex());
  user::Click(*t.form->debugPage.EnviaProg);
}

TEST_P(HeldCloseTest, WaitsForTheEndOfTheExchangeThenClosesTheWindow) {
  const HeldCloseCase& c = GetParam();
  if (!c.act) CloseBoxAtPause(c.closeAtPause);
  Start(PluginProject{});
  if (c.act) {
    CloseBoxAtPause(c.closeAtPause);
    c.act(*this);
  }
  EXPECT_TRUE(closeAskedDuring);
  EXPECT_TRUE(stillOpen) << "the close waits for the exchange";
  ASSERT_TRUE(server.waitUntilClientGone(kPatience));
  EXPECT_EQ(LastSent(c.lastSent.size()), c.lastSent);
  EXPECT_FALSE(form->Visible());
  EXPECT_FALSE(form->State().closeRequested);
}

INSTANTIATE_TEST_SUITE_P(
    Exchanges, HeldCloseTest,
    ::testing::Values(
        HeldCloseCase{"StartUpLoad", 1, nullptr, {CmdGetFlagTable, CmdEndExchange}},
        HeldCloseCase{"TemplateLoad", 1, &LoadTemplate, {CmdGetListB, CmdEndExchange}},
        HeldCloseCase{"Save", 1, &Save, {CmdStoreBlob, CmdEndExchange}},
        // Between two window writes of the first module page.
        HeldCloseCase{
            "Download", 10, &Download, {CmdWriteControl, CmdCloseConnection, CmdEndExchange}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
