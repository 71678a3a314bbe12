// The match-three toy's scene data: the scene "MatchThree", its item models and their kinds.
#pragma once

#include <string>
#include <vector>

#include "games/match_three/manifest.h"

namespace eng {
class Engine;
class Scene;
}

namespace match_three_content {

inline constexpr const char* kSceneName = match_three::manifest.sceneName;
// Item templates live under this folder, named after the model ("Prefab/match_three/Cube").
inline constexpr const char* kModelFolder = "Prefab/match_three/";

// Registers the item templates and the scene.
void install(eng::Engine& engine);
void installModels(eng::Engine& engine);
// Builds the scene's objects into the scene being loaded (the registered builder; variants of the
// scene can wrap it and change the controller's scene data before its creation runs).
void buildScene(eng::Scene& scene);
// The item templates' paths, in kind order (index = kind).
std::vector<std::string> modelPaths();

}  // namespace match_three_content
