// A toy's real scene on a headless engine with a recording host, driven through screen points as a
// finger would; the toy fixtures derive from it and add their own queries.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "assembly/game.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/java/desktop/desktop_host.h"
#include "engine/java/recording_host.h"
#include "services/host_protocol.h"
#include "engine/render/quality.h"
#include "engine/ui/rect_transform.h"
#include "shell/panel_manager.h"
#include "tests/support/scripted_run.h"
#include "tests/support/test_folder.h"

namespace testsupport {

// A sound the toy plays, registered as silence of this length so it can be journalled.
struct SilentClip {
    std::string name;
    float seconds = 0.3f;
};

class ToySceneFixture : public ::testing::Test {
protected:
    // `folderPrefix` names the per-test folder; `scene` is loaded at each start (none when empty).
    ToySceneFixture(std::string folderPrefix, std::string scene, std::vector<SilentClip> clips)
        : folderPrefix_(std::move(folderPrefix)), scene_(std::move(scene)), clips_(std::move(clips)) {}

    void SetUp() override {
        folder_.emplace(folderPrefix_);
        dir_ = folder_->root();
        std::filesystem::copy(TOYSHELF_DATA_DIR, dir_ / "assets" / "data", std::filesystem::copy_options::recursive);
        eng::Log::setConsole(false);
        startApp();
    }

    void TearDown() override {
        stopApp();
        eng::Log::setConsole(true);
        folder_.reset();
    }

    // A fresh run of the app on the same data folder, in the toy's scene.
    void startApp() { startApp(scene_); }
    void startApp(const std::string& scene) {
        assembly::GameSetup setup;
        setup.config.dataDir = dir_ / "data";
        setup.config.assetDir = dir_ / "assets";
        setup.config.screenSize = screenSize_;
        setup.host = [this](eng::Engine& engine) {
            std::unique_ptr<eng::java::RecordingHost> host;
            if (desktopHost_) {
                auto desktop = std::make_unique<eng::java::DesktopHost>(engine, services::hostProtocol());
                desktop_ = desktop.get();
                host = std::move(desktop);
            } else {
                host = std::make_unique<eng::java::RecordingHost>(engine, services::hostProtocol());
            }
            host_ = host.get();
            return host;
        };
        setup.beforeContent = [this](eng::Engine& engine) {
            for (const auto& clip : clips_)
                engine.resources().add<eng::AudioClip>("audio/" + clip.name,
                                                       eng::AudioClip::silent(clip.name, clip.seconds));
        };
        game_ = std::make_unique<assembly::Game>(std::move(setup));
        engine_ = &game_->engine();
        if (beforeLoad_) beforeLoad_(*engine_);
        log_.emplace();
        journal_.emplace(engine_->journal());
        if (scene.empty()) return;
        engine_->loadSceneNow(scene);
        engine_->runFrames(2);
    }

    void stopApp() {
        journal_.reset();
        log_.reset();
        engine_ = nullptr;
        game_.reset();
    }

    void restartApp() {
        stopApp();
        startApp();
    }

    eng::Engine& engine() { return *engine_; }
    eng::java::RecordingHost& host() { return *host_; }
    eng::LogCapture& log() { return *log_; }
    eng::JournalCapture& journal() { return *journal_; }

    // The scene's one `T`; `typeName` is for the failure.
    template <class T>
    T& sceneObject(const std::string& typeName) {
        auto c = engine_->findObjectOfType<T>();
        if (!c) throw std::runtime_error("no " + typeName + " in the scene");
        return *c;
    }
    eng::Ref<eng::SceneObject> named(const std::string& name) {
        auto o = engine_->scene().find(name);
        if (!o) throw std::runtime_error("no object named " + name);
        return o;
    }

    // The centre of a UI element, on the screen.
    eng::Vec2 screenOfUi(const eng::Ref<eng::SceneObject>& o) {
        return eng::RectTransform::require(*o).worldRect().center();
    }

