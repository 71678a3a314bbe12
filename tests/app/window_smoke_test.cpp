// The game's executable in its window mode: under Xvfb it shows frames and saves screenshots;
// without a display it says so in one line and fails cleanly.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "games/all_toys.h"

namespace fs = std::filesystem;

namespace {

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("toyshelf-window-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs a shell command in the test's folder; the exit code, or -1 when it died of a signal.
    int run(const std::string& command) {
        std::string full = "cd '" + dir.string() + "' && " + command + " >out.txt 2>err.txt";
        int status = std::system(full.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

    fs::path dir;
};

struct Picture {
    int width = 0, height = 0;
};

Picture pictureSize(const fs::path& file) {
    Picture p;
    int n = 0;
    if (!stbi_info(file.c_str(), &p.width, &p.height, &n)) return {};
    return p;
}

const std::string kBin = std::string("'") + TOYSHELF_BIN + "'";

}  // namespace

// Exit code 3, one line, and no data folder made: neither the one given nor the default one.
TEST_F(WindowRun, WithoutADisplayItSaysSoInOneLineAndTouchesNoFolder) {
    fs::create_directories(dir / "home");
    for (const std::string dataDir : {" --data-dir data", ""}) {
        SCOPED_TRACE(dataDir);
        int code = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DATA_HOME HOME=\"$PWD/home\" " +
                       kBin + " --frames 5" + dataDir);
        EXPECT_EQ(code, 3);
        std::string err = read("err.txt");
        EXPECT_NE(err.find("--headless"), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_FALSE(fs::exists(dir / "data"));
        EXPECT_TRUE(fs::is_empty(dir / "home"));
    }
}

TEST_F(WindowRun, UnderXvfbItShowsFramesAndSavesScreenshots) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    std::ofstream(dir / "s.txt") << "5 tap 100 100\n10 screenshot mid.png\n";
    // Default size: a portrait window fitted to the 1280x1024 screen; and a set size.
    struct Case {
        std::string args;
        int width, height;  // 0: any 9:16 window that fits
    } cases[] = {{"", 0, 0}, {"--size 360x640", 360, 640}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.args);
        fs::remove(dir / "out.png");
        fs::remove(dir / "mid.png");
        int code = run("xvfb-run -a -s '-screen 0 1280x1024x24' " + kBin + " " + c.args +
                       " --frames 30 --screenshot out.png --script s.txt --data-dir data");
        ASSERT_EQ(code, 0) << read("err.txt") << read("out.txt");
        EXPECT_TRUE(fs::exists(dir / "mid.png"));
        Picture p = pictureSize(dir / "out.png");
        ASSERT_GT(p.width, 0) << "no picture: " << read("out.txt");
        if (c.width) {
            EXPECT_EQ(p.width, c.width);
            EXPECT_EQ(p.height, c.height);
        } else {
            EXPECT_LE(p.height, 1024);
            EXPECT_GE(p.height, 512);
            EXPECT_NEAR(static_cast<double>(p.width) / p.height, 9.0 / 16.0, 0.01);
        }
    }
}

namespace {
// Distinct colours (to 5 bits a channel) and the share of the commonest one.
struct Variety {
    size_t colours = 0;
    double commonest = 1;
};

Variety varietyOf(const fs::path& file) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 3);
    if (!px) return {};
    std::map<int, int> counts;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = px + 3 * i;
        ++counts[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)];
    }
    stbi_image_free(px);
    int most = 0;
    for (auto& [_, c] : counts) most = std::max(most, c);
    return {counts.size(), static_cast<double>(most) / (w * h)};
}
}  // namespace

// The scenes there are: the chooser's, then every toy's in the chooser's order; a test below
// checks the list against the game's own.
const std::vector<const char*> kScenes = [] {
    std::vector<const char*> scenes{"MainScene"};
    for (const ToyManifest* toy : toys::kAll) scenes.push_back(toy->sceneName);
    return scenes;
}();

TEST_F(WindowRun, EverySceneHasItsOwnWindowCase) {
    ASSERT_EQ(run(kBin + " --list-scenes"), 0) << read("err.txt");
    std::istringstream names(read("out.txt"));
    std::vector<std::string> listed, known(kScenes.begin(), kScenes.end());
    for (std::string name; std::getline(names, name);)
        if (!name.empty()) listed.push_back(name);
    std::sort(listed.begin(), listed.end());
    std::sort(known.begin(), known.end());
    EXPECT_EQ(listed, known);
}

namespace {

struct Window {
    int width, height;  // the window
    int gameWidth, gameHeight;  // the portrait part the game draws in
};
void PrintTo(const Window& w, std::ostream* os) { *os << w.width << "x" << w.height; }

// Every scene on the widest and a tall phone, and in a landscape window that shows the game
// between bars; the largest screens, slow to draw without a graphics card, once.
const Window kWindows[] = {{480, 800, 480, 800}, {720, 1560, 720, 1560}, {1280, 720, 432, 720}};
const Window kLargeWindows[] = {{720, 1280, 720, 1280}, {1080, 2400, 1080, 2400}};

struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[3 * (static_cast<size_t>(y) * width + x)]; }
    int luma(int x, int y) const {
        const unsigned char* p = at(x, y);
        return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
    }
};

