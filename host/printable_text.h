// Texts for the terminal that quote bytes of a file: what a terminal would not show as
// a character (control bytes, bytes that are not UTF-8) is written as \xNN.
#pragma once

#include <string>
#include <string_view>

// text with every byte outside printable ASCII and well-formed UTF-8 characters
// (U+00A0 and up) written as \xNN.
std::string PrintableText(std::string_view text);
