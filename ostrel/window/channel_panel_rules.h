// Which panels and combos a channel's type shows and hides, and how many
// channel columns it spans: a blind pair two, a fan coil three. Plain rules;
// the type change and the model change apply them to the window's controls.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ostrel/project/channel_type.h"
#include "ostrel/window/panel_family.h"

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
std::vector<PanelChange> OutputPanelChanges(int output, std::optional<project::ChannelType> type,
                                            int count);
std::vector<PanelChange> InputPanelChanges(int input, std::optional<project::ChannelType> type,
                                           int count);

// The channel columns a type's combo and script group span.
int ChannelColumns(project::ChannelType type);

// A channel combo spans the columns of its type; nothing for no type (the
// width stays).
std::optional<int> ChannelComboWidth(std::optional<project::ChannelType> type);
