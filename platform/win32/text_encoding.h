// The 8-bit text of both deliverables is Windows-1252; the platform around them
// speaks UTF-8 (file names, the terminal) and UTF-16 (Qt).
#pragma once

#include <string>
#include <string_view>

// Every byte has a character (the five unassigned ones map to the C1 controls of the
// same value, so that any byte string comes back unchanged).
std::string Utf8FromWindows1252(std::string_view text);

// Characters that Windows-1252 cannot hold, and malformed UTF-8, become '?'.
std::string Windows1252FromUtf8(std::string_view text);

// The same for UTF-16, which Qt holds its text in: one pass, no UTF-8 between.
// A character outside the code page (a surrogate pair too) and a lone surrogate
// become one '?' each.
std::u16string Utf16FromWindows1252(std::string_view text);
// The one UTF-16 unit of a byte of the code page.
char16_t Utf16FromWindows1252(char byte);
std::string Windows1252FromUtf16(std::u16string_view text);
