// Music and effects on the bound camera's object, their switches, and effect callbacks by whole seconds.
#include "services/audio_manager.h"

#include <algorithm>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/journal.h"
#include "engine/core/random.h"
#include "services_fixture.h"
#include "storage/simple_storage.h"

namespace {

// Stands in for the scene's camera component.
class FakeCamera : public eng::Component {};

// Each test binds AudioManager to the camera's object with init, makes requests, and reads the
// results from the journal ("music" and "sound" notices), the log, the stored switches and the
// number of audio sources on an object. Time passes only through runFrames and step, at 60 frames
// a second, which lets callbacks be pinned to an exact frame. Captures see only what happens after
// they are created, so their position in a test decides which notices count.
class AudioManagerTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // One builder serves both scenes, so loading "T" replaces the camera and bubble of "S"
        // with new objects of the same names. Tests use that to make the bound object disappear.
        auto scene = [] {
            auto cam = eng::SceneObject::create("Main Camera");
            cam->addComponent<FakeCamera>();
            eng::SceneObject::create("Bubble");
        };
        engine().registerScene("S", scene);
        engine().registerScene("T", scene);
        // The lengths sit on both sides of whole seconds because callback delays drop the
        // fraction: 1.4 and 1.5 wait one second, 2.9 waits two and 0.5 waits none.
        addClip("Pop", 1.4f);
        addClip("Half", 0.5f);
        addClip("OneAndHalf", 1.5f);
        addClip("AlmostThree", 2.9f);
        addClip("ChristmasPiano", 30.0f);
        addClip("Rain", 20.0f);
        // The scene is loaded last, and from here on camera() and bubble() find their objects.
        engine().loadSceneNow("S");
    }

    void addClip(const std::string& name, float seconds) {
        // Clips are stored under "audio/" plus the name, while requests pass the bare name.
        engine().resources().add<eng::AudioClip>("audio/" + name, eng::AudioClip::silent(name, seconds));
    }
    eng::Ref<FakeCamera> camera() { return engine().findObjectOfType<FakeCamera>(); }
    eng::Ref<eng::SceneObject> bubble() {
        // Only root objects are searched, and an empty reference comes back if none has the name.
        for (auto& o : engine().scene().roots())
            if (o->name() == "Bubble") return o;
        return {};
    }
    size_t sourcesOn(const eng::Ref<eng::SceneObject>& o) { return o->getComponents<eng::AudioSource>().size(); }

    // Music notices as "clip action".
    static std::vector<std::string> music(const eng::JournalCapture& seen) {
        std::vector<std::string> out;
        for (auto& n : seen.ofKind("music"))
            out.push_back(n.fields["clip"].get<std::string>() + " " + n.fields["action"].get<std::string>());
        return out;
    }
    static std::vector<std::string> sounds(const eng::JournalCapture& seen) {
        std::vector<std::string> out;
        for (auto& n : seen.ofKind("sound")) out.push_back(n.fields["clip"].get<std::string>());
        return out;
    }
};

TEST_F(AudioManagerTest, RequestsWhileUnboundLogAndPlayNothing) {
    auto everyRequest = [&](int& callbacks) {
        AudioManager::playBgm("Rain");
        AudioManager::playEffect("Half", [&] { ++callbacks; });
        AudioManager::playEffect("Pop", 0.5f, [&] { ++callbacks; });
    };
    {
        SCOPED_TRACE("before Init");
        eng::LogCapture log;
        eng::JournalCapture seen(engine().journal());
        int callbacks = 0;
        everyRequest(callbacks);
        // Seventy frames outlast the 60 that "Pop" would need, so a callback wrongly scheduled
        // would show up in the count.
        engine().runFrames(70);
        // One error for each of the three requests. The missing "OnEffect:" line below shows that
        // the binding is checked before the effect switch is logged.
        EXPECT_EQ(exactLines(log, eng::LogLevel::Error, "AudioManager未初始化"), 3);
        EXPECT_FALSE(log.contains("OnEffect:"));
        EXPECT_TRUE(seen.ofKind("music").empty());
        EXPECT_TRUE(seen.ofKind("sound").empty());
        EXPECT_EQ(callbacks, 0);
    }
    {
        SCOPED_TRACE("after the bound scene is gone");
        // Binding succeeds first, then the scene change destroys the bound object. The manager
        // must notice this and answer just as it did before init.
        AudioManager::init(camera());
        engine().loadSceneNow("T");
        eng::LogCapture log;
        eng::JournalCapture seen(engine().journal());
        int callbacks = 0;
        everyRequest(callbacks);
        engine().runFrames(70);
        EXPECT_EQ(exactLines(log, eng::LogLevel::Error, "AudioManager未初始化"), 3);
        EXPECT_TRUE(seen.ofKind("sound").empty());
        EXPECT_TRUE(seen.ofKind("music").empty());
        EXPECT_EQ(callbacks, 0);
    }
}

