// The wizard tiles of the script editor's panel: for each button its hint, the
// template it appends and the parameter edits spliced into it, with their
// captions and start texts. The editor's layout and its wizard handlers both
// read this one table.
#pragma once

#include <span>
#include <string_view>

#include "ostrel/project/script_templates.h"

struct WizardParameter {
  std::string_view edit;       // "Edit1"
  std::string_view name;       // the template's placeholder it fills
  std::string_view caption;    // lines broken by "\r\n"
  std::string_view startText;  // what the edit holds when the program starts
};

struct ScriptWizard {
  std::string_view button;  // "SpeedButton4"
  std::string_view hint;
  std::string_view title;                 // a caption of the tile itself, or empty
  const project::ScriptTemplate* script;  // nullptr for the custom scene
  std::span<const WizardParameter> parameters;
};

// SpeedButton4 .. SpeedButton13, in the order of their tiles.
std::span<const ScriptWizard> ScriptWizards();
