// project.json and its side files: the round trip, the address forms, and errors
// that name the file and the field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/host/host_fixture.h"

namespace {
using nlohmann::json;

// Fixture that lets a test read project.json as a JSON tree, change it and write it back, so a
// single field can be broken while the rest of the saved sample stays valid.
class ProjectFile : public HostFixture {
 protected:
  json Document() const { return json::parse(ReadText(projectFolder_ / "project.json")); }
  void Write(const json& document) const {
    // dump(2) writes indented text, and trunc drops the old content, so a shorter document leaves
    // no tail of the previous one.
    std::ofstream(projectFolder_ / "project.json", std::ios::trunc) << document.dump(2);
  }
};

TEST_F(ProjectFile, SavedProjectLoadsAsItWas) {
  Project project = SampleProject();
  Device& device = project.devices[0];
  // operator[] adds a value with no bytes, so the round trip must keep a declared name that
  // carries no data.
  device.extData["Declared"];  // a name without data
  device.memory.Write(0xF123, std::vector<std::uint8_t>{5, 0, 0, 0, 0, 0, 0});
  device.memory.Write(0x0100, std::vector<std::uint8_t>{1, 2});
  // The umlaut and the embedded quotes check that names with non-ASCII and escaped characters
  // survive the JSON text unchanged.
  device.listB[1].name = "Licht Küche \"A\"";
  std::filesystem::remove_all(projectFolder_);
  std::filesystem::create_directory(projectFolder_);
  SaveProject(project, projectFolder_);
  const Project loaded = LoadProject(projectFolder_);
  device.extData["VantorBlob"].file = "dev1.ext1.bin";  // named at its first save
  device.memoryFile = "dev1.memory";
  device.pagesFile = "dev1.pages";
  EXPECT_EQ(loaded, project);
  // Saving the unchanged project over its own loaded generation must keep every file name, because
  // the expected project still names dev1.memory, dev1.pages and dev1.ext1.bin.
  SaveProject(loaded, projectFolder_, loaded);
  EXPECT_EQ(LoadProject(projectFolder_), project);
}

TEST_F(ProjectFile, ANewExtensionValueNeverTakesTheFileOfAnother) {
  Project project = SampleProject();
  Device second = project.devices[0];
  second.id = "dev2";
  second.extData.clear();
  // The second device's value claims the file the first device's blob already uses, so the save
  // has to give it a different file or one device's bytes would overwrite the other's.
  second.extData["Blob"] = {std::vector<std::uint8_t>{2, 2}, "dev1.ext1.bin"};
  project.devices.push_back(second);
  project.devices[0].extData["VantorBlob"].bytes = std::vector<std::uint8_t>{1};
  SaveProject(project, projectFolder_);
  const Project loaded = LoadProject(projectFolder_);
  EXPECT_EQ(loaded.devices[0].extData.at("VantorBlob").bytes, std::vector<std::uint8_t>{1});
  EXPECT_EQ(loaded.devices[1].extData.at("Blob").bytes, (std::vector<std::uint8_t>{2, 2}));
}

TEST(Addresses, GroupAndIndividualAddressesReadAndWrite) {
  const struct {
    const char* text;
    std::optional<std::uint16_t> group;
  } kGroups[] = {
      {"1/1/1", 0x0901}, {"0/0/0", 0},     {"31/7/255", 0xFFFF}, {"16/0/0", 0x8000}, {"32/0/0", {}},
      {"1/8/0", {}},     {"1/1/256", {}},  {"1/1", {}},          {"1/1/1/1", {}},    {"a/1/1", {}},
      {"1//1", {}},      {"0001/1/1", {}}, {" 1/1/1", {}},       {"", {}},
  };
  // Each part is checked against its range, 0 to 31, 0 to 7 and 0 to 255, and packed into 5, 3 and
  // 8 bits; for example 1/1/1 gives (1<<11)|(1<<8)|1 = 0x0901.
  for (const auto& c : kGroups) {
    EXPECT_EQ(ParseGroupAddress(c.text), c.group) << c.text;
    if (c.group) {
      // Formatting must give back the exact text, so only the canonical form parses: no leading
      // zeros, no spaces, no empty part.
      EXPECT_EQ(FormatGroupAddress(*c.group), c.text);
    }
  }
  // Individual addresses pack as 4, 4 and 8 bits, so 1.1.5 gives 0x1105 and an area of 16 no
  // longer fits.
  EXPECT_EQ(ParseIndividualAddress("1.1.5"), 0x1105);
  EXPECT_EQ(FormatIndividualAddress(0x1105), "1.1.5");
  EXPECT_EQ(ParseIndividualAddress("15.15.255"), 0xFFFF);
  EXPECT_FALSE(ParseIndividualAddress("16.0.0"));
  EXPECT_FALSE(ParseIndividualAddress("1/1/5"));
}

TEST_F(ProjectFile, ErrorsNameTheFileAndTheField) {
  const struct {
    const char* pointer;  // JSON pointer of the field to change
    json value;           // null: remove the field
    const char* message;
  } kCases[] = {
      {"/format", "other", "project.json: format: expected \"ets3host project\""},
      {"/version", 2, "project.json: version: expected a number from 1 to 1"},
      {"/devices", nullptr, "project.json: top: missing field devices"},
      {"/devices/0/id", "../x",
       "project.json: devices[0].id: expected letters, digits, - and _ only"},
      {"/devices/0/ext_data_key", 5, "project.json: devices[0].ext_data_key: expected a text"},
      {"/devices/0/individual_address", "1.1",
       "project.json: devices[0].individual_address: expected an individual address such as 1.1.5"},
      {"/devices/0/list_b/1/flags/read", 1,
       "project.json: devices[0].list_b[1].flags.read: expected true or false"},
      {"/devices/0/list_b/0/priority", 4,
       "project.json: devices[0].list_b[0].priority: expected a number from 0 to 3"},
      {"/devices/0/list_b/0/length", 1.5,
       "project.json: devices[0].list_b[0].length: expected a whole number"},
      {"/devices/0/list_b/0/number", 99999999999,
       "project.json: devices[0].list_b[0].number: expected a number from -32768 to 32767"},
      {"/devices/0/list_b/0/associations/0", "2/2/2",
       "project.json: devices[0].list_b[0].associations[0]: no such group address in the project"},
      {"/devices/0/list_a/0/name", nullptr,
       "project.json: devices[0].list_a[0]: missing field name"},
      {"/devices/0/ext_data/0/file", "/etc/passwd",
       "project.json: devices[0].ext_data[0].file: expected a plain file name in the project "
       "folder"},
      {"/devices/0/memory/file", "missing.bin",
       "missing.bin: cannot be read (devices[0].memory.file)"},
      {"/group_addresses/1/address", "1/1/1",
       "project.json: group_addresses[1].address: the address is given twice"},
      {"/devices/0/ext_data/0/file", "dev1.memory",
       "project.json: devices[0].ext_data[0].file: the project keeps this file for itself"},
      {"/devices/0/ext_data/0/file", "project.json",
       "project.json: devices[0].ext_data[0].file: the project keeps this file for itself"},
      {"/devices/0/ext_data/1",
       {{"name", "Copy"}, {"file", "dev1.ext1.bin"}},
       "project.json: devices[0].ext_data[1].file: the file holds another value already"},
  };
  // Each case starts from a fresh copy of the saved document, so exactly one field is wrong in
  // each load.
  const json original = Document();
  for (const auto& c : kCases) {
    json document = original;
    const json::json_pointer pointer(c.pointer);
    if (c.value.is_null()) {
      // A null value removes the key from its parent object, which is found through parent_pointer
      // and back.
      document[pointer.parent_pointer()].erase(pointer.back());
    } else {
      // Assigning through the pointer replaces the field; for the last case it adds ext_data[1]
      // beside the existing entry.
      document[pointer] = c.value;
    }
    Write(document);
    // A load that does not throw means the bad field was accepted, so the case fails; a
    // ProjectError must match the whole message, file and field included.
    try {
      LoadProject(projectFolder_);
      ADD_FAILURE() << c.pointer << " was accepted";
    } catch (const ProjectError& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << c.pointer;
    }
  }
}

TEST(DemoProject, LoadsWithTheBlobOfTheSixteenOutputModel) {
  const Project demo = LoadProject(DEMO_PROJECT_PATH);
  ASSERT_EQ(demo.devices.size(), 1u);
  const Device& device = demo.devices[0];
  // The value named by extDataKey must hold bytes, since bytes is dereferenced here without a
  // check.
  const std::vector<std::uint8_t>& blob = *device.extData.at(device.extDataKey).bytes;
  ASSERT_EQ(blob.size(), 54498u);
  EXPECT_EQ(blob[8542], 4);              // model index of the 16-output model
  EXPECT_EQ(device.listB.size(), 255u);  // every object ETS3 knows of the device
  // Every association of every object must resolve to a group address that the project declares.
  for (const ListBItem& item : device.listB) {
    for (std::uint16_t address : item.associations) EXPECT_TRUE(demo.FindGroupAddress(address));
  }
}

TEST_F(ProjectFile, BrokenFilesAreRefused) {
  std::ofstream(projectFolder_ / "dev1.pages", std::ios::trunc) << std::string(100, 'x');
  // The inner catch checks the message and then rethrows, so both the type and the exact text are
  // tested.
  EXPECT_THROW(
      {
        try {
          LoadProject(projectFolder_);
        } catch (const ProjectError& error) {
          EXPECT_STREQ(
              error.what(),
              "dev1.pages: expected 65536 bytes, found 100 (devices[0].memory.pages_file)");
          throw;
        }
      },
      ProjectError);
  // Cut-off JSON, a number out of range, an array at the top level and an empty file must each
  // raise ProjectError and not any other exception.
  for (const char* text : {"{\"format\": ", "{\"format\": 1e99999}", "[]", ""}) {
    std::ofstream(projectFolder_ / "project.json", std::ios::trunc) << text;
    EXPECT_THROW(LoadProject(projectFolder_), ProjectError) << text;
  }
  // A folder with no project.json at all is refused too.
  std::filesystem::remove(projectFolder_ / "project.json");
  EXPECT_THROW(LoadProject(projectFolder_), ProjectError);
}
}  // namespace
