// Template files against a temporary baggage folder: whole blobs in and out,
// refused files and names leave the blob and the folder as they were.
#include "ostrel/project/templates.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/win32/account_table.h"

using namespace project;

namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Byte i is (i * 7 + seed) mod 256: seed 1 gives 1, 8, 15, …; seeds 1 and 2 differ at every byte,
// so a blob only partly replaced cannot pass as the other.
DeviceBlob Pattern(std::uint8_t seed) {
  DeviceBlob blob;
  for (std::size_t i = 0; i < blob.bytes.size(); ++i)
    blob.bytes[i] = static_cast<std::uint8_t>(i * 7 + seed);
  return blob;
}

// Gives a blob as a string so it compares directly with ReadFile.
std::string BytesOf(const DeviceBlob& blob) { return {blob.bytes.begin(), blob.bytes.end()}; }

class TemplatesTest : public ::testing::Test {
 protected:
  // The root is named after the process id so that test processes running side by side get
  // separate folders; folder_ keeps a trailing "/", and the tests build other folder names from it
  // as text.
  TemplatesTest()
      : root_(fs::temp_directory_path() / ("templates-" + std::to_string(::getpid()))),
        folder_((root_ / "Baggage").string() + "/") {
    // Clears what a crashed earlier run with the same process id may have left.
    fs::remove_all(root_);
    fs::create_directories(folder_);
  }
  // Removes the whole tree, so each test starts from an empty Baggage folder.
  ~TemplatesTest() override { fs::remove_all(root_); }

  fs::path Path(const std::string& name) const { return fs::path(folder_) / name; }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  // Lists every entry, files, folders and links alike, sorted so that the result does not depend
  // on directory order.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
  std::string folder_;
};

TEST_F(TemplatesTest, SaveWritesTheExactBlobAndLoadReadsItBack) {
  // A file with a different name must be left untouched by the saves.
  Write("other.txt", "keep");
  ASSERT_TRUE(SaveTemplate(folder_, "Hall.Tavrintmplt", Pattern(1)).ok);
  EXPECT_EQ(ReadFile(Path("Hall.Tavrintmplt")), BytesOf(Pattern(1)));
  // Saving again replaces the file whole.
  ASSERT_TRUE(SaveTemplate(folder_, "Hall.Tavrintmplt", Pattern(2)).ok);
  EXPECT_EQ(ReadFile(Path("Hall.Tavrintmplt")), BytesOf(Pattern(2)));
  // Exactly these two names: no temporary or backup file remains after the two saves.
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"Hall.Tavrintmplt", "other.txt"}));

  // The blob is filled with a different pattern first, so a load that wrote nothing would be
  // caught.
  DeviceBlob blob = Pattern(9);
  const auto result = LoadTemplate(folder_, "Hall.Tavrintmplt", blob);
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(BytesOf(blob), BytesOf(Pattern(2)));
}

// The suffix matches in any letter case, while a bare "Tavrintmplt", ".Tavrintmplt", a folder and
// a symlink are left out even though their names end in the suffix.
TEST_F(TemplatesTest, ListShowsOnlyRegularTemplateFilesSortedByName) {
  for (const char* name : {"b.Tavrintmplt", "A.TAVRINTMPLT", "c.tavrintmplt", "notes.txt",
                           "Tavrintmplt", ".Tavrintmplt"})
    Write(name, "x");
  fs::create_directory(Path("folder.Tavrintmplt"));
  fs::create_symlink(Path("b.Tavrintmplt"), Path("link.Tavrintmplt"));
  // The empty second field means the template is not refused.
  EXPECT_EQ(ListTemplates(folder_),
            (std::vector<ListedTemplate>{
                {"A.TAVRINTMPLT", ""}, {"b.Tavrintmplt", ""}, {"c.tavrintmplt", ""}}));
  // A folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(ListTemplates(folder_ + "missing/").empty());
}

