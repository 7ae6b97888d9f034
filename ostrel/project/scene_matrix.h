// The scenes as the scene block stores them: for each scene, what each output
// does. The scene editor, the custom scene window and the scene script read
// the same three entry values.
#pragma once

#include <array>
#include <cstdint>

#include "ostrel/project/parameter_layout.h"

namespace project {

namespace SceneEntry {
inline constexpr std::int32_t kNoChange = 0;
inline constexpr std::int32_t kOn = 1;
inline constexpr std::int32_t kOff = 2;
}  // namespace SceneEntry

// Scene s, output o: one of the SceneEntry values.
using SceneMatrix = std::array<std::array<std::int32_t, kSceneOutputs>, kScenes>;

}  // namespace project
