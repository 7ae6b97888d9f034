// The trust rule for a program's folder and files, judged by a user of its own (a
// child acting as a throwaway user, which needs root), so that the user, root and
// another user each own some of the cases; and the walk that applies it to every
// folder and link on the way to a program.
#include "platform/win32/trusted_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/win32/folder.h"
#include "tests/win32/account_table.h"
#include "tests/win32/other_user.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kUser = 65533;  // the user that judges
constexpr uid_t kRoot = 0;
constexpr gid_t kUsersPrivateGroup = 65532;  // "user", which only the user is in

struct Entry {
  uid_t owner;
  mode_t mode;
  std::optional<gid_t> group = std::nullopt;  // none: the group of the owner's id
};

struct Case {
  const char* what;
  Entry folder;
  std::optional<Entry> file;                             // none: the folder holds no such file
  bool trustedWithRoot;                                  // TrustedOwner::UserOrRoot
  bool trustedAsOwn;                                     // TrustedOwner::User
  std::optional<Entry> linkTargetFolder = std::nullopt;  // the file is a link into it
};

// Whether kUser trusts the folder and the file "ostrel" in it, as two bits.
int JudgeAsUser(const std::string& folder) {
  const pid_t child = fork();
  if (child == 0) {
    if (setresgid(kUser, kUser, kUser) != 0 || setresuid(kUser, kUser, kUser) != 0) _exit(8);
    OpenedFile file;
    const bool withRoot =
        OpenTrustedFile(folder, "ostrel", TrustedOwner::UserOrRoot, file).problem().empty();
    const bool own = OpenTrustedFile(folder, "ostrel", TrustedOwner::User, file).problem().empty();
    _exit((withRoot ? 1 : 0) | (own ? 2 : 0));
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status)
                                                                               : -1;
}

void Make(const fs::path& path, const Entry& entry, bool folder) {
  if (folder) {
    fs::create_directory(path);
  } else {
    std::ofstream(path) << "#!/bin/sh\n";
  }
  ASSERT_EQ(chown(path.c_str(), entry.owner, entry.group.value_or(entry.owner)), 0);
  ASSERT_EQ(chmod(path.c_str(), entry.mode), 0);
}

TEST(TrustedFolder, OnlyTheUsersOrRootsFoldersAndFilesThatNobodyElseWritesAreTrusted) {
  if (!CanActAsOtherUser()) GTEST_SKIP() << "needs root";
  // The user's own id is also the id of a group of another name.
  ScopedAccountTable accounts;
  accounts.AddAccount("user", kUser, kUser);
  accounts.AddAccount("root", kRoot, kRoot);
  accounts.AddAccount("nobody", kOtherUser, kOtherUser);
  accounts.AddGroup(kUser, "staff");
  accounts.AddGroup(kUsersPrivateGroup, "user", {"user"});
  accounts.AddGroup(kRoot, "root");
  const Entry user{kUser, 0755};
  const Entry root{kRoot, 0755};
  const Entry other{kOtherUser, 0755};
  const Case cases[] = {
      {"the user's own", user, user, true, true},
      {"root's installation", root, root, true, false},
      {"root's folder, the user's program", root, user, true, false},
      {"another user's folder", other, user, false, false},
      {"another user's program", user, other, false, false},
      {"a folder its group may write", {kUser, 0775}, user, false, false},
      {"a folder anyone may write", {kUser, 0777}, user, false, false},
      {"root's folder that anyone may write", {kRoot, 01777}, root, false, false},
      {"a program its group may write", user, Entry{kUser, 0775}, false, false},
      {"a program anyone may write", user, Entry{kUser, 0757}, false, false},
      {"no program there", user, std::nullopt, true, true},
      {"a link to a program in the user's folder", user, user, true, true, user},
      {"a link to a program in a folder anyone may write", user, user, false, false,
       Entry{kUser, 0777}},
      {"a link to another user's program", user, other, false, false, user},
      {"a folder the user's private group may write",
       {kUser, 0775, kUsersPrivateGroup},
       user,
       true,
       true},
      {"a program the user's private group may write", user, Entry{kUser, 0775, kUsersPrivateGroup},
       true, true},
      {"root's folder that root's private group may write", {kRoot, 0775}, root, true, false},
      {"a program of the user's that root's private group may write", user,
       Entry{kUser, 0775, kRoot}, false, false},
      {"a folder the user's private group and others may write",
       {kUser, 0777, kUsersPrivateGroup},
       user,
       false,
       false},
  };
  char pattern[] = "/tmp/trusted-folder-XXXXXX";
  const fs::path base = mkdtemp(pattern);
  chmod(base.c_str(), 0755);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = base / std::to_string(n++);
    Make(folder, c.folder, true);
    if (c.file && c.linkTargetFolder) {
      const fs::path elsewhere = folder.string() + "-target";
      Make(elsewhere, *c.linkTargetFolder, true);
      Make(elsewhere / "program", *c.file, false);
      fs::create_symlink(elsewhere / "program", folder / "ostrel");
    } else if (c.file) {
      Make(folder / "ostrel", *c.file, false);
    }
    EXPECT_EQ(JudgeAsUser(folder), (c.trustedWithRoot ? 1 : 0) | (c.trustedAsOwn ? 2 : 0));
  }
  fs::remove_all(base);
}

