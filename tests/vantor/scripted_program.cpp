// A stand-in for the configuration program in end-to-end runs: started without
// arguments from the baggage folder, it opens the pipe as the program does and plays
// the script "ostrel.script" that lies beside it, one line per exchange:
//
//   request <code> <read size>           30-byte request, then one read of that size
//   store <code> <payload file>          65,006-byte store with the file's bytes at 6
//   send <code> <size> [<offset>=<byte>] a message of that size with some bytes set
//   read <size>                          one read, logged under the last code sent
//   end                                  CmdEndExchange, then close the pipe
//   pause <milliseconds>                 wait before the next line
//   close                                close the pipe and go on
//   quit                                 leave without ending the exchange
//
// Each read is logged to "ostrel.log" beside it: "read <code> <bytes> <byte0> <byte4>
// <hex of bytes 6..13>". A run that is still going after two minutes ends itself, so a
// plug-in that stops answering fails its test instead of leaving this program behind.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/exchange_contract.h"
#include "common/pipe_message.h"
#include "platform/win32/pipe.h"

namespace {

namespace fs = std::filesystem;

fs::path Beside(const char* name) {
  return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

std::vector<std::uint8_t> ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads one reply and describes it for the log.
std::string ReadReply(HANDLE pipe, unsigned code, unsigned size) {
  PipeMessage reply;
  DWORD got = 0;
  ReadFile(pipe, reply.data(), size, &got, nullptr);
  char line[80];
  std::snprintf(line, sizeof line, "read %u %u %u %u %02X%02X%02X%02X%02X%02X%02X%02X", code, got,
                reply[0], reply[4], reply[6], reply[7], reply[8], reply[9], reply[10], reply[11],
                reply[12], reply[13]);
  return line;
}

}  // namespace

int main() {
  constexpr unsigned kPatienceSeconds = 120;
  ::alarm(kPatienceSeconds);
  std::ifstream script(Beside("ostrel.script"));
  std::ofstream log(Beside("ostrel.log"));
  if (!script) {
    log << "no script" << std::endl;
    return 2;
  }
  HANDLE pipe = OpenPipeClient(kExchangePipeName, 10000);
  if (pipe == INVALID_HANDLE_VALUE || pipe == nullptr) {
    log << "no pipe" << std::endl;
    return 3;
  }
  PipeMessage message;
  unsigned lastCode = 0;
  std::string line;
  while (std::getline(script, line)) {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    message = PipeMessage();
    DWORD done = 0;
    if (verb == "request") {
      unsigned code = 0, readSize = 0;
      words >> code >> readSize;
      message.setCommand(static_cast<std::uint8_t>(code));
      lastCode = code;
      WriteFile(pipe, message.data(), kShortMessageSize, &done, nullptr);
      log << ReadReply(pipe, lastCode, readSize) << std::endl;
    } else if (verb == "read") {
      unsigned readSize = 0;
      words >> readSize;
      log << ReadReply(pipe, lastCode, readSize) << std::endl;
    } else if (verb == "store") {
      unsigned code = 0;
      std::string file;
      words >> code >> file;
      const auto payload = ReadFileBytes(Beside(file.c_str()));
      message.setCommand(static_cast<std::uint8_t>(code));
      std::copy_n(payload.begin(), std::min(payload.size(), message.payload().size()),
                  message.payload().begin());
      WriteFile(pipe, message.data(), kPipeMessageSize, &done, nullptr);
    } else if (verb == "send") {
      unsigned code = 0, size = 0;
      words >> code >> size;
      lastCode = code;
      message.setCommand(static_cast<std::uint8_t>(code));
      std::string assignment;
      while (words >> assignment) {
        const auto equals = assignment.find('=');
        message[std::stoul(assignment.substr(0, equals))] =
            static_cast<std::uint8_t>(std::stoul(assignment.substr(equals + 1), nullptr, 0));
      }
      WriteFile(pipe, message.data(), size, &done, nullptr);
    } else if (verb == "end") {
      // Logged first: the plug-in may be done before this program has gone on.
      log << "ended" << std::endl;
      message.setCommand(CmdEndExchange);
      WriteFile(pipe, message.data(), kShortMessageSize, &done, nullptr);
      CloseHandle(pipe);
      return 0;
    } else if (verb == "pause") {
      unsigned milliseconds = 0;
      words >> milliseconds;
      Sleep(milliseconds);
    } else if (verb == "close") {
      CloseHandle(pipe);
      pipe = INVALID_HANDLE_VALUE;
    } else if (verb == "quit") {
      log << "quit" << std::endl;
      return 0;
    }
  }
  if (pipe != INVALID_HANDLE_VALUE) CloseHandle(pipe);
  return 0;
}
