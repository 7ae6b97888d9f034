// The device object: extension data, individual address and the way to its lists.
#include <cstring>

#include "host/ets3_objects.h"
#include "platform/com/com_class.h"

namespace {
// Serves both the device interface and its extension-data interface from one object over the run's
// device.
class HostDevice final : public ComClass<HostDevice, IDevice, IDeviceExtData> {
 public:
  explicit HostDevice(RunContext& run) : run_(run) {}

  bool Offers(REFIID iid) const {
    // Returns false only for the extension-data interface, and only under --no-ext-data.
    return !(iid == IDeviceExtData::kIid && run_.failures.noExtData);
  }

  HRESULT STDMETHODCALLTYPE DeclareExtData(BSTR name) override {
    const std::string key = Utf8FromBstr(name);
    // try_emplace keeps any bytes already stored under a key declared twice. A new key has no
    // bytes, so Read reports VT_NULL until it is written.
    run_.device.extData.try_emplace(key);
    run_.log.Line("project", "DeclareExtData " + QuotedText(key));
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_Project(IProject** project) override {
    if (!project) return E_POINTER;
    *project = MakeProject(run_).detach();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_ExtDataKey(BSTR* key) override {
    if (!key) return E_POINTER;
    *key = nullptr;
    if (run_.failures.extDataKey) return E_FAIL;
    *key = SysAllocStringUtf8(run_.device.extDataKey);
    return *key ? S_OK : E_OUTOFMEMORY;
  }

  HRESULT STDMETHODCALLTYPE get_IndividualAddress(VARIANT* address) override {
    if (!address) return E_POINTER;
    VariantInit(address);
    // A configured override value replaces the device's address, whatever its type.
    if (run_.failures.addressValue) return VariantCopy(address, &*run_.failures.addressValue);
    // A device without an individual address leaves the VARIANT as VT_EMPTY and still returns
    // S_OK.
    if (run_.device.individualAddress) {
      address->vt = VT_UI2;
      address->uiVal = *run_.device.individualAddress;
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_ListB(IListB** list) override {
    if (!list) return E_POINTER;
    *list = MakeListB(run_).detach();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_ListA(IListA** list) override {
    if (!list) return E_POINTER;
    *list = MakeListA(run_).detach();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Read(BSTR name, VARIANT* value) override {
    if (!value) return E_POINTER;
    VariantInit(value);
    const Failures& failures = run_.failures;
    // The checks run in order: read failure, then forced type, then undeclared name, then null.
    // The forced type returns a bare vt with no data, even for an undeclared name.
    if (failures.extDataRead) return E_FAIL;
    if (failures.extDataType) {
      value->vt = *failures.extDataType;
      return S_OK;
    }
    const auto found = run_.device.extData.find(Utf8FromBstr(name));
    if (found == run_.device.extData.end()) return E_INVALIDARG;  // not declared
    if (failures.extDataNull || !found->second.bytes) {
      value->vt = VT_NULL;
      return S_OK;
    }
    const std::vector<std::uint8_t>& bytes = *found->second.bytes;
    // A 1-D byte vector with lower bound 0. For example, 3 stored bytes give a VT_ARRAY|VT_UI1 of
    // 3 elements.
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    if (!array) return E_OUTOFMEMORY;
    // An empty store still yields a valid zero-length array; only the copy is skipped.
    if (!bytes.empty()) std::memcpy(array->pvData, bytes.data(), bytes.size());
    value->vt = VT_ARRAY | VT_UI1;
    value->parray = array;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Write(BSTR name, VARIANT value) override {
    const std::string key = Utf8FromBstr(name);
    HRESULT hr = S_OK;
    if (run_.failures.extDataWrite) {
      hr = E_FAIL;
    } else if (value.vt != (VT_ARRAY | VT_UI1) || !value.parray ||
               SafeArrayGetDim(value.parray) != 1) {
      hr = DISP_E_TYPEMISMATCH;
    } else {
      const auto* data = static_cast<const std::uint8_t*>(value.parray->pvData);
      // operator[] creates the key if needed, so a write needs no prior DeclareExtData. emplace
      // replaces any earlier bytes.
      run_.device.extData[key].bytes.emplace(data, data + value.parray->rgsabound[0].cElements);
    }
    // The size is read only on success, where the array was checked above.
    const std::string size =
        SUCCEEDED(hr) ? " " + std::to_string(value.parray->rgsabound[0].cElements) + " bytes" : "";
    run_.log.Line("project", "WriteExtData " + QuotedText(key) + size + " -> " + HexResult(hr));
    return hr;
  }

 private:
  RunContext& run_;
};
}  // namespace

ComPtr<IDevice> MakeDevice(RunContext& run) { return HostDevice::Make(run); }
