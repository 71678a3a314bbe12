// The squeeze ball's scene data: the scene "SqueezeBall", its pop-it models, colours and pickers.
#pragma once

#include <string>
#include <vector>

#include "games/squeeze_ball/manifest.h"

namespace eng {
class Engine;
}

namespace squeeze_ball_content {

inline constexpr const char* kSceneName = squeeze_ball::manifest.sceneName;
// Templates of the models live under this folder, named after the model ("Models/PopitRound").
inline constexpr const char* kModelFolder = "Models/";
// What the controller expects of a model.
inline constexpr const char* kSphereTypeParameter = "sphere_type";
inline constexpr const char* kFrontCollider = "Sphere01_01";
inline constexpr const char* kBackCollider = "Sphere01_05";
inline constexpr const char* kColorKeyword = "_ISRAINBOW_OFF";
inline constexpr const char* kColorProperty = "_NoRainBowColor";
// The soft, glossy shader of the pop-its; "_NoRainBowColor" is its base colour.
inline constexpr const char* kPopitShader = "Popit";

// Registers the model templates and the scene.
void install(eng::Engine& engine);
void installModels(eng::Engine& engine);
// The model templates' paths, in picker order.
std::vector<std::string> modelPaths();

}  // namespace squeeze_ball_content
