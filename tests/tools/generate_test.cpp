// Runs the media generator into a temporary folder and checks what it wrote.
#include "tools/generate.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <map>
#include <set>
#include <sstream>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"
#include "tools/catalog.h"
#include "tools/synth.h"
#include "tools/web_icons.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exactly as written, which the byte-for-byte comparisons in
// RenderingIsDeterministic need. A file that cannot be opened yields an empty string, so a missing
// file surfaces in the caller's own checks.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs through the shell with both output streams discarded. The result is the exit code, or -1
// when no normal exit was reported, so a crash cannot pass for one of the codes the tests expect.
int run(const std::string& command) {
    int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A clip that fails to decode comes back as an empty vector, so callers have to check for
// emptiness or compare the length.
std::vector<int16_t> samplesOf(const std::string& ogg) {
    auto clip = eng::decodeOggVorbis(ogg, "sound");
    return clip ? clip->samples : std::vector<int16_t>{};
}

// Root mean square of `count` samples starting at `from`: 3 and -4 give sqrt(25 / 2), about 3.5.
// The range must lie inside `s` and `count` must not be 0. The sum is a double because two
// full-scale squares of 2^30 already overflow a 32-bit int.
double rms(const std::vector<int16_t>& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / count);
}

// The generator runs once for the whole suite and its tests only read the folder, so they can run
// in any order.
class GeneratedMedia : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes running at the same time out of each other's folder;
        // the removal clears what an earlier process with the same id may have left.
        folder_ = fs::temp_directory_path() / ("toyshelf_media_test_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        exitCode_ = run(std::string(TOYSHELF_MEDIA_EXE) + " " + folder_.string());
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }
    // A fatal failure in SetUp skips the test's body, so a failed generator is reported as such
    // instead of as a string of missing files.
    void SetUp() override { ASSERT_EQ(exitCode_, 0) << "the generator failed"; }

    static fs::path folder_;
    static int exitCode_;
};
fs::path GeneratedMedia::folder_;
// Counts as a failure until the generator has really run.
int GeneratedMedia::exitCode_ = -1;

