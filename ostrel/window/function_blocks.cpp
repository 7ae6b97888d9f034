// The function blocks of the Logic page: each block's controls follow its type
// and its choices, and its communication objects (kind 152) follow the
// controls; every change stores the block grid. A choice never deletes an
// object it makes again: the object keeps its slot and its group associations.
#include "ostrel/window/function_blocks.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ostrel/main_window.h"
#include "ostrel/project/channel_object_layout.h"
#include "ostrel/project/function_block_items.h"
#include "ostrel/project/object_key.h"
#include "ostrel/project/object_table.h"
#include "ostrel/project/project_data.h"
#include "ostrel/session/session_state.h"
#include "ostrel/window/channel_families.h"
#include "ostrel/window/function_block_view.h"
#include "ostrel/window/panel_family.h"

using project::BlockIo;
using project::BlockTypeOfItem;
using project::FunctionBlockIoObject;
using project::ProjectData;

namespace {

namespace BM = BlockMember;
using enum Toggle;
using Type = project::FunctionBlockType;

// A block without type: its combos but the type combo and its IO name edits
// empty and disabled (the two-byte format stays enabled), the operation combo shown.
constexpr ControlState kNoTypeControls[] = {
    {BM::Input1Combo, kEmpty, Off, Keep},      {BM::Input2Combo, kEmpty, Off, Keep},
    {BM::OutputCombo, kEmpty, Off, Keep},      {BM::Input1Edit, kEmpty, Off, Keep},
    {BM::Input2Edit, kEmpty, Off, Keep},       {BM::OutputEdit, kEmpty, Off, Keep},
    {BM::OperationCombo, kEmpty, Off, On},     {BM::TimerKindCombo, kEmpty, Off, Off},
    {BM::CounterModeCombo, kEmpty, Off, Off},  {BM::TwoByteCombo, kEmpty, On, Off},
    {BM::TwoByteLabel, kKeep, Keep, Off},      {BM::TelegramCombo, kEmpty, Off, Keep},
    {BM::CounterLimitCombo, kEmpty, Off, Off}, {BM::CounterLimitLabel, kKeep, Keep, Off},
};
constexpr ControlState kNoTypeLimitEditAtSetup[] = {{BM::CounterLimitEdit, kEmpty, Off, Keep}};
constexpr ControlState kNoTypeLimitEditAtUpdate[] = {{BM::CounterLimitEdit, kKeep, Keep, Off}};

// A new block of a type: its input and output lists come with their first items.
constexpr ControlState kTypedIos[] = {
    {BM::Input1Combo, kKeep, On, Keep}, {BM::Input2Combo, kKeep, On, Keep},
    {BM::OutputCombo, kKeep, On, Keep}, {BM::Input1Edit, kKeep, On, On},
    {BM::Input2Edit, kKeep, On, On},    {BM::OutputEdit, kKeep, On, On},
};
constexpr ControlState kNewLogic[] = {
    {BM::OperationCombo, 0, On, On},           {BM::TimerKindCombo, kEmpty, Off, Off},
    {BM::CounterModeCombo, kEmpty, Off, Off},  {BM::TwoByteCombo, 0, On, Off},
    {BM::TwoByteLabel, kKeep, Keep, Off},      {BM::TelegramCombo, 0, On, On},
    {BM::CounterLimitCombo, kEmpty, Off, Off}, {BM::CounterLimitLabel, kKeep, Keep, Off},
    {BM::CounterLimitEdit, kKeep, Keep, Off},
};
constexpr ControlState kNewTimer[] = {
    {BM::OperationCombo, 0, Off, Off},         {BM::TimerKindCombo, 0, On, On},
    {BM::CounterModeCombo, kEmpty, Off, Off},  {BM::TwoByteCombo, kEmpty, On, Off},
    {BM::TwoByteLabel, kKeep, Keep, Off},      {BM::TelegramCombo, 0, On, Keep},
    {BM::CounterLimitCombo, kEmpty, Off, Off}, {BM::CounterLimitLabel, kKeep, Keep, Off},
    {BM::CounterLimitEdit, kKeep, Keep, Off},
};
constexpr ControlState kNewCounter[] = {
    {BM::OperationCombo, 0, Off, Off},        {BM::TimerKindCombo, kEmpty, Off, Off},
    {BM::CounterModeCombo, 0, On, On},        {BM::TwoByteCombo, kEmpty, On, Off},
    {BM::TwoByteLabel, kKeep, Keep, Off},     {BM::TelegramCombo, 0, On, Keep},
    {BM::CounterLimitCombo, 2, On, On},       {BM::CounterLimitLabel, kKeep, Keep, On},
    {BM::CounterLimitEdit, kKeep, Keep, Off},
};

// The controls a block's type decides whatever its choices.
constexpr ControlState kLogicControls[] = {
    {BM::OperationCombo, kKeep, On, On},      {BM::CounterModeCombo, kKeep, Off, Off},
    {BM::TimerKindCombo, kKeep, Off, Off},    {BM::CounterLimitLabel, kKeep, Keep, Off},
    {BM::CounterLimitEdit, kKeep, Keep, Off}, {BM::TelegramCombo, kKeep, On, On},
    {BM::CounterLimitCombo, kKeep, Off, Off},
};
// A timer leaves the operation combo as it finds it: hidden on a block the user
// made a timer, as built on a loaded one.
constexpr ControlState kTimerControls[] = {
    {BM::TimerKindCombo, kKeep, On, On},       {BM::TwoByteLabel, kKeep, Keep, Off},
    {BM::CounterLimitLabel, kKeep, Keep, Off}, {BM::CounterLimitEdit, kKeep, Keep, Off},
    {BM::TwoByteCombo, kKeep, On, Off},        {BM::TelegramCombo, kKeep, On, Keep},
    {BM::CounterLimitCombo, kKeep, Off, Off},
};
constexpr ControlState kCounterControls[] = {
    {BM::OperationCombo, kKeep, Off, Off},    {BM::TimerKindCombo, kKeep, Off, Off},
    {BM::CounterModeCombo, kKeep, On, On},    {BM::TwoByteLabel, kKeep, Keep, Off},
    {BM::CounterLimitLabel, kKeep, Keep, On}, {BM::TwoByteCombo, kKeep, On, Off},
    {BM::TelegramCombo, kKeep, On, Keep},     {BM::CounterLimitCombo, kKeep, On, On},
};

// By type: the controls of a new block, and those its type decides whatever
// its choices; a block without type has tables of its own.
struct TypeControlStates {
  std::span<const ControlState> newBlock;
  std::span<const ControlState> always;
};
constexpr TypeControlStates kTypeControlStates[] = {
    {},
    {kNewLogic, kLogicControls},
    {kNewTimer, kTimerControls},
    {kNewCounter, kCounterControls},
};

const TypeControlStates& StatesOf(Type type) {
  return kTypeControlStates[static_cast<std::size_t>(type)];
}

// An IO whose choice names a constant or a variable loses its objects on a
// logic block and on a counter's input 1 and output; a timer's keep theirs.
bool FreesUnusedObjects(Type type, BlockIo io) {
  return type == Type::Logic ||
         (type == Type::Counter && (io == BlockIo::Input1 || io == BlockIo::Output));
}

void SetInputItems(TComboBox& combo, std::span<const std::string_view> items) {
  combo.Items().BeginUpdate();
  combo.Items().Clear();
  for (const std::string_view item : items) combo.Items().Add(std::string(item));
  combo.Items().EndUpdate();
}

void DeleteBlockObject(ProjectData& data, const FunctionBlockView& view, int offset) {
  project::DeleteObject(data, project::FunctionBlockObjectRange(offset), view.Key(offset));
}

void DeleteBlockObjects(ProjectData& data, const FunctionBlockView& view, int first, int count) {
  for (int offset = first; offset < first + count; ++offset) DeleteBlockObject(data, view, offset);
}

// Names the target's edit by the object's default name and makes the object
// under it; an object that exists keeps its slot and associations.
void MakeBlockIoObject(ProjectData& data, const FunctionBlockView& view, const IoTarget& target) {
  const project::ObjectKey key = view.Key(target.object.offset);
  TEdit& edit = view.Edit(target.edit);
  edit.SetText(std::string(data.names.defaultNames.lookup(key)));
  edit.SetHint(std::string(data.names.alternateNames.lookup(key)));
  edit.SetEnabled(project::AllocateObject(data.blob, target.object.range, key, edit.Text(),
                                          target.object.flags));
}

// Frees the numbers of the IO's place that no target takes, then makes the targets.
void ReplaceBlockIoObjects(ProjectData& data, const FunctionBlockView& view, int place,
                           std::span<const IoTarget> targets) {
  for (int offset = 3 * place; offset < 3 * place + 3; ++offset)
    if (std::none_of(targets.begin(), targets.end(),
                     [&](const IoTarget& target) { return target.object.offset == offset; }))
      DeleteBlockObject(data, view, offset);
  for (const IoTarget& target : targets) MakeBlockIoObject(data, view, target);
}

}  // namespace

