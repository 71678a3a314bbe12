// Sound sources on the recording backend, and clips loaded by path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {
// Builds a silent mono 16-bit PCM WAV file in memory. Its length in seconds is samples /
// sampleRate, so 4000 samples at 8000 Hz last 0.5 s.
std::string wav16(int sampleRate, int samples) {
    // WAV numbers are little-endian, so the low byte goes first whatever the byte order of the
    // machine.
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string data(static_cast<size_t>(samples) * 2, '\0');
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the samples. One 16-bit channel takes 2 bytes per
    // sample, hence sampleRate * 2 bytes a second.
    return "RIFF" + u32(36 + data.size()) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(sampleRate) +
           u32(sampleRate * 2) + u16(2) + u16(16) + "data" + u32(data.size()) + data;
}
}  // namespace

TEST(Audio, ClipsLoadFromWavFilesByPath) {
    // The process id keeps test runs at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("toyshelf-audio-" + std::to_string(::getpid()));
    fs::create_directories(root / "audio");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // engine reads it.
    std::ofstream(root / "audio/Pop.wav", std::ios::binary) << wav16(8000, 4000);
    // Has the RIFF and WAVE marks but no usable chunks after them, so the loader has to get past
    // the header check to reject it.
    std::ofstream(root / "audio/Broken.wav", std::ios::binary) << "RIFFxxxxWAVEjunk";
    Engine engine(EngineConfig{.assetDir = root});
    AudioSystem::of(engine);
    auto clip = engine.resources().get<AudioClip>("audio/Pop");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Pop");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // A failed lookup gives an empty result rather than an exception, so callers have to test it
    // before use.
    EXPECT_FALSE(engine.resources().get<AudioClip>("audio/Missing"));
    EXPECT_FALSE(engine.resources().get<AudioClip>("audio/Broken"));
    EXPECT_FALSE(engine.resources().get<AudioClip>("../audio/Pop"));
    fs::remove_all(root);
}

TEST(Audio, AFolderIndexNamesTheFilesOfClipsWhoseNamesDifferOnlyInCase) {
    fs::path root = fs::temp_directory_path() / ("toyshelf-audio-index-" + std::to_string(::getpid()));
    fs::create_directories(root / "audio");
    std::ofstream(root / "audio/Pop.wav", std::ios::binary) << wav16(8000, 4000);
    std::ofstream(root / "audio/pop-ui.wav", std::ios::binary) << wav16(8000, 2000);
    // This file exists and is a valid clip, so "Far" below must fail because of where its entry
    // points, not because nothing is there.
    std::ofstream(root / "secret.wav", std::ios::binary) << wav16(8000, 800);
    // "Pop" has no entry and is found by its file name, while "pop" is sent to pop-ui.wav. On a
    // file system that ignores case, Pop.wav and pop.wav could not lie side by side.
    std::ofstream(root / "audio/index.json") << R"({"clips": {"pop": "pop-ui.wav", "Far": "../secret.wav",
                                                     "Gone": "gone.wav"}})";
    Engine engine(EngineConfig{.assetDir = root});
    AudioSystem::of(engine);
    auto big = engine.resources().get<AudioClip>("audio/Pop");
    auto small = engine.resources().get<AudioClip>("audio/pop");
    ASSERT_TRUE(big && small);
    // The clip carries the name it was asked for, not that of the file behind it. The different
    // lengths show which file each name reached.
    EXPECT_EQ(small->name, "pop");
    EXPECT_FLOAT_EQ(big->length(), 0.5f);
    EXPECT_FLOAT_EQ(small->length(), 0.25f);
    // An entry may not leave its folder, and a listed file that is missing is no clip.
    EXPECT_FALSE(engine.resources().get<AudioClip>("audio/Far"));
    EXPECT_FALSE(engine.resources().get<AudioClip>("audio/Gone"));
    fs::remove_all(root);
}

