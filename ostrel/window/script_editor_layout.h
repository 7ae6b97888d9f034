// The stored layout of the script editor window, its wizard tiles built from
// the wizard table.
#pragma once

#include <string>

std::string ScriptEditorLayout();