void TForm1::Combo_FB_TypeChange(TObject* Sender) { functionBlocks.Combo_FB_TypeChange(Sender); }

void TForm1::Combo_FB_IO_Change(TObject* Sender) { functionBlocks.Combo_FB_IO_Change(Sender); }

void TForm1::Combo_FB_OpChange(TObject* Sender) { functionBlocks.Combo_FB_OpChange(Sender); }

void FunctionBlocks::Combo_FB_TypeChange(TObject* Sender) {
  const auto* combo = dynamic_cast<TComboBox*>(Sender);
  const auto tag = combo ? DecodeBlockTag(combo->Tag()) : std::nullopt;
  if (!form_.ChannelControls.Built() || !tag || tag->timerKind) return;
  session::EditFlags& edits = form_.State().edits;
  if (edits.ChangeInProgress == 0) edits.ChangeInProgress = 1;
  SetupFunctionBlock(combo->ItemIndex(), tag->group, tag->block, true);
  form_.StoreChannelTypes();
  if (edits.ChangeInProgress == 1) edits.ChangeInProgress = 0;
  edits.ProjectModified = 1;
}

void FunctionBlocks::Combo_FB_IO_Change(TObject* Sender) {
  const auto* combo = dynamic_cast<TComboBox*>(Sender);
  const auto tag = combo ? DecodeBlockIoTag(combo->Tag()) : std::nullopt;
  if (!form_.ChannelControls.Built() || !tag) return;
  form_.State().edits.ProjectModified = 1;
  const int type =
      FunctionBlockView(form_.ChannelControls, tag->group, tag->block).Item(BM::TypeCombo);
  SetFunctionBlockIoObject(type, tag->group, tag->block, tag->io, combo->ItemIndex());
  UpdateFunctionBlockIo(type, tag->group, tag->block);
  form_.StoreChannelTypes();
}

