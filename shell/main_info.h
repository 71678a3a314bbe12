// One entry of the game chooser.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/ui_assets.h"

struct MainInfo {
    // The entry's picture; none leaves the slot's own colour showing.
    std::shared_ptr<eng::Sprite> sceneIcon;
    // The scene to load; for an advertisement, the package name of the app to open.
    std::string sceneName;
    // A click on a closed entry does nothing.
    bool isOpen = false;
    // Shows a badge; a click opens the other app instead of loading a scene.
    bool isAd = false;
};
