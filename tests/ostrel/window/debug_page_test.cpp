// The Debug page: the image dump and its page buttons, the object and
// association lists, the object requests, and the download of the module pages
// through the plug-in's live connection.
#include <unistd.h>

#include <filesystem>

#include "ostrel/project/device_download.h"
#include "ostrel/project/script_slot.h"
#include "ostrel/project/templates.h"
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

constexpr std::uint16_t kAddress = 0x1105;

class DebugPageTest : public MainWindowTest {
 protected:
  // The hall light, the Debug page shown, and the plug-in answering the
  // download as it does when the device is there.
  void StartDebugPage() {
    Start(PluginProject{});
    AnswerDownload(kAddress, 0);
    form->Debug->SetTabVisible(true);
    user::ActivatePage(*form->PageControl, form->Debug->PageIndex());
  }

  // The hall light gets `count` group addresses (15 fit a module page).
  void SetAssociations(int count) {
    AssociationTable& table = form->Data().associations;
    table.clear();
    for (int entry = 0; entry < count; ++entry)
      table.set(static_cast<std::size_t>(entry), 1, static_cast<std::uint16_t>(0x0801 + entry));
  }

  // What the plug-in read from the click on.
  // What a click sent. The peer records a message the program does not wait on
  // only after the program has gone on, so the `expected` count is waited for.
  std::vector<Bytes> SentBy(TControl& button, std::size_t expected) {
    const std::size_t before = server.received().size();
    form->ClearLog();
    user::Click(button);
    server.waitForMessages(before + expected, kPatience);
    const auto received = server.received();
    return {received.begin() + static_cast<std::ptrdiff_t>(before), received.end()};
  }

  std::string DumpLine(int line) const { return form->debugPage.Memo_Volcado->Lines()[line]; }

  static std::string FreeDumpLine() {
    std::string line = "     ";
    for (int i = 0; i < 16; ++i) line += "FF ";
    return line;
  }
  bool DumpShowsAFreePage() const {
    const TStrings& lines = form->debugPage.Memo_Volcado->Lines();
    for (int line = 1; line < lines.Count(); ++line)
      if (lines[line] != FreeDumpLine()) return false;
    return lines.Count() == 17;
  }
};

TEST_F(DebugPageTest, DownloadWritesEachModulePageThroughTheLiveConnectionInOrder) {
  StartDebugPage();
  SetAssociations(31);  // three module pages: 15, 15 and 1
  const auto sent = SentBy(*form->debugPage.EnviaProg, 103);

  ASSERT_EQ(sent.size(), 103u);
  EXPECT_EQ(sent[0][0], CmdGetPhysicalAddress);
  EXPECT_EQ(sent[1][0], CmdOpenConnection);
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    const Bytes& select = sent[2 + 33 * static_cast<std::size_t>(page)];
    ASSERT_EQ(select.size(), kShortMessageSize);
    EXPECT_EQ(select[0], CmdWriteControl);
    EXPECT_EQ(select[2] | select[3] << 8, 7);
    EXPECT_EQ(select[6], page);
    EXPECT_TRUE(
        std::all_of(select.begin() + 7, select.begin() + 13, [](auto b) { return b == 0; }));
    const auto image = form->debugPage.Image->page(static_cast<std::size_t>(page));
    for (std::size_t write = 0; write < 32; ++write) {
      const Bytes& window = sent[3 + 33 * static_cast<std::size_t>(page) + write];
      ASSERT_EQ(window.size(), kWindowMessageSize);
      EXPECT_EQ(window[0], CmdWriteWindow);
      EXPECT_EQ(window[2] | window[3] << 8, 8);
      EXPECT_EQ(window[6], 8 * write);
      EXPECT_TRUE(std::equal(window.begin() + 7, window.begin() + 15, image.begin() + 8 * write));
    }
  }
  EXPECT_EQ(form->debugPage.Image->page(0)[5], 4);  // the pages are the hall light's module pages
  EXPECT_EQ(sent[101][0], CmdWriteControl);
  EXPECT_EQ(sent[101][2] | sent[101][3] << 8, 1);
  EXPECT_EQ(sent[101][6], 4);
  EXPECT_EQ(sent[102][0], CmdCloseConnection);
  EXPECT_TRUE(Logged("Conected"));
  EXPECT_TRUE(Logged("Download finished: 3 module pages written"));
}

TEST_F(DebugPageTest, TheFinishCarriesTheModulePagesRaisedToAnEvenNumberOfAtLeastTwo) {
  struct Case {
    int associations;
    std::size_t pages;
    std::uint8_t finish;
  };
  StartDebugPage();
  for (const Case c : {Case{0, 0, 2}, Case{61, 5, 6}}) {
    SCOPED_TRACE(c.pages);
    SetAssociations(c.associations);
    const auto sent = SentBy(*form->debugPage.EnviaProg, 2 + 33 * c.pages + 2);
    ASSERT_EQ(sent.size(), 2 + 33 * c.pages + 2);
    const Bytes& finish = sent[sent.size() - 2];
    EXPECT_EQ(finish[0], CmdWriteControl);
    EXPECT_EQ(finish[2], 1);
    EXPECT_EQ(finish[6], c.finish);
    EXPECT_EQ(sent.back()[0], CmdCloseConnection);
    EXPECT_TRUE(Logged("Download finished: " + std::to_string(c.pages) + " module pages written"));
  }
  for (const auto& [pages, finish] : {std::pair{1, 2}, {2, 2}, {3, 4}, {7, 8}, {27, 28}})
    EXPECT_EQ(FinishPageCount(pages), finish) << pages;
}

