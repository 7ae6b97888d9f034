// TForm1, the configuration window "KNX VESPRA". Its members are grouped by the
// concern they belong to; each concern defines them in its own file under
// ostrel/window/ together with its WindowPart (layout piece, handler rows,
// component binding and share of the load's steps), and main_window.cpp joins
// the parts.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ostrel/Compiler/ScriptCompilerHost.h"
#include "ostrel/project/channel_parameters.h"
#include "ostrel/project/channel_type.h"
#include "ostrel/project/download_image.h"
#include "ostrel/project/image_builder.h"
#include "ostrel/project/pipe_link.h"
#include "ostrel/project/project_data.h"
#include "ostrel/project/script_store.h"
#include "ostrel/project/system_pipe_io.h"
#include "ostrel/session/session.h"
#include "ostrel/session/session_window.h"
#include "ostrel/session/update_files.h"
#include "ostrel/window/built_controls.h"
#include "ostrel/window/channel_control_tables.h"
#include "ostrel/window/template_list.h"
#include "ostrel/window/window_controls.h"
#include "ostrel/window/window_part.h"
#include "platform/http/nmhttp.h"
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

  // The pages' controls as built, put back before every later load
  // (window/built_controls.cpp).
  static const WindowPart kBuiltControls;
  BuiltControlStates BuiltControls;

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

  // The channel labels L1..L32 on that band, one per channel (window/channel_labels.cpp).
  static const WindowPart kChannelLabels;
  std::array<TLabel*, kChannelCount> ChannelLabels{};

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

  // The function blocks: their controls follow their type and choices and their
  // objects follow the controls (window/function_blocks.cpp); at a load the
  // channel types and the blocks come back from the blob (window/channel_types_load.cpp).
  static const WindowPart kChannelTypesLoad;
  void SetupFunctionBlock(int type, int group, int block, bool allocateDefaults);
  void SetFunctionBlockIoObject(int type, int group, int block, int io, int choice);
  void UpdateFunctionBlockIo(int type, int group, int block);
  void FillFunctionBlockIoItems(int type, int group, int block);
  void LoadChannelTypes();
  void LoadFunctionBlockObjects();

  // The channel settings' store into the device blob (window/channel_settings.cpp).
  static const WindowPart kChannelSettings;
  void StoreChannelTypes() override;
  // Nothing is written when a field is refused; the refusal names it.
  std::optional<ParameterRefusal> StoreChannelParameters();
  // The channel settings into the blob once every script fits its slot; false,
  // with the user told which field or script, when one is refused and nothing
  // was stored.
  bool StoreChannelSettings();
  // False, with the Save's box naming each one, when a script is too long for its slot.
  bool ScriptsFitTheirSlots();
  bool StoreScriptSlots() override;

  // The working mode and the output types it reads (window/working_mode.cpp).
  static const WindowPart kWorkingMode;
  TComboBox* ComboBox15;
  TLabel* Label56;
  void ComboBox15Change(TObject* Sender);
  void ApplyWorkingMode();
  void ShowScriptObjectControls(bool visible);
  // 1 binary output, 2 blinds, 3 fan coil, 4 thermal valve, 0 none.
  int GetOutputType(int output) const;

  // The channel-type change and the panels each type shows (window/type_change.cpp).
  static const WindowPart kTypeChange;
  void ComboIOChange(TObject* Sender);
  void ShowOutputPanels(int output);
  void ShowInputPanels(int channel, int itemIndex);

  // The device model's change and the window's layout for the model (window/model_change.cpp).
  static const WindowPart kModelChange;
  void ModelComboChange(TObject* Sender);
  void ShowChannelLabels();
  void LayoutChannelCombos();
  void AdjustWindowWidth();
  // The object rows' ticks and unticks, the Enable objects and the Debug page's
  // access code (window/object_rows.cpp).
  static const WindowPart kObjectRows;
  TCheckBox* Check_OEnable;
  TEdit* Edit_OEnable;
  TCheckBox* Check_OBLEnable;
  TEdit* Edit_OBLEnable;
  void EventoOCs(TObject* Sender);
  void UpdateEnableRowEdits();

  // The outputs' script memos into the script slots and back, and the Scripts
  // page's layout (window/script_memos.cpp).
  std::array<ChannelType, kOutputChannels> OutputChannelTypes() const;
  ScriptMemoTexts ScriptTexts() const;
  // False when a script is too long to be stored; nothing was stored then.
  bool StoreScripts();
  // Names the scripts that find no slot; the Scripts page laid out after.
  void LoadScripts() override;
  void ScriptsLayout();

  // The parameter edits' checks, the General Parameters page's inputs and
  // blinds settings, and small handlers (window/parameter_checks.cpp).
  static const WindowPart kParameterChecks;
  static const WindowPart kHideObjectsButton;
  TEdit* Edit_InputsLongPushTime;
  TEdit* Edit_InputsDigitalFilter;
  TEdit* EditTelegramsSend;
  TCheckBox* PeriodicBlindsCheckBox;
  TEdit* BlindsOverTime;
  TButton* Button2;
  void MAX255Change(TObject* Sender);
  void Edit_FBG_CT1Change(TObject* Sender);
  void Edit_InputsLongPushTimeChange(TObject* Sender);
  void EditTelegramsSendChange(TObject* Sender);
  void BlindsOverTimeChange(TObject* Sender);
  void Edit_OC0_VT1Change(TObject* Sender);
  void MirrorParameterGroups();
  void Button2Click(TObject* Sender);

  // The scene editor on the General Parameters page (window/scenes.cpp).
  static const WindowPart kScenes;
  SceneMatrix Scenes{};
  int ShownScene = 0;  // the scene the controls show
  TLabel* Label23;
  TCheckBox* CheckScenesEnable;
  TGroupBox* GroupBoxScenes;
  TComboBox* ComboBox7;
  void LayoutScenes();
  void StoreScene(int scene);
  void LoadScene();
  // While scenes are on: the shown scene into the matrix, and the matrix as
  // the scene script into output 1's Byte-script memo.
  void UpdateSceneScript();
  void ComboBox7Change(TObject* Sender);
  void GeneralParametersEnter(TObject* Sender);
  void GeneralParametersExit(TObject* Sender);
  void CheckScenesEnableClick(TObject* Sender);
  void RadioButton3Click(TObject* Sender);

  // The page load: every page shows the device blob (window/page_load.cpp).
  void LoadObjectRows() override;
  void LoadChannel(int channel);
  void LoadRows(RowFamily family, int index);
  void LoadEnableObject(TCheckBox& check, TEdit& edit, const LoneObject& object);
  void LoadScenes();

  // The Templates page (window/templates_page.cpp).
  static const WindowPart kTemplatesPage;
  TListBox* ListTemplates;
  TSaveDialog* SaveDialog1;
  void FileListBox1Change(TObject* Sender);  // refreshes the list from the folder
  void SpeedButton8Click(TObject* Sender);   // load the selected template
  void SpeedButton9Click(TObject* Sender);   // save the blob as a template
  void SpeedButton10Click(TObject* Sender);  // delete the selected template
  std::string SelectedTemplate() const;

  // The update check on the bottom bar (window/update_check.cpp).
  static const WindowPart kUpdateCheck;
  TButton* Button6;
  TTimer* Timer5;
  TNMHTTP* NMHTTP1;
  bool UpdateInProgress = false;
  int UpdateDoneCount = -1;     // GETs of the running check that succeeded, minus one
  int UpdateStartedCount = -1;  // rows of the update table started, minus one
  bool UpdateTimerBusy = false;
  void Button6Click(TObject* Sender);
  void Timer5Timer(TObject* Sender);
  void NMHTTP1Success(TCmdType Cmd);
  void NMHTTP1Failure(TCmdType Cmd);
  void NMHTTP1PacketRecvd(TObject* Sender);
  // Stops a running check and removes the update program (the window's Cancel).
  void AbortUpdate();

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

  // The advanced-mode assistant on its page (window/advanced_mode.cpp).
  static const WindowPart kAdvancedMode;
  struct AssistantTargetControls {
    TMemo* memo = nullptr;
    TCheckBox* check = nullptr;
    TEdit* name = nullptr;
  };
  AssistantTargetControls AssistantTarget;
  TGroupBox* GroupBox2;
  TComboBox* ComboAM_Function;
  TComboBox* ComboAM_DPT;
  TEdit* EditAM_OCName;
  TListBox* ListBoxAM;
  TStringGrid* StringGrid1;
  bool FindFreeScriptObject(int scriptClass, bool wanted);
  void RefreshAdvancedFunctions();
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

  // The notification list on its page and the page change that fills it
  // (window/notification_list.cpp).
  static const WindowPart kNotificationList;
  TListBox* ListBox_PermisosEnvio;
  std::vector<int> NotifyRowObjects;  // the object slot of each listed row
  void PageControlChange(TObject* Sender);
  void ListBox_PermisosEnvioClick(TObject* Sender);
  // The Debug page's image dump, lists, object requests and the download, and
  // the window's controls as the image build reads them (window/debug_page.cpp,
  // window/window_controls.cpp).
  static const WindowPart kDebugPage;
  static const WindowPart kDownloadButton;
  TMemo* Memo_Volcado;
  TLabel* DispSelec;
  TButton* Button_GeneraDisp;
  TButton* Anterior;
  TButton* Siguiente;
  TButton* EnviaProg;
  TButton* ListaVisibilidad;
  TButton* ButtonListarAsoc;
  TButton* LimpiaMemo;
  TButton* Button1;
  TButton* Button3;
  TButton* Button5;
  TButton* Downloadbutton;
  int DumpPageIndex = 0;
  std::unique_ptr<DownloadImage> Image = std::make_unique<DownloadImage>();
  WindowParameterControls ImageSourceControls{*this};
  const ParameterControls& ImageControls() const override;
  ImageBuildResult BuildImage();
  int PagesInUse();
  void DumpImagePage(int page);
  void Button_GeneraDispClick(TObject* Sender);
  void AnteriorClick(TObject* Sender);
  void SiguienteClick(TObject* Sender);
  void EnviaProgClick(TObject* Sender);
  void DownloadbuttonClick(TObject* Sender);
  void ListaVisibilidadClick(TObject* Sender);
  void ButtonListarAsocClick(TObject* Sender);
  void LimpiaMemoClick(TObject* Sender);
  void Button1Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void Button5Click(TObject* Sender);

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
  bool StoreControls() override;

 private:
  std::unique_ptr<ProjectData> data_;
  session::SessionState state_;
  PipeLink link_;
  session::Session session_;
  TemplateList templates_;

  bool StartUpdateGet(const session::UpdateFile& file, unsigned bodyMode);
  void FinishUpdate();
  // Ends a check that does not start the update; every file it fetched goes.
  void EndUpdate();
  void RemoveUpdateFiles();
};

extern TForm1* Form1;
