// Script text to every error line a compile reports, syntax and semantic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ostrel/Compiler/ScriptCompiler.h"

namespace compiler {
namespace {

// Each case gives a script, the status the compile must report and the exact error lines it must
// list. The lines are compared as one vector, so both their count and their order are part of the
// expectation.
struct ErrorCase {
  std::string text;
  CompileStatus status;
  std::vector<std::string> lines;
};

// Builds the image a failed compile must leave: a CompiledScript whose every byte is 0xFF. It is
// compared whole against `result.code`.
CompiledScript Erased() {
  CompiledScript code;
  code.fill(0xFF);
  return code;
}

// Compiles each text and checks its status and full error list. For any status other than Ok, it
// also requires the code to equal the all-0xFF image, so a failed compile may leave no partly
// written code. Every expectation streams the text, so a failure names the case that broke.
void ExpectErrors(const std::vector<ErrorCase>& cases) {
  for (const auto& c : cases) {
    const CompileResult result = CompileScript(c.text);
    EXPECT_EQ(result.status, c.status) << "text: " << c.text;
    EXPECT_EQ(result.errorLines, c.lines) << "text: " << c.text;
    // Ok cases are not checked against the erased image, since they carry real code.
    if (result.status != CompileStatus::Ok) {
      EXPECT_EQ(result.code, Erased()) << "text: " << c.text;
    }
  }
}

// Used after both the "Error line(n): " and the "Error near line(n): " prefixes.
const std::string kSemicolon = "Expected \";\" after expression";

TEST(ErrorLines, SyntaxErrorsListEveryFaultWithItsMemoLine) {
  // The "#" case shows that a malformed token surfaces only as a missing ";". The label case "if
  // (var1 == 1) here:" is the one that reports "Error near line" rather than "Error line".
  ExpectErrors({
      {"", CompileStatus::Ok, {}},
      {" \r\n ", CompileStatus::Ok, {}},
      {"if (var1==1) enciende o1; else apaga o1;",
       CompileStatus::Syntax,
       {"Error line(1): " + kSemicolon}},
      {"var1 = -5;", CompileStatus::Syntax, {"Error line(1): Expected \"ident\" before \"-\"\n"}},
      {"regula o1, 50;",
       CompileStatus::Syntax,
       {"Error line(1): Expected \"digit\" after expression\n", "Error line(1): " + kSemicolon,
        "Error line(1): " + kSemicolon}},
      // The missing ";" of line 1 is found at the first token of line 2.
      {"var1 = 5\r\nvar2 = 6;",
       CompileStatus::Syntax,
       {"Error line(2): " + kSemicolon, "Error line(2): " + kSemicolon,
        "Error line(2): " + kSemicolon}},
      {"goto 5;",
       CompileStatus::Syntax,
       {"Error line(1): Expected \"ident\" after expression\n", "Error line(1): " + kSemicolon}},
      {"espera 1.5;",
       CompileStatus::Syntax,
       {"Error line(1): Expected \"ident\" after expression\n", "Error line(1): " + kSemicolon}},
      {"var1 = 1;\nfoo;", CompileStatus::Syntax, {"Error line(2): Expected \":\"\n"}},
      {"if (var1 == 1) here:", CompileStatus::Syntax, {"Error near line(1): " + kSemicolon}},
      {"if var1 == 1) enciende o1;",
       CompileStatus::Syntax,
       {"Error line(1): Expected \"(\"\n", "Error near line(1): " + kSemicolon,
        "Error line(1): " + kSemicolon, "Error line(1): " + kSemicolon,
        "Error line(1): " + kSemicolon}},
      {"if (var1 = 1) enciende o1;",
       CompileStatus::Syntax,
       {"Error line(1): Expected \"conditional operator\" before \"=\"\n",
        "Error line(1): Expected \"ident\" before \"=\"\n", "Error line(1): Expected \")\"\n",
        "Error near line(1): " + kSemicolon, "Error line(1): " + kSemicolon,
        "Error line(1): " + kSemicolon}},
      {"var1 = (var2 + 1;", CompileStatus::Syntax, {"Error line(1): Expected \")\"\n"}},
      {"envia_telegrama 1/2/3;",
       CompileStatus::Syntax,
       {"Error line(1): Expected \"(\"\n", "Error line(1): " + kSemicolon}},
      {"send_telegram(1/2);",
       CompileStatus::Syntax,
       {"Error line(1): Expected \"GROUP ADDRESS\"\n", "Error line(1): " + kSemicolon,
        "Error line(1): " + kSemicolon, "Error line(1): " + kSemicolon,
        "Error line(1): " + kSemicolon}},
      {"send_telegram(1/2/3 dpt1, 1, write)",
       CompileStatus::Syntax,
       {"Error line(1): Expected \",\"\n", "Error line(1): " + kSemicolon,
        "Error line(1): " + kSemicolon, "Error line(1): " + kSemicolon,
        "Error line(1): " + kSemicolon, "Error line(1): " + kSemicolon,
        "Error line(1): " + kSemicolon}},
      {"send_telegram(1/2/3, 5, 1, write);",
       CompileStatus::Syntax,
       {"Error line(1): Expected \"DPT\"\n", "Error line(1): " + kSemicolon,
        "Error line(1): " + kSemicolon, "Error line(1): " + kSemicolon,
        "Error line(1): " + kSemicolon, "Error line(1): " + kSemicolon,
        "Error line(1): " + kSemicolon}},
      {"send_telegram(1/2/3, dpt1, 1, 2);",
       CompileStatus::Syntax,
       {"Error line(1): Expected \"r/w option\"\n", "Error line(1): " + kSemicolon,
        "Error line(1): " + kSemicolon}},
      {"send_telegram(1/2/3, dpt1, 1, write;",
       CompileStatus::Syntax,
       {"Error line(1): Expected \")\"\n"}},
      {"#", CompileStatus::Syntax, {"Error line(1): " + kSemicolon}},
      {"var1 = 5", CompileStatus::Syntax, {"Error line(1): " + kSemicolon}},
  });
}

TEST(ErrorLines, SemanticErrorsStopTheCompile) {
  ExpectErrors({
      {"x = 1;\nvar11 = 2;\nabc = x;",
       CompileStatus::Semantic,
       {"Error line(3): unrecognized variable \"abc\"",
        "Error line(2): unrecognized variable \"var11\"",
        "Error line(1): unrecognized variable \"x\""}},
      {"a:\na:\na:\nb:",
       CompileStatus::Semantic,
       {"semantic: label \"a\" is repeated. Labels can not be repeated",
        "semantic: label \"a\" is repeated. Labels can not be repeated",
        "semantic: label \"a\" is repeated. Labels can not be repeated"}},
      {"goto nowhere;\ngoto nowhere;",
       CompileStatus::Semantic,
       {"Error line(1): unrecognized variable \"nowhere\"",
        "semantic: label \"nowhere\" doesn't exist", "semantic: label \"nowhere\" doesn't exist"}},
      {"goto var1;", CompileStatus::Semantic, {"semantic: label \"var1\" doesn't exist"}},
      {"here:\ngoto here;", CompileStatus::Ok, {}},
  });
}

// Outputs (o1, o3, o16) and labels are refused wherever a value is read or assigned. "Read" is
// reported as "read", so the message carries the lowercased lexeme. regula takes an output, then a
// digit from 0 to 255: "255", "0" and "00012.9" pass, while "256", "1000.5" and 2^32 are refused
// rather than wrapped. The "too complex" lines pair a parenthesised sum with a second operand that
// needs the temporary, or use it as a divisor; a nested operand alone on the right of - or + is
// accepted.
TEST(ErrorLines, OperandsTheDeviceCannotCarryAreRefused) {
  ExpectErrors({
      {"var1 = o3;",
       CompileStatus::Semantic,
       {"Error line(1): output \"o3\" can not be used as a variable"}},
      {"var1 = 1;\no16 = var1 + 1;",
       CompileStatus::Semantic,
       {"Error line(2): output \"o16\" can not be used as a variable"}},
      {"if (o1 == 1) enciende o2;",
       CompileStatus::Semantic,
       {"Error line(1): output \"o1\" can not be used as a variable"}},
      {"lbl:\nvar1 = lbl + 1;",
       CompileStatus::Semantic,
       {"Error line(2): label \"lbl\" can not be used as a variable"}},
      {"lbl:\nespera lbl;",
       CompileStatus::Semantic,
       {"Error line(2): label \"lbl\" can not be used as a variable"}},
      {"espera var1;\nespera Read;",
       CompileStatus::Semantic,
       {"Error line(2): unrecognized variable \"read\""}},
      {"enciende 5;\napaga 2.5;",
       CompileStatus::Semantic,
       {"Error line(1): Expected \"output\"", "Error line(2): Expected \"output\""}},
      {"regula var1 10;", CompileStatus::Semantic, {"Error line(1): Expected \"output\""}},
      {"regula o1 var1;", CompileStatus::Semantic, {"Error line(1): Expected \"digit\""}},
      {"regula o1 256;", CompileStatus::Semantic, {"Error line(1): value out of range \"256\""}},
      {"regula o1 4294967296;\nregula o1 1000.5;",
       CompileStatus::Semantic,
       {"Error line(1): value out of range \"4294967296\"",
        "Error line(2): value out of range \"1000.5\""}},
      {"regula o1 255;\nregula o2 0;\nregula o3 00012.9;", CompileStatus::Ok, {}},
      {"var1 = 5 - (var2 + var3);",
       CompileStatus::Semantic,
       {"Error line(1): expression too complex"}},
      {"var1 = var2 / (var3 + 1);",
       CompileStatus::Semantic,
       {"Error line(1): expression too complex"}},
      {"var1 = (var2 + 1) * (var3 + 1);",
       CompileStatus::Semantic,
       {"Error line(1): expression too complex"}},
      {"if ((var1 + 1) == (var2 + 1)) enciende o1;",
       CompileStatus::Semantic,
       {"Error line(1): expression too complex"}},
      {"var1 = var2 - (var3 + 1);\nvar1 = 5 + (var2 * 3);", CompileStatus::Ok, {}},
      {"send_telegram(32/0/0, dpt1, 1, write);\nsend_telegram(0/8/0, dpt1, 1, write);\n"
       "send_telegram(0/0/256, dpt1, 1, write);\nsend_telegram(31/7/255, dpt1, 1, write);",
       CompileStatus::Semantic,
       {"Error line(1): value out of range \"32/0/0\"",
        "Error line(2): value out of range \"0/8/0\"",
        "Error line(3): value out of range \"0/0/256\""}},
      {"send_telegram(1/1/1, dpt9, 671089, write);\nsend_telegram(1/1/1, dpt9, 671088, write);",
       CompileStatus::Semantic,
       {"Error line(1): value out of range \"671089\""}},
      // 2^32 + 100 and 2^32 would wrap to 100 and 0, both in range.
      {"send_telegram(1/1/1, dpt9, 4294967396, write);\n"
       "send_telegram(1/1/1, dpt9, 4294967296, write);\n"
       "send_telegram(1/1/1, dpt9, 0000000000100, write);",
       CompileStatus::Semantic,
       {"Error line(1): value out of range \"4294967396\"",
        "Error line(2): value out of range \"4294967296\""}},
      {"var1 = 1000000000000000000000000000000000000000.0;",
       CompileStatus::Semantic,
       {"Error line(1): value out of range \"1000000000000000000000000000000000000000.0\""}},
  });
}

// Deep parentheses, a long operator chain and deep if-nesting must each end as a Syntax status
// whose first line is "nesting too deep", rather than overflowing the stack.
TEST(ErrorLines, NestingBeyondTheLimitIsAnErrorNotACrash) {
  const std::vector<std::string> texts = {
      "var1 = " + std::string(200, '(') + "1" + std::string(200, ')') + ";",
      "var1 = 1" +
          [] {
            // A flat "+1" chain with no parentheses, so the limit applies to chained operators as
            // well as to brackets.
            std::string chain;
            for (int i = 0; i < 200; ++i) chain += "+1";
            return chain;
          }() +
          ";",
      [] {
        std::string ifs;
        // One hundred "if(var1==1)" prefixes stacked before a single statement.
        for (int i = 0; i < 100; ++i) ifs += "if(var1==1)";
        return ifs + "enciende o1;";
      }(),
  };
  for (const auto& text : texts) {
    const CompileResult result = CompileScript(text);
    EXPECT_EQ(result.status, CompileStatus::Syntax);
    // Asserted first so that `front()` is never called on an empty vector.
    ASSERT_FALSE(result.errorLines.empty());
    EXPECT_EQ(result.errorLines.front(), "Error line(1): nesting too deep");
  }
}

TEST(ErrorLines, TextLongerThanTheBufferIsRefusedWithItsLine) {
  std::string text = "var1 = 1;\r\n";
  while (text.size() < 2047) text += ' ';
  // At exactly 2047 characters the script still compiles.
  EXPECT_EQ(CompileScript(text).status, CompileStatus::Ok);
  text += ' ';
  const CompileResult result = CompileScript(text);
  EXPECT_EQ(result.status, CompileStatus::Oversize);
  EXPECT_EQ(result.errorLines,
            std::vector<std::string>{"Error line(2): script text longer than 2047 characters"});
}

}  // namespace
}  // namespace compiler
