// A tiny stand-in scene so the runner has something to run before the launcher exists.
#pragma once

namespace eng {
class Engine;
}

namespace toyshelf {
void registerBuiltinScene(eng::Engine& engine, const char* name);
}
