// Update addresses stay on https, and update files go only into a folder no one
// else may write to.
#include "ostrel/session/update_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/win32/folder.h"
#include "tests/win32/account_table.h"

namespace {

namespace fs = std::filesystem;

TEST(UpdateFilesTest, OnlyHttpsEndpointsGiveAddresses) {
  struct Case {
    const char* endpoint;
    const char* url;  // nullptr: refused
  };
  // Only an https endpoint with a host gives an address. A bare scheme, another scheme or a
  // missing scheme is refused.
  const Case cases[] = {
      {"https://updates.example",
       "https://updates.example/actualizacionknx/Vespra/v1.0/Dravel.exe"},
      {"http://updates.example", nullptr},
      {"ftp://updates.example", nullptr},
      {"https://", nullptr},
      {"updates.example", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endpoint);
    std::string why;
    // `why` is filled only on refusal.
    const auto url = session::UpdateUrl(c.endpoint, session::kUpdateProgram, why);
    if (c.url) {
      EXPECT_EQ(url, c.url);
    } else {
      EXPECT_FALSE(url);
      // Each refusal must name the endpoint it refused.
      EXPECT_NE(why.find(c.endpoint), std::string::npos);
    }
  }
}

TEST(UpdateFilesTest, FolderMustExistAndBeTheOwnersAlone) {
  const ScopedSharedGroup sharedGroup;  // a group write is never the user's own here
  QTemporaryDir dir;
  const fs::path root = dir.path().toStdString();
  fs::create_directory(root / "private");
  // 0700 is the owner's alone. The folders below are group-writable (0775) and world-writable
  // (0757). A plain file and a missing path are refused as well.
  fs::permissions(root / "private", fs::perms(0700));
  fs::create_directory(root / "shared");
  fs::permissions(root / "shared", fs::perms(0775));
  fs::create_directory(root / "open");
  fs::permissions(root / "open", fs::perms(0757));
  std::ofstream((root / "file").string()) << "x";
  Folder opened;
  // An empty string means the folder was accepted and opened.
  EXPECT_EQ(session::OpenUpdateFolder(root / "private", opened), "");
  EXPECT_TRUE(opened.IsOpen());
  for (const char* bad : {"shared", "open", "file", "missing"}) {
    SCOPED_TRACE(bad);
    Folder refused;
    EXPECT_NE(session::OpenUpdateFolder(root / bad, refused), "");
    // A refused folder must stay unopened.
    EXPECT_FALSE(refused.IsOpen());
  }
}

TEST(UpdateFilesTest, EveryFileHasItsOwnNames) {
  // The program's names seed the set, so a table row that reuses them also fails.
  std::set<std::string_view> names{session::kUpdateProgram.localName,
                                   session::kUpdateProgram.headerName};
  for (const auto& row : session::UpdateTable) {
    // insert reports false in `.second` when the name is already present, which flags a duplicate
    // across the program and all rows.
    EXPECT_TRUE(names.insert(row.localName).second) << row.localName;
    EXPECT_TRUE(names.insert(row.headerName).second) << row.headerName;
  }
}

}  // namespace
