// ets3host run: the tool's side of one plug-in run on one device.
#include "host/run.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/ets3_objects.h"
#include "host/folder_file.h"
#include "host/folder_lock.h"
#include "host/plugin_diagnosis.h"
#include "host/printable_text.h"
#include "host/watchdog.h"
#include "platform/com/class_objects.h"
#include "platform/ets3/device_ui_plugin.h"
#include "platform/win32/message_box.h"
#include "platform/win32/message_loop.h"

namespace {
enum HostTimer : UINT_PTR { kCancelTimer = 1, kCloseTimer = 2 };

RunContext* toolWindowRun = nullptr;

// Every fault reaches the terminal through here: the texts quote bytes of the
// project's files and of the registry, which must not reach it raw.
void PrintFault(const std::string& text) {
  std::fprintf(stderr, "ets3host: %s\n", PrintableText(text).c_str());
}

// The plug-in's dialog: a child or an owned window of the tool's window.
HWND PluginDialog(HWND toolWindow) {
  HWND child = GetWindow(toolWindow, GW_CHILD);
  return child ? child : GetWindow(toolWindow, GW_ENABLEDPOPUP);
}

void EndPluginDialog(HWND toolWindow, UINT_PTR timer) {
  KillTimer(toolWindow, timer);
  HWND dialog = PluginDialog(toolWindow);
  const bool cancel = timer == kCancelTimer;
  toolWindowRun->log.Line("host", std::string(cancel ? "cancel" : "close") +
                                      (dialog ? " the plug-in's dialog" : ": no dialog"));
  if (dialog) {
    cancel ? PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0) : PostMessageA(dialog, WM_CLOSE, 0, 0);
  }
}

// The tool's main window: it hands out GetAppProc for the registered message.
LRESULT ToolWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!toolWindowRun) return 0;
  if (message == RegisterWindowMessageA(kGetAppProcMessage)) {
    const char* request = reinterpret_cast<const char*>(lParam);
    const bool asked = request && std::strcmp(request, kLiveConnectionRequest) == 0;
    const bool answer = asked && !toolWindowRun->failures.noAppProc;
    toolWindowRun->log.Line("window", std::string(kGetAppProcMessage) + " " +
                                          QuotedText(request ? request : "") +
                                          (answer ? " -> GetAppProc" : " -> 0"));
    return answer ? reinterpret_cast<LRESULT>(&GetAppProc) : 0;
  }
  if (message == WM_TIMER && (wParam == kCancelTimer || wParam == kCloseTimer)) {
    EndPluginDialog(window, wParam);
  }
  return 0;
}

// Creates the plug-in, hands it the device and shows it; kExitPlugin when the
// plug-in cannot be created.
int DrivePlugin(RunContext& run, const std::string& progId, HWND toolWindow, HRESULT* shown) {
  CLSID clsid;
  HRESULT hr = CLSIDFromProgID(progId.c_str(), &clsid);
  ComPtr<IDeviceUiPlugin> plugin;
  if (SUCCEEDED(hr)) {
    hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IDeviceUiPlugin::kIid,
                          plugin.putVoid());
  }
  if (FAILED(hr)) {
    PrintFault(DescribeCreateFailure(progId, hr));
    return kExitPlugin;
  }
  ComPtr<IDevice> device = MakeDevice(run);
  IUnknown* objects[] = {device.get()};
  hr = plugin->SetObjects(1, objects);
  run.log.Line("plugin", "SetObjects -> " + HexResult(hr));
  *shown = plugin->Show(toolWindow);
  run.log.Line("plugin", "Show -> " + HexResult(*shown));
  return kExitOk;
}
}  // namespace

int RegisterModule(const HostOptions& options) {
  std::error_code ignored;
  const std::string path = std::filesystem::absolute(options.target, ignored).string();
  const bool registering = options.command == HostCommand::Register;
  std::string error;
  const HRESULT hr = CallServerRegistration(path, registering, &error);
  if (FAILED(hr)) {
    PrintFault(std::string(registering ? "registration" : "unregistration") + " failed for " +
               path + " (" + HexResult(hr) + ") " + error);
    return kExitPlugin;
  }
  std::printf("%s %s\n", registering ? "Registered" : "Unregistered", path.c_str());
  return kExitOk;
}

