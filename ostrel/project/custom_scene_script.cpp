// The scene script: a jump table on the received scene number, then one block
// of switching lines per scene that changes anything.
#include "ostrel/project/custom_scene_script.h"

#include <algorithm>

namespace project {

namespace {

// A scene whose entries are all kNoChange gets neither a jump line nor a block.
bool ChangesAnything(const SceneMatrix::value_type& scene) {
  return std::any_of(scene.begin(), scene.end(),
                     [](std::int32_t entry) { return entry != SceneEntry::kNoChange; });
}

}  // namespace

std::vector<std::string> CustomSceneScript(const SceneMatrix& matrix) {
  std::vector<std::string> lines{"Custom_Scene:", ""};
  for (std::size_t s = 0; s < matrix.size(); ++s) {
    if (!ChangesAnything(matrix[s])) continue;
    // Scene numbers are zero-based here, while output names below are one-based. For example,
    // scene 2 gives "if (Param==2)" and "goto escena2;".
    lines.push_back("if (Param==" + std::to_string(s) + ")");
    lines.push_back("goto escena" + std::to_string(s) + ";");
  }
  // A Param value that matches no listed scene falls through to salida.
  lines.push_back("goto salida;");
  lines.push_back("");
  for (std::size_t s = 0; s < matrix.size(); ++s) {
    if (!ChangesAnything(matrix[s])) continue;
    lines.push_back("escena" + std::to_string(s) + ":");
    for (std::size_t o = 0; o < matrix[s].size(); ++o) {
      const std::string output = std::to_string(o + 1);
      // A kNoChange entry writes no line.
      if (matrix[s][o] == SceneEntry::kOn) lines.push_back("enciende O" + output + ";");
      if (matrix[s][o] == SceneEntry::kOff) lines.push_back("apaga O" + output + ";");
    }
    // Each block ends by jumping to the shared exit label.
    lines.push_back("goto salida;");
    lines.push_back("");
  }
  lines.push_back("salida:");
  return lines;
}

}  // namespace project
