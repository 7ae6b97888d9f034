// The program's data for the one device it configures: the blob, ETS3's view of
// its objects, the object texts and the notification choices, with whether each
// block fetched from the plug-in arrived whole.
#pragma once

#include "ostrel/project/device_blob.h"
#include "ostrel/project/ets_tables.h"
#include "ostrel/project/notify_matrix.h"
#include "ostrel/project/object_names.h"

namespace project {

// Which blocks of the load arrived whole. The Save refuses to publish over
// tables that were never received.
struct LoadStatus {
  bool blob = false;
  bool listA = false;
  bool listB = false;
  bool associations = false;
  bool flags = false;

  bool everyLoadSucceeded() const { return blob && listA && listB && associations && flags; }
};

struct ProjectData {
  DeviceBlob blob;
  EtsObjectLists lists;
  ObjectFlagTable flagTable{};
  ObjectUsedTable usedTable{};
  AssociationTable associations;
  ObjectNameTables names;
  NotifyMatrix notify;
  LoadStatus loaded;
  bool dwMode = false;      // the hidden run: no publishing and no single requests
  int ScriptSlotCount = 0;  // used script slots, as last counted
};

}  // namespace project
