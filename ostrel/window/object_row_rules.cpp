// Row edit states, row hints and the function-block IO labels.
#include "ostrel/window/object_row_rules.h"

#include "ostrel/project/channel_type.h"
#include "ostrel/project/object_table.h"

using project::BlockIo;
using project::FunctionBlockType;
using project::ObjectNameTable;

namespace {

// The sub-kind under the function-block kind that holds the IO label texts; BlockIoLabelNumber
// gives the number within it.
constexpr std::uint8_t kBlockLabelSubKind = 3;

// Which combo's items relabel which IO: items 0..lastItem are objects.
struct LabelCall {
  FunctionBlockType type;
  BlockIo combo;
  int lastItem;
  int io;
};

// An entry applies when its combo's item lies in 0..lastItem. For example, a timer's input 2 is
// relabelled only at items 0 and 1, and a counter's input 2 only at item 0.
constexpr LabelCall kLabelCalls[] = {
    {FunctionBlockType::Logic, BlockIo::Input1, 2, 0},
    {FunctionBlockType::Logic, BlockIo::Input2, 2, 1},
    {FunctionBlockType::Logic, BlockIo::Output, 2, 2},
    {FunctionBlockType::Timer, BlockIo::Input1, 2, 0},
    {FunctionBlockType::Timer, BlockIo::Input2, 1, 1},
    {FunctionBlockType::Timer, BlockIo::Output, 2, 2},
    {FunctionBlockType::Counter, BlockIo::Input1, 2, 0},
    {FunctionBlockType::Counter, BlockIo::Input2, 0, 1},
    {FunctionBlockType::Counter, BlockIo::CounterLimit, 1, 1},
    {FunctionBlockType::Counter, BlockIo::Output, 2, 2},
};

// The -1 after the switch covers a value outside the four cases; -1 fails the choice >= 0 test, so
// no IO gets labelled for it.
int ChoiceOf(const BlockIoChoices& choices, BlockIo combo) {
  switch (combo) {
    case BlockIo::Input1:
      return choices.input1;
    case BlockIo::Input2:
      return choices.input2;
    case BlockIo::CounterLimit:
      return choices.counterLimit;
    case BlockIo::Output:
      return choices.output;
  }
  return -1;
}

}  // namespace

// The row indexes its family's layout rows unchecked, so it must be a valid row of that family;
// the row's spec supplies the range the key is searched in.
bool RowObjectExists(project::DeviceBlob& blob, project::RowFamily family, int index, int row) {
  const project::ObjectRowSpec& spec =
      project::LayoutOf(family).rows[static_cast<std::size_t>(row)];
  return project::ObjectExists(blob, spec.range, project::RowObjectKey(family, index, row));
}

RowEditState RowEditStateFor(bool ticked, project::ObjectKey key, const ObjectNameTable& defaults) {
  // A ticked row carries no text, so its edit keeps whatever was typed.
  if (ticked) return {true, std::nullopt};
  return {false, defaults.lookup(key)};
}

std::string_view RowHint(project::RowFamily family, int index, int row,
                         const ObjectNameTable& alternates) {
  return alternates.lookup(project::RowObjectKey(family, index, row));
}

std::optional<project::RowFamilyPlace> HintedRows(int channel, int itemIndex) {
  const auto type = project::ChannelTypeOf(channel, itemIndex);
  // An item with no type for this channel yields nullopt, so no rows are hinted.
  return type ? project::RowFamilyOf(channel, *type) : std::nullopt;
}

std::vector<int> BlockIosToLabel(int type, const BlockIoChoices& choices) {
  // The table is walked in order, so IOs come out in table order: a Logic block with input1 at 1,
  // input2 at 5 and output at 0 yields 0 and 2.
  std::vector<int> ios;
  for (const LabelCall& call : kLabelCalls) {
    const int choice = ChoiceOf(choices, call.combo);
    if (static_cast<int>(call.type) == type && choice >= 0 && choice <= call.lastItem)
      ios.push_back(call.io);
  }
  return ios;
}

// Logic 12..14, the limit, PWM and cycle timers 0..2, 3..5, 6..8, counter 9..11.
std::optional<std::uint8_t> BlockIoLabelNumber(int type, int timerKind, int io) {
  // The bounds are checked before the cast, so no out-of-range value reaches the switch; a type
  // within 0..3 that matches no case falls to default.
  if (io < 0 || io > 2 || type < 0 || type > 3) return std::nullopt;
  switch (static_cast<FunctionBlockType>(type)) {
    case FunctionBlockType::Logic:
      return static_cast<std::uint8_t>(12 + io);
    case FunctionBlockType::Timer:
      if (timerKind < 0 || timerKind > 2) return std::nullopt;
      // Each timer kind owns three consecutive numbers: timer kind 1 with IO 2 gives 5.
      return static_cast<std::uint8_t>(3 * timerKind + io);
    case FunctionBlockType::Counter:
      return static_cast<std::uint8_t>(9 + io);
    default:
      return std::nullopt;
  }
}

std::optional<std::string_view> BlockIoLabel(int type, int timerKind, int io,
                                             const ObjectNameTable& alternates) {
  const auto number = BlockIoLabelNumber(type, timerKind, io);
  if (!number) return std::nullopt;
  // The text is read from the alternate-name table; a block with no label number yields nothing.
  return alternates.lookup({project::kFunctionBlockKind, kBlockLabelSubKind, *number});
}
