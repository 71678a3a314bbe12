// The real scene "ChristmasTree" on a headless engine, driven through screen points as a finger would.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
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
#include "engine/ui/scroll_rect.h"
#include "games/christmas_tree/christmas_control.h"
#include "games/christmas_tree/christmas_item.h"
#include "games/christmas_tree/move_item.h"
#include "shell/panel_manager.h"
#include "toolkit/btn_gray.h"

class ChristmasTreeTest : public ::testing::Test {
protected:
    using Type = eng::PointerEvent::Type;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() / ("toyshelf-tree-" + std::to_string(::getpid()) + "-" + name);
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

    // A fresh run of the app on the same data folder, in the Christmas-tree scene.
    void startApp(eng::Vec2 screen = {720, 1280}) {
        eng::QualitySettings::reset();
        PanelManager::Instance.reset();
        eng::EngineConfig c;
        c.dataDir = dir_ / "data";
        c.assetDir = dir_ / "assets";
        c.screenSize = screen;
        engine_ = std::make_unique<eng::Engine>(c);
        host_ = new eng::java::RecordingHost(*engine_);
        eng::java::installBridge(*engine_, std::unique_ptr<eng::java::Bridge>(host_));
        for (const char* clip : {"pop", "Tap", "Trash", "Bubble"})
            engine_->resources().add<eng::AudioClip>(std::string("audio/") + clip, eng::AudioClip::silent(clip, 0.3f));
        for (const char* clip : {"ChristmasPiano", "Rain"})
            engine_->resources().add<eng::AudioClip>(std::string("audio/") + clip, eng::AudioClip::silent(clip, 4.0f));
        content::installAll(*engine_);
        log_.emplace();
        journal_.emplace(engine_->journal());
        engine_->loadSceneNow("ChristmasTree");
        engine_->runFrames(2);
    }

    void stopApp() {
        journal_.reset();
        log_.reset();
        PanelManager::Instance.reset();
        engine_.reset();
        eng::QualitySettings::reset();
    }

    void restartApp(eng::Vec2 screen = {720, 1280}) {
        stopApp();
        startApp(screen);
    }

    eng::Engine& engine() { return *engine_; }
    eng::java::RecordingHost& host() { return *host_; }
    eng::LogCapture& log() { return *log_; }
    eng::JournalCapture& journal() { return *journal_; }

    ChristmasControl& control() {
        auto c = engine_->findObjectOfType<ChristmasControl>();
        if (!c) throw std::runtime_error("no ChristmasControl in the scene");
        return *c;
    }
    eng::Ref<eng::SceneObject> named(const std::string& name) {
        auto o = engine_->scene().find(name);
        if (!o) throw std::runtime_error("no object named " + name);
        return o;
    }

    // Picker entries and the ornaments on the scene (those not being destroyed).
    eng::Ref<eng::SceneObject> entry(int i) { return control().Decoration2DParent->transform().child(i); }
    eng::Ref<ChristmasItem> item(int i) { return entry(i)->getComponent<ChristmasItem>(); }
    float entryScale(int i) { return entry(i)->transform().localScale().x; }
    bool lockShown(int i) { return item(i)->video->activeSelf(); }
    std::vector<eng::Ref<eng::SceneObject>> ornaments() {
        std::vector<eng::Ref<eng::SceneObject>> out;
        for (auto* o : control().MoveItemParent->transform().children())
            if (!o->destroying()) out.push_back(o->self());
        return out;
    }
    eng::Vec2 at(const eng::Ref<eng::SceneObject>& o) { return eng::Vec2(o->transform().position()); }
    bool gray(const eng::Ref<eng::SceneObject>& button) { return button->getComponent<BtnGray>()->IsGray; }
    bool scrolls() { return control().scrollRect->enabled(); }

    // Screen points: the centre of a UI element; a point on the tree (from its centre, in pixels).
    eng::Vec2 centreOf(const eng::Ref<eng::SceneObject>& o) {
        return eng::RectTransform::require(*o).worldRect().center();
    }
    eng::Vec2 entryPoint(int i) { return centreOf(entry(i)); }
    eng::Vec2 onTree(eng::Vec2 offset = {0, 0}) { return at(named("tree")) + offset; }
    eng::Vec2 trashPoint() { return centreOf(named("remove")); }
    // Left of the tree's lowest tier, above the picker: neither tree nor trash.
    eng::Vec2 besideTree() { return onTree({-300, 200}); }

    void queue(Type type, eng::Vec2 p) { engine_->input().queue({type, p}); }
    void press(eng::Vec2 p) {
        queue(Type::Down, p);
        engine_->step();
    }
    void moveTo(eng::Vec2 p) {
        queue(Type::Move, p);
        engine_->step();
    }
    void release(eng::Vec2 p) {
        queue(Type::Up, p);
        engine_->step();
    }
    void drag(eng::Vec2 from, eng::Vec2 to) {
        press(from);
        moveTo((from + to) * 0.5f);
        moveTo(to);
        release(to);
    }
    void tap(eng::Vec2 p) {
        press(p);
        release(p);
    }
    void tapButton(const eng::Ref<eng::SceneObject>& button) { tap(centreOf(button)); }

    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& n : journal_->ofKind("analytics")) out.push_back(n.fields["event"].get<std::string>());
        return out;
    }
    bool sent(const std::string& event) const {
        for (const auto& e : events())
            if (e == event) return true;
        return false;
    }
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
    // Steps until the idle timer has fired.
    void idleOut() { engine_->runFrames(static_cast<int>(20.0f * 60) + 2); }

    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
    eng::java::RecordingHost* host_ = nullptr;
    std::optional<eng::LogCapture> log_;
    std::optional<eng::JournalCapture> journal_;
};

// Ornament indexes of the scene: a free one and the video-locked star.
inline constexpr int kRedBauble = 0;
inline constexpr int kStar = 2;