TEST(Audio, SourcesPlayPauseResumeAndOneShotsOverlap) {
    Engine engine;
    JournalCapture seen(engine.journal());
    auto o = SceneObject::create("Camera");
    auto music = o->addComponent<AudioSource>();
    music->clip = AudioClip::silent("Rain", 2.0f);
    music->loop = true;
    music->play();
    EXPECT_TRUE(music->isPlaying());
    music->pause();
    EXPECT_FALSE(music->isPlaying());
    music->unPause();
    // 600 frames at the default 60 a second are 10 s, five rounds of the 2 s clip.
    engine.runFrames(600);
    EXPECT_TRUE(music->isPlaying());  // loops keep going

    auto fx = o->addComponent<AudioSource>();
    auto pop = AudioClip::silent("Pop", 0.5f);
    fx->playOneShot(pop);
    // The second one-shot starts while the first is still sounding; both must be recorded, with
    // the volume given for each.
    fx->playOneShot(pop, 0.5f);
    auto sounds = seen.ofKind("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[1].fields["clip"], "Pop");
    EXPECT_FLOAT_EQ(sounds[1].fields["volume"].get<float>(), 0.5f);

    auto once = o->addComponent<AudioSource>();
    once->clip = pop;
    once->play();
    // 29 frames are about 0.48 s of the 0.5 s clip; two more bring it to about 0.52 s. Checking on
    // either side avoids depending on the exact frame of the end.
    engine.runFrames(29);
    EXPECT_TRUE(once->isPlaying());
    engine.runFrames(2);
    EXPECT_FALSE(once->isPlaying());  // a one-off clip ends by itself

    auto actions = seen.ofKind("music");
    // The unlooped source played above adds no "music" record; only the three calls on the looping
    // one count.
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].fields["action"], "play");
    EXPECT_EQ(actions[1].fields["action"], "pause");
    EXPECT_EQ(actions[2].fields["action"], "resume");
    // Nobody stops the music by hand, so the last record shows that destroying its object does.
    destroy(o);
    engine.step();
    EXPECT_EQ(seen.ofKind("music").back().fields["action"], "stop");
}

TEST(Audio, PitchOfSourcesAndOneShotsIsRecordedClampedAndShortensTheClip) {
    Engine engine;
    JournalCapture seen(engine.journal());
    auto o = SceneObject::create("Camera");
    auto fx = o->addComponent<AudioSource>();
    auto pop = AudioClip::silent("Pop", 1.0f);
    fx->playOneShot(pop);
    fx->playOneShot(pop, 1.0f, 1.25f);
    fx->setPitch(2.0f);
    fx->playOneShot(pop, 1.0f, 0.5f);  // the source's pitch times the scale
    // 2 * 10 = 20 lies above the upper limit, so kMaxPitch is what gets recorded.
    fx->playOneShot(pop, 1.0f, 10.0f);
    // Zero is raised to the lower limit. This comes after the one-shots, so their recorded pitches
    // are not affected.
    fx->setPitch(0.0f);
    EXPECT_FLOAT_EQ(fx->pitch(), AudioSource::kMinPitch);
    auto sounds = seen.ofKind("sound");
    ASSERT_EQ(sounds.size(), 4u);
    // The pitches in order: 1 * 1, 1 * 1.25, 2 * 0.5 and the clamped 2 * 10.
    const double expected[] = {1.0, 1.25, 1.0, AudioSource::kMaxPitch};
    for (size_t i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(sounds[i].fields["pitch"].get<double>(), expected[i]) << i;

    // A clip played twice as fast is over in half its length.
    auto once = o->addComponent<AudioSource>();
    once->clip = pop;
    once->setPitch(2.0f);
    once->play();
    // At pitch 2 the 1 s clip lasts 0.5 s, which is 30 frames: still playing after 29, over after
    // 31.
    engine.runFrames(29);
    EXPECT_TRUE(once->isPlaying());
    engine.runFrames(2);
    EXPECT_FALSE(once->isPlaying());
}
