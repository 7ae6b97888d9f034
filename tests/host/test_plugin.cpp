// A tiny device plug-in for the host's tests. Its Show runs a hidden modal dialog
// which, on its first timer tick, plays the scenario named by TEST_PLUGIN_SCENARIO:
//   full       calls every kind of tool method once and ends with 1 (the default)
//   wait       does nothing; the dialog ends only when cancelled or closed
//   hang       ignores even cancel and close (for the watchdog)
//   wrong-slot calls an unnamed position of IDevice and traces its result
//   repoint    first renames what TEST_PLUGIN_RENAMES lists (lines "from", "to", ...),
//              re-pointing the project's path while the run holds it, then plays full
// Every result is traced at level 1, so the host's log shows what the plug-in saw.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "platform/com/class_objects.h"
#include "platform/com/com_class.h"
#include "platform/ets3/device.h"
#include "platform/ets3/device_ui_plugin.h"
#include "platform/ets3/live_connection.h"
#include "platform/ets3/plugin_trace.h"
#include "platform/win32/dialog.h"
#include "platform/win32/message_box.h"
#include "platform/win32/message_loop.h"

namespace {
// The class id the module registers the plug-in under; each CLSID entry in the registrar script
// below names the same value.
constexpr CLSID kTestPluginClass = GuidLiteral("{3F1C2B7A-9D4E-4A61-B5C8-7E2D0F9A6B13}");

// Registry script for the module's registration. It maps the versioned and unversioned ProgIDs to
// the class id and registers an in-process server with apartment threading. The class key is
// ForceRemove, so it is deleted whole on unregistering, while the shared CLSID key is NoRemove.
constexpr std::string_view kRegistrarScript = R"(
HKCR
{
    Vespra.TestPlugin.1 = s 'TestPlugin Class'
    {
        CLSID = s '{3F1C2B7A-9D4E-4A61-B5C8-7E2D0F9A6B13}'
    }
    Vespra.TestPlugin = s 'TestPlugin Class'
    {
        CLSID = s '{3F1C2B7A-9D4E-4A61-B5C8-7E2D0F9A6B13}'
        CurVer = s 'Vespra.TestPlugin.1'
    }
    NoRemove CLSID
    {
        ForceRemove {3F1C2B7A-9D4E-4A61-B5C8-7E2D0F9A6B13} = s 'TestPlugin Class'
        {
            ProgID = s 'Vespra.TestPlugin.1'
            InprocServer32 = s '%MODULE%'
            {
                val ThreadingModel = s 'Apartment'
            }
        }
    }
}
)";

// Builds a VARIANT by value whose integer sits in lVal but whose tag is the caller's type. For
// VT_I1 only the low byte of the same union is read, so IntegerVariant(VT_I1, 1) still carries 1.
// Nothing is allocated, so the result needs no VariantClear.
VARIANT IntegerVariant(VARTYPE type, LONG value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = type;
  v.lVal = value;
  return v;
}

// SetObjects must come before Show, because every play step reads device_. Show then blocks in the
// modal dialog until Play, a cancel or a close ends it.
class TestPlugin final : public ComClass<TestPlugin, IDeviceUiPlugin> {
 public:
  // Accepts exactly one object and keeps its IDevice. Any other count gives E_FAIL. An object
  // without IDevice returns that QueryInterface error, and device_ holds no device.
  HRESULT STDMETHODCALLTYPE SetObjects(ULONG count, IUnknown** objects) override {
    if (!objects) return E_POINTER;
    if (count != 1) return E_FAIL;
    return objects[0]->QueryInterface(IDevice::kIid, device_.putVoid());
  }

  // The trace object lives only for the length of the dialog, so traces appear only while a
  // scenario plays. If CoCreateInstance fails, trace_ stays empty and Trace writes nothing.
  HRESULT STDMETHODCALLTYPE Show(HWND parent) override {
    CoCreateInstance(CLSID_PluginTrace, nullptr, CLSCTX_ALL, IPluginTrace::kIid, trace_.putVoid());
    ComPtr<IPluginTraceSource> source;
    // The source name is set only when the trace object also offers IPluginTraceSource; otherwise
    // it is left unset.
    if (trace_.As(&source) == S_OK) source->put_SourceName(ComBstr("Vespra.TestPlugin.1").get());
    const char* scenario = std::getenv("TEST_PLUGIN_SCENARIO");
    // An unknown scenario name plays nothing, so it behaves like wait.
    scenario_ = scenario ? scenario : "full";
    // The dialog's LPARAM carries this object, so DialogProc can find the plug-in from the window.
    const INT_PTR result = DialogBoxParamA({WS_CHILD | DS_CENTER, ""}, parent, &DialogProc,
                                           reinterpret_cast<LPARAM>(this));
    trace_.reset();
    // Maps the dialog's end code to the result: 1 from Play gives S_OK, 2 from a cancel gives
    // S_FALSE, and anything else gives E_FAIL.
    return result == 1 ? S_OK : result == 2 ? S_FALSE : E_FAIL;
  }

