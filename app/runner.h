// Runs the game from parsed options: builds the engine, loads the scene, steps frames.
#pragma once

#include <functional>

#include "app/runner_options.h"

namespace eng {
class Engine;
}

namespace toyshelf {

// Registers scenes and templates with a new engine in place of the game's own (tests that need
// a scene or two of their own).
using ContentInstaller = std::function<void(eng::Engine&)>;

// Returns the process exit code. Bad input (options, script) is reported on stderr with code 2
// before anything touches the data folder; a window that cannot be opened (no display), with
// code 3 and a hint to run headless. A data folder that cannot be used (a file, read-only, its
// device id a folder) stops a headless run with one line and code 4; the window then plays
// without saving and says so on screen. Without an installer the game has every scene.
int runToyshelf(const RunnerOptions& options, const ContentInstaller& install = {});

}  // namespace toyshelf
