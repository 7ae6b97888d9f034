// The General Parameters page's inputs settings and the checks that keep them
// in range as they are typed: the long push time and the digital filter are
// bytes, the telegrams the inputs send are 1 to 60.
#include "ostrel/window/inputs_settings.h"

#include <string>

#include "ostrel/main_window.h"
#include "ostrel/project/number_text.h"
#include "ostrel/window/parameter_checks.h"

namespace {

constexpr int kMostTelegramsSent = 60;

std::string Layout() {
  return R"(object GroupInputsSettings: TGroupBox
  Left = 8
  Top = 86
  Width = 370
  Height = 96
  Caption = 'Inputs'
  object LabelLongPushTime: TLabel
    Left = 12
    Top = 22
    Caption = 'Long push time (x100ms)'
  end
  object Edit_InputsLongPushTime: TEdit
    Left = 240
    Top = 20
    Width = 60
    Height = 19
    Text = '3'
    Hint = '(0-255)'
    ShowHint = True
    OnChange = Edit_InputsLongPushTimeChange
  end
  object LabelDigitalFilter: TLabel
    Left = 12
    Top = 46
    Caption = 'Digital filter'
  end
  object Edit_InputsDigitalFilter: TEdit
    Left = 240
    Top = 44
    Width = 60
    Height = 19
    Text = '6'
    Hint = '(0-255)'
    ShowHint = True
    OnChange = Edit_InputsLongPushTimeChange
  end
  object LabelTelegramsSend: TLabel
    Left = 12
    Top = 70
    Caption = 'Maximum telegrams sent'
  end
  object EditTelegramsSend: TEdit
    Left = 240
    Top = 68
    Width = 60
    Height = 19
    Text = '1'
    Hint = '(1-60)'
    ShowHint = True
    OnChange = EditTelegramsSendChange
  end
end
)";
}

const LayoutHandler<TForm1> kHandlers[] = {
    {"Edit_InputsLongPushTimeChange", &TForm1::Edit_InputsLongPushTimeChange},
    {"EditTelegramsSendChange", &TForm1::EditTelegramsSendChange},
};

void Bind(TForm1& form) {
  InputsSettings& settings = form.inputsSettings;
  settings.Edit_InputsLongPushTime = form.RequireComponent<TEdit>("Edit_InputsLongPushTime");
  settings.Edit_InputsDigitalFilter = form.RequireComponent<TEdit>("Edit_InputsDigitalFilter");
  settings.EditTelegramsSend = form.RequireComponent<TEdit>("EditTelegramsSend");
}

}  // namespace

const WindowPart InputsSettings::kPart{
    .parent = "GeneralParameters", .layout = &Layout, .handlers = kHandlers, .bind = &Bind};

void TForm1::Edit_InputsLongPushTimeChange(TObject* Sender) {
  ParameterChecks::KeepWholeNumber(Sender, ParameterChecks::kByteLimit);
}

void TForm1::EditTelegramsSendChange(TObject*) { inputsSettings.EditTelegramsSendChange(); }

// Read as the C library reads a number, so "12x" stays as typed.
void InputsSettings::EditTelegramsSendChange() {
  if (project::LeadingInteger(EditTelegramsSend->Text()) <= 0) EditTelegramsSend->SetText("1");
  if (project::LeadingInteger(EditTelegramsSend->Text()) > kMostTelegramsSent)
    EditTelegramsSend->SetText("1");
}
