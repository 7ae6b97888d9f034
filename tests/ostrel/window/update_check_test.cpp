// The update check against a local HTTPS server with a test key: the files are
// fetched one after the other as Timer5 ticks, and the update program starts only
// when every file matches the signed manifest.
#include <stdlib.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "common/settings.h"
#include "platform/win32/process.h"
#include "tests/http/https_server.h"
#include "tests/ostrel/main_window_fixture.h"
#include "tests/support/waiting.h"
#include "tests/update/update_signing.h"
#include "tests/win32/account_table.h"
#include "tests/win32/other_user.h"

namespace {

namespace fs = std::filesystem;

// Every served path and every expected request is this prefix plus a remote file name, so Serve,
// Refuse and the request list in the first test all depend on it together.
constexpr const char* kPathPrefix = "/actualizacionknx/Vespra/v1.0/";

// The order is: the HTTPS server starts, then the four files, their manifest and its signature are
// published, then the settings are pointed at the server and the test key through environment
// variables. TearDown removes those variables again.
class UpdateCheckTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The server must be running before Publish registers answers on it and before UseEndpoint
    // reads its URL.
    ASSERT_TRUE(server.Start());
    ::chmod(folder.path().toLocal8Bit().constData(), 0700);
    // The marker is "ran.marker" in the temporary folder, under its absolute path. Dravel.exe is a
    // shell script that writes it, so the marker existing is the sign that the update program ran.
    marker = folder.filePath("ran").toStdString() + ".marker";
    // Keys are the local names (.upd for the program and libraries). Publish serves each body
    // under a different remote name, and the manifest is computed from this map, so the manifest
    // speaks in local names.
    files = {{"Dravel.exe", "#!/bin/sh\necho started > \"" + marker + "\"\n"},
             {"ostrel.upd", "new program"},
             {"Quorvel.upd", "library one"},
             {"Brannic.upd", "library two"}};
    Publish();
    UseEndpoint(server.Url(""));
  }

  // The variables are unset before ReloadSettings, so the reload reads settings without the test
  // endpoint and key.
  void TearDown() override {
    ::unsetenv("OSTREL_UPDATE_ENDPOINT");
    ::unsetenv("OSTREL_UPDATE_KEY");
    ReloadSettings();
    MainWindowTest::TearDown();
  }

  // The endpoint and the public key are always set together, and the overwrite flag 1 lets later
  // calls in a loop replace earlier values. ReloadSettings makes the window read them.
  void UseEndpoint(const std::string& endpoint) {
    ::setenv("OSTREL_UPDATE_ENDPOINT", endpoint.c_str(), 1);
    ::setenv("OSTREL_UPDATE_KEY", keys.PublicHex().c_str(), 1);
    ReloadSettings();
  }

  // What the server answers: the files, the manifest of `files` and its signature.
  void Publish() {
    // The manifest covers the contents of `files`. Serving a different body afterwards, as the
    // tampered case does, makes that download disagree with the signed manifest.
    const std::string manifest = UpdateManifest(files);
    Serve("Dravel.exe", files["Dravel.exe"]);
    Serve("ostrel.exe", files["ostrel.upd"]);
    Serve("quorvel.dll", files["Quorvel.upd"]);
    Serve("brannic.dll", files["Brannic.upd"]);
    Serve("update.manifest", manifest);
    // The signature is made with the fixture's keys, whose public half UseEndpoint hands to the
    // program as OSTREL_UPDATE_KEY.
    Serve("update.manifest.sig", SignDetached(manifest, keys));
  }
  void Serve(const std::string& name, const std::string& body) {
    server.Answer(kPathPrefix + name, {kOk, body});
  }
  void Refuse(const std::string& name) {
    // A 404 status with a short body, so the request completes but fails.
    server.Answer(kPathPrefix + name, {"HTTP/1.1 404 Not Found", "none"});
  }

  // The baggage path ends in "/", because log lines are checked as that path followed directly by
  // a file name, e.g. ".../Dravel.exe HTTP GET Successful". The HTTPS client is given the test
  // server's certificate file so the local server is accepted.
  void StartWindow() {
    Start(PluginProject{});
    form->State().baggage = {folder.path().toStdString() + "/", true};
    form->updateCheck.NMHTTP1->SetCertificateAuthorities(server.CertificateFile());
    form->updateCheck.Timer5->SetEnabled(false);  // the test ticks by hand
  }

  // Runs the check as the timer would, recording the counts after each GET's
  // end and each tick, until it stops; `afterFirstGet` runs once the first GET ended.
  std::vector<std::pair<int, int>> RunCheck(const std::function<void()>& afterFirstGet = {}) {
    // Each step waits until a GET has ended (done differs from started) or the client is idle,
    // pumps once more, then records the counts before and after one manual tick. For six files
    // that gives six steps and twelve pairs.
    std::vector<std::pair<int, int>> counts;
    user::Click(*form->updateCheck.Button6);
    // The 20-step cap ends a check that never clears UpdateInProgress; a failed PumpUntil also
    // ends the loop.
    for (int step = 0; step < 20 && form->updateCheck.UpdateInProgress; ++step) {
      if (!PumpUntil([&] {
            return form->updateCheck.UpdateDoneCount != form->updateCheck.UpdateStartedCount ||
                   !form->updateCheck.NMHTTP1->Busy();
          }))
        break;
      user::Pump();
      // Only on step 0, i.e. right after the first GET ended and before any tick.
      if (step == 0 && afterFirstGet) afterFirstGet();
      counts.emplace_back(form->updateCheck.UpdateDoneCount, form->updateCheck.UpdateStartedCount);
      // A null sender, as the timer's own call would need no sender here.
      form->Timer5Timer(nullptr);
      counts.emplace_back(form->updateCheck.UpdateDoneCount, form->updateCheck.UpdateStartedCount);
    }
    return counts;
  }

  bool Exists(const std::string& name) const {
    return fs::exists(folder.filePath(name.c_str()).toStdString());
  }

  // Status line for a successful answer; the trickle case appends a header line after it.
  static constexpr const char* kOk = "HTTP/1.1 200 OK";
  QTemporaryDir folder;
  HttpsServer server;
  UpdateKeys keys;
  std::map<std::string, std::string> files;
  std::string marker;
};

