// The Christmas tree's scene data: the scene "ChristmasTree", its ornaments, picker and effects.
#pragma once

#include "games/christmas_tree/manifest.h"

namespace eng {
class Engine;
class Scene;
}

namespace christmas_tree_content {

inline constexpr const char* kSceneName = christmas_tree::manifest.sceneName;
// The templates of a picker entry and of an ornament.
inline constexpr const char* kEntryTemplate = "ChristmasTree/DecorationItem";
inline constexpr const char* kOrnamentTemplate = "ChristmasTree/MoveItem";

// Registers the templates and the scene.
void install(eng::Engine& engine);
void installTemplates(eng::Engine& engine);
void buildScene(eng::Scene& scene);

}  // namespace christmas_tree_content
