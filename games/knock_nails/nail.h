// One nail of a board: three blows, one animated sinking step each, then red and done.
#pragma once

#include <functional>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"

// The third blow on a nail has landed.
using NailOverComplete = std::function<void()>;

// Sits on the root of the nail template. The animator's integer "count" starts the sinking step
// of each blow; each step's clip calls the handler "KnockCb" once, when its blow lands.
class Nail : public eng::Component {
public:
    using Id = eng::Event<>::Id;

    // Scene data: the visible mesh (turned red when done) and the sinking animation.
    eng::Ref<eng::SkinnedMeshRenderer> meshRenderer;
    eng::Ref<eng::Animator> animator;
    // Blows taken so far, 0 to 3.
    int knockCount = 0;

    Id addOverEvent(NailOverComplete cb) { return overEvent.subscribe(std::move(cb)); }
    void removeOverEvent(Id id) { overEvent.unsubscribe(id); }

    // One blow; a nail that took three already ignores it.
    void knock();
    // The blow of one sinking step lands (an animation event).
    void knockCb();

protected:
    void awake() override;

private:
    void playAudioEndVibrate();

    eng::Event<> overEvent;
};