TEST_F(UpdateCheckTest, ASignedUpdateIsFetchedInOrderVerifiedAndStarted) {
  StartWindow();
  // Queues the answer for the dialog shown once the update is verified.
  dialogs.Answer(IDOK);
  const auto counts = RunCheck();
  // Trace: after the click the first GET ends with (0,-1); each tick raises started to done, e.g.
  // (0,0); the next GET then ends, e.g. (1,0). After the sixth GET, (5,4), the last tick ends the
  // check and both counts become -1.
  const std::vector<std::pair<int, int>> expected = {{0, -1}, {0, 0}, {1, 0}, {1, 1},
                                                     {2, 1},  {2, 2}, {3, 2}, {3, 3},
                                                     {4, 3},  {4, 4}, {5, 4}, {-1, -1}};
  EXPECT_EQ(counts, expected);
  std::vector<std::string> paths;
  // The request order must be exactly program, main file, both libraries, manifest, then
  // signature.
  for (const char* name : {"Dravel.exe", "ostrel.exe", "quorvel.dll", "brannic.dll",
                           "update.manifest", "update.manifest.sig"})
    paths.push_back(kPathPrefix + std::string(name));
  EXPECT_EQ(server.Requests(), paths);
  EXPECT_TRUE(Logged(form->State().baggage.path + "Dravel.exe HTTP GET Successful"));
  // Log lines use the local name: brannic.dll is stored and logged as Brannic.upd.
  EXPECT_TRUE(Logged(form->State().baggage.path + "Brannic.upd HTTP GET Successful"));
  ASSERT_FALSE(dialogs.Log().empty());
  EXPECT_EQ(dialogs.Log().back().caption, "Plug-In Updated");
  // The update program runs as a separate process, so the marker is waited for rather than checked
  // at once.
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(marker); }, kPeerPatience));
  // After a successful check the button is back to its idle caption and enabled, unlike a failed
  // check.
  EXPECT_EQ(form->updateCheck.Button6->Caption(), "Check Updates");
  EXPECT_TRUE(form->updateCheck.Button6->Enabled());
}

