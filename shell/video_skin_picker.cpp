// A skin picker with video-locked skins.
#include "shell/video_skin_picker.h"

// Sends a chosen skin either straight to the show hook or through a rewarded video first. For a
// locked skin, unlock hands the gate two callbacks: one stores the unlock, the other hides the
// lock icon and reveals the skin in the way bind was given. bind must run before the other
// actions, because they use the owner and hooks it stores.
void VideoSkinPicker::bind(eng::Component& owner, Hooks hooks, Reveal reveal) {
    owner_ = &owner;
    hooks_ = std::move(hooks);
    reveal_ = reveal;
    // The handler belongs to the owner, so it dies with the scene like the picker itself.
    if (reveal_ == Reveal::AfterDelay) owner.defineHandler(kRevealCall, [this] { hooks_.show(waiting_); });
}

void VideoSkinPicker::choose(int i) {
    if (hooks_.locked(i)) {
        unlock(i);
        return;
    }
    hooks_.show(i);
}

bool VideoSkinPicker::unlock(int i) {
    // Tested before waiting_ is written, so an ignored press cannot change which skin a delayed
    // reveal will show.
    if (gate_.pending()) return false;
    waiting_ = i;
    if (hooks_.asked) hooks_.asked(i);
    // The callback gets its own copy of the hook instead of this, because it may run after the
    // picker has gone with its scene.
    auto keep = hooks_.keep;
    return gate_.request(owner_->self(), {
                                             .keep = [keep, i] { keep(i); },
                                             .show =
                                                 [this, i] {
                                                     if (hooks_.hideLock) hooks_.hideLock(i);
                                                     switch (reveal_) {
                                                         case Reveal::AtOnce:
                                                             hooks_.show(i);
                                                             break;
                                                         case Reveal::AfterDelay:
                                                             owner_->invoke(kRevealCall, kRevealDelay);
                                                             break;
                                                         case Reveal::Never:
                                                             break;
                                                     }
                                                 },
                                         });
}
