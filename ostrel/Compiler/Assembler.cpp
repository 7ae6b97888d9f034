// Assembly: every numeric line becomes one four-byte word (a compare two: itself and
// the jump over its if's statement); 64 words at most.
#include <optional>
#include <string_view>

#include "ostrel/Compiler/CodeGenerator.h"
#include "ostrel/Compiler/NumberText.h"

namespace compiler {
namespace {

constexpr std::uint8_t kOutputOpcode = 4;
constexpr std::uint8_t kConstantWaitOpcode = 200;
// The action byte is kSwitchAction in a switch word to an output. An opcode 41 word uses
// kFirstLevelAction plus half the output's bit, so o5 (bit 4) gives 4 + 2 = 6.
constexpr std::uint8_t kSwitchAction = 2;
constexpr std::uint8_t kFirstLevelAction = 4;

using Word = std::array<std::uint8_t, 4>;

// These two split a value into the high and low bytes that words store in that order. Bits past
// the sixteenth are dropped: 300 gives high 1 and low 44, and 70000 gives high 17 and low 112.
std::uint8_t LowByte(std::int64_t value) { return static_cast<std::uint8_t>(value & 0xFF); }
std::uint8_t HighByte(std::int64_t value) { return static_cast<std::uint8_t>((value >> 8) & 0xFF); }

// "var1".."var12" as the device numbers its variables, 0..11.
std::optional<std::uint8_t> Variable(std::string_view field) {
  // The number after "var" must read back exactly as std::to_string writes it, so a spelling such
  // as "var01" gives nothing. "var12" gives 11.
  if (field.size() < 4 || field.substr(0, 3) != "var") return std::nullopt;
  const auto number = NumberValue(field.substr(3));
  if (!number || *number < 1 || *number > 12 || std::to_string(*number) != field.substr(3)) {
    return std::nullopt;
  }
  return static_cast<std::uint8_t>(*number - 1);
}

struct OutputBit {
  std::uint8_t group;  // o1..o8 group 1, o9..o16 group 2
  std::uint8_t bit;
};

// For example, "o10" is number 10, which gives group (9 / 8) + 1 = 2 and bit 9 % 8 = 1. "o0",
// "o17" and "o010" give nothing.
std::optional<OutputBit> Output(std::string_view field) {
  if (field.size() < 2 || field.front() != 'o') return std::nullopt;
  const auto number = NumberValue(field.substr(1));
  if (!number || *number < 1 || *number > 16 || std::to_string(*number) != field.substr(1)) {
    return std::nullopt;
  }
  return OutputBit{static_cast<std::uint8_t>((*number - 1) / 8 + 1),
                   static_cast<std::uint8_t>((*number - 1) % 8)};
}

// The encoder holds state only for telegram pairs, so one Encoder has to see a script's lines in
// order.
class Encoder {
 public:
  // The word of one instruction line; nothing when its fields do not fit its opcode.
  std::optional<Word> Encode(const NumericLine& line) {
    const auto op = static_cast<std::uint8_t>(line.opcode);
    // f2 and f3 are computed for every line, even when its opcode does not use them.
    const std::int32_t f2 = FieldNumber(line.field2);
    const std::int32_t f3 = FieldNumber(line.field3);
    switch (line.opcode) {
      case 30:
        return Both(Variable(line.field0), Variable(line.field3), op, 0);
      case 31:
        return Left(Variable(line.field0), op, LowByte(f2), LowByte(f3));
      case 35:
        // Opcode 35 is the form that ResolveJumps writes for a jump: the label's value as a high
        // byte and a low byte.
        return Word{0, op, LowByte(f2), LowByte(f3)};
      case 36:
      case 38:
        return Switch(line);
      case 41: {
        const auto output = Output(line.field0);
        if (!output) return std::nullopt;
        // For example, o9 is group 2, bit 0, which gives action byte 4. Byte 3 is the low byte of
        // field3.
        return Word{output->group, kOutputOpcode,
                    static_cast<std::uint8_t>(kFirstLevelAction + output->bit / 2), LowByte(f3)};
      }
      case 42: {
        // Telegram lines come in pairs: the address word, then the value word.
        const bool valueWord = telegramValueNext_;
        // The flag flips on every opcode 42 line in the script. The first line of a pair gives the
        // address word, and the second gives the value word. So the pairs depend on these lines
        // arriving two by two.
        telegramValueNext_ = !telegramValueNext_;
        const auto code = LowByte(FieldNumber(line.field0));
        if (!valueWord) return Word{code, op, LowByte(f2), LowByte(f3)};
        return Right(Variable(line.field3), code, op, 0);
      }
      case 43:
        return Word{LowByte(FieldNumber(line.field0)), op, LowByte(f2), LowByte(f3)};
      case 44:
        return Right(Variable(line.field3), 0, op, 0);
      case 45:
        // The word carries kConstantWaitOpcode in place of 45.
        return Word{0, kConstantWaitOpcode, LowByte(f2), LowByte(f3)};
      case 46:
      case 50:
      case 52:
      case 54:
      case 58: {
        // The middle variable goes in byte 2; if it is not a valid variable name, the line cannot
        // be encoded.
        const auto middle = Variable(line.field2);
        if (!middle) return std::nullopt;
        return Both(Variable(line.field0), Variable(line.field3), op, *middle);
      }
      case 47:
      case 51:
      case 53:
      case 55:
      case 59:
      case 61:
      case 63:
      case 65:
      case 67:
      case 69:
      case 71:
        // field3 fills bytes 2 and 3 in high, low order: a field3 value of 1000 gives 3 and 232.
        return Left(Variable(line.field0), op, HighByte(f3), LowByte(f3));
      case 60:
      case 62:
      case 64:
      case 66:
      case 68:
      case 70:
        return Both(Variable(line.field0), Variable(line.field3), op, LowByte(f2));
      default:
        // Any other opcode fails, and AssembleNumericCode then stops with "cannot encode".
        return std::nullopt;
    }
  }