TEST_F(AudioManagerTest, MusicLoopsOnTheCameraAndOneNameKeepsOneSource) {
    AudioManager::init(camera());
    auto camObj = camera()->objectRef();
    EXPECT_EQ(sourcesOn(camObj), 1u);  // the effect source

    eng::JournalCapture seen(engine().journal());
    AudioManager::playBgm("ChristmasPiano", 0.6f);
    // Asking again for a name that is already playing stops and restarts it on its existing
    // source, hence the extra "stop" notice and the unchanged count of two.
    AudioManager::playBgm("ChristmasPiano");
    EXPECT_EQ(sourcesOn(camObj), 2u);
    AudioManager::playBgm("Rain");
    EXPECT_EQ(sourcesOn(camObj), 3u);

    auto notices = seen.ofKind("music");
    // Entries 0 and 2 are indexed below, so the count has to be certain first.
    ASSERT_EQ(notices.size(), 4u);
    EXPECT_EQ(music(seen), (std::vector<std::string>{"ChristmasPiano play", "ChristmasPiano stop",
                                                     "ChristmasPiano play", "Rain play"}));
    EXPECT_FLOAT_EQ(notices[0].fields["volume"].get<float>(), 0.6f);
    EXPECT_FLOAT_EQ(notices[2].fields["volume"].get<float>(), 1.0f);
    for (auto& s : camObj->getComponents<eng::AudioSource>()) {
        // The effect source carries no clip of its own, and this test skips it, leaving the music
        // sources.
        if (s->clip) {
            EXPECT_TRUE(s->loop);
        }
    }

    // Still sounding long after a one-shot of the same length would have ended.
    engine().runFrames(60 * 40);
    // 60 * 40 frames are 40 seconds, longer than the 30 and 20 seconds of the two clips, so only
    // looping can keep them playing.
    for (auto& s : camObj->getComponents<eng::AudioSource>()) {
        if (s->clip) {
            EXPECT_TRUE(s->isPlaying()) << s->clip->name;
        }
    }
}

TEST_F(AudioManagerTest, PauseAndResumeRegisteredMusicOnly) {
    AudioManager::init(camera());
    AudioManager::playBgm("Rain");
    eng::JournalCapture seen(engine().journal());
    eng::LogCapture log;
    AudioManager::pauseBgm("Rain");
    AudioManager::unPauseBgm("Rain");
    // This name was never played, so pausing and resuming it each log an error and leave no music
    // notice.
    AudioManager::pauseBgm("ChristmasPiano");
    AudioManager::unPauseBgm("ChristmasPiano");
    EXPECT_EQ(music(seen), (std::vector<std::string>{"Rain pause", "Rain resume"}));
    EXPECT_EQ(exactLines(log, eng::LogLevel::Error, "没有此bgm"), 2);
}

TEST_F(AudioManagerTest, MusicRequestedWhileTheSwitchIsOffNeverStarts) {
    AudioManager::init(camera());
    AudioManager::onBgm(false);
    eng::JournalCapture seen(engine().journal());
    eng::LogCapture log;
    AudioManager::playBgm("ChristmasPiano");
    // Just the effect source from init exists; a refused request does not even create a source.
    EXPECT_EQ(sourcesOn(camera()->objectRef()), 1u);
    AudioManager::onBgm(true);
    // The refused request is not remembered either, so turning the switch on has nothing to start.
    EXPECT_TRUE(seen.ofKind("music").empty());
    AudioManager::pauseBgm("ChristmasPiano");  // never registered
    EXPECT_EQ(exactLines(log, eng::LogLevel::Error, "没有此bgm"), 1);
    // The preference stores 2 for on; the next test shows 1 for off.
    EXPECT_EQ(engine().prefs().getInt("bgmkey"), 2);
}

