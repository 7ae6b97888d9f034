// The advanced-mode assistant on its page: its controls, the script object it
// claimed for the open wizard and the list of the functions it finds.
#pragma once

#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

class TForm1;

struct AdvancedMode {
  explicit AdvancedMode(TForm1& form) : form_(form) {}
  static const WindowPart kPart;

  // The script object the open wizard writes into.
  struct AssistantTargetControls {
    TMemo* memo = nullptr;
    TCheckBox* check = nullptr;
    TEdit* name = nullptr;
  };
  AssistantTargetControls AssistantTarget;
  TGroupBox* GroupBox2 = nullptr;
  TComboBox* ComboAM_Function = nullptr;
  TComboBox* ComboAM_DPT = nullptr;
  TEdit* EditAM_OCName = nullptr;
  TListBox* ListBoxAM = nullptr;
  TStringGrid* StringGrid1 = nullptr;

  bool FindFreeScriptObject(int scriptClass, bool wanted);
  void RefreshAdvancedFunctions();
  void ComboAM_DPTChange();
  void SpeedButton1Click();  // opens the chosen wizard on a free script object
  void SpeedButton2Click();  // removes the selected function
  // Generates function `number` (1..5) into the claimed memo, then closes the wizard.
  void Generate(int number);
  void StringGrid1Click();

 private:
  TForm1& form_;
};
