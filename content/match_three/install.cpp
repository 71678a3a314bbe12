// The match-three toy's entry into the content.
#include "content/match_three/match_three_content.h"
#include "engine/core/engine.h"

namespace match_three_content {

void install(eng::Engine& engine) {
    installModels(engine);
    engine.registerScene(kSceneName, buildScene);
}

}  // namespace match_three_content
