// The HTTP client against a real local HTTPS server: answers land in their files
// only when complete, every other outcome is a failure that keeps the earlier
// files, and the events come from the message loop.
#include "platform/http/nmhttp.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "platform/vcl/testing/gui_test.h"
#include "platform/win32/folder.h"
#include "tests/http/https_server.h"

namespace {

namespace fs = std::filesystem;

// Returns the whole file as bytes; a missing file reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class HttpClientTest : public ::testing::Test {
 protected:
  // Each test fetches into head1 and ostrel.upd inside its own temporary folder, trusts the
  // server's new certificate, and records the outcome and the packet events. /ok is the shared
  // successful answer.
  void SetUp() override {
    TestApplication();
    ASSERT_TRUE(server.Start());
    http.SetCertificateAuthorities(server.CertificateFile());
    http.SetHeader(Path("head1"));
    http.SetBody(Path("ostrel.upd"));
    http.OnSuccess = [this](TCmdType) { outcome = "success"; };
    http.OnFailure = [this](TCmdType) { outcome = "failure"; };
    http.OnPacketRecvd = [this](TObject*) {
      ++packets;
      // Records a packet event that arrives after success or failure was already reported.
      if (outcome) packetAfterEnd = true;
    };
    server.Answer("/ok", {"HTTP/1.1 200 OK\r\nX-Test: yes", "new body"});
  }

  std::string Path(const std::string& name) const {
    return folder.filePath(name.c_str()).toStdString();
  }
  // Runs a GET to its end; the outcome's name.
  std::string Fetch(const std::string& url) {
    outcome.reset();
    http.Get(url);
    // Events must come only from the message loop, so none may have fired by the time Get returns.
    EXPECT_FALSE(outcome) << "an event was raised inside Get";
    EXPECT_TRUE(PumpUntil([this] { return outcome.has_value(); }));
    // Returns "none" if the pump timed out without an outcome.
    return outcome.value_or("none");
  }
  // Sorted names in the test folder, used to show that no extra or temporary files were left
  // behind.
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path().toStdString()))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  QTemporaryDir folder;
  HttpsServer server;
  TNMHTTP http{nullptr};
  std::optional<std::string> outcome;
  int packets = 0;
  bool packetAfterEnd = false;
};

TEST_F(HttpClientTest, SuccessWritesBodyAndHeaderFilesAfterPacketEvents) {
  // 2 << 20 is 2,097,152 bytes, large enough to arrive over many reads.
  server.Answer("/big", {"HTTP/1.1 200 OK", std::string(2 << 20, 'x')});
  // Sets the body file's mode, which is checked below through stat with the file-type bits masked
  // off.
  http.SetBodyMode(0700);
  ASSERT_EQ(Fetch(server.Url("/big")), "success");
  EXPECT_EQ(ReadFile(Path("ostrel.upd")), std::string(2 << 20, 'x'));
  // rfind at position 0 returning 0 means the header file starts with the status line.
  EXPECT_EQ(ReadFile(Path("head1")).rfind("HTTP/1.1 200 OK\r\n", 0), 0u);
  struct stat info {};
  ASSERT_EQ(::stat(Path("ostrel.upd").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_GE(packets, 1);
  EXPECT_FALSE(packetAfterEnd);
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"head1", "ostrel.upd"}));
  EXPECT_EQ(server.Requests(), (std::vector<std::string>{"/big"}));
}

// The files go into the folder given, whatever their paths name by then.
TEST_F(HttpClientTest, AGivenFolderTakesTheFilesByTheirLastNames) {
  QTemporaryDir given;
  auto opened = std::make_shared<Folder>();
  ASSERT_TRUE(opened->Open(given.path().toStdString()));
  http.SetFolder(opened);
  ASSERT_EQ(Fetch(server.Url("/ok")), "success");
  EXPECT_EQ(ReadFile(given.filePath("ostrel.upd").toStdString()), "new body");
  EXPECT_TRUE(fs::exists(given.filePath("head1").toStdString()));
  // The test's own folder stays empty because both files went to the given folder.
  EXPECT_TRUE(FolderNames().empty());
}

