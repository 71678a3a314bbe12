// A few glass splinters that fly out of a fresh crack and fade.
#include "games/smash_glass/shard_burst.h"

#include <cmath>

#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"

// Sends each child with an image off in a random direction on the first frame, with move, spin and
// fade running side by side for the same duration; other children are left alone.
void ShardBurst::start() {
    auto& random = engine().random();
    for (eng::SceneObject* child : transform().children()) {
        auto shard = child->self();
        auto image = shard->getComponent<eng::Image>();
        if (!image) continue;
        float angle = glm::radians(random.range(0.0f, 360.0f));
        float distance = random.range(minDistance, maxDistance);
        // An angle of 90 degrees and a distance of 100 end 100 units above the splinter's own
        // start.
        eng::Vec3 to = shard->transform().localPosition() + eng::Vec3(std::cos(angle), std::sin(angle), 0) * distance;
        eng::tween::moveLocal(shard, to, duration);
        eng::tween::rotateLocal(shard, {0, 0, random.range(-170.0f, 170.0f)}, duration);
        // InQuad fades slowly at first: halfway through, only a quarter of the alpha is gone.
        eng::tween::value(
            image.aliveToken(), [image] { return image ? image->alpha() : 0.0f; },
            [image](float a) {
                if (image) image->setAlpha(a);
            },
            0.0f, duration)
            ->setEase(eng::Ease::InQuad);
    }
}
