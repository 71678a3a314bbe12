// A match-three item's operations.
#include "games/match_three/click_item_controller.h"

#include "engine/core/scene_object.h"
#include "services/audio_manager.h"

// Passes the game's calls on an item to the ClickItemView on the same object and plays the pick
// sound itself. On start it takes over the sounds an ItemAudio on the object sets, each on its
// own, and keeps its defaults for the rest. Calls that arrive before start still work, because
// ensureView looks the view up when it is missing.
void ClickItemController::start() {
    view = object().getComponent<ClickItemView>();
    if (auto audio = object().getComponent<ItemAudio>()) {
        if (audio->clickAudio) clickAudio = *audio->clickAudio;
        if (audio->mergeAudio) mergeAudio = *audio->mergeAudio;
    }
}

ClickItemView& ClickItemController::ensureView() {
    if (!view) view = object().getComponent<ClickItemView>();
    return *view;
}

void ClickItemController::click() { ensureView().showClick(); }
void ClickItemController::unClick() { ensureView().hideClick(); }

void ClickItemController::select(const eng::Vec3& p, FlyEnd flyEnd) {
    // Items are sent one after another all level long: no two clicks quite alike.
    AudioManager::playEffect(clickAudio, AudioManager::varied(0.04f));
    ensureView().flyToUI(p, std::move(flyEnd));
}

void ClickItemController::goBack() { ensureView().goBack(); }
void ClickItemController::destroySelf() { ensureView().destroySelf(); }
