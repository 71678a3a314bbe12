// The OpenAL backend: the silent fallback without a device, and with the library's null output
// the buffer cache, the source pool, pausing, and journalling like the recording backend.
#include "engine/audio/openal/openal_backend.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace eng;

namespace {

constexpr const char* kNoDevice = "toyshelf-no-such-device";

// A real OpenAL device that needs no sound card: the library's own null output. Set before the
// library first reads its settings; a named device that does not exist still fails to open.
const bool kNullOutput = [] {
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    return true;
}();

std::shared_ptr<AudioClip> toneClip(const char* name, float seconds, int channels = 1) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->sampleRate = 22050;
    c->channels = channels;
    c->samples.assign(static_cast<size_t>(seconds * c->sampleRate) * channels, 0);
    for (size_t i = 0; i < c->samples.size(); ++i) c->samples[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
    return c;
}

std::unique_ptr<OpenAlBackend> openNullDevice(Engine& engine) {
    EXPECT_TRUE(kNullOutput);
    return OpenAlBackend::open(engine);
}

std::vector<std::string> describe(const std::vector<Notice>& notices) {
    std::vector<std::string> out;
    for (auto& n : notices) out.push_back(n.kind + " " + n.fields.dump());
    return out;
}

}  // namespace

TEST(OpenAlBackend, WithoutADeviceWarnsOnceAndKeepsTimeSilently) {
    Log::setConsole(false);
    LogCapture log;
    Engine engine;
    JournalCapture journal(engine.journal());
    auto& audio = AudioSystem::install(engine, makeDeviceAudioBackend(engine, kNoDevice));
    Log::setConsole(true);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no audio device could be opened; playing silently"));

    // Clips with samples or without: both last their length by the frame clock.
    int pop = audio.backend().play(toneClip("Pop", 0.5f), 0.8f, false);
    int silent = audio.backend().play(AudioClip::silent("Click", 0.25f), 1.0f, false);
    int music = audio.backend().play(AudioClip::silent("bgm", 1.0f), 0.5f, true);
    engine.runFrames(14);
    EXPECT_TRUE(audio.backend().isPlaying(silent));
    engine.runFrames(2);
    EXPECT_FALSE(audio.backend().isPlaying(silent));
    engine.runFrames(13);
    EXPECT_TRUE(audio.backend().isPlaying(pop));
    engine.runFrames(2);
    EXPECT_FALSE(audio.backend().isPlaying(pop));
    engine.runFrames(60);
    EXPECT_TRUE(audio.backend().isPlaying(music));

    ASSERT_EQ(journal.notices().size(), 3u);
    EXPECT_EQ(journal.notices()[0].kind, "sound");
    EXPECT_EQ(journal.notices()[0].fields["clip"], "Pop");
    EXPECT_EQ(journal.notices()[2].kind, "music");
    EXPECT_EQ(journal.notices()[2].fields["action"], "play");
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(OpenAlBackend, JournalsExactlyLikeTheRecordingBackend) {
    Engine engine;
    auto al = openNullDevice(engine);
    if (!al) GTEST_SKIP() << "OpenAL's null output is not available";
    RecordingAudioBackend recording(engine);

    auto run = [&](AudioBackend& b) {
        JournalCapture journal(engine.journal());
        auto pop = toneClip("Pop", 1.0f);
        int a = b.play(pop, 0.7f, false);
        b.play(pop, 0.3f, false, 1.5f);
        int m = b.play(toneClip("bgm", 1.0f, 2), 0.5f, true);
        b.setPitch(m, 0.8f);
        b.setVolume(m, 0.2f);
        b.pause(m);
        b.pause(m);
        b.resume(m);
        b.stop(a);
        b.stop(m);
        b.stop(m);
        return describe(journal.notices());
    };
    auto expected = run(recording);
    EXPECT_EQ(run(*al), expected);
    EXPECT_EQ(expected.size(), 6u);  // two sounds; music play, pause, resume, stop
}

TEST(OpenAlBackend, CachesBuffersPerClipAndPausesVoicesAndTheWholeApp) {
    Engine engine;
    auto al = openNullDevice(engine);
    if (!al) GTEST_SKIP() << "OpenAL's null output is not available";
    auto pop = toneClip("Pop", 2.0f);
    int a = al->play(pop, 1.0f, false);
    int b = al->play(pop, 1.0f, false);
    int m = al->play(toneClip("bgm", 2.0f, 2), 1.0f, true);
    EXPECT_EQ(al->bufferCount(), 2u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(al->isPlaying(a));
    EXPECT_TRUE(al->isPlaying(b));

    al->pause(a);
    EXPECT_FALSE(al->isPlaying(a));
    EXPECT_TRUE(al->isPlaying(b));

    // The app goes away and comes back: what played plays again, the paused voice stays paused,
    // and the output device rests in between (OpenAL Soft has the device pause).
    EXPECT_FALSE(al->devicePaused());
    al->pauseAll();
    EXPECT_TRUE(al->devicePaused());
    int late = al->play(pop, 1.0f, false);  // asked for while away: starts on return
    al->pauseAll();
    al->resumeAll();
    EXPECT_FALSE(al->devicePaused());
    EXPECT_FALSE(al->isPlaying(a));
    EXPECT_TRUE(al->isPlaying(b));
    EXPECT_TRUE(al->isPlaying(m));
    EXPECT_TRUE(al->isPlaying(late));
    al->resume(a);
    EXPECT_TRUE(al->isPlaying(a));

    al->stop(b);
    EXPECT_FALSE(al->isPlaying(b));
    al->update(1.0f / 60);
    EXPECT_EQ(al->bufferCount(), 2u);
}

TEST(OpenAlBackend, OneShotsBeyondThePoolTakeTheOldestButNeverTheMusic) {
    Engine engine;
    auto al = openNullDevice(engine);
    if (!al) GTEST_SKIP() << "OpenAL's null output is not available";
    JournalCapture journal(engine.journal());
    int music = al->play(toneClip("bgm", 2.0f), 1.0f, true);
    auto pop = toneClip("Pop", 2.0f);
    std::vector<int> shots;
    for (size_t i = 0; i < OpenAlBackend::kMaxSources + 8; ++i) shots.push_back(al->play(pop, 1.0f, false));
    EXPECT_EQ(al->sourceCount(), OpenAlBackend::kMaxSources);
    EXPECT_TRUE(al->isPlaying(music));
    EXPECT_TRUE(al->isPlaying(shots.back()));
    EXPECT_EQ(journal.ofKind("sound").size(), shots.size());
    // Cut voices go on by the clock, so callbacks that wait for a clip's length still come.
    EXPECT_TRUE(al->isPlaying(shots.front()));
    for (int i = 0; i < 130; ++i) al->update(1.0f / 60);
    EXPECT_FALSE(al->isPlaying(shots.front()));
}

// The library's own query reads the null output as connected; the loss itself is played by
// stand-ins that stop every source the way the library does when a route goes away.
TEST(OpenAlBackend, ReopensALostDeviceAndKeepsTheMusicPlaying) {
    Log::setConsole(false);
    LogCapture log;
    Engine engine;
    auto al = openNullDevice(engine);
    if (!al) GTEST_SKIP() << "OpenAL's null output is not available";
    ASSERT_TRUE(al->deviceCalls().connected) << "OpenAL Soft has ALC_EXT_disconnect";
    EXPECT_TRUE(al->deviceCalls().connected());

    bool connected = true;
    int refusals = 0;  // reopen attempts the changing route turns down
    std::vector<int> attempts;
    int frame = 0;
    auto stopEverySource = [] {
        for (ALuint s = 1; s < 256; ++s)
            if (alIsSource(s)) alSourceStop(s);
    };
    al->setDeviceCalls({[&] { return connected; },
                        [&] {
                            attempts.push_back(frame);
                            if (refusals > 0) {
                                --refusals;
                                return false;
                            }
                            connected = true;
                            return true;
                        }});

    int music = al->play(toneClip("bgm", 2.0f, 2), 1.0f, true);
    int pop = al->play(toneClip("Pop", 2.0f), 1.0f, false);
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame) al->update(1.0f / 60);
    };
    step(3);
    EXPECT_TRUE(attempts.empty());

    // Headphones out at frame 3, and the first two reopens refused.
    connected = false;
    refusals = 2;
    stopEverySource();
    const int retry = OpenAlBackend::kReopenRetryFrames + 1;
    step(2 * retry + 1);
    EXPECT_EQ(attempts, (std::vector<int>{3, 3 + retry, 3 + 2 * retry}));
    EXPECT_EQ(al->reopenCount(), 1);
    EXPECT_TRUE(al->isPlaying(music));
    EXPECT_FALSE(al->isPlaying(pop));
    EXPECT_TRUE(log.contains(LogLevel::Info, "the audio device was reopened"));

    // While the app is away nothing is tried; on return the loss is found at the next frame.
    al->pauseAll();
    connected = false;
    stopEverySource();
    step(5);
    EXPECT_EQ(attempts.size(), 3u);
    al->resumeAll();
    step(1);
    EXPECT_EQ(attempts.size(), 4u);
    EXPECT_EQ(al->reopenCount(), 2);
    EXPECT_TRUE(al->isPlaying(music));

    // A library without the reopen call says so once and goes on silently.
    al->setDeviceCalls({[] { return false; }, nullptr});
    step(100);
    EXPECT_EQ(log.count("the audio device was lost and cannot be reopened"), 1);
    Log::setConsole(true);
}
