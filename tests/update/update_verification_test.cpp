// An update passes only with a manifest signed by the configured key that names
// each of the four program files with its exact SHA-256.
#include "ostrel/session/update_verification.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "ostrel/session/update_files.h"
#include "platform/win32/folder.h"
#include "platform/win32/process.h"
#include "tests/support/waiting.h"
#include "tests/update/update_signing.h"

namespace {

namespace fs = std::filesystem;

class UpdateVerificationTest : public ::testing::Test {
 protected:
  // Writes the update program and one file per table row with distinct contents, then signs them.
  // The loop below calls this again to reset the folder before each case.
  void SetUp() override {
    Write(std::string(session::kUpdateProgram.localName), "#!/bin/sh\necho update\n");
    for (std::size_t row = 0; row < session::kUpdateProgramRows; ++row)
      Write(std::string(session::UpdateTable[row].localName), "file " + std::to_string(row));
    Sign(signer);
  }

  fs::path Path(const std::string& name) const { return dir.filePath(name.c_str()).toStdString(); }
  void Write(const std::string& name, const std::string& bytes) {
    // Truncating makes each rewrite replace the old bytes fully.
    std::ofstream(Path(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  // Writes the manifest of the files as they are now and signs it with `keys`.
  void Sign(const UpdateKeys& keys, const std::string& extraLines = "") {
    // The files are read back from disk so the manifest hashes exactly what was written.
    std::map<std::string, std::string> contents;
    for (const char* name : kManifestFiles) {
      std::ifstream in(Path(name), std::ios::binary);
      contents[name] = std::string{std::istreambuf_iterator<char>(in), {}};
    }
    // Extra lines are appended before signing, so the signature covers them.
    const std::string manifest = UpdateManifest(contents) + extraLines;
    Write("update.manifest", manifest);
    Write("update.manifest.sig", SignDetached(manifest, keys));
  }
  session::UpdateVerification Verify(const std::string& key) {
    Folder folder;
    // VerifyUpdate works on the opened folder, not on a path.
    EXPECT_TRUE(folder.Open(dir.path().toStdString()));
    return session::VerifyUpdate(folder, key);
  }

  QTemporaryDir dir;
  UpdateKeys signer;
};

TEST_F(UpdateVerificationTest, TheVerifiedProgramIsStartedEvenIfItsNameIsSwappedAfterwards) {
  const fs::path marker = Path("ran");
  Write("Dravel.exe", "#!/bin/sh\necho verified > \"$UPDATE_MARKER\"\n");
  // Owner-only permissions make the script runnable and keep others from writing it, which
  // verification refuses.
  fs::permissions(Path("Dravel.exe"), fs::perms(0700));
  // Signed again because the program's bytes changed.
  Sign(signer);
  const auto result = Verify(signer.PublicHex());
  ASSERT_TRUE(result.verified) << result.problem;
  ASSERT_TRUE(result.program.IsOpen());

  Write("swapped", "#!/bin/sh\necho swapped > \"$UPDATE_MARKER\"\n");
  fs::permissions(Path("swapped"), fs::perms(0700));
  // After verification, the name now points to a different file.
  fs::rename(Path("swapped"), Path("Dravel.exe"));
  ::setenv("UPDATE_MARKER", marker.c_str(), 1);
  // Runs the file opened during verification, not whatever the name now points to.
  const UINT process = WinExecOpened(result.program, "Dravel.exe");
  ASSERT_GT(process, 31u);
  ASSERT_TRUE(WaitUntil([&] { return ProcessHasExited(process); }, kPeerPatience));
  std::ifstream in(marker);
  // Only "verified" proves that the opened file ran rather than the swapped one.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "verified\n");
}

TEST_F(UpdateVerificationTest, EveryTamperedOrUnsignedCaseFails) {
  const UpdateKeys other;
  const std::string mine = signer.PublicHex();
  struct Case {
    const char* what;
    std::function<void()> change;
    std::string key;
  };
  // A no-op change for the cases that differ only in the key.
  const auto same = [] {};
  // Each case breaks one thing; the rest stays as SetUp signed it. The extra-file case is signed
  // properly, so only the name outside the four causes the failure.
  const Case cases[] = {
      {"no key", same, ""},
      {"key not hex", same, std::string(64, 'z')},
      {"key too short", same, "00ff"},
      {"another key", same, other.PublicHex()},
      {"signed by another key", [&] { Sign(other); }, mine},
      {"update program changed", [&] { Write("Dravel.exe", "#!/bin/sh\nevil\n"); }, mine},
      {"library changed", [&] { Write("Brannic.upd", "file 2 "); }, mine},
      {"signature missing", [&] { fs::remove(Path("update.manifest.sig")); }, mine},
      {"signature short", [&] { Write("update.manifest.sig", "short"); }, mine},
      {"manifest changed after signing",
       [&] { std::ofstream(Path("update.manifest"), std::ios::app) << "\n"; }, mine},
      {"manifest names an extra file",
       [&] { Sign(signer, std::string(64, '0') + "  other.upd\n"); }, mine},
      {"program file missing", [&] { fs::remove(Path("Quorvel.upd")); }, mine},
      {"others may write the program",
       [&] { fs::permissions(Path("Dravel.exe"), fs::perms(0757)); }, mine},
      {"program is a link",
       [&] {
         fs::rename(Path("Dravel.exe"), Path("real"));
         fs::create_symlink(Path("real"), Path("Dravel.exe"));
       },
       mine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp resets the files and signature, so the cases do not build on each other.
    SetUp();
    c.change();
    const auto result = Verify(c.key);
    EXPECT_FALSE(result.verified);
    EXPECT_FALSE(result.problem.empty());
    // Every failure must give a reason and leave no program open.
    EXPECT_FALSE(result.program.IsOpen());
    fs::remove(Path("real"));
    // Both are removed so the next SetUp writes a regular file with fresh permissions. A leftover
    // link would otherwise send that write through to "real", and a leftover 0757 mode would carry
    // over.
    fs::remove(Path("Dravel.exe"));
  }
}

}  // namespace
