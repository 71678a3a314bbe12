// The chop sponge's templates and scene.
#include "content/chop_sponge/chop_sponge_content.h"
#include "engine/core/engine.h"

namespace chop_sponge_content {

void install(eng::Engine& engine) {
    installSponge(engine);
    installScene(engine);
}

}  // namespace chop_sponge_content
