// The plug-in object: the device it is handed, and the run of its hidden dialog.
#include "vantor/my_device_ui.h"

#include <new>

#include "platform/com/task_memory.h"
#include "platform/win32/message_box.h"
#include "vantor/plugin_dialog.h"

namespace {

// The name under which the blob lies in a device's extension data. It belongs to the
// module, not to one object: a device that cannot tell it is served under the name
// the last device gave.
std::string& ExtDataKey() {
  static std::string key;
  return key;
}

}  // namespace

MyDeviceUi::MyDeviceUi() { trace_.create(kMyDeviceUiProgId); }

MyDeviceUi::~MyDeviceUi() {
  ReleaseObjects();
  extData_.reset();
  device_.reset();
  trace_.release();
}

void MyDeviceUi::ReleaseObjects() { objects_.clear(); }

// The previous device is let go before anything else, so that a failed call can never
// leave it to be read or written; a missing object changes nothing.
HRESULT MyDeviceUi::SetObjects(ULONG count, IUnknown** objects) {
  if (objects == nullptr) return E_POINTER;
  for (ULONG i = 0; i < count; ++i) {
    if (objects[i] == nullptr) return E_POINTER;
  }
  ReleaseObjects();
  extData_.reset();
  device_.reset();
  try {
    objects_.reserve(count);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  for (ULONG i = 0; i < count; ++i) objects_.emplace_back(objects[i]);
  if (count != 1) return E_FAIL;

  HRESULT hr = objects_[0].As(&device_);
  if (FAILED(hr)) {
    device_.reset();
    LogError(&trace_, kTraceLevel, "Failed to get IDevice interface [%08X]",
             static_cast<unsigned>(hr));
    return S_OK;
  }
  hr = device_.As(&extData_);
  if (FAILED(hr)) {
    extData_.reset();
    LogError(&trace_, kTraceLevel, "Failed to get IDeviceExtData interface [%08X]",
             static_cast<unsigned>(hr));
  }
  ComBstr key;
  if (SUCCEEDED(device_->get_ExtDataKey(key.put()))) ExtDataKey() = key.utf8();
  return S_OK;
}

// A run that could never save is not started: the user's edits would be lost.
HRESULT MyDeviceUi::Show(HWND parent) {
  if (!device_ || !extData_) {
    LogError(&trace_, kTraceLevel, "No device to show");
    return E_FAIL;
  }
  const PluginRunSetup setup{objects_.front(), extData_, ExtDataKey(), &trace_};
  switch (RunPluginDialog(parent, setup)) {
    case kRunDone:
      return S_OK;
    case kRunCancelled:
      return S_FALSE;
    case kRunRefused:
      return E_ACCESSDENIED;
    default:
      return E_FAIL;
  }
}

HRESULT MyDeviceUi::QueryContextMenu(HMENU menu, UINT index, UINT firstCommand, UINT, UINT) {
  InsertMenuA(menu, index, MF_STRING | MF_BYPOSITION, firstCommand, "Plugin - Do this");
  InsertMenuA(menu, index + 1, MF_STRING | MF_BYPOSITION, firstCommand + 1, "Plugin - Do that");
  return E_NOTIMPL;
}

HRESULT MyDeviceUi::InvokeCommand(CMINVOKECOMMANDINFO* info) {
  if (info == nullptr || !IS_INTRESOURCE(info->lpVerb)) return E_NOTIMPL;
  switch (reinterpret_cast<std::uintptr_t>(info->lpVerb)) {
    case 0:
      return DoThisCommand();
    case 1:
      return DoThatCommand();
    default:
      return E_NOTIMPL;
  }
}

HRESULT MyDeviceUi::DoThisCommand() {
  MessageBoxA(nullptr, "I did it!", "Plugin", MB_OK | MB_TASKMODAL);
  return S_OK;
}

HRESULT MyDeviceUi::DoThatCommand() {
  MessageBoxA(nullptr, "I give up!", "Plugin", MB_OK | MB_TASKMODAL);
  return E_FAIL;
}

HRESULT MyDeviceUi::GetCommandString(std::uintptr_t, UINT, UINT*, LPSTR, UINT) { return E_NOTIMPL; }

HRESULT MyDeviceUi::GetPages(CAUUID* pages) {
  if (pages == nullptr) return E_POINTER;
  pages->cElems = 0;
  pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID)));
  if (pages->pElems == nullptr) return E_OUTOFMEMORY;
  pages->pElems[0] = CLSID_MyDevicePage;
  pages->cElems = 1;
  return S_OK;
}

HRESULT MyDeviceUi::InterfaceSupportsErrorInfo(REFIID) { return S_FALSE; }
