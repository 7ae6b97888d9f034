// Lists A and B of the device, their items and the length object of a list-B item.
#include "host/ets3_objects.h"
#include "platform/com/com_class.h"

namespace {
// A null out pointer gives E_POINTER. A failed allocation leaves *out null and gives
// E_OUTOFMEMORY.
HRESULT CopyName(const std::string& name, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocStringUtf8(name);
  return *out ? S_OK : E_OUTOFMEMORY;
}

// index_ is 0-based: list A counts from 0, so the position is passed through unchanged.
class HostListAItem final : public ComClass<HostListAItem, IListAItem> {
 public:
  HostListAItem(RunContext& run, std::size_t index) : run_(run), index_(index) {}

  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override { return CopyName(Item().name, name); }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override {
    Item().name = Utf8FromBstr(name);
    run_.log.Line("project", Label() + ".Name = " + QuotedText(Item().name));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Value(VARIANT* value) override {
    if (!value) return E_POINTER;
    VariantInit(value);
    value->vt = VT_I4;
    value->lVal = Item().value;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Value(VARIANT value) override {
    // Any VARIANT that IndexFromVariant turns into a number is accepted. It is stored as a 32-bit
    // value, and its vt is logged.
    const std::optional<std::int64_t> number = IndexFromVariant(value);
    if (!number) return DISP_E_TYPEMISMATCH;
    Item().value = static_cast<std::int32_t>(*number);
    run_.log.Line("project", Label() + ".Value = " + std::to_string(Item().value) + " (vt " +
                                 std::to_string(value.vt) + ")");
    return S_OK;
  }

 private:
  // Reaches the device's list on each call, so changes are visible through every object for the
  // same index.
  ListAItem& Item() { return run_.device.listA[index_]; }
  std::string Label() const { return "ListA[" + std::to_string(index_) + "]"; }
  RunContext& run_;
  std::size_t index_;
};

// Only the length can be set, within 1..256. Anything else gives E_INVALIDARG and leaves the item
// unchanged.
class HostObjectLength final : public ComClass<HostObjectLength, IObjectLength> {
 public:
  HostObjectLength(RunContext& run, std::size_t item) : run_(run), item_(item) {}

  HRESULT STDMETHODCALLTYPE put_Length(LONG length) override {
    if (length < 1 || length > 256) return E_INVALIDARG;
    run_.device.listB[item_ - 1].length = length;
    run_.log.Line("project",
                  "ListB[" + std::to_string(item_) + "].Length = " + std::to_string(length));
    return S_OK;
  }

 private:
  RunContext& run_;
  std::size_t item_;
};

// item_ is the 1-based list-B number handed out by HostListB.
class HostListBItem final : public ComClass<HostListBItem, IListBItem> {
 public:
  HostListBItem(RunContext& run, std::size_t item) : run_(run), item_(item) {}

  HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) override {
    if (!name) return E_POINTER;
    *name = nullptr;
    // --fail-listb-name is checked before --null-listb-name. If both are set, the caller gets
    // E_FAIL; with only the second, S_OK and a null BSTR.
    if (run_.failures.listBNameFails) return E_FAIL;
    if (run_.failures.listBNameNull) return S_OK;
    return CopyName(Item().name, name);
  }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR name) override {
    Item().name = Utf8FromBstr(name);
    Log(".Name = " + QuotedText(Item().name));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Priority(LONG* priority) override {
    if (!priority) return E_POINTER;
    *priority = Item().priority;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_WriteFlag(VARIANT_BOOL* set) override {
    return GetFlag(Item().flags.write, set);
  }
  HRESULT STDMETHODCALLTYPE put_WriteFlag(VARIANT_BOOL set) override {
    return PutFlag(Item().flags.write, "Write", set);
  }
  HRESULT STDMETHODCALLTYPE get_ReadFlag(VARIANT_BOOL* set) override {
    return GetFlag(Item().flags.read, set);
  }
  HRESULT STDMETHODCALLTYPE put_ReadFlag(VARIANT_BOOL set) override {
    return PutFlag(Item().flags.read, "Read", set);
  }
  HRESULT STDMETHODCALLTYPE get_TransmitFlag(VARIANT_BOOL* set) override {
    return GetFlag(Item().flags.transmit, set);
  }
  HRESULT STDMETHODCALLTYPE put_TransmitFlag(VARIANT_BOOL set) override {
    return PutFlag(Item().flags.transmit, "Transmit", set);
  }
  HRESULT STDMETHODCALLTYPE get_UpdateFlag(VARIANT_BOOL* set) override {
    return GetFlag(Item().flags.update, set);
  }
  HRESULT STDMETHODCALLTYPE put_UpdateFlag(VARIANT_BOOL set) override {
    return PutFlag(Item().flags.update, "Update", set);
  }
  HRESULT STDMETHODCALLTYPE get_CommunicationFlag(VARIANT_BOOL* set) override {
    return GetFlag(Item().flags.communication, set);
  }
  HRESULT STDMETHODCALLTYPE put_CommunicationFlag(VARIANT_BOOL set) override {
    return PutFlag(Item().flags.communication, "Communication", set);
  }
  // --fail-associations makes this fail with a null result.
  HRESULT STDMETHODCALLTYPE get_Associations(IAssociations** associations) override {
    if (!associations) return E_POINTER;
    *associations = nullptr;
    if (run_.failures.associations) return E_FAIL;
    *associations = MakeAssociations(run_, item_).detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_LengthObject(IObjectLength** length) override {
    // A new object on each call; it writes straight into the item's length.
    if (!length) return E_POINTER;
    *length = HostObjectLength::Make(run_, item_).detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Number(SHORT* number) override {
    if (!number) return E_POINTER;
    *number = Item().number;
    return S_OK;
  }

 private:
  ListBItem& Item() { return run_.device.listB[item_ - 1]; }
  void Log(const std::string& change) {
    run_.log.Line("project", "ListB[" + std::to_string(item_) + "]" + change);
  }
  // The bool is copied, so reading cannot change the item.
  static HRESULT GetFlag(bool flag, VARIANT_BOOL* set) {
    if (!set) return E_POINTER;
    *set = flag ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT PutFlag(bool& flag, const char* name, VARIANT_BOOL set) {
    // Any nonzero value counts as set. The raw value is logged, so VARIANT_TRUE shows as -1.
    flag = set != 0;
    Log(std::string(".") + name + " = " + std::to_string(set));
    return S_OK;
  }

  RunContext& run_;
  std::size_t item_;
};

// List A or list B: items is the device's list, numbered from first.
template <class Interface, class ItemInterface, class ItemClass, auto items, std::int64_t first>
class HostList final
    : public ComClass<HostList<Interface, ItemInterface, ItemClass, items, first>, Interface> {
 public:
  explicit HostList(RunContext& run) : run_(run) {}

  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>((run_.device.*items).size());
    return S_OK;
  }
  // PositionOf turns an index counted from first into a 0-based position. The item object gets
  // position + first back, so list-B index 1 becomes item 1, which Item() maps to listB[0].
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, ItemInterface** item) override {
    if (!item) return E_POINTER;
    *item = nullptr;
    const std::optional<std::size_t> position =
        PositionOf(index, (run_.device.*items).size(), first);
    if (!position) return E_INVALIDARG;
    *item = ItemClass::Make(run_, *position + first).detach();
    return S_OK;
  }

 private:
  RunContext& run_;
};

using HostListA = HostList<IListA, IListAItem, HostListAItem, &Device::listA, 0>;
using HostListB = HostList<IListB, IListBItem, HostListBItem, &Device::listB, 1>;
}  // namespace

// List A counts from 0.
ComPtr<IListA> MakeListA(RunContext& run) { return HostListA::Make(run); }
// List B counts from 1.
ComPtr<IListB> MakeListB(RunContext& run) { return HostListB::Make(run); }
