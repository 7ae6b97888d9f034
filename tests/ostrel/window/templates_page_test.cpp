// The Templates page against a temporary baggage folder and the scripted peer:
// saving writes the blob, the list shows the template files, a load replaces the
// blob and asks the plug-in for the object lists again, deleting asks first.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ostrel/project/templates.h"
#include "tests/ostrel/main_window_fixture.h"

namespace {

namespace fs = std::filesystem;

// Drives the Templates page by clicks against a temporary folder that the constructor empties and
// creates and the destructor removes. StartWithFolder starts the window, points the baggage folder
// at that root, refreshes the file list and opens the page. Write and Read put raw bytes in files
// and take them out again, Listed and Select work on the list box's rows, and Requests counts the
// peer's messages by their first byte. In these tests button 9 saves, 8 loads and 10 deletes, and
// each test queues dialog answers and chosen file names before the click that will ask for them.
class TemplatesPageTest : public MainWindowTest {
 protected:
  // The process id in the name keeps test processes that run at once apart, and remove_all first
  // clears anything left from an earlier run of the same process id.
  TemplatesPageTest()
      : root(fs::temp_directory_path() / ("templates-page-" + std::to_string(::getpid()))) {
    fs::remove_all(root);
    fs::create_directories(root);
  }
  ~TemplatesPageTest() override { fs::remove_all(root); }

  void StartWithFolder() {
    Start(PluginProject{});
    // The folder is set after Start because Start builds the state; FileListBox1Change then
    // rereads the folder, so files written before this call are listed.
    form->State().baggage = {root.string() + "/", true};
    form->FileListBox1Change(nullptr);
    user::ActivatePage(*form->PageControl, kTemplatesPageIndex);
  }

  // Index of the Templates tab within PageControl, which ActivatePage brings to the front.
  static constexpr int kTemplatesPageIndex = 5;

  void Write(const std::string& name, std::size_t size, std::uint8_t fill) {
    // Writes size copies of the fill byte: kDeviceBlobSize gives a file of the blob's length,
    // while the 100 bytes written in another test make a file the load refuses.
    std::ofstream(root / name, std::ios::binary) << std::string(size, static_cast<char>(fill));
  }

  std::string Read(const std::string& name) const {
    std::ifstream in(root / name, std::ios::binary);
    // The whole file is read in binary so that it can be compared byte for byte with the blob.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    // Rows are taken as the list shows them, with any refusal note, so Select must be given the
    // full row text.
    for (int i = 0; i < form->templatesPage.ListTemplates->Count(); ++i)
      names.push_back(form->templatesPage.ListTemplates->Items().Get(i));
    return names;
  }

  void Select(const std::string& name) {
    const auto names = Listed();
    // The row's position in the list is the index clicked; a name that is not listed fails the
    // assertion instead of clicking.
    const auto at = std::find(names.begin(), names.end(), name);
    ASSERT_NE(at, names.end());
    user::ClickListRow(*form->templatesPage.ListTemplates, static_cast<int>(at - names.begin()));
  }

  TSpeedButton& Button(int n) {
    return *form->RequireComponent<TSpeedButton>("SpeedButton" + std::to_string(n));
  }

  std::size_t Requests(std::uint8_t command) const {
    // Counts over a copy of the messages received so far whose first byte is the command.
    const auto received = server.received();
    return static_cast<std::size_t>(std::count_if(received.begin(), received.end(),
                                                  [&](const Bytes& m) { return m[0] == command; }));
  }

