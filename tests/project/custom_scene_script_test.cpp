// The scene script a scene matrix turns into, line by line, and that the
// compiler takes it.
#include "ostrel/project/custom_scene_script.h"

#include <gtest/gtest.h>

#include "ostrel/Compiler/ScriptCompiler.h"
#include "tests/project/script_text.h"

using namespace project;

namespace {

// One scene-matrix cell; scene picks the row, output the column.
struct Entry {
  int scene;
  int output;  // 0 is O1
  std::int32_t value;
};

// Starts from an all-zero matrix, so any cell not listed stays 0 and switches nothing; a later
// entry for the same cell overwrites an earlier one.
SceneMatrix MatrixWith(std::initializer_list<Entry> entries) {
  SceneMatrix matrix{};
  for (const Entry& e : entries)
    matrix[static_cast<std::size_t>(e.scene)][static_cast<std::size_t>(e.output)] = e.value;
  return matrix;
}

using Lines = std::vector<std::string>;

// The script opens with the Custom_Scene label, tests Param against each non-empty scene in
// ascending order, then jumps to salida. Each scene block turns on the outputs holding 1
// ("enciende") and off those holding 2 ("apaga"), in output order, before jumping to salida. Other
// values still make a scene non-empty.
TEST(CustomSceneScriptTest, LinesFollowTheNonEmptyScenes) {
  struct Case {
    const char* what;
    SceneMatrix matrix;
    Lines lines;
  };
  const Case cases[] = {
      {"all scenes empty", MatrixWith({}), {"Custom_Scene:", "", "goto salida;", "", "salida:"}},
      {"scene 0 switches O1 on and O3 off",
       MatrixWith({{0, 0, 1}, {0, 2, 2}}),
       {"Custom_Scene:", "", "if (Param==0)", "goto escena0;", "goto salida;", "",
        "escena0:", "enciende O1;", "apaga O3;", "goto salida;", "", "salida:"}},
      {"scenes in ascending order, outputs too, O16 last",
       MatrixWith({{7, 15, 2}, {7, 0, 1}, {1, 9, 1}}),
       {"Custom_Scene:", "", "if (Param==1)", "goto escena1;", "if (Param==7)", "goto escena7;",
        "goto salida;", "", "escena1:", "enciende O10;", "goto salida;", "",
        "escena7:", "enciende O1;", "apaga O16;", "goto salida;", "", "salida:"}},
      {"a value other than on or off makes the scene non-empty but switches nothing",
       MatrixWith({{2, 4, 3}, {2, 5, -1}}),
       {"Custom_Scene:", "", "if (Param==2)", "goto escena2;", "goto salida;", "",
        "escena2:", "goto salida;", "", "salida:"}},
  };
  for (const Case& c : cases) EXPECT_EQ(CustomSceneScript(c.matrix), c.lines) << c.what;
}

// The generated lines are joined by ScriptText and compiled; on failure the first error line, if
// any, is shown.
TEST(CustomSceneScriptTest, CompilerTakesTheScript) {
  const SceneMatrix matrices[] = {
      MatrixWith({}),
      MatrixWith({{0, 0, 1}, {0, 2, 2}, {3, 15, 2}, {6, 7, 1}}),
  };
  for (const SceneMatrix& matrix : matrices) {
    const compiler::CompileResult result =
        compiler::CompileScript(ScriptText(CustomSceneScript(matrix)));
    EXPECT_EQ(result.status, compiler::CompileStatus::Ok)
        << (result.errorLines.empty() ? "" : result.errorLines.front());
  }
}

}  // namespace
