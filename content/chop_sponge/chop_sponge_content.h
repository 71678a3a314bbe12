// The chop sponge's scene data: the scene "ChopSponge", the sponge template, the knives and the picker.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "games/chop_sponge/manifest.h"
#include "games/chop_sponge/sponge_manager.h"

namespace eng {
class Engine;
class AnimatorController;
class Resources;
}  // namespace eng

namespace chop_sponge_content {

inline constexpr const char* kSceneName = chop_sponge::manifest.sceneName;
inline constexpr const char* kSpongeTemplate = "ChopSponge/Sponge";
inline constexpr const char* kKnifeEntryTemplate = "ChopSponge/KnifeItem";
// The sponge's size: it stands on y = 0, centred on its place in x and z.
inline constexpr float kSpongeWidth = 0.92f;
inline constexpr float kSpongeHeight = 0.5f;
inline constexpr float kSpongeDepth = 0.235f;
// Where the blade comes down: just in front of the front sponge's face, so the camera sees the
// whole cut (in the gap behind it the sponge hid the blade on its way down).
inline constexpr float kCutZ = SpongeManager::kFrontZ - kSpongeDepth / 2 - 0.03f;
// The animation event of the sponge's cut clip at the moment the blade bites.
inline constexpr const char* kCrumbsEvent = "SpongeCrumbs";

// Registers the templates and the scene.
void install(eng::Engine& engine);
void installSponge(eng::Engine& engine);
void installScene(eng::Engine& engine);

// One knife model: its look, for the knife builder.
struct KnifeLook {
    std::string name;
    uint32_t blade;
    uint32_t handle;
    // Blade height (from edge to spine) and whether its tip is square (a cleaver).
    float bladeHeight;
    bool square;
};
// A 3D knife in the scene: the object carries the animator (with "isChop"); the model is a child.
eng::Ref<eng::SceneObject> buildKnife(eng::Resources& res, const KnifeLook& look);
// The knife's controller: "Idle" (a slow hover), "Swing" (with the swing callback) and "Rest".
std::shared_ptr<eng::AnimatorController> knifeController(eng::Resources& res);

}  // namespace chop_sponge_content