TEST_F(AudioManagerTest, SwitchingMusicOffAndOnRestartsItPausedOrNot) {
    AudioManager::init(camera());
    AudioManager::playBgm("ChristmasPiano");
    AudioManager::playBgm("Rain");
    AudioManager::pauseBgm("Rain");
    // Capturing from here leaves out the earlier plays and the pause, so only notices caused by
    // the switch are compared.
    eng::JournalCapture seen(engine().journal());
    // Switching off stops the paused "Rain" as well, and switching on plays it from a stopped
    // state, so its earlier pause is forgotten.
    AudioManager::onBgm(false);
    EXPECT_FALSE(AudioManager::onBgm());
    EXPECT_EQ(engine().prefs().getInt("bgmkey"), 1);
    AudioManager::onBgm(true);
    EXPECT_TRUE(AudioManager::onBgm());
    EXPECT_EQ(music(seen),
              (std::vector<std::string>{"ChristmasPiano stop", "Rain stop", "ChristmasPiano play", "Rain play"}));
    for (auto& s : camera()->object().getComponents<eng::AudioSource>()) {
        if (s->clip) {
            EXPECT_TRUE(s->isPlaying()) << s->clip->name;
        }
    }
}

TEST_F(AudioManagerTest, EveryInitStartsWithoutMusic) {
    AudioManager::init(camera());
    AudioManager::playBgm("Rain");
    engine().loadSceneNow("T");
    AudioManager::init(camera());
    eng::LogCapture log;
    // "Rain" was registered before the second init. The error shows that init clears the
    // registered music, and the new camera has just its effect source.
    AudioManager::pauseBgm("Rain");
    EXPECT_EQ(exactLines(log, eng::LogLevel::Error, "没有此bgm"), 1);
    EXPECT_EQ(sourcesOn(camera()->objectRef()), 1u);
}

TEST_F(AudioManagerTest, EffectCallbacksComeAfterTheClipsWholeSeconds) {
    struct Case {
        const char* clip;
        int framesUntilCallback;  // at 60 frames a second; 0: before playEffect returns
    };
    // The delay is the whole seconds of the clip times 60: 2.9 seconds give 2 * 60 = 120 frames.
    // "Half" rounds down to zero and "Missing" has no clip, so both call back before playEffect
    // returns.
    const Case cases[] = {
        {"Half", 0}, {"Missing", 0}, {"OneAndHalf", 60}, {"Pop", 60}, {"AlmostThree", 120},
    };
    AudioManager::init(camera());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        int called = 0;
        AudioManager::playEffect(c.clip, [&] { ++called; });
        if (c.framesUntilCallback == 0) {
            EXPECT_EQ(called, 1);
        } else {
            EXPECT_EQ(called, 0);
            // Stopping one frame short and then stepping once pins the callback to an exact frame.
            engine().runFrames(c.framesUntilCallback - 1);
            EXPECT_EQ(called, 0);
            engine().step();
            EXPECT_EQ(called, 1);
        }
        // This run is longer than the longest delay. It catches a second call and also leaves
        // nothing pending that could still refer to this round's counter.
        engine().runFrames(200);
        EXPECT_EQ(called, 1);
    }
}

TEST_F(AudioManagerTest, EffectsOverlapAndEachCallsItsOwnCallback) {
    AudioManager::init(camera());
    eng::JournalCapture seen(engine().journal());
    std::vector<std::string> done;
    AudioManager::playEffect("AlmostThree", [&] { done.push_back("AlmostThree"); });
    AudioManager::playEffect("Pop", 0.3f, [&] { done.push_back("Pop"); });
    AudioManager::playEffect("Pop");
    // All three sounds start at once without cutting each other off; the third has no callback and
    // adds nothing to done.
    EXPECT_EQ(sounds(seen), (std::vector<std::string>{"AlmostThree", "Pop", "Pop"}));
    EXPECT_FLOAT_EQ(seen.ofKind("sound")[1].fields["volume"].get<float>(), 0.3f);
    engine().runFrames(60);
    // "Pop" was requested second but ends first, after 60 frames against 120, so callbacks follow
    // the end of their own wait and not the order of requests.
    EXPECT_EQ(done, std::vector<std::string>{"Pop"});
    engine().runFrames(60);
    EXPECT_EQ(done, (std::vector<std::string>{"Pop", "AlmostThree"}));
}

