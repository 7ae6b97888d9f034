// The 8-bit text of both deliverables is Windows-1252; the platform around them
// (Qt, file names, the terminal) speaks UTF-8.
#pragma once

#include <string>
#include <string_view>

// Every byte has a character (the five unassigned ones map to the C1 controls of the
// same value, so that any byte string comes back unchanged).
std::string Utf8FromWindows1252(std::string_view text);

// Characters that Windows-1252 cannot hold, and malformed UTF-8, become '?'.
std::string Windows1252FromUtf8(std::string_view text);
