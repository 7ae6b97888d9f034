// The engineering tool's side of one device for the plug-in's tests: the stand-in
// host's own object model (device, lists, associations, group addresses, live
// connection) over a project in memory, with the host's failure switches. The model's
// log goes to a file in a folder of the tool's own, from which the test reads it back.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/ets3_objects.h"
#include "host/run_context.h"
#include "platform/win32/window.h"

class FakeTool {
 public:
  // A project with one device whose extension-data key "VANTOR-KEY" is declared
  // without data; the test fills in the rest.
  FakeTool();
  ~FakeTool();
  FakeTool(const FakeTool&) = delete;
  FakeTool& operator=(const FakeTool&) = delete;

  Project project;
  Failures failures;
  Device& device() { return project.devices.front(); }
  // The device's extension data under its key.
  std::optional<std::vector<std::uint8_t>>& extData();
  RunContext& run() { return run_; }

  // The model's log lines of `category` ("project", "connection") since the last
  // ClearLog, without the category.
  std::vector<std::string> Log(std::string_view category) const;
  void ClearLog();

  // Whether the plug-in's dialog stood visible after ActOnDialogLater showed it.
  std::optional<bool> dialogVisibleAfterShow;

 private:
  std::filesystem::path folder_;
  HostLog log_;
  RunContext run_;
  std::size_t logStart_ = 0;
};

// The device object (IDevice, and IDeviceExtData unless failures.noExtData).
ComPtr<IUnknown> MakeFakeDevice(FakeTool& tool);
// An object that is no device.
ComPtr<IUnknown> MakeNotADevice(FakeTool& tool);

// The tool's main window: it answers the registered message with the tool's
// GetAppProc, which makes a live connection to the tool's device, or with 0 when
// failures.noAppProc is set.
HWND MakeToolWindow(FakeTool& tool);

// Acts once on the plug-in's dialog (the window's first child) after `milliseconds`:
// closes it, sends its Cancel command, or shows it (and records whether it then stood
// visible in FakeTool::dialogVisibleAfterShow).
enum class DialogAction { Close, Cancel, Show };
void ActOnDialogLater(HWND toolWindow, unsigned milliseconds, DialogAction action);
