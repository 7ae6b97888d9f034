// TForm1, the configuration window "KNX VESPRA". Its members are grouped by the
// concern they belong to; each concern defines them in its own file under
// ostrel/window/ together with its WindowPart (layout piece, handler rows,
// component binding and share of the load's steps), and main_window.cpp joins
// the parts.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ostrel/project/parameter_controls.h"
#include "ostrel/project/pipe_link.h"
#include "ostrel/project/project_data.h"
#include "ostrel/project/system_pipe_io.h"
#include "ostrel/session/session.h"
#include "ostrel/session/session_state.h"
#include "ostrel/session/session_window.h"
#include "ostrel/window/advanced_mode.h"
#include "ostrel/window/blinds_settings.h"
#include "ostrel/window/built_controls.h"
#include "ostrel/window/channel_backgrounds.h"
#include "ostrel/window/channel_control_tables.h"
#include "ostrel/window/channel_labels.h"
#include "ostrel/window/channel_settings.h"
#include "ostrel/window/channel_types_load.h"
#include "ostrel/window/debug_page.h"
#include "ostrel/window/exchange_log.h"
#include "ostrel/window/function_blocks.h"
#include "ostrel/window/function_groups.h"
#include "ostrel/window/inputs_settings.h"
#include "ostrel/window/model_change.h"
#include "ostrel/window/model_selection.h"
#include "ostrel/window/notification_list.h"
#include "ostrel/window/object_row_states.h"
#include "ostrel/window/object_rows.h"
#include "ostrel/window/page_load.h"
#include "ostrel/window/progress_display.h"
#include "ostrel/window/save_and_close.h"
#include "ostrel/window/scenes.h"
#include "ostrel/window/script_check.h"
#include "ostrel/window/script_memos.h"
#include "ostrel/window/start_load.h"
#include "ostrel/window/templates_page.h"
#include "ostrel/window/type_change.h"
#include "ostrel/window/update_check.h"
#include "ostrel/window/window_part.h"
#include "ostrel/window/working_mode.h"
#include "platform/http/nmhttp.h"
#include "platform/vcl/vcl.h"

class TForm1 : public TForm, public session::SessionWindow {
 public:
  // `pipe` carries the exchanges with the plug-in (tests hand in one that skips the pauses).
  explicit TForm1(TComponent* AOwner, project::PipeIo& pipe = project::SystemPipeIo());
  ~TForm1() override;

  project::ProjectData& Data() { return *data_; }
  session::SessionState& State() { return state_; }
  project::PipeLink& Link() { return link_; }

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

  // The pages' controls as built, put back before every later load
  // (window/built_controls.cpp).
  BuiltControlStates builtControls;

  // The model selection in the header band (window/model_selection.cpp).
  ModelSelection modelSelection;

  // The channel-type combos Combo1..Combo32 in the channel strip (window/channel_combos.cpp).
  static const WindowPart kChannelCombos;
  TComboBox* ChannelCombo(int n) const;

  // The band behind the channel columns, its labels and the Logic page's function groups.
  ChannelBackgrounds channelBackgrounds;
  ChannelLabelBand channelLabelBand;
  FunctionGroups functionGroups;

  // The channel-1 templates on the pages and the per-channel copies made from
  // them once per start (window/channel_panels.cpp).
  static const WindowPart kOutputTemplates;
  static const WindowPart kParameterTemplates;
  static const WindowPart kScriptTemplates;
  static const WindowPart kBlockTemplates;
  ChannelControlTables ChannelControls;
  void BuildChannelPanels() override;
  // Makes the widgets of the channel panels' controls while the loader waits for its
  // first tick.
  void PrepareChannelPanelWidgets();
  void Combo_FB_IO_Change(TObject* Sender);
  void Combo_FB_OpChange(TObject* Sender);
  void Combo_FB_TypeChange(TObject* Sender);
  void MemoScriptBit1Enter(TObject* Sender);
  void MemoScriptBit1Exit(TObject* Sender);

  // The object rows' edit states and hints, and the function blocks' IO labels
  // (window/object_row_states.cpp).
  ObjectRowStates objectRowStates{*this};
  void RefreshObjectRows() override;

  // The function blocks: their controls follow their type and choices and their
  // objects follow the controls (window/function_blocks.cpp); at a load the
  // channel types and the blocks come back from the blob (window/channel_types_load.cpp).
  FunctionBlocks functionBlocks{*this};
  ChannelTypesLoad channelTypesLoad{*this};

  // The channel settings' store into the device blob (window/channel_settings.cpp).
  ChannelSettings channelSettings{*this};
  void StoreChannelTypes() override;
  bool StoreScriptSlots() override;

  // The working mode and the output types it reads (window/working_mode.cpp).
  WorkingMode workingMode{*this};
  void ComboBox15Change(TObject* Sender);

  // The channel-type change and the panels each type shows (window/type_change.cpp).
  TypeChange typeChange{*this};
  void ComboIOChange(TObject* Sender);

  // The device model's change and the window's layout for the model (window/model_change.cpp).
  ModelChange modelChange{*this};
  void ModelComboChange(TObject* Sender);
  // The object rows' ticks and unticks, their names' change mark, the Enable
  // objects and the Debug page's access code (window/object_rows.cpp).
  ObjectRows objectRows{*this};
  void EventoOCs(TObject* Sender);
  void Edit_OC0_VT1Change(TObject* Sender);

