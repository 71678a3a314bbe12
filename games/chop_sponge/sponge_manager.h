// The row of sponges: cutting the front one, putting it back at the end in a new colour, moving
// the row forward, and telling the scene when a chop has gone through.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "games/chop_sponge/sponge.h"
#include "toolkit/color_info.h"

// Place k of the row (0 is the front) is the world position (0, 0, k * 0.27 - 0.136): the row
// runs along +z, and sponges move towards -z. The same sponges are used over and over.
class SpongeManager : public eng::Component {
public:
    using Id = eng::Event<>::Id;
    static constexpr float kSpacing = 0.27f;
    static constexpr float kFrontZ = -0.136f;
    // How far a cut sponge starts to slide before it is put back.
    static constexpr float kCutSlide = -3.0f;

    SpongeManager();

    // Scene data: the colours to draw from (only `color` is used), the sponges' parent, the
    // sponge template (with a Sponge) and the length of the row.
    std::vector<ColorInfo> colorInfos;
    eng::Ref<eng::SceneObject> spongesParent;
    eng::Template spongePrefab;
    int count = 5;
    // Units per second of a cut sponge's slide: fast enough that it has left the view when it is
    // put back at the end of the row, half a second later.
    float cutSlideSpeed = 1.8f;

    // A chop is under way; no new chop is taken (a run-time flag).
    bool isChop = false;

    // Raised once per chop, when the cut sponge is back at the end of the row.
    Id addEndEvent(ChopEndComplete cb) { return endEvent.subscribe(std::move(cb)); }
    void removeEndEvent(Id id) { endEvent.unsubscribe(id); }

    // Creates the row; called once by the scene's controller.
    void init();
    // Starts a chop of the front sponge, unless one is under way.
    void chopSponge();

    // The world position of place k.
    static eng::Vec3 place(int k);
    // The sponges, front first.
    const std::vector<eng::Ref<eng::SceneObject>>& sponges() const { return sponges_; }

    // The steps of a chop.
    eng::Ref<eng::SceneObject> createSponges();
    void randomColor(const eng::Ref<eng::SceneObject>& obj);
    void chopSpongeEndCb();
    void moveEnd();
    void moveSponge();
    void restoreClick();

private:
    std::vector<eng::Ref<eng::SceneObject>> sponges_;
    eng::Event<> endEvent;
};
