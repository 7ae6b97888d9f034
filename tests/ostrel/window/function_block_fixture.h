// The window with the function blocks in reach: the user picks their items on
// the Logic page, and the tests read their objects from the object table.
#pragma once

#include <stdexcept>
#include <vector>

#include "ostrel/project/object_table.h"
#include "ostrel/window/function_block_view.h"
#include "platform/vcl/testing/user_actions.h"
#include "tests/ostrel/main_window_fixture.h"

class FunctionBlockTest : public MainWindowTest {
 protected:
  static constexpr int kLogicPage = 3;
  static constexpr int kLogic = 1, kTimer = 2, kCounter = 3;

  FunctionBlockView View(int group, int block) const {
    return FunctionBlockView(form->ChannelControls, group, block);
  }

  // The user picks item `item` of a block's combo on its function group's tab.
  void Pick(int group, int block, int member, int item) {
    user::ActivatePage(*form->PageControl, kLogicPage);
    user::ActivatePage(*form->functionGroups.AluPageControl, group);
    user::SelectComboItem(View(group, block).Combo(member), item);
  }

  project::ObjectKey Key(int group, int block, int offset) const {
    return project::FunctionBlockObjectKey(group, block, offset);
  }
  std::uint16_t Slot(int group, int block, int offset) const {
    return project::FindObjectSlot(form->Data().blob, project::FunctionBlockObjectRange(offset),
                                   Key(group, block, offset));
  }
  // The offsets 0..8 of the block's objects that exist, each in the range of its size.
  std::vector<int> Objects(int group, int block) const {
    std::vector<int> offsets;
    for (int offset = 0; offset < project::kNumbersPerBlock; ++offset)
      if (Slot(group, block, offset) != project::kNoSlot) offsets.push_back(offset);
    return offsets;
  }
  // Throws, failing the test, where the object is missing rather than reading past the table.
  project::ObjectRecord Record(int group, int block, int offset) const {
    const std::uint16_t slot = Slot(group, block, offset);
    if (slot == project::kNoSlot) throw std::runtime_error("no object at this block offset");
    return form->Data().blob.record(slot);
  }
  std::uint8_t GridByte(std::size_t row, int group, int block) const {
    return form->Data().blob.at(row +
                                static_cast<std::size_t>(project::kBlocksPerGroup * group + block));
  }
};

// A project whose block b of group g has objects already: each given object is
// made in its range with its name and flags, known to ETS3 in list B and
// associated with a group address of its own, from list entry `entry` on.
struct BlockObject {
  int offset;
  const char* name;
  std::uint8_t flags;
};

inline void AddBlockObjects(PluginProject& project, int group, int block,
                            std::initializer_list<BlockObject> objects, std::size_t entry = 10) {
  for (const BlockObject& object : objects) {
    const project::ObjectRange range = project::FunctionBlockObjectRange(object.offset);
    const project::ObjectKey key = project::FunctionBlockObjectKey(group, block, object.offset);
    ASSERT_TRUE(project::AllocateObject(*project.blob, range, key, object.name, object.flags));
    const std::uint16_t slot = project::FindObjectSlot(*project.blob, range, key);
    project.listB->setText(entry, std::to_string(slot + 1) + "-" + object.name);
    project.associations.set(entry, static_cast<std::uint16_t>(entry),
                             static_cast<std::uint16_t>(0x0900 + slot));
    ++entry;
  }
}

// The grid bytes of one block, row by row; 0xFF leaves a byte unset.
struct GridBytes {
  std::uint8_t type = 0xFF, operation = 0xFF, twoByte = 0xFF, telegram = 0xFF, counterLimit = 0xFF,
               input1 = 0xFF, input2 = 0xFF, output = 0xFF, timerKind = 0xFF, counterMode = 0xFF;
};

inline void SetGrid(project::DeviceBlob& blob, int group, int block, const GridBytes& grid) {
  const auto k = static_cast<std::size_t>(project::kBlocksPerGroup * group + block);
  const std::pair<std::size_t, std::uint8_t> rows[] = {
      {project::GridRow::Type, grid.type},
      {project::GridRow::Operation, grid.operation},
      {project::GridRow::TwoByte, grid.twoByte},
      {project::GridRow::Telegram, grid.telegram},
      {project::GridRow::CounterLimit, grid.counterLimit},
      {project::GridRow::Input1, grid.input1},
      {project::GridRow::Input2, grid.input2},
      {project::GridRow::Output, grid.output},
      {project::GridRow::TimerKind, grid.timerKind},
      {project::GridRow::CounterMode, grid.counterMode}};
  for (const auto& [row, value] : rows) blob.at(row + k) = value;
}
