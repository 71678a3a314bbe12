#include "content/smash_glass/smash_glass_content.h"

#include "engine/core/engine.h"

namespace smash_glass_content {

void install(eng::Engine&) {}

}  // namespace smash_glass_content
