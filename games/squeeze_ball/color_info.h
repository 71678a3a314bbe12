// One colour of a colour picker, with its picture and tap-count lock.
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
