// Object names from the rows of each channel's type, the Enable rows and the
// blocks' inputs and outputs.
#include "ostrel/project/object_row_renames.h"

#include "ostrel/project/function_block_items.h"
#include "ostrel/project/object_table.h"
#include "ostrel/project/panel_family.h"

namespace {

struct EnableRow {
  const LoneObject& object;
  std::string_view check;
  std::string_view edit;
};
const EnableRow kEnableRows[] = {
    {kOutputEnableObject, "Check_OEnable", "Edit_OEnable"},
    {kBlindEnableObject, "Check_OBLEnable", "Edit_OBLEnable"},
};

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

void RenameBlockObjects(DeviceBlob& blob, const ParameterControls& controls, int block) {
  const auto control = [block](int member) {
    return ControlId::Copy(PanelFamily::FunctionBlockControls, member, block);
  };
  const int type = controls.ItemIndex(control(BlockMember::TypeCombo));
  if (type <= 0 || type > static_cast<int>(FunctionBlockType::Counter)) return;
  const int timerKind = controls.ItemIndex(control(BlockMember::TimerKindCombo));
  for (const BlockIoControls& io : kBlockIoControls) {
    const int item = controls.ItemIndex(control(io.combo));
    if (item < 0) continue;
    const auto object =
        FunctionBlockIoObject(static_cast<FunctionBlockType>(type), io.io, item, timerKind);
    if (!object) continue;
    RenameObject(
        blob,
        FunctionBlockObjectKey(block / kBlocksPerGroup, block % kBlocksPerGroup, object->offset),
        controls.Text(control(io.edit)));
  }
}

}  // namespace

ChannelTypes ReadChannelTypes(const ParameterControls& controls) {
  ChannelTypes types;
  for (int channel = 0; channel < kChannelCount; ++channel)
    types[static_cast<std::size_t>(channel)] = ChannelTypeOf(
        channel, controls.ItemIndex(ControlId::Named("Combo" + std::to_string(channel + 1))));
  return types;
}

void RenameRowObjects(DeviceBlob& blob, const ParameterControls& controls,
                      const ChannelTypes& types) {
  for (const EnableRow& row : kEnableRows)
    if (controls.Checked(ControlId::Named(std::string(row.check))))
      RenameObject(blob, row.object.key, controls.Text(ControlId::Named(std::string(row.edit))));
  for (int channel = 0; channel < kChannelCount; ++channel)
    if (const auto type = types[static_cast<std::size_t>(channel)])
      RenameChannelRows(blob, controls, channel, *type);
  for (int block = 0; block < kFunctionGroups * kBlocksPerGroup; ++block)
    RenameBlockObjects(blob, controls, block);
}
