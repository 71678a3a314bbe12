// The runner's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/error.h"

namespace toyshelf {

struct RunnerOptions {
    bool headless = false;
    bool help = false;
    // Print the registered scene names, one a line, and stop.
    bool listScenes = false;
    std::string scene = "MainScene";
    std::optional<int> frames;
    float dt = 1.0f / 60.0f;
    // --dt was given: the window steps it too, instead of real time.
    bool dtGiven = false;
    int width = 720, height = 1280;
    // --size was given: the window takes it too (otherwise it fits the display).
    bool sizeGiven = false;
    // --density: the window's pixels per point of the screen, as a phone's (0: the display's).
    float density = 0;
    std::filesystem::path dataDir;  // empty: the user's data folder
    std::filesystem::path script;
    std::filesystem::path record;
    std::filesystem::path screenshot;
    std::string video;  // "succeed", "fail", "ask"; empty: the mode's default
    unsigned seed = 1;
};

class UsageError : public eng::Error {
public:
    using Error::Error;
};

// Throws UsageError with a message naming the bad option.
RunnerOptions parseRunnerOptions(const std::vector<std::string>& args);
std::string runnerUsage();
// $XDG_DATA_HOME/toyshelf, else ~/.local/share/toyshelf.
std::filesystem::path defaultDataDir();

}  // namespace toyshelf
