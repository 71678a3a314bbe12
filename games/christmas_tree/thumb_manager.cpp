// Holds the one ornament that is being dragged.
#include "games/christmas_tree/thumb_manager.h"

void ThumbManager::catchItem(const eng::Ref<eng::SceneObject>& t) {
    if (target) return;
    target = t;
}
