// The members of the function-group and script-panel families, kept apart
// from the channel panels' tables.
#pragma once

#include <span>

#include "ostrel/window/channel_families.h"

std::span<const MemberSpec> FunctionGroupConstantMembers();
std::span<const MemberSpec> FunctionBlockMembers();
std::span<const MemberSpec> ScriptPanelMembers();
