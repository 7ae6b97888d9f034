// Decoding of the download's write messages: addresses, lengths, and the refusal,
// with its reason, of lengths that the message does not carry and of writes past
// their area.
#include "vantor/live_write.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/pipe_message.h"

namespace {

enum class Kind { Control, Window, Memory };

// size is the message length. length goes little-endian into bytes 2 and 3. byte6 and byte7 are
// written as given. dataOffset is where the decoded data must start inside the message.
struct Case {
  const char* name;
  Kind kind;
  std::size_t size;
  std::uint16_t length;
  std::uint8_t byte6, byte7;
  std::optional<std::uint32_t> address;  // nullopt: refused
  std::size_t dataOffset;
  bool confirm;
  const char* refusal = "";
};

// Each kind's data start bounds the length. Control data starts at 6, so a 30-byte message fits 24
// and refuses 25. Window data starts at 7, so 50 bytes fit 43 and refuse 44. Memory data starts at
// 10, so 50 bytes fit 40 and refuse 41. Windows end at 0x0200, so 0xF8 + 8 just fits. Memory
// addresses read byte 6 as the high byte, so 0x80 0x00 gives 0x8000.
const Case kCases[] = {
    {"PageSelect", Kind::Control, 30, 7, 3, 0, 0xF123, 6, true},
    {"Finish", Kind::Control, 30, 1, 4, 0, 0xF123, 6, true},
    {"ControlLongerThanMessage", Kind::Control, 30, 25, 0, 0, std::nullopt, 0, false,
     "length 25 does not fit 30 bytes"},
    {"WindowAtF8", Kind::Window, 50, 8, 0xF8, 0, 0x01F8, 7, false},
    {"WindowPastItsEnd", Kind::Window, 50, 8, 0xF9, 0, std::nullopt, 0, false,
     "8 bytes at 0x01F9 pass the end of the area at 0x0200"},
    {"WindowLongerThanMessage", Kind::Window, 50, 44, 0, 0, std::nullopt, 0, false,
     "length 44 does not fit 50 bytes"},
    {"MemoryHighAddressIsUnsigned", Kind::Memory, 50, 4, 0x80, 0x00, 0x8000, 10, true},
    {"MemoryLongestThatFits", Kind::Memory, 50, 40, 0x01, 0x00, 0x0100, 10, true},
    {"MemoryPastAddressSpace", Kind::Memory, 50, 2, 0xFF, 0xFF, std::nullopt, 0, false,
     "2 bytes at 0xFFFF pass the end of the area at 0x10000"},
    {"MemoryLongerThanMessage", Kind::Memory, 50, 41, 0, 0, std::nullopt, 0, false,
     "length 41 does not fit 50 bytes"},
    {"MessageTooShortForFields", Kind::Memory, 5, 0, 0, 0, std::nullopt, 0, false,
     "message of 5 bytes too short"},
};

TEST(LiveWrite, DecodesAddressLengthAndDataOrRefuses) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> m(c.size, 0);
    // Messages of 7 bytes or fewer stay all zero, as in the 5-byte case, which has no room for the
    // fields.
    if (c.size > 7) {
      m[2] = static_cast<std::uint8_t>(c.length);
      m[3] = static_cast<std::uint8_t>(c.length >> 8);
      m[6] = c.byte6;
      m[7] = c.byte7;
    }
    DecodedLiveWrite decoded;
    switch (c.kind) {
      case Kind::Control:
        decoded = DecodeWriteControl(m);
        break;
      case Kind::Window:
        decoded = DecodeWriteWindow(m);
        break;
      case Kind::Memory:
        decoded = DecodeWriteMemory(m);
        break;
    }
    const std::optional<LiveWrite>& w = decoded.write;
    ASSERT_EQ(w.has_value(), c.address.has_value());
    EXPECT_EQ(decoded.refusal, c.refusal);
    if (!w) continue;
    EXPECT_EQ(w->address, *c.address);
    EXPECT_EQ(w->data.size(), c.length);
    // Pointer equality shows that the data is a view into the message itself, not a copy.
    EXPECT_EQ(w->data.data(), m.data() + c.dataOffset);
    EXPECT_EQ(w->confirm, c.confirm);
  }
}

}  // namespace
