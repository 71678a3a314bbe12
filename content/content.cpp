#include "content/content.h"

#include "content/effects/effects.h"
#include "content/shell/shell_content.h"
#include "content/squeeze_ball/squeeze_ball_content.h"
#include "engine/core/engine.h"

namespace content {

void installAll(eng::Engine& engine) {
    // Scenes and templates register here as the shell and the toys arrive.
    content::installEffects(engine);
    shell_content::install(engine);
    squeeze_ball_content::install(engine);
}

}  // namespace content
