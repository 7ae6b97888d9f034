// Intermediate code to numeric code lines, before and after jump resolution.
#include <gtest/gtest.h>

#include "compiler_test_support.h"
#include "ostrel/Compiler/CodeGenerator.h"

namespace compiler {
namespace {

using testing::Lines;

// Intermediate lines and the numeric lines they must become.
struct NumericCase {
  std::vector<std::string> intermediate;
  std::vector<std::string> numeric;
};

// Each case joins the intermediate lines, adds a final newline, translates them and requires an
// empty fault. NumericCodeText of the result must then match the expected lines exactly.
void ExpectNumericCode(const std::vector<NumericCase>& cases) {
  for (const auto& c : cases) {
    CodeGenerator generator(Lines(c.intermediate) + "\n");
    generator.Translate();
    EXPECT_EQ(generator.fault, "") << Lines(c.intermediate);
    EXPECT_EQ(NumericCodeText(generator.codeText), Lines(c.numeric)) << Lines(c.intermediate);
  }
}

// Each line has four colon-separated fields, and param is written as var12. Constants are split by
// 256 with floor division: 300 becomes 1:44, 70000 becomes 273:112 (273 * 256 + 112), and -1
// becomes -1:255. A fraction is dropped, so 2.75 becomes 0:2. Variable operands take a different
// opcode from constant ones (30 rather than 31, 44 rather than 45).
TEST(NumericCode, StatementsGiveTheirLines) {
  ExpectNumericCode({
      {{}, {}},
      {{"ENCIENDE", "o3"}, {"0:36:0:o3"}},
      {{"ENCIENDE", "param"}, {"0:36:0:var12"}},
      {{"APAGA", "var2"}, {"0:38:0:var2"}},
      {{"ESPERA", "300.00"}, {"0:45:1:44"}},
      {{"ESPERA", "var2"}, {"0:44:0:var2"}},
      {{"ASIGNA", "var1", "70000.00"}, {"var1:31:273:112"}},
      {{"ASIGNA", "var1", "2.75"}, {"var1:31:0:2"}},
      {{"ASIGNA", "var1", "-1.00"}, {"var1:31:-1:255"}},
      {{"ASIGNA", "var1", "param"}, {"var1:30:0:var12"}},
      {{"ASIGNA", "param", "var1"}, {"var12:30:0:var1"}},
      {{"REGULA", "o3", "100.00"}, {"o3:41:0:100"}},
      {{"REGULA", "o3", "0.00"}, {"o3:41:0:0"}},
  });
}

// Each result is built in var11 and only then copied into the target. Inside arithmetic, constants
// keep their "5.00" text. Only a constant loaded into the temporary is split, as in
// "var11:31:0:2".
TEST(NumericCode, ArithmeticWorksThroughTheTemporary) {
  ExpectNumericCode({
      {{"ASIGNA", "var1", "ADD", "var2", "5.00"},
       {"var11:30:0:var2", "var11:47:0:5.00", "var1:30:0:var11"}},
      {{"ASIGNA", "var1", "SUB", "var2", "ADD", "var3", "var4"},
       {"var11:30:0:var3", "var11:46:var3:var4", "var11:52:var11:var2", "var1:30:0:var11"}},
      {{"ASIGNA", "var1", "SUB", "ADD", "var2", "var3", "4.00"},
       {"var11:30:0:var2", "var11:46:var2:var3", "var11:51:0:4.00", "var1:30:0:var11"}},
      {{"ASIGNA", "var1", "MULT", "var2", "ADD", "var3", "4.00"},
       {"var11:30:0:var3", "var11:47:0:4.00", "var11:54:var11:var2", "var1:30:0:var11"}},
      {{"ASIGNA", "var1", "DIV", "var2", "var3"},
       {"var11:30:0:var2", "var11:58:var2:var3", "var1:30:0:var11"}},
      {{"ASIGNA", "var1", "DIV", "var2", "4.00"},
       {"var11:30:0:var2", "var11:59:0:4.00", "var1:30:0:var11"}},
      // The temporary named in the code is taken as the nested result.
      {{"ASIGNA", "var1", "ADD", "var11", "5.00"}, {"var11:47:0:5.00", "var1:30:0:var11"}},
      // A constant on the left is loaded; the operation then reads the temporary.
      {{"ASIGNA", "var1", "MULT", "2.00", "var2"},
       {"var11:31:0:2", "var11:54:var11:var2", "var1:30:0:var11"}},
      {{"ASIGNA", "var1", "SUB", "5.00", "var2"},
       {"var11:31:0:5", "var11:50:var11:var2", "var1:30:0:var11"}},
      {{"ASIGNA", "var1", "ADD", "5.00", "ADD", "var2", "var3"},
       {"var11:30:0:var2", "var11:46:var2:var3", "var11:47:0:5.00", "var1:30:0:var11"}},
  });
}

// The left operand is loaded into var11, the compare line follows, then the statements, and the
// closing "endif" line. With the nested result on the right the opcode changes, as LT using 68
// instead of 65.
TEST(NumericCode, ComparesOpenTheirIfAndEndifClosesIt) {
  ExpectNumericCode({
      {{"LT", "var1", "10.00", "APAGA", "o2", "ENDIF"},
       {"var11:30:0:var1", "var11:65:0:10.00", "0:38:0:o2", "endif"}},
      {{"ET", "var1", "var2", "ENDIF"}, {"var11:30:0:var1", "var11:60:0:var2", "endif"}},
      {{"GET", "ADD", "var1", "1.00", "var2", "ENDIF"},
       {"var11:30:0:var1", "var11:47:0:1.00", "var11:70:0:var2", "endif"}},
      // With the nested result on the right the compare is mirrored.
      {{"LT", "var1", "ADD", "var2", "1.00", "ENDIF"},
       {"var11:30:0:var2", "var11:47:0:1.00", "var11:68:0:var1", "endif"}},
      {{"GET", "5.00", "ADD", "var2", "var3", "ENDIF"},
       {"var11:30:0:var2", "var11:46:var2:var3", "var11:67:0:5.00", "endif"}},
      {{"ET", "5.00", "ADD", "var2", "var3", "ENDIF"},
       {"var11:30:0:var2", "var11:46:var2:var3", "var11:61:0:5.00", "endif"}},
  });
}

// The address 1/2/3 is word 2563, which is 10 * 256 + 3, hence "10:3". The first field of the
// address line is 2 for write and escribir, and 0 for read and leer. The dpt9 value 21.50 encodes
// to 3123, which is 12:51, and the dpt7 value 1000 becomes 3:232. A variable value switches both
// lines from 43 to 42.
TEST(NumericCode, TelegramsGiveAnAddressLineAndAValueLine) {
  ExpectNumericCode({
      {{"ENVIA_TELEGRAMA", "1/2/3", "dpt5", "300.00", "write"}, {"2:43:10:3", "2:43:0:44"}},
      {{"ENVIA_TELEGRAMA", "1/2/3", "dpt7", "1000.00", "escribir"}, {"2:43:10:3", "3:43:3:232"}},
      {{"ENVIA_TELEGRAMA", "1/2/3", "dpt1", "5.00", "write"}, {"2:43:10:3", "1:43:0:1"}},
      {{"ENVIA_TELEGRAMA", "1/2/3", "dpt1", "0.00", "read"}, {"0:43:10:3", "1:43:0:0"}},
      {{"ENVIA_TELEGRAMA", "1/2/3", "dpt9", "21.50", "read"}, {"0:43:10:3", "3:43:12:51"}},
      {{"ENVIA_TELEGRAMA", "1/2/3", "dpt9", "var4", "leer"}, {"0:42:10:3", "3:42:0:var4"}},
      {{"ENVIA_TELEGRAMA", "31/7/255", "dpt5", "param", "write"}, {"2:42:255:255", "2:42:0:var12"}},
  });
}

// A goto's target is the index of the line that follows the label. Markers count as lines, so
// "here" after an "endif" resolves to 4. The forward goto to "later" resolves to 1.
TEST(NumericCode, LabelsResolveToTheirWordIndex) {
  ExpectNumericCode({
      {{"LABEL", "top", "ENCIENDE", "o1", "GOTO", "top"}, {"0:36:0:o1", "0:35:0:0"}},
      {{"ET", "var1", "1.00", "ENCIENDE", "o1", "ENDIF", "LABEL", "here", "GOTO", "here"},
       {"var11:30:0:var1", "var11:61:0:1.00", "0:36:0:o1", "endif", "0:35:0:4"}},
      {{"GOTO", "later", "LABEL", "later"}, {"0:35:0:1"}},
      // A label may be named like the marker or a variable: lines are typed.
      {{"LABEL", "endif", "ET", "var1", "1.00", "GOTO", "endif", "ENDIF"},
       {"var11:30:0:var1", "var11:61:0:1.00", "0:35:0:0", "endif"}},
  });
}

// Each case must leave a non-empty fault. The cases are: a bare name, a missing operand, an
// unknown label, a constant where an output is needed, regula with a variable, a division by a
// nested sum, two nested sums, a middle address part of 9, and a dpt9 value past 671088.
TEST(NumericCode, CodeTheCodeWalkCannotWriteIsAFault) {
  const std::vector<std::vector<std::string>> cases = {
      {"var1"},
      {"ASIGNA", "var1"},
      {"GOTO", "nowhere"},
      {"ENCIENDE", "5.00"},
      {"REGULA", "o1", "var1"},
      {"ASIGNA", "var1", "DIV", "var2", "ADD", "var3", "var4"},
      {"ASIGNA", "var1", "ADD", "ADD", "var1", "var2", "ADD", "var3", "var4"},
      {"ENVIA_TELEGRAMA", "1/9/3", "dpt1", "1.00", "write"},
      {"ENVIA_TELEGRAMA", "1/1/3", "dpt9", "700000.00", "write"},
  };
  for (const auto& intermediate : cases) {
    CodeGenerator generator(Lines(intermediate));
    generator.Translate();
    EXPECT_NE(generator.fault, "") << Lines(intermediate);
  }
}

}  // namespace
}  // namespace compiler
