// One knife of the chop-sponge knife picker.
#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_assets.h"

// A knife the chop sponge offers in its picker: its model, picture and lock.
struct KnifeInfo {
    // The 3D knife, placed in the scene; shown only while it is the chosen knife.
    eng::Ref<eng::SceneObject> knife3D;
    // Picture of the knife's picker entry; its name forms the knife's lock key.
    std::shared_ptr<eng::Sprite> knife2D;
    // Video-locked until a rewarded video has been watched for it.
    bool isAdvert = false;
};
