// The run's access to the tool: the held device and the single-item operations behind
// the program's item commands.
#include <algorithm>
#include <cstring>

#include "vantor/ets_device_access.h"
#include "vantor/ets_names.h"

namespace {

// Put into GetListAText's buffer before the lookup, and left there when the item or its name
// cannot be read.
constexpr std::string_view kUnreachableItem = "fauil";
// What GetObjectFlags gives when an item or its object length cannot be reached; it differs from
// the 0 given when there is no device at all.
constexpr std::uint8_t kUnreachableFlags = 1;

// Copies a text into a NUL-terminated buffer, cut to fit.
void CopyText(std::span<char> buffer, std::string_view text) {
  if (buffer.empty()) return;
  // Keeps one byte for the NUL: a 30-character text into a 25-byte buffer keeps 24 characters. An
  // empty buffer is not written at all.
  const std::size_t length = std::min(text.size(), buffer.size() - 1);
  std::copy_n(text.begin(), length, buffer.begin());
  buffer[length] = '\0';
}

// One flag of an item: set when the tool answers non-zero.
template <class Getter>
bool FlagSet(IListBItem* item, Getter getter) {
  VARIANT_BOOL value = 0;
  // The getter is a member-function pointer of IListBItem; a failed call reads as an unset flag.
  return SUCCEEDED((item->*getter)(&value)) && value != 0;
}

}  // namespace

EtsDeviceAccess::EtsDeviceAccess(ComPtr<IUnknown> object, ComPtr<IDeviceExtData> extData,
                                 std::string extDataKey, TraceLog* trace, HWND dialog)
    : object_(std::move(object)),
      extData_(std::move(extData)),
      extDataKey_(extDataKey),
      trace_(trace),
      dialog_(dialog) {}

// The held object is queried for the device on each call, so every list and item access below
// starts here; the result is null without an object or when the query fails.
ComPtr<IDevice> EtsDeviceAccess::device() const {
  ComPtr<IDevice> d;
  if (!object_ || FAILED(object_.As(&d))) return nullptr;
  return d;
}

// Null when either the device or its list A cannot be had.
ComPtr<IListA> EtsDeviceAccess::listA() const {
  const auto d = device();
  ComPtr<IListA> list;
  if (!d || FAILED(d->get_ListA(list.put()))) return nullptr;
  return list;
}

// Null when either the device or its list B cannot be had.
ComPtr<IListB> EtsDeviceAccess::listB() const {
  const auto d = device();
  ComPtr<IListB> list;
  if (!d || FAILED(d->get_ListB(list.put()))) return nullptr;
  return list;
}

// The index is passed as given; ReadListA counts list A from 0.
ComPtr<IListAItem> EtsDeviceAccess::listAItem(std::uint32_t item) const {
  const auto list = listA();
  ComPtr<IListAItem> found;
  if (!list || FAILED(list->get_Item(IndexVariant(item), found.put()))) return nullptr;
  return found;
}

// The index is passed as given; list-B callers count from 1.
ComPtr<IListBItem> EtsDeviceAccess::listBItem(std::uint32_t item) const {
  const auto list = listB();
  ComPtr<IListBItem> found;
  if (!list || FAILED(list->get_Item(IndexVariant(item), found.put()))) return nullptr;
  return found;
}

// A new value is put only when the current one could be read.
void EtsDeviceAccess::putListAValue(std::uint8_t item, VARIANT value) {
  if (item == 0) return;  // item 0 of list A is never shown or hidden
  const auto found = listAItem(item);
  ComVariant current;
  if (!found || FAILED(found->get_Value(current.get()))) return;
  found->put_Value(value);
}

void EtsDeviceAccess::ShowObject(std::uint8_t item) {
  // Starts from IndexVariant(0) and then changes it to a one-byte signed 1, whereas HideObject
  // passes IndexVariant(0) unchanged.
  VARIANT value = IndexVariant(0);
  value.vt = VT_I1;
  value.cVal = 1;
  putListAValue(item, value);
}

void EtsDeviceAccess::HideObject(std::uint8_t item) { putListAValue(item, IndexVariant(0)); }

void EtsDeviceAccess::SetListAValue(std::span<const std::uint8_t> p) {
  // Bytes 0 to 1 are the item number, little-endian; bytes 2 to 3 are the value, big-endian. 05 00
  // 01 2C puts 300 into item 5. p needs at least 4 bytes.
  const auto found = listAItem(p[0] + 256u * p[1]);
  ComVariant current;
  if (!found || FAILED(found->get_Value(current.get()))) return;
  found->put_Value(IndexVariant(p[2] * 256u + p[3]));
}

