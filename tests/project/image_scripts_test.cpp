// The script side of the image: the script association tables and the
// compiled script pages, and the builds refused because a script does not
// compile, the image would pass its last page or a parameter edit is refused.
#include <gtest/gtest.h>

#include <string>

#include "ostrel/Compiler/ScriptCompiler.h"
#include "ostrel/project/image_builder.h"
#include "ostrel/project/object_table.h"
#include "ostrel/project/script_slot.h"
#include "tests/project/image_fixture.h"

using namespace project;

namespace {

constexpr ObjectKey kBitScriptObject{kChannelKind, 1, 34};   // output 1's one-bit script object
constexpr ObjectKey kByteScriptObject{kChannelKind, 1, 35};  // its one-byte script object
constexpr char kScriptA[] = "var1 = 5;\r\n";
constexpr char kScriptB[] = "var2 = var1 + 3;\r\n";

class ImageScriptTest : public ImageTest {
 protected:
  // Stores the text in the object's script slot with the value variant, and fails when
  // PutScriptSlot gives kNoSlot.
  void AddScript(ObjectRange range, ObjectKey key, std::string_view text) {
    ASSERT_NE(PutScriptSlot(*data, range, {key, kValueScriptVariant}, text), kNoSlot);
  }
};

TEST_F(ImageScriptTest, ScriptObjectsFillTheScriptTablesAndPages) {
  // Records 10 and 130 hold the one-bit and one-byte script objects with references 4 and 5. The
  // plain output in record 0 supplies the single module page.
  AddObject(10, kBitScriptObject, kScriptObjectFlags, ObjectClass::ScriptOneBit, 4,
            {0x1234, 0x2222});
  AddObject(130, kByteScriptObject, kScriptObjectFlags, ObjectClass::ScriptOneByte, 5, {0x1234});
  AddObject(0, {kChannelKind, 1, 0}, 0xD3, kPlain, 0, {0x0101});
  AddScript(ObjectRange::OneBit, kBitScriptObject, kScriptA);
  AddScript(ObjectRange::OneByte, kByteScriptObject, kScriptB);

  ASSERT_EQ(Build(), ImageBuildResult::Built);

  const int p = CountModulePages(*image);
  ASSERT_EQ(p, 1);  // script objects take no module page
  // Nine pages: the module page, the script header, the parameter page, the address table at 3,
  // the association table at 5 with 4 and 6 left free, and one code page per slot at 7 and 8.
  EXPECT_EQ(ImagePagesInUse(p, data->ScriptSlotCount), 9);
  const auto headers = Page(1);
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(headers[i], 0xFF);
  // Each slot's 8-byte header is copied from the blob at its slot start, after 16 bytes of 0xFF.
  // Offset 32, where a third slot would go, stays free.
  for (std::size_t slot = 0; slot < 2; ++slot)
    for (std::size_t i = 0; i < 8; ++i)
      EXPECT_EQ(headers[16 + 8 * slot + i], data->blob.at(ScriptSlotStart(slot) + i));
  EXPECT_EQ(headers[32], 0xFF);

  // The two objects share the address 0x1234: one address entry, two associations.
  ExpectBytes(Page(3), {{0, 0x12}, {1, 0x34}, {2, 0x22}, {3, 0x22}, {4, 0xFF}});
  // Entries are a record number followed by an address entry: record 10 with 0x1234, record 10
  // with 0x2222 and record 130 with 0x1234. Then 0xFF ends the table.
  ExpectBytes(Page(5), {{0, 10}, {1, 0}, {2, 10}, {3, 1}, {4, 130}, {5, 0}, {6, 0xFF}, {7, 0xFF}});
  EXPECT_TRUE(AllFree(Page(4)));
  EXPECT_TRUE(AllFree(Page(6)));

  const auto first = compiler::CompileScript(kScriptA).code;
  const auto second = compiler::CompileScript(kScriptB).code;
  // Each code page starts with CompileScript's output for its slot, in slot order.
  EXPECT_TRUE(std::equal(first.begin(), first.end(), Page(7).begin()));
  EXPECT_TRUE(std::equal(second.begin(), second.end(), Page(8).begin()));
  // This keeps an empty code vector from passing the comparison above trivially.
  EXPECT_FALSE(AllFree(Page(7)));
  EXPECT_TRUE(AllFree(Page(9)));
}

TEST_F(ImageScriptTest, InputScriptObjectIsNotHeldBackByItsInput) {
  AddObject(10, kBitScriptObject, kScriptObjectFlags, ObjectClass::ScriptOneBit, 4, {});
  AddObject(11, {kChannelKind, 2, 60}, kScriptObjectFlags, ObjectClass::ScriptOneBit, 6, {0x0303});
  AddScript(ObjectRange::OneBit, kBitScriptObject, kScriptA);
  // Combo 17 at item 0 leaves input one unconfigured. The input script object in record 11 still
  // reaches the address table (page 2 with no module page) and the association table on page 4.
  SetComboItem(17, 0);

  ASSERT_EQ(Build(), ImageBuildResult::Built);

  EXPECT_EQ(CountModulePages(*image), 0);
  EXPECT_EQ(Page(2)[0], 0x03);
  EXPECT_EQ(Page(4)[0], 11);
  EXPECT_EQ(Page(4)[1], 0);
}

TEST_F(ImageScriptTest, ScriptThatDoesNotCompileRefusesTheBuild) {
  AddObject(10, kBitScriptObject, kScriptObjectFlags, ObjectClass::ScriptOneBit, 4, {});
  AddScript(ObjectRange::OneBit, kBitScriptObject, kScriptA);
  ASSERT_EQ(Build(), ImageBuildResult::Built);
  // This is the last good image; each refused build must leave it as it was.
  const DownloadImage before = *image;
  // The second fault's compiler text ends in a line feed: the log line stays whole.
  for (const char* script : {"var1 = = ;", "if (Param==0 goto x;"}) {
    SCOPED_TRACE(script);
    AddScript(ObjectRange::OneBit, kBitScriptObject, script);

    EXPECT_EQ(Build(), ImageBuildResult::Refused);

    ASSERT_FALSE(log.lines.empty());
    const std::string& line = log.lines.back();
    // rfind with position 0 checks that the line starts with this prefix; the compiler's own text
    // follows "Error".
    EXPECT_EQ(line.rfind("Script slot 0 (P. ON Script O1) does not compile: Error", 0), 0) << line;
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    EXPECT_EQ(image->bytes, before.bytes);
  }
}

TEST_F(ImageScriptTest, ImageThatWouldPassItsLastPageIsNotBuilt) {
  struct Case {
    const char* name;
    int associations;  // of output 1's switch, 15 a page
    bool script;
  };
  // The first case needs 28 module pages. The second fits in 26 module pages but adds the script
  // pages on top.
  const Case cases[] = {
      {"twenty-seven pages and one more association", 15 * 27 + 1, false},
      {"twenty-six pages and a script", 15 * 26, true},
  };
  for (const Case& c : cases) {
    // Fresh data for each case keeps one case's associations out of the other. Clearing the image
    // lets an all-0xFF page 0 show that nothing was written.
    data = std::make_unique<ProjectData>();
    log.lines.clear();
    AddObject(0, {kChannelKind, 1, 0}, 0xD3, kPlain, 0, {});
    for (int a = 0; a < c.associations; ++a)
      data->associations.set(static_cast<std::size_t>(a), 0, static_cast<std::uint16_t>(a));
    if (c.script) {
      AddObject(10, kBitScriptObject, kScriptObjectFlags, ObjectClass::ScriptOneBit, 4, {});
      AddScript(ObjectRange::OneBit, kBitScriptObject, kScriptA);
    }
    image->clear();

    EXPECT_EQ(Build(), ImageBuildResult::TooLarge) << c.name;
    EXPECT_TRUE(log.logged("Image too large")) << c.name;
    EXPECT_TRUE(AllFree(Page(0))) << c.name;
  }
}

TEST_F(ImageScriptTest, FullScriptAssociationTableRefusesTheBuild) {
  AddObject(10, kBitScriptObject, kScriptObjectFlags, ObjectClass::ScriptOneBit, 4, {});
  // 256 associations of reference 4 to one address give a single address entry but 256 entries in
  // the script association table, and that refuses the build.
  for (std::uint16_t a = 0; a < 256; ++a) data->associations.set(a, 4, 0x0100);
  AddScript(ObjectRange::OneBit, kBitScriptObject, kScriptA);

  EXPECT_EQ(Build(), ImageBuildResult::TooLarge);
  EXPECT_TRUE(log.logged("Image too large"));
}

TEST_F(ImageScriptTest, RefusedParameterEditNamesTheField) {
  AddObject(0, {kChannelKind, 3, 0}, 0xD3, kPlain, 0, {0x0101});
  // BlindTime index 2 is named as outputs 5-6: index k covers outputs 2k + 1 and 2k + 2, as index
  // 1 gives 3-4 in the module parameter refusals.
  controls.texts[FakeControls::KeyOf(ControlId{WindowValue::BlindTime, 2})] = "x";

  EXPECT_EQ(Build(), ImageBuildResult::Refused);
  EXPECT_TRUE(log.logged("Outputs 5-6, Blind Time (s): 'x' is not a valid integer value"));
}

}  // namespace
