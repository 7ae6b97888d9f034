// MyDeviceUi: the plug-in object the engineering tool creates for the chosen device.
// It holds the device from SetObjects and runs the hidden dialog in Show.
#pragma once

#include <string>
#include <vector>

#include "platform/com/com_class.h"
#include "platform/com/ole_interfaces.h"
#include "platform/ets3/device.h"
#include "platform/ets3/device_ui_plugin.h"
#include "vantor/plugin_trace.h"

inline constexpr CLSID CLSID_MyDeviceUi = GuidLiteral("{6CF7EF90-CC6A-4561-8CEB-2CFD236FE616}");
// The single page id that GetPages returns.
inline constexpr CLSID CLSID_MyDevicePage = GuidLiteral("{60BBB0EC-18EA-46ED-953A-7A0DB26082CE}");
// Passed to trace_.create in the constructor.
inline constexpr const char* kMyDeviceUiProgId = "Vantor.MyDeviceUi.1";

// Of its four interfaces only SetObjects and Show carry the run; the context-menu commands just
// show a message box.
class MyDeviceUi final : public ComClass<MyDeviceUi, IContextMenu, ISpecifyPropertyPages,
                                         IDeviceUiPlugin, ISupportErrorInfo> {
 public:
  MyDeviceUi();
  ~MyDeviceUi();

  // IDeviceUiPlugin
  HRESULT STDMETHODCALLTYPE SetObjects(ULONG count, IUnknown** objects) override;
  HRESULT STDMETHODCALLTYPE Show(HWND parent) override;

  // IContextMenu
  HRESULT STDMETHODCALLTYPE QueryContextMenu(HMENU menu, UINT index, UINT firstCommand,
                                             UINT lastCommand, UINT flags) override;
  // Only integer verbs 0 and 1 reach a command; a string verb gets E_NOTIMPL.
  HRESULT STDMETHODCALLTYPE InvokeCommand(CMINVOKECOMMANDINFO* info) override;
  HRESULT STDMETHODCALLTYPE GetCommandString(std::uintptr_t command, UINT type, UINT* reserved,
                                             LPSTR name, UINT size) override;

  // ISpecifyPropertyPages
  HRESULT STDMETHODCALLTYPE GetPages(CAUUID* pages) override;

  // ISupportErrorInfo
  HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override;

 private:
  void ReleaseObjects();
  HRESULT DoThisCommand();
  HRESULT DoThatCommand();

  // Created in the constructor and released last in the destructor.
  PluginTraceLog trace_;
  ComPtr<IDevice> device_;
  // Queried from device_; Show refuses to start without it, since nothing could be saved.
  ComPtr<IDeviceExtData> extData_;
  // Holds every object SetObjects was handed, even when a count other than one makes it fail.
  std::vector<ComPtr<IUnknown>> objects_;
};
