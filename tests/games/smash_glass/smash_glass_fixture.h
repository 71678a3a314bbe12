// The real scene "SmashGlass" on a headless engine, tapped at screen points as a finger would.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/java/recording_host.h"
#include "engine/render/quality.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "games/smash_glass/cullet_control.h"
#include "shell/panel_manager.h"
#include "toolkit/btn_gray.h"

class SmashGlassTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() / ("toyshelf-glass-" + std::to_string(::getpid()) + "-" + name);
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

    void startApp() {
        eng::QualitySettings::reset();
        PanelManager::Instance.reset();
        eng::EngineConfig c;
        c.dataDir = dir_ / "data";
        c.assetDir = dir_ / "assets";
        engine_ = std::make_unique<eng::Engine>(c);
        host_ = new eng::java::RecordingHost(*engine_);
        eng::java::installBridge(*engine_, std::unique_ptr<eng::java::Bridge>(host_));
        for (const char* clip : {"pop", "Bubble", "glassbreak"})
            engine_->resources().add<eng::AudioClip>(std::string("audio/") + clip, eng::AudioClip::silent(clip, 0.3f));
        content::installAll(*engine_);
        log_.emplace();
        journal_.emplace(engine_->journal());
        engine_->loadSceneNow("SmashGlass");
        engine_->runFrames(2);
    }

    void stopApp() {
        journal_.reset();
        log_.reset();
        PanelManager::Instance.reset();
        engine_.reset();
        eng::QualitySettings::reset();
    }

    eng::Engine& engine() { return *engine_; }
    eng::java::RecordingHost& host() { return *host_; }
    eng::LogCapture& log() { return *log_; }
    eng::JournalCapture& journal() { return *journal_; }

    CulletControl& control() {
        auto c = engine_->findObjectOfType<CulletControl>();
        if (!c) throw std::runtime_error("no CulletControl in the scene");
        return *c;
    }
    BtnGray& gray(const eng::Ref<eng::SceneObject>& button) { return *button->getComponent<BtnGray>(); }

    eng::Vec2 screenOfUi(const eng::Ref<eng::SceneObject>& o) {
        return eng::RectTransform::require(*o).worldRect().center();
    }
    // The middle of the glass, and points around it.
    eng::Vec2 glass(eng::Vec2 offset = {0, 0}) { return screenOfUi(control().clickLayer->objectRef()) + offset; }

    void queue(eng::PointerEvent::Type type, eng::Vec2 p) { engine_->input().queue({type, p}); }
    // Down in one frame, up in the next.
    void tap(eng::Vec2 p) {
        queue(eng::PointerEvent::Type::Down, p);
        engine_->step();
        queue(eng::PointerEvent::Type::Up, p);
        engine_->step();
    }
    void tapUi(const eng::Ref<eng::SceneObject>& o) { tap(screenOfUi(o)); }
    // Taps spread over the glass, one every few frames.
    void tapGlass(int n) {
        for (int i = 0; i < n; ++i) tap(glass({float(i % 5 - 2) * 100, float(i % 7 - 3) * 120}));
    }

    std::vector<eng::Ref<eng::SceneObject>> cracks() {
        std::vector<eng::Ref<eng::SceneObject>> out;
        for (auto* c : control().culletParent->transform().children())
            if (!c->destroying()) out.push_back(c->self());
        return out;
    }

    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& n : journal_->ofKind("analytics")) out.push_back(n.fields["event"].get<std::string>());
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
};