// A new timer kind brings its input-1 list, whose first item then acts as the
// user's choice; every mode change relabels the block.
void FunctionBlocks::Combo_FB_OpChange(TObject* Sender) {
  if (!form_.ChannelControls.Built()) return;
  const auto* sender = dynamic_cast<TComponent*>(Sender);
  const auto tag = sender ? DecodeBlockTag(sender->Tag()) : std::nullopt;
  if (tag && tag->timerKind) {
    const FunctionBlockView view(form_.ChannelControls, tag->group, tag->block);
    TComboBox& input1 = view.Combo(BM::Input1Combo);
    SetInputItems(input1, project::BlockInputItems(Type::Timer, BlockIo::Input1,
                                                   view.Item(BM::TimerKindCombo)));
    input1.SetItemIndex(0);
    Combo_FB_IO_Change(&input1);
  }
  form_.objectRowStates.SetObjectRowHints();
}

void FunctionBlocks::SetupFunctionBlock(int type, int group, int block, bool allocateDefaults) {
  const auto blockType = BlockTypeOfItem(type);
  if (blockType && form_.ChannelControls.Built()) {
    const FunctionBlockView view(form_.ChannelControls, group, block);
    const bool typed = *blockType != Type::None;
    // A new block of a type starts with the objects of its first items.
    std::vector<int> remade;
    for (const BlockIo io : {BlockIo::Input1, BlockIo::Input2, BlockIo::Output})
      if (const auto object = FunctionBlockIoObject(*blockType, io, 0, 0);
          object && typed && allocateDefaults)
        remade.push_back(object->offset);
    for (int offset = 0; offset < project::kNumbersPerBlock; ++offset)
      if (std::find(remade.begin(), remade.end(), offset) == remade.end())
        DeleteBlockObject(form_.Data(), view, offset);
    if (typed) {
      view.Apply(kTypedIos);
      view.Apply(StatesOf(*blockType).newBlock);
      FillFunctionBlockIoItems(type, group, block);
      if (allocateDefaults)
        for (int io = 0; io < 3; ++io) SetFunctionBlockIoObject(type, group, block, io, 0);
    } else {
      view.Apply(kNoTypeControls);
      view.Apply(kNoTypeLimitEditAtSetup);
    }
  }
  form_.objectRowStates.SetObjectRowHints();
}

void FunctionBlocks::SetFunctionBlockIoObject(int type, int group, int block, int io, int choice) {
  const auto blockType = BlockTypeOfItem(type);
  if (blockType && form_.ChannelControls.Built() && io >= 0 && io < 3) {
    const FunctionBlockView view(form_.ChannelControls, group, block);
    if (*blockType == Type::None) {
      view.EmptyAllButType();
    } else {
      std::vector<IoTarget> targets;
      const BlockIo blockIo = BlockIoAt(io);
      // A counter's input 2 and its limit share one place: both follow at once.
      if (*blockType == Type::Counter && blockIo == BlockIo::Input2) {
        targets.push_back(
            {*FunctionBlockIoObject(Type::Counter, BlockIo::Input2, 0, 0), BM::Input2Edit});
        if (const auto limit = FunctionBlockIoObject(Type::Counter, BlockIo::CounterLimit,
                                                     view.Item(BM::CounterLimitCombo), 0))
          targets.push_back({*limit, BM::CounterLimitEdit});
      } else if (const auto object = FunctionBlockIoObject(*blockType, blockIo, choice,
                                                           view.Item(BM::TimerKindCombo))) {
        targets.push_back({*object, IoEditOf(blockIo)});
      }
      ReplaceBlockIoObjects(form_.Data(), view, io, targets);
    }
  }
  form_.objectRowStates.SetObjectRowHints();
}

