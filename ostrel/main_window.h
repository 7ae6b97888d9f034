// TForm1, the configuration window "KNX VESPRA". Its members are grouped by the
// concern they belong to; each concern defines them in its own file under
// ostrel/window/ together with its WindowPart (layout piece, handler rows,
// component binding and share of the load's steps), and main_window.cpp joins
// the parts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ostrel/Compiler/ScriptCompilerHost.h"
#include "ostrel/project/channel_parameters.h"
#include "ostrel/project/pipe_link.h"
#include "ostrel/project/project_data.h"
#include "ostrel/project/system_pipe_io.h"
#include "ostrel/session/session.h"
#include "ostrel/session/session_window.h"
#include "ostrel/window/channel_control_tables.h"
#include "ostrel/window/window_part.h"
#include "platform/vcl/vcl.h"

class TForm1 : public TForm, public session::SessionWindow, public compiler::ScriptCompilerHost {
 public:
  // `pipe` carries the exchanges with the plug-in (tests hand in one that skips the pauses).
  explicit TForm1(TComponent* AOwner, PipeIo& pipe = SystemPipeIo());
  ~TForm1() override;

  ProjectData& Data() { return *data_; }
  session::SessionState& State() { return state_; }
  PipeLink& Link() { return link_; }

  // The frame (window/frame.cpp): the form, its header band, the channel strip
  // and the page control with its pages.
  static const WindowPart kFrame;
  TPageControl* PageControl;
  TTabSheet* Outputs;
  TTabSheet* Parameters;
  TTabSheet* GeneralParameters;
  TTabSheet* UAL;
  TTabSheet* Notification;
  TTabSheet* TabTemplates;
  TTabSheet* TabAdvancedMode;
  TTabSheet* Scripts;
  TTabSheet* Debug;
  void ShowEditable() override;

  // The model selection in the header band (window/model_selection.cpp).
  static const WindowPart kModelSelection;
  TComboBox* ModelCombo;
  TLabel* Label48;

  // The channel-type combos Combo1..Combo32 in the channel strip (window/channel_combos.cpp).
  static const WindowPart kChannelCombos;
  TComboBox* ChannelCombo(int n) const;

  // The band behind the channel columns and its right-hand end
  // (window/channel_backgrounds.cpp).
  static const WindowPart kChannelBackgrounds;
  TImage* Fondo;
  TImage* FondoFinal;

  // The Logic page's three function groups (window/function_groups.cpp).
  static const WindowPart kFunctionGroups;
  TPageControl* AluPageControl;

  // The channel-1 templates on the pages and the per-channel copies made from
  // them once per start (window/channel_panels.cpp).
  static const WindowPart kOutputTemplates;
  static const WindowPart kParameterTemplates;
  static const WindowPart kScriptTemplates;
  static const WindowPart kBlockTemplates;
  ChannelControlTables ChannelControls;
  void BuildChannelPanels() override;
  void MAX255Change(TObject* Sender);
  void Edit_OC0_VT1Change(TObject* Sender);
  void EventoOCs(TObject* Sender);
  void Edit_FBG_CT1Change(TObject* Sender);
  void Combo_FB_IO_Change(TObject* Sender);
  void Combo_FB_OpChange(TObject* Sender);
  void Combo_FB_TypeChange(TObject* Sender);
  void MemoScriptBit1Enter(TObject* Sender);
  void MemoScriptBit1Exit(TObject* Sender);

  // The object rows' edit states and hints, and the function blocks' IO labels
  // (window/object_row_states.cpp).
  void UpdateObjectRowEdits();
  void SetObjectRowHints();
  void SetFunctionBlockIoLabels(int type, int group, int block, int io);
  void RefreshObjectRows() override;

  // The channel settings' store into the device blob (window/channel_settings.cpp).
  void StoreChannelTypes();
  // Nothing is written when a field is refused; the refusal names it.
  std::optional<ParameterRefusal> StoreChannelParameters();

  // The working mode and the output types it reads (window/working_mode.cpp).
  void ApplyWorkingMode();
  // 1 binary output, 2 blinds, 3 fan coil, 4 thermal valve, 0 none.
  int GetOutputType(int output) const;

  // The scene editor on the General Parameters page (window/scenes.cpp).
  SceneMatrix Scenes{};
  void LayoutScenes();

  // The Templates page (window/templates_page.cpp).
  static const WindowPart kTemplatesPage;

  // The exchange log on the Debug page (window/exchange_log.cpp).
  static const WindowPart kExchangeLog;
  TMemo* Memo1;
  void AppendLog(std::string_view line) override;
  void ClearLog() override;

  // The script check on the Debug page and the compiler's host (window/script_check.cpp).
  static const WindowPart kScriptCheck;
  TMemo* MemoScriptTemp;
  TMemo* MemoErrorList;
  TMemo* MemoInterpretado;
  TButton* Button4;
  void Button4Click(TObject* Sender);  // compiles MemoScriptTemp as a check
  session::ScriptMemo* VisibleScriptMemo(int output, session::ScriptMemoKind kind) override;
  void CheckScript(const std::vector<std::string>& lines) override;
  std::string ScriptTempText() const override;
  void SetScriptTempText(const std::string& text) override;
  void ClearErrorList() override;
  void AddErrorLine(const std::string& line) override;
  void ClearInterpretado() override;
  void AddInterpretadoLine(const std::string& line) override;
  void ShowMessageBox(const std::string& text, const std::string& caption) override;
  bool DwMode() const override;
  std::string ScriptCheckName() const override;
  void SetScriptCheckResult(const std::string& result) override;

  // The progress shown while a sequence runs: caption, cursor and progress bar
  // (window/progress_display.cpp).
  static const WindowPart kProgressDisplay;
  TProgressBar* ProgressBar1;
  std::string Caption() const override;
  void SetCaption(std::string_view caption) override;
  void SetBusyCursor(bool busy) override;
  void Repaint() override;
  void PumpMessages() override;
  void StepProgress() override;
  void CompleteProgress() override;

  // The start-up load and the repaint timer (window/start_load.cpp).
  static const WindowPart kStartLoad;
  TTimer* Timer2;
  TTimer* Timer3;
  void FormCreate(TObject* Sender);
  void FormActivate(TObject* Sender);
  void Timer2Timer(TObject* Sender);
  void Timer3Timer(TObject* Sender);

  // Save, Cancel and the close (window/save_and_close.cpp).
  static const WindowPart kSaveAndClose;
  TButton* Apply;
  TButton* Cancel;
  void ApplyClick(TObject* Sender);
  void CancelClick(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void SetApplyEnabled(bool enabled) override;
  void SetCancelEnabled(bool enabled) override;
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  void CloseWindow() override;

  // The load's and the Save's steps, each carried out by every part that takes a
  // share in it.
  void ResetPages() override;
  void FillPages() override;
  void LayOutWindow() override;
  void StoreControls() override;

 private:
  std::unique_ptr<ProjectData> data_;
  session::SessionState state_;
  PipeLink link_;
  session::Session session_;
};

extern TForm1* Form1;
