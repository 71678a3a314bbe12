#include "content/match_three/match_three_content.h"

#include "engine/core/engine.h"

namespace match_three_content {

void install(eng::Engine&) {}

}  // namespace match_three_content