Pixels load(const fs::path& file) {
    Pixels px;
    int n = 0;
    unsigned char* data = stbi_load(file.c_str(), &px.width, &px.height, &n, 3);
    if (!data) return {};
    px.rgb.assign(data, data + static_cast<size_t>(px.width) * px.height * 3);
    stbi_image_free(data);
    return px;
}

// Near-black pixels on a lit surface: dark dots whose surroundings two pixels away are all bright.
int specks(const Pixels& px) {
    int n = 0;
    for (int y = 2; y + 2 < px.height; ++y)
        for (int x = 2; x + 2 < px.width; ++x) {
            if (px.luma(x, y) > 40) continue;
            if (px.luma(x - 2, y) > 110 && px.luma(x + 2, y) > 110 && px.luma(x, y - 2) > 110 && px.luma(x, y + 2) > 110)
                ++n;
        }
    return n;
}

// Taps of a player entering a toy from the chooser with the banner up, in game pixels from the
// top left, laid out as the chooser and the desktop host lay out their cards.
std::string enterScript(const std::string& scene, int gw, int gh) {
    const float u = gw / 360.0f, banner = 50 * u;
    const float scale = std::min(gw / 720.0f, (gh - banner) / 1280.0f);
    int index = -1;
    for (size_t i = 1; i < kScenes.size(); ++i)
        if (scene == kScenes[i]) index = static_cast<int>(i) - 1;
    std::ostringstream s;
    if (index >= 0) {
        const float row = 344.0f * scale;
        float x = gw / 2.0f + (index % 2 ? 162.0f : -162.0f) * scale;
        float y = (220 + 12 + 160) * scale + row * static_cast<float>(index / 2);
        int frame = 10;
        // A card below the visible rows: drag the list up a row at a time, slowly, and hold
        // still before letting go so that it does not coast.
        const float bottom = gh - banner - 80 * scale;
        if (y > bottom) {
            const int rows = static_cast<int>(std::ceil((y - bottom) / row));
            const float from = bottom, step = 8 * scale;
            const int moves = static_cast<int>(std::ceil(row * rows / step));
            s << "3 down " << x << " " << from << "\n";
            for (int i = 1; i <= moves; ++i) s << 3 + i << " move " << x << " " << from - std::min(row * rows, step * i) << "\n";
            frame = 3 + moves + 40;
            s << frame - 5 << " up " << x << " " << from - row * rows << "\n";
            y -= row * rows;
        }
        s << frame << " tap " << x << " " << y << "\n";
        // The interstitial shown before the toy: its close button.
        float w = std::min(320 * u, static_cast<float>(gw)), h = std::min(440 * u, static_cast<float>(gh));
        s << frame + 15 << " tap " << (gw + w) / 2 - 28 * u << " " << (gh - h) / 2 + 28 * u << "\n";
        s << frame + 70 << " quit\n";
    } else {
        s << "80 quit\n";
    }
    return s.str();
}

class SceneWindow : public WindowRun, public ::testing::WithParamInterface<std::tuple<const char*, Window>> {};

}  // namespace

TEST_P(SceneWindow, EnteredThroughTheChooserItDrawsTheSceneAboveTheBannerWithoutSpecks) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    auto [scene, win] = GetParam();
    std::ofstream(dir / "s.txt") << enterScript(scene, win.gameWidth, win.gameHeight);
    std::string size = std::to_string(win.width) + "x" + std::to_string(win.height);
    int code = run("xvfb-run -a -s '-screen 0 2000x2600x24' " + kBin + " --size " + size +
                   " --frames 400 --video succeed --script s.txt --record rec.jsonl --screenshot shot.png --data-dir data");
    ASSERT_EQ(code, 0) << read("err.txt");
    std::string record = read("rec.jsonl");
    EXPECT_NE(record.find("{\"frame\":"), std::string::npos);
    EXPECT_NE(record.find(std::string("\"kind\":\"scene\",\"name\":\"") + scene + "\""), std::string::npos)
        << "the toy was not entered";

    // The picture is the game's part of the window only.
    Pixels px = load(dir / "shot.png");
    ASSERT_EQ(px.width, win.gameWidth);
    ASSERT_EQ(px.height, win.gameHeight);
    Variety v = varietyOf(dir / "shot.png");
    EXPECT_GE(v.colours, 40u);
    EXPECT_LT(v.commonest, 0.8);

    // The banner's strip at the bottom.
    const int banner = static_cast<int>(50.0f * win.gameWidth / 360.0f);
    auto rowIsBanner = [&](int y) {
        for (int x = 0; x < px.width; x += 7) {
            const unsigned char* p = px.at(x, y);
            bool card = p[0] >= 250 && p[1] >= 245 && p[2] >= 238;
            bool ink = p[0] < 200;  // the banner's label
            if (!card && !ink) return false;
        }
        return true;
    };
    EXPECT_TRUE(rowIsBanner(px.height - banner / 2) || rowIsBanner(px.height - banner / 3)) << "no banner at the bottom";

    EXPECT_EQ(specks(px), 0);
}