TEST_F(DebugPageTest, ADownloadThatCannotStartWritesNothingAndSaysWhy) {
  struct Case {
    const char* name;
    std::uint16_t address;
    std::uint8_t openResult;
    std::vector<std::uint8_t> sent;
    const char* logged;
  };
  const Case cases[] = {
      {"no physical address", 0xFFFF, 0, {CmdGetPhysicalAddress}, "Not valid Phy. Addr"},
      {"the connection does not open",
       kAddress,
       1,
       {CmdGetPhysicalAddress, CmdOpenConnection},
       "Connection fail"},
  };
  StartDebugPage();
  SetAssociations(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnswerDownload(c.address, c.openResult);
    std::vector<std::uint8_t> codes;
    for (const Bytes& message : SentBy(*form->debugPage.EnviaProg, c.sent.size()))
      codes.push_back(message[0]);
    EXPECT_EQ(codes, c.sent);
    EXPECT_TRUE(Logged(c.logged));
    EXPECT_FALSE(Logged("Conected"));
  }
}

// The message loop runs between the writes: nothing else that talks to the
// plug-in can be clicked meanwhile, and everything comes back afterwards.
TEST_F(DebugPageTest, SaveCancelAndThePagesButtonsAreOffWhileTheDownloadRuns) {
  StartDebugPage();
  SetAssociations(1);
  // Looked at before every message the download sends.
  std::vector<bool> seenEnabled;
  pipe.onPause = [&] {
    seenEnabled.push_back(
        form->saveAndCloseButtons.Apply->Enabled() || form->saveAndCloseButtons.Cancel->Enabled() ||
        form->debugPage.EnviaProg->Enabled() || form->debugPage.Button_GeneraDisp->Enabled() ||
        form->scriptCheck.Button4->Enabled());
  };
  user::Click(*form->debugPage.EnviaProg);
  pipe.onPause = nullptr;

  ASSERT_FALSE(seenEnabled.empty());
  EXPECT_TRUE(std::none_of(seenEnabled.begin(), seenEnabled.end(), [](bool b) { return b; }));
  EXPECT_TRUE(form->saveAndCloseButtons.Apply->Enabled() &&
              form->saveAndCloseButtons.Cancel->Enabled() && form->debugPage.EnviaProg->Enabled() &&
              form->scriptCheck.Button4->Enabled());
}

TEST_F(DebugPageTest, GeneraDispShowsThePageBehindThoseInUseAndTheButtonsStayInTheImage) {
  StartDebugPage();
  SetAssociations(1);  // module page 0, script header page 1, parameter page 2
  user::Click(*form->debugPage.Button_GeneraDisp);
  EXPECT_EQ(form->debugPage.DispSelec->Caption(), "3");
  ASSERT_EQ(form->debugPage.Memo_Volcado->Lines().Count(), 17);
  EXPECT_EQ(DumpLine(0), "");
  EXPECT_EQ(DumpLine(1), FreeDumpLine());

  user::Click(
      *form->debugPage.Siguiente);  // the first page behind those in use is the last reachable
  EXPECT_EQ(form->debugPage.DumpPageIndex, 3);
  for (int click = 0; click < 4; ++click) user::Click(*form->debugPage.Anterior);
  EXPECT_EQ(form->debugPage.DumpPageIndex, 0);
  EXPECT_EQ(form->debugPage.DispSelec->Caption(), "0");
  // Header: manufacturer 131, kind 4, sub-kind 1; then the address table.
  EXPECT_EQ(DumpLine(1), "     FF FF FF FF 83 04 01 20 DF 01 00 00 00 FF 60 63 ");
  EXPECT_EQ(DumpLine(2).substr(0, 5 + 3 * 11), "     AE 5D A2 EC EC EC 02 11 05 08 01 ");

  form->debugPage.DumpImagePage(40);  // never past the image's last page
  EXPECT_EQ(form->debugPage.DumpPageIndex, 31);
  EXPECT_EQ(form->debugPage.DispSelec->Caption(), "31");
}

TEST_F(DebugPageTest, GeneraDispWithoutAnAddressShowsTheUnchangedImage) {
  StartDebugPage();
  AnswerPhysicalAddress(0xFFFF);
  user::Click(*form->debugPage.Button_GeneraDisp);
  EXPECT_TRUE(Logged("Not valid Phy. Addr"));
  EXPECT_EQ(form->debugPage.DispSelec->Caption(), "2");
  EXPECT_EQ(form->debugPage.Memo_Volcado->Lines().Count(), 17);
  EXPECT_EQ(form->debugPage.Image->page(0)[5], 0xFF);
}