 private:
  // The plug-in pointer is stored in GWLP_USERDATA on WM_INITDIALOG. Any message that arrives
  // before that finds no pointer and returns FALSE for default handling.
  static INT_PTR DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
    auto* self = reinterpret_cast<TestPlugin*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
    if (!self) return FALSE;
    switch (message) {
      case WM_INITDIALOG:
        // A 1 ms timer defers Play until the modal loop is running, so Play's EndDialog and
        // message box happen inside that loop rather than during creation.
        SetTimer(dialog, 1, 1, nullptr);
        return TRUE;
      case WM_SHOWWINDOW:
        // Hides the dialog each time it would be shown, so the scenario runs with no visible
        // window.
        ShowWindow(dialog, SW_HIDE);
        return TRUE;
      case WM_TIMER:
        // The timer is killed before Play, so Play runs only once, even though its message box
        // pumps messages.
        KillTimer(dialog, 1);
        self->Play(dialog);
        return TRUE;
      case WM_CLOSE:
        return self->scenario_ == "hang";  // unhandled: becomes IDCANCEL
      case WM_COMMAND:
        // A cancel ends the dialog with 2, which Show turns into S_FALSE. Under hang nothing here
        // ends the dialog.
        if (LOWORD(wParam) == IDCANCEL && self->scenario_ != "hang") EndDialog(dialog, 2);
        return TRUE;
      default:
        return FALSE;
    }
  }

  // Formats into a fixed 256-byte buffer, so vsnprintf cuts longer text. Nothing is written unless
  // a trace object exists and it reports level 1 as enabled.
  void Trace(const char* format, ...) {
    if (!trace_) return;
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    VARIANT_BOOL enabled = VARIANT_FALSE;
    if (SUCCEEDED(trace_->IsLevelEnabled(1, &enabled)) && enabled) trace_->Write(1, text);
  }

  // Only the scenarios named here end the dialog; wait and unknown names return and leave it open.
  void Play(HWND dialog) {
    if (scenario_ == "wrong-slot") {
      // Position 37 of IDevice has no name: the tool must refuse it.
      using Method = HRESULT (*)(IDevice*);
      // Reads entry 37 straight from the object's function table and calls it with the device as
      // its only argument. The returned HRESULT is traced, so the test can see what the tool
      // answered.
      Method method = (*reinterpret_cast<Method**>(device_.get()))[37];
      Trace("slot 37 %08X", static_cast<unsigned>(method(device_.get())));
      EndDialog(dialog, 1);
    } else if (scenario_ == "full" || scenario_ == "repoint") {
      if (scenario_ == "repoint") Rename();
      PlayExtData();
      PlayLists();
      PlayConnection(dialog);
      // Play waits here until the task-modal box is dismissed, and only then ends the dialog with
      // 1.
      MessageBoxA(nullptr, "done\n\n", "INFO", MB_OK | MB_TASKMODAL);
      EndDialog(dialog, 1);
    }
  }

  // Takes the lines in pairs, from then to, and traces std::rename's result for each pair (0 on
  // success). For "a\nb\nc", a is renamed to b and the unpaired c is ignored. An unset variable
  // gives no renames.
  void Rename() {
    const char* renames = std::getenv("TEST_PLUGIN_RENAMES");
    std::istringstream lines(renames ? renames : "");
    for (std::string from, to; std::getline(lines, from) && std::getline(lines, to);) {
      Trace("rename %s %d", from.c_str(), std::rename(from.c_str(), to.c_str()));
    }
  }

  // Reads the extension data under the key the device names. If the read returns a non-empty byte
  // array, its first byte is changed and the array is written back, with each HRESULT traced.
  void PlayExtData() {
    if (!device_) return Trace("no device");
    ComBstr key;
    device_->get_ExtDataKey(key.put());
    ComPtr<IDeviceExtData> extData;
    if (FAILED(device_.As(&extData))) return Trace("no ext data");
    ComVariant value;
    HRESULT hr = extData->Read(key.get(), value.get());
    // A size is taken only from a byte SAFEARRAY's first bound. Any other type, including the
    // empty variant left by a failed read, counts as 0 and stops before the write.
    const ULONG size = value->vt == (VT_ARRAY | VT_UI1) ? value->parray->rgsabound[0].cElements : 0;
    Trace("read %s %08X vt %04X size %u", key.utf8().c_str(), static_cast<unsigned>(hr), value->vt,
          static_cast<unsigned>(size));
    if (size == 0) return;
    static_cast<BYTE*>(value->parray->pvData)[0] = 0x42;
    hr = extData->Write(key.get(), *value);
    Trace("write %08X", static_cast<unsigned>(hr));
  }

  // Exercises list B's first item: its name, flag and length, then its associations. Afterwards it
  // sets a value on list A's item. List B is indexed from 1 here and list A from 0.
  void PlayLists() {
    if (!device_) return;
    ComPtr<IListB> listB;
    LONG count = 0;
    // Short-circuit evaluation means get_Count runs only after get_ListB succeeds; an empty list
    // also ends the step.
    if (FAILED(device_->get_ListB(listB.put())) || FAILED(listB->get_Count(&count)) || count < 1) {
      return Trace("no list B");
    }
    ComPtr<IListBItem> item;
    listB->get_Item(IntegerVariant(VT_I4, 1), item.put());
    ComBstr name;
    HRESULT hr = item->get_Name(name.put());
    Trace("listB 1 name %08X %s \"%s\"", static_cast<unsigned>(hr), name.get() ? "text" : "null",
          name.utf8().c_str());
    item->put_Name(ComBstr("Renamed").get());
    item->put_CommunicationFlag(0);
    ComPtr<IObjectLength> length;
    if (SUCCEEDED(item->get_LengthObject(length.put()))) length->put_Length(3);

    ComPtr<IAssociations> associations;
    ComPtr<IProject> project;
    ComPtr<IGroupAddresses> groups;
    ComPtr<IGroupAddress> group;
    // Each step runs only if the one before it succeeded, so the traced hr is the first failure or
    // the last Add's result.
    hr = item->get_Associations(associations.put());
    if (SUCCEEDED(hr)) TraceFirstAssociation(associations.get());
    if (SUCCEEDED(hr)) hr = device_->get_Project(project.put());
    if (SUCCEEDED(hr)) hr = project->get_GroupAddresses(groups.put());
    if (SUCCEEDED(hr)) hr = groups->Item(IntegerVariant(VT_I4, 2), group.put());
    // The same group address is added twice. The loop stops at the first failed Add.
    for (int i = 0; i < 2 && SUCCEEDED(hr); ++i) {
      ComPtr<IAssociation> added;
      hr = associations->Add(group.get(), added.put());
    }
    Trace("associations %08X", static_cast<unsigned>(hr));

    ComPtr<IListA> listA;
    ComPtr<IListAItem> itemA;
    if (SUCCEEDED(device_->get_ListA(listA.put())) &&
        SUCCEEDED(listA->get_Item(IntegerVariant(VT_I4, 0), itemA.put()))) {
      itemA->put_Value(IntegerVariant(VT_I1, 1));
    }
  }

  // Follows association 1 to its group address and traces the address variant's type and 16-bit
  // value. The trace is written even after a failure, showing whatever the variant holds at that
  // point.
  void TraceFirstAssociation(IAssociations* associations) {
    ComPtr<IAssociation> association;
    ComPtr<IGroupAddress> group;
    ComVariant address;
    HRESULT hr = associations->get_Item(IntegerVariant(VT_I4, 1), association.put());
    if (SUCCEEDED(hr)) hr = association->get_GroupAddress(group.put());
    if (SUCCEEDED(hr)) hr = group->get_Address(address.get());
    Trace("association 1 %08X vt %u %04X", static_cast<unsigned>(hr), address->vt, address->uiVal);
  }

  // Climbs from the dialog to the top window, asks that window for a function through a registered
  // message, and uses the function to open a live connection to the device.
  void PlayConnection(HWND dialog) {
    HWND top = dialog;
    // The WS_CHILD style decides whether to follow the parent or the owner link. The loop ends
    // when a window has neither.
    while (HWND up = (GetWindowLongA(top, GWL_STYLE) & WS_CHILD) ? GetParent(top)
                                                                 : GetWindow(top, GW_OWNER)) {
      top = up;
    }
    const auto answer = SendMessageA(top, RegisterWindowMessageA(kGetAppProcMessage), 0,
                                     reinterpret_cast<LPARAM>(kLiveConnectionRequest));
    // A zero reply means the top window did not answer the registered message.
    if (!answer) return Trace("no GetAppProc");
    auto getAppProc = reinterpret_cast<GetAppProcFunction>(answer);
    ComPtr<ILiveDeviceConnection> connection;
    HRESULT hr =
        getAppProc(device_.get(), 0, 0, -1, ILiveDeviceConnection::kIid, connection.putVoid());
    if (SUCCEEDED(hr)) hr = connection->Open();
    Trace("connection %08X", static_cast<unsigned>(hr));
    // Without an open connection, the memory calls and the address read are skipped.
    if (FAILED(hr)) return;
    const BYTE select[7] = {2, 0, 0, 0, 0, 0, 0};
    const BYTE window[8] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
    const BYTE finish[1] = {4};
    // The writes and the confirm run in this fixed order, followed by Close. None of their results
    // is traced, only the individual address read afterwards.
    connection->WriteMemory(2, 0xF123, 7, select, 0, 0);
    connection->ConfirmMemory(2, 0xF123, 7, select);
    connection->WriteMemory(2, 0x0108, 8, window, 0, 0);
    connection->WriteMemory(2, 0xF123, 1, finish, 0, 0);
    connection->Close();
    ComVariant address;
    device_->get_IndividualAddress(address.get());
    Trace("address vt %u %04X", address->vt, address->uiVal);
  }

  ComPtr<IDevice> device_;
  ComPtr<IPluginTrace> trace_;
  std::string scenario_;
};

const bool registered =
    ThisServerModule().AddClass({kTestPluginClass, &TestPlugin::CreateInstance, kRegistrarScript});
}  // namespace
