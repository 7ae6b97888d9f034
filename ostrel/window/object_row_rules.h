// The rules behind the object rows' look: a row's name edit is enabled while
// its box is ticked and otherwise shows its object's default name; row edits
// carry their object's alternate text as hint; a function block's inputs and
// output are labelled by its type and timer kind. Pure functions over the
// object table and the name tables; the window applies them to its controls.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/device_blob.h"
#include "ostrel/project/object_key.h"
#include "ostrel/project/object_names.h"

// The families in the order their row edits are refreshed, after the two
// Enable rows (outputs' first, then the blinds').
inline constexpr project::RowFamily kRowEditOrder[] = {
    project::RowFamily::BinaryOutput, project::RowFamily::BlindOutput,
    project::RowFamily::FanCoil,      project::RowFamily::Valve,
    project::RowFamily::BinaryInput,  project::RowFamily::DimmerInput,
    project::RowFamily::BlindInput,
};

// After a load a row is ticked when its object exists in the row's range.
bool RowObjectExists(project::DeviceBlob& blob, project::RowFamily family, int index, int row);

// A ticked row's edit is enabled and keeps its text; an unticked one is
// disabled and shows the default name (empty for an object without one).
struct RowEditState {
  bool enabled;
  std::optional<std::string_view> text;  // nothing: the edit keeps its text
};
RowEditState RowEditStateFor(bool ticked, project::ObjectKey key,
                             const project::ObjectNameTable& defaults);

// The hint of a row's name edit: its object's alternate text.
std::string_view RowHint(project::RowFamily family, int index, int row,
                         const project::ObjectNameTable& alternates);

// The rows whose hints follow channel `channel`'s combo at `itemIndex`:
// only those of the selected type's family.
std::optional<project::RowFamilyPlace> HintedRows(int channel, int itemIndex);

// The item indexes a function block's IO combos show.
struct BlockIoChoices {
  int input1 = -1;
  int input2 = -1;
  int counterLimit = -1;
  int output = -1;
};

// The IOs (0 input 1, 1 input 2, 2 output) to relabel for a block of type
// `type` (its type combo's item), in order; an IO on a constant or a variable
// keeps its label. A counter's input 2 may come twice, by its own combo and by
// the counter limit.
std::vector<int> BlockIosToLabel(int type, const BlockIoChoices& choices);

// The number n of the label text at (152, 3, n) for one IO of a block, or
// nothing (no type, a timer kind other than 0..2, an IO outside 0..2).
std::optional<std::uint8_t> BlockIoLabelNumber(int type, int timerKind, int io);

// The label caption and name-edit hint of one IO of a block, or nothing.
std::optional<std::string_view> BlockIoLabel(int type, int timerKind, int io,
                                             const project::ObjectNameTable& alternates);
