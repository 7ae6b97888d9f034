// TForm1's construction, start-up events and the loader's timer, Save, Cancel
// and close.
#include "ostrel/main_window.h"

#include "common/settings.h"
#include "ostrel/project/system_pipe_io.h"
#include "ostrel/session/close_sequence.h"
#include "ostrel/session/load_sequence.h"
#include "ostrel/session/save_sequence.h"
#include "ostrel/startup.h"
#include "platform/win32/pipe.h"

TForm1* Form1 = nullptr;

namespace {

constexpr TColor kWindowColor = static_cast<TColor>(0xF5F0E6);
constexpr int kTabHeight = 25;
constexpr int kTabWidth = 90;
constexpr int kStartWidth = 800;
constexpr int kLoadWidth = 1224;
constexpr int kLoadHeight = 702;
constexpr int kLoaderDelayMs = 100;
constexpr DWORD kPipeOpenWaitMs = 2000;

const LayoutHandler<TForm1> kHandlers[] = {
    {"FormCreate", &TForm1::FormCreate},         {"FormActivate", &TForm1::FormActivate},
    {"FormCloseQuery", &TForm1::FormCloseQuery}, {"FormClose", &TForm1::FormClose},
    {"Timer2Timer", &TForm1::Timer2Timer},       {"Timer3Timer", &TForm1::Timer3Timer},
    {"ApplyClick", &TForm1::ApplyClick},         {"CancelClick", &TForm1::CancelClick},
    {"Button4Click", &TForm1::Button4Click},
};

}  // namespace

TForm1::TForm1(TComponent* AOwner)
    : TForm(AOwner),
      data_(std::make_unique<ProjectData>()),
      link_{SystemPipeIo(), INVALID_HANDLE_VALUE, nullptr},
      session_{*data_, link_, state_, *this} {
  Form1 = this;
  data_->dwMode = Startup().DwMode;
  LoadLayout(*this, MainWindowLayout(), kHandlers);
  BindComponents();
  link_.log = this;

  state_.ScriptCheckName.clear();
  state_.ScriptCheckResult.clear();
  state_.baggage = LocateBaggageFolder(ReadCommonProgramFiles(), CurrentSettings().baggageNumber,
                                       Startup().programPath);
  if (!state_.baggage.usable()) {
    // Templates and updates live in that folder; say so where they are offered.
    TLabel* missing = RequireComponent<TLabel>("BaggageFolderMissing");
    missing->SetCaption(MissingBaggageFolderMessage(state_.baggage));
    missing->SetVisible(true);
  }
  PageControl->SetColor(kWindowColor);
  for (TPageControl* pages : {PageControl, AluPageControl}) {
    pages->SetTabHeight(kTabHeight);
    pages->SetTabWidth(kTabWidth);
  }
  SetColor(kWindowColor);
  SetWidth(kStartWidth);
  if (data_->dwMode) {
    SetVisible(false);
    SetBounds(Left(), Top(), 1, 1);
  }
}

TForm1::~TForm1() {
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::BindComponents() {
  PageControl = RequireComponent<TPageControl>("PageControl");
  Outputs = RequireComponent<TTabSheet>("Outputs");
  Parameters = RequireComponent<TTabSheet>("Parameters");
  GeneralParameters = RequireComponent<TTabSheet>("GeneralParameters");
  UAL = RequireComponent<TTabSheet>("UAL");
  Notification = RequireComponent<TTabSheet>("Notification");
  TabTemplates = RequireComponent<TTabSheet>("TabTemplates");
  TabAdvancedMode = RequireComponent<TTabSheet>("TabAdvancedMode");
  Scripts = RequireComponent<TTabSheet>("Scripts");
  Debug = RequireComponent<TTabSheet>("Debug");
  AluPageControl = RequireComponent<TPageControl>("AluPageControl");
  ModelCombo = RequireComponent<TComboBox>("ModelCombo");
  Label48 = RequireComponent<TLabel>("Label48");
  ProgressBar1 = RequireComponent<TProgressBar>("ProgressBar1");
  Memo1 = RequireComponent<TMemo>("Memo1");
  MemoScriptTemp = RequireComponent<TMemo>("MemoScriptTemp");
  MemoErrorList = RequireComponent<TMemo>("MemoErrorList");
  MemoInterpretado = RequireComponent<TMemo>("MemoInterpretado");
  Button4 = RequireComponent<TButton>("Button4");
  Apply = RequireComponent<TButton>("Apply");
  Cancel = RequireComponent<TButton>("Cancel");
  Timer2 = RequireComponent<TTimer>("Timer2");
  Timer3 = RequireComponent<TTimer>("Timer3");
  for (int n = 1; n <= kChannelComboCount; ++n)
    RequireComponent<TComboBox>("Combo" + std::to_string(n));
}

TComboBox* TForm1::ChannelCombo(int n) const {
  return static_cast<TComboBox*>(FindComponent("Combo" + std::to_string(n)));
}

// The pipe is opened as soon as the plug-in takes the connection, instead of
// after a fixed pause; an unopened pipe shows as reading errors in the load.
void TForm1::FormCreate(TObject*) {
  SetVisible(false);
  link_.handle = OpenPipeClient(kExchangePipeName, kPipeOpenWaitMs);
  // A window that is never activated (hidden run, no display) still loads.
  ArmLoader();
}

void TForm1::FormActivate(TObject*) {
  if (state_.ActivatedOnce) return;
  state_.ActivatedOnce = true;
  ArmLoader();
}

void TForm1::ArmLoader() {
  if (state_.LoaderStarted) return;
  Timer3->SetInterval(kLoaderDelayMs);
  Timer3->SetEnabled(true);
}

void TForm1::Timer2Timer(TObject*) { Repaint(); }

void TForm1::Timer3Timer(TObject*) {
  PageControl->SetEnabled(false);
  if (data_->dwMode) {
    SetVisible(false);
  } else {
    SetBounds(Left(), Top(), kLoadWidth, kLoadHeight);
    SetVisible(true);
  }
  if (state_.LoaderStarted) return;
  Timer3->SetInterval(0);
  state_.LoaderStarted = true;
  RunLoader(session_);
}

void TForm1::ApplyClick(TObject*) { ::ApplyClick(session_); }

void TForm1::CancelClick(TObject*) { ::CancelClick(session_); }

void TForm1::FormCloseQuery(TObject*, bool& CanClose) { CanClose = MayCloseNow(session_); }

void TForm1::FormClose(TObject*, TCloseAction&) { EndExchange(session_); }

void TForm1::CloseWindow() { Close(); }