// Every case must fail, name the file in the error and leave the blob as it was; for the empty
// name the find check always passes, so that case checks only the failure and the blob.
TEST_F(TemplatesTest, LoadRefusesAnythingButAWholeTemplateAndKeepsTheBlob) {
  const std::string whole = BytesOf(Pattern(3));
  // The first 100 bytes, and further down the whole blob plus one byte: only the exact size is
  // accepted.
  Write("short.Tavrintmplt", whole.substr(0, 100));
  Write("long.Tavrintmplt", whole + "x");
  Write("empty.Tavrintmplt", "");
  Write("real", whole);
  // The link leads to a file with the whole content, so the refusal comes from the link itself.
  fs::create_symlink(Path("real"), Path("link.Tavrintmplt"));
  fs::create_directory(Path("folder.Tavrintmplt"));
  ::mkfifo(Path("fifo.Tavrintmplt").c_str(), 0600);
  // Lands in root_, next to Baggage, and holds a whole blob, so only the name keeps it from
  // loading.
  Write("../outside.Tavrintmplt", whole);
  for (const char* name : {"short.Tavrintmplt", "long.Tavrintmplt", "empty.Tavrintmplt",
                           "link.Tavrintmplt", "folder.Tavrintmplt", "fifo.Tavrintmplt",
                           "missing.Tavrintmplt", "real", "../outside.Tavrintmplt", ""}) {
    SCOPED_TRACE(name);
    DeviceBlob blob = Pattern(5);
    const auto result = LoadTemplate(folder_, name, blob);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(name), std::string::npos) << result.error;
    EXPECT_EQ(BytesOf(blob), BytesOf(Pattern(5)));
  }
}

// Saving over a link replaces the link with a regular file: the target keeps "keep" and the name
// is no longer a symlink.
TEST_F(TemplatesTest, FailedSaveLeavesNoFileAndNeverFollowsALink) {
  Write("target", "keep");
  fs::create_symlink(Path("target"), Path("link.Tavrintmplt"));
  ASSERT_TRUE(SaveTemplate(folder_, "link.Tavrintmplt", Pattern(1)).ok);
  EXPECT_EQ(ReadFile(Path("target")), "keep");
  EXPECT_FALSE(fs::is_symlink(Path("link.Tavrintmplt")));

  // A name leading out of the folder and a folder that does not exist are both refused, and the
  // next check makes sure nothing landed in root_.
  EXPECT_FALSE(SaveTemplate(folder_, "../out.Tavrintmplt", Pattern(1)).ok);
  EXPECT_FALSE(SaveTemplate(folder_ + "missing/", "a.Tavrintmplt", Pattern(1)).ok);
  EXPECT_FALSE(fs::exists(root_ / "out.Tavrintmplt"));
  // A folder that cannot be written to: nothing appears, the old template stays.
  if (::geteuid() != 0) {
    // 0500 lets the folder be read and searched but not written.
    fs::permissions(folder_, fs::perms(0500));
    const auto result = SaveTemplate(folder_, "link.Tavrintmplt", Pattern(2));
    // Write access comes back at once, so the later steps and the destructor can still change the
    // folder whatever the result was.
    fs::permissions(folder_, fs::perms(0700));
    EXPECT_FALSE(result.ok);
    // The template saved over the link earlier still holds Pattern(1).
    EXPECT_EQ(ReadFile(Path("link.Tavrintmplt")), BytesOf(Pattern(1)));
  }
  // No failed save left a file behind.
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"link.Tavrintmplt", "target"}));
}

// Only the plain file with the suffix goes; a link to a regular template, a folder, a missing name
// and a path that climbs back into the same folder are all refused.
TEST_F(TemplatesTest, DeleteRemovesOnlyARegularTemplateFile) {
  Write("gone.Tavrintmplt", "x");
  Write("notes.txt", "x");
  Write("target.Tavrintmplt", "x");
  fs::create_symlink(Path("target.Tavrintmplt"), Path("link.Tavrintmplt"));
  fs::create_directory(Path("folder.Tavrintmplt"));
  EXPECT_TRUE(DeleteTemplate(folder_, "gone.Tavrintmplt").ok);
  for (const char* name : {"notes.txt", "link.Tavrintmplt", "folder.Tavrintmplt",
                           "missing.Tavrintmplt", "../Baggage/target.Tavrintmplt"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(DeleteTemplate(folder_, name).ok);
  }
  // target.Tavrintmplt survives even though the link and the "../Baggage/" path both lead to it.
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"folder.Tavrintmplt", "link.Tavrintmplt",
                                                     "notes.txt", "target.Tavrintmplt"}));
}

