// The game's content: registers every scene and template with an engine.
#pragma once

namespace eng {
class Engine;
}

namespace content {
void installAll(eng::Engine& engine);
}
