// The slot bar's filling, merging and help questions.
#include "games/match_three/grid_manager.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "games/match_three/click_item_controller.h"
#include "games/match_three/const_val.h"
#include "services/audio_manager.h"
#include "services/vibrate.h"
#include "toolkit/effect_layer.h"

namespace {

constexpr int kSlots = 3;
constexpr int kMiddle = 1;
constexpr int kEffectDelayMs = 300;
constexpr float kEffectLift = 0.5f;
constexpr int kMergeVibrateMs = 10;

// The controller's view wins when it has one; otherwise the item must carry a ClickItemView
// itself, since that result is dereferenced unchecked.
ClickItemView& viewOf(const eng::Ref<eng::SceneObject>& item) {
    auto c = item->getComponent<ClickItemController>();
    if (c && c->view) return *c->view;
    return *item->getComponent<ClickItemView>();
}

}  // namespace

// The view is told first because viewOf reads the item through go; clearing go earlier would lose
// it. The lock falls even when the slot held nothing.
void Grid::remove() {
    if (go) viewOf(go).destroySelf();
    isLock = false;
    go = {};
}

void Grid::goBack() {
    if (go) viewOf(go).goBack();
    isLock = false;
    go = {};
}

// Until this has run grids is empty, so check() gives 0 and getGrid() gives none. merge() compares
// the first three entries, so the bar needs three children.
void GridManager::start() {
    for (eng::SceneObject* child : transform().children()) grids.push_back(child->addComponent<Grid>());
}

eng::Ref<Grid> GridManager::getGrid() const {
    for (const auto& g : grids)
        if (g->isEmpty() && !g->isLock) return g;
    return {};
}

int GridManager::check() const {
    int n = 0;
    for (const auto& g : grids) n += g->isEmpty() ? 0 : 1;
    return n;
}

// Reads go unchecked: callers must first know that the slot is filled, as merge() does through
// check() and checkIsHelp() by skipping empty slots.
std::string GridManager::idOf(const Grid& g) { return g.go->getComponent<ClickItemController>()->data.id; }

void GridManager::merge() {
    if (isStartMerge || check() < kSlots) return;
    bool match = idOf(*grids[0]) == idOf(*grids[1]) && idOf(*grids[1]) == idOf(*grids[2]);
    if (!match) {
        for (auto& g : grids) g->goBack();
        combo_ = 0;
        AudioManager::playEffect("Merge-Fail");
        return;
    }
    float speed = ConstVal::instance ? ConstVal::instance->mergeSpeed : 0.5f;
    auto me = self<GridManager>();
    ++combo_;
    // The first merge in a row plays at 1.0, the second at 1.06, the eleventh at 1.6; the twelfth
    // would reach 1.66 and is held at kComboTop.
    const float rise = std::min(1.0f + kComboStep * static_cast<float>(combo_ - 1), kComboTop);
    for (size_t i = 0; i < grids.size(); ++i) {
        isStartMerge = true;
        auto middle = grids[kMiddle]->go;
        eng::Vec3 p = middle->transform().position();
        if (i == size_t(kMiddle)) {
            AudioManager::playEffect("merge-succeed", AudioManager::Tone{rise, 1.0f});
            const std::string& extra = middle->getComponent<ClickItemController>()->mergeAudio;
            if (!extra.empty()) AudioManager::playEffect(extra);
            playMergeEffect(middle->transform().localPosition());
            Vibrate::play(kMergeVibrateMs);
        }
        auto slot = grids[i];
        // They shrink away as they close in, so none is removed while it can still be seen.
        eng::tween::scale(slot->go, eng::Vec3(0), speed);
        // The middle item gets a move to its own place too, because its slot is freed only by this
        // callback. The first item to finish clears isStartMerge and empties its slot at once, so
        // check() drops below three and merge() keeps returning early until the bar is refilled.
        eng::tween::move(slot->go, p, speed)->onComplete([me, slot] {
            if (me) me->isStartMerge = false;
            if (slot) slot->remove();
        });
    }
    if (removeDelegate.hasListeners()) removeDelegate.raise();
}

void GridManager::playMergeEffect(const eng::Vec3& pos) {
    // pos is captured by value, as the lambda runs after this call has returned.
    engine().wait(
        kEffectDelayMs,
        [pos] {
            EffectLayer::play(EffectType::kMagicNovaBlue, {pos.x, pos.y + kEffectLift, pos.z});
        },
        self<GridManager>());
}

bool GridManager::checkIsHelp() const {
    int count = 0;
    bool same = true;
    std::string previous;
    for (const auto& g : grids) {
        if (g->isEmpty()) continue;
        std::string id = idOf(*g);
        if (count > 0 && id != previous) same = false;
        previous = id;
        ++count;
    }
    // Items A and B in two slots give false, A and A give true; an empty slot between them changes
    // nothing. With none, one or three filled the ids don't matter.
    return count != 2 || same;
}

void GridManager::clearSelect() {
    for (const auto& g : grids)
        if (!g->isEmpty()) g->goBack();
}

std::vector<eng::Ref<ClickItemController>> GridManager::getSelect() const {
    std::vector<eng::Ref<ClickItemController>> out;
    for (const auto& g : grids)
        if (!g->isEmpty()) out.push_back(g->go->getComponent<ClickItemController>());
    return out;
}