void EtsDeviceAccess::GetListAValue(std::uint8_t size, std::span<std::uint8_t> p) {
  // The item number is read little-endian from p[0..1], as in SetListAValue.
  const auto found = listAItem(p[0] + 256u * p[1]);
  ComVariant value;
  if (!found || FAILED(found->get_Value(value.get()))) return;
  const auto data = static_cast<std::uint32_t>(value->lVal);
  // Size 1 stores the low byte in p[2]; size 2 stores it big-endian, so 300 becomes 01 2C. Any
  // other size writes nothing, as does a failed read.
  if (size == 1) {
    p[2] = static_cast<std::uint8_t>(data);
  } else if (size == 2) {
    p[2] = static_cast<std::uint8_t>(data >> 8);
    p[3] = static_cast<std::uint8_t>(data);
  }
}

void EtsDeviceAccess::GetListAText(std::uint32_t item, std::span<char> text) {
  CopyText(text, kUnreachableItem);
  const auto found = listAItem(item);
  if (!found) return;
  if (const auto name = ReadName(found.get())) CopyText(text, *name);
}

void EtsDeviceAccess::GetListBText(std::uint32_t item, std::span<char> text) {
  // Unlike GetListAText, the buffer is left untouched when the item or its name cannot be read.
  const auto found = listBItem(item);
  if (!found) return;
  if (const auto name = ReadName(found.get())) CopyText(text, *name);
}

void EtsDeviceAccess::SetListAText(std::uint32_t item, std::string_view text) {
  if (const auto found = listAItem(item)) found->put_Name(BstrOf(text).get());
}

void EtsDeviceAccess::SetListBText(std::uint32_t item, std::string_view text) {
  // The text is passed through NameOfListBRecord before it becomes the item's name.
  if (const auto found = listBItem(item)) found->put_Name(BstrOf(NameOfListBRecord(text)).get());
}

std::uint8_t EtsDeviceAccess::GetObjectFlags(std::uint32_t item) {
  // Returns 0 without a device, and kUnreachableFlags when the item or its object length cannot be
  // read.
  if (!device()) return 0;
  const auto found = listBItem(item);
  ComPtr<IObjectLength> length;
  if (!found || FAILED(found->get_LengthObject(length.put()))) return kUnreachableFlags;
  KnxObjectFlags flags;
  flags.communication = FlagSet(found.get(), &IListBItem::get_CommunicationFlag);
  flags.read = FlagSet(found.get(), &IListBItem::get_ReadFlag);
  flags.write = FlagSet(found.get(), &IListBItem::get_WriteFlag);
  flags.transmit = FlagSet(found.get(), &IListBItem::get_TransmitFlag);
  flags.update = FlagSet(found.get(), &IListBItem::get_UpdateFlag);
  LONG priority = 0;
  // A priority that cannot be read contributes no bits.
  const std::uint8_t priorityBits = SUCCEEDED(found->get_Priority(&priority))
                                        ? PriorityBits(static_cast<std::uint32_t>(priority))
                                        : 0;
  return static_cast<std::uint8_t>(FlagBits(flags) | priorityBits);
}

void EtsDeviceAccess::SetObjectFlags(std::uint32_t item, std::uint8_t octet) {
  const auto found = listBItem(item);
  if (!found) return;
  // Only the five flags are written; the priority bits of the octet are not applied.
  const KnxObjectFlags flags = FlagsOfOctet(octet);
  found->put_CommunicationFlag(flags.communication ? 1 : 0);
  found->put_ReadFlag(flags.read ? 1 : 0);
  found->put_WriteFlag(flags.write ? 1 : 0);
  found->put_TransmitFlag(flags.transmit ? 1 : 0);
  found->put_UpdateFlag(flags.update ? 1 : 0);
}

void EtsDeviceAccess::SetObjectLength(std::uint32_t item, std::uint8_t value) {
  const auto found = listBItem(item);
  ComPtr<IObjectLength> length;
  if (!found || FAILED(found->get_LengthObject(length.put())) || !length) return;
  // The tool is given value plus one, so 0 becomes 1 and 255 becomes 256; the addition is done as
  // LONG, so it does not wrap.
  length->put_Length(static_cast<LONG>(value) + 1);
}
