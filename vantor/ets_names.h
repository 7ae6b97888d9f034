// Small helpers for calls into the engineering tool: collection indexes and the
// conversion of names between its UTF-16 strings and the 8-bit text of the records.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/com/bstr.h"
#include "platform/com/variant.h"
#include "platform/win32/text_encoding.h"
#include "vantor/ets_records.h"

// An item index as the tool's collections take it.
inline VARIANT IndexVariant(std::uint32_t index) {
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I4;
  value.lVal = static_cast<LONG>(index);
  return value;
}

// An item's name as 8-bit text: "EMPTY" for a null name; nothing when the read failed,
// so that the caller leaves its target as it was.
template <class Item>
std::optional<std::string> ReadName(Item* item, bool* isNull = nullptr) {
  ComBstr name;
  if (FAILED(item->get_Name(name.put()))) return std::nullopt;
  if (isNull) *isNull = name.get() == nullptr;
  if (name.get() == nullptr) return std::string(kEmptyName);
  return Windows1252FromUtf8(name.utf8());
}

// 8-bit text as the tool's string.
inline ComBstr BstrOf(std::string_view text) { return ComBstr(Utf8FromWindows1252(text)); }
