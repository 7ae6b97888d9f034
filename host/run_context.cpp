// The run's log and the text forms it uses.
#include "host/run_context.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/folder_file.h"

namespace {
// A new file in place of the last run's log: truncating it in place would write
// through a hard link into a file outside the project.
int ReplaceLog(const OpenFolder& folder) {
  const std::optional<mode_t> mode = RegularFileMode(folder, kLogFileName);
  if (mode && ::unlinkat(folder.fd(), kLogFileName, 0) != 0) {
    throw ProjectError(std::string(kLogFileName) + ": cannot be replaced: " + std::strerror(errno));
  }
  return CreateFolderFile(folder, kLogFileName, mode.value_or(NewFileMode()));
}
}  // namespace

HostLog::HostLog(const OpenFolder& folder) : fd_(ReplaceLog(folder)) {}

HostLog::~HostLog() { ::close(fd_); }

void HostLog::Line(std::string_view category, const std::string& text) {
  std::string line(category);
  line += ": " + text + '\n';
  // The log is a record, not the project: a full disk must not end the run.
  for (std::size_t done = 0; done < line.size();) {
    const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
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
