// What a copy of a family member gets from its index: place, Tag, caption and
// items; the names of the templates found by name; and the decoding of the
// Tags that the shared handlers receive.
#include "ostrel/window/channel_families.h"

using project::kBlocksPerGroup;

namespace {

// Block indices run across groups: index = group x kBlocksPerGroup + block, and these two helpers
// split it back.
int GroupOf(int blockIndex) { return blockIndex / kBlocksPerGroup; }
int BlockOf(int blockIndex) { return blockIndex % kBlocksPerGroup; }

bool IsBlock(int group, int block) {
  return group >= 0 && group < project::kFunctionGroups && block >= 0 && block < kBlocksPerGroup;
}

}  // namespace

// For each index, the count is one control per member plus an edit and a check box per built
// object row. For example, 16 indices with 10 members and 4 rows give 16 x (10 + 8) = 288.
int CopyCount() {
  int copies = 0;
  for (const ChannelFamily& family : ChannelFamilies()) {
    int perIndex = static_cast<int>(family.members.size());
    if (family.rows) perIndex += 2 * static_cast<int>(family.rows->rows.size());
    copies += family.count * perIndex;
  }
  return copies;
}

// ChannelColumn moves each index right by columnStep. BlockRow moves down 140 pixels per block
// within a group, so the first block of the next group starts again at the template's top.
ControlRect CopyRect(const ChannelFamily& family, const MemberSpec& member, int index) {
  ControlRect rect = member.rect;
  rect.left += member.leftOffset;
  if (member.placement == Placement::ChannelColumn) rect.left += family.columnStep * index;
  if (member.placement == Placement::BlockRow) rect.top += kBlockRowStep * BlockOf(index);
  return rect;
}

// Tags pack group and block so that the shared handlers can decode them. For example, BlockIo for
// group 1, block 2 with tagArgument 2 gives 100 + 6 + 2 = 108. TimerKind's offset of 3000 keeps
// those Tags apart from BlockCombo's.
int CopyTag(const MemberSpec& member, int index) {
  const int group = GroupOf(index), block = BlockOf(index);
  switch (member.tag) {
    case TagRule::None:
      return 0;
    case TagRule::BlockCombo:
      return 100 * group + block;
    case TagRule::TimerKind:
      return 3000 + 100 * group + block;
    case TagRule::BlockIo:
      return 100 * group + 3 * block + member.tagArgument;
    case TagRule::Constant:
      return 10 * member.tagArgument + index;
    case TagRule::ScriptMemo:
      return 0x200 + 16 * index;
  }
  // This is reached only for a TagRule value outside the listed enumerators.
  return 0;
}

std::string CopyCaption(const MemberSpec& member, int index) {
  std::string caption(member.text);
  if (member.numberedCaption) caption += std::to_string(BlockOf(index) + 1);
  return caption;
}

std::vector<std::string> CopyItems(const MemberSpec& member, int index) {
  if (member.itemSource == ItemSource::BlindInputModes) {
    // Each index stands for a pair of inputs. For example, index 2 names I5 and I6: "I5 Up / I6
    // Down".
    const std::string first = std::to_string(2 * index + 1), second = std::to_string(2 * index + 2);
    return {"I" + first + " Up / I" + second + " Down",
            "I" + first + " Up-Down / I" + second + " Not Used"};
  }
  return {member.items.begin(), member.items.end()};
}

std::string RowTemplateName(const ObjectRowControls& rows, int row, RowControl control) {
  return (control == RowControl::Edit ? "Edit_OC" : "Check_OC") + std::to_string(row) +
         std::string(rows.suffix);
}

ControlRect RowControlRect(const ObjectRowControls& rows, int row, RowControl control) {
  const ObjectRowPlace& place = rows.rows[static_cast<std::size_t>(row)];
  if (control == RowControl::Edit)
    return {place.editLeft, place.top, place.editWidth, kRowControlHeight};
  return {place.checkLeft, place.top, kRowCheckWidth, kRowControlHeight};
}

// tagGroup fills bits 8..15, the index bits 4..7 and the row bits 0..3. For example, tagGroup 2,
// index 3, row 5 gives 512 + 48 + 5 = 565.
int ObjectRowTag(const ObjectRowControls& rows, int index, int row) {
  return rows.tagGroup * 256 + index * 16 + row;
}

std::string FunctionGroupBoxName(int group) { return "Group_FBG" + std::to_string(group + 1); }

// The two Enable boxes are matched on their high byte alone. For a family Tag, the index and row
// are checked against the built channels and rows, and a Tag outside them comes back as Refused.
// For example, 565 decodes to group 2, index 3, row 5.
DecodedRowTag DecodeObjectRowTag(int tag) {
  if (tag < 0 || tag > 0xFFFF) return {};
  const int group = tag >> 8;
  if (group == kOutputEnableTag >> 8) return {RowTagTarget::OutputEnable};
  if (group == kBlindEnableTag >> 8) return {RowTagTarget::BlindEnable};
  for (int f = 0; f < project::kRowFamilyCount; ++f) {
    const ObjectRowControls& rows = RowControlsOf(static_cast<project::RowFamily>(f));
    if (rows.tagGroup != group) continue;
    const int index = (tag >> 4) & 0xF, row = tag & 0xF;
    if (index >= project::LayoutOf(rows.family).channels ||
        row >= static_cast<int>(rows.rows.size()))
      return {RowTagTarget::Refused, rows.family, index, row};
    return {RowTagTarget::Row, rows.family, index, row};
  }
  return {};
}

// Any Tag of 3000 or more is read as a timer-kind combo's. For example, 3201 gives value 201, so
// group 2, block 1, and it is accepted only if IsBlock allows both.
std::optional<BlockTag> DecodeBlockTag(int tag) {
  const bool timerKind = tag >= 3000;
  const int value = timerKind ? tag - 3000 : tag;
  if (value < 0 || !IsBlock(value / 100, value % 100)) return std::nullopt;
  return BlockTag{value / 100, value % 100, timerKind};
}

// The remainder after the hundreds holds 3 x block + io. For example, 108 gives group 1 and rest
// 8, so block 2 and io 2.
std::optional<BlockIoTag> DecodeBlockIoTag(int tag) {
  if (tag < 0) return std::nullopt;
  const int group = tag / 100, rest = tag % 100;
  if (!IsBlock(group, rest / 3)) return std::nullopt;
  return BlockIoTag{group, rest / 3, rest % 3};
}
