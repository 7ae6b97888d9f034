// One function block's copies in the control tables, by member, with the
// block's objects by their offset among its nine numbers, and the states its
// controls take as data.
#pragma once

#include <cstdint>
#include <span>

#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/object_key.h"
#include "ostrel/window/channel_control_tables.h"

enum class Toggle : std::uint8_t { Keep, On, Off };
inline constexpr int kKeep = -2;   // the control keeps its item or text
inline constexpr int kEmpty = -1;  // no item, or an empty text

// A combo's item (kKeep, kEmpty or an index) or an edit's text (kKeep or kEmpty),
// and whether the control is enabled and shown.
struct ControlState {
  int member;
  int item;
  Toggle enabled;
  Toggle shown;
};

// The object an IO is to have after a choice, with the name edit it is named from.
struct IoTarget {
  project::BlockIoObject object;
  int edit;
};

class FunctionBlockView {
 public:
  // The tables must be built.
  FunctionBlockView(const ChannelControlTables& tables, int group, int block);

  TControl& Control(int member) const;
  TComboBox& Combo(int member) const;
  TEdit& Edit(int member) const;
  int Item(int member) const { return Combo(member).ItemIndex(); }
  project::ObjectKey Key(int offset) const {
    return project::FunctionBlockObjectKey(group_, block_, offset);
  }
  int Group() const { return group_; }
  int Block() const { return block_; }

  void Apply(std::span<const ControlState> states) const;
  // Every combo but the type combo without item, the IO name edits empty.
  void EmptyAllButType() const;

 private:
  const ChannelControlTables& tables_;
  int group_;
  int block_;
};

// IO 0 input 1, 1 input 2, 2 output; the counter limit shares input 2's place.
project::BlockIo BlockIoAt(int io);
int IoPlace(project::BlockIo io);
int IoComboOf(project::BlockIo io);
int IoEditOf(project::BlockIo io);
// A block's IOs in the order they are brought up to date and looked up.
std::span<const project::BlockIo> BlockIosOf(project::FunctionBlockType type);
