// What choosing a channel's type does, as tables: which types fit the model,
// which objects the choice deletes, which parameters go back to their
// defaults, and which panels and combos show. Plain data and rules; the
// window applies them to its controls and to the object table.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/channel_type.h"
#include "ostrel/project/device_models.h"
#include "ostrel/project/panel_family.h"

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

// A parameter control that a type change puts back to its default.
enum class DefaultKind : std::uint8_t { Item, Text, Unticked };
struct ParameterDefault {
  PanelFamily family;
  int member;
  DefaultKind kind;
  int item = 0;           // for Item
  std::string_view text;  // for Text
};

// The defaults of the type whose rows are `family`, at the type's index.
std::span<const ParameterDefault> ParameterDefaults(RowFamily family);

// The panels and combos a type shows and hides.
enum class PanelTarget : std::uint8_t {
  Combo,  // the channel-type combo; the change's index is the channel 0..31
  ScriptGroup,
  BinaryGroup,
  ValveGroup,
  BlindGroup,
  FanCoilGroup,
  BinaryInputGroup,
  DimmerGroup,
  BlindInputGroup,
};
enum class PanelAction : std::uint8_t { Show, Hide, HideAndClear };  // clear: item 0
struct PanelChange {
  PanelTarget target;
  int index;  // channel for combos, else the family's index
  PanelAction action;
  friend bool operator==(const PanelChange&, const PanelChange&) = default;
};

// The family whose group (member 0) a target names; nothing for the combos.
std::optional<PanelFamily> GroupFamily(PanelTarget target);

// What output `output` (0..15) or input `input` (0..15) of `type` shows and
// hides, with `count` the model's outputs or inputs; nothing for no type.
// Changes that would reach past a family's table are left out.
std::vector<PanelChange> OutputPanelChanges(int output, std::optional<ChannelType> type, int count);
std::vector<PanelChange> InputPanelChanges(int input, std::optional<ChannelType> type, int count);

// A channel combo spans the columns of its type: one, a blind pair's two or a
// fan coil's three; nothing for no type (the width stays).
std::optional<int> ChannelComboWidth(std::optional<ChannelType> type);
