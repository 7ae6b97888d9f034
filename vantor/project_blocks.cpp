// Loading the exchange blocks out of the project and writing the stored ones back.
#include <algorithm>

#include "platform/com/safearray.h"
#include "platform/win32/message_box.h"
#include "vantor/ets_device_access.h"
#include "vantor/ets_names.h"
#include "vantor/exchange_blocks.h"

namespace {

// The list-B records go up to 511 (record 0 is unused), the flags up to 255.
constexpr std::uint32_t kLastListBRecord = kListEntryCount - 1;
constexpr std::uint32_t kLastFlagItem = PayloadSize::ObjectFlagTable - 1;
// A variant of this type, with a non-null array, is the only stored form ReadExtDataBlob copies
// from.
constexpr VARTYPE kByteArray = VT_ARRAY | VT_UI1;

// Works for any collection with get_Count; a failed call or a negative count gives 0, so the loops
// over that collection do not run.
std::uint32_t CountOf(auto* collection) {
  LONG count = 0;
  if (FAILED(collection->get_Count(&count)) || count < 0) return 0;
  return static_cast<std::uint32_t>(count);
}

void ShowInfo(const char* text) { MessageBoxA(nullptr, text, "INFO", MB_OK | MB_TASKMODAL); }

// The group address of a group-address object: the low 16 bits of its value.
std::optional<std::uint16_t> AddressOf(IGroupAddress* address) {
  ComVariant value;
  // All eight bytes of the value are cleared before the call, so any bytes the call leaves
  // unwritten read as zero when the field is masked below.
  value.get()->ullVal = 0;
  value.get()->vt = VT_UI2;
  if (FAILED(address->get_Address(value.get()))) return std::nullopt;
  return static_cast<std::uint16_t>(value->ullVal & 0xFFFF);
}

// Fills one 4-byte entry: object number little-endian in bytes 0 to 1, group address little-endian
// in bytes 2 to 3. Object 3 with address 0x0A01 gives 03 00 01 0A. Only the low 16 bits of the
// object number are kept.
void StoreAssociation(std::span<std::uint8_t> entry, std::uint32_t object, std::uint16_t address) {
  entry[0] = static_cast<std::uint8_t>(object);
  entry[1] = static_cast<std::uint8_t>(object >> 8);
  entry[2] = static_cast<std::uint8_t>(address);
  entry[3] = static_cast<std::uint8_t>(address >> 8);
}

// Reads two bytes little-endian, so 03 00 gives 3. An unused entry (FF FF) gives 0xFFFF.
std::uint16_t Le16(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

}  // namespace

void EtsDeviceAccess::ReadExtDataBlob(std::span<std::uint8_t> blob) {
  // Without the ext-data object the blob is left exactly as the caller passed it.
  if (!extData_) return;
  ComVariant value;
  if (FAILED(extData_->Read(extDataKey_.get(), value.get()))) {
    // A failed read declares the key and treats the data as absent, so the blob becomes all 0xFF.
    DeclareExtDataKey();
    std::fill(blob.begin(), blob.end(), 0xFF);
    return;
  }
  if (value->vt == kByteArray && value->parray != nullptr) {
    // The blob is filled with 0xFF first and then overwritten with at most blob.size() bytes from
    // the first dimension. With 10 stored bytes and a 16-byte blob, bytes 10 to 15 stay 0xFF;
    // longer stored data is cut.
    std::fill(blob.begin(), blob.end(), 0xFF);
    void* data = nullptr;
    if (SUCCEEDED(SafeArrayAccessData(value->parray, &data))) {
      const std::size_t size =
          std::min<std::size_t>(value->parray->rgsabound[0].cElements, blob.size());
      std::copy_n(static_cast<const std::uint8_t*>(data), size, blob.begin());
      SafeArrayUnaccessData(value->parray);
    }
  } else if (value->vt == VT_NULL) {
    std::fill(blob.begin(), blob.end(), 0xFF);
  } else {
    // Any other variant type is only traced, and the blob keeps its previous contents.
    LogError(trace_, kTraceLevel, "Unexpected variant type %08X", static_cast<unsigned>(value->vt));
  }
}

void EtsDeviceAccess::WriteExtDataBlob(std::span<const std::uint8_t> blob) {
  if (!extData_) return;
  // A one-dimensional, zero-based byte array exactly as long as the blob; if creation or access
  // fails, nothing is written to the tool.
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(blob.size()));
  void* data = nullptr;
  if (array == nullptr || FAILED(SafeArrayAccessData(array, &data))) {
    if (array != nullptr) SafeArrayDestroy(array);
    LogError(trace_, kTraceLevel, "Out of memory");
    ShowInfo("Out o f memory 0\n\n");
    return;
  }
  std::copy(blob.begin(), blob.end(), static_cast<std::uint8_t*>(data));
  SafeArrayUnaccessData(array);
  ComVariant value;
  value.get()->vt = kByteArray;
  // The array is handed over as a byte-array variant, the form ReadExtDataBlob reads back.
  value.get()->parray = array;
  const HRESULT hr = extData_->Write(extDataKey_.get(), *value);
  if (FAILED(hr)) {
    LogError(trace_, kTraceLevel, "WriteExtData failed [%08X]", static_cast<unsigned>(hr));
    ShowInfo("failed\n\n");
  } else {
    // The key is declared only after a successful write.
    DeclareExtDataKey();
  }
}