TEST_F(GeneratedMedia, SoundsAreMonoOggVorbisAt44100WithTheirCataloguedLength) {
    size_t oggBytes = 0, pcmBytes = 0;
    for (const auto& entry : media::soundCatalog()) {
        SCOPED_TRACE(entry.name);
        std::string ogg = readAll(folder_ / media::soundFile(entry));
        ASSERT_GE(ogg.size(), 4u);
        // Every Ogg page starts with these four characters, the first page included.
        EXPECT_EQ(ogg.substr(0, 4), "OggS");
        // The engine's own decoder reads it, to the sample.
        auto clip = eng::decodeOggVorbis(ogg, entry.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_EQ(clip->channels, 1);
        // The count must match exactly: a codec's padding left at the end would lengthen a loop
        // and open a gap at its seam.
        EXPECT_EQ(static_cast<long>(clip->samples.size()), media::samplesFor(entry.seconds));
        double seconds = clip->length();
        EXPECT_NEAR(seconds, entry.seconds, 1.0 / 44100);
        if (entry.loop) {
            EXPECT_GE(seconds, 2.0);
            EXPECT_LE(seconds, 12.0);
        } else {
            EXPECT_LE(seconds, 1.5);
        }
        // Never larger than the 16-bit PCM it replaces (short clips carry the codec's setup).
        EXPECT_LT(ogg.size(), clip->samples.size() * 2);
        oggBytes += ogg.size();
        pcmBytes += clip->samples.size() * 2;
    }
    // Compared over the whole catalogue, since a short clip on its own may compress far less. One
    // second of 16-bit mono is 88200 bytes, so the average must stay below 17640.
    EXPECT_LT(oggBytes, pcmBytes / 5);
}

TEST_F(GeneratedMedia, SoundsAreAudibleUnclippedAndJoinCleanly) {
    for (const auto& entry : media::soundCatalog()) {
        SCOPED_TRACE(entry.name);
        auto s = samplesOf(readAll(folder_ / media::soundFile(entry)));
        ASSERT_FALSE(s.empty());
        int peak = 0, atLimit = 0;
        for (int16_t v : s) {
            peak = std::max(peak, std::abs(static_cast<int>(v)));
            // Counts both ends of the range: -32768 is widened to int first, so its magnitude of
            // 32768 is representable and passes the comparison.
            atLimit += std::abs(static_cast<int>(v)) >= 32767;
        }
        EXPECT_GT(peak, 32767 * 0.3) << "too quiet";
        EXPECT_EQ(atLimit, 0) << "clipped";
        // 2205 samples, a twentieth of a second.
        const size_t window = 44100 / 20;
        if (entry.loop) {
            // A loop neither fades at its ends (the seam would pump) nor jumps across the seam.
            double head = rms(s, 0, window), tail = rms(s, s.size() - window, window);
            EXPECT_GT(head, 0);
            // The last window may be at most 2.5 times louder or quieter than the first, which
            // tolerates the sound's own variation but not a fade.
            EXPECT_GT(tail / head, 0.4);
            EXPECT_LT(tail / head, 2.5);
            std::vector<int> steps;
            for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
            // Puts the 99th percentile of the sample-to-sample steps at its sorted index without
            // sorting the rest: 88200 samples give 88199 steps and index 87317. The jump from the
            // last sample back to the first may not exceed it, so the seam is no rougher than the
            // clip itself, however noisy that is.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            EXPECT_LE(std::abs(s.front() - s.back()), steps[steps.size() * 99 / 100]);
        } else {
            // One-shots are made to start and end at rest, so they never click; the codec's
            // smearing of a sharp attack leaves the decoded ends close to rest.
            media::Track made(entry.seconds, entry.loop);
            // Made afresh in memory, so the strict limit of 64 applies to the samples before the
            // codec touches them, and the wider 2048 to the decoded file.
            entry.make(made);
            auto pcm = media::toPcm16(made);
            EXPECT_LT(std::abs(pcm.front()), 64);
            EXPECT_LT(std::abs(pcm.back()), 64);
            EXPECT_LT(std::abs(s.front()), 2048);
            EXPECT_LT(std::abs(s.back()), 2048);
        }
    }
}

TEST_F(GeneratedMedia, SpritesArePngOfTheirCataloguedSizeWithAlpha) {
    for (const auto& entry : media::spriteCatalog()) {
        // Scale 1 exists for every sprite; `denser` names only the additional scales.
        std::vector<int> scales{1};
        scales.insert(scales.end(), entry.denser.begin(), entry.denser.end());
        for (int scale : scales) {
            SCOPED_TRACE(media::spriteFile(entry, scale));
            std::string png = readAll(folder_ / media::spriteFile(entry, scale));
            int w = 0, h = 0, comp = 0;
            // Reads the header alone, so `comp` is the channel count stored in the file; 4 means
            // colour with alpha.
            ASSERT_TRUE(stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                              static_cast<int>(png.size()), &w, &h, &comp));
            EXPECT_EQ(w, entry.width * scale);
            EXPECT_EQ(h, entry.height * scale);
            EXPECT_EQ(comp, 4);
        }
    }
}

