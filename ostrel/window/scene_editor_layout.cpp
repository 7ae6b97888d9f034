// The scene editor's stored layout, generated: the enable box above a group
// that holds the scene selector and the sixteen output rows in two columns of
// eight (O1..O8, O9..O16) under their "On", "Off", "No change" captions. The
// panels of the blind pairs and fan coils lie over the rows of their outputs,
// hidden until an output has that type.
#include "ostrel/window/scene_editor_layout.h"

#include <initializer_list>
#include <utility>

namespace {

// Pixel geometry of the Scenes group and its rows: the group is placed on the page and its
// children within the group, and every row, caption and type-panel position below is derived from
// these values, so changing one moves everything that depends on it.
constexpr int kGroupLeft = 400;
constexpr int kGroupTop = 40;
constexpr int kGroupWidth = 372;
// Outputs 0 to 7 fill the first column and outputs 8 to 15 the second, which starts kColumnStep
// further right.
constexpr int kRowsPerColumn = 8;
constexpr int kColumnStep = 180;
constexpr int kColumnLeft = 14;
constexpr int kRowPanelOffset = 28;  // from the row's label to its radio panel
constexpr int kRowPanelWidth = 132;
constexpr int kCaptionTop = 54;
constexpr int kFirstRowTop = 72;
constexpr int kRowStep = 24;
constexpr int kRowHeight = 21;
constexpr int kRadioSize = 16;
constexpr int kCaptionWidth = 56;
constexpr int kTypeComboWidth = 116;
// The radio buttons' lefts within their panel, under the column captions.
constexpr int kRadioLefts[] = {8, 46, 94};
constexpr const char* kChoiceCaptions[] = {"On", "Off", "No change"};

// For output 9 the left is 14 + 180 * (9 / 8) = 194 and the top is 72 + 24 * (9 % 8) = 96, the
// second row of the second column; output 0 sits at 14, 72.
int RowLeft(int output) { return kColumnLeft + kColumnStep * (output / kRowsPerColumn); }
int RowTop(int output) { return kFirstRowTop + kRowStep * (output % kRowsPerColumn); }

using Properties = std::initializer_list<std::pair<const char*, std::string>>;

std::string Number(int value) { return std::to_string(value); }
// Layout text writes strings in single quotes, so captions go through Text while numbers and enum
// names are written bare.
std::string Text(const std::string& text) { return "'" + text + "'"; }

// One object with its properties; `children` is layout text put inside it.
std::string Object(const std::string& name, const char* className, Properties properties,
                   const std::string& children = {}) {
  std::string text = "object " + name + ": " + className + "\n";
  for (const auto& [property, value] : properties)
    text += "  " + std::string(property) + " = " + value + "\n";
  // Each line of `children` is copied with two more spaces of indent, so nested objects sit one
  // level deeper. The loop expects every line, the last included, to end in a newline, as Object's
  // own output does. An empty `children` adds nothing.
  for (std::size_t line = 0; line < children.size();) {
    const std::size_t end = children.find('\n', line);
    text += "  " + children.substr(line, end - line) + "\n";
    line = end + 1;
  }
  return text + "end\n";
}

// An output's row is its label plus a borderless panel holding the three radio buttons, whose Left
// and Top are relative to that panel; because the three share one parent, they form one exclusive
// group per row.
std::string RowControls(int output) {
  std::string radios;
  // Choice 2 is SceneChoice::NoChange, so every row starts on no change; the radio top is (21 -
  // 16) / 2 = 2, and all radios share one click handler.
  for (int choice = 0; choice < 3; ++choice)
    radios += Object(SceneRadioName(output, static_cast<SceneChoice>(choice)), "TRadioButton",
                     {{"Left", Number(kRadioLefts[choice])},
                      {"Top", Number((kRowHeight - kRadioSize) / 2)},
                      {"Width", Number(kRadioSize)},
                      {"Height", Number(kRadioSize)},
                      {"Caption", "''"},
                      {"Checked", choice == 2 ? "True" : "False"},
                      {"OnClick", "RadioButton3Click"}});
  // Output 0 gets the label 'O1' at left 14, top 75, and its panel at left 42, top 72.
  return Object(SceneRowLabelName(output), "TLabel",
                {{"Left", Number(RowLeft(output))},
                 {"Top", Number(RowTop(output) + 3)},
                 {"Caption", Text("O" + Number(output + 1))}}) +
         Object(SceneRowPanelName(output), "TPanel",
                {{"Left", Number(RowLeft(output) + kRowPanelOffset)},
                 {"Top", Number(RowTop(output))},
                 {"Width", Number(kRowPanelWidth)},
                 {"Height", Number(kRowHeight)},
                 {"BevelOuter", "bvNone"}},
                radios);
}

// Each caption is centred over its radio button in that column: for column 1, "No change" has its
// centre at 14 + 180 + 28 + 94 + 8 = 324 and its left at 324 - 28 = 296, and is named
// SceneCaption6.
std::string ColumnCaptions(int column) {
  std::string text;
  for (int choice = 0; choice < 3; ++choice) {
    const int center =
        kColumnLeft + kColumnStep * column + kRowPanelOffset + kRadioLefts[choice] + kRadioSize / 2;
    text += Object("SceneCaption" + Number(column * 3 + choice + 1), "TLabel",
                   {{"Left", Number(center - kCaptionWidth / 2)},
                    {"Top", Number(kCaptionTop)},
                    {"Width", Number(kCaptionWidth)},
                    {"AutoSize", "False"},
                    {"Alignment", "taCenter"},
                    {"Caption", Text(kChoiceCaptions[choice])}});
  }
  return text;
}

// A panel over `rows` rows from `firstOutput`'s, holding its type's combo.
std::string TypePanel(const std::string& panel, const std::string& combo, int firstOutput, int rows,
                      const char* items) {
  // The panel spans `rows` rows: 2 rows give 24 + 21 = 45 pixels and 3 rows give 69. The 22-pixel
  // combo is centred, at top 11 and left 8 for two rows.
  const int height = kRowStep * (rows - 1) + kRowHeight;
  const std::string comboObject = Object(combo, "TComboBox",
                                         {{"Left", Number((kRowPanelWidth - kTypeComboWidth) / 2)},
                                          {"Top", Number((height - 22) / 2)},
                                          {"Width", Number(kTypeComboWidth)},
                                          {"Height", "22"},
                                          {"Style", "csDropDownList"},
                                          {"Items.Strings", items},
                                          {"ItemIndex", "0"}});
  // The panel is placed exactly where the first output's row panel is, and as wide, so it covers
  // those rows' radios. It starts hidden, with item 0 ("No Change") selected.
  return Object(panel, "TPanel",
                {{"Left", Number(RowLeft(firstOutput) + kRowPanelOffset)},
                 {"Top", Number(RowTop(firstOutput))},
                 {"Width", Number(kRowPanelWidth)},
                 {"Height", Number(height)},
                 {"BevelOuter", "bvLowered"},
                 {"Color", "{WindowColor}"},
                 {"Visible", "False"}},
                comboObject);
}

}  // namespace

