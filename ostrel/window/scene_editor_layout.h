// The scene editor's controls on the General Parameters page: their names, by
// output, blind pair and fan coil, and their stored layout in the page's right
// half. The editor's code finds them by these names.
#pragma once

#include <string>

inline constexpr int kSceneRows = 16;       // one per output
inline constexpr int kSceneBlindPairs = 8;  // outputs 2p and 2p + 1
inline constexpr int kSceneFanCoils = 2;    // outputs 8f .. 8f + 2
inline constexpr int kFanCoilSceneOutputs = 3;
inline constexpr int kEditableScenes = 4;  // the selector offers scenes 0..3

// The three radio buttons of an output's row, in their order.
enum class SceneChoice { On, Off, NoChange };

std::string SceneRadioName(int output, SceneChoice choice);  // "RadioButton" + (3k + 1..3)
std::string SceneRowLabelName(int output);                   // "LabelScene" + (k + 4)
std::string SceneRowPanelName(int output);                   // "Panel" + (k + 3)
std::string BlindScenePanelName(int pair);                   // "PBScene" + (p + 1)
std::string BlindSceneComboName(int pair);                   // "CBScene" + (p + 1)
std::string FanCoilScenePanelName(int fanCoil);              // "PFScene" + (f + 1)
std::string FanCoilSceneComboName(int fanCoil);              // "CFScene" + (f + 1)

// The items of a blind pair's and of a fan coil's combo.
namespace BlindSceneItem {
enum : int { NoChange, Up, Down };
}
namespace FanCoilSceneItem {
enum : int { NoChange, V1, V2, V3 };
}

// The controls as children of the GeneralParameters page.
std::string SceneEditorLayout();