// The 2x copy is the same drawing with finer edges: shrunk by averaging each 2 x 2 block, it
// matches the 1x picture closely; yet it is not that picture blown up (its edges are steeper).
TEST_F(GeneratedMedia, TheDenserCopyIsTheSameDrawingWithFinerEdges) {
    // Decodes to four channels whatever the file holds, because the index arithmetic below steps
    // by 4. A picture that cannot be decoded gives an empty vector.
    auto load = [&](const std::string& file, int& w, int& h) {
        std::string png = readAll(folder_ / file);
        int comp = 0;
        stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                                            &w, &h, &comp, 4);
        std::vector<uint8_t> out(px, px + (px ? w * h * 4 : 0));
        stbi_image_free(px);
        return out;
    };
    int with2x = 0;
    for (const auto& entry : media::spriteCatalog()) {
        if (std::find(entry.denser.begin(), entry.denser.end(), 2) == entry.denser.end()) continue;
        SCOPED_TRACE(entry.name);
        ++with2x;
        int w = 0, h = 0, w2 = 0, h2 = 0;
        const auto one = load(media::spriteFile(entry), w, h);
        const auto two = load(media::spriteFile(entry, 2), w2, h2);
        // Fatal, because the loops below index `two` with twice the coordinates of `one`.
        ASSERT_EQ(w2, 2 * w);
        ASSERT_EQ(h2, 2 * h);
        // Alpha-weighted colour differences, so the colour of clear pixels does not count.
        double diff = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int k = 0; k < 4; ++k) {
                    double sum = 0;
                    for (int j = 0; j < 2; ++j)
                        for (int i = 0; i < 2; ++i) {
                            // Pixel (i, j) of the 2 x 2 block that covers pixel (x, y) of the 1x
                            // picture. With w2 = 8, x = y = 1, i = 1 and j = 0 this is (16 + 2 +
                            // 1) * 4 = 76.
                            const size_t p = ((static_cast<size_t>(2 * y + j) * w2) + 2 * x + i) * 4;
                            // A colour value counts in proportion to its alpha, so 200 at alpha
                            // 128 enters as about 100.4; the alpha channel enters unchanged.
                            sum += k == 3 ? two[p + 3] : two[p + k] * two[p + 3] / 255.0;
                        }
                    const size_t p = (static_cast<size_t>(y) * w + x) * 4;
                    const double mine = k == 3 ? one[p + 3] : one[p + k] * one[p + 3] / 255.0;
                    // Block alphas of 255, 255, 0 and 0 average 127.5; against 128 in the 1x
                    // picture they add 0.5.
                    diff += std::abs(sum / 4 - mine);
                }
        // Edge energy: the sum of squared alpha steps between neighbours in rows and columns. A
        // sharp edge crossed by twice the rows has about twice the 1x picture's; the 1x picture
        // blown up, or a soft shape, about the same.
        auto energy = [](const std::vector<uint8_t>& px, int w, int h) {
            // Each pixel looks only left and up, so every neighbouring pair is counted once. A
            // step from 0 to 1 adds 1 to its row; the same step spread over two halves adds only
            // 0.5, which is why softer edges score lower.
            double e = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const double a = px[(static_cast<size_t>(y) * w + x) * 4 + 3] / 255.0;
                    if (x > 0) e += std::pow(a - px[(static_cast<size_t>(y) * w + x - 1) * 4 + 3] / 255.0, 2);
                    if (y > 0) e += std::pow(a - px[(static_cast<size_t>(y - 1) * w + x) * 4 + 3] / 255.0, 2);
                }
            return e;
        };
        const double e1 = energy(one, w, h), e2 = energy(two, w2, h2);
        // The mean difference per channel value, on the 0 to 255 scale.
        EXPECT_LT(diff / (w * h * 4), 3.0) << "the 2x copy is another drawing";
        // Pictures with hard edges (all but backgrounds, glows and puffs) gain at least a quarter;
        // the shapes' own sizes keep it under two.
        if (e1 > 0.2 * (w + h)) {
            EXPECT_GT(e2, 1.25 * e1) << "the 2x copy is the 1x picture blown up";
        }
    }
    // Keeps the test from passing with nothing compared, should the catalogue lose its 2x entries.
    EXPECT_GT(with2x, 80);
}

TEST_F(GeneratedMedia, SpritesAreVisibleAndFreeStandingOnesHaveClearCorners) {
    // Pictures that sit on top of other things must not carry an opaque box around them.
    const std::vector<std::string> freeStanding = {"btn_",  "icon_",  "badge_", "ball_",  "color_", "knife_", "hammer_",
                                                   "deco_", "entry_", "fx_",    "crack_", "coin",   "tip_",   "trash_"};
    for (const auto& entry : media::spriteCatalog()) {
        SCOPED_TRACE(entry.name);
        int w = 0, h = 0, comp = 0;
        std::string png = readAll(folder_ / media::spriteFile(entry));
        stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                                            &w, &h, &comp, 4);
        ASSERT_NE(px, nullptr);
        int opaque = 0;
        for (int i = 0; i < w * h; ++i) opaque += px[i * 4 + 3] > 128;
        // More than a fiftieth of the pixels must be over half opaque: above 200 for a 100 x 100
        // picture.
        EXPECT_GT(opaque, w * h / 50) << "nearly empty";
        // rfind with position 0 can match only at the start of the name, so a prefix appearing
        // later in it does not count.
        bool standsFree = std::any_of(freeStanding.begin(), freeStanding.end(),
                                      [&](const std::string& prefix) { return entry.name.rfind(prefix, 0) == 0; });
        if (standsFree) {
            // Alpha of the first pixel, then of the last: the top left and bottom right corners.
            EXPECT_EQ(px[3], 0);
            EXPECT_EQ(px[(w * h - 1) * 4 + 3], 0);
        }
        stbi_image_free(px);
    }
}