// A template someone else can write is a configuration someone else chose: it is
// listed as refused, and loading it or saving over it is refused. Deleting it harms
// nothing and is allowed; in a refused folder, nothing is.
TEST_F(TemplatesTest, AFolderOrFileThatOthersMayWriteIsRefused) {
  // path is the entry whose mode and owner the case sets; deletable says whether a delete must
  // still succeed.
  struct Case {
    const char* what;
    std::string path;
    mode_t mode;
    uid_t owner;
    bool deletable;
  };
  // The folder without its trailing "/" is what chmod and chown get, and the exact text the error
  // messages must contain.
  const std::string folder = folder_.substr(0, folder_.size() - 1);
  const std::string file = Path("Hall.Tavrintmplt").string();
  const uid_t me = ::geteuid();
  const ScopedSharedGroup sharedGroup;  // a group write is never the user's own here
  const Case cases[] = {
      {"the folder may be written by anyone", folder, 0777, me, false},
      {"the folder may be written by its group", folder, 0775, me, false},
      {"the folder belongs to another user", folder, 0755, 65534, false},
      {"the template may be written by anyone", file, 0666, me, true},
      {"the template belongs to another user", file, 0644, 65534, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.owner != me && me != 0) continue;  // only root can give a file away
    // Each case starts again from a folder owned by the user with mode 0755 and a freshly written
    // template, so the mode, owner or deletion from the case before does not carry over.
    ASSERT_EQ(::chown(folder.c_str(), me, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    fs::remove(file);
    Write("Hall.Tavrintmplt", BytesOf(Pattern(3)));
    ASSERT_EQ(::chmod(c.path.c_str(), c.mode), 0);
    ASSERT_EQ(::chown(c.path.c_str(), c.owner, static_cast<gid_t>(-1)), 0);
    // A refused template is still listed, with a reason that names the path at fault.
    const std::vector<ListedTemplate> listed = ListTemplates(folder_);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "Hall.Tavrintmplt");
    EXPECT_NE(listed[0].refused.find(c.path), std::string::npos) << listed[0].refused;
    DeviceBlob blob = Pattern(5);
    // Both the load and the save must fail and name the path; the blob keeps Pattern(5) and the
    // file keeps Pattern(3), so the save wrote nothing.
    const TemplateResult results[] = {LoadTemplate(folder_, "Hall.Tavrintmplt", blob),
                                      SaveTemplate(folder_, "Hall.Tavrintmplt", Pattern(7))};
    for (const TemplateResult& result : results) {
      EXPECT_FALSE(result.ok);
      EXPECT_NE(result.error.find(c.path), std::string::npos) << result.error;
    }
    EXPECT_EQ(BytesOf(blob), BytesOf(Pattern(5)));
    EXPECT_EQ(ReadFile(file), BytesOf(Pattern(3)));
    // Deletion succeeds in the file cases and fails, naming the folder, in the folder cases.
    const TemplateResult deleted = DeleteTemplate(folder_, "Hall.Tavrintmplt");
    EXPECT_EQ(deleted.ok, c.deletable) << deleted.error;
    EXPECT_EQ(fs::exists(file), !c.deletable);
    if (!c.deletable) {
      EXPECT_NE(deleted.error.find(c.path), std::string::npos) << deleted.error;
    }
  }
  // With the folder back to its owner and 0755, the same file loads and lists without a reason,
  // which shows that the refusals above came from the modes and owners.
  ASSERT_EQ(::chown(folder.c_str(), me, static_cast<gid_t>(-1)), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  Write("Hall.Tavrintmplt", BytesOf(Pattern(3)));
  DeviceBlob blob = Pattern(5);
  EXPECT_TRUE(LoadTemplate(folder_, "Hall.Tavrintmplt", blob).ok);
  EXPECT_EQ(ListTemplates(folder_), (std::vector<ListedTemplate>{{"Hall.Tavrintmplt", ""}}));
}

// TemplateFileName gives an optional: the suffix is added unless the name already ends in it in
// some letter case; ".." becomes the plain name "...Tavrintmplt"; an empty name or one with a
// slash gives nothing.
TEST_F(TemplatesTest, UserNamesGetTheSuffixAndCannotLeaveTheFolder) {
  struct Case {
    const char* user;
    const char* file;  // nullptr: refused
  };
  const Case cases[] = {
      {"Hall", "Hall.Tavrintmplt"},
      {"Hall.tavrintmplt", "Hall.tavrintmplt"},
      {"Hall.txt", "Hall.txt.Tavrintmplt"},
      {"..", "...Tavrintmplt"},
      {"", nullptr},
      {"sub/Hall", nullptr},
      {"../Hall", nullptr},
      {"/etc/Hall", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.user);
    const auto name = TemplateFileName(c.user);
    if (c.file)
      EXPECT_EQ(name, c.file);
    else
      EXPECT_FALSE(name);
  }
}

}  // namespace