namespace {
// Refuses a session whose work could not be saved: the folder must take new files,
// the log must be a regular file or absent, and every side file must have a free name
// for its next generation.
void CheckSavable(const OpenFolder& folder, const Project& project) {
  CheckFolderWritable(folder);
  RegularFileMode(folder, kLogFileName);
  CheckNamesSavable(project, folder);
}

// The run wrote its log and save into the folder it locked; when the path given leads
// elsewhere now, the user would look for them in the wrong place.
void NoteMovedFolder(const OpenFolder& folder, bool saved) {
  if (folder.PathLeadsHere()) return;
  const std::filesystem::path where = folder.WhereNow();
  PrintFault(folder.path().string() +
             " no longer leads to the project folder this run loaded; the run's log" +
             (saved ? " and the saved project went" : " went") + " to that folder" +
             (where.empty() ? std::string() : ", now " + where.string()));
}
}  // namespace

int RunPlugin(const HostOptions& options) {
  // From the start: a project can make even the load wait (a FIFO, a slow disk).
  Watchdog watchdog(options.timeoutSeconds, kExitHung);
  Project project;
  Device* device = nullptr;
  std::optional<HostLog> log;
  // One run per folder, from the load to the end: another run's save would delete
  // files this one still names. The run reads, logs and saves in the folder it locked,
  // held open, even when the path comes to lead elsewhere.
  std::optional<FolderLock> lock;
  try {
    lock.emplace(options.target, "another ets3host run holds this project folder");
    const OpenFolder& folder = lock->folder();
    project = LoadProject(folder);
    device = project.FindDevice(options.device);
    if (!device) {
      throw ProjectError(std::string(kProjectFileName) + ": no device " + options.device);
    }
    CheckSavable(folder, project);
    log.emplace(folder);
  } catch (const ProjectError& error) {
    PrintFault(error.what());
    return kExitProject;
  }
  const Project loaded = project;
  RunContext run{project, *device, *log, options.failures};

  CoInitialize(nullptr);
  SetGetAppProcRun(&run);
  toolWindowRun = &run;
  const MessageBoxSink previousSink = SetMessageBoxSink([&run](const MessageBoxRecord& box) {
    const std::string flags = HexResult(static_cast<HRESULT>(box.flags));
    run.log.Line("messagebox", "[" + box.caption + "] flags " + flags + " " + QuotedText(box.text));
    return IDOK;
  });
  DWORD traceCookie = 0;
  CoRegisterClassObject(CLSID_PluginTrace, MakeTraceClassFactory(run).get(), CLSCTX_INPROC_SERVER,
                        REGCLS_MULTIPLEUSE, &traceCookie);
  HWND toolWindow =
      CreateWindowObject("ETS3", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, &ToolWindowProc);
  if (const auto ms = options.failures.cancelAfterMs)
    SetTimer(toolWindow, kCancelTimer, *ms, nullptr);
  if (const auto ms = options.failures.closeAfterMs)
    SetTimer(toolWindow, kCloseTimer, *ms, nullptr);

  HRESULT shown = E_FAIL;
  const int status = DrivePlugin(run, options.progId, toolWindow, &shown);

  DestroyWindow(toolWindow);
  CoRevokeClassObject(traceCookie);
  CoFreeUnusedLibraries();
  SetMessageBoxSink(previousSink);
  toolWindowRun = nullptr;
  SetGetAppProcRun(nullptr);
  CoUninitialize();
  if (status != kExitOk) return status;
  const bool changed = project != loaded;
  try {
    // A run that changed nothing writes nothing.
    if (changed) {
      const auto removed = [&log](const std::string& line) { log->Line("save", line); };
      for (const std::string& problem : SaveProject(project, *lock, loaded, {}, removed)) {
        PrintFault("saved, but " + problem);
      }
    }
  } catch (const ProjectError& error) {
    PrintFault(error.what());
    return kExitProject;
  }
  NoteMovedFolder(lock->folder(), changed);
  std::printf("Show: %s\n", HexResult(shown).c_str());
  return kExitOk;
}
