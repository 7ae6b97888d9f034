// The hidden run against its outside peer: the stream it reads, the pages it
// sends with the last one marked, and what each failure sends and reports.
#include "ostrel/session/hidden_run.h"

#include <thread>

#include "ostrel/project/image_layout.h"
#include "ostrel/project/output_scripts.h"
#include "ostrel/project/script_slot.h"
#include "tests/ostrel/session_fixture.h"

using namespace project;

namespace {

constexpr std::uint16_t kAddress = 0x1105;
constexpr std::uint8_t kNextPage = CmdWriteWindow;
constexpr std::uint8_t kLastPage = CmdCloseConnection;

constexpr char kScript[] = "Enciende O1;\r\n";

// Gives output 1's script objects `scripts` stored scripts (at most 3).
void AddScripts(PluginProject& project, int scripts) {
  auto data = std::make_unique<ProjectData>();
  data->blob = *project.blob;
  const auto owners = *ScriptOwnersOf(0, ChannelType::Binary);
  for (const ScriptOwner& owner : owners)
    ASSERT_TRUE(AllocateObject(data->blob, owner.range, owner.key, "s", kScriptObjectFlags));
  for (int slot = 0; slot < scripts; ++slot) {
    const ScriptMemoSpec& memo = ScriptMemos()[static_cast<std::size_t>(slot)];
    const ScriptOwner& owner = owners[static_cast<std::size_t>(memo.owner)];
    ASSERT_NE(PutScriptSlot(*data, owner.range, {owner.key, memo.variant}, kScript), kNoSlot);
  }
  *project.blob = data->blob;
}

// The pages the peer read, each as its marker and the 256 bytes.
struct SentPage {
  std::uint8_t marker;
  Bytes bytes;
};
std::vector<SentPage> SentPages(const ProgramRun& run) {
  std::vector<SentPage> pages;
  for (const Bytes& message : run.server.received()) {
    if (message[0] != kNextPage && message[0] != kLastPage) continue;
    EXPECT_EQ(message.size(), kPipeMessageSize);
    pages.push_back({message[0], Bytes(message.begin() + PipeOffset::Payload,
                                       message.begin() + PipeOffset::Payload + kImagePageSize)});
  }
  return pages;
}

bool AllFree(const Bytes& page) {
  return std::all_of(page.begin(), page.end(), [](std::uint8_t b) { return b == 0xFF; });
}

TEST(HiddenRun, SendsEveryPageInUseWithTheLastOneMarkedThenEndsTheExchange) {
  struct Case {
    int scripts;
    std::size_t pages;  // P + 2, or P + 6 + S with scripts
  };
  for (const Case c : {Case{0, 1 + 2}, Case{2, 1 + 6 + 2}}) {
    SCOPED_TRACE(c.scripts);
    PluginProject project;
    AddScripts(project, c.scripts);
    ProgramRun run(project, kAddress);
    run.Load();
    ASSERT_TRUE(run.server.waitForMessages(c.pages + 2, ProgramRun::kPatience));

    const auto received = run.server.received();
    ASSERT_EQ(received.size(), c.pages + 2);
    EXPECT_EQ(received.front()[0], CmdGetBlob);
    EXPECT_EQ(received.front().size(), kPipeMessageSize);  // the request is a whole message
    EXPECT_EQ(received.back()[0], CmdEndExchange);
    const auto pages = SentPages(run);
    ASSERT_EQ(pages.size(), c.pages);
    for (std::size_t k = 0; k < pages.size(); ++k)
      EXPECT_EQ(pages[k].marker, k + 1 == pages.size() ? kLastPage : kNextPage) << k;
    // The module page of the hall light: its kind, the address, one association.
    EXPECT_EQ(pages[0].bytes[ModulePageOffset::Kind], 4);
    EXPECT_EQ(pages[0].bytes[ModulePageOffset::Addresses], 0x11);
    EXPECT_EQ(pages[0].bytes[ModulePageOffset::Addresses + 1], 0x05);
    EXPECT_EQ(pages[0].bytes[ModulePageOffset::AssociationCount], 1);
    if (c.scripts > 0) {
      EXPECT_FALSE(AllFree(pages.back().bytes));  // the last script's code
    }
    EXPECT_EQ(run.state.exitStatus, 0);
    EXPECT_TRUE(run.window.closed);
  }
}

// The stream's references count from 1, as its index maps do; a free entry stays
// free, so free entries never gather on one object.
TEST(HiddenRun, ReadsTheStreamWithReferencesFromOneAndFreeEntriesKeptFree) {
  PluginProject project;
  project.associations.set(2, 1, 0x0802);  // entry 1 stays free between them
  project.flags[2] = 0x9B;                 // the flags of list-B entry 1, counted from 1
  ProgramRun run(project, kAddress);
  run.Load();

  const AssociationTable& associations = run.data->associations;
  EXPECT_EQ(associations.object(0), 2);
  EXPECT_EQ(associations.groupAddress(0), 0x0801);
  EXPECT_EQ(associations.object(1), kFreeAssociation);
  EXPECT_EQ(associations.object(2), 2);
  EXPECT_EQ(associations.object(3), kFreeAssociation);
  EXPECT_EQ(run.data->lists.indexB.find(1), 2);
  EXPECT_EQ(run.data->blob.record(0).flags() & ~kTransmitFlag, 0x9B & ~kTransmitFlag);
  const auto pages = SentPages(run);
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages[0].bytes[ModulePageOffset::AssociationCount], 2);
}

