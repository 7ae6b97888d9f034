// Group associations of a list-B item, and the project's group addresses.
#include <algorithm>

#include "host/ets3_objects.h"
#include "platform/com/com_class.h"

namespace {
// One group address value. Its number is read out as VT_UI2.
class HostGroupAddress final : public ComClass<HostGroupAddress, IGroupAddress> {
 public:
  HostGroupAddress(RunContext& run, std::uint16_t address) : run_(run), address_(address) {}

  HRESULT STDMETHODCALLTYPE get_Address(VARIANT* address) override {
    if (!address) return E_POINTER;
    // Under --fail-group-addresses the caller still gets a cleared VT_EMPTY value along with
    // E_FAIL.
    VariantInit(address);  // an out value: whatever it held is not ours to free
    if (run_.failures.groupAddresses) return E_FAIL;
    address->vt = VT_UI2;
    address->uiVal = address_;
    return S_OK;
  }

 private:
  RunContext& run_;
  std::uint16_t address_;
};

// Reads the project's group address list on each call, so the count and the items are never stale.
class HostGroupAddresses final : public ComClass<HostGroupAddresses, IGroupAddresses> {
 public:
  explicit HostGroupAddresses(RunContext& run) : run_(run) {}

  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(run_.project.groupAddresses.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Item(VARIANT index, IGroupAddress** address) override {
    if (!address) return E_POINTER;
    *address = nullptr;
    const auto& groups = run_.project.groupAddresses;
    // The index is counted from 1. The result is a 0-based position into groups, and nullopt means
    // out of range or an unusable VARIANT.
    const std::optional<std::size_t> position = PositionOf(index, groups.size(), 1);
    if (!position) return E_INVALIDARG;
    *address = MakeGroupAddress(run_, groups[*position].address).detach();
    return S_OK;
  }

 private:
  RunContext& run_;
};

class HostProject final : public ComClass<HostProject, IProject> {
 public:
  explicit HostProject(RunContext& run) : run_(run) {}

  HRESULT STDMETHODCALLTYPE get_GroupAddresses(IGroupAddresses** addresses) override {
    if (!addresses) return E_POINTER;
    *addresses = nullptr;
    // The same switch also fails get_Address, so both the collection and each address fail under
    // --fail-group-addresses.
    if (run_.failures.groupAddresses) return E_FAIL;
    *addresses = HostGroupAddresses::Make(run_).detach();
    return S_OK;
  }

 private:
  RunContext& run_;
};

class HostAssociation final : public ComClass<HostAssociation, IAssociation> {
 public:
  HostAssociation(RunContext& run, std::uint16_t address) : run_(run), address_(address) {}

  // Every association reports kind 0.
  HRESULT STDMETHODCALLTYPE get_Kind(LONG* kind) override {
    if (!kind) return E_POINTER;
    *kind = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_GroupAddress(IGroupAddress** address) override {
    if (!address) return E_POINTER;
    *address = MakeGroupAddress(run_, address_).detach();
    return S_OK;
  }

 private:
  RunContext& run_;
  std::uint16_t address_;
};

// Holds only the 1-based list-B item number and reaches the device's list on each call, so
// associations added here show up at once in Count and Item.
class HostAssociations final : public ComClass<HostAssociations, IAssociations> {
 public:
  HostAssociations(RunContext& run, std::size_t item) : run_(run), item_(item) {}

  HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override {
    if (!count) return E_POINTER;
    *count = static_cast<LONG>(Addresses().size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT index, IAssociation** association) override {
    if (!association) return E_POINTER;
    *association = nullptr;
    const std::optional<std::size_t> position = PositionOf(index, Addresses().size(), 1);
    if (!position) return E_INVALIDARG;
    *association = HostAssociation::Make(run_, Addresses()[*position]).detach();
    return S_OK;
  }
  // Adding an association the item has already changes nothing.
  HRESULT STDMETHODCALLTYPE Add(IGroupAddress* group, IAssociation** added) override {
    if (added) *added = nullptr;
    if (!group) return E_POINTER;
    ComVariant value;
    // The address is taken through the interface, so a failing group address (for example under
    // --fail-group-addresses) makes Add return E_INVALIDARG.
    if (FAILED(group->get_Address(value.get()))) return E_INVALIDARG;
    const std::optional<std::int64_t> number = IndexFromVariant(*value);
    // Only addresses the project already defines can be associated. Any other number is refused.
    if (!number || !run_.project.FindGroupAddress(static_cast<std::uint16_t>(*number))) {
      return E_INVALIDARG;
    }
    const auto address = static_cast<std::uint16_t>(*number);
    std::vector<std::uint16_t>& addresses = Addresses();
    const bool exists = std::find(addresses.begin(), addresses.end(), address) != addresses.end();
    // A duplicate is not appended, but it is still logged with " (exists)" and returned as an
    // association object.
    if (!exists) addresses.push_back(address);
    run_.log.Line("project", "ListB[" + std::to_string(item_) + "].AddAssociation " +
                                 FormatGroupAddress(address) + (exists ? " (exists)" : ""));
    if (added) *added = HostAssociation::Make(run_, address).detach();
    return S_OK;
  }

 private:
  // item_ is 1-based, so item 1 is listB[0].
  std::vector<std::uint16_t>& Addresses() { return run_.device.listB[item_ - 1].associations; }
  RunContext& run_;
  std::size_t item_;
};
}  // namespace

ComPtr<IProject> MakeProject(RunContext& run) { return HostProject::Make(run); }

// Used both by the project's collection and by associations, so both hand out the same kind of
// object.
ComPtr<IGroupAddress> MakeGroupAddress(RunContext& run, std::uint16_t address) {
  return HostGroupAddress::Make(run, address);
}

ComPtr<IAssociations> MakeAssociations(RunContext& run, std::size_t item) {
  return HostAssociations::Make(run, item);
}
