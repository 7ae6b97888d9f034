// The fake tool's objects.
#include "tests/vantor/fake_ets3.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "platform/com/bstr.h"
#include "platform/com/safearray.h"
#include "platform/win32/message_loop.h"

namespace {

using Project = std::shared_ptr<FakeProject>;

std::optional<LONG> IndexOf(const VARIANT& index) {
  if (index.vt != VT_I4) return std::nullopt;
  return index.lVal;
}

template <class Collection>
LONG Count(const Collection& c) {
  return static_cast<LONG>(c.size());
}

std::string Hex16(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X", value);
  return text;
}

class FakeLength final : public ComClass<FakeLength, IObjectLength> {
 public:
  FakeLength(Project p, std::size_t i) : p_(std::move(p)), i_(i) {}
  HRESULT STDMETHODCALLTYPE put_Length(LONG length) override {
    p_->listB[i_].length = length;
    p_->log.push_back("length " + std::to_string(i_ + 1) + " " + std::to_string(length));
    return S_OK;
  }

 private:
  Project p_;
  std::size_t i_;
};

class FakeGroupAddress final : public ComClass<FakeGroupAddress, IGroupAddress> {
 public:
  FakeGroupAddress(Project p, std::uint16_t address) : p_(std::move(p)), address_(address) {}
  HRESULT STDMETHODCALLTYPE get_Address(VARIANT* address) override {
    if (p_->groupAddressFails) return E_FAIL;
    if (address->vt != VT_UI2) return DISP_E_TYPEMISMATCH;
    address->uiVal = address_;
    return S_OK;
  }
  std::uint16_t address() const { return address_; }

 private:
  Project p_;
  std::uint16_t address_;
};

class FakeGroupAddresses final : public ComClass<FakeGroupAddresses, IGroupAddresses> {
 public:
  explicit FakeGroupAddresses(Project p) : p_(std::move(p)) {}
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    *count = Count(p_->groupAddresses);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Item(VARIANT index, IGroupAddress** address) override {
    const auto k = IndexOf(index);
    if (!k || *k < 1 || *k > Count(p_->groupAddresses)) return E_INVALIDARG;
    *address = FakeGroupAddress::Make(p_, p_->groupAddresses[*k - 1]).detach();
    return S_OK;
  }

 private:
  Project p_;
};

class FakeProjectObject final : public ComClass<FakeProjectObject, IProject> {
 public:
  explicit FakeProjectObject(Project p) : p_(std::move(p)) {}
  HRESULT STDMETHODCALLTYPE get_GroupAddresses(IGroupAddresses** addresses) override {
    *addresses = FakeGroupAddresses::Make(p_).detach();
    return S_OK;
  }

