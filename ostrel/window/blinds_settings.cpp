// The General Parameters page's blinds settings; the extra time is kept at 10
// seconds at most as it is typed.
#include "ostrel/window/blinds_settings.h"

#include <string>

#include "ostrel/main_window.h"
#include "ostrel/project/number_text.h"

namespace {

constexpr int kLongestOverTime = 10;

std::string Layout() {
  return R"(object GroupBlindsSettings: TGroupBox
  Left = 8
  Top = 190
  Width = 370
  Height = 72
  Caption = 'Blinds'
  object PeriodicBlindsCheckBox: TCheckBox
    Left = 12
    Top = 22
    Width = 300
    Height = 17
    Caption = 'Periodic blinds check'
    Checked = True
  end
  object LabelBlindsOverTime: TLabel
    Left = 12
    Top = 46
    Caption = 'Extra time for blinds adjustment (s)'
  end
  object BlindsOverTime: TEdit
    Left = 240
    Top = 44
    Width = 60
    Height = 19
    Text = '1'
    Hint = '(0-10)'
    ShowHint = True
    OnChange = BlindsOverTimeChange
  end
end
)";
}

const LayoutHandler<TForm1> kHandlers[] = {
    {"BlindsOverTimeChange", &TForm1::BlindsOverTimeChange},
};

void Bind(TForm1& form) {
  BlindsSettings& settings = form.blindsSettings;
  settings.PeriodicBlindsCheckBox = form.RequireComponent<TCheckBox>("PeriodicBlindsCheckBox");
  settings.BlindsOverTime = form.RequireComponent<TEdit>("BlindsOverTime");
}

}  // namespace

const WindowPart BlindsSettings::kPart{
    .parent = "GeneralParameters", .layout = &Layout, .handlers = kHandlers, .bind = &Bind};

void TForm1::BlindsOverTimeChange(TObject*) { blindsSettings.BlindsOverTimeChange(); }

// Only a leading number above the limit is replaced: "0", negative numbers and
// texts without digits stay as typed.
void BlindsSettings::BlindsOverTimeChange() {
  if (project::LeadingInteger(BlindsOverTime->Text()) > kLongestOverTime)
    BlindsOverTime->SetText("1");
}