// The folder is opened and judged once, at the first GET: the check writes, verifies
// and starts through it, whatever its path names later.
TEST_F(UpdateCheckTest, TheWholeCheckGoesThroughTheFolderItOpenedFirst) {
  StartWindow();
  dialogs.Answer(IDOK);
  const fs::path path = folder.path().toStdString();
  const fs::path moved = path.string() + "-moved";
  RunCheck([&] {
    // Confirms the folder is swapped after exactly the first GET, before any tick has started the
    // second.
    ASSERT_EQ(form->updateCheck.UpdateDoneCount, 0);
    // The original folder is moved aside and an empty one with owner-only rights takes its path,
    // so anything written by path alone would land in the new folder.
    fs::rename(path, moved);
    fs::create_directory(path);
    ::chmod(path.c_str(), 0700);
  });
  // The update program, started from the folder first opened, leaves its marker by the
  // path it was given.
  EXPECT_TRUE(WaitUntil([&] { return fs::exists(marker); }, kPeerPatience));
  // Nothing was written into the new folder at the old path; the fetched files are in the moved
  // one.
  EXPECT_FALSE(fs::exists(path / "Dravel.exe"));
  EXPECT_FALSE(fs::exists(path / "Brannic.upd"));
  EXPECT_TRUE(fs::exists(moved / "Brannic.upd"));
  EXPECT_EQ(dialogs.Log().back().caption, "Plug-In Updated");
  // Restores the original directory at its path so the temporary directory object removes its own
  // folder; the new one, holding the marker, is removed first.
  fs::remove_all(path);
  fs::rename(moved, path);
}