TEST(TrustedFolder, TheProblemNamesThePathAndWhy) {
  char pattern[] = "/tmp/trusted-folder-XXXXXX";
  const fs::path folder = mkdtemp(pattern);
  chmod(folder.c_str(), 0777);
  OpenedFile file;
  EXPECT_EQ(OpenTrustedFile(folder, "ostrel", TrustedOwner::UserOrRoot, file).problem(),
            folder.string() + " may be written by group or others");
  chmod(folder.c_str(), 0755);
  std::ofstream(folder / "ostrel") << "x";
  chmod((folder / "ostrel").c_str(), 0666);
  EXPECT_EQ(OpenTrustedFile(folder, "ostrel", TrustedOwner::UserOrRoot, file).problem(),
            (folder / "ostrel").string() + " may be written by group or others");
  if (CanActAsOtherUser()) {
    chown(folder.c_str(), kOtherUser, kOtherUser);
    Folder opened;
    EXPECT_EQ(OpenTrustedFolder(folder, TrustedOwner::User, opened).problem(),
              folder.string() + " belongs to another user (uid 65534)");
  }
  fs::remove_all(folder);
}

// Every folder on the way is judged, not only the last: whoever may write one could
// swap what lies further on. A sticky folder (like /tmp) may be passed by a name the
// user or root owns, which nobody else can remove or rename there.
TEST(TrustedFolder, TheWalkJudgesEveryFolderOnTheWayAndEachLinkWhereItLies) {
  char pattern[] = "/tmp/trusted-walk-XXXXXX";
  const fs::path base = mkdtemp(pattern);
  chmod(base.c_str(), 0755);
  const auto folder = [&](const char* name, mode_t mode) {
    fs::create_directory(base / name);
    chmod((base / name).c_str(), mode);
    return base / name;
  };
  const auto program = [](const fs::path& path) {
    std::ofstream(path) << "#!/bin/sh\n";
    chmod(path.c_str(), 0755);
  };
  const fs::path trusted = folder("trusted", 0755);
  program(trusted / "ostrel");
  const fs::path open = folder("open", 0777);
  fs::create_symlink("../trusted/ostrel", open / "hop");
  folder("open/sub", 0755);
  program(open / "sub" / "ostrel");
  fs::create_symlink(open / "hop", folder("through-open", 0755) / "ostrel");
  fs::create_symlink(trusted / "ostrel", folder("absolute-link", 0755) / "ostrel");
  fs::create_symlink("../trusted/./ostrel", folder("relative-link", 0755) / "ostrel");
  fs::create_symlink("trusted", base / "folder-link");
  const fs::path sticky = folder("sticky", 01777);
  program(sticky / "ostrel");
  folder("sticky/mine", 0755);
  program(sticky / "mine" / "ostrel");
  fs::create_symlink("../trusted", sticky / "my-link");
  fs::create_symlink("../trusted", sticky / "their-link");
  const fs::path loop = folder("loop", 0755);
  fs::create_symlink("a", loop / "ostrel");
  fs::create_symlink("b", loop / "a");
  fs::create_symlink("a", loop / "b");

  const bool otherUser = CanActAsOtherUser();
  if (otherUser) lchown((sticky / "their-link").c_str(), kOtherUser, kOtherUser);
  struct Row {
    const char* what;
    fs::path folder;
    std::string problem;  // empty: the program is opened
    bool folderRefused;   // the folder alone is refused too
    bool needsOtherUser = false;
  };
  const std::string writable = " may be written by group or others";
  const Row rows[] = {
      {"a plain trusted path", trusted, "", false},
      {"a link to a trusted program", base / "absolute-link", "", false},
      {"a relative link out and back in", base / "relative-link", "", false},
      {"a folder reached through a link", base / "folder-link", "", false},
      {"a link through a folder anyone may write", base / "through-open", open.string() + writable,
       false},
      {"a parent anyone may write", open / "sub", open.string() + writable, true},
      {"the user's own folder in a sticky folder", sticky / "mine", "", false},
      {"the user's own link in a sticky folder", sticky / "my-link", "", false},
      {"another user's link in a sticky folder", sticky / "their-link",
       (sticky / "their-link").string() + " belongs to another user (uid 65534)", true, true},
      {"a sticky folder as the program's own", sticky, sticky.string() + writable, true},
      {"links that form a loop", loop,
       (loop / "b").string() + " leads through more than 40 links (they may form a loop)", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.needsOtherUser && !otherUser) continue;  // only root can give a link away
    OpenedFile file;
    const TrustedOpen opened =
        OpenTrustedFile(row.folder, "ostrel", TrustedOwner::UserOrRoot, file);
    EXPECT_EQ(opened.problem(), row.problem);
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(file.IsOpen(), row.problem.empty());
    Folder reached;
    EXPECT_EQ(OpenTrustedFolder(row.folder, TrustedOwner::UserOrRoot, reached).problem().empty(),
              !row.folderRefused);
    EXPECT_EQ(reached.IsOpen(), !row.folderRefused);
  }
  fs::remove_all(base);
}