std::string windowCaseName(const ::testing::TestParamInfo<SceneWindow::ParamType>& info) {
    auto [scene, win] = info.param;
    return std::string(scene) + "_" + std::to_string(win.width) + "x" + std::to_string(win.height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SceneWindow, ::testing::Combine(::testing::ValuesIn(kScenes), ::testing::ValuesIn(kWindows)),
                         windowCaseName);
INSTANTIATE_TEST_SUITE_P(Large, SceneWindow,
                         ::testing::Combine(::testing::Values("SqueezeBall", "MatchThree"), ::testing::ValuesIn(kLargeWindows)),
                         windowCaseName);

// The GL context destroyed and made again mid-run (the window platform's test hook, as Android
// does on resume): a later frame is the same picture as in a run that kept its context. Fixed
// frame steps make the two runs' frames alike.
TEST_F(WindowRun, AReplacedGlContextGivesTheSamePictureAsARunThatKeptIt) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    struct Case {
        const char* scene;
        const char* size;  // 640x480 shows the game between bars, from its own framebuffer
    } cases[] = {{"MainScene", "360x640"}, {"SqueezeBall", "640x480"}, {"MatchThree", "360x640"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.size);
        auto shot = [&](const std::string& env, const std::string& file) {
            int code =
                run(env + "xvfb-run -a -s '-screen 0 1280x1024x24' " + kBin + " --scene " + c.scene + " --size " +
                    c.size + " --dt 0.0166667 --frames 40 --screenshot " + file + " --data-dir data-" + file);
            EXPECT_EQ(code, 0) << read("err.txt");
            return load(dir / file);
        };
        const Pixels kept = shot("", "kept.png");
        const Pixels replaced = shot("TOYSHELF_TEST_REPLACE_GL_CONTEXT=20 ", "replaced.png");
        EXPECT_NE(read("out.txt").find("the GL context was replaced"), std::string::npos) << "the hook did not run";
        ASSERT_GT(kept.width, 0);
        EXPECT_EQ(replaced.width, kept.width);
        EXPECT_EQ(replaced.height, kept.height);
        EXPECT_TRUE(replaced.rgb == kept.rgb) << "the picture after the new context differs";
        EXPECT_GE(varietyOf(dir / "replaced.png").colours, 40u) << "not a picture of the scene";
    }
}


namespace {

// Whether the top of the picture is the game's notice strip: a dark red band across.
bool noticeStrip(const Pixels& px) {
    for (int x = px.width / 8; x < px.width * 7 / 8; x += 9) {
        const unsigned char* p = px.at(x, 4);
        if (!(p[0] > p[1] + 60 && p[0] > p[2] + 60)) return false;
    }
    return true;
}

}  // namespace

// The store's writes refused from frame 100 to 450 (the runner's test hook, as a full disk or a
// folder made read-only refuses them): the notice shows from the failed save until one goes through.
TEST_F(WindowRun, SavesRefusedForSomeFramesShowTheNoticeUntilASaveGoesThrough) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // Into the squeeze ball through the chooser, the interstitial closed; a video unlocks the star
    // (saved at once, near frame 360: it fails); back (the full-screen ad closed) to the chooser in
    // place and into the toy again (a scene change saves again: it goes through). Fixed frame
    // steps, so the video's three seconds end at the same frame however fast the machine draws.
    std::ofstream(dir / "s.txt") << "20 screenshot before.png\n"
                                    "60 tap 112 218\n120 tap 351 144\n180 tap 318 512\n"
                                    "420 screenshot during.png\n"
                                    "480 back\n520 tap 373 31\n560 tap 112 240\n620 tap 351 144\n"
                                    "680 screenshot after.png\n720 quit\n";
    int code = run("TOYSHELF_TEST_FAIL_SAVES=100-450 xvfb-run -a -s '-screen 0 1280x1024x24' " + kBin +
                   " --size 405x720 --dt 0.0166667 --video succeed --script s.txt --data-dir data");
    ASSERT_EQ(code, 0) << read("err.txt");

    EXPECT_FALSE(noticeStrip(load(dir / "before.png")));
    EXPECT_TRUE(noticeStrip(load(dir / "during.png"))) << read("out.txt");
    EXPECT_FALSE(noticeStrip(load(dir / "after.png"))) << read("out.txt");
    std::string log = read("out.txt") + read("err.txt");
    EXPECT_NE(log.find("Progress is not being saved"), std::string::npos) << log;
    EXPECT_NE(log.find("writes refused from frame 100 to 450"), std::string::npos) << log;
    EXPECT_NE(log.find("Progress is being saved again"), std::string::npos) << log;
    // What failed was kept in memory and written by the later save.
    EXPECT_NE(read("data/prefs.json").find("\"ints\""), std::string::npos);
}
