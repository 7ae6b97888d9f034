// The Debug page's service tools: the device memory image built and shown page
// by page in hexadecimal, the lists of the objects in use and of the group
// associations, the object requests to ETS3 (every object shown or hidden
// among them), and the download of the module pages into the device.
#include "ostrel/window/debug_page.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "common/exchange_contract.h"
#include "common/pipe_message.h"
#include "common/settings.h"
#include "ostrel/main_window.h"
#include "ostrel/project/blob_layout.h"
#include "ostrel/project/device_blob.h"
#include "ostrel/project/device_download.h"
#include "ostrel/project/ets_exchange.h"
#include "ostrel/project/ets_tables.h"
#include "ostrel/project/image_builder.h"
#include "ostrel/project/image_layout.h"
#include "ostrel/project/parameter_controls.h"
#include "ostrel/project/physical_address.h"
#include "ostrel/project/pipe_link.h"
#include "ostrel/project/script_slot.h"
#include "ostrel/session/close_sequence.h"
#include "ostrel/session/save_sequence.h"
#include "ostrel/session/session_state.h"

using project::kObjectSlotCount;

namespace {

constexpr int kLastImagePage = static_cast<int>(project::kImagePages) - 1;
constexpr int kDumpBytesPerLine = 16;

std::string Layout() {
  return R"(object LabelDump: TLabel
  Left = 8
  Top = 214
  Caption = 'Image page'
end
object DispSelec: TLabel
  Left = 78
  Top = 214
  Caption = '0'
end
object Anterior: TButton
  Left = 112
  Top = 208
  Width = 40
  Height = 26
  Caption = '<<'
  OnClick = AnteriorClick
end
object Siguiente: TButton
  Left = 156
  Top = 208
  Width = 40
  Height = 26
  Caption = '>>'
  OnClick = SiguienteClick
end
object Button_GeneraDisp: TButton
  Left = 290
  Top = 208
  Width = 90
  Height = 26
  Caption = 'GeneraDisp'
  OnClick = Button_GeneraDispClick
end
object Memo_Volcado: TMemo
  Left = 8
  Top = 238
  Width = 372
  Height = 232
  ReadOnly = True
  ScrollBars = ssVertical
  Font.Name = 'DejaVu Sans Mono'
  Font.Size = 8
end
object LabelDeviceTools: TLabel
  Left = 964
  Top = 232
  Caption = 'Device and ETS3'
end
object EnviaProg: TButton
  Left = 964
  Top = 248
  Width = 104
  Height = 28
  Caption = 'EnviaProg'
  OnClick = EnviaProgClick
end
object ListaVisibilidad: TButton
  Left = 964
  Top = 284
  Width = 104
  Height = 28
  Caption = 'ListaVisibilidad'
  OnClick = ListaVisibilidadClick
end
object ButtonListarAsoc: TButton
  Left = 964
  Top = 320
  Width = 104
  Height = 28
  Caption = 'Lista Asoc'
  OnClick = ButtonListarAsocClick
end
object LimpiaMemo: TButton
  Left = 964
  Top = 356
  Width = 104
  Height = 28
  Caption = 'Limpia'
  OnClick = LimpiaMemoClick
end
object Button1: TButton
  Left = 1078
  Top = 248
  Width = 104
  Height = 28
  Caption = 'Todo Visible'
  OnClick = Button1Click
end
object Button3: TButton
  Left = 1078
  Top = 320
  Width = 104
  Height = 28
  Caption = 'LeeTablaAsoc'
  OnClick = Button3Click
end
object Button5: TButton
  Left = 1078
  Top = 356
  Width = 104
  Height = 28
  Caption = 'Set OC Len'
  OnClick = Button5Click
end
object Button2: TButton
  Left = 684
  Top = 190
  Width = 90
  Height = 28
  Caption = 'Todo Invisibe'
  OnClick = Button2Click
end
)";
}

// Outside the page and never shown: the same download.
std::string DownloadButtonLayout() {
  return R"(object Downloadbutton: TButton
  Left = 8
  Top = 600
  Width = 85
  Height = 28
  Caption = 'Download'
  Visible = False
  OnClick = DownloadbuttonClick
end
)";
}

const LayoutHandler<TForm1> kHandlers[] = {
    {"Button_GeneraDispClick", &TForm1::Button_GeneraDispClick},
    {"AnteriorClick", &TForm1::AnteriorClick},
    {"SiguienteClick", &TForm1::SiguienteClick},
    {"EnviaProgClick", &TForm1::EnviaProgClick},
    {"ListaVisibilidadClick", &TForm1::ListaVisibilidadClick},
    {"ButtonListarAsocClick", &TForm1::ButtonListarAsocClick},
    {"LimpiaMemoClick", &TForm1::LimpiaMemoClick},
    {"Button1Click", &TForm1::Button1Click},
    {"Button2Click", &TForm1::Button2Click},
    {"Button3Click", &TForm1::Button3Click},
    {"Button5Click", &TForm1::Button5Click},
};

