// The script a scene matrix turns into: the scene object's script jumps on the
// scene number it receives to the lines that switch that scene's outputs on and
// off. The scene editor and the script editor's scene wizard both write it.
#pragma once

#include <string>
#include <vector>

#include "ostrel/project/scene_matrix.h"

namespace project {

// The script's lines for scenes 0..7 of `matrix`; a scene whose entries are all
// "no change" gets no line.
std::vector<std::string> CustomSceneScript(const SceneMatrix& matrix);

}  // namespace project
