// The stored layout of the advanced-mode assistant's page: the function choice,
// the list of implemented functions and the five wizard groups.
#pragma once

#include <string>

std::string AdvancedModeLayout();