  fs::path root;
};

TEST_F(TemplatesPageTest, TheListShowsOnlyTemplateFilesSortedByName) {
  Write("b.Tavrintmplt", kDeviceBlobSize, 0);
  Write("A.TAVRINTMPLT", kDeviceBlobSize, 0);
  Write("notes.txt", 10, 0);
  // A folder that carries the suffix must not be listed, any more than the text file.
  fs::create_directory(root / "dir.Tavrintmplt");
  StartWithFolder();
  EXPECT_EQ(Listed(), (std::vector<std::string>{"A.TAVRINTMPLT", "b.Tavrintmplt"}));
}

TEST_F(TemplatesPageTest, SavingWritesTheBlobAsItStandsAndAddsTheSuffix) {
  StartWithFolder();
  // One byte is marked so that the saved file cannot match the blob by chance.
  form->Data().blob.at(9000) = 0x5A;
  // The name is chosen without its suffix; the save adds it, as the listed name shows.
  dialogs.ChooseFile((root / "Office").string());
  user::Click(Button(9));
  ASSERT_EQ(Listed(), std::vector<std::string>{"Office.Tavrintmplt"});
  const std::string saved = Read("Office.Tavrintmplt");
  EXPECT_EQ(saved, std::string(form->Data().blob.bytes.begin(), form->Data().blob.bytes.end()));
  EXPECT_EQ(dialogs.Log().back().text, "Saving Template");
}

// The name is typed without its suffix: the question still comes, for the file
// the save would replace, and No keeps it.
TEST_F(TemplatesPageTest, SavingOverAnExistingTemplateAsksFirst) {
  Write("Office.Tavrintmplt", kDeviceBlobSize, 0x11);
  StartWithFolder();
  dialogs.ChooseFile((root / "Office").string());
  // No refuses the replacement; should the page ask for a name again, the queued empty choice
  // cancels, so this click writes nothing.
  dialogs.Answer(IDNO);
  dialogs.ChooseFile(std::nullopt);
  user::Click(Button(9));
  EXPECT_EQ(Read("Office.Tavrintmplt"), std::string(kDeviceBlobSize, 0x11));
  // The question gives the full path with the suffix the save added.
  EXPECT_EQ(dialogs.Log()[1].text, (root / "Office.Tavrintmplt").string() +
                                       " already exists.\r\nDo you want to replace it?");

  dialogs.ChooseFile((root / "Office").string());
  dialogs.Answer(IDYES);
  user::Click(Button(9));
  EXPECT_EQ(Read("Office.Tavrintmplt"),
            std::string(form->Data().blob.bytes.begin(), form->Data().blob.bytes.end()));
}

TEST_F(TemplatesPageTest, ACancelledOrFailedSaveLeavesNoFile) {
  StartWithFolder();
  // The first click is cancelled at the file dialog, and the second aims at a folder that does not
  // exist, so its error box is answered with OK.
  dialogs.ChooseFile(std::nullopt);
  user::Click(Button(9));
  dialogs.ChooseFile((root / "missing" / "x.Tavrintmplt").string());
  dialogs.Answer(IDOK);
  user::Click(Button(9));
  EXPECT_TRUE(Listed().empty());
  EXPECT_EQ(dialogs.Log().back().caption, "Saving Template");
  // Neither attempt left a file or a folder in the root.
  EXPECT_TRUE(fs::is_empty(root));
}

TEST_F(TemplatesPageTest, LoadingReplacesTheBlobAsksForTheListsAgainAndMarksTheProjectModified) {
  StartWithFolder();
  form->Data().blob.at(9000) = 0x5A;
  dialogs.ChooseFile((root / "Office.Tavrintmplt").string());
  user::Click(Button(9));
  // The blob is changed after the save, so the load must bring 0x5A back.
  form->Data().blob.at(9000) = 0x11;
  const std::size_t listRequests = Requests(CmdGetListA);
  // Only the names flag is set, yet the load still asks to discard and clears the flag.
  form->State().edits.ObjectNamesModified = 1;
  Select("Office.Tavrintmplt");
  dialogs.Answer(IDOK);
  user::Click(Button(8));
  EXPECT_EQ(dialogs.Log().back().text, "Project Modified, do you want to discard changes?");
  EXPECT_EQ(form->Data().blob.at(9000), 0x5A);
  // The GetListB count is compared with the earlier GetListA count, so the two counts must have
  // been equal before the load.
  EXPECT_EQ(Requests(CmdGetListA), listRequests + 1);
  EXPECT_EQ(Requests(CmdGetListB), listRequests + 1);
  // A loaded template counts as a change to the project, which is why Apply is enabled.
  EXPECT_EQ(form->State().edits.ProjectModified, 1);
  EXPECT_EQ(form->State().edits.ObjectNamesModified, 0);
  EXPECT_TRUE(form->saveAndCloseButtons.Apply->Enabled());
}

TEST_F(TemplatesPageTest, CancellingTheDiscardQuestionOrARefusedFileKeepsTheBlob) {
  Write("Office.Tavrintmplt", kDeviceBlobSize, 0);
  // A file shorter than the blob is the one the load refuses.
  Write("Short.Tavrintmplt", 100, 0xFF);
  StartWithFolder();
  const auto before = form->Data().blob.bytes;
  // With the project modified the load asks first; Cancel stops it before the file is read.
  form->State().edits.ProjectModified = 1;
  Select("Office.Tavrintmplt");
  dialogs.Answer(IDCANCEL);
  user::Click(Button(8));
  EXPECT_EQ(form->Data().blob.bytes, before);

  // Cleared so the second load asks nothing, and the queued OK goes to the refusal box.
  form->State().edits.ProjectModified = 0;
  Select("Short.Tavrintmplt");
  dialogs.Answer(IDOK);
  user::Click(Button(8));
  EXPECT_EQ(dialogs.Log().back().caption, "Loading Template");
  EXPECT_EQ(form->Data().blob.bytes, before);
  EXPECT_EQ(form->State().edits.ProjectModified, 0);
}

TEST_F(TemplatesPageTest, ATemplateFolderAnyoneMayWriteIsRefusedWithABox) {
  Write("Office.Tavrintmplt", kDeviceBlobSize, 0);
  StartWithFolder();
  const auto before = form->Data().blob.bytes;
  ::chmod(root.c_str(), 0777);
  Select("Office.Tavrintmplt");
  dialogs.Answer(IDOK);
  user::Click(Button(8));
  ::chmod(root.c_str(), 0755);
  ASSERT_FALSE(dialogs.Log().empty());
  EXPECT_EQ(dialogs.Log().back().caption, "Loading Template");
  // The refusal names the folder, not the file.
  EXPECT_NE(dialogs.Log().back().text.find(root.string() + " may be written by group or others"),
            std::string::npos)
      << dialogs.Log().back().text;
  EXPECT_EQ(form->Data().blob.bytes, before);
}

// A template others could change stays in the list, marked, so that the user can
// delete it; loading it says why it is refused.
TEST_F(TemplatesPageTest, ATemplateOthersCouldWriteIsListedAsRefusedAndCanBeDeleted) {
  Write("Office.Tavrintmplt", kDeviceBlobSize, 0);
  Write("Shared.Tavrintmplt", kDeviceBlobSize, 0x33);
  ::chmod((root / "Shared.Tavrintmplt").c_str(), 0666);
  StartWithFolder();
  const std::string refusedRow = "Shared.Tavrintmplt  (refused: others could change it)";
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Office.Tavrintmplt", refusedRow}));

  const auto before = form->Data().blob.bytes;
  Select(refusedRow);
  dialogs.Answer(IDOK);
  user::Click(Button(8));
  ASSERT_FALSE(dialogs.Log().empty());
  EXPECT_EQ(dialogs.Log().back().caption, "Loading Template");
  EXPECT_NE(dialogs.Log().back().text.find((root / "Shared.Tavrintmplt").string() +
                                           " may be written by group or others"),
            std::string::npos)
      << dialogs.Log().back().text;
  EXPECT_EQ(form->Data().blob.bytes, before);

  Select(refusedRow);
  dialogs.Answer(IDOK);
  // A refused row can still be deleted; the question names the file without the refusal note.
  user::Click(Button(10));
  EXPECT_EQ(dialogs.Log().back().text, "Delete Shared.Tavrintmplt Template?");
  EXPECT_FALSE(fs::exists(root / "Shared.Tavrintmplt"));
  EXPECT_EQ(Listed(), std::vector<std::string>{"Office.Tavrintmplt"});
}

TEST_F(TemplatesPageTest, DeletingAsksFirstAndDoesNothingWithoutASelection) {
  Write("Office.Tavrintmplt", kDeviceBlobSize, 0);
  StartWithFolder();
  // With no row selected, the delete button shows no box at all.
  user::Click(Button(10));
  EXPECT_TRUE(dialogs.Log().empty());

  Select("Office.Tavrintmplt");
  dialogs.Answer(IDCANCEL);
  // Cancel keeps the file and the row.
  user::Click(Button(10));
  EXPECT_EQ(dialogs.Log().back().text, "Delete Office.Tavrintmplt Template?");
  EXPECT_EQ(dialogs.Log().back().caption, "Template deletion");
  EXPECT_TRUE(fs::exists(root / "Office.Tavrintmplt"));

  Select("Office.Tavrintmplt");
  dialogs.Answer(IDOK);
  user::Click(Button(10));
  EXPECT_FALSE(fs::exists(root / "Office.Tavrintmplt"));
  EXPECT_TRUE(Listed().empty());
}

// File names are the file system's UTF-8; the list shows them in the window's
// code page, and a row works on its own file whatever the code page can show.
TEST_F(TemplatesPageTest, NonAsciiNamesAreListedLoadedAndDeletedUnderTheirOwnName) {
  const std::string office = "B\xC3\xBCro \xE2\x82\xAC";   // Büro €
  const std::string foreign = "\xE4\xBA\x8C.Tavrintmplt";  // a character no code page row holds
  Write(foreign, kDeviceBlobSize, 0x22);
  StartWithFolder();
  form->Data().blob.at(9000) = 0x5A;
  dialogs.ChooseFile((root / office).string());
  user::Click(Button(9));
  ASSERT_TRUE(fs::exists(root / (office + ".Tavrintmplt")));
  // The saved name is listed in its code page bytes, and the foreign character is shown as a
  // question mark.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"B\xFCro \x80.Tavrintmplt", "?.Tavrintmplt"}));

  form->Data().blob.at(9000) = 0x11;
  Select("B\xFCro \x80.Tavrintmplt");
  // No answer is queued: nothing is modified yet, so this load asks nothing.
  user::Click(Button(8));
  EXPECT_EQ(form->Data().blob.at(9000), 0x5A);
  Select("?.Tavrintmplt");
  // The first load marked the project modified, so this load asks to discard and OK is queued for
  // it.
  dialogs.Answer(IDOK);
  user::Click(Button(8));
  // 0x22 is the foreign file's fill, so the question mark row read its own file.
  EXPECT_EQ(form->Data().blob.at(9000), 0x22);

  Select("B\xFCro \x80.Tavrintmplt");
  dialogs.Answer(IDOK);
  user::Click(Button(10));
  EXPECT_EQ(dialogs.Log().back().text, "Delete B\xFCro \x80.Tavrintmplt Template?");
  EXPECT_FALSE(fs::exists(root / (office + ".Tavrintmplt")));
  Select("?.Tavrintmplt");
  dialogs.Answer(IDOK);
  user::Click(Button(10));
  // The question mark row deleted the file under its UTF-8 name.
  EXPECT_FALSE(fs::exists(root / foreign));
  EXPECT_TRUE(Listed().empty());
}

}  // namespace
