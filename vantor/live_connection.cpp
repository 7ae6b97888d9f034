// The live connection to the device, made through the function that the tool's main
// window hands out, and the device's individual address.
#include "platform/win32/system.h"
#include "vantor/ets_device_access.h"

namespace {

// The tool needs this long after it has made a connection before the connection opens.
constexpr DWORD kConnectionSettleMilliseconds = 1000;
constexpr LONG kWriteMode = 2;
constexpr std::uint16_t kNoAddress = 0xFFFF;

HWND TopLevelWindow(HWND window) {
  while (HWND above = GetParent(window)) window = above;
  return window;
}

// The low 16 bits of an integer value; nothing for any other type.
std::optional<std::uint16_t> Low16(const VARIANT& value) {
  switch (value.vt) {
    case VT_I1:
    case VT_UI1:
      return value.bVal;
    case VT_I2:
    case VT_UI2:
      return static_cast<std::uint16_t>(value.uiVal);
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
      return static_cast<std::uint16_t>(value.ulVal & 0xFFFF);
    case VT_I8:
    case VT_UI8:
      return static_cast<std::uint16_t>(value.ullVal & 0xFFFF);
    default:
      return std::nullopt;
  }
}

}  // namespace

EtsDeviceAccess::~EtsDeviceAccess() {
  if (open_) CloseLiveConnection();
  connection_.reset();
}

int EtsDeviceAccess::OpenLiveConnection() {
  const auto d = device();
  if (!d) return 1;
  static const UINT message = RegisterWindowMessageA(kGetAppProcMessage);
  const LRESULT answer = SendMessageA(TopLevelWindow(dialog_), message, 0,
                                      reinterpret_cast<LPARAM>(kLiveConnectionRequest));
  if (answer == 0) return 1;
  if (!connection_) {
    const auto getAppProc = reinterpret_cast<GetAppProcFunction>(answer);
    const HRESULT hr =
        getAppProc(d.get(), 0, 0, -1, ILiveDeviceConnection::kIid, connection_.putVoid());
    Sleep(kConnectionSettleMilliseconds);
    if (FAILED(hr) || !connection_) {
      connection_.reset();
      return 1;
    }
  }
  if (FAILED(connection_->Open())) return 1;
  open_ = true;
  return 0;
}

void EtsDeviceAccess::CloseLiveConnection() {
  if (connection_) connection_->Close();
  open_ = false;
}

// Without the device nothing is written and the command goes on as usual; only a
// missing connection fails the command.
bool EtsDeviceAccess::WriteLive(const LiveWrite& write) {
  if (!device()) return true;
  if (!connection_) return false;
  const auto length = static_cast<DWORD>(write.data.size());
  connection_->WriteMemory(kWriteMode, write.address, length, write.data.data(), 0, 0);
  if (write.confirm)
    connection_->ConfirmMemory(kWriteMode, write.address, length, write.data.data());
  return true;
}

int EtsDeviceAccess::ReadPhysicalAddress(std::uint16_t& address) {
  const auto d = device();
  if (!d) return 1;
  ComVariant value;
  if (FAILED(d->get_IndividualAddress(value.get()))) {
    address = kNoAddress;
    return 1;
  }
  if (value->vt == VT_EMPTY) {
    address = kNoAddress;
  } else if (const auto low = Low16(*value)) {
    address = *low;
  } else {
    LogError(trace_, kTraceLevel, "Unexpected variant type %08X", static_cast<unsigned>(value->vt));
    address = kNoAddress;
  }
  return 0;
}
