// Loading the ETS object lists, associations and flags, and the Debug page's
// single requests.
#include "ostrel/project/ets_exchange.h"

#include <algorithm>
#include <string>

#include "ostrel/project/device_models.h"

namespace project {

namespace {

// Asks for one block; copies it into `target` when the reply holds it whole.
bool FetchBlock(PipeLink& link, PipeCommand command, std::span<std::uint8_t> target,
                std::string_view what, DWORD pauseAfterMs = 0) {
  // The reply is read back into the same message, so the payload copied below is the reply's.
  PipeMessage message(command);
  const std::size_t length = link.Exchange(message);
  // The pause happens even when the exchange returned nothing, before the reply is judged.
  if (pauseAfterMs) link.io.Pause(pauseAfterMs);
  // A short reply copies nothing and leaves `target` as it was; each caller clears its own table
  // on false.
  if (!link.ReplyHoldsBlock(length, target.size(), what)) return false;
  std::copy_n(message.payload().begin(), target.size(), target.begin());
  return true;
}

bool FetchList(PipeLink& link, PipeCommand command, EtsObjectList& list, EtsObjectIndex& index,
               std::string_view what) {
  // The index is cleared before the fetch, so a failed list maps no number at all.
  index.clear();
  if (!FetchBlock(link, command, list.bytes, what, kListReadPauseMs)) {
    list.clear();
    return false;
  }
  // Every entry is cut to 24 bytes before its number is read, so no text runs into the next entry.
  list.terminateEntries();
  IndexEtsObjectList(list, index);
  return true;
}

}  // namespace

void LoadEtsObjectLists(ProjectData& data, PipeLink& link) {
  // Each list's success is kept in data.loaded, so a later step can tell a missing list from an
  // empty one.
  data.loaded.listA = FetchList(link, CmdGetListA, data.lists.a, data.lists.indexA, "List A");
  data.loaded.listB = FetchList(link, CmdGetListB, data.lists.b, data.lists.indexB, "List B");
  ValidateModelIndex(data.blob);
}

void LoadAssociationTable(ProjectData& data, PipeLink& link) {
  data.loaded.associations =
      FetchBlock(link, CmdGetAssociations, data.associations.bytes, "Associations");
  if (!data.loaded.associations) data.associations.clear();
}

void LoadObjectFlags(ProjectData& data, PipeLink& link) {
  data.loaded.flags = FetchBlock(link, CmdGetFlagTable, data.flagTable, "Flags");
  if (!data.loaded.flags) {
    // ApplyObjectFlags is not run on failure, so the objects keep the flags their records already
    // hold.
    data.flagTable.fill(0);
    return;
  }
  ApplyObjectFlags(data);
}

void ApplyObjectFlags(ProjectData& data) {
  // Slot s is found under list-B number s + 1, so slot 0 looks up number 1. An entry at or past
  // kFlagTableSize is skipped, because the list has more entries than the flag table.
  for (std::uint16_t slot = 0; slot < kObjectSlotCount; ++slot) {
    const auto entry = data.lists.indexB.find(slot + 1);
    if (entry && *entry < kFlagTableSize) data.blob.record(slot).setFlags(data.flagTable[*entry]);
  }
}

void SaveAssociationTable(const ProjectData& data, PipeLink& link) {
  // In dwMode nothing is sent and nothing is logged.
  if (data.dwMode) return;
  link.SendBlock(CmdStoreAssociations, data.associations.bytes);
}

void SendObjectVisibility(const ProjectData& data, PipeLink& link, std::uint16_t slot, bool show) {
  if (data.dwMode) return;
  // The same slot + 1 numbering as list B, here through list A.
  const auto entry = data.lists.indexA.find(slot + 1);
  if (!entry) {
    link.Report("Object " + std::to_string(slot) + " has no list A entry", "visibility not sent");
    return;
  }
  PipeMessage message(show ? CmdShowObject : CmdHideObject);
  // Only the low byte of the entry is sent, so entry 300 goes out as 44.
  message.setArgument(static_cast<std::uint8_t>(*entry & 0xFF));
  link.Exchange(message);
}

void SendFirstObjectLength(const ProjectData& data, PipeLink& link) {
  if (data.dwMode) return;
  // Number 1 is slot 0's list-B number.
  const auto entry = data.lists.indexB.find(1);
  if (!entry) {
    link.Report("Object 0 has no list B entry", "length not sent");
    return;
  }
  PipeMessage message(CmdSetObjectLength);
  message.setArgument(1);
  message.setItemIndex(*entry);
  message[PipeOffset::ItemData] = 0;
  link.Exchange(message);
}

}  // namespace project
