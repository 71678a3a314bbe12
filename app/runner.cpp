#include "app/runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/host_overlay.h"
#include "app/output_paths.h"
#include "app/record_writer.h"
#include "app/save_fault.h"
#include "assembly/game.h"
#include "engine/core/data_folder.h"
#include "engine/core/engine.h"
#include "engine/core/file_util.h"
#include "engine/core/log.h"
#include "engine/java/desktop/desktop_host.h"
#include "engine/java/recording_host.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/sdl/sdl_platform.h"
#include "services/host_protocol.h"

namespace toyshelf {

namespace {
// Set while the program starts up, before main: the first frame's time is counted from here.
const auto kProcessStart = std::chrono::steady_clock::now();

constexpr int kDefaultFrames = 300;
constexpr int kFramesAfterScript = 60;
// The platform's default short vibration, as a shake.
constexpr int kDefaultVibrationMs = 200;
// Kept apart from 2, which stands for bad input or a failed record, so a calling script can tell
// the causes apart.
constexpr int kNoWindowExit = 3;
constexpr int kDataFolderExit = 4;

// `dataDir` empty: a run that keeps nothing.
eng::EngineConfig engineConfig(const RunnerOptions& options, const std::filesystem::path& dataDir) {
    eng::EngineConfig config;
    config.dataDir = dataDir;
    config.assetDir = TOYSHELF_ASSET_DIR;
    config.randomSeed = options.seed;
    config.frameTime = options.dt;
    config.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
    return config;
}

std::string lineRef(const eng::ScriptLine& line) { return "script line " + std::to_string(line.sourceLine); }

// The record takes the engine's journal while it lives; the engine's log reaches it either way.
class RecordAttachment {
public:
    // The record may be null when none was asked for; attaching and detaching then do nothing.
    explicit RecordAttachment(RecordWriter* record) : record_(record) {}
    void attach(eng::Engine& engine) {
        if (record_) record_->attach(engine);
    }
    ~RecordAttachment() {
        if (record_) record_->detach();
    }
    RecordAttachment(const RecordAttachment&) = delete;
    RecordAttachment& operator=(const RecordAttachment&) = delete;

private:
    RecordWriter* record_;
};

int runHeadless(const RunnerOptions& options, const std::vector<eng::ScriptLine>& script,
                const ContentInstaller& install, const std::filesystem::path& dataDir, RecordWriter* record) {
    auto platform = std::make_unique<eng::HeadlessPlatform>(options.dt, eng::Vec2(options.width, options.height));
    eng::HeadlessPlatform& headless = *platform;
    eng::java::RecordingHost* recordingHost = nullptr;
    std::optional<assembly::Game> game;
    RecordAttachment attachment(record);

    assembly::GameSetup setup;
    setup.config = engineConfig(options, dataDir);
    setup.platform = std::move(platform);
    setup.started = [&](eng::Engine& engine) {
        attachment.attach(engine);
        installSaveFault(engine);
    };
    setup.host = [&](eng::Engine& engine) {
        auto host = std::make_unique<eng::java::RecordingHost>(engine, services::hostProtocol());
        recordingHost = host.get();
        // Headless runs answer videos by themselves unless the script is to answer them.
        std::string video = options.video.empty() ? "succeed" : options.video;
        host->setVideoAnswer(video == "succeed" ? eng::java::VideoAnswer::Succeed
                             : video == "fail"  ? eng::java::VideoAnswer::Fail
                                                : eng::java::VideoAnswer::Wait);
        return host;
    };
    setup.content = install;
    game.emplace(std::move(setup));
    eng::Engine& engine = game->engine();

    headless.setScript(script);
    headless.setActionHandler([&](const eng::ScriptLine& line) {
        if (line.verb == eng::ScriptLine::Verb::Video) {
            if (!recordingHost->answerVideo(line.arg == "succeed"))
                eng::Log::warning(lineRef(line) + ": no rewarded video is waiting");
        } else if (line.verb == eng::ScriptLine::Verb::Screenshot) {
            eng::Log::warning(lineRef(line) + ": screenshots need the window mode");
        }
    });

    if (!options.screenshot.empty()) eng::Log::warning("--screenshot needs the window mode; no picture is taken");
    engine.loadSceneNow(options.scene);

    int frames = options.frames.value_or(script.empty() ? kDefaultFrames : script.back().frame + kFramesAfterScript);
    engine.runFrames(frames);
    return 0;
}

// A data folder that cannot be used lets the window play without saving.
int runWindow(const RunnerOptions& options, const std::vector<eng::ScriptLine>& script,
              const ContentInstaller& install, const std::filesystem::path& dataDir, RecordWriter* record) {
    eng::SdlWindowOptions windowOptions;
    if (options.sizeGiven) {
        windowOptions.width = options.width;
        windowOptions.height = options.height;
    }
    if (options.dtGiven) windowOptions.fixedFrameDelta = options.dt;
    windowOptions.screenDensity = options.density;
    std::string error;
    auto platform = eng::SdlPlatform::create(windowOptions, error);
    if (!platform) {
        std::fprintf(stderr, "toyshelf: cannot open the game window: %s; run it with --headless instead\n",
                     error.c_str());
        return kNoWindowExit;
    }
    eng::SdlPlatform& window = *platform;
    // Only once there is a window: a run that cannot show one leaves no folder behind.
    const std::string dataProblem = eng::dataFolderProblem(dataDir);

    // Scripts are read like the headless runner reads them, against the window's pixels.
    eng::HeadlessPlatform scriptPlayer(options.dt, window.screenSize());
    scriptPlayer.setScript(script);

    if (!dataProblem.empty())
        eng::Log::warning("toyshelf: " + dataProblem + "; playing without saving, nothing is kept after this run");
    eng::java::DesktopHost* desktopHost = nullptr;
    std::optional<assembly::Game> game;
    RecordAttachment attachment(record);

    assembly::GameSetup setup;
    setup.config = engineConfig(options, dataProblem.empty() ? dataDir : std::filesystem::path{});
    setup.platform = std::move(platform);
    setup.started = [&](eng::Engine& engine) {
        attachment.attach(engine);
        // The game shows it on screen, in every scene, for as long as it holds.
        engine.setStorageProblem(dataProblem);
        installSaveFault(engine);
        window.describeGraphics(engine.device());
    };
    setup.deviceSound = true;
    setup.host = [&](eng::Engine& engine) {
        auto mode = options.video == "succeed" ? eng::java::VideoMode::Succeed
                    : options.video == "fail"  ? eng::java::VideoMode::Fail
                                               : eng::java::VideoMode::Ask;
        auto host = std::make_unique<eng::java::DesktopHost>(engine, services::hostProtocol(), mode);
        desktopHost = host.get();
        return host;
    };
    setup.content = install;
    setup.draws = true;
    setup.overlays = [&](eng::Engine& engine) { engine.addSystem<HostOverlay>(*desktopHost); };
    game.emplace(std::move(setup));
    eng::Engine& engine = game->engine();
    eng::java::DesktopHost& host = *desktopHost;

    window.setPointerFilter([&host](const eng::PointerEvent& e) { return host.handlePointer(e); });
    window.setVibrateHandler([&host] { host.shake(kDefaultVibrationMs); });
    scriptPlayer.setActionHandler([&](const eng::ScriptLine& line) {
        if (line.verb == eng::ScriptLine::Verb::Video) {
            if (!host.finishVideo(line.arg == "succeed"))
                eng::Log::warning(lineRef(line) + ": no rewarded video is shown");
        } else if (line.verb == eng::ScriptLine::Verb::Screenshot) {
            window.requestScreenshot(line.arg);
        }
    });
    if (!script.empty()) {
        window.setEventSource([&](eng::Engine& e, eng::Input& input) {
            scriptPlayer.setScreenSize(window.screenSize());
            return scriptPlayer.pumpEvents(e, input);
        });
    }

    if (!options.screenshot.empty()) window.setScreenshotOnQuit(options.screenshot);
    engine.loadSceneNow(options.scene);

    // Until the window is closed, or for the frames asked for.
    auto firstShown = std::chrono::steady_clock::now();
    for (int n = 0; !engine.quitRequested() && (!options.frames || n < *options.frames); ++n) {
        if (options.frames && n == *options.frames - 1 && !options.screenshot.empty())
            window.requestScreenshot(options.screenshot);
        engine.step();
        if (n == 0) {
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kProcessStart);
            // A runner diagnostic, kept out of the game's log (and so out of records).
            std::fprintf(stderr, "toyshelf: first frame presented %lld ms after start\n", static_cast<long long>(ms.count()));
            firstShown = std::chrono::steady_clock::now();
        }
    }
    // How fast the pictures came after the first, for measuring by hand (frames that showed
    // nothing new are not counted).
    const double shownFor = std::chrono::duration<double>(std::chrono::steady_clock::now() - firstShown).count();
    if (window.framesPresented() > 1 && shownFor > 0)
        std::fprintf(stderr, "toyshelf: %d pictures after the first in %.2f s (%.1f a second), last at %gx\n",
                     window.framesPresented() - 1, shownFor, (window.framesPresented() - 1) / shownFor,
                     static_cast<double>(window.drawnDensity()));
    return 0;
}

// The registered scene names, from an engine that keeps nothing and logs nothing.
std::vector<std::string> registeredScenes(const ContentInstaller& install) {
    bool console = eng::Log::console();
    eng::Log::setConsole(false);
    // A memory-only game: it touches no data folder.
    assembly::GameSetup setup;
    setup.config.assetDir = TOYSHELF_ASSET_DIR;
    setup.content = install;
    assembly::Game game(std::move(setup));
    eng::Log::setConsole(console);
    return game.engine().sceneNames();
}

}  // namespace

