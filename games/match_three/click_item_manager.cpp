// Picking items through the GUI pass.
#include "games/match_three/click_item_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui_system.h"
#include "games/match_three/click_item_controller.h"
#include "games/match_three/const_val.h"

namespace {

eng::Ref<ClickItemView> viewOf(const eng::Ref<eng::SceneObject>& item) {
    // An item already being destroyed counts as none, so its highlight is left alone.
    if (!item || item->destroying()) return {};
    return item->getComponent<ClickItemView>();
}

}  // namespace

eng::Vec2 ClickItemManager::pointer() const {
    auto& e = engine();
    if (const eng::GuiEvent* g = e.currentGuiEvent())
        return {g->mousePosition.x, e.screenSize().y - g->mousePosition.y};
    return e.input().pointerPosition();
}

eng::Ref<eng::SceneObject> ClickItemManager::pickUp() {
    eng::RaycastHit hit;
    if (!eng::Physics::raycast(gameCamera->screenPointToRay(pointer()), hit)) return {};
    return hit.object;
}

bool ClickItemManager::overUi() const {
    auto& e = engine();
    auto* ui = e.system<eng::UiSystem>();
    // Without a UI system nothing covers the items.
    return ui && ui->raycast(e, pointer());
}

void ClickItemManager::cancelSelect() {
    if (auto v = viewOf(select)) v->hideClick();
    select = {};
}

void ClickItemManager::onGui(const eng::GuiEvent& event) {
    using T = eng::GuiEvent::Type;
    if (event.type == T::MouseDown || event.type == T::MouseDrag) {
        if (overUi()) {
            // A press that starts on the UI keeps nothing picked; a drag onto it keeps its pick.
            if (event.type == T::MouseDown) cancelSelect();
            return;
        }
        auto hit = pickUp();
        auto item = hit ? hit->getComponent<ClickItemController>() : eng::Ref<ClickItemController>();
        if (!item) {
            cancelSelect();
            return;
        }
        // Repeated drag events over one item pass here each time. Undoing the highlight first
        // keeps its scale at 1.2 times; showClick twice in a row would make it 1.44.
        if (auto v = viewOf(select)) v->hideClick();
        item->click();
        select = hit;
        return;
    }
    if (event.type != T::MouseUp) return;
    auto grid = gridManager->getGrid();
    auto selected =
        select && !select->destroying() ? select->getComponent<ClickItemController>() : eng::Ref<ClickItemController>();
    // With no free slot, or nothing picked, the release does nothing.
    if (!grid || !selected) return;
    // The slot is taken at release rather than on landing, so another item sent during the flight
    // does not get the same one.
    grid->isLock = true;
    grid->go = select;
    auto me = self<ClickItemManager>();
    selected->select(grid->transform().position(), [me] {
        eng::Log::info("Check!!!");
        // The bar is checked when this item lands, and only a result of 3 starts a merge.
        if (me && me->gridManager->check() == 3) me->merge();
    });
}

void ClickItemManager::merge() {
    float speed = ConstVal::instance ? ConstVal::instance->flySpeed : 1.0f;
    auto me = self<ClickItemManager>();
    // flySpeed is a duration in seconds, as the item flights use it, and wait gets milliseconds:
    // 0.5 gives 500, and 1000 is used when there is no ConstVal.
    engine().wait(
        static_cast<int>(speed * 1000), [me] { me->gridManager->merge(); }, me);
}