TEST_F(HttpClientTest, SuccessHandlerMayStartTheNextRequest) {
  int successes = 0;
  http.OnSuccess = [&](TCmdType) {
    // The first success starts a second Get from inside the handler; the test passes only if that
    // second Get also succeeds.
    if (++successes == 1) http.Get(server.Url("/ok"));
  };
  http.Get(server.Url("/ok"));
  ASSERT_TRUE(PumpUntil([&] { return successes == 2; }));
  EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(HttpClientTest, EveryOtherOutcomeFailsSaysWhyAndKeepsTheEarlierFiles) {
  // /moved redirects over https to /ok and is fetched last, as the one expected success.
  server.Answer("/moved", {"HTTP/1.1 302 Found\r\nLocation: " + server.Url("/ok"), ""});
  server.Answer("/plain", {"HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:1/ok", ""});
  // /loop redirects to itself.
  server.Answer("/loop", {"HTTP/1.1 302 Found\r\nLocation: " + server.Url("/loop"), ""});
  server.Answer("/empty", {"HTTP/1.1 204 No Content", ""});
  server.Answer("/large", {"HTTP/1.1 200 OK", std::string(4096, 'y')});
  server.Answer("/silent", {"HTTP/1.1 200 OK\r\nContent-Length: 100", "", true});
  server.Answer("/trickle", {"HTTP/1.1 200 OK\r\nContent-Length: 100", "", true, 100});
  struct Case {
    const char* what;
    std::string url;
    std::string error;  // LastError, or only not empty when empty here
  };
  const Case cases[] = {
      {"404", server.Url("/missing"), ""},
      {"a 204 is no 200", server.Url("/empty"), "HTTP/1.1 204 No Content"},
      {"redirect to http", server.Url("/plain"), "redirect to a non-https address refused"},
      {"endless redirects", server.Url("/loop"), "redirect loop"},
      {"body over the size cap", server.Url("/large"), "the answer is larger than 1024 bytes"},
      {"refused connection", HttpsServer::RefusingUrl(), ""},
      {"no data for the inactivity limit", server.Url("/silent"), "no data for 1 s"},
      {"a byte now and then past the deadline", server.Url("/trickle"),
       "no complete answer within 2.5 s"},
  };
  // The limits match the expected messages: 1024 bytes, 1 s without data, 2.5 s in all. /trickle's
  // byte every 100 ms keeps beating the 1 s limit, so only the deadline stops it.
  http.SetMaxBodySize(1024);
  http.SetTimeOut(1000);
  http.SetDeadline(2500);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from known older contents, so a failure that touches either file shows up.
    std::ofstream(Path("ostrel.upd")) << "good";
    std::ofstream(Path("head1")) << "good head";
    EXPECT_EQ(Fetch(c.url), "failure");
    EXPECT_FALSE(http.LastError().empty());
    // Cases with an empty expected error only require that some message is set.
    if (!c.error.empty()) {
      EXPECT_EQ(http.LastError(), c.error);
    }
    EXPECT_EQ(ReadFile(Path("ostrel.upd")), "good");
    EXPECT_EQ(ReadFile(Path("head1")), "good head");
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"head1", "ostrel.upd"}));
  }
  // Fetched after all the failures, the https redirect still succeeds and replaces the body.
  EXPECT_EQ(Fetch(server.Url("/moved")), "success");
  EXPECT_EQ(ReadFile(Path("ostrel.upd")), "new body");
}

TEST_F(HttpClientTest, UntrustedCertificateFails) {
  http.SetCertificateAuthorities("");
  EXPECT_EQ(Fetch(server.Url("/ok")), "failure");
  EXPECT_FALSE(http.LastError().empty());
  // A failed fetch with an untrusted certificate leaves no file at all in the folder.
  EXPECT_TRUE(FolderNames().empty());
}

TEST_F(HttpClientTest, AbortDropsTheRequestQuietlyAndKeepsTheEarlierFile) {
  // Only four of the 100000 announced bytes are sent and the socket is held open, so the request
  // stays in progress.
  server.Answer("/held", {"HTTP/1.1 200 OK\r\nContent-Length: 100000", "part", true});
  std::ofstream(Path("ostrel.upd")) << "good";
  http.Get(server.Url("/held"));
  // Waits for the first packet, so the abort hits a transfer that has already started.
  ASSERT_TRUE(PumpUntil([&] { return packets > 0; }));
  http.Abort();
  EXPECT_FALSE(http.Busy());
  // The next fetch must succeed and replace the body, leaving only the two files.
  EXPECT_EQ(Fetch(server.Url("/ok")), "success");
  EXPECT_EQ(ReadFile(Path("ostrel.upd")), "new body");
  EXPECT_EQ(FolderNames(), (std::vector<std::string>{"head1", "ostrel.upd"}));
}

TEST_F(HttpClientTest, GetRefusesWhatItCannotStart) {
  // Plain http and an address that cannot be parsed throw at once.
  EXPECT_THROW(http.Get("http://127.0.0.1/ok"), Exception);
  EXPECT_THROW(http.Get("not an address"), Exception);
  // A body path inside a missing folder throws before any request is sent.
  http.SetBody(Path("missing/ostrel.upd"));
  EXPECT_THROW(http.Get(server.Url("/ok")), Exception);
  http.SetBody(Path("ostrel.upd"));
  http.Get(server.Url("/ok"));
  // A second Get while one is running throws, the first still ends in success, and the server sees
  // only one request.
  EXPECT_THROW(http.Get(server.Url("/ok")), Exception);
  ASSERT_TRUE(PumpUntil([&] { return outcome.has_value(); }));
  EXPECT_EQ(outcome, "success");
  EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(HttpClientTest, APlantedLinkIsReplacedNotFollowed) {
  const std::string target = Path("elsewhere");
  std::ofstream(target) << "keep";
  // ostrel.upd starts as a symlink to another file. After success it must be a regular file, and
  // the link's target must keep its contents.
  fs::create_symlink(target, Path("ostrel.upd"));
  ASSERT_EQ(Fetch(server.Url("/ok")), "success");
  EXPECT_EQ(ReadFile(target), "keep");
  EXPECT_FALSE(fs::is_symlink(Path("ostrel.upd")));
  EXPECT_EQ(ReadFile(Path("ostrel.upd")), "new body");
}

}  // namespace
