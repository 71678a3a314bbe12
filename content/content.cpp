#include "content/content.h"

#include "content/effects/effects.h"
#include "engine/core/engine.h"

namespace content {

void installAll(eng::Engine& engine) {
    content::installEffects(engine);
}

}  // namespace content
