/*
 * Fills one engine with the effect templates, then the shell's content, then each toy's, in the
 * order kToyContent lists them.
 */
#include "content/content.h"

#include "content/all_toy_content.h"
#include "content/effects/effects.h"
#include "content/shell/shell_content.h"
#include "engine/core/engine.h"

namespace content {

void installAll(eng::Engine& engine) {
    content::installEffects(engine);
    shell_content::install(engine);
    for (const auto& toy : kToyContent) toy.install(engine);
}

}  // namespace content
