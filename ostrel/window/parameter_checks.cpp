// The checks that keep the numeric parameter edits in range as they are
// typed, the General Parameters page's inputs and blinds settings they guard,
// and small handlers beside them: the object names' change mark, the
// Parameters page's groups mirrored from the Outputs page, and the Debug
// page's button that hides every object in ETS3.
#include <string_view>

#include "ostrel/main_window.h"
#include "ostrel/project/blob_layout.h"
#include "ostrel/project/ets_exchange.h"
#include "ostrel/project/number_text.h"

namespace {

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
object GroupBlindsSettings: TGroupBox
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

std::string HideObjectsLayout() {
  return R"(object Button2: TButton
  Left = 684
  Top = 190
  Width = 90
  Height = 28
  Caption = 'Todo Invisibe'
  OnClick = Button2Click
end
)";
}

const LayoutHandler<TForm1> kHandlers[] = {
    {"MAX255Change", &TForm1::MAX255Change},
    {"Edit_FBG_CT1Change", &TForm1::Edit_FBG_CT1Change},
    {"Edit_InputsLongPushTimeChange", &TForm1::Edit_InputsLongPushTimeChange},
    {"EditTelegramsSendChange", &TForm1::EditTelegramsSendChange},
    {"BlindsOverTimeChange", &TForm1::BlindsOverTimeChange},
    {"Edit_OC0_VT1Change", &TForm1::Edit_OC0_VT1Change},
};

const LayoutHandler<TForm1> kHideObjectsHandlers[] = {
    {"Button2Click", &TForm1::Button2Click},
};

void Bind(TForm1& form) {
  form.Edit_InputsLongPushTime = form.RequireComponent<TEdit>("Edit_InputsLongPushTime");
  form.Edit_InputsDigitalFilter = form.RequireComponent<TEdit>("Edit_InputsDigitalFilter");
  form.EditTelegramsSend = form.RequireComponent<TEdit>("EditTelegramsSend");
  form.PeriodicBlindsCheckBox = form.RequireComponent<TCheckBox>("PeriodicBlindsCheckBox");
  form.BlindsOverTime = form.RequireComponent<TEdit>("BlindsOverTime");
}

void BindHideObjects(TForm1& form) { form.Button2 = form.RequireComponent<TButton>("Button2"); }

constexpr int kWordLimit = 65535;
constexpr int kByteLimit = 255;

// A text that is no whole number from 0 to the limit becomes "0" at once;
// the "0" set here passes the check when the edit's change fires again.
void KeepWholeNumber(TObject* sender, int limit) {
  auto* edit = dynamic_cast<TEdit*>(sender);
  if (!edit) return;
  const auto value = WholeNumber(edit->Text());
  if (!value || *value < 0 || *value > limit) edit->SetText("0");
}

// The Outputs page's group and its Parameters page twin are members 0 and 1
// of every channel family, mirrored in this order.
constexpr PanelFamily kMirroredFamilies[] = {
    PanelFamily::BinaryOutputPanels, PanelFamily::BinaryInputPanels, PanelFamily::DimmerInputPanels,
    PanelFamily::ValvePanels,        PanelFamily::BlindOutputPanels, PanelFamily::BlindInputPanels,
    PanelFamily::FanCoilPanels,
};
constexpr int kOutputsGroup = 0;
constexpr int kParametersGroup = 1;

}  // namespace

const WindowPart TForm1::kParameterChecks{
    .parent = "GeneralParameters", .layout = &Layout, .handlers = kHandlers, .bind = &Bind};
const WindowPart TForm1::kHideObjectsButton{.parent = "Debug",
                                            .layout = &HideObjectsLayout,
                                            .handlers = kHideObjectsHandlers,
                                            .bind = &BindHideObjects};

void TForm1::Edit_FBG_CT1Change(TObject* Sender) { KeepWholeNumber(Sender, kWordLimit); }

void TForm1::Edit_InputsLongPushTimeChange(TObject* Sender) { KeepWholeNumber(Sender, kByteLimit); }

void TForm1::MAX255Change(TObject* Sender) { KeepWholeNumber(Sender, kByteLimit); }

// Read as the C library reads a number, so "12x" stays as typed.
void TForm1::EditTelegramsSendChange(TObject*) {
  if (LeadingInteger(EditTelegramsSend->Text()) <= 0) EditTelegramsSend->SetText("1");
  if (LeadingInteger(EditTelegramsSend->Text()) > 60) EditTelegramsSend->SetText("1");
}

void TForm1::BlindsOverTimeChange(TObject*) {
  if (LeadingInteger(BlindsOverTime->Text()) > 10) BlindsOverTime->SetText("1");
}

void TForm1::Edit_OC0_VT1Change(TObject*) { state_.edits.ObjectNamesModified = 1; }

void TForm1::MirrorParameterGroups() {
  for (const PanelFamily family : kMirroredFamilies) {
    for (int index = 0;; ++index) {
      const TControl* outputs = ChannelControls.CopyControl(family, kOutputsGroup, index);
      TControl* parameters = ChannelControls.CopyControl(family, kParametersGroup, index);
      if (!outputs || !parameters) break;
      parameters->SetVisible(outputs->Visible());
    }
  }
}

void TForm1::Button2Click(TObject*) {
  for (std::uint16_t slot = 0; slot < kObjectSlotCount; ++slot)
    SendObjectVisibility(Data(), Link(), slot, false);
}