// Whatever stops a check, none of the files it fetched stays behind, verified or not.
TEST_F(UpdateCheckTest, EveryFailedOrTamperedCheckEndsWithoutStartingAnythingOrLeavingAFile) {
  const std::string path = folder.path().toStdString();
  const ScopedSharedGroup sharedGroup;  // the user's group is "staff"
  struct Case {
    const char* what;
    std::function<void()> change;
    // Empty when the case has no log line of its own to check.
    std::string logged;  // a line of the log, when the case has its own
  };
  const Case cases[] = {
      {"the first request fails", [this] { Refuse("Dravel.exe"); }, ""},
      {"row 1 fails", [this] { Refuse("quorvel.dll"); }, ""},
      {"a file differs from the manifest", [this] { Serve("brannic.dll", "tampered"); }, ""},
      {"the signature is another key's",
       [this] {
         // A second key set: the manifest is correct but signed with a key other than the
         // configured public key.
         const UpdateKeys other;
         Serve("update.manifest.sig", SignDetached(UpdateManifest(files), other));
       },
       ""},
      {"the signature is missing", [this] { Refuse("update.manifest.sig"); }, ""},
      {"the endpoint is not https", [this] { UseEndpoint("http://127.0.0.1:1"); }, ""},
      {"the folder belongs to another user",
       [&] { ::chown(path.c_str(), kOtherUser, static_cast<gid_t>(-1)); },
       "Update folder " + path + "/ refused: " + path + " belongs to another user (uid 65534)"},
      {"the folder may be written by its group", [&] { ::chmod(path.c_str(), 0770); },
       "Update folder " + path + "/ refused: " + path +
           " may be written by group staff, which is not me's own"},
      {"a file trickles in past the deadline",
       [this] {
         // The quorvel.dll answer announces a 1000-byte body but arrives empty, so the second
         // library's GET cannot complete.
         server.Answer(std::string(kPathPrefix) + "quorvel.dll",
                       {std::string(kOk) + "\r\nContent-Length: 1000", "", true, 50});
         // A deadline of 1000 appears in the log as "within 1 s".
         form->updateCheck.NMHTTP1->SetDeadline(1000);
       },
       "no complete answer within 1 s"},
  };
  StartWindow();
  // Each case first restores ownership and rights, empties the folder (marker included),
  // republishes and resets the endpoint. Only then does it apply its change, so no case carries
  // over into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only root can hand the folder to another user.
    if (std::string(c.what).find("another user") != std::string::npos && ::geteuid() != 0) continue;
    ::chown(path.c_str(), ::geteuid(), static_cast<gid_t>(-1));
    ::chmod(path.c_str(), 0700);
    for (const auto& entry : fs::directory_iterator(path)) fs::remove(entry.path());
    Publish();
    UseEndpoint(server.Url(""));
    c.change();
    // A failed check leaves the button disabled with "No Updates", so it is re-enabled before the
    // next click.
    form->updateCheck.Button6->SetEnabled(true);
    RunCheck();
    EXPECT_EQ(form->updateCheck.Button6->Caption(), "No Updates");
    EXPECT_FALSE(form->updateCheck.Button6->Enabled());
    EXPECT_FALSE(form->updateCheck.UpdateInProgress);
    // The folder must be empty: a failure removes whatever was fetched, including files already
    // verified.
    EXPECT_TRUE(fs::is_empty(path));
    EXPECT_FALSE(fs::exists(marker));
    // No dialog was shown; only success shows one.
    EXPECT_TRUE(dialogs.Log().empty());
    if (!c.logged.empty()) {
      EXPECT_TRUE(Logged(c.logged)) << c.logged;
    }
  }
}

TEST_F(UpdateCheckTest, CancelDuringARequestAbortsItAndRemovesTheUpdateProgram) {
  // The ostrel.exe answer is set up so the second GET is still running when Cancel is clicked, as
  // the assertion below checks.
  server.Answer(std::string(kPathPrefix) + "ostrel.exe", {kOk, "partial", true});
  StartWindow();
  user::Click(*form->updateCheck.Button6);
  // Waits for the first GET to end, then one tick starts the second.
  ASSERT_TRUE(PumpUntil([&] { return form->updateCheck.UpdateDoneCount == 0; }));
  form->Timer5Timer(nullptr);
  ASSERT_TRUE(form->updateCheck.NMHTTP1->Busy());
  // The update program from the first GET is on disk before the cancel.
  ASSERT_TRUE(Exists("Dravel.exe"));
  // Cancel both aborts the running GET and deletes the program fetched so far; the partial main
  // file never remains either.
  user::Click(*form->saveAndCloseButtons.Cancel);
  EXPECT_FALSE(form->updateCheck.NMHTTP1->Busy());
  EXPECT_FALSE(form->updateCheck.UpdateInProgress);
  EXPECT_FALSE(Exists("Dravel.exe"));
  EXPECT_FALSE(Exists("ostrel.upd"));
}

TEST_F(UpdateCheckTest, ATickWhileAnotherRunsDoesNothing) {
  StartWindow();
  user::Click(*form->updateCheck.Button6);
  ASSERT_TRUE(PumpUntil([&] { return form->updateCheck.UpdateDoneCount == 0; }));
  // While this flag is set, a tick returns without starting the next GET, so started stays at -1.
  // Once cleared, the next tick starts GET 0.
  form->updateCheck.UpdateTimerBusy = true;
  form->Timer5Timer(nullptr);
  EXPECT_EQ(form->updateCheck.UpdateStartedCount, -1);
  form->updateCheck.UpdateTimerBusy = false;
  form->Timer5Timer(nullptr);
  EXPECT_EQ(form->updateCheck.UpdateStartedCount, 0);
}

}  // namespace
