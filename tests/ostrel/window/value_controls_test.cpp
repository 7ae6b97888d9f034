// The control behind every value the project's stores read: each copy of
// each stored field, the Enable rows and the blocks' name edits find a
// control of the kind their reading needs.
#include "ostrel/project/channel_parameters.h"
#include "ostrel/project/function_block_items.h"
#include "ostrel/window/window_controls.h"
#include "tests/ostrel/main_window_fixture.h"

using namespace project;

namespace {

using ValueControlsTest = MainWindowTest;

// The three control kinds a stored value can be read from.
enum class Kind { Combo, Check, Edit };

// ItemIndex needs a combo box, Check a check box, and every other conversion an edit.
Kind KindOf(Conversion conversion) {
  if (conversion == Conversion::ItemIndex) return Kind::Combo;
  return conversion == Conversion::Check ? Kind::Check : Kind::Edit;
}

// dynamic_cast on a null pointer yields null, so a value with no control found also fails here,
// not only one of the wrong kind.
bool HasKind(const TControl* control, Kind kind) {
  switch (kind) {
    case Kind::Combo:
      return dynamic_cast<const TComboBox*>(control) != nullptr;
    case Kind::Check:
      return dynamic_cast<const TCheckBox*>(control) != nullptr;
    case Kind::Edit:
      return dynamic_cast<const TEdit*>(control) != nullptr;
  }
  // A Kind outside the three listed also gives false.
  return false;
}

TEST_F(ValueControlsTest, EveryStoredValueFindsAControlOfItsKind) {
  Start(PluginProject{});
  // Every copy of each field, from firstIndex through lastIndex inclusive, is checked.
  for (const ParameterField& field : ParameterFields())
    for (int index = field.firstIndex; index <= field.lastIndex; ++index) {
      SCOPED_TRACE(std::string(field.label) + " " + std::to_string(index));
      EXPECT_TRUE(
          HasKind(FindWindowControl(*form, FieldControl(field, index)), KindOf(field.conversion)));
    }
  // Each Enable row pairs a check box with the edit holding its name.
  struct Typed {
    WindowValue check;
    WindowValue name;
  };
  for (const Typed& row : {Typed{WindowValue::OutputEnable, WindowValue::OutputEnableName},
                           Typed{WindowValue::BlindEnable, WindowValue::BlindEnableName}}) {
    EXPECT_TRUE(HasKind(FindWindowControl(*form, {row.check}), Kind::Check));
    EXPECT_TRUE(HasKind(FindWindowControl(*form, {row.name}), Kind::Edit));
  }
  // Every block of every function group has one combo and one name edit per entry of
  // kBlockIoValues.
  for (int block = 0; block < kFunctionGroups * kBlocksPerGroup; ++block)
    for (const BlockIoValues& io : kBlockIoValues) {
      EXPECT_TRUE(HasKind(FindWindowControl(*form, {io.combo, block}), Kind::Combo));
      EXPECT_TRUE(HasKind(FindWindowControl(*form, {io.name, block}), Kind::Edit));
    }
}

}  // namespace
