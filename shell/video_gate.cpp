// One "ask for a rewarded video, then go on" of a toy.
#include "shell/video_gate.h"

#include "services/android_handle.h"
#include "shell/player_save.h"

bool VideoGate::request(const eng::Ref<eng::Component>& owner, Reward reward) {
    if (*pending_) return false;
    *pending_ = true;
    // The host is expected to answer once; a second answer must not grant twice.
    auto answered = std::make_shared<bool>(false);
    auto pending = pending_;
    auto finish = [pending, answered] {
        if (*answered) return false;
        *answered = true;
        *pending = false;
        return true;
    };
    AndroidHandle::showVideoAD(
        [finish, owner, reward = std::move(reward)] {
            if (!finish()) return;
            // Kept and saved before anything is shown, so a failing scene cannot lose it.
            if (reward.keep) {
                reward.keep();
                player_save::now();
            }
            if (owner && reward.show) reward.show();
        },
        [finish](int) { finish(); });
    return true;
}