 private:
  Project p_;
};

class FakeAssociation final : public ComClass<FakeAssociation, IAssociation> {
 public:
  FakeAssociation(Project p, std::uint16_t address) : p_(std::move(p)), address_(address) {}
  HRESULT STDMETHODCALLTYPE get_Kind(LONG* kind) override {
    *kind = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_GroupAddress(IGroupAddress** address) override {
    *address = FakeGroupAddress::Make(p_, address_).detach();
    return S_OK;
  }

 private:
  Project p_;
  std::uint16_t address_;
};

class FakeAssociations final : public ComClass<FakeAssociations, IAssociations> {
 public:
  FakeAssociations(Project p, std::size_t i) : p_(std::move(p)), i_(i) {}
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    *count = Count(p_->listB[i_].associations);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, IAssociation** association) override {
    const auto& list = p_->listB[i_].associations;
    const auto j = IndexOf(index);
    if (!j || *j < 1 || *j > Count(list)) return E_INVALIDARG;
    *association = FakeAssociation::Make(p_, list[*j - 1]).detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Add(IGroupAddress* address, IAssociation** added) override {
    const auto value = static_cast<FakeGroupAddress*>(address)->address();
    auto& list = p_->listB[i_].associations;
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
    p_->log.push_back("associate " + std::to_string(i_ + 1) + " " + Hex16(value));
    *added = FakeAssociation::Make(p_, value).detach();
    return S_OK;
  }

 private:
  Project p_;
  std::size_t i_;
};

class FakeListBItem final : public ComClass<FakeListBItem, IListBItem> {
 public:
  FakeListBItem(Project p, std::size_t i) : p_(std::move(p)), i_(i) {}
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
    if (p_->nameReadFails) return E_FAIL;
    const auto& n = object().name;
    *name = n ? SysAllocStringUtf8(*n) : nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override {
    object().name = Utf8FromBstr(name);
    p_->log.push_back("name " + std::to_string(i_ + 1) + " " + *object().name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Priority(LONG* priority) override {
    *priority = object().priority;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_WriteFlag(VARIANT_BOOL* set) override {
    return get(FakeProject::Write, set);
  }
  HRESULT STDMETHODCALLTYPE put_WriteFlag(VARIANT_BOOL set) override {
    return put(FakeProject::Write, set);
  }
  HRESULT STDMETHODCALLTYPE get_ReadFlag(VARIANT_BOOL* set) override {
    return get(FakeProject::Read, set);
  }
  HRESULT STDMETHODCALLTYPE put_ReadFlag(VARIANT_BOOL set) override {
    return put(FakeProject::Read, set);
  }
  HRESULT STDMETHODCALLTYPE get_TransmitFlag(VARIANT_BOOL* set) override {
    return get(FakeProject::Transmit, set);
  }
  HRESULT STDMETHODCALLTYPE put_TransmitFlag(VARIANT_BOOL set) override {
    return put(FakeProject::Transmit, set);
  }
  HRESULT STDMETHODCALLTYPE get_UpdateFlag(VARIANT_BOOL* set) override {
    return get(FakeProject::Update, set);
  }
  HRESULT STDMETHODCALLTYPE put_UpdateFlag(VARIANT_BOOL set) override {
    return put(FakeProject::Update, set);
  }
  HRESULT STDMETHODCALLTYPE get_CommunicationFlag(VARIANT_BOOL* set) override {
    return get(FakeProject::Communication, set);
  }
  HRESULT STDMETHODCALLTYPE put_CommunicationFlag(VARIANT_BOOL set) override {
    return put(FakeProject::Communication, set);
  }
  HRESULT STDMETHODCALLTYPE get_Associations(IAssociations** associations) override {
    *associations = FakeAssociations::Make(p_, i_).detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_LengthObject(IObjectLength** length) override {
    *length = FakeLength::Make(p_, i_).detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Number(SHORT* number) override {
    *number = object().number;
    return S_OK;
  }

 private:
  FakeProject::ListBObject& object() { return p_->listB[i_]; }
  HRESULT get(FakeProject::Flag flag, VARIANT_BOOL* set) {
    *set = object().flags[flag] ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT put(FakeProject::Flag flag, VARIANT_BOOL set) {
    if (object().flags[flag] != (set != 0)) {
      p_->log.push_back("flag " + std::to_string(i_ + 1) + " " + std::to_string(flag) + "=" +
                        std::to_string(set != 0));
    }
    object().flags[flag] = set != 0;
    return S_OK;
  }
  Project p_;
  std::size_t i_;
};

class FakeListB final : public ComClass<FakeListB, IListB> {
 public:
  explicit FakeListB(Project p) : p_(std::move(p)) {}
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    *count = Count(p_->listB);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, IListBItem** item) override {
    const auto i = IndexOf(index);
    if (!i || *i < 1 || *i > Count(p_->listB)) return E_INVALIDARG;
    *item = FakeListBItem::Make(p_, static_cast<std::size_t>(*i - 1)).detach();
    return S_OK;
  }

 private:
  Project p_;
};

class FakeListAItem final : public ComClass<FakeListAItem, IListAItem> {
 public:
  FakeListAItem(Project p, std::size_t i) : p_(std::move(p)), i_(i) {}
  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
    if (p_->nameReadFails) return E_FAIL;
    const auto& n = p_->listA[i_].name;
    *name = n ? SysAllocStringUtf8(*n) : nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override {
    p_->listA[i_].name = Utf8FromBstr(name);
    p_->log.push_back("nameA " + std::to_string(i_) + " " + *p_->listA[i_].name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Value(VARIANT* value) override {
    value->vt = VT_I4;
    value->lVal = p_->listA[i_].value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Value(VARIANT value) override {
    auto& entry = p_->listA[i_];
    entry.value = value.vt == VT_I1 ? value.cVal : value.lVal;
    entry.lastPutType = value.vt;
    p_->log.push_back("value " + std::to_string(i_) + " " + std::to_string(entry.value));
    return S_OK;
  }

 private:
  Project p_;
  std::size_t i_;
};

class FakeListA final : public ComClass<FakeListA, IListA> {
 public:
  explicit FakeListA(Project p) : p_(std::move(p)) {}
  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    *count = Count(p_->listA);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, IListAItem** item) override {
    const auto i = IndexOf(index);
    if (!i || *i < 0 || *i >= Count(p_->listA)) return E_INVALIDARG;
    *item = FakeListAItem::Make(p_, static_cast<std::size_t>(*i)).detach();
    return S_OK;
  }

 private:
  Project p_;
};

// The device's calls, shared by the device with and without extension data.
class DeviceCalls {
 public:
  explicit DeviceCalls(Project p) : p_(std::move(p)) {}
  HRESULT declare(BSTR name) {
    p_->declaredKeys.push_back(Utf8FromBstr(name));
    return S_OK;
  }
  HRESULT project(IProject** project) {
    *project = FakeProjectObject::Make(p_).detach();
    return S_OK;
  }
  HRESULT key(BSTR* key) {
    if (p_->extDataKeyFails) return E_FAIL;
    *key = SysAllocStringUtf8(p_->extDataKey);
    return S_OK;
  }
  HRESULT address(VARIANT* address) { return VariantCopy(address, &p_->individualAddress); }
  HRESULT listB(IListB** list) {
    *list = FakeListB::Make(p_).detach();
    return S_OK;
  }
  HRESULT listA(IListA** list) {
    *list = FakeListA::Make(p_).detach();
    return S_OK;
  }
  Project p_;
};

#define VANTOR_FAKE_DEVICE_CALLS                                                                \
  HRESULT STDMETHODCALLTYPE DeclareExtData(BSTR name) override { return calls_.declare(name); } \
  HRESULT STDMETHODCALLTYPE get_Project(IProject** p) override { return calls_.project(p); }    \
  HRESULT STDMETHODCALLTYPE get_ExtDataKey(BSTR* k) override { return calls_.key(k); }          \
  HRESULT STDMETHODCALLTYPE get_IndividualAddress(VARIANT* a) override {                        \
    return calls_.address(a);                                                                   \
  }                                                                                             \
  HRESULT STDMETHODCALLTYPE get_ListB(IListB** l) override { return calls_.listB(l); }          \
  HRESULT STDMETHODCALLTYPE get_ListA(IListA** l) override { return calls_.listA(l); }

class FakeDevice final : public ComClass<FakeDevice, IDevice, IDeviceExtData> {
 public:
  explicit FakeDevice(Project p) : calls_(std::move(p)) {}
  VANTOR_FAKE_DEVICE_CALLS
  HRESULT STDMETHODCALLTYPE Read(BSTR name, VARIANT* value) override {
    auto& p = *calls_.p_;
    if (p.extDataReadFails || Utf8FromBstr(name) != p.extDataKey) return E_FAIL;
    if (p.extDataOtherType) {
      value->vt = VT_BSTR;
      value->bstrVal = SysAllocStringUtf8("text");
    } else if (!p.extData) {
      value->vt = VT_NULL;
    } else {
      SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(p.extData->size()));
      void* data = nullptr;
      SafeArrayAccessData(array, &data);
      std::copy(p.extData->begin(), p.extData->end(), static_cast<std::uint8_t*>(data));
      SafeArrayUnaccessData(array);
      value->vt = VT_ARRAY | VT_UI1;
      value->parray = array;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Write(BSTR name, VARIANT value) override {
    auto& p = *calls_.p_;
    if (p.extDataWriteFails) return E_ACCESSDENIED;
    if (value.vt != (VT_ARRAY | VT_UI1) || Utf8FromBstr(name) != p.extDataKey) return E_INVALIDARG;
    void* data = nullptr;
    SafeArrayAccessData(value.parray, &data);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    p.extData.emplace(bytes, bytes + value.parray->rgsabound[0].cElements);
    SafeArrayUnaccessData(value.parray);
    p.log.push_back("extdata " + std::to_string(p.extData->size()));
    return S_OK;
  }

 private:
  DeviceCalls calls_;
};

class DeviceWithoutExtData final : public ComClass<DeviceWithoutExtData, IDevice> {
 public:
  explicit DeviceWithoutExtData(Project p) : calls_(std::move(p)) {}
  VANTOR_FAKE_DEVICE_CALLS
 private:
  DeviceCalls calls_;
};

class NotADevice final : public ComClass<NotADevice, IProject> {
 public:
  HRESULT STDMETHODCALLTYPE get_GroupAddresses(IGroupAddresses**) override { return E_NOTIMPL; }
};

class FakeConnection final : public ComClass<FakeConnection, ILiveDeviceConnection> {
 public:
  explicit FakeConnection(Project p) : p_(std::move(p)) {}
  HRESULT STDMETHODCALLTYPE Open() override {
    p_->log.push_back("open");
    if (p_->connectionOpenFails) return E_FAIL;
    p_->connectionOpen = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Close() override {
    p_->log.push_back("close");
    p_->connectionOpen = false;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE WriteMemory(LONG mode, DWORD address, DWORD length, const BYTE*, LONG,
                                        LONG) override {
    p_->log.push_back("write " + std::to_string(mode) + " " + Hex16(address) + " " +
                      std::to_string(length));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ConfirmMemory(LONG mode, DWORD address, DWORD length,
                                          const BYTE*) override {
    p_->log.push_back("confirm " + std::to_string(mode) + " " + Hex16(address) + " " +
                      std::to_string(length));
    return S_OK;
  }

 private:
  Project p_;
};

std::map<HWND, std::pair<Project, bool>>& ToolWindows() {
  static std::map<HWND, std::pair<Project, bool>> windows;
  return windows;
}
Project gConnectingProject;

HRESULT FakeGetAppProc(IDevice*, LONG, LONG, LONG, REFIID iid, void** connection) {
  if (!(iid == ILiveDeviceConnection::kIid) || !gConnectingProject) return E_NOINTERFACE;
  ++gConnectingProject->connectionsMade;
  *connection =
      static_cast<ILiveDeviceConnection*>(FakeConnection::Make(gConnectingProject).detach());
  return S_OK;
}

// One timer per dialog action, the action's value above this base.
constexpr UINT_PTR kDialogActionTimer = 70;

void ActOnDialog(HWND window, DialogAction action) {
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
      ToolWindows()[window].first->dialogVisibleAfterShow =
          (static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)) & WS_VISIBLE) != 0;
      break;
  }
}

LRESULT ToolWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static const UINT getAppProc = RegisterWindowMessageA(kGetAppProcMessage);
  if (message == WM_DESTROY) {
    ToolWindows().erase(window);
    if (gConnectingProject) gConnectingProject.reset();
  }
  if (message == WM_TIMER && wParam > kDialogActionTimer &&
      wParam <= kDialogActionTimer + 1 + static_cast<UINT_PTR>(DialogAction::Show)) {
    KillTimer(window, wParam);
    ActOnDialog(window, static_cast<DialogAction>(wParam - kDialogActionTimer - 1));
    return 0;
  }
  if (message == getAppProc) {
    const auto found = ToolWindows().find(window);
    if (found == ToolWindows().end() || !found->second.second ||
        std::string(reinterpret_cast<const char*>(lParam)) != kLiveConnectionRequest) {
      return 0;
    }
    gConnectingProject = found->second.first;
    return reinterpret_cast<LRESULT>(&FakeGetAppProc);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

ComPtr<IUnknown> MakeFakeDevice(std::shared_ptr<FakeProject> project) {
  return ComPtr<IUnknown>::Adopt(
      static_cast<IDevice*>(FakeDevice::Make(std::move(project)).detach()));
}

ComPtr<IUnknown> MakeDeviceWithoutExtData(std::shared_ptr<FakeProject> project) {
  return ComPtr<IUnknown>::Adopt(
      static_cast<IDevice*>(DeviceWithoutExtData::Make(std::move(project)).detach()));
}

ComPtr<IUnknown> MakeNotADevice() {
  return ComPtr<IUnknown>::Adopt(static_cast<IProject*>(NotADevice::Make().detach()));
}

HWND MakeToolWindow(std::shared_ptr<FakeProject> project, bool answer) {
  HWND window = CreateWindowObject("ETS3", WS_OVERLAPPEDWINDOW, nullptr, ToolWindowProcedure);
  ToolWindows()[window] = {std::move(project), answer};
  return window;
}

void ActOnDialogLater(HWND toolWindow, unsigned milliseconds, DialogAction action) {
  SetTimer(toolWindow, kDialogActionTimer + 1 + static_cast<UINT_PTR>(action), milliseconds,
           nullptr);
}
