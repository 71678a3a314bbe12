// The real scene "SqueezeBall" on a headless engine, driven through screen points as a finger would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/test_folder.h"
#include "content/content.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/java/recording_host.h"
#include "engine/render/quality.h"
#include "engine/ui/rect_transform.h"
#include "games/squeeze_ball/point_sphere_control.h"
#include "shell/panel_manager.h"

class SqueezeBallTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.emplace("ball");
        dir_ = folder_->root();
        eng::Log::setConsole(false);
        startApp();
    }

    void TearDown() override {
        stopApp();
        eng::Log::setConsole(true);
        folder_.reset();
    }

    // A fresh run of the app on the same data folder, in the squeeze-ball scene.
    void startApp() {
        eng::QualitySettings::reset();
        PanelManager::Instance.reset();
        eng::EngineConfig c;
        c.dataDir = dir_ / "data";
        c.assetDir = dir_ / "assets";
        engine_ = std::make_unique<eng::Engine>(c);
        host_ = new eng::java::RecordingHost(*engine_);
        eng::java::installBridge(*engine_, std::unique_ptr<eng::java::Bridge>(host_));
        for (const char* clip : {"Pop", "Bubble"})
            engine_->resources().add<eng::AudioClip>(std::string("audio/") + clip, eng::AudioClip::silent(clip, 0.3f));
        content::installAll(*engine_);
        log_.emplace();
        journal_.emplace(engine_->journal());
        engine_->loadSceneNow("SqueezeBall");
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

    PointSphereControl& control() {
        auto c = engine_->findObjectOfType<PointSphereControl>();
        if (!c) throw std::runtime_error("no PointSphereControl in the scene");
        return *c;
    }
    std::vector<eng::Ref<eng::SceneObject>> bubbles() {
        std::vector<eng::Ref<eng::SceneObject>> out;
        for (auto* b : control().currTorusGo->transform().children()) out.push_back(b->self());
        return out;
    }
    int sphereType(const eng::Ref<eng::SceneObject>& bubble) {
        return bubble->getComponent<eng::Animator>()->getInteger("sphere_type");
    }

    // Where a finger sees a bubble's collider ("Sphere01_01" on the front, "Sphere01_05" on the back).
    eng::Vec2 screenOf(const eng::Ref<eng::SceneObject>& bubble, const char* collider = "Sphere01_01") {
        auto c = bubble->transform().find(collider);
        return eng::Vec2(control().mainCamera->worldToScreenPoint(c->transform().position()));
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
    // Down at the first point, one move a frame through the others (with stops between them), up.
    void slide(const std::vector<eng::Vec2>& points, int between = 3) {
        queue(eng::PointerEvent::Type::Down, points.front());
        engine_->step();
        for (size_t i = 1; i < points.size(); ++i)
            for (int k = 1; k <= between; ++k) {
                float t = float(k) / float(between);
                queue(eng::PointerEvent::Type::Move, points[i - 1] + (points[i] - points[i - 1]) * t);
                engine_->step();
            }
        queue(eng::PointerEvent::Type::Up, points.back());
        engine_->step();
    }

    // Presses every bubble of the side facing the camera, leaving out the last `leave` ones.
    void pressSide(size_t leave = 0) {
        const char* collider = control().isReverseSide ? "Sphere01_05" : "Sphere01_01";
        auto list = bubbles();
        for (size_t i = 0; i + leave < list.size(); ++i) tap(screenOf(list[i], collider));
    }
    // Frames until the running turn ends.
    int framesOfTurn() {
        int frames = 0;
        while (control().isChangeRotate && frames < 200) {
            engine_->step();
            ++frames;
        }
        return frames;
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

    eng::Ref<eng::SceneObject> torusEntry(int i) { return control().torusViewGo->transform().child(i); }
    eng::Ref<eng::SceneObject> colorEntry(int i) { return control().colorViewGo->transform().child(i); }

    std::optional<testsupport::TestFolder> folder_;
    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
    eng::java::RecordingHost* host_ = nullptr;
    std::optional<eng::LogCapture> log_;
    std::optional<eng::JournalCapture> journal_;
};
