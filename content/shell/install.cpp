// The shell's entry point into the content.
#include "content/shell/settings.h"
#include "content/shell/shell_content.h"
#include "engine/core/engine.h"

namespace shell_content {

// Hands one engine to the UI system first and then to each content installer; the three declared
// here must match the definitions in their own source files.
void installChooser(eng::Engine& engine);
void installMainScene(eng::Engine& engine);
void installQuality(eng::Engine& engine);

void install(eng::Engine& engine) {
    installQuality(engine);
    installChooser(engine);
    installSettings(engine);
    installMainScene(engine);
}

}  // namespace shell_content
