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

TEST_F(WindowRun, WithoutADisplayItSaysSoInOneLineAndSuggestsHeadless) {
    int code = run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + kBin + " --frames 5 --data-dir data");
    EXPECT_GT(code, 0);  // an exit code, not a crash
    std::string err = read("err.txt");
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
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

TEST_F(WindowRun, EveryRegisteredSceneDrawsAPicture) {
    if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    ASSERT_EQ(run(kBin + " --list-scenes"), 0) << read("err.txt");
    std::istringstream names(read("out.txt"));
    std::vector<std::string> scenes;
    for (std::string name; std::getline(names, name);)
        if (!name.empty()) scenes.push_back(name);
    ASSERT_FALSE(scenes.empty());
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "MainScene"), scenes.end());
    // Long enough in real time for opening covers and fades to have cleared.
    for (const auto& scene : scenes) {
        SCOPED_TRACE(scene);
        fs::remove(dir / "shot.png");
        int code = run("xvfb-run -a -s '-screen 0 1280x1024x24' " + kBin + " --scene " + scene +
                       " --size 360x640 --frames 600 --video succeed --screenshot shot.png --data-dir data");
        ASSERT_EQ(code, 0) << read("err.txt");
        Variety v = varietyOf(dir / "shot.png");
        // Not a flat clear colour: lit 3D and the overlay's pictures give many shades.
        EXPECT_GE(v.colours, 40u);
        EXPECT_LT(v.commonest, 0.8);
    }
}
