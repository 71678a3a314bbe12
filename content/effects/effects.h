// The particle-effect templates the effect layer plays.
#pragma once

namespace eng {
class Engine;
}

namespace content {
// Registers the smoke puff, the spark burst and the blue nova under their effect paths.
void installEffects(eng::Engine& engine);
}  // namespace content
