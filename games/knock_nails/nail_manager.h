// A board of nails: lays out one nail and one shadow per point and counts the finished nails.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"

// One more nail of the board is done.
using AddScoreComplete = std::function<void()>;
// Every nail of the board is done.
using AllNailOverComplete = std::function<void()>;

// Nails and shadows stand at z = 2, the board's face. The board counts as finished half a second
// after its last nail is done (the delayed call "over"); an empty board never finishes.
class NailManager : public eng::Component {
public:
    using Id = eng::Event<>::Id;

    // Scene data: the parents and templates of nails (a Nail at the root) and shadows. The shadow
    // parent holds nothing but shadows.
    eng::Ref<eng::SceneObject> nailParent;
    eng::Template nailPrefab;
    eng::Ref<eng::SceneObject> shadowParent;
    eng::Template shadowPrefab;

    // Builds a nail and a shadow at each point; the earlier board stays (call removeAllNail first).
    void init(const std::vector<eng::Vec2>& vector2s);
    // Destroys the board's nails and every shadow, and zeroes the count.
    void removeAllNail();

    Id addAllOverEvent(AllNailOverComplete cb) { return allOverComplete.subscribe(std::move(cb)); }
    void removeAllOverEvent(Id id) { allOverComplete.unsubscribe(id); }
    Id addScoreEventListener(AddScoreComplete cb) { return addScoreEvent.subscribe(std::move(cb)); }
    void removeScoreEventListener(Id id) { addScoreEvent.unsubscribe(id); }

    // The current board, for the scene's other parts and for inspection.
    const std::vector<eng::Ref<eng::SceneObject>>& nails() const { return nails_; }
    int nailCount() const { return nailCount_; }

protected:
    void awake() override;

private:
    eng::Ref<eng::SceneObject> createNail();
    eng::Ref<eng::SceneObject> createShadow();
    void addNailCount();
    void over();

    std::vector<eng::Ref<eng::SceneObject>> nails_;
    int nailCount_ = 0;
    eng::Event<> allOverComplete;
    eng::Event<> addScoreEvent;
};
