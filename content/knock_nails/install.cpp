// Registration of the knock-nail toy's templates and scene.
#include "content/knock_nails/knock_nails_content.h"
#include "engine/core/engine.h"

namespace knock_nails_content {

void install(eng::Engine& engine) {
    installModels(engine);
    engine.registerScene(kSceneName, buildScene);
}

}  // namespace knock_nails_content
