// The editor's ten wizard tiles.
#include "ostrel/window/script_wizards.h"

namespace {

// Each edit name becomes a component in the same editor layout, so every name appears only once in
// this table. The editor finds an edit again by that name when its wizard's button is clicked.
constexpr WizardParameter kStairsNoRetrigger[] = {
    {"Edit1", "time", "Time (s):", "25"},
    {"Edit2", "output", "Output:", "O1"},
};
constexpr WizardParameter kStairsRetrigger[] = {
    {"Edit3", "time", "Time (s):", "25"},
    {"Edit4", "output", "Output:", "O1"},
};
constexpr WizardParameter kIntruder[] = {
    {"Edit5", "time", "Time (s):", "25"},
    {"Edit6", "times", "Times:", "3"},
    {"Edit9", "output", "Output:", "O1"},
};
// The "\r\n" makes a two-line caption, so the layout moves this edit down by one line height.
constexpr WizardParameter kAverage[] = {
    {"Edit7", "address", "Destination\r\nGroup Address", "1/1/1"},
};
constexpr WizardParameter kFanCoil[] = {
    {"Edit10", "v1", "Output V1:", "O1"},
    {"Edit11", "v2", "Output V2:", "O2"},
    {"Edit12", "v3", "OutputV3:", "O3"},
    {"Edit13", "switch_time", "Switch Time:\r\n(x50mS)", "5"},
};
constexpr WizardParameter kDelay[] = {
    {"Edit8", "on_delay", "Delay On(s):", "1"},
    {"Edit14", "off_delay", "Delay Off(s):", "1"},
    {"Edit15", "output", "Output:", "O1"},
};
constexpr WizardParameter kLongShort[] = {
    {"Edit16", "short_address", "Destination\r\nGroup Address\r\nShort Push", "1/1/1"},
    {"Edit17", "long_address", "Destination\r\nGroup Address\r\nLong Push", "1/1/1"},
    {"Edit18", "time", "Time (s):", "3"},
};

// The order sets each tile's place and the index the editor's handlers use: Wizard(0) for
// SpeedButton4 through Wizard(9) for SpeedButton13. The custom scene has a null script because
// SpeedButton12Click builds its own lines. When the title is empty, the tile's label shows the
// hint.
const ScriptWizard kWizards[] = {
    {"SpeedButton4", "Stairs Light non Retrigger", "", &project::kStairsLightNoRetrigger,
     kStairsNoRetrigger},
    {"SpeedButton5", "Stairs Light Retrigger", "", &project::kStairsLightRetrigger,
     kStairsRetrigger},
    {"SpeedButton6", "Intruder Alarm Fire.", "", &project::kIntruderAlarm, kIntruder},
    {"SpeedButton7", "Movil Average Algorithm", "Movil Average Algorithm", &project::kMovingAverage,
     kAverage},
    {"SpeedButton8", "Custom FanCoil", "", &project::kCustomFanCoil, kFanCoil},
    {"SpeedButton9", "Delay On, Delay Off", "", &project::kDelayOnDelayOff, kDelay},
    {"SpeedButton10",
     "How to do a cascaded OR condition",
     "Cascaded OR condition",
     &project::kCascadedOrSample,
     {}},
    {"SpeedButton11",
     "How to do a cascaded AND condition",
     "Cascaded AND condition",
     &project::kCascadedAndSample,
     {}},
    {"SpeedButton12", "Custom Scene", "Custom Scene", nullptr, {}},
    {"SpeedButton13", "Long Push Short Push", "", &project::kLongPushShortPush, kLongShort},
};

}  // namespace

std::span<const ScriptWizard> ScriptWizards() { return kWizards; }
