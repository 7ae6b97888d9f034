// The tables of the per-channel copies, with look-ups that refuse any index
// outside a family's table.
#include "ostrel/window/channel_control_tables.h"

#include <cstddef>

#include "ostrel/window/channel_families.h"

using project::RowFamily;

namespace {

// Returns the element's address, or nullptr for a negative index or one at or past the end. The
// sign test comes before the cast, so -1 is refused rather than turned into a huge unsigned index.
template <class T>
const T* At(const std::vector<T>& items, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
  return &items[static_cast<std::size_t>(index)];
}

}  // namespace

// Gives every family one slot per index, each holding one null pointer per member, and every row
// family one vector per channel of `capacity` empty rows. It must run before SetCopy and SetRow,
// whose at() calls throw std::out_of_range on any slot not sized here.
void ChannelControlTables::Size() {
  for (const ChannelFamily& family : ChannelFamilies())
    copies_[static_cast<std::size_t>(family.id)].assign(
        static_cast<std::size_t>(family.count),
        std::vector<TControl*>(family.members.size(), nullptr));
  for (int f = 0; f < project::kRowFamilyCount; ++f) {
    const RowFamily family = static_cast<RowFamily>(f);
    rows_[static_cast<std::size_t>(f)].assign(
        project::LayoutOf(family).channels,
        std::vector<Row>(static_cast<std::size_t>(RowControlsOf(family).capacity)));
  }
}

// Checks in two steps, index and then member, so either one out of range gives nullptr. A slot
// that was sized but never filled also gives nullptr.
TControl* ChannelControlTables::CopyControl(PanelFamily family, int member, int index) const {
  const auto* copy = At(copies_[static_cast<std::size_t>(family)], index);
  if (!copy) return nullptr;
  TControl* const* control = At(*copy, member);
  return control ? *control : nullptr;
}

// The row is checked against the family's capacity, not against the rows actually built. A row
// inside the capacity that was never set gives a Row whose pointers are null.
const ChannelControlTables::Row* ChannelControlTables::RowAt(RowFamily family, int index,
                                                             int row) const {
  const auto* rows = At(rows_[static_cast<std::size_t>(family)], index);
  return rows ? At(*rows, row) : nullptr;
}

TEdit* ChannelControlTables::RowEdit(RowFamily family, int index, int row) const {
  const Row* at = RowAt(family, index, row);
  return at ? at->edit : nullptr;
}

TCheckBox* ChannelControlTables::RowCheck(RowFamily family, int index, int row) const {
  const Row* at = RowAt(family, index, row);
  return at ? at->check : nullptr;
}

// Writing through at() makes an index or member outside the sized table throw instead of writing
// past the vectors.
void ChannelControlTables::SetCopy(PanelFamily family, int member, int index, TControl* control) {
  copies_[static_cast<std::size_t>(family)]
      .at(static_cast<std::size_t>(index))
      .at(static_cast<std::size_t>(member)) = control;
}

void ChannelControlTables::SetRow(RowFamily family, int index, int row, TEdit* edit,
                                  TCheckBox* check) {
  rows_[static_cast<std::size_t>(family)]
      .at(static_cast<std::size_t>(index))
      .at(static_cast<std::size_t>(row)) = {edit, check};
}
