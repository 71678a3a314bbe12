// One colour of a picker or a colour row, with its picture and tap-count lock (shared by the toys).
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/ui/ui_assets.h"

struct ColorInfo {
    // Picture of the colour's picker entry; its name identifies the colour.
    std::shared_ptr<eng::Sprite> color2DGo;
    eng::Color color;
    // Locked until its entry has been tapped advertCount times.
    bool isAdvert = false;
    int advertCount = 0;
};
