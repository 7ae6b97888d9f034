// The names typed into the object rows, the Enable rows and the function
// blocks' name edits given to their objects. Only ticked rows rename, and a
// rename never creates or deletes an object.
#pragma once

#include <array>
#include <optional>

#include "ostrel/project/channel_type.h"
#include "ostrel/project/device_blob.h"
#include "ostrel/project/parameter_controls.h"

namespace project {

// The type each channel's combo selects; nothing for no selection.
using ChannelTypes = std::array<std::optional<ChannelType>, kChannelCount>;
ChannelTypes ReadChannelTypes(const ParameterControls& controls);

void RenameRowObjects(DeviceBlob& blob, const ParameterControls& controls,
                      const ChannelTypes& types);

}  // namespace project
