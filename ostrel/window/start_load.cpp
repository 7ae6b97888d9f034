// The start-up load: the pipe opened at creation, the loader's timer armed at
// creation or first activation, and its first tick running the load once; and
// the timer that keeps the window painted.
#include "ostrel/window/start_load.h"

#include <string>

#include "common/exchange_contract.h"
#include "ostrel/main_window.h"
#include "ostrel/session/load_sequence.h"
#include "ostrel/window/window_style.h"
#include "platform/win32/pipe.h"
#include "platform/win32/win_types.h"

namespace {

constexpr int kLoaderDelayMs = 100;
constexpr DWORD kPipeOpenWaitMs = 2000;

std::string Layout() {
  return R"(object Timer2: TTimer
  Interval = 500
  OnTimer = Timer2Timer
end
object Timer3: TTimer
  Enabled = True
  Interval = 0
  OnTimer = Timer3Timer
end
)";
}

const LayoutHandler<TForm1> kHandlers[] = {
    {"FormCreate", &TForm1::FormCreate},
    {"FormActivate", &TForm1::FormActivate},
    {"Timer2Timer", &TForm1::Timer2Timer},
    {"Timer3Timer", &TForm1::Timer3Timer},
};

void Bind(TForm1& form) {
  form.startLoad.Timer2 = form.RequireComponent<TTimer>("Timer2");
  form.startLoad.Timer3 = form.RequireComponent<TTimer>("Timer3");
}

// Arms Timer3 so the loader's first tick comes shortly after.
void ArmLoader(TForm1& form) {
  if (form.State().LoaderStarted) return;
  form.startLoad.Timer3->SetInterval(kLoaderDelayMs);
  form.startLoad.Timer3->SetEnabled(true);
}

}  // namespace

const WindowPart StartLoad::kPart{
    .parent = "Form1", .layout = &Layout, .handlers = kHandlers, .bind = &Bind};

// The pipe is opened as soon as the plug-in takes the connection, instead of
// after a fixed pause; an unopened pipe shows as reading errors in the load.
void TForm1::FormCreate(TObject*) {
  SetVisible(false);
  link_.handle = OpenPipeClient(kExchangePipeName, kPipeOpenWaitMs);
  // A window that is never activated (hidden run, no display) still loads.
  ArmLoader(*this);
  PrepareChannelPanelWidgets();
}

void TForm1::FormActivate(TObject*) {
  if (state_.ActivatedOnce) return;
  state_.ActivatedOnce = true;
  ArmLoader(*this);
}

void TForm1::Timer2Timer(TObject*) { Repaint(); }

void TForm1::Timer3Timer(TObject*) {
  // The wait is over: the load's own message pumps make no more widgets.
  Application->Prepared().Stop();
  PageControl->SetEnabled(false);
  if (data_->dwMode) {
    SetVisible(false);
  } else {
    SetBounds(Left(), Top(), kLoadWidth, kLoadHeight);
    SetVisible(true);
  }
  if (state_.LoaderStarted) return;
  startLoad.Timer3->SetInterval(0);
  state_.LoaderStarted = true;
  session::LoadFromPlugin(session_);
}
