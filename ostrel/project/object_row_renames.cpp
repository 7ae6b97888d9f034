// Object names from the rows of each channel's type, the Enable rows and the
// blocks' inputs and outputs.
#include "ostrel/project/object_row_renames.h"

#include "ostrel/project/function_block_items.h"
#include "ostrel/project/object_table.h"

namespace project {

namespace {

// Ties an Enable object to its check box and the edit that holds its name.
struct EnableRow {
  const LoneObject& object;
  WindowValue check;
  WindowValue name;
};
const EnableRow kEnableRows[] = {
    {kOutputEnableObject, WindowValue::OutputEnable, WindowValue::OutputEnableName},
    {kBlindEnableObject, WindowValue::BlindEnable, WindowValue::BlindEnableName},
};

// A channel type without a row family renames nothing; otherwise each ticked row renames its
// object with that row's text.
void RenameChannelRows(DeviceBlob& blob, const ParameterControls& controls, int channel,
                       ChannelType type) {
  const auto place = RowFamilyOf(channel, type);
  if (!place) return;
  const int rows = static_cast<int>(LayoutOf(place->family).rows.size());
  for (int row = 0; row < rows; ++row)
    if (controls.RowTicked(place->family, place->index, row))
      RenameObject(blob, RowObjectKey(place->family, place->index, row),
                   controls.RowText(place->family, place->index, row));
}

// Blocks are counted across the groups: block / kBlocksPerGroup is the group and the remainder the
// block within it.
void RenameBlockObjects(DeviceBlob& blob, const ParameterControls& controls, int block) {
  const auto control = [block](WindowValue value) { return ControlId{value, block}; };
  const int type = controls.ItemIndex(control(WindowValue::BlockType));
  // No selected type (0 or negative) or a type past Counter renames nothing in this block.
  if (type <= 0 || type > static_cast<int>(FunctionBlockType::Counter)) return;
  const int timerKind = controls.ItemIndex(control(WindowValue::BlockTimerKind));
  for (const BlockIoValues& io : kBlockIoValues) {
    const int item = controls.ItemIndex(control(io.combo));
    // A negative index means the combo has nothing selected.
    if (item < 0) continue;
    const auto object =
        FunctionBlockIoObject(static_cast<FunctionBlockType>(type), io.io, item, timerKind);
    // The chosen item may map to no object for this type and timer kind; then that input or output
    // keeps its name.
    if (!object) continue;
    RenameObject(
        blob,
        FunctionBlockObjectKey(block / kBlocksPerGroup, block % kBlocksPerGroup, object->offset),
        controls.Text(control(io.name)));
  }
}

}  // namespace

// Each channel's type comes from the index of its type combo; ChannelTypeOf may give none.
ChannelTypes ReadChannelTypes(const ParameterControls& controls) {
  ChannelTypes types;
  for (int channel = 0; channel < kChannelCount; ++channel)
    types[static_cast<std::size_t>(channel)] =
        ChannelTypeOf(channel, controls.ItemIndex({WindowValue::ChannelType, channel}));
  return types;
}

void RenameRowObjects(DeviceBlob& blob, const ParameterControls& controls,
                      const ChannelTypes& types) {
  // An Enable object is renamed only while its check box is ticked.
  for (const EnableRow& row : kEnableRows)
    if (controls.Checked({row.check}))
      RenameObject(blob, row.object.key, controls.Text({row.name}));
  // Channels whose type is none are skipped.
  for (int channel = 0; channel < kChannelCount; ++channel)
    if (const auto type = types[static_cast<std::size_t>(channel)])
      RenameChannelRows(blob, controls, channel, *type);
  // Covers each block of every function group.
  for (int block = 0; block < kFunctionGroups * kBlocksPerGroup; ++block)
    RenameBlockObjects(blob, controls, block);
}

}  // namespace project