TEST_F(GeneratedMedia, ManifestListsEveryFileWithItsKindAndLength) {
    auto doc = nlohmann::json::parse(readAll(folder_ / "media_manifest.json"));
    const auto& files = doc.at("files");
    size_t spriteFiles = 0;
    for (const auto& s : media::spriteCatalog()) spriteFiles += 1 + s.denser.size();
    // Equal counts, no path listed twice and every catalogued file found below together mean that
    // the manifest and the catalogue name the same files.
    ASSERT_EQ(files.size(), media::soundCatalog().size() + spriteFiles);
    std::set<std::string> listed;
    for (const auto& f : files) {
        std::string path = f.at("path");
        SCOPED_TRACE(path);
        EXPECT_TRUE(listed.insert(path).second) << "listed twice";
        ASSERT_TRUE(fs::exists(folder_ / path));
        if (f.at("kind") == "sound") {
            double seconds = static_cast<double>(samplesOf(readAll(folder_ / path)).size()) / 44100.0;
            // Leaves room for lengths rounded to three decimals, which are off by up to 0.0005.
            EXPECT_NEAR(f.at("seconds").get<double>(), seconds, 0.0006);
            EXPECT_TRUE(f.at("loop").is_boolean());
        } else {
            ASSERT_EQ(f.at("kind"), "sprite");
            EXPECT_GT(f.at("width").get<int>(), 0);
            EXPECT_GT(f.at("height").get<int>(), 0);
            const int scale = f.at("scale");
            // Holds both ways: a denser copy has '@' in its path and a 1x picture must not.
            EXPECT_EQ(path.find('@') != std::string::npos, scale > 1);
        }
    }
    for (const auto& s : media::soundCatalog()) EXPECT_TRUE(listed.count(media::soundFile(s))) << s.name;
    for (const auto& s : media::spriteCatalog()) {
        EXPECT_TRUE(listed.count(media::spriteFile(s))) << s.name;
        for (int scale : s.denser) EXPECT_TRUE(listed.count(media::spriteFile(s, scale))) << s.name << " " << scale;
    }
}

TEST_F(GeneratedMedia, RenderingIsDeterministic) {
    // The same bytes from a second, single-threaded rendering as from the generator's parallel run.
    for (const auto& entry : media::soundCatalog())
        EXPECT_EQ(media::renderSound(entry.name), readAll(folder_ / media::soundFile(entry))) << entry.name;
    for (const auto& entry : media::spriteCatalog()) {
        EXPECT_EQ(media::renderSprite(entry.name), readAll(folder_ / media::spriteFile(entry))) << entry.name;
        for (int scale : entry.denser)
            EXPECT_EQ(media::renderSprite(entry.name, scale), readAll(folder_ / media::spriteFile(entry, scale)))
                << entry.name << " " << scale;
    }
}

TEST(MediaCatalog, HasEverySoundTheGamePlaysAndUniqueNames) {
    // Names are matched with their case, so "Pop" and "pop" are two sounds. Their files must
    // therefore differ by more than case to pass
    // EveryAssetPathIsUniqueIgnoringCaseAndEverySoundIsFoundByItsName.
    const std::vector<std::string> played = {
        "Pop",           "pop",         "Bubble",     "tap-all", "HammerWoodHit_1", "HammerWoodHit_2",
        "HammerNailHit", "chopSponge",  "glassbreak", "Tap",     "Trash",           "ChristmasPiano",
        "Rain",          "Game-Reward", "hint",       "Click",   "merge-succeed",   "Merge-Fail"};
    // Separate sets, so a sound and a sprite may share a name.
    std::set<std::string> sounds, sprites;
    for (const auto& s : media::soundCatalog()) EXPECT_TRUE(sounds.insert(s.name).second) << s.name;
    for (const auto& s : media::spriteCatalog()) EXPECT_TRUE(sprites.insert(s.name).second) << s.name;
    for (const auto& name : played) EXPECT_TRUE(sounds.count(name)) << name;
    for (const auto& s : media::soundCatalog()) {
        if (s.name == "ChristmasPiano" || s.name == "Rain") {
            EXPECT_TRUE(s.loop) << s.name;
        }
    }
}

