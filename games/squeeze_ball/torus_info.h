// One squeeze-ball model of the model picker.
#pragma once

#include <memory>

#include "engine/core/resources.h"
#include "engine/ui/ui_assets.h"

// A pop-it model the squeeze ball offers in its picker ("torus" is its old name for a model);
// the `*Go` fields are the model's template and its pictures.
struct TorusInfo {
    // The 3D model; its name identifies the model in the unlocked list and in the pool.
    eng::Template torus3DGo;
    // Picture of the model's picker entry.
    std::shared_ptr<eng::Sprite> torus2DGo;
    // Names the model's initial colour: the first colour whose picture has the same name.
    std::shared_ptr<eng::Sprite> initColor2DGo;
    // Video-locked until a rewarded video has been watched for it.
    bool isAdvert = false;
};
