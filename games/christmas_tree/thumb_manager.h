// Holds the one ornament that is being dragged.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

// Sits on the controller's object; holds at most one ornament from the start of a drag to its end.
class ThumbManager : public eng::Component {
public:
    // The held ornament, or none (also once it has been destroyed).
    eng::Ref<eng::SceneObject> getTarget() const { return target; }
    // Holds `t` when nothing is held; an ornament already held is kept and `t` ignored.
    void catchItem(const eng::Ref<eng::SceneObject>& t);
    // Holds nothing.
    void remove() { target = {}; }

private:
    eng::Ref<eng::SceneObject> target;
};
