// The host's audio focus into the game's sound: quiet while a call or another app's music has
// the focus, playing again once it comes back, and never while the app is in the background.
#pragma once

#include <memory>

namespace eng {
class Engine;
namespace java {
class Bridge;
}
}  // namespace eng

namespace toyshelf::android {

class HostAudioFocus {
public:
    // Hands the host ("AudioFocus.SetListener") a listener whose reports, which arrive on the
    // main thread, pause and resume `engine`'s sound.
    static std::shared_ptr<HostAudioFocus> listen(eng::Engine& engine, eng::java::Bridge& bridge);

    explicit HostAudioFocus(eng::Engine& engine) : engine_(engine) {}
    void focusChanged(bool hasFocus);
    // From the platform's pause handler, after it paused or resumed the sound itself: a return
    // to the foreground must not bring the sound back while the focus is someone else's.
    void appPaused(bool paused);
    bool hasFocus() const { return hasFocus_; }

private:
    void apply();
    eng::Engine& engine_;
    bool hasFocus_ = true;
    bool appPaused_ = false;
};

}  // namespace toyshelf::android
