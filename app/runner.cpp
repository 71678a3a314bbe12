#include "app/runner.h"

#include <cstdio>
#include <memory>

#include "app/builtin_scene.h"
#include "app/record_writer.h"
#include "engine/core/engine.h"
#include "engine/core/file_util.h"
#include "engine/core/log.h"
#include "engine/java/recording_host.h"
#include "engine/platform/headless/headless_platform.h"

namespace toyshelf {

namespace {
constexpr int kDefaultFrames = 300;
constexpr int kFramesAfterScript = 60;
}  // namespace

int runToyshelf(const RunnerOptions& options, const ContentInstaller& install) {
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

    auto platform = std::make_unique<eng::HeadlessPlatform>(options.dt, eng::Vec2(options.width, options.height));
    eng::HeadlessPlatform& headless = *platform;
    eng::EngineConfig config;
    config.dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    config.assetDir = TOYSHELF_ASSET_DIR;
    config.randomSeed = options.seed;
    config.frameTime = options.dt;
    config.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};

    eng::Engine engine(config, std::move(platform));
    std::unique_ptr<RecordWriter> record;
    if (!options.record.empty()) {
        record = std::make_unique<RecordWriter>(engine, options.record);
        if (!record->ok()) {
            std::fprintf(stderr, "toyshelf: cannot write the record %s\n", options.record.c_str());
            return 2;
        }
    }

    auto host = std::make_unique<eng::java::RecordingHost>(engine);
    eng::java::RecordingHost& recordingHost = *host;
    // Headless runs answer videos by themselves unless the script is to answer them.
    std::string video = options.video.empty() ? "succeed" : options.video;
    recordingHost.setVideoAnswer(video == "succeed" ? eng::java::VideoAnswer::Succeed
                                 : video == "fail"  ? eng::java::VideoAnswer::Fail
                                                    : eng::java::VideoAnswer::Wait);
    eng::java::installBridge(engine, std::move(host));

    headless.setScript(script);
    headless.setActionHandler([&](const eng::ScriptLine& line) {
        if (line.verb == eng::ScriptLine::Verb::Video) {
            if (!recordingHost.answerVideo(line.arg == "succeed"))
                eng::Log::warning("script line " + std::to_string(line.sourceLine) + ": no rewarded video is waiting");
        } else if (line.verb == eng::ScriptLine::Verb::Screenshot) {
            eng::Log::warning("script line " + std::to_string(line.sourceLine) + ": screenshots need the window mode");
        }
    });

    if (install) install(engine);
    if (!engine.hasScene("MainScene")) registerBuiltinScene(engine, "MainScene");
    if (!engine.hasScene(options.scene)) {
        std::fprintf(stderr, "toyshelf: no scene named '%s'\n", options.scene.c_str());
        return 2;
    }
    engine.loadSceneNow(options.scene);

    int frames = options.frames.value_or(script.empty() ? kDefaultFrames : script.back().frame + kFramesAfterScript);
    engine.runFrames(frames);
    return 0;
}

}  // namespace toyshelf