// A template load leaves no image of the configuration before it, and a build
// that fails afterwards leaves none either.
TEST_F(DebugPageTest, AfterATemplateLoadEveryPageIsFreeUntilTheNextBuild) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("debug-page-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  StartDebugPage();
  SetAssociations(1);
  user::Click(*form->debugPage.Button_GeneraDisp);
  ASSERT_EQ(form->debugPage.Image->page(0)[5], 4);  // the hall light's module page
  ASSERT_TRUE(SaveTemplate(folder.string(), "Office.Tavrintmplt", form->Data().blob).ok);
  form->State().baggage = {folder.string() + "/", true};
  form->FileListBox1Change(nullptr);
  user::ActivatePage(*form->PageControl, 5);
  user::ClickListRow(*form->templatesPage.ListTemplates, 0);
  user::Click(*form->RequireComponent<TSpeedButton>("SpeedButton8"));
  std::filesystem::remove_all(folder);

  form->Debug->SetTabVisible(true);  // the load hides the page again
  user::ActivatePage(*form->PageControl, form->Debug->PageIndex());
  for (TButton* button : {form->debugPage.Anterior, form->debugPage.Anterior,
                          form->debugPage.Anterior, form->debugPage.Siguiente}) {
    user::Click(*button);
    SCOPED_TRACE(form->debugPage.DumpPageIndex);
    EXPECT_TRUE(DumpShowsAFreePage());
  }
  AnswerPhysicalAddress(0xFFFF);
  user::Click(*form->debugPage.Button_GeneraDisp);
  EXPECT_TRUE(Logged("Not valid Phy. Addr"));
  EXPECT_TRUE(std::all_of(form->debugPage.Image->bytes.begin(), form->debugPage.Image->bytes.end(),
                          [](std::uint8_t b) { return b == 0xFF; }));
}

// "GeneraDisp" checks the scripts as the Save does: the box names the output's
// script, and the image and its dump stay as they were.
TEST_F(DebugPageTest, GeneraDispRefusesAScriptTheSaveRefusesAndKeepsTheImage) {
  struct Case {
    const char* name;
    std::string script;
    const char* box;
  };
  const Case cases[] = {
      {"overlong", std::string(kMaxScriptTextLength + 1, 'a'),
       "Byte Script O1---Error line(1): script text longer than 2047 characters"},
      {"failing", "enciende nada nada", "Byte Script O1---"},
  };
  StartDebugPage();
  SetAssociations(1);
  TMemo& memo = TickOutput1ByteScript();
  user::ActivatePage(*form->PageControl, form->Debug->PageIndex());
  user::Click(*form->debugPage.Button_GeneraDisp);
  const auto built = form->debugPage.Image->bytes;
  const std::vector<String> shown = form->debugPage.Memo_Volcado->Lines().ToVector();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memo.SetText(c.script);
    dialogs.ClearLog();
    dialogs.Answer(IDOK);
    user::Click(*form->debugPage.Button_GeneraDisp);
    ASSERT_EQ(dialogs.Log().size(), 1u);
    EXPECT_EQ(dialogs.Log()[0].text.rfind(c.box, 0), 0u) << dialogs.Log()[0].text;
    EXPECT_EQ(form->debugPage.Image->bytes, built);
    EXPECT_EQ(form->debugPage.Memo_Volcado->Lines().ToVector(), shown);
    EXPECT_EQ(form->Caption(), "KNX VESPRA");
  }
}

TEST_F(DebugPageTest, TheListsShowTheObjectsInUseAndTheAssociations) {
  StartDebugPage();
  SetAssociations(2);
  user::Click(*form->debugPage.ListaVisibilidad);
  EXPECT_EQ(form->exchangeLog.Memo1->Lines().ToVector(), (std::vector<String>{"0-1Hall light"}));
  user::Click(*form->debugPage.ButtonListarAsoc);
  EXPECT_EQ(form->exchangeLog.Memo1->Lines().ToVector(), (std::vector<String>{"1-2049", "1-2050"}));
  user::Click(*form->debugPage.LimpiaMemo);
  EXPECT_EQ(form->exchangeLog.Memo1->Lines().Count(), 0);
  SetAssociations(0);
  form->AppendLog("before");
  user::Click(*form->debugPage.ButtonListarAsoc);
  EXPECT_EQ(form->exchangeLog.Memo1->Lines().Count(), 0);
}

TEST_F(DebugPageTest, TheObjectRequestsGoToThePlugIn) {
  StartDebugPage();
  auto sent = SentBy(*form->debugPage.Button1, 1);
  for (TButton* button : {form->debugPage.Button3, form->debugPage.Button5}) {
    const auto more = SentBy(*button, 1);
    sent.insert(sent.end(), more.begin(), more.end());
  }
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0][0], CmdShowObject);  // the one object that list A holds
  EXPECT_EQ(sent[0][4], 0);
  EXPECT_EQ(sent[1][0], CmdGetAssociations);
  EXPECT_EQ(sent[2][0], CmdSetObjectLength);
  EXPECT_EQ(form->Data().associations.object(0), 1);  // the re-read table is not taken
}

}  // namespace
