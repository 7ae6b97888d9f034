// What choosing a channel's type does to the data, as tables: which types fit
// the model, which objects the choice deletes and which parameters go back to
// their defaults. Plain data and rules; the window applies them to its
// controls and to the object table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/channel_type.h"
#include "ostrel/project/device_models.h"
#include "ostrel/project/parameter_controls.h"

namespace project {

// Where a channel stands among the channels of its side, for its position x
// (output or input 0..15) and the model's count n of that side.
enum class ChannelCondition : std::uint8_t {
  Always,
  PairStart,     // x even
  PairFits,      // x even, and the pair's second channel within the model
  PairCut,       // x even, and the pair's second channel past the model
  NextFits,      // the next channel within the model
  FanCoilPlace,  // x is 0 or 8
  FanCoilFits,   // and the fan coil's third output within the model
  FanCoilCut,    // and that output past the model
};
bool ConditionHolds(ChannelCondition condition, int x, int n);

// The index in `family`'s table of the channel at position x: its blind
// pair's, its fan coil's or its own.
int FamilyIndexAt(RowFamily family, int x);

// An object of a row: the row's family, index and row say which box shows it.
struct OwnedObject {
  ObjectRange range;
  ObjectKey key;
  RowFamilyPlace place;
  int row;
  // The same object, whichever row shows it.
  friend bool operator==(const OwnedObject& a, const OwnedObject& b) {
    return a.range == b.range && a.key == b.key;
  }
};

// Every object of the family's rows at `index`, script rows included, in row
// order; empty for an index outside the family's table.
std::vector<OwnedObject> FamilyObjects(RowFamily family, int index);

// The objects `type` owns on `channel` (none for no type or a place outside
// its family's table).
std::vector<OwnedObject> TypeObjects(int channel, ChannelType type);

// `type` when it fits channel `channel` under the model's counts, else None:
// blinds need the pair's second output (on inputs the pair's first input)
// within the model, a fan coil its third output, and every type a place
// inside its family's table.
ChannelType FittedType(int channel, ChannelType type, const ModelCounts& counts);

// The objects choosing `type` on `channel` deletes, in order: those the
// channel, or the channels the type takes over, could hold under another
// type. Objects `type` owns itself stay, so they keep their slots and group
// associations.
std::vector<OwnedObject> TypeChangeDeletions(int channel, ChannelType type);

// A parameter value that a type change puts back to its default.
enum class DefaultKind : std::uint8_t { Item, Text, Unticked };
struct ParameterDefault {
  WindowValue value;
  DefaultKind kind;
  int item = 0;           // for Item
  std::string_view text;  // for Text
};

// The defaults of the type whose rows are `family`, at the type's index.
std::span<const ParameterDefault> ParameterDefaults(RowFamily family);

}  // namespace project
