// The knock-nail toy's scene data: the scene "KnockNails", its nail, shadow and picker templates,
// its boards and hammer skins.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "games/knock_nails/manifest.h"

namespace eng {
class Engine;
class Resources;
class Scene;
}

namespace knock_nails_content {

inline constexpr const char* kSceneName = knock_nails::manifest.sceneName;
inline constexpr const char* kNailTemplate = "KnockNails/Nail";
inline constexpr const char* kShadowTemplate = "KnockNails/NailShadow";
inline constexpr const char* kHammerEntryTemplate = "KnockNails/HammerItem";

// Registers the templates and the scene.
void install(eng::Engine& engine);
void installModels(eng::Engine& engine);

// The board layouts, one point (world x, y) per nail; every point lies on the board.
std::vector<std::vector<eng::Vec2>> boardLayouts();

// Builds the scene (scene.cpp).
void buildScene(eng::Scene& scene);

// Scene pieces built by models.cpp for scene.cpp.
// The board at the world origin's x with its face at z = 2, on a long workbench.
void buildWorkbench();
// One hammer skin in the scene, its striking face at `pos`; kind is "steel", "gold", "mallet" or "wood".
eng::Ref<eng::SceneObject> buildHammer(eng::Resources& res, const char* kind, const eng::Vec3& pos);

}  // namespace knock_nails_content
