// Script text to intermediate code: one mnemonic or operand a line, prefix order.
#include <gtest/gtest.h>

#include "compiler_test_support.h"
#include "ostrel/Compiler/ScriptCompiler.h"

namespace compiler {
namespace {

using testing::Lines;

// A script with the intermediate code lines it must produce.
struct IntermediateCase {
  std::string text;
  std::vector<std::string> lines;  // without the final empty line
};

// Names are lowercased ("DPT9" becomes "dpt9", "Read" becomes "read") and mnemonics are uppercase.
// "var2 - 4 - var3" nests to the right, as SUB var2 SUB 4.00 var3. Constants pass through a float
// and are printed with two decimals: 16777217 is not representable and becomes 16777216.00, and
// 3.145 is stored just below its value and becomes 3.14.
TEST(IntermediateCode, NodesWriteTheirMnemonicThenTheirOperands) {
  const std::vector<IntermediateCase> cases = {
      {"", {}},
      {"if (param == 1) enciende o1;\nvar1 = var1 + 2;\nespera 10;",
       {"ET", "param", "1.00", "ENCIENDE", "o1", "ENDIF", "ASIGNA", "var1", "ADD", "var1", "2.00",
        "ESPERA", "10.00"}},
      {"if (var1 >= var2) apaga o2;", {"GET", "var1", "var2", "APAGA", "o2", "ENDIF"}},
      {"if (var1 != 1) if (var2 < 2) if (var3 <= 3) if (var4 > 4) enciende o1;",
       {"NET", "var1", "1.00", "LT", "var2", "2.00", "LET", "var3", "3.00", "GT", "var4", "4.00",
        "ENCIENDE", "o1", "ENDIF", "ENDIF", "ENDIF", "ENDIF"}},
      {"if (var1 == 1) ;", {"ET", "var1", "1.00", "ENDIF"}},
      {"var1 = var2 - 4 - var3;", {"ASIGNA", "var1", "SUB", "var2", "SUB", "4.00", "var3"}},
      {"var1 = 2 * 3 + 4;", {"ASIGNA", "var1", "MULT", "2.00", "ADD", "3.00", "4.00"}},
      {"var1 = var2 * (var3 + 4) / 2;",
       {"ASIGNA", "var1", "MULT", "var2", "DIV", "ADD", "var3", "4.00", "2.00"}},
      {"var1 = 16777217;", {"ASIGNA", "var1", "16777216.00"}},
      {"var1 = 3.145;", {"ASIGNA", "var1", "3.14"}},
      {"var1 = 2.5;", {"ASIGNA", "var1", "2.50"}},
      {"start:\ngoto start;", {"LABEL", "start", "GOTO", "start"}},
      {"regula o1 50;", {"REGULA", "o1", "50.00"}},
      {"Envia_Telegrama(1/2/3, DPT9, 21.5, Read);",
       {"ENVIA_TELEGRAMA", "1/2/3", "dpt9", "21.50", "read"}},
  };
  for (const auto& c : cases) {
    const CompileResult result = CompileScript(c.text);
    EXPECT_EQ(result.status, CompileStatus::Ok) << c.text;
    // The expected text ends with one newline after the joined lines.
    EXPECT_EQ(result.intermediateCode, Lines(c.lines) + "\n") << c.text;
  }
}

}  // namespace
}  // namespace compiler
