#include "content/content.h"

#include "engine/core/engine.h"

namespace content {

void installAll(eng::Engine&) {
    // Scenes and templates register here as the shell and the toys arrive.
}

}  // namespace content
