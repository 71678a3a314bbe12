// Registers the Christmas tree's templates and scene.
#include "content/christmas_tree/christmas_tree_content.h"
#include "engine/core/engine.h"

namespace christmas_tree_content {

void install(eng::Engine& engine) {
    installTemplates(engine);
    engine.registerScene(kSceneName, buildScene);
}

}  // namespace christmas_tree_content
