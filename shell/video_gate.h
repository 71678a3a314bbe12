// One "ask for a rewarded video, then go on" of a toy: at most one request in flight, the reward
// kept for good even when the scene that asked is gone, and a failed video changing nothing.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class VideoGate {
public:
    // What a watched video gives.
    struct Reward {
        // Writes what the player keeps into the preference store. Runs even when the scene that
        // asked is gone, so it must not touch the scene; the store is saved right after.
        std::function<void()> keep;
        // What the scene shows; runs only while the asking component lives.
        std::function<void()> show;
    };

    // Asks for a video for `owner`. While an earlier request waits for its outcome the press is
    // ignored and nothing is asked: false then.
    bool request(const eng::Ref<eng::Component>& owner, Reward reward);
    // A request waits for its outcome.
    bool pending() const { return *pending_; }

private:
    // Shared with the outcome callbacks, which may outlive the gate.
    std::shared_ptr<bool> pending_ = std::make_shared<bool>(false);
};