TEST_F(GeneratedMedia, EveryAssetPathIsUniqueIgnoringCaseAndEverySoundIsFoundByItsName) {
    // What the build's asset folder holds: the generated files and the hand-made ones over them.
    std::map<std::string, std::string> byFolded;
    auto add = [&](const fs::path& root) {
        for (const auto& f : fs::recursive_directory_iterator(root)) {
            // Taken relative to its root, so a hand-made file at exactly the path of a generated
            // one is the same entry and passes, while a path differing only in case fails.
            std::string path = fs::relative(f.path(), root).generic_string();
            std::string folded = path;
            // The cast matters for bytes outside ASCII: passing tolower a negative char is
            // undefined.
            for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            auto [it, added] = byFolded.try_emplace(folded, path);
            EXPECT_TRUE(added || it->second == path) << path << " and " << it->second << " differ only in case";
        }
    };
    add(folder_);
    add(TOYSHELF_SOURCE_ASSETS);

    eng::Resources resources;
    resources.setRoot(folder_);
    eng::installAudioClipLoader(resources);
    std::set<fs::path> files;
    for (const auto& s : media::soundCatalog()) {
        SCOPED_TRACE(s.name);
        // Asked for without an extension; the file the clip reports must then be the catalogued
        // one, and no two names may lead to the same file.
        auto clip = resources.get<eng::AudioClip>("audio/" + s.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->file, folder_ / media::soundFile(s));
        EXPECT_TRUE(files.insert(clip->file).second);
    }
}

TEST(MediaCatalog, UnknownNamesAreRejected) {
    EXPECT_THROW(media::renderSound("NoSuchSound"), std::invalid_argument);
    EXPECT_THROW(media::renderSprite("no_such_sprite"), std::invalid_argument);
}

TEST(MediaTool, FailsWithoutAFolderOrWhenItCannotWrite) {
    // The tool's exit codes differ: 2 when no folder is given, 1 when writing to it fails.
    EXPECT_EQ(run(TOYSHELF_MEDIA_EXE), 2);
    fs::path blocker = fs::temp_directory_path() / ("toyshelf_media_blocker_" + std::to_string(getpid()));
    // The temporary stream closes at the end of this statement, so the file exists in full before
    // the tool starts. A plain file where a folder is needed blocks writing whatever permissions
    // the tests run with.
    std::ofstream(blocker) << "a file, not a folder";
    EXPECT_EQ(run(std::string(TOYSHELF_MEDIA_EXE) + " " + blocker.string()), 1);
    EXPECT_THROW(media::generateAll(blocker), std::runtime_error);
    fs::remove(blocker);
}

}  // namespace

// The maskable web icon keeps the picture inside the circle every launcher's shape leaves whole,
// on the page's colour to the edges.
TEST(WebIcons, TheMaskableIconsPictureStaysInsideTheSafeCircle) {
    const int size = media::kMaskableIconSize;
    const std::string png = media::renderWebIcon(size, true);
    int w = 0, h = 0, comp = 0;
    stbi_uc* px = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()), &w,
                                        &h, &comp, 4);
    ASSERT_NE(px, nullptr);
    ASSERT_EQ(w, size);
    const stbi_uc* corner = px;
    int outsideDrawn = 0, insideDrawn = 0;
    // The safe circle's radius is 0.4 of the width: 200 pixels for an icon 500 wide.
    const float centre = size / 2.0f, safe = 0.4f * size;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const stbi_uc* p = px + (y * w + x) * 4;
            // Whatever differs from the corner pixel's colour counts as drawn, and so does a pixel
            // that is not fully opaque; a see-through background would thus fail outside the
            // circle.
            const bool drawn = p[0] != corner[0] || p[1] != corner[1] || p[2] != corner[2] || p[3] != 255;
            // Measured from the pixel's centre, hence the half, so that opposite sides of the icon
            // are treated alike.
            const float r = std::hypot(x + 0.5f - centre, y + 0.5f - centre);
            if (r > safe) outsideDrawn += drawn;
            // Well inside: the picture fills the middle, not a speck of it.
            if (r < 0.25f * size) insideDrawn += drawn;
        }
    }
    stbi_image_free(px);
    EXPECT_EQ(outsideDrawn, 0);
    // At least nine tenths of the inner disc, whose radius is a quarter of the width, must be
    // drawn: for a width of 100 that is more than 1767 pixels.
    EXPECT_GT(insideDrawn, static_cast<int>(0.9f * 3.14159f * 0.25f * 0.25f * size * size));
}
