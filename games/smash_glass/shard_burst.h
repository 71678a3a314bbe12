// A few glass splinters that fly out of a fresh crack and fade.
#pragma once

#include "engine/core/component.h"

// Sits on a crack; each child with an image is a splinter. On its first frame every splinter flies
// outwards from the crack's centre in a direction of its own, spinning and fading.
class ShardBurst : public eng::Component {
public:
    // Scene data: how far (in the crack's local units) and for how long the splinters fly.
    float minDistance = 60;
    float maxDistance = 150;
    float duration = 0.6f;

protected:
    void start() override;
};
