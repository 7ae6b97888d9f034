// The assistant page's layout, written from small tables: the wizard groups
// share one shape (output combos, parameter edits, a generate button).
#include "ostrel/window/advanced_mode_layout.h"

#include <span>
#include <string_view>

namespace {

// Wizard groups sit right of the 500-wide assistant groups, which start at left 8 and end at 508;
// only one is visible at a time, since they share one spot.
constexpr int kWizardLeft = 520;
constexpr int kWizardTop = 8;
constexpr int kWizardWidth = 470;
constexpr int kWizardHeight = 330;
// Each wizard field row lies 30 pixels below the one before; Thresholds starts at the top left
// after the last row.
constexpr int kRowStep = 30;
// Left edge of a wizard row's combo or edit; its caption label starts at 16.
constexpr int kFieldLeft = 220;
// Left edge of the three choice controls, each 230 wide, so they end at 486.
constexpr int kChoiceLeft = 256;
constexpr int kAssistantWidth = 500;
// The buttons carry their words, as the layout holds no pictures for them.
constexpr int kButtonWidth = 76;
constexpr int kButtonHeight = 28;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// A width or height of 0 writes no size line, so labels get only a position.
std::string Geometry(int left, int top, int width, int height) {
  std::string text = "  Left = " + std::to_string(left) + "\n  Top = " + std::to_string(top) + "\n";
  if (width > 0) text += "  Width = " + std::to_string(width) + "\n";
  if (height > 0) text += "  Height = " + std::to_string(height) + "\n";
  return text;
}

// Labels are written with position and caption only; see Geometry.
std::string Label(std::string_view name, int left, int top, std::string_view caption) {
  return "object " + std::string(name) + ": TLabel\n" + Geometry(left, top, 0, 0) +
         "  Caption = " + Quoted(caption) + "\nend\n";
}

// Builds the 16 output items separated by spaces, with no space before the first: 'O1' 'O2' …
// 'O16'. A combo's item index 0 is therefore O1.
std::string OutputItems() {
  std::string items;
  for (int output = 1; output <= 16; ++output)
    items += (output == 1 ? "'O" : " 'O") + std::to_string(output) + "'";
  return items;
}

// Every combo is 22 high and a drop-down list; with an empty handler no OnChange line is written.
std::string Combo(std::string_view name, int left, int top, int width, std::string_view items,
                  int itemIndex, std::string_view handler = {}) {
  std::string text = "object " + std::string(name) + ": TComboBox\n" +
                     Geometry(left, top, width, 22) + "  Style = csDropDownList\n" +
                     "  Items.Strings = (" + std::string(items) + ")\n" +
                     "  ItemIndex = " + std::to_string(itemIndex) + "\n";
  if (!handler.empty()) text += "  OnChange = " + std::string(handler) + "\n";
  return text + "end\n";
}

std::string Edit(std::string_view name, int left, int top, int width, std::string_view text) {
  return "object " + std::string(name) + ": TEdit\n" + Geometry(left, top, width, 22) +
         "  Text = " + Quoted(text) + "\nend\n";
}

// All speed buttons share one size and are flat; their captions are their only content.
std::string SpeedButton(std::string_view name, int left, int top, std::string_view caption,
                        std::string_view handler) {
  return "object " + std::string(name) + ": TSpeedButton\n" +
         Geometry(left, top, kButtonWidth, kButtonHeight) +
         "  Flat = True\n  Caption = " + Quoted(caption) + "\n  OnClick = " + std::string(handler) +
         "\nend\n";
}

// Only a hidden group gets a Visible line; the children's text is nested before the group's end.
std::string Group(std::string_view name, int left, int top, int width, int height,
                  std::string_view caption, bool visible, const std::string& children) {
  return "object " + std::string(name) + ": TGroupBox\n" + Geometry(left, top, width, height) +
         "  Caption = " + Quoted(caption) + "\n" + (visible ? "" : "  Visible = False\n") +
         children + "end\n";
}

// ComboAM_Function's five items are ordered like kWizards and kWizardControls, so its index picks
// the wizard group. ComboAM_DPT's items are ordered like the script classes. The Start button is
// right-aligned with the combos: 256 + 230 - 76 = 410.
std::string FunctionChoice() {
  const std::string children =
      Label("Label28", 12, 28, "Advanced Function to Implement:") +
      Combo("ComboAM_Function", kChoiceLeft, 24, 230,
            "'Stairs Light NON Retrigger' 'Stairs Light Retrigger' 'Intruder Alarm' "
            "'Delay ON / Delay OFF' 'Custom Fancoil'",
            -1, "ComboAM_FunctionChange") +
      Label("Label26", 12, 60, "Launching Communication Object DPT:") +
      Combo("ComboAM_DPT", kChoiceLeft, 56, 230, "'DPT 1.xx' 'DPT 5.xx' 'DPT 7.xx'", -1,
            "ComboAM_DPTChange") +
      Label("Label27", 12, 92, "Communication Object Desired Name:") +
      "object EditAM_OCName: TEdit\n" + Geometry(kChoiceLeft, 88, 230, 22) +
      "  MaxLength = 20\n  Text = ''\nend\n" +
      SpeedButton("SpeedButton1", kChoiceLeft + 230 - kButtonWidth, 126, "Start",
                  "SpeedButton1Click");
  // 178 high, so the list group below starts at 8 + 178 + 8 = 194.
  return Group("GroupBox2", 8, 8, kAssistantWidth, 178, "Advanced Mode Assistant: ", true,
               children);
}

std::string ImplementedList() {
  // The list box lies under the grid: the user sees the grid, the code keys on the list.
  const std::string children =
      "object ListBoxAM: TListBox\n" + Geometry(12, 22, 392, 250) + "end\n" +
      "object StringGrid1: TStringGrid\n" + Geometry(12, 22, 392, 250) +
      "  ColCount = 4\n  RowCount = 21\n  FixedRows = 1\n  FixedCols = 0\n"
      "  DefaultRowHeight = 15\n  ColWidths = (82 116 83 91)\n  OnClick = StringGrid1Click\nend\n" +
      SpeedButton("SpeedButton2", 412, 22, "Remove", "SpeedButton2Click");
  // 284 high, ending at 478.
  return Group("GroupBox3", 8, 194, kAssistantWidth, 284,
               "Advanced Functions Implemented on Device: ", true, children);
}

// One row of a wizard group: a caption and its combo or edit.
struct WizardField {
  const char* caption;
  const char* name;
  const char* text;  // an edit's start text; nullptr for an output combo
  int itemIndex;     // an output combo's start selection
};

// button and handler must match the SpeedButton3Click..SpeedButton7Click entries of the
// assistant's handler table.
struct WizardGroup {
  const char* caption;
  std::span<const WizardField> fields;
  const char* button;
  const char* handler;
};

// The field names must match kWizardControls in advanced_mode.cpp, which reads their texts in this
// order.
constexpr WizardField kStairsNoRetrigger[] = {
    {"Controlled Output:", "ComboBox8", nullptr, -1},
    {"Stairs Light Time (sec):", "Edit1", "25", 0},
};
constexpr WizardField kStairsRetrigger[] = {
    {"Controlled Output:", "ComboBox9", nullptr, -1},
    {"Stairs Light Time (sec):", "Edit2", "25", 0},
};
constexpr WizardField kIntruderAlarm[] = {
    {"Controlled Output:", "ComboBox10", nullptr, -1},
    {"Cycle Time (sec):", "Edit3", "25", 0},
    {"Repeat Times:", "Edit4", "3", 0},
};
constexpr WizardField kDelayOnOff[] = {
    {"Controlled Output:", "ComboBox11", nullptr, -1},
    {"Delay ON (sec):", "Edit5", "1", 0},
    {"Delay OFF (sec):", "Edit6", "1", 0},
};
// The three output combos start on O1, O2 and O3. The remaining fan-coil edits, Edit8..Edit12,
// come from kThresholds and are read after Edit7.
constexpr WizardField kCustomFancoil[] = {
    {"V1 Output:", "ComboBox12", nullptr, 0},
    {"V2 Output:", "ComboBox13", nullptr, 1},
    {"V3 Output:", "ComboBox14", nullptr, 2},
    {"Switch Time (x50mS):", "Edit7", "1", 0},
};

// The index of an entry gives its group's name, GroupAM_Wizard0..GroupAM_Wizard4, in
// ComboAM_Function's item order.
constexpr WizardGroup kWizards[] = {
    {"  Stairs Light NO Retigger   ", kStairsNoRetrigger, "SpeedButton3", "SpeedButton3Click"},
    {"  Stairs Light Retigger   ", kStairsRetrigger, "SpeedButton4", "SpeedButton4Click"},
    {"  Intruder Alarm  ", kIntruderAlarm, "SpeedButton5", "SpeedButton5Click"},
    {"  Delay ON / Delay OFF  ", kDelayOnOff, "SpeedButton6", "SpeedButton6Click"},
    {"  Custom Fancoil with Hysteresis  ", kCustomFancoil, "SpeedButton7", "SpeedButton7Click"},
};

// One threshold group of the fan-coil wizard: its lower and, but for V3, upper edit.
struct ThresholdGroup {
  const char* caption;
  const char* lowerEdit;
  const char* lowerText;
  const char* upperEdit;
  const char* upperText;
};

// Lower then upper edit per group, giving the order Edit8..Edit12 that the fan-coil script reads;
// V3 has only a lower edit.
constexpr ThresholdGroup kThresholds[] = {
    {"V1 Thresholds (V1  if  LowerThr< VALUE < UpperThr)", "Edit8", "5", "Edit9", "85"},
    {"V2 Thresholds (V2  if  LowerThr< VALUE < UpperThr)", "Edit10", "90", "Edit11", "170"},
    {"V3 Thresholds (V3 if  VALUE > LowerThr)", "Edit12", "175", nullptr, nullptr},
};

// Group g lies at top + 20 + 52·g. For the fan-coil wizard, top is 28 + 4·30 = 148, so its groups
// sit at 168, 220 and 272; the last ends at 320, inside the 330-high wizard.
std::string Thresholds(int top) {
  std::string text = Label("LabelAM_Thresholds", 16, top, "Working Thresholds:");
  for (int g = 0; g < static_cast<int>(std::size(kThresholds)); ++g) {
    const ThresholdGroup& group = kThresholds[g];
    const std::string n = std::to_string(g + 1);
    std::string children = Label("LabelAM_Lower" + n, 10, 22, "Lower Thr.") +
                           Edit(group.lowerEdit, 80, 18, 50, group.lowerText);
    if (group.upperEdit)
      children += Label("LabelAM_Upper" + n, 150, 22, "Upper Thr.") +
                  Edit(group.upperEdit, 220, 18, 50, group.upperText);
    // 340 wide from left 16, ending at 356, left of the Generate button at 382.
    text += Group("GroupAM_Thresholds" + n, 16, top + 20 + g * 52, 340, 48, group.caption, true,
                  children);
  }
  return text;
}

// number is 0..4, an index into kWizards.
std::string Wizard(int number) {
  const WizardGroup& wizard = kWizards[number];
  std::string children;
  int top = 28;
  for (const WizardField& field : wizard.fields) {
    children += Label("LabelAM_" + std::string(field.name), 16, top + 4, field.caption);
    children += field.text ? Edit(field.name, kFieldLeft, top, 80, field.text)
                           : Combo(field.name, kFieldLeft, top, 80, OutputItems(), field.itemIndex);
    top += kRowStep;
  }
  // Index 4 is the custom fan-coil, the only wizard with thresholds.
  if (number == 4) children += Thresholds(top);
  // Bottom-right with a 12-pixel margin: left 470 - 76 - 12 = 382, top 330 - 28 - 12 = 290.
  children += SpeedButton(wizard.button, kWizardWidth - kButtonWidth - 12,
                          kWizardHeight - kButtonHeight - 12, "Generate", wizard.handler);
  return Group("GroupAM_Wizard" + std::to_string(number), kWizardLeft, kWizardTop, kWizardWidth,
               kWizardHeight, wizard.caption, false, children);
}

}  // namespace

// The two visible assistant groups come first, then the five hidden wizards.
std::string AdvancedModeLayout() {
  std::string text = FunctionChoice() + ImplementedList();
  for (int number = 0; number < static_cast<int>(std::size(kWizards)); ++number)
    text += Wizard(number);
  return text;
}
