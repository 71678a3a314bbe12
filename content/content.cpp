#include "content/content.h"

#include "content/chop_sponge/chop_sponge_content.h"
#include "content/christmas_tree/christmas_tree_content.h"
#include "content/effects/effects.h"
#include "content/knock_nails/knock_nails_content.h"
#include "content/match_three/match_three_content.h"
#include "content/shell/shell_content.h"
#include "content/smash_glass/smash_glass_content.h"
#include "content/squeeze_ball/squeeze_ball_content.h"
#include "engine/core/engine.h"

namespace content {

void installAll(eng::Engine& engine) {
    content::installEffects(engine);
    shell_content::install(engine);
    // The toys, in the chooser's order.
    squeeze_ball_content::install(engine);
    chop_sponge_content::install(engine);
    knock_nails_content::install(engine);
    christmas_tree_content::install(engine);
    smash_glass_content::install(engine);
    match_three_content::install(engine);
}

}  // namespace content