TEST_F(AudioManagerTest, EffectLogLinesAndTheEffectSwitch) {
    AudioManager::init(camera());
    {
        eng::LogCapture log;
        eng::JournalCapture seen(engine().journal());
        AudioManager::playEffect("Pop");
        // Exactly two lines are expected, the switch state and then the resource path, and both
        // are indexed below.
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0].text, "OnEffect:True");
        EXPECT_EQ(log.lines()[1].text, "audio/Pop");
        EXPECT_EQ(sounds(seen), std::vector<std::string>{"Pop"});
    }
    AudioManager::onEffect(false);
    EXPECT_EQ(engine().prefs().getInt("effectKey"), 1);
    {
        eng::LogCapture log;
        eng::JournalCapture seen(engine().journal());
        int called = 0;
        // "Half" would call back immediately if effects were on, so the zero count below proves
        // that the switch drops the callback along with the sound.
        AudioManager::playEffect("Half", [&] { ++called; });
        AudioManager::playEffect(bubble(), "Half", 1.0f, [&] { ++called; });
        engine().runFrames(10);
        EXPECT_EQ(exactLines(log, eng::LogLevel::Info, "OnEffect:False"), 2);
        // Each refused request logs the switch state alone; the path line is absent because the
        // request ends before the clip is looked up.
        EXPECT_EQ(log.lines().size(), 2u);
        EXPECT_TRUE(seen.ofKind("sound").empty());
        EXPECT_EQ(called, 0);
        // A refused effect must not leave a source behind on the target either.
        EXPECT_EQ(sourcesOn(bubble()), 0u);
    }
    AudioManager::onEffect(true);
    EXPECT_TRUE(AudioManager::onEffect());
    EXPECT_EQ(engine().prefs().getInt("effectKey"), 2);
}

TEST_F(AudioManagerTest, AnEffectOnAnotherObjectGetsItsOwnReusedSource) {
    AudioManager::init(camera());
    auto target = bubble();
    eng::JournalCapture seen(engine().journal());
    AudioManager::playEffect(target, "Pop", 1.0f, nullptr);
    // The bubble starts without a source, and the first effect on it adds one.
    ASSERT_EQ(sourcesOn(target), 1u);
    auto source = target->getComponent<eng::AudioSource>();
    AudioManager::playEffect(target, "Half", 1.0f, nullptr);
    EXPECT_EQ(sourcesOn(target), 1u);
    // Comparing the references shows that the source was reused and not swapped for another.
    EXPECT_EQ(target->getComponent<eng::AudioSource>(), source);
    // The camera's object is the default one: its effect source serves.
    AudioManager::playEffect(camera()->objectRef(), "Pop", 1.0f, nullptr);
    EXPECT_EQ(sourcesOn(camera()->objectRef()), 1u);
    EXPECT_EQ(sounds(seen), (std::vector<std::string>{"Pop", "Half", "Pop"}));
}

TEST_F(AudioManagerTest, ACallbackStillComesWhenTheSceneWentAwayDuringTheWait) {
    AudioManager::init(camera());
    int called = 0;
    AudioManager::playEffect("Pop", [&] { ++called; });
    engine().runFrames(10);
    engine().loadSceneNow("T");
    // 10 and 50 frames add up to the 60 that "Pop" waits. Loading the scene neither cancels the
    // wait nor restarts it, so the delay cannot belong to the bound object.
    engine().runFrames(50);
    EXPECT_EQ(called, 1);
}

TEST_F(AudioManagerTest, AThrowingCallbackIsLoggedNotPassedToTheCaller) {
    AudioManager::init(camera());
    eng::LogCapture log;
    // "Half" has no whole second to wait, so its callback throws inside playEffect itself, and the
    // exception must stop there.
    EXPECT_NO_THROW(AudioManager::playEffect("Half", [] { throw eng::Error("callback broke"); }));
    AudioManager::playEffect("Pop", [] { throw eng::Error("late callback broke"); });
    // "Pop" calls back on frame 60, which puts its exception inside the engine's frame loop
    // instead of the caller's code.
    EXPECT_NO_THROW(engine().runFrames(61));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "callback broke"));
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "late callback broke"));
}

TEST_F(AudioManagerTest, ClipsAreReadFromWavFilesUnderTheResourceRoot) {
    // One second of 8-bit mono silence at 8000 Hz.
    std::filesystem::create_directories(assetDir() / "audio");
    // Samples of 8 bits are unsigned in WAV files, so silence is the midpoint 0x80 and not zero.
    std::string data(8000, '\x80');
    // WAV fields are little-endian, so the lowest byte goes first whatever the byte order of the
    // machine.
    auto le32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto le16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    // The RIFF size counts everything after its own field: 36 header bytes plus the data. With one
    // channel of one byte per sample, the byte rate equals the sample rate of 8000 and the block
    // size is 1.
    std::string wav = "RIFF" + le32(36 + data.size()) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(8000) +
                      le32(8000) + le16(1) + le16(8) + "data" + le32(data.size()) + data;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the engine reads it.
    std::ofstream(assetDir() / "audio" / "Tick.wav", std::ios::binary) << wav;

    AudioManager::init(camera());
    eng::JournalCapture seen(engine().journal());
    int called = 0;
    AudioManager::playEffect("Tick", [&] { ++called; });
    EXPECT_EQ(sounds(seen), std::vector<std::string>{"Tick"});
    // A clip that could not be found would have called back already, so zero shows that the file
    // was read and its length is at least one second.
    EXPECT_EQ(called, 0);
    engine().runFrames(60);
    EXPECT_EQ(called, 1);
}

