// Publishing the object table into ETS3's view at the Save: the names into
// list B, the flags into the flag table, the in-use marks into the used table.
#include <string>

#include "ostrel/project/ets_exchange.h"

namespace project {

namespace {

constexpr std::string_view kEmptyNameStandIn = "___";

// The transmit bit of a notifiable object follows the user's notification choice.
void ApplyNotifyChoice(const NotifyMatrix& notify, ObjectRecord& record) {
  if (record.objectClass() != ObjectClass::Notifiable) return;
  const std::uint8_t flags = record.flags();
  record.setFlags(Transmits(notify, record) ? (flags | kTransmitFlag) : (flags & ~kTransmitFlag));
}

// Publishes the in-use object of `slot`; returns whether it had a list-A entry to mark.
bool PublishObject(ProjectData& data, PipeLink& link, std::uint16_t slot) {
  ObjectRecord record = data.blob.record(slot);
  ApplyNotifyChoice(data.notify, record);
  record.cutName(kPublishedNameLength);
  if (record.name().empty()) record.setName(kEmptyNameStandIn);
  const std::string name(record.name());
  const std::string number = std::to_string(slot + 1);  // list B numbers objects from 1
  const std::string object = "Object " + std::to_string(slot) + " (" + name + ")";

  if (const auto entry = data.lists.indexB.find(slot + 1); entry && *entry < kFlagTableSize) {
    data.lists.b.setText(*entry, number + "-" + name);
    data.flagTable[*entry] = record.flags();
  } else {
    link.Report(object + " has no list B entry", "name and flags not published");
  }

  if (const auto entry = data.lists.indexA.find(slot + 1); entry && *entry < kUsedTableSize) {
    data.usedTable[*entry] = 1;
    return true;
  }
  link.Report(object + " has no list A entry", "not marked used");
  return false;
}

}  // namespace

void PublishObjects(ProjectData& data, PipeLink& link, const std::function<void()>& eachSlot) {
  if (data.dwMode) return;

  data.usedTable.fill(0);
  int inUse = 0;
  int markedUsed = 0;
  for (std::uint16_t slot = 0; slot < kObjectSlotCount; ++slot) {
    if (eachSlot) eachSlot();
    if (data.blob.record(slot).inUse() != 1) continue;
    ++inUse;
    if (PublishObject(data, link, slot)) ++markedUsed;
    if (link.log) link.log->AppendLog(data.blob.record(slot).name());
  }
  data.lists.a.terminateEntries();
  data.lists.b.terminateEntries();

  // A used table without a single mark would hide every object in ETS3.
  if (inUse > 0 && markedUsed == 0)
    link.Report("Used table not sent", "no object in use has a list A entry");
  else
    link.SendBlock(CmdStoreUsedTable, data.usedTable);
  link.SendBlock(CmdStoreListB, data.lists.b.bytes);
  link.SendBlock(CmdStoreFlagTable, data.flagTable);
}

}  // namespace project
