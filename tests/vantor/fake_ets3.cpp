// The plug-in tests' tool: the host's object model, a tool window and the log read back.
#include "tests/vantor/fake_ets3.h"

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <map>

#include "host/folder_file.h"
#include "platform/win32/message_loop.h"

namespace {

namespace fs = std::filesystem;

// The key that OneDeviceProject's single device declares. Its entry is created with a default
// value, so a test sets the bytes through extData() before using them.
constexpr const char* kExtDataKey = "VANTOR-KEY";

// Each folder name joins the process id with a per-process counter. For example, pid 4211 gives
// vantor-tool-4211-0 and then vantor-tool-4211-1, so parallel test processes and several FakeTools
// in one process never share a log. remove_all clears what an earlier process with the same pid
// left behind.
fs::path FreshFolder() {
  static std::atomic<int> count = 0;
  const fs::path folder = fs::temp_directory_path() / ("vantor-tool-" + std::to_string(::getpid()) +
                                                       "-" + std::to_string(count++));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

Project OneDeviceProject() {
  Project project;
  Device device;
  device.id = "dev";
  device.extDataKey = kExtDataKey;
  // operator[] creates the entry under the declared key, so lookups by extDataKey find it from the
  // start.
  device.extData[kExtDataKey] = {};
  project.devices.push_back(std::move(device));
  return project;
}

// A missing or unreadable file yields an empty vector, because the first getline already fails.
std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The window procedure gets only an HWND, so this map leads it back to its FakeTool.
// MakeToolWindow adds entries and WM_DESTROY erases them.
std::map<HWND, FakeTool*>& ToolWindows() {
  static std::map<HWND, FakeTool*> windows;
  return windows;
}

// One timer per dialog action, the action's value above this base.
constexpr UINT_PTR kDialogActionTimer = 70;

void ActOnDialog(HWND window, DialogAction action) {
  // The plug-in's dialog is taken to be the tool window's first child.
  HWND dialog = GetWindow(window, GW_CHILD);
  switch (action) {
    case DialogAction::Close:
      PostMessageA(dialog, WM_CLOSE, 0, 0);
      break;
    case DialogAction::Cancel:
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      break;
    case DialogAction::Show:
      ShowWindow(dialog, SW_SHOW);
      // The style bit is read back after ShowWindow, so the test sees whether the dialog really
      // became visible.
      ToolWindows()[window]->dialogVisibleAfterShow =
          (static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)) & WS_VISIBLE) != 0;
      break;
  }
}

LRESULT ToolWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The message id is registered once, on the first message, and reused afterwards.
  static const UINT getAppProc = RegisterWindowMessageA(kGetAppProcMessage);
  if (message == WM_DESTROY) {
    ToolWindows().erase(window);
    // Clears the run context that an earlier getAppProc answer installed, so the destroyed
    // window's tool is no longer used.
    SetGetAppProcRun(nullptr);
  }
  // Timer ids are kDialogActionTimer + 1 + action: 71 is Close, 72 is Cancel and 73 is Show. Any
  // other timer falls through to DefWindowProcA. The timer is killed first, so each action happens
  // once.
  if (message == WM_TIMER && wParam > kDialogActionTimer &&
      wParam <= kDialogActionTimer + 1 + static_cast<UINT_PTR>(DialogAction::Show)) {
    KillTimer(window, wParam);
    ActOnDialog(window, static_cast<DialogAction>(wParam - kDialogActionTimer - 1));
    return 0;
  }
  if (message == getAppProc) {
    const auto found = ToolWindows().find(window);
    // lParam carries the request string. The answer is 0 for an unregistered window, for a tool
    // with noAppProc set, or for any request other than kLiveConnectionRequest.
    if (found == ToolWindows().end() || found->second->failures.noAppProc ||
        std::string(reinterpret_cast<const char*>(lParam)) != kLiveConnectionRequest) {
      return 0;
    }
    // This tool's run context is installed before GetAppProc's address is returned, so the
    // caller's later calls act on this tool.
    SetGetAppProcRun(&found->second->run());
    return reinterpret_cast<LRESULT>(&GetAppProc);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// Members initialise in header order: project, folder_, log_, then run_. run_ holds the project's
// first device and log_, so reordering the declarations would bind it to objects not yet built.
FakeTool::FakeTool()
    : project(OneDeviceProject()),
      folder_(FreshFolder()),
      log_(OpenFolder(folder_)),
      run_{project, project.devices.front(), log_, failures} {}

// Removes the folder and the log file in it.
FakeTool::~FakeTool() { fs::remove_all(folder_); }

std::optional<std::vector<std::uint8_t>>& FakeTool::extData() {
  // operator[] creates an entry if the key was changed to one that has none.
  return device().extData[device().extDataKey].bytes;
}

std::vector<std::string> FakeTool::Log(std::string_view category) const {
  // The whole file is reread on every call. Lines before logStart_ are skipped and the "category:
  // " prefix is cut, so "project: DeclareExtData \"K\"" becomes "DeclareExtData \"K\"".
  const std::vector<std::string> all = ReadLines(folder_ / kLogFileName);
  const std::string prefix = std::string(category) + ": ";
  std::vector<std::string> lines;
  for (std::size_t i = logStart_; i < all.size(); ++i) {
    if (all[i].starts_with(prefix)) lines.push_back(all[i].substr(prefix.size()));
  }
  return lines;
}

// The log is not truncated. Only the current line count is remembered, and Log starts after it.
void FakeTool::ClearLog() { logStart_ = ReadLines(folder_ / kLogFileName).size(); }

ComPtr<IUnknown> MakeFakeDevice(FakeTool& tool) {
  // detach hands the created object's reference to Adopt, which takes it over.
  return ComPtr<IUnknown>::Adopt(MakeDevice(tool.run()).detach());
}

ComPtr<IUnknown> MakeNotADevice(FakeTool& tool) {
  return ComPtr<IUnknown>::Adopt(MakeProject(tool.run()).detach());
}

HWND MakeToolWindow(FakeTool& tool) {
  HWND window = CreateWindowObject("ETS3", WS_OVERLAPPEDWINDOW, nullptr, ToolWindowProcedure);
  // Registers the window before any message can need its tool.
  ToolWindows()[window] = &tool;
  return window;
}

void ActOnDialogLater(HWND toolWindow, unsigned milliseconds, DialogAction action) {
  // Reusing an action's timer id replaces a pending timer for that same action. WM_TIMER reaches
  // ToolWindowProcedure because no callback is given.
  SetTimer(toolWindow, kDialogActionTimer + 1 + static_cast<UINT_PTR>(action), milliseconds,
           nullptr);
}