const LayoutHandler<TForm1> kDownloadButtonHandlers[] = {
    {"DownloadbuttonClick", &TForm1::DownloadbuttonClick},
};

void Bind(TForm1& form) {
  DebugPage& page = form.debugPage;
  page.Memo_Volcado = form.RequireComponent<TMemo>("Memo_Volcado");
  page.DispSelec = form.RequireComponent<TLabel>("DispSelec");
  page.Button_GeneraDisp = form.RequireComponent<TButton>("Button_GeneraDisp");
  page.Anterior = form.RequireComponent<TButton>("Anterior");
  page.Siguiente = form.RequireComponent<TButton>("Siguiente");
  page.EnviaProg = form.RequireComponent<TButton>("EnviaProg");
  page.ListaVisibilidad = form.RequireComponent<TButton>("ListaVisibilidad");
  page.ButtonListarAsoc = form.RequireComponent<TButton>("ButtonListarAsoc");
  page.LimpiaMemo = form.RequireComponent<TButton>("LimpiaMemo");
  page.Button1 = form.RequireComponent<TButton>("Button1");
  page.Button2 = form.RequireComponent<TButton>("Button2");
  page.Button3 = form.RequireComponent<TButton>("Button3");
  page.Button5 = form.RequireComponent<TButton>("Button5");
}

// Every load, at start or from a template, leaves no image of the configuration
// before it: the image is all 0xFF until the next build.
void ClearImage(TForm1& form) { form.debugPage.Image->clear(); }

void BindDownloadButton(TForm1& form) {
  form.debugPage.Downloadbutton = form.RequireComponent<TButton>("Downloadbutton");
}

// "     00 1F FF ..." for 16 bytes.
std::string DumpLine(std::span<const std::uint8_t> bytes) {
  std::string line = "     ";
  char digits[4];
  for (const std::uint8_t byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02X ", byte);
    line += digits;
  }
  return line;
}

}  // namespace

const WindowPart DebugPage::kPart{.parent = "Debug",
                                  .layout = &Layout,
                                  .handlers = kHandlers,
                                  .bind = &Bind,
                                  .fillPages = &ClearImage};
const WindowPart DebugPage::kDownloadButtonPart{.parent = "Form1",
                                                .layout = &DownloadButtonLayout,
                                                .handlers = kDownloadButtonHandlers,
                                                .bind = &BindDownloadButton};

const project::ParameterControls& TForm1::ImageControls() const {
  return debugPage.ImageSourceControls;
}

project::ImageBuildResult DebugPage::BuildImage() {
  const project::ImageSources sources{ImageSourceControls,
                                      project::RequestPhysicalAddress(form_.Link()),
                                      CurrentSettings().baggageNumber};
  return project::BuildDownloadImage(form_.Data(), *Image, sources, form_);
}

// Pages past the image's last are never shown.
void DebugPage::DumpImagePage(int page) {
  DumpPageIndex = std::clamp(page, 0, kLastImagePage);
  DispSelec->SetCaption(std::to_string(DumpPageIndex));
  const auto bytes = Image->page(static_cast<std::size_t>(DumpPageIndex));
  // An empty line first, then one line per 16 bytes, taken in one change.
  TStrings& lines = Memo_Volcado->Lines();
  lines.BeginUpdate();
  lines.Clear();
  lines.Add("");
  for (std::size_t start = 0; start < project::kImagePageSize; start += kDumpBytesPerLine)
    lines.Add(DumpLine(std::span(bytes).subspan(start, kDumpBytesPerLine)));
  lines.EndUpdate();
}

// The first page behind the pages in use: the page after a successful build.
int DebugPage::PagesInUse() {
  project::CountScriptSlots(form_.Data());
  return project::ImagePagesInUse(project::CountModulePages(*Image), form_.Data().ScriptSlotCount);
}

// The image is built from the scripts as the memos show them, checked as the
// Save checks them: a script that does not compile or does not fit its slot
// fails the build with the Save's box, and the image stays as it was.
void TForm1::Button_GeneraDispClick(TObject*) {
  debugPage.Button_GeneraDispClick(session::CheckVisibleScripts(session_));
}

void DebugPage::Button_GeneraDispClick(bool scriptsCompiled) {
  form_.SetCaption(session::kWindowCaption);
  if (!scriptsCompiled || !form_.channelSettings.ScriptsFitTheirSlots()) return;
  form_.outputScriptMemos.StoreScripts();
  BuildImage();
  DumpImagePage(PagesInUse());
}

