// A skin picker in which some skins are locked behind a rewarded video: a free skin is shown at
// once, a locked one asks for one video at a time; once watched, the unlock is stored at once
// (even when the scene is gone by then), its lock icon hidden and the skin shown.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "shell/video_gate.h"

class VideoSkinPicker {
public:
    // When a skin unlocked by its video is shown.
    enum class Reveal {
        // Right away.
        AtOnce,
        // kRevealDelay later, by the owner's delayed call kRevealCall; a later unlock within the
        // delay moves what is shown to the latest skin asked for.
        AfterDelay,
        // Never: unlocking only opens the skin (the toy shows it when the player next uses it).
        Never,
    };
    static constexpr float kRevealDelay = 0.1f;
    static constexpr const char* kRevealCall = "setSnife";

    // How the toy keeps and shows its skins.
    struct Hooks {
        // Skin i is locked behind a video now (its video flag and its stored state).
        std::function<bool(int)> locked;
        // Writes the unlock of skin i into the preference store; must not touch the scene.
        std::function<void(int)> keep;
        // Hides the lock icon of entry i.
        std::function<void(int)> hideLock;
        // Shows skin i.
        std::function<void(int)> show;
        // A video was asked for skin i (optional).
        std::function<void(int)> asked;
    };

    // Call once, at the owner's creation.
    void bind(eng::Component& owner, Hooks hooks, Reveal reveal);

    // The player chose skin i: shown at once when free, otherwise asked for (see unlock).
    void choose(int i);
    // Asks for the video of locked skin i; ignored while another request of this picker waits.
    // False when nothing was asked.
    bool unlock(int i);

    // The skin the last accepted video request was for.
    int waiting() const { return waiting_; }
    bool videoPending() const { return gate_.pending(); }

private:
    eng::Component* owner_ = nullptr;
    Hooks hooks_;
    Reveal reveal_ = Reveal::AtOnce;
    VideoGate gate_;
    int waiting_ = 0;
};