int EtsDeviceAccess::DeclareExtDataKey() {
  const auto d = device();
  // Returns 0 on success, and 1 when there is no device or the declaration fails.
  return d && SUCCEEDED(d->DeclareExtData(extDataKey_.get())) ? 0 : 1;
}

std::uint32_t EtsDeviceAccess::ReadListA(std::span<std::uint8_t> records) {
  const auto list = listA();
  // When list A cannot be reached, the records are untouched and the count from the last
  // successful read is returned.
  if (!list) return listACount_;
  listACount_ = CountOf(list.get());
  // List A is read from index 0. With 600 items, items 0 to 511 are stored but 600 is still
  // returned, so the caller sees the full count.
  const std::uint32_t last = std::min<std::uint32_t>(listACount_, kListEntryCount);
  for (std::uint32_t i = 0; i < last; ++i) {
    ComPtr<IListAItem> item;
    if (FAILED(list->get_Item(IndexVariant(i), item.put())) || !item) continue;
    // An item whose name cannot be read keeps the record it already had.
    if (const auto name = ReadName(item.get())) StoreRecord(records, i, *name);
  }
  return listACount_;
}

void EtsDeviceAccess::ReadListB(std::span<std::uint8_t> records) {
  const auto list = listB();
  if (!list) return;
  // List B is read from index 1, up to 511. A failing item lookup ends the whole read, while an
  // unreadable name or number skips only that item.
  const std::uint32_t last = std::min(CountOf(list.get()), kLastListBRecord);
  for (std::uint32_t i = 1; i <= last; ++i) {
    ComPtr<IListBItem> item;
    if (FAILED(list->get_Item(IndexVariant(i), item.put())) || !item) return;
    bool nullName = false;
    const auto name = ReadName(item.get(), &nullName);
    SHORT number = 0;
    if (!name || FAILED(item->get_Number(&number))) continue;
    StoreRecord(
        records, i,
        ListBRecordText(number, nullName ? std::nullopt : std::optional<std::string_view>(*name)));
  }
}

void EtsDeviceAccess::ReadFlagTable(std::span<std::uint8_t> flags) {
  const auto list = listB();
  if (!list) return;
  const std::uint32_t last = std::min(CountOf(list.get()), kLastFlagItem);
  // Entry 0 is never written. Each other entry is filled from GetObjectFlags, which yields 0 when
  // there is no device.
  for (std::uint32_t i = 1; i <= last; ++i) flags[i] = GetObjectFlags(i);
}

// Lists every (object, group address) pair, item by item, each item's associations in
// their order; a failing call stops the read and keeps what was filled.
int EtsDeviceAccess::ReadAssociationTable(std::span<std::uint8_t> table) {
  // The table is filled with 0xFF first, so the entries after the last association stay 0xFF even
  // when the read stops early.
  std::fill(table.begin(), table.end(), 0xFF);
  const auto list = listB();
  if (!list) return 1;
  const std::uint32_t count = CountOf(list.get());
  std::size_t next = 0;
  // Unlike the list-B record read, every item is walked here, not just the first 511; the stored
  // object number is the item's 1-based index.
  for (std::uint32_t i = 1; i <= count; ++i) {
    ComPtr<IListBItem> item;
    ComPtr<IAssociations> associations;
    if (FAILED(list->get_Item(IndexVariant(i), item.put())) || !item ||
        FAILED(item->get_Associations(associations.put())) || !associations) {
      return 1;
    }
    const std::uint32_t n = CountOf(associations.get());
    for (std::uint32_t j = 1; j <= n; ++j) {
      ComPtr<IAssociation> association;
      ComPtr<IGroupAddress> groupAddress;
      LONG kind = 0;
      if (FAILED(associations->get_Item(IndexVariant(j), association.put())) || !association ||
          FAILED(association->get_GroupAddress(groupAddress.put())) || !groupAddress) {
        return 1;
      }
      const auto address = AddressOf(groupAddress.get());
      // The association's kind has to be readable, or the read stops with 1.
      if (!address || FAILED(association->get_Kind(&kind))) return 1;
      // A full table with one more association still to store also returns 1.
      if (next == kAssociationCount) return 1;
      StoreAssociation(table.subspan(next++ * kAssociationEntrySize, kAssociationEntrySize), i,
                       *address);
    }
  }
  return 0;
}