void TForm1::AnteriorClick(TObject*) { debugPage.AnteriorClick(); }

void DebugPage::AnteriorClick() {
  if (DumpPageIndex > 0) DumpImagePage(DumpPageIndex - 1);
}

void TForm1::SiguienteClick(TObject*) { debugPage.SiguienteClick(); }

void DebugPage::SiguienteClick() {
  if (DumpPageIndex < std::min(PagesInUse(), kLastImagePage)) DumpImagePage(DumpPageIndex + 1);
}

void TForm1::ListaVisibilidadClick(TObject*) { debugPage.ListaVisibilidadClick(); }

// "5-1Output 1": record, in-use byte, name.
void DebugPage::ListaVisibilidadClick() {
  form_.ClearLog();
  for (std::size_t slot = 0; slot < kObjectSlotCount; ++slot) {
    const project::ObjectRecord record = form_.Data().blob.record(slot);
    if (record.inUse() != 1) continue;
    form_.AppendLog(std::to_string(slot) + "-" + std::to_string(record.inUse()) +
                    std::string(record.name()));
  }
}

void TForm1::ButtonListarAsocClick(TObject*) { debugPage.ButtonListarAsocClick(); }

// "1-2049": object reference, group address, both in decimal.
void DebugPage::ButtonListarAsocClick() {
  form_.ClearLog();
  const project::AssociationTable& table = form_.Data().associations;
  for (std::size_t entry = 0; entry < kAssociationCount; ++entry) {
    if (table.object(entry) == kFreeAssociation) continue;
    form_.AppendLog(std::to_string(table.object(entry)) + "-" +
                    std::to_string(table.groupAddress(entry)));
  }
}

void TForm1::LimpiaMemoClick(TObject*) { ClearLog(); }

void TForm1::Button1Click(TObject*) { debugPage.Button1Click(); }

void DebugPage::Button1Click() {
  for (std::uint16_t slot = 0; slot < kObjectSlotCount; ++slot)
    project::SendObjectVisibility(form_.Data(), form_.Link(), slot, true);
}

void TForm1::Button2Click(TObject*) { debugPage.Button2Click(); }

void DebugPage::Button2Click() {
  for (std::uint16_t slot = 0; slot < kObjectSlotCount; ++slot)
    project::SendObjectVisibility(form_.Data(), form_.Link(), slot, false);
}

void TForm1::Button3Click(TObject*) { debugPage.Button3Click(); }

// Asks for the association table again; the reply is only checked, the table
// the window holds stays as it is.
void DebugPage::Button3Click() {
  project::PipeLink& link = form_.Link();
  PipeMessage message(CmdGetAssociations);
  link.ReplyHoldsBlock(link.Exchange(message), PayloadSize::AssociationTable, "Associations");
}

void TForm1::Button5Click(TObject*) { debugPage.Button5Click(); }

void DebugPage::Button5Click() { project::SendFirstObjectLength(form_.Data(), form_.Link()); }

// A close asked for while the download ran waits until the live connection is closed.
void TForm1::EnviaProgClick(TObject*) {
  if (debugPage.EnviaProgClick()) session::CarryOutHeldClose(session_);
}

// While the download runs the message loop runs between its writes, so nothing
// else that talks to the plug-in may be clicked: Save, Cancel and every button
// of this page are off, and come back as they were.
bool DebugPage::EnviaProgClick() {
  if (form_.Data().dwMode || form_.State().exchangeRunning()) return false;
  TButton* apply = form_.saveAndCloseButtons.Apply;
  TButton* cancel = form_.saveAndCloseButtons.Cancel;
  std::vector<std::pair<TControl*, bool>> buttons = {{apply, apply->Enabled()},
                                                     {cancel, cancel->Enabled()}};
  TTabSheet& debug = *form_.Debug;
  for (int i = 0; i < debug.ControlCount(); ++i)
    if (TControl* control = debug.Controls(i); dynamic_cast<TButton*>(control))
      buttons.emplace_back(control, control->Enabled());
  for (const auto& [button, enabled] : buttons) button->SetEnabled(false);
  form_.State().downloading = true;

  if (BuildImage() == project::ImageBuildResult::Built) {
    form_.StepProgress();
    project::DownloadModulePages(form_.Link(), *Image, project::CountModulePages(*Image),
                                 [this] { form_.StepProgress(); });
    form_.PumpMessages();
    form_.StepProgress();
  }
  form_.State().downloading = false;
  for (const auto& [button, enabled] : buttons) button->SetEnabled(enabled);
  return true;
}

void TForm1::DownloadbuttonClick(TObject* Sender) { EnviaProgClick(Sender); }