// Names count from RadioButton1 in output-major order: output 2 with Off gives 3 * 2 + 1 + 1 = 8,
// so RadioButton8.
std::string SceneRadioName(int output, SceneChoice choice) {
  return "RadioButton" + Number(3 * output + static_cast<int>(choice) + 1);
}
// Output 0's label is LabelScene4 and its panel is Panel3.
std::string SceneRowLabelName(int output) { return "LabelScene" + Number(output + 4); }
std::string SceneRowPanelName(int output) { return "Panel" + Number(output + 3); }
std::string BlindScenePanelName(int pair) { return "PBScene" + Number(pair + 1); }
std::string BlindSceneComboName(int pair) { return "CBScene" + Number(pair + 1); }
std::string FanCoilScenePanelName(int fanCoil) { return "PFScene" + Number(fanCoil + 1); }
std::string FanCoilSceneComboName(int fanCoil) { return "CFScene" + Number(fanCoil + 1); }

std::string SceneEditorLayout() {
  std::string group = Object("ComboBox7", "TComboBox",
                             {{"Left", Number(kColumnLeft)},
                              {"Top", "22"},
                              {"Width", "120"},
                              {"Height", "22"},
                              {"Style", "csDropDownList"},
                              {"OnChange", "ComboBox7Change"}});
  // With 16 outputs at 8 per column, this gives two columns of captions.
  for (int column = 0; column < kSceneRows / kRowsPerColumn; ++column)
    group += ColumnCaptions(column);
  for (int output = 0; output < kSceneRows; ++output) group += RowControls(output);
  // Pair p covers outputs 2p and 2p + 1, so pair 4 lies over rows O9 and O10 at the top of the
  // second column; fan coil f covers outputs 8f to 8f + 2, the top three rows of column f.
  for (int pair = 0; pair < kSceneBlindPairs; ++pair)
    group += TypePanel(BlindScenePanelName(pair), BlindSceneComboName(pair), 2 * pair, 2,
                       "('No Change' 'Up' 'Down')");
  for (int fanCoil = 0; fanCoil < kSceneFanCoils; ++fanCoil)
    group +=
        TypePanel(FanCoilScenePanelName(fanCoil), FanCoilSceneComboName(fanCoil),
                  kRowsPerColumn * fanCoil, kFanCoilSceneOutputs, "('No Change' 'V1' 'V2' 'V3')");

  // This leaves room for eight rows below the captions: 72 + 24 * 8 + 6 = 270.
  const int groupHeight = kFirstRowTop + kRowStep * kRowsPerColumn + 6;
  // The label and check box sit on the page above the group; the group, and so everything in it,
  // starts disabled.
  return Object(
             "Label23", "TLabel",
             {{"Left", Number(kGroupLeft + 4)}, {"Top", "14"}, {"Caption", "'Scenes Enabled'"}}) +
         Object("CheckScenesEnable", "TCheckBox",
                {{"Left", Number(kGroupLeft + 96)},
                 {"Top", "12"},
                 {"Width", "17"},
                 {"Height", "17"},
                 {"Caption", "''"},
                 {"OnClick", "CheckScenesEnableClick"}}) +
         Object("GroupBoxScenes", "TGroupBox",
                {{"Left", Number(kGroupLeft)},
                 {"Top", Number(kGroupTop)},
                 {"Width", Number(kGroupWidth)},
                 {"Height", Number(groupHeight)},
                 {"Caption", "'Scenes'"},
                 {"Enabled", "False"}},
                group);
}