void EtsDeviceAccess::WriteUsedTable(std::span<const std::uint8_t> used) {
  // Index 0 is skipped; a value of 1 shows the object and any other value hides it.
  for (std::uint32_t i = 1; i < used.size(); ++i) {
    if (used[i] == 1) {
      ShowObject(static_cast<std::uint8_t>(i));
    } else {
      HideObject(static_cast<std::uint8_t>(i));
    }
  }
}

// Records the program left as they were loaded are not written: the tool's own names
// would otherwise come back cut to 24 characters.
void EtsDeviceAccess::WriteListB(std::span<const std::uint8_t> records,
                                 std::span<const std::uint8_t> loaded) {
  const auto list = listB();
  if (!list) return;
  const std::uint32_t last = std::min(CountOf(list.get()), kLastListBRecord);
  for (std::uint32_t i = 1; i <= last; ++i) {
    // Only records whose text differs from what was loaded are sent to SetListBText.
    if (RecordText(records, i) == RecordText(loaded, i)) continue;
    SetListBText(i, RecordText(records, i));
  }
}

void EtsDeviceAccess::WriteFlagTable(std::span<const std::uint8_t> flags) {
  const auto list = listB();
  if (!list) return;
  const std::uint32_t last = std::min(CountOf(list.get()), kLastFlagItem);
  // Only the five flags reach the tool here; SetObjectFlags does not write the priority bits of
  // the octet.
  for (std::uint32_t i = 1; i <= last; ++i) SetObjectFlags(i, flags[i]);
}

// Adds the table's associations whose group address exists in the project; removes none.
int EtsDeviceAccess::WriteAssociationTable(std::span<const std::uint8_t> table) {
  const auto d = device();
  const auto list = listB();
  if (!d || !list) return 1;
  const std::uint32_t count = CountOf(list.get());
  for (std::uint32_t i = 1; i <= count; ++i) {
    ComPtr<IListBItem> item;
    ComPtr<IAssociations> associations;
    ComPtr<IProject> project;
    ComPtr<IGroupAddresses> addresses;
    // The project and its group addresses are fetched again for each item; any failing lookup
    // stops the write with 1, leaving associations already added for earlier items in place.
    if (FAILED(list->get_Item(IndexVariant(i), item.put())) || !item ||
        FAILED(item->get_Associations(associations.put())) || !associations ||
        FAILED(d->get_Project(project.put())) || !project ||
        FAILED(project->get_GroupAddresses(addresses.put())) || !addresses) {
      return 1;
    }
    const std::uint32_t n = CountOf(addresses.get());
    // Every table entry is scanned for each item. An entry reading 02 00 01 0A belongs to item 2
    // and looks for address 0x0A01 among the project's group addresses.
    for (std::size_t e = 0; e < kAssociationCount; ++e) {
      const auto entry = table.subspan(e * kAssociationEntrySize, kAssociationEntrySize);
      if (Le16(entry) != i) continue;
      for (std::uint32_t k = 1; k <= n; ++k) {
        ComPtr<IGroupAddress> groupAddress;
        if (FAILED(addresses->Item(IndexVariant(k), groupAddress.put())) || !groupAddress) return 1;
        const auto address = AddressOf(groupAddress.get());
        if (!address) return 1;
        if (*address != Le16(entry.subspan(2))) continue;
        ComPtr<IAssociation> added;
        // Only the first matching group address is added, and the result of Add is not checked. An
        // entry whose address is not in the project is skipped without failing.
        associations->Add(groupAddress.get(), added.put());
        break;
      }
    }
  }
  return 0;
}
