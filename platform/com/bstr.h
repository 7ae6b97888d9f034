// BSTR: a UTF-16 string with its byte length stored in the 4 bytes in front of it
// and a NUL behind it. A null BSTR is a valid empty string.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/win32/win_types.h"

using OLECHAR = char16_t;
using BSTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;

BSTR SysAllocString(LPCOLESTR text);
BSTR SysAllocStringLen(LPCOLESTR text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);

// Conversions at the edges: UTF-8 texts of our files and UTF-16 BSTRs. Invalid
// UTF-8 becomes U+FFFD; an unpaired surrogate becomes U+FFFD in UTF-8.
BSTR SysAllocStringUtf8(std::string_view text);
std::string Utf8FromBstr(BSTR text);
std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);

// Owns one BSTR.
class ComBstr {
 public:
  ComBstr() = default;
  explicit ComBstr(std::string_view utf8) : text_(SysAllocStringUtf8(utf8)) {}
  ComBstr(const ComBstr&) = delete;
  ComBstr& operator=(const ComBstr&) = delete;
  ComBstr(ComBstr&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
  ComBstr& operator=(ComBstr&& other) noexcept {
    std::swap(text_, other.text_);
    return *this;
  }
  ~ComBstr() { SysFreeString(text_); }

  BSTR get() const { return text_; }
  // For an out parameter: frees the current text and lends the slot.
  BSTR* put() {
    SysFreeString(std::exchange(text_, nullptr));
    return &text_;
  }
  BSTR detach() { return std::exchange(text_, nullptr); }
  UINT length() const { return SysStringLen(text_); }
  std::string utf8() const { return Utf8FromBstr(text_); }

 private:
  BSTR text_ = nullptr;
};