    // Pointer events, one frame each; `queue` alone adds to the next frame, of any finger.
    void queue(eng::PointerEvent::Type type, eng::Vec2 p, int finger = 0) { engine_->input().queue({type, p, finger}); }
    void press(eng::Vec2 p) {
        queue(eng::PointerEvent::Type::Down, p);
        engine_->step();
    }
    void moveTo(eng::Vec2 p) {
        queue(eng::PointerEvent::Type::Move, p);
        engine_->step();
    }
    void release(eng::Vec2 p) {
        queue(eng::PointerEvent::Type::Up, p);
        engine_->step();
    }
    // Down in one frame, up in the next.
    void tap(eng::Vec2 p) {
        press(p);
        release(p);
    }
    void tapUi(const eng::Ref<eng::SceneObject>& o) { tap(screenOfUi(o)); }

    // The return convention of the toys that open the chooser in place: the return button plays
    // "Bubble", asks for the full-screen interstitial and opens the chooser over the toy's scene.
    void expectReturnToChooserInPlace(const std::string& scene) {
        auto back = engine().scene().find("btnReturn");
        ASSERT_TRUE(back);
        tapUi(back);
        EXPECT_EQ(sounds("Bubble"), 1);
        EXPECT_EQ(host().callsTo("AD.AdHandle", "ShowFullInterstitialAd").size(), 1u);
        ASSERT_TRUE(PanelManager::current);
        EXPECT_TRUE(PanelManager::current->hasPanel(PanelsRes::MainPanel));
        EXPECT_EQ(engine().scene().name(), scene);
    }

    // A script against this engine's screen, for runScript.
    RunnerScript script() const { return RunnerScript(engine_->screenSize().y); }
    // The headless runner over `s` in `scene`; this fixture's app is stopped meanwhile and
    // started again on the same data folder afterwards.
    RunRecord runScript(const std::string& scene, const RunnerScript& s, std::optional<int> runFrames = std::nullopt) {
        stopApp();
        RunRecord record = runScripted(dir_, scene, s, runFrames);
        startApp();
        return record;
    }

    // What the journal saw: analytics events, sounds, music, vibrations, video requests.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& n : journal_->ofKind("analytics")) out.push_back(n.fields["event"].get<std::string>());
        return out;
    }
    std::vector<std::string> eventsContaining(const std::string& part) const {
        std::vector<std::string> out;
        for (auto& e : events())
            if (e.find(part) != std::string::npos) out.push_back(e);
        return out;
    }
    int eventCount(const std::string& e) const {
        int n = 0;
        for (auto& s : events()) n += s == e;
        return n;
    }
    bool sent(const std::string& event) const { return eventCount(event) > 0; }
    int sounds(const std::string& clip) const {
        int n = 0;
        for (const auto& s : journal_->ofKind("sound")) n += s.fields["clip"] == clip;
        return n;
    }
    // The music actions for a clip, in order ("play", "pause", "resume", "stop").
    std::vector<std::string> music(const std::string& clip) const {
        std::vector<std::string> out;
        for (const auto& m : journal_->ofKind("music"))
            if (m.fields["clip"] == clip) out.push_back(m.fields["action"].get<std::string>());
        return out;
    }
    std::vector<int> vibrations() const {
        std::vector<int> out;
        for (const auto& v : journal_->ofKind("vibrate")) out.push_back(v.fields["ms"].get<int>());
        return out;
    }
    int videoRequests() const { return static_cast<int>(host_->callsTo("AD.AdHandle", "ShowVideoAD").size()); }
    // Frames of the fixed 1/60 s step in `seconds`, rounded.
    int frames(float seconds) const { return static_cast<int>(seconds * 60.0f + 0.5f); }

    std::optional<TestFolder> folder_;
    std::filesystem::path dir_;
    std::unique_ptr<assembly::Game> game_;
    eng::Engine* engine_ = nullptr;
    eng::java::RecordingHost* host_ = nullptr;
    // The window's host with its ad and video cards instead of the recording one, from the next start.
    bool desktopHost_ = false;
    eng::java::DesktopHost* desktop_ = nullptr;
    std::optional<eng::LogCapture> log_;
    std::optional<eng::JournalCapture> journal_;
    // Runs after the content is installed and before the scene loads (extra test scenes).
    std::function<void(eng::Engine&)> beforeLoad_;
    // The screen of the next start.
    eng::Vec2 screenSize_ = eng::EngineConfig{}.screenSize;

private:
    std::string folderPrefix_;
    std::string scene_;
    std::vector<SilentClip> clips_;
};

}  // namespace testsupport