void FunctionBlocks::UpdateFunctionBlockIo(int type, int group, int block) {
  const auto blockType = BlockTypeOfItem(type);
  if (!blockType || !form_.ChannelControls.Built()) return;
  const FunctionBlockView view(form_.ChannelControls, group, block);
  if (*blockType == Type::None) {
    view.Apply(kNoTypeControls);
    view.Apply(kNoTypeLimitEditAtUpdate);
    DeleteBlockObjects(form_.Data(), view, 0, project::kNumbersPerBlock);
    return;
  }
  view.Apply(std::span(kTypedIos).first(3));
  view.Apply(StatesOf(*blockType).always);
  const int timerKind = view.Item(BM::TimerKindCombo);
  for (const BlockIo io : BlockIosOf(*blockType)) {
    const int choice = view.Item(IoComboOf(io));
    const bool object = FunctionBlockIoObject(*blockType, io, choice, timerKind).has_value();
    // No item at all (a stored byte past the list) names nothing to give up:
    // the IO keeps its objects and its name edit.
    const bool noObject = !object && choice >= 0;
    TControl& edit = view.Control(IoEditOf(io));
    edit.SetEnabled(!noObject);
    edit.SetVisible(!noObject);
    if (noObject && FreesUnusedObjects(*blockType, io))
      DeleteBlockObjects(form_.Data(), view, 3 * IoPlace(io), 3);
    // A logic output of two bytes offers its format.
    if (*blockType == Type::Logic && io == BlockIo::Output && object) {
      const bool twoBytes = view.Item(BM::OutputCombo) == 2;
      view.Control(BM::TwoByteCombo).SetVisible(twoBytes);
      view.Control(BM::TwoByteLabel).SetVisible(twoBytes);
    }
  }
}

void FunctionBlocks::FillFunctionBlockIoItems(int type, int group, int block) {
  const auto blockType = BlockTypeOfItem(type);
  if (!blockType || *blockType == Type::None || !form_.ChannelControls.Built()) return;
  const FunctionBlockView view(form_.ChannelControls, group, block);
  const int timerKind = view.Item(BM::TimerKindCombo);
  for (const BlockIo io : {BlockIo::Input1, BlockIo::Input2})
    SetInputItems(view.Combo(IoComboOf(io)), project::BlockInputItems(*blockType, io, timerKind));
  for (const int member : {BM::Input1Combo, BM::Input2Combo, BM::OutputCombo})
    view.Combo(member).SetItemIndex(0);
}

// The blocks' name edits show their objects; a missing object of a block's
// choice is made anew with its default name and its edit disabled, as a logic
// block's IO of its size (a timer's input 2 thus gets the logic flags). A
// counter's input 2 and limit are made alone, so that the other keeps its object.
void FunctionBlocks::LoadFunctionBlockObjects() {
  if (!form_.ChannelControls.Built()) return;
  for (int group = 0; group < project::kFunctionGroups; ++group) {
    for (int block = 0; block < project::kBlocksPerGroup; ++block) {
      const FunctionBlockView view(form_.ChannelControls, group, block);
      const int type = view.Item(BM::TypeCombo);
      UpdateFunctionBlockIo(type, group, block);
      const auto blockType = BlockTypeOfItem(type);
      if (!blockType) continue;
      for (const BlockIo io : BlockIosOf(*blockType)) {
        const int choice = view.Item(IoComboOf(io));
        const auto object =
            FunctionBlockIoObject(*blockType, io, choice, view.Item(BM::TimerKindCombo));
        if (!object) continue;
        TEdit& edit = view.Edit(IoEditOf(io));
        const project::ObjectKey key = view.Key(object->offset);
        std::string name;
        if (project::GetObjectName(form_.Data().blob, form_.Data().names.defaultNames,
                                   object->range, key, name, false)) {
          edit.SetEnabled(true);
          edit.SetText(name);
          continue;
        }
        if (*blockType == Type::Counter && IoPlace(io) == 1)
          MakeBlockIoObject(form_.Data(), view, {*object, IoEditOf(io)});
        else
          SetFunctionBlockIoObject(static_cast<int>(Type::Logic), group, block, IoPlace(io),
                                   object->offset % 3);
        edit.SetEnabled(false);
      }
    }
  }
}