TEST(HiddenRun, EveryFailureIsLoggedAndFailsTheRunAndOnlyAMissingAddressSendsPages) {
  struct Case {
    const char* name;
    std::function<void(PluginProject&)> setUp;
    std::uint16_t address;
    std::size_t pages;  // all 0xFF
    std::string logged;
  };
  const Case cases[] = {
      {"no physical address", [](PluginProject&) {}, 0xFFFF, 2, "Not valid Phy. Addr"},
      {"no physical address with a script", [](PluginProject& p) { AddScripts(p, 1); }, 0xFFFF,
       2 + 4 + 1, "Not valid Phy. Addr"},
      {"more associations than 27 module pages hold",
       [](PluginProject& p) {
         for (std::size_t entry = 1; entry < 15 * 27 + 1; ++entry)
           p.associations.set(entry, 1, static_cast<std::uint16_t>(0x0900 + entry));
       },
       kAddress, 0, "Image too large"},
      {"a script that does not compile",
       [](PluginProject& p) {
         AddScripts(p, 1);
         std::fill_n(p.blob->bytes.begin() +
                         static_cast<std::ptrdiff_t>(ScriptSlotStart(0) + ScriptSlotOffset::Text),
                     4, 'x');
       },
       kAddress, 0, "Script slot 0 ("},
      {"a blob cut short", [](PluginProject& p) { p.blobReplySize = 1000; }, kAddress, 0,
       "Blob reading error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PluginProject project;
    c.setUp(project);
    ProgramRun run(project, c.address);
    run.Load();
    ASSERT_TRUE(run.server.waitForMessages(c.pages + 2, ProgramRun::kPatience));

    const auto pages = SentPages(run);
    ASSERT_EQ(pages.size(), c.pages);
    for (const SentPage& page : pages) EXPECT_TRUE(AllFree(page.bytes));
    if (!pages.empty()) {
      EXPECT_EQ(pages.back().marker, kLastPage);
    }
    EXPECT_EQ(run.server.received().back()[0], CmdEndExchange);
    const bool logged = std::any_of(run.window.log.begin(), run.window.log.end(),
                                    [&](const std::string& l) { return l.starts_with(c.logged); });
    EXPECT_TRUE(logged);
    EXPECT_EQ(run.state.exitStatus, kHiddenRunFailed);
    EXPECT_TRUE(run.window.closed);
  }
}

TEST(HiddenRun, APeerThatHasGoneEndsTheRunAtOnce) {
  PluginProject project;
  AddScripts(project, 3);
  ProgramRun run(project, kAddress);
  run.server.answer(kNextPage, {});  // the peer goes while the program waits for its reply
  std::thread program([&] { run.Load(); });
  ASSERT_TRUE(run.server.waitForMessages(2, ProgramRun::kPatience));  // the first page
  run.server.stop();
  program.join();

  EXPECT_EQ(SentPages(run).size(), 1u);
  EXPECT_TRUE(run.window.logged("Sending the device image failed"));
  EXPECT_EQ(run.state.exitStatus, kHiddenRunFailed);
  EXPECT_TRUE(run.window.closed);
}

}  // namespace
