// The shell's scene data: the launcher scene, the chooser templates and the quality presets.
#pragma once

#include <string>
#include <vector>

namespace eng {
class Engine;
}

namespace shell_content {

// Registers "MainScene", "Panels/RollMainPanel", its row "Panels/RollItem", the carousel
// "Panels/MainPanel", the settings panel "Panels/SettingsPanel", and applies the quality presets
// of "data/quality" when that file exists.
void install(eng::Engine& engine);

// One toy (or advertised app) of the chooser, in display order.
struct ChooserEntry {
    std::string sceneName;  // or the package name of an advertised app
    std::string picture;    // sprite path
    bool isAd = false;
};
const std::vector<ChooserEntry>& chooserEntries();

}  // namespace shell_content
