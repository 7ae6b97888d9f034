// The project data of a fuzz target, put back before every input to what it
// was at the start, so that no input sees what an earlier one left.
#pragma once

#include <utility>

#include "ostrel/project/project_data.h"

// Every field of `data` becomes `pristine`'s but the default object names,
// which stay as they are: no input changes them, and copying their thousand
// strings would cost more than most inputs do. `pristine` holds no names.
inline void PutBackPristine(project::ProjectData& data, const project::ProjectData& pristine) {
  project::ObjectNameTables names = std::move(data.names);
  data = pristine;
  data.names = std::move(names);
}