// Where each account has a private group and umask 002, the user's folders are
// group-writable: a group write is the owner's own when nobody else is in the group,
// on the way, in the folder reached and in the program alike. The user running the
// test is "me" here, and its group whatever a row makes of it.
TEST(TrustedFolder, AGroupWriteIsTheOwnersOwnOnlyInTheOwnersPrivateGroup) {
  enum Where { Way, Reached, Program };
  struct Row {
    const char* what;
    Where where;                       // what its group (or others) may write
    mode_t mode;                       // that one's mode
    std::optional<GroupRecord> group;  // none: the database has no such group
    const char* primaryOfOther;        // another account whose primary group it is
    std::string reason;                // empty: the program is opened
  };
  const GroupRecord own{"me", {}};
  const std::string others = "may be written by group or others";
  const Row rows[] = {
      {"a folder on the way in the private group", Way, 0775, own, nullptr, ""},
      {"the folder reached in the private group", Reached, 0775, own, nullptr, ""},
      {"the program in the private group", Program, 0775, own, nullptr, ""},
      {"a private group that lists its owner", Way, 0775, GroupRecord{"me", {"me"}}, nullptr, ""},
      {"a group of the owner's name with another member", Reached, 0775,
       GroupRecord{"me", {"me", "bob"}}, nullptr,
       "may be written by group me, to which bob belongs too"},
      {"a group of the owner's name that is another account's primary group", Way, 0775, own, "bob",
       "may be written by group me, to which bob belongs too"},
      {"a group of another name", Program, 0775, GroupRecord{"staff", {}}, nullptr,
       "may be written by group staff, which is not me's own"},
      {"a group the database does not know", Reached, 0775, std::nullopt, nullptr,
       "may be written by group " + std::to_string(getegid()) + ", which is not me's own"},
      {"a folder on the way others may write", Way, 0757, own, nullptr, others},
      {"the folder reached others may write", Reached, 0777, own, nullptr, others},
      {"the program others may write", Program, 0757, own, nullptr, others},
  };
  char pattern[] = "/tmp/trusted-group-XXXXXX";
  const fs::path base = mkdtemp(pattern);
  chmod(base.c_str(), 0755);
  int n = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ScopedAccountTable accounts;
    accounts.AddAccount("me", geteuid(), getegid());
    if (row.group) accounts.AddGroup(getegid(), row.group->name, row.group->members);
    if (row.primaryOfOther) accounts.AddAccount(row.primaryOfOther, geteuid() + 1, getegid());
    const fs::path way = base / std::to_string(n++);
    const fs::path reached = way / "reached";
    fs::create_directories(reached);
    std::ofstream(reached / "ostrel") << "#!/bin/sh\n";
    const fs::path paths[] = {way, reached, reached / "ostrel"};
    for (const fs::path& path : paths) chmod(path.c_str(), 0755);
    chmod(paths[row.where].c_str(), row.mode);
    for (const TrustedOwner owner : {TrustedOwner::UserOrRoot, TrustedOwner::User}) {
      OpenedFile file;
      const TrustedOpen opened = OpenTrustedFile(reached, "ostrel", owner, file);
      EXPECT_EQ(opened.reason, row.reason);
      EXPECT_EQ(opened.refused, row.reason.empty() ? "" : paths[row.where].string());
      EXPECT_EQ(opened.problem(),
                row.reason.empty() ? "" : paths[row.where].string() + " " + row.reason);
      EXPECT_EQ(file.IsOpen(), row.reason.empty());
      Folder folder;
      EXPECT_EQ(OpenTrustedFolder(reached, owner, folder).reason,
                row.where == Program ? "" : row.reason);
    }
    chmod(paths[row.where].c_str(), 0755);
  }
  fs::remove_all(base);
}

}  // namespace
