// The run's log and the text forms it uses.
#include "host/run_context.h"

#include <cstdio>

HostLog::HostLog(const std::filesystem::path& path) : file_(path, std::ios::trunc) {}

void HostLog::Line(std::string_view category, const std::string& text) {
  file_ << category << ": " << text << '\n';
  file_.flush();
}

std::string HexResult(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

std::string QuotedText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else {
      out += c;
    }
  }
  return out + '"';
}

std::string HexBytes(const std::uint8_t* data, std::size_t size) {
  std::string out;
  char byte[4];
  for (std::size_t i = 0; i < size; ++i) {
    std::snprintf(byte, sizeof byte, i ? " %02X" : "%02X", data[i]);
    out += byte;
  }
  return out;
}

std::optional<std::int64_t> IndexFromVariant(const VARIANT& index) {
  switch (index.vt) {
    case VT_I1:
      return index.cVal;
    case VT_UI1:
      return index.bVal;
    case VT_I2:
      return index.iVal;
    case VT_UI2:
      return index.uiVal;
    case VT_I4:
    case VT_INT:
      return index.lVal;
    case VT_UI4:
    case VT_UINT:
      return index.ulVal;
    default:
      return std::nullopt;
  }
}

std::optional<std::size_t> PositionOf(const VARIANT& index, std::size_t count, std::int64_t first) {
  const std::optional<std::int64_t> number = IndexFromVariant(index);
  if (!number || *number < first || *number - first >= static_cast<std::int64_t>(count)) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(*number - first);
}
