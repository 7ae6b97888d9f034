// The shipped demo project in the window: the plug-in's blocks as it reads them
// out of the demo's project.json and blob, loaded and saved by the headless window.
// The demo must load as configured, without the load making or losing anything.
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <tuple>

#include "ostrel/Compiler/ScriptCompiler.h"
#include "ostrel/project/script_slot.h"
#include "tests/ostrel/main_window_fixture.h"
#include "vantor/ets_records.h"

using namespace project;

namespace {

// Reads the whole named file from the demo project folder as raw bytes; a file that cannot be
// opened gives an empty string, which the size check in DemoProject then reports.
std::string ReadDemoFile(const std::string& name) {
  std::ifstream in(std::string(VESPRA_DEMO_PROJECT) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The flags byte the plug-in reads for a list-B item.
std::uint8_t FlagsByte(const nlohmann::json& item) {
  const nlohmann::json& flags = item["flags"];
  // The five flags go in the order communication, read, write, transmit, update, and their bits
  // are OR-ed with the priority's bits into one byte.
  const KnxObjectFlags knx{flags["communication"], flags["read"], flags["write"], flags["transmit"],
                           flags["update"]};
  return static_cast<std::uint8_t>(FlagBits(knx) |
                                   PriorityBits(item["priority"].get<std::uint32_t>()));
}

// Packs "main/middle/sub" as main in the bits from 11 up, middle from bit 8 and sub in the low
// byte; "1/2/3" gives 2048 + 512 + 3 = 2563. A part that sscanf cannot read stays 0.
std::uint16_t GroupAddress(const std::string& text) {
  unsigned main = 0, middle = 0, sub = 0;
  std::sscanf(text.c_str(), "%u/%u/%u", &main, &middle, &sub);
  return static_cast<std::uint16_t>(main << 11 | middle << 8 | sub);
}

// The five blocks as the plug-in fills them from the demo project.
PluginProject DemoProject() {
  PluginProject project;
  const std::string blob = ReadDemoFile("vespra16.blob");
  EXPECT_EQ(blob.size(), kDeviceBlobSize);
  // The copy stops at the shorter of the two sizes, so a blob of the wrong size is still loaded as
  // far as it goes after the expectation has failed.
  std::copy_n(blob.begin(), std::min(blob.size(), kDeviceBlobSize), project.blob->bytes.begin());
  // List A's item 0, list B's item 1, association 0 and the flags are reset before the demo's
  // items are written over them.
  project.listA->setText(0, "");
  project.listB->setText(1, "");
  project.associations.set(0, 0xFFFF, 0xFFFF);
  project.flags = {};
  // Only the project's first device is read.
  const nlohmann::json device = nlohmann::json::parse(ReadDemoFile("project.json"))["devices"][0];
  std::size_t index = 0;
  for (const nlohmann::json& item : device["list_a"])
    project.listA->setText(index++, item["name"].get<std::string>());
  // List-B entries are numbered from 1, while associations are numbered from 0 straight across all
  // items, so the association numbers do not restart for each object.
  std::size_t entry = 1, association = 0;
  for (const nlohmann::json& item : device["list_b"]) {
    // The text is the item's number plus one, a dash and its name: number 0 named "Scene" becomes
    // "1-Scene".
    project.listB->setText(entry, std::to_string(item["number"].get<int>() + 1) + "-" +
                                      item["name"].get<std::string>());
    project.flags[entry] = FlagsByte(item);
    for (const nlohmann::json& address : item["associations"])
      project.associations.set(association++, static_cast<std::uint16_t>(entry),
                               GroupAddress(address.get<std::string>()));
    ++entry;
  }
  return project;
}

// The project is built by the member initializer, which runs before SetUp, so Start gets the
// filled blocks and each test can compare the window against the same blocks.
class DemoDeviceTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Start(project);
  }

  // `output` counts from 1, while the copy index counts from 0.
  TMemo& ScriptMemo(int output, int member) {
    return *form->ChannelControls.Copy<TMemo>(PanelFamily::ScriptGroupControls, member, output - 1);
  }

  PluginProject project = DemoProject();
};

// Each object record's bytes after the load must equal those in the demo blob it was loaded from.
TEST_F(DemoDeviceTest, LoadMakesAndLosesNoObject) {
  // ETS3's flags, which replace those of the records, are the records' own.
  for (std::size_t slot = 0; slot < kObjectSlotCount; ++slot) {
    const auto before = project.blob->record(slot).bytes();
    const auto after = form->Data().blob.record(slot).bytes();
    ASSERT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << "slot " << slot;
  }
}

TEST_F(DemoDeviceTest, PagesShowTheInstallersConfiguration) {
  const std::pair<int, const char*> combos[] = {
      {1, "Binary "}, {5, "Blinds"},        {6, "<NA>"},          {9, "Fancoil"},
      {10, "<NA>"},   {13, "Therm. Valve"}, {14, "Therm. Valve"}, {16, "Binary"}};
  // Texts are compared exactly, so Combo 1's trailing space is part of what the page must show.
  for (const auto& [n, text] : combos) EXPECT_EQ(Combo(n).Text(), text) << "Combo" << n;

  // Ticked rows of every family, named as the installer named them.
  const std::tuple<RowFamily, int, int, const char*> rows[] = {
      {RowFamily::BinaryOutput, 0, 0, "Kitchen light"},
      {RowFamily::BinaryOutput, 0, 3, "Scene"},
      {RowFamily::BlindOutput, 2, 0, "Living blind move"},
      {RowFamily::FanCoil, 1, 6, "Office fan mode"},
      {RowFamily::Valve, 12, 0, "Living heating value"},
      {RowFamily::BinaryOutput, 15, 2, "Terrace light timer"},
  };
  for (const auto& [family, index, row, name] : rows) {
    EXPECT_TRUE(form->ChannelControls.RowCheck(family, index, row)->Checked()) << name;
    EXPECT_EQ(form->ChannelControls.RowEdit(family, index, row)->Text(), name);
  }
  EXPECT_TRUE(form->sceneEditor.CheckScenesEnable->Checked());
  EXPECT_EQ(form->modelSelection.ModelCombo->ItemIndex(), 4);
  EXPECT_TRUE(form->Scripts->TabVisible());  // the Programmer working mode
}

// Each script is looked up in the blob by its slot key. Its memo must show that slot's text, and
// the text must compile without error.
TEST_F(DemoDeviceTest, ScriptsLoadIntoTheirMemosAndCompile) {
  const DeviceBlob& blob = *project.blob;
  const std::pair<TMemo*, ScriptSlotKey> scripts[] = {
      {&ScriptMemo(1, ScriptMember::ByteMemo), {{4, 1, 35}, kValueScriptVariant}},  // the scenes'
      {&ScriptMemo(16, ScriptMember::BitMemo), {{4, 1, 79}, kBitScriptVariant}},
  };
  for (const auto& [memo, key] : scripts) {
    const std::uint16_t slot = FindScriptSlot(blob, key);
    ASSERT_NE(slot, kNoSlot);
    EXPECT_EQ(memo->Text(), ScriptSlotText(blob, slot));
    const compiler::CompileResult result = compiler::CompileScript(memo->Text());
    EXPECT_EQ(result.status, compiler::CompileStatus::Ok)
        << (result.errorLines.empty() ? "" : result.errorLines.front());
  }
}

// Saved untouched, the demo goes back as it came, byte for byte.
TEST_F(DemoDeviceTest, SavedUntouchedItGivesBackTheWholeBlob) {
  // Apply makes the window send its messages to the server; the first one whose command byte is
  // CmdStoreBlob carries the saved blob after the payload offset.
  user::Click(*form->saveAndCloseButtons.Apply);
  const auto received = server.received();
  const auto stored = std::find_if(received.begin(), received.end(),
                                   [](const Bytes& m) { return m[0] == CmdStoreBlob; });
  ASSERT_NE(stored, received.end());
  DeviceBlob saved;
  std::copy_n(stored->begin() + PipeOffset::Payload, kDeviceBlobSize, saved.bytes.begin());
  const DeviceBlob& demo = *project.blob;
  std::size_t differing = 0;
  // Every differing byte is counted, but `differing++ == 0` is true only for the first one, so
  // just that byte is reported in detail.
  for (std::size_t offset = 0; offset < kDeviceBlobSize; ++offset)
    if (saved.at(offset) != demo.at(offset) && differing++ == 0)
      ADD_FAILURE() << "first change at byte " << offset << ": " << int{demo.at(offset)} << " -> "
                    << int{saved.at(offset)};
  EXPECT_EQ(differing, 0u);
}

}  // namespace