int runToyshelf(const RunnerOptions& options, const ContentInstaller& install) {
    if (options.listScenes) {
        // Listing touches no data folder and prints nothing else.
        for (const auto& name : registeredScenes(install)) std::printf("%s\n", name.c_str());
        return 0;
    }
    // Read everything that can be wrong before the engine touches the data folder.
    std::vector<eng::ScriptLine> script;
    if (!options.script.empty()) {
        try {
            script = eng::parseScript(eng::readFile(options.script));
        } catch (const eng::ScriptError& e) {
            std::fprintf(stderr, "toyshelf: script %s: %s\n", options.script.c_str(), e.what());
            return 2;
        } catch (const eng::Error& e) {
            std::fprintf(stderr, "toyshelf: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
    }
    auto names = registeredScenes(install);
    if (std::find(names.begin(), names.end(), options.scene) == names.end()) {
        std::fprintf(stderr, "toyshelf: no scene named '%s'\n", options.scene.c_str());
        return 2;
    }
    std::filesystem::path dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    // Checked before anything is opened for writing: a record over the store would empty it.
    auto outputRefused = [&](const char* what, const std::filesystem::path& path) {
        std::string why = outputPathProblem(path, dataDir);
        if (!why.empty()) std::fprintf(stderr, "toyshelf: %s not written: %s\n", what, why.c_str());
        return !why.empty();
    };
    if (outputRefused("the record", options.record) || outputRefused("the screenshot", options.screenshot)) return 2;
    for (const auto& line : script)
        if (line.verb == eng::ScriptLine::Verb::Screenshot && outputRefused("the screenshot", line.arg)) return 2;
    std::unique_ptr<RecordWriter> record;
    if (!options.record.empty()) {
        record = std::make_unique<RecordWriter>(options.record);
        if (!record->ok()) {
            std::fprintf(stderr, "toyshelf: cannot write the record %s: %s\n", options.record.c_str(),
                         record->failure().c_str());
            return 2;
        }
    }
    int code = 0;
    if (options.headless) {
        if (std::string problem = eng::dataFolderProblem(dataDir); !problem.empty()) {
            std::fprintf(stderr, "toyshelf: %s; give a writable folder with --data-dir\n", problem.c_str());
            return kDataFolderExit;
        }
        code = runHeadless(options, script, install, dataDir, record.get());
    } else {
        code = runWindow(options, script, install, dataDir, record.get());
    }
    // A record cut short is a failed run, whatever the game did.
    if (record && !record->ok()) {
        std::fprintf(stderr, "toyshelf: cannot write the record %s: %s\n", options.record.c_str(),
                     record->failure().c_str());
        if (code == 0) code = 2;
    }
    return code;
}

}  // namespace toyshelf