TEST_F(AudioManagerTest, TheMusicSwitchIsStoredEvenAfterTheBoundSceneIsGone) {
    AudioManager::init(camera());
    AudioManager::playBgm("Rain");
    engine().loadSceneNow("T");
    // The music sources went away with the scene, yet the switch still has to be saved without
    // touching them.
    EXPECT_NO_THROW(AudioManager::onBgm(false));
    EXPECT_FALSE(AudioManager::onBgm());
    // After the restart the value can only come from storage. The effect switch was never changed
    // and stays on, which shows that the two are independent.
    restart();
    EXPECT_FALSE(AudioManager::onBgm());
    EXPECT_TRUE(AudioManager::onEffect());
}

TEST_F(AudioManagerTest, TheCamerasObjectAloneCanBeBound) {
    auto camObj = camera()->objectRef();
    AudioManager::init(camObj);
    eng::JournalCapture seen(engine().journal());
    AudioManager::playBgm("Rain");
    AudioManager::playEffect("Pop");
    // One source for effects from init and one for "Rain", the same as when a component is bound.
    EXPECT_EQ(sourcesOn(camObj), 2u);
    EXPECT_EQ(music(seen), std::vector<std::string>{"Rain play"});
    EXPECT_EQ(sounds(seen), std::vector<std::string>{"Pop"});
}

TEST_F(AudioManagerTest, VariedTonesStayWithinTheirSpreadDifferAndLeaveTheGamesRandomNumbersAlone) {
    AudioManager::init(camera());
    eng::JournalCapture seen(engine().journal());
    // A second generator with the game's seed acts as a reference for the comparison after the
    // loop. It holds only if nothing draws from the game's generator in between.
    eng::Random untouched(engine().config().randomSeed);
    std::vector<float> pitches;
    for (int i = 0; i < 40; ++i) {
        // The arguments are the pitch spread, the middle pitch and the largest drop in gain: pitch
        // lies between 1.14 and 1.26, gain between 0.8 and 1. The small tolerances below absorb
        // float rounding.
        auto tone = AudioManager::varied(0.05f, 1.2f, 0.2f);
        pitches.push_back(tone.pitch);
        EXPECT_GE(tone.pitch, 1.2f * 0.95f - 1e-5f);
        EXPECT_LE(tone.pitch, 1.2f * 1.05f + 1e-5f);
        EXPECT_GE(tone.gain, 0.8f - 1e-5f);
        EXPECT_LE(tone.gain, 1.0f);
        AudioManager::playEffect("Half", tone);
        // The record keeps four decimals.
        EXPECT_NEAR(seen.ofKind("sound").back().fields["pitch"].get<double>(), tone.pitch, 1e-4);
    }
    std::sort(pitches.begin(), pitches.end());
    // unique only finds equal neighbours, so the sort above is needed; it returns the end when no
    // pitch repeats.
    EXPECT_EQ(std::unique(pitches.begin(), pitches.end()), pitches.end()) << "forty plays, forty pitches";
    // Different pitches could still be bunched together. The possible range is 0.12 wide, and the
    // forty draws must cover more than 0.05 of it.
    EXPECT_GT(pitches.back() - pitches.front(), 0.05f);
    // The game's own draws are where they would be without any sound.
    EXPECT_EQ(engine().random().range(0, 1000000), untouched.range(0, 1000000));

    // A fixed tone is played as given; the switch still silences it.
    AudioManager::playEffect("Half", AudioManager::Tone{1.5f, 0.5f});
    auto last = seen.ofKind("sound").back();
    EXPECT_DOUBLE_EQ(last.fields["pitch"].get<double>(), 1.5);
    // The tone's gain appears in the journal as the volume.
    EXPECT_FLOAT_EQ(last.fields["volume"].get<float>(), 0.5f);
    AudioManager::onEffect(false);
    AudioManager::playEffect("Half", AudioManager::Tone{1.5f, 0.5f});
    // Forty varied plays and one fixed play make 41; the last request came with the switch off and
    // adds none.
    EXPECT_EQ(seen.ofKind("sound").size(), 41u);
}

}  // namespace
