// The Parameters page's channel groups, shown as their Outputs page twins.
#pragma once

#include "ostrel/window/channel_control_tables.h"

// Each Parameters page group takes the Visible setting of its Outputs page
// twin, whichever page is shown.
void MirrorParameterGroups(const ChannelControlTables& controls);