  // The outputs' script memos into the script slots and back, and the Scripts
  // page's layout (window/script_memos.cpp).
  OutputScriptMemos outputScriptMemos{*this};
  void LoadScripts() override;
  session::ScriptMemo* VisibleScriptMemo(int output, session::ScriptMemoKind kind) override;

  // The channel panels' range checks (window/parameter_checks.cpp).
  void MAX255Change(TObject* Sender);
  void Edit_FBG_CT1Change(TObject* Sender);

  // The General Parameters page's inputs settings (window/inputs_settings.cpp).
  InputsSettings inputsSettings;
  void Edit_InputsLongPushTimeChange(TObject* Sender);
  void EditTelegramsSendChange(TObject* Sender);

  // The General Parameters page's blinds settings (window/blinds_settings.cpp).
  BlindsSettings blindsSettings;
  void BlindsOverTimeChange(TObject* Sender);

  // The scene editor on the General Parameters page (window/scenes.cpp).
  SceneEditor sceneEditor{*this};
  void ComboBox7Change(TObject* Sender);
  void GeneralParametersEnter(TObject* Sender);
  void GeneralParametersExit(TObject* Sender);
  void CheckScenesEnableClick(TObject* Sender);
  void RadioButton3Click(TObject* Sender);

  // The page load: every page shows the device blob (window/page_load.cpp).
  PageLoad pageLoad{*this};
  void LoadObjectRows() override;

  // The Templates page (window/templates_page.cpp).
  TemplatesPage templatesPage{*this};
  void FileListBox1Change(TObject* Sender);  // refreshes the list from the folder
  void SpeedButton8Click(TObject* Sender);   // load the selected template
  void SpeedButton9Click(TObject* Sender);   // save the blob as a template
  void SpeedButton10Click(TObject* Sender);  // delete the selected template

  // The update check on the bottom bar (window/update_check.cpp).
  UpdateCheck updateCheck{*this};
  void Button6Click(TObject* Sender);
  void Timer5Timer(TObject* Sender);
  void NMHTTP1Success(TCmdType Cmd);
  void NMHTTP1Failure(TCmdType Cmd);
  void NMHTTP1PacketRecvd(TObject* Sender);

  // The exchange log on the Debug page (window/exchange_log.cpp).
  ExchangeLog exchangeLog;
  void AppendLog(std::string_view line) override;
  void ClearLog() override;
  void RepaintLog() override;

  // The script check on the Debug page, the compiler's host (window/script_check.cpp).
  ScriptCheck scriptCheck{*this};
  void Button4Click(TObject* Sender);  // compiles MemoScriptTemp as a check
  void CheckScript(const std::vector<std::string>& lines) override;

  // The advanced-mode assistant on its page (window/advanced_mode.cpp).
  AdvancedMode advancedMode{*this};
  void ComboAM_DPTChange(TObject* Sender);
  void ComboAM_FunctionChange(TObject* Sender);
  void SpeedButton1Click(TObject* Sender);
  void SpeedButton2Click(TObject* Sender);
  void SpeedButton3Click(TObject* Sender);
  void SpeedButton4Click(TObject* Sender);
  void SpeedButton5Click(TObject* Sender);
  void SpeedButton6Click(TObject* Sender);
  void SpeedButton7Click(TObject* Sender);
  void StringGrid1Click(TObject* Sender);

  // The notification list on its page (window/notification_list.cpp).
  NotificationList notificationList{*this};
  void ListBox_PermisosEnvioClick(TObject* Sender);
  // The page change, which brings the page that opens up to date (window/page_change.cpp).
  static const WindowPart kPageChange;
  void PageControlChange(TObject* Sender);
  // The Debug page's image dump, lists, object requests and the download
  // (window/debug_page.cpp).
  DebugPage debugPage{*this};
  const project::ParameterControls& ImageControls() const override;
  void Button_GeneraDispClick(TObject* Sender);
  void AnteriorClick(TObject* Sender);
  void SiguienteClick(TObject* Sender);
  void EnviaProgClick(TObject* Sender);
  void DownloadbuttonClick(TObject* Sender);
  void ListaVisibilidadClick(TObject* Sender);
  void ButtonListarAsocClick(TObject* Sender);
  void LimpiaMemoClick(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button5Click(TObject* Sender);

  // The progress shown while a sequence runs: caption, cursor and progress bar
  // (window/progress_display.cpp).
  ProgressDisplay progressDisplay;
  std::string Caption() const override;
  void SetCaption(std::string_view caption) override;
  void SetBusyCursor(bool busy) override;
  void Repaint() override;
  void PumpMessages() override;
  void StepProgress() override;
  void CompleteProgress() override;

  // The start-up load and the repaint timer (window/start_load.cpp).
  StartLoad startLoad;
  void FormCreate(TObject* Sender);
  void FormActivate(TObject* Sender);
  void Timer2Timer(TObject* Sender);
  void Timer3Timer(TObject* Sender);

  // Save, Cancel and the close (window/save_and_close.cpp).
  SaveAndCloseButtons saveAndCloseButtons;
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
  bool StoreControls() override;

 private:
  std::unique_ptr<project::ProjectData> data_;
  session::SessionState state_;
  project::PipeLink link_;
  session::Session session_;
};

extern TForm1* Form1;
