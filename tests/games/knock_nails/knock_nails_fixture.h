// The real scene "KnockNails" on a headless engine, driven through screen points as a finger would.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/java/recording_host.h"
#include "engine/render/quality.h"
#include "engine/ui/rect_transform.h"
#include "games/knock_nails/knock_nail_control.h"
#include "games/knock_nails/nail.h"
#include "games/knock_nails/nail_pos_list.h"
#include "shell/panel_manager.h"
#include "toolkit/waiting_time.h"

class KnockNailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() / ("toyshelf-nails-" + std::to_string(::getpid()) + "-" + name);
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

    // A fresh run of the app on the same data folder, in the knock-nail scene.
    void startApp() {
        eng::QualitySettings::reset();
        PanelManager::Instance.reset();
        eng::EngineConfig c;
        c.dataDir = dir_ / "data";
        c.assetDir = dir_ / "assets";
        engine_ = std::make_unique<eng::Engine>(c);
        host_ = new eng::java::RecordingHost(*engine_);
        eng::java::installBridge(*engine_, std::unique_ptr<eng::java::Bridge>(host_));
        for (const char* clip : {"HammerNailHit", "HammerWoodHit_1", "HammerWoodHit_2", "Bubble"})
            engine_->resources().add<eng::AudioClip>(std::string("audio/") + clip, eng::AudioClip::silent(clip, 0.3f));
        content::installAll(*engine_);
        log_.emplace();
        journal_.emplace(engine_->journal());
        engine_->loadSceneNow("KnockNails");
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

    KnockNailControl& control() {
        auto c = engine_->findObjectOfType<KnockNailControl>();
        if (!c) throw std::runtime_error("no KnockNailControl in the scene");
        return *c;
    }
    NailPosList& layouts() { return *control().object().getComponent<NailPosList>(); }
    WaitingTime& idleTimer() { return *control().object().getComponent<WaitingTime>(); }
    std::vector<eng::Ref<eng::SceneObject>> nails() { return control().nailManager->Nails(); }
    Nail& nail(const eng::Ref<eng::SceneObject>& o) { return *o->getComponent<Nail>(); }
    // Every later board has a single nail in the middle, so boards finish in three blows.
    void useOneNailBoards() {
        layouts().table = {{{{0.0f, 0.2f}}}};
        layouts().isTest = false;
    }

    // Where a finger sees a nail: inside its collider, in front of the head.
    eng::Vec2 screenOf(const eng::Ref<eng::SceneObject>& o) {
        return eng::Vec2(control().mainCamera->worldToScreenPoint(o->transform().position() + eng::Vec3(0, 0, -0.3f)));
    }
    eng::Vec2 screenOfWorld(eng::Vec3 p) { return eng::Vec2(control().mainCamera->worldToScreenPoint(p)); }
    // A point of bare board, as far from every nail as the board allows.
    eng::Vec3 bareWood() {
        eng::Vec3 best{0, 0, 2};
        float bestDistance = -1;
        for (float x = -2.4f; x <= 2.4f; x += 0.2f)
            for (float y = -2.8f; y <= 3.2f; y += 0.2f) {
                float d = std::numeric_limits<float>::max();
                for (auto& n : nails()) {
                    eng::Vec3 p = n->transform().position();
                    d = std::min(d, std::hypot(p.x - x, p.y - y));
                }
                if (d > bestDistance) {
                    bestDistance = d;
                    best = {x, y, 2};
                }
            }
        return best;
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
    // A tap, then frames until the hammer has finished its strike and the blow's effects are out.
    void strike(eng::Vec2 p) {
        tap(p);
        settle();
    }
    void settle() {
        for (int i = 0; i < 120 && control().Hammer->IsKnock; ++i) engine_->step();
        engine_->runFrames(14);
    }
    void driveIn(const eng::Ref<eng::SceneObject>& n) {
        for (int k = 0; k < 3; ++k) strike(screenOf(n));
    }
    // Every nail driven in, then the half second until the board reports itself finished.
    void finishBoard() {
        for (auto& n : nails()) driveIn(n);
        engine_->runFrames(32);
    }
    // Continue (without a video) and frames until the slide is over.
    void continueWithoutVideo() {
        tapUi(control().btn_video);
        slideToEnd();
    }
    void slideToEnd() {
        for (int i = 0; i < 400 && control().curMove != KnockNailControl::MoveType::None; ++i) engine_->step();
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
    int woodSounds() const { return sounds("HammerWoodHit_1") + sounds("HammerWoodHit_2"); }
    std::vector<int> vibrations() const {
        std::vector<int> out;
        for (const auto& v : journal_->ofKind("vibrate")) out.push_back(v.fields["ms"].get<int>());
        return out;
    }
    int videoRequests() const { return static_cast<int>(host_->callsTo("AD.AdHandle", "ShowVideoAD").size()); }

    eng::Ref<eng::SceneObject> hammerEntry(int i) { return control().Hammer2DParent->transform().child(i); }
    eng::Ref<eng::SceneObject> lockOf(int i) { return hammerEntry(i)->transform().child(0); }

    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
    eng::java::RecordingHost* host_ = nullptr;
    std::optional<eng::LogCapture> log_;
    std::optional<eng::JournalCapture> journal_;
};
