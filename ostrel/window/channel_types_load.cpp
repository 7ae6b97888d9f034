// The channel types and the function blocks back from the blob at a load: the
// channel-type combos and every block's combos take the item indexes that the
// type store wrote, read through the same field table (the page load then
// shows the blocks' objects).
#include "ostrel/window/channel_types_load.h"

#include <vector>

#include "ostrel/main_window.h"
#include "ostrel/project/blob_layout.h"
#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/channel_parameters.h"
#include "ostrel/project/device_blob.h"
#include "ostrel/project/parameter_controls.h"
#include "ostrel/window/function_block_view.h"
#include "ostrel/window/panel_family.h"
#include "ostrel/window/value_controls.h"
#include "ostrel/window/window_controls.h"
#include "ostrel/window/window_part.h"

using project::kBlocksPerGroup;
using project::ParameterField;
using project::WindowValue;

namespace {

namespace BM = BlockMember;

constexpr int kBlocks = project::kFunctionGroups * kBlocksPerGroup;

// An unset grid byte selects the first item; a byte past the items selects none.
void LoadGridByte(const project::DeviceBlob& blob, const ParameterField& field,
                  const FunctionBlockView& view, int block) {
  const std::uint8_t byte = blob.at(project::FieldOffset(field, block));
  view.Combo(ControlOf(field.value).member).SetItemIndex(byte == project::kFreeByte ? 0 : byte);
}

FunctionBlockView ViewOf(const TForm1& form, int block) {
  return FunctionBlockView(form.ChannelControls, block / kBlocksPerGroup, block % kBlocksPerGroup);
}

void Fill(TForm1& form) { form.channelTypesLoad.LoadChannelTypes(); }

}  // namespace

const WindowPart ChannelTypesLoad::kPart{.fillPages = &Fill};

void ChannelTypesLoad::LoadChannelTypes() {
  if (!form_.ChannelControls.Built()) return;
  const project::DeviceBlob& blob = form_.Data().blob;
  std::vector<const ParameterField*> grid;
  for (const ParameterField& field : project::ParameterFields()) {
    if (field.rule == project::IndexRule::Block) grid.push_back(&field);
    if (field.rule != project::IndexRule::Channel) continue;
    for (int channel = field.firstIndex; channel <= field.lastIndex; ++channel)
      if (auto* combo = dynamic_cast<TComboBox*>(
              FindWindowControl(form_, project::FieldControl(field, channel))))
        combo->SetItemIndex(blob.at(project::FieldOffset(field, channel)));
  }
  // The type and the timer kind choose the input lists that the other bytes index.
  const auto choosesLists = [](const ParameterField* field) {
    return field->value == WindowValue::BlockType || field->value == WindowValue::BlockTimerKind;
  };
  for (int block = 0; block < kBlocks; ++block) {
    const FunctionBlockView view = ViewOf(form_, block);
    for (const ParameterField* field : grid)
      if (choosesLists(field)) LoadGridByte(blob, *field, view, block);
    form_.functionBlocks.FillFunctionBlockIoItems(view.Item(BM::TypeCombo), view.Group(),
                                                  view.Block());
  }
  for (int block = 0; block < kBlocks; ++block) {
    const FunctionBlockView view = ViewOf(form_, block);
    for (const ParameterField* field : grid)
      if (field->value != WindowValue::BlockType) LoadGridByte(blob, *field, view, block);
  }
  for (int block = 0; block < kBlocks; ++block) {
    const FunctionBlockView view = ViewOf(form_, block);
    form_.functionBlocks.UpdateFunctionBlockIo(view.Item(BM::TypeCombo), view.Group(),
                                               view.Block());
  }
}
