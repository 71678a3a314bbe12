// A match-three item's operations.
#include "games/match_three/click_item_controller.h"

#include "engine/core/scene_object.h"
#include "services/audio_manager.h"

void ClickItemController::start() {
    View = object().getComponent<ClickItemView>();
    if (auto audio = object().getComponent<ItemAudio>()) {
        if (audio->ClickAudio) ClickAudio = *audio->ClickAudio;
        if (audio->MergeAudio) MergeAudio = *audio->MergeAudio;
    }
}

ClickItemView& ClickItemController::view() {
    if (!View) View = object().getComponent<ClickItemView>();
    return *View;
}

void ClickItemController::Click() { view().ShowClick(); }
void ClickItemController::UnClick() { view().HideClick(); }

void ClickItemController::Select(const eng::Vec3& p, FlyEnd flyEnd) {
    // Items are sent one after another all level long: no two clicks quite alike.
    AudioManager::PlayEffect(ClickAudio, AudioManager::Varied(0.04f));
    view().FlyToUI(p, std::move(flyEnd));
}

void ClickItemController::GoBack() { view().GoBack(); }
void ClickItemController::DestroySelf() { view().DestroySelf(); }
