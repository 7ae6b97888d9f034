// The exchanges that fetch ETS3's view of the device's objects at load, publish
// the object table into it at the Save, and act on single ETS objects from the
// Debug page.
#pragma once

#include <cstdint>
#include <functional>

#include "ostrel/project/pipe_link.h"
#include "ostrel/project/project_data.h"

namespace project {

// Fetches both object lists, rebuilds their index maps, and makes the blob's
// model index valid. A list that did not arrive whole is left empty and maps
// nothing.
void LoadEtsObjectLists(ProjectData& data, PipeLink& link);

// Fetches the association table; one that did not arrive whole is left all free.
void LoadAssociationTable(ProjectData& data, PipeLink& link);

// Fetches the flag table and gives every object that has a list-B entry the
// flags ETS3 holds for it. A table that did not arrive whole is left zero and
// the objects keep their flags.
void LoadObjectFlags(ProjectData& data, PipeLink& link);

// Gives every object whose slot maps through list B the flags of the flag table
// (the hidden run applies its streamed table so as well).
void ApplyObjectFlags(ProjectData& data);

// Writes the in-use objects of the table into list B, the flag and the used
// tables and sends them (used table, list B, flag table), logging each object's
// name. `eachSlot` runs before each of the 256 slots is looked at, so the caller
// can show the progress.
void PublishObjects(ProjectData& data, PipeLink& link, const std::function<void()>& eachSlot);

void SaveAssociationTable(const ProjectData& data, PipeLink& link);

// Shows or hides the object in `slot` in ETS3 through its list-A entry.
void SendObjectVisibility(const ProjectData& data, PipeLink& link, std::uint16_t slot, bool show);

// The Debug page's "Set OC Len": asks the plug-in to set the length of the
// object in slot 0 (its list-B entry) to 1.
void SendFirstObjectLength(const ProjectData& data, PipeLink& link);

}  // namespace project
