// The real scene "ChopSponge" on a headless engine, driven through screen points as a finger would.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/java/recording_host.h"
#include "engine/render/quality.h"
#include "engine/ui/rect_transform.h"
#include "games/chop_sponge/chop_sponge_control.h"
#include "shell/panel_manager.h"

class ChopSpongeTest : public ::testing::Test {
protected:
    // Frames of one chop from the tap until both the knife and the row take taps again, with room.
    static constexpr int kChopFrames = 150;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() / ("toyshelf-sponge-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "assets");
        eng::Log::setConsole(false);
        startApp();
    }

    void TearDown() override {
        stopApp();
        eng::Log::setConsole(true);
        std::filesystem::remove_all(dir_);
    }

    // A fresh run of the app on the same data folder, in `scene`.
    void startApp(const std::string& scene = "ChopSponge") {
        eng::QualitySettings::reset();
        PanelManager::Instance.reset();
        eng::EngineConfig c;
        c.dataDir = dir_ / "data";
        c.assetDir = dir_ / "assets";
        engine_ = std::make_unique<eng::Engine>(c);
        host_ = new eng::java::RecordingHost(*engine_);
        eng::java::installBridge(*engine_, std::unique_ptr<eng::java::Bridge>(host_));
        for (const char* clip : {"chopSponge", "Bubble"})
            engine_->resources().add<eng::AudioClip>(std::string("audio/") + clip, eng::AudioClip::silent(clip, 0.3f));
        content::installAll(*engine_);
        if (beforeLoad_) beforeLoad_(*engine_);
        log_.emplace();
        journal_.emplace(engine_->journal());
        engine_->loadSceneNow(scene);
        engine_->runFrames(2);
    }

    void stopApp() {
        journal_.reset();
        log_.reset();
        PanelManager::Instance.reset();
        engine_.reset();
        eng::QualitySettings::reset();
    }

    void restartApp() {
        stopApp();
        startApp();
    }

    eng::Engine& engine() { return *engine_; }
    eng::java::RecordingHost& host() { return *host_; }
    eng::LogCapture& log() { return *log_; }
    eng::JournalCapture& journal() { return *journal_; }

    ChopSpongeControl& control() {
        auto c = engine_->findObjectOfType<ChopSpongeControl>();
        if (!c) throw std::runtime_error("no ChopSpongeControl in the scene");
        return *c;
    }
    SpongeManager& manager() { return *control().spongeManager; }
    std::vector<eng::Ref<eng::SceneObject>> sponges() { return manager().sponges(); }
    eng::Ref<eng::Animator> animatorOf(const eng::Ref<eng::SceneObject>& o) { return o->getComponent<eng::Animator>(); }
    eng::Ref<Knife> chosenKnife() { return control().ChosenKnife()->getComponent<Knife>(); }
    eng::Ref<eng::SceneObject> knife3D(int i) { return control().KnifeInfoList.at(static_cast<size_t>(i)).Knife3D; }
    eng::Ref<eng::SceneObject> pickerEntry(int i) { return control().Knife2DParent->transform().child(i); }
    eng::Ref<eng::SceneObject> lockIcon(int i) { return pickerEntry(i)->transform().child(0); }

    // Where a finger sees the front sponge.
    eng::Vec2 frontSponge() {
        auto body = sponges().front()->transform().find("Pivot/Body");
        return eng::Vec2(control().mainCamera->worldToScreenPoint(body->transform().position()));
    }
    eng::Vec2 screenOfUi(const eng::Ref<eng::SceneObject>& o) {
        return eng::RectTransform::require(*o).worldRect().center();
    }

    void queue(eng::PointerEvent::Type type, eng::Vec2 p) { engine_->input().queue({type, p}); }
    // Down in one frame, up in the next.
    void tap(eng::Vec2 p) {
        queue(eng::PointerEvent::Type::Down, p);
        engine_->step();
        queue(eng::PointerEvent::Type::Up, p);
        engine_->step();
    }
    void tapUi(const eng::Ref<eng::SceneObject>& o) { tap(screenOfUi(o)); }
    // A tap on the play area, then frames until the chop is over and the next tap would be taken.
    void chop() {
        tap(frontSponge());
        engine_->runFrames(kChopFrames);
    }
    void chops(int n) {
        for (int i = 0; i < n; ++i) chop();
    }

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
    int sounds(const std::string& clip) const {
        int n = 0;
        for (const auto& s : journal_->ofKind("sound")) n += s.fields["clip"] == clip;
        return n;
    }
    std::vector<int> vibrations() const {
        std::vector<int> out;
        for (const auto& v : journal_->ofKind("vibrate")) out.push_back(v.fields["ms"].get<int>());
        return out;
    }
    int videoRequests() const { return static_cast<int>(host_->callsTo("AD.AdHandle", "ShowVideoAD").size()); }

    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
    eng::java::RecordingHost* host_ = nullptr;
    std::optional<eng::LogCapture> log_;
    std::optional<eng::JournalCapture> journal_;
    // Runs after the content is installed and before the scene loads (extra test scenes).
    std::function<void(eng::Engine&)> beforeLoad_;
};
