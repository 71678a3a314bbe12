/*
 * Turns the command line into RunnerOptions in one pass from left to right, and supplies the usage
 * text and the default data folder. The first bad option throws UsageError, so a caller never gets
 * a half-read set. An option given twice keeps its last value, and one not given keeps the
 * struct's default.
 */
#include "app/runner_options.h"

#include <charconv>
#include <cstdlib>

namespace toyshelf {

std::string runnerUsage() {
    return "usage: toyshelf [--headless] [--scene NAME] [--frames N] [--dt SECONDS] [--size WxH]\n"
           "                [--density D] [--data-dir DIR] [--script FILE] [--record FILE]\n"
           "                [--screenshot PATH] [--video succeed|fail|ask] [--seed N] [--list-scenes]\n"
           "Opens the game in a window and runs until it is closed (or for N frames).\n"
           "--headless runs without a window: fixed --dt steps, 300 frames unless told.\n"
           "--video: how rewarded videos end (window default: ask; headless default: succeed).\n"
           "--density: the window's pixels per point, as a dense phone screen has (default: the display's).\n";
}

// Only names the folder, creating nothing. A variable set to nothing counts as unset: with
// XDG_DATA_HOME empty and HOME=/home/u the result is /home/u/.local/share/toyshelf. With neither,
// the folder lies under the current directory.
std::filesystem::path defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::filesystem::path(x) / "toyshelf";
    if (const char* h = std::getenv("HOME"); h && *h) return std::filesystem::path(h) / ".local/share/toyshelf";
    return std::filesystem::current_path() / "toyshelf-data";
}

RunnerOptions parseRunnerOptions(const std::vector<std::string>& args) {
    RunnerOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own ++i then steps past it. The reference a was
        // bound before that and still names the option in messages.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw UsageError("option " + a + " needs a value");
            return args[++i];
        };
        // from_chars stops at the first character it cannot use, so the check of p refuses "12px".
        // The type of out sets the range: "-1" is refused for the unsigned seed.
        auto number = [&](const std::string& v, auto& out) {
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
            if (ec != std::errc() || p != v.data() + v.size()) throw UsageError("option " + a + ": '" + v + "' is not a number");
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--list-scenes") o.listScenes = true;
        else if (a == "--scene") o.scene = value();
        else if (a == "--frames") {
            int n = 0;
            number(value(), n);
            if (n < 1) throw UsageError("option --frames: must be at least 1");
            o.frames = n;
        } else if (a == "--dt") {
            number(value(), o.dt);
            o.dtGiven = true;
            // Written as a negated range because from_chars reads "nan" as a float: NaN fails both
            // comparisons and so is refused, where dt <= 0 || dt > 1 would let it through.
            if (!(o.dt > 0 && o.dt <= 1)) throw UsageError("option --dt: must be above 0 and at most 1 second");
        } else if (a == "--size") {
            const std::string& v = value();
            // Splits at the first x: "720x1280" gives 720 and 1280, while "720x1280x2" leaves
            // "1280x2", which number refuses.
            auto x = v.find('x');
            if (x == std::string::npos) throw UsageError("option --size: expected WxH, got '" + v + "'");
            number(v.substr(0, x), o.width);
            number(v.substr(x + 1), o.height);
            o.sizeGiven = true;
            if (o.width < 16 || o.height < 16 || o.width > 8192 || o.height > 8192)
                throw UsageError("option --size: each side must be 16 to 8192 pixels");
        } else if (a == "--density") {
            number(value(), o.density);
            // 0 is refused here, so it can only mean that the option was not given.
            if (!(o.density >= 1 && o.density <= 4)) throw UsageError("option --density: must be 1 to 4");
        } else if (a == "--data-dir") o.dataDir = value();
        else if (a == "--script") o.script = value();
        else if (a == "--record") o.record = value();
        else if (a == "--screenshot") o.screenshot = value();
        else if (a == "--video") {
            o.video = value();
            if (o.video != "succeed" && o.video != "fail" && o.video != "ask")
                throw UsageError("option --video: expected succeed, fail or ask, got '" + o.video + "'");
        } else if (a == "--seed") number(value(), o.seed);
        else throw UsageError("unknown option '" + a + "'");
    }
    return o;
}

}  // namespace toyshelf
