// The host's audio focus reports pause and resume the game's sound, and a return to the
// foreground does not bring it back while another app has the focus.
#include "android/app/src/main/cpp/host_audio.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/java/bridge.h"
#include "tests/android/call_keeper.h"

using android_tests::CallKeeper;
using toyshelf::android::HostAudioFocus;

namespace {
// Whether the sound plays, as pauseAll and resumeAll leave it.
class SoundState : public eng::RecordingAudioBackend {
public:
    SoundState(eng::Engine& engine, bool& playing) : RecordingAudioBackend(engine), playing_(playing) {}
    void pauseAll() override { playing_ = false; }
    void resumeAll() override { playing_ = true; }

private:
    bool& playing_;
};
}  // namespace

TEST(HostAudio, FocusAndTheAppsPauseTogetherDecideWhetherTheSoundPlays) {
    eng::Engine engine;
    bool playing = true;
    eng::AudioSystem::install(engine, std::make_unique<SoundState>(engine, playing));
    CallKeeper bridge;
    auto focus = HostAudioFocus::listen(engine, bridge);
    ASSERT_EQ(bridge.calls, std::vector<std::string>{"AudioFocus.SetListener"});
    ASSERT_TRUE(bridge.proxy);
    EXPECT_EQ(bridge.proxy->interfaceName(), "IAudioFocusListener");
    auto& backend = eng::AudioSystem::of(engine).backend();

    bridge.proxy->invoke("AudioFocusChanged", {false});  // a call comes in
    EXPECT_FALSE(playing);
    bridge.proxy->invoke("AudioFocusChanged", {true});
    EXPECT_TRUE(playing);

    // Away during another app's music, back while it still plays: the platform resumes the
    // sound, the focus takes it off again.
    bridge.proxy->invoke("AudioFocusChanged", {false});
    backend.pauseAll();
    focus->appPaused(true);
    bridge.proxy->invoke("AudioFocusChanged", {true});  // while away: stays quiet
    EXPECT_FALSE(playing);
    bridge.proxy->invoke("AudioFocusChanged", {false});
    backend.resumeAll();
    focus->appPaused(false);
    EXPECT_FALSE(playing);
    bridge.proxy->invoke("AudioFocusChanged", {true});
    EXPECT_TRUE(playing);

    // Odd reports change nothing; a report after the game let go of its listener is dropped.
    bridge.proxy->invoke("AudioFocusChanged", {int32_t{0}});
    bridge.proxy->invoke("AudioFocusChanged", {});
    bridge.proxy->invoke("SomethingElse", {false});
    EXPECT_TRUE(playing);
    focus.reset();
    bridge.proxy->invoke("AudioFocusChanged", {false});
    EXPECT_TRUE(playing);
}
