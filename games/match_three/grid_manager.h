// The three-slot bar: slots taken front to back, a full bar merged or sent back, and the
// questions the help asks about it.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class ClickItemController;

// One slot; attached to each child of the bar before its first frame.
class Grid : public eng::Component {
public:
    // The item reserved for or held in the slot.
    eng::Ref<eng::SceneObject> go;
    // Set while the slot is reserved for an item.
    bool isLock = false;

    // No item (a destroyed one counts as none).
    bool isEmpty() const { return !go || go->destroying(); }
    // The held item's tag; empty without one.
    std::string tag() const { return isEmpty() ? std::string() : go->tag(); }

    void add(const eng::Ref<eng::SceneObject>& target) { go = target; }
    // Destroys the held item and frees the slot.
    void remove();
    // Sends the held item back to the floor and frees the slot at once.
    void goBack();
};

// Raised when a matching triple starts to merge.
using RemoveDelegate = eng::Event<>;

class GridManager : public eng::Component {
public:
    // The slots, in the order of the bar's children.
    std::vector<eng::Ref<Grid>> grids;

    // The completion count of the scene listens here.
    eng::Event<>::Id subscribe(std::function<void()> fn) { return removeDelegate.subscribe(std::move(fn)); }
    void unsubscribe(eng::Event<>::Id id) { removeDelegate.unsubscribe(id); }

    // The first slot that is empty and not locked, or none.
    eng::Ref<Grid> getGrid() const;
    // Slots that hold an item.
    int check() const;
    // Resolves a full bar: three equal items merge into the middle one, any other three fly back.
    void merge();
    // The merge effect at pos (a position under the item parent), 0.3 s later.
    void playMergeEffect(const eng::Vec3& pos);
    // False only when exactly two slots are filled with different items.
    bool checkIsHelp() const;
    // Sends every held item back.
    void clearSelect();
    // The held items' controllers, in slot order.
    std::vector<eng::Ref<ClickItemController>> getSelect() const;

    bool merging() const { return isStartMerge; }

    // Merges in a row since the last bar sent back: each one sounds a little higher than the one
    // before, by kComboStep of the clip's pitch, up to kComboTop.
    int combo() const { return combo_; }
    static constexpr float kComboStep = 0.06f;
    static constexpr float kComboTop = 1.6f;

protected:
    void start() override;

private:
    static std::string idOf(const Grid& g);

    RemoveDelegate removeDelegate;
    bool isStartMerge = false;
    int combo_ = 0;
};
