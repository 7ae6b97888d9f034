// Windows-1252 <-> UTF-8 and UTF-16.
#include "platform/win32/text_encoding.h"

#include <array>
#include <cstdint>

namespace {

// Code points of bytes 0x80..0x9F; the rest of the 8-bit range is Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

char32_t codePointOf(unsigned char byte) {
  // Only 0x80..0x9F differ from Latin-1; byte 0x85, for one, reads kHighControls[5].
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

// Three bytes at most suffice, since codePointOf never yields 0x10000 or more. Byte 0xE9 gives
// 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

char byteOf(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  // The five C1 entries sit at their own index, so each returns to the same byte; anything else, a
  // lone surrogate unit included, becomes '?'.
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

constexpr char32_t kMalformed = 0xFFFFFFFF;

// Decodes the UTF-8 sequence at text[i] and moves i past it; kMalformed for a bad
// lead byte, a cut sequence, an overlong form or a surrogate (i then stops at the
// byte that broke it).
char32_t decodeOne(std::string_view text, std::size_t& i) {
  auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  // Leads 0x80..0xC1 (continuation bytes and overlong two-byte starts) and 0xF5 up get -1.
  int extra = lead >= 0xF0 && lead <= 0xF4  ? 3
              : lead >= 0xE0 && lead < 0xF0 ? 2
              : lead >= 0xC2 && lead < 0xE0 ? 1
                                            : -1;
  if (extra < 0) return kMalformed;
  // The mask keeps the lead's payload bits; for C3 A9, c = 0x03, then (0x03<<6)|0x29 = 0xE9.
  char32_t c = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // Returning here leaves i on the breaking byte, so the caller decodes it again as a lead
    // instead of swallowing it.
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return kMalformed;
    c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // E0 80 80 decodes to 0, below 0x800, so it is overlong.
  if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kMalformed;
  return c;
}

}  // namespace

std::string Utf8FromWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char byte : text) appendUtf8(out, codePointOf(static_cast<unsigned char>(byte)));
  return out;
}

std::string Windows1252FromUtf8(std::string_view text) {
  std::string out;
  // Each step consumes at least one byte and emits one, so the output never outgrows the input.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = decodeOne(text, i);
    out += c == kMalformed ? '?' : byteOf(c);
  }
  return out;
}

char16_t Utf16FromWindows1252(char byte) {
  return static_cast<char16_t>(codePointOf(static_cast<unsigned char>(byte)));
}

std::u16string Utf16FromWindows1252(std::string_view text) {
  std::u16string out(text.size(), u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) out[i] = Utf16FromWindows1252(text[i]);
  return out;
}

std::string Windows1252FromUtf16(std::u16string_view text) {
  std::string out(text.size(), '\0');
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() &&
                      text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
    if (pair) ++i;
    // A pair takes two units for one '?', so length falls behind i and the resize trims the rest.
    out[length++] = pair ? '?' : byteOf(unit);
  }
  out.resize(length);
  return out;
}
