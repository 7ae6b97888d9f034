// The Templates page. Templates and updates live in the baggage folder, so the
// page says so when that folder is missing.
#include "common/settings.h"
#include "ostrel/main_window.h"
#include "ostrel/session/baggage_folder.h"
#include "ostrel/startup.h"

namespace {

std::string Layout() {
  return R"(object BaggageFolderMissing: TLabel
  Left = 16
  Top = 16
  Caption = ''
  Font.Color = $000000C0
  Visible = False
end
)";
}

void Bind(TForm1& form) {
  session::BaggageFolder& baggage = form.State().baggage;
  baggage = session::LocateBaggageFolder(session::ReadCommonProgramFiles(),
                                         CurrentSettings().baggageNumber, Startup().programPath);
  if (baggage.usable()) return;
  TLabel* missing = form.RequireComponent<TLabel>("BaggageFolderMissing");
  missing->SetCaption(session::MissingBaggageFolderMessage(baggage));
  missing->SetVisible(true);
}

}  // namespace

const WindowPart TForm1::kTemplatesPage{.parent = "TabTemplates", .layout = &Layout, .bind = &Bind};