 private:
  static std::optional<Word> Switch(const NumericLine& line) {
    const bool on = line.opcode == 36;
    // A field3 that starts with 'o' is taken as an output name only. If it is not valid, the line
    // fails rather than being read as a variable.
    if (!line.field3.empty() && line.field3.front() == 'o') {
      const auto output = Output(line.field3);
      if (!output) return std::nullopt;
      // Switching off adds 8 to the bit: o3 off gives byte 3 = 2 + 8 = 10, and o3 on gives 2.
      return Word{output->group, kOutputOpcode, kSwitchAction,
                  static_cast<std::uint8_t>(output->bit + (on ? 0 : 8))};
    }
    return Right(Variable(line.field3), 0, static_cast<std::uint8_t>(line.opcode), kSwitchAction);
  }

  // Both, Left and Right place their operand bytes at positions 0 and 3, at 0 only, or at 3 only.
  // Each fails when one of its operands is missing.
  static std::optional<Word> Both(std::optional<std::uint8_t> first,
                                  std::optional<std::uint8_t> last, std::uint8_t op,
                                  std::uint8_t byte2) {
    if (!first || !last) return std::nullopt;
    return Word{*first, op, byte2, *last};
  }
  static std::optional<Word> Left(std::optional<std::uint8_t> first, std::uint8_t op,
                                  std::uint8_t byte2, std::uint8_t byte3) {
    if (!first) return std::nullopt;
    return Word{*first, op, byte2, byte3};
  }
  static std::optional<Word> Right(std::optional<std::uint8_t> last, std::uint8_t byte0,
                                   std::uint8_t op, std::uint8_t byte2) {
    if (!last) return std::nullopt;
    return Word{byte0, op, byte2, *last};
  }

  bool telegramValueNext_ = false;
};

// The word after an if's statement: counted from the compare's line to the first
// "endif" after it, two words for a compare and one for any other line.
int JumpTarget(const NumericCode& code, std::size_t compareLine, int jumpWordIndex) {
  // For example, take a compare followed by two plain lines and then an endif. words = 2 + 1 + 1 =
  // 4. If the compare's word is index 5, its jump word is index 6, so the target is 6 + 4 - 1 = 9,
  // the first word after the statement.
  int words = 0;
  for (std::size_t i = compareLine; i < code.size(); ++i) {
    if (code[i].kind == NumericLine::Kind::EndIf) break;
    words += code[i].IsCompare() ? 2 : 1;
  }
  return jumpWordIndex + words - 1;
}

}  // namespace

AssembledScript AssembleNumericCode(const NumericCode& code) {
  AssembledScript result;
  // Words that are never written stay 0xFF. Words placed before a failure or an overflow are kept.
  result.code.fill(0xFF);
  Encoder encoder;
  int next = 0;
  const auto place = [&](const Word& word) {
    for (std::size_t b = 0; b < word.size(); ++b) result.code[4 * next + b] = word[b];
    ++next;
  };
  for (std::size_t i = 0; i < code.size(); ++i) {
    const NumericLine& line = code[i];
    // endif lines take no word; JumpTarget uses them only to end its count.
    if (line.kind == NumericLine::Kind::EndIf) continue;
    if (next >= kScriptWords) {
      result.oversize = true;
      break;
    }
    // Every jump should already have been replaced by an opcode 35 line. One that is left stops
    // assembly with a fault.
    if (line.kind == NumericLine::Kind::Jump) {
      result.fault = "unresolved jump to " + line.field0;
      break;
    }
    const auto word = encoder.Encode(line);
    if (!word) {
      result.fault = "cannot encode " + line.Text();
      break;
    }
    place(*word);
    if (!line.IsCompare()) continue;
    // A compare needs a second word, so the size is checked again before the jump is placed.
    if (next >= kScriptWords) {
      result.oversize = true;
      break;
    }
    const int target = JumpTarget(code, i, next);
    // The jump word is a zero byte, the compare's own opcode and then the target word index, high
    // byte first.
    place(Word{0, static_cast<std::uint8_t>(line.opcode), HighByte(target), LowByte(target)});
  }
  return result;
}

}  // namespace compiler
