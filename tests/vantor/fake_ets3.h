// An in-memory stand-in for the engineering tool's side of one device: its lists,
// flags, associations, group addresses, extension data and live connection, with
// switches for the failures the plug-in must survive. Every change is logged.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/com/com_class.h"
#include "platform/ets3/device.h"
#include "platform/ets3/live_connection.h"
#include "platform/win32/window.h"

struct FakeProject {
  struct ListBObject {
    SHORT number = 0;
    std::optional<std::string> name;  // nothing: a null name
    std::array<bool, 5> flags{};      // communication, read, write, transmit, update
    LONG priority = 0;
    LONG length = 0;
    std::vector<std::uint16_t> associations;
  };
  struct ListAEntry {
    std::optional<std::string> name;
    LONG value = 0;
    VARTYPE lastPutType = VT_EMPTY;
  };
  enum Flag { Communication, Read, Write, Transmit, Update };

  std::vector<ListAEntry> listA;
  std::vector<ListBObject> listB;  // item i is listB[i - 1]
  std::vector<std::uint16_t> groupAddresses;
  std::optional<std::vector<std::uint8_t>> extData;  // nothing: VT_NULL
  std::string extDataKey = "VANTOR-KEY";
  VARIANT individualAddress{};

  // Failure switches.
  bool extDataKeyFails = false;
  bool extDataReadFails = false;
  bool extDataWriteFails = false;
  bool extDataOtherType = false;
  bool nameReadFails = false;
  bool groupAddressFails = false;
  bool connectionOpenFails = false;

  std::vector<std::string> log;           // project changes and connection calls, in order
  std::vector<std::string> declaredKeys;  // DeclareExtData calls
  int connectionsMade = 0;
  std::optional<bool> dialogVisibleAfterShow;
  bool connectionOpen = false;
};

// The device object (IDevice and IDeviceExtData) over a project.
ComPtr<IUnknown> MakeFakeDevice(std::shared_ptr<FakeProject> project);
// A device that offers IDevice only.
ComPtr<IUnknown> MakeDeviceWithoutExtData(std::shared_ptr<FakeProject> project);
// An object that is no device.
ComPtr<IUnknown> MakeNotADevice();

// The tool's main window: it answers the registered message with a GetAppProc that
// makes a live connection to the project's device, or with 0 when `answer` is false.
HWND MakeToolWindow(std::shared_ptr<FakeProject> project, bool answer);

// Acts once on the plug-in's dialog (the window's first child) after `milliseconds`:
// closes it, sends its Cancel command, or shows it (and records whether it then stood
// visible in FakeProject::dialogVisibleAfterShow).
enum class DialogAction { Close, Cancel, Show };
void ActOnDialogLater(HWND toolWindow, unsigned milliseconds, DialogAction action);
