// TForm1, the configuration window "KNX VESPRA": its components from the stored
// layout, the start-up load, the Save, Cancel and the close. The window's other
// concerns add their members in files of their own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ostrel/Compiler/ScriptCompilerHost.h"
#include "ostrel/project/pipe_link.h"
#include "ostrel/project/project_data.h"
#include "ostrel/session/session.h"
#include "ostrel/session/session_window.h"
#include "platform/vcl/vcl.h"

// The stored layout of the window.
const std::string& MainWindowLayout();

class TForm1 : public TForm, public SessionWindow, public compiler::ScriptCompilerHost {
 public:
  explicit TForm1(TComponent* AOwner);
  ~TForm1() override;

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
  TPageControl* AluPageControl;
  TComboBox* ModelCombo;
  TLabel* Label48;
  TProgressBar* ProgressBar1;
  TMemo* Memo1;
  TMemo* MemoScriptTemp;
  TMemo* MemoErrorList;
  TMemo* MemoInterpretado;
  TButton* Button4;
  TButton* Apply;
  TButton* Cancel;
  TTimer* Timer2;
  TTimer* Timer3;

  ProjectData& Data() { return *data_; }
  SessionState& State() { return state_; }
  PipeLink& Link() { return link_; }

  // Event handlers named in the stored layout.
  void FormCreate(TObject* Sender);
  void FormActivate(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void Timer2Timer(TObject* Sender);
  void Timer3Timer(TObject* Sender);
  void ApplyClick(TObject* Sender);
  void CancelClick(TObject* Sender);
  void Button4Click(TObject* Sender);  // compiles MemoScriptTemp as a check

  // ProjectWindow.
  void AppendLog(std::string_view line) override;
  void ClearLog() override;
  std::string Caption() const override;
  void SetCaption(std::string_view caption) override;
  void SetBusyCursor(bool busy) override;
  void Repaint() override;
  void PumpMessages() override;
  void StepProgress() override;
  void SetProgressPosition(int position) override;
  void ShowModelSelection(int modelIndex) override;

  // SessionWindow.
  void ResetChannelCombos() override;
  void LoadModelCounts() override;
  void LayoutChannelCombos() override;
  void EnableHints() override;
  void HideProgressBar() override;
  void SetPageControlEnabled(bool enabled) override;
  void AdjustWindowWidth() override;
  void SetApplyEnabled(bool enabled) override;
  void SetCancelEnabled(bool enabled) override;
  int MessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  ScriptMemo* VisibleScriptMemo(int output, ScriptMemoKind kind) override;
  void SetScriptTempLines(const std::vector<std::string>& lines) override;
  int ScriptTempLineCount() const override;
  void CompileScriptTemp() override;
  void CloseWindow() override;

  // ScriptCompilerHost.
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

 private:
  void BindComponents();
  // Arms Timer3 so the loader's first tick comes shortly after.
  void ArmLoader();
  TComboBox* ChannelCombo(int n) const;

  std::unique_ptr<ProjectData> data_;
  SessionState state_;
  PipeLink link_;
  Session session_;
};

extern TForm1* Form1;
