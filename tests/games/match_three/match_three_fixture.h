// The real scene "MatchThree" (or a variant of its scene data) on a headless engine, driven
// through screen points as a finger would.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/match_three/match_three_content.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/journal.h"
#include "engine/core/log.h"
#include "engine/java/recording_host.h"
#include "engine/physics/physics.h"
#include "engine/render/quality.h"
#include "engine/ui/rect_transform.h"
#include "games/match_three/click_item_controller.h"
#include "games/match_three/click_item_manager.h"
#include "games/match_three/const_val.h"
#include "games/match_three/grid_managar.h"
#include "games/match_three/three_destory_control.h"
#include "shell/panel_manager.h"
#include "toolkit/queue_load.h"

class MatchThreeTest : public ::testing::Test {
protected:
    using Tweak = std::function<void(ThreeDestoryControl&)>;
    using Item = eng::Ref<ClickItemController>;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() / ("toyshelf-m3-" + std::to_string(::getpid()) + "-" + name);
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

    // A fresh run of the app; no scene loaded yet.
    void startApp() {
        eng::QualitySettings::reset();
        PanelManager::Instance.reset();
        eng::EngineConfig c;
        c.dataDir = dir_ / "data";
        c.assetDir = dir_ / "assets";
        engine_ = std::make_unique<eng::Engine>(c);
        host_ = new eng::java::RecordingHost(*engine_);
        eng::java::installBridge(*engine_, std::unique_ptr<eng::java::Bridge>(host_));
        for (const char* clip : {"tap-all", "Click", "merge-succeed", "Merge-Fail", "Game-Reward", "hint", "Bubble"})
            engine_->resources().add<eng::AudioClip>(std::string("audio/") + clip, eng::AudioClip::silent(clip, 0.3f));
        content::installAll(*engine_);
        log_.emplace();
        journal_.emplace(engine_->journal());
    }

    void stopApp() {
        journal_.reset();
        log_.reset();
        PanelManager::Instance.reset();
        engine_.reset();
        eng::QualitySettings::reset();
    }

    // The real scene, or a variant whose controller scene data `tweak` changes before it starts.
    void load(const Tweak& tweak = {}) {
        std::string scene = match_three_content::kSceneName;
        if (tweak) {
            scene = "MatchThreeVariant";
            engine_->registerScene(scene, [tweak] {
                match_three_content::buildScene();
                tweak(*eng::Engine::get().findObjectOfType<ThreeDestoryControl>());
            });
        }
        engine_->loadSceneNow(scene);
        engine_->runFrames(1);
    }

    eng::Engine& engine() { return *engine_; }
    eng::java::RecordingHost& host() { return *host_; }
    eng::LogCapture& log() { return *log_; }
    eng::JournalCapture& journal() { return *journal_; }

    ThreeDestoryControl& control() {
        auto c = engine_->findObjectOfType<ThreeDestoryControl>();
        if (!c) throw std::runtime_error("no ThreeDestoryControl in the scene");
        return *c;
    }
    GridManagar& bar() { return *control().clickItemManager->gridManagar; }
    ClickItemManager& manager() { return *control().clickItemManager; }
    ConstVal& constVal() { return *ConstVal::Instance; }
    eng::Camera& camera() { return *control().mainCamera; }

    // Every item under the item parent, in creation order.
    std::vector<Item> items() {
        std::vector<Item> out;
        for (auto* child : control().ItemParent->transform().children())
            if (auto c = child->getComponent<ClickItemController>(); c && !child->destroying()) out.push_back(c);
        return out;
    }
    std::vector<Item> itemsOfKind(const std::string& id) {
        std::vector<Item> out;
        for (auto& i : items())
            if (i->Data.ID == id) out.push_back(i);
        return out;
    }
    // Frames until the level's items all exist and have come to rest on the floor.
    void waitForLevel(int settle = 150) {
        for (int i = 0; i < 100 && (Queue::QueueLoad::Instance()->pending() > 0 || items().empty()); ++i)
            engine_->step();
        engine_->runFrames(settle);
    }

    eng::Vec2 screenOf(const eng::Ref<eng::SceneObject>& o) {
        return eng::Vec2(camera().worldToScreenPoint(o->transform().position()));
    }
    eng::Vec2 screenOf(const Item& i) { return screenOf(i->objectRef()); }
    eng::Vec2 screenOfUi(const eng::Ref<eng::SceneObject>& o) {
        return eng::RectTransform::require(*o).worldRect().center();
    }
    // Whether a finger on the item's centre touches that item first.
    bool pickable(const Item& i) {
        eng::RaycastHit hit;
        return eng::Physics::raycast(camera().screenPointToRay(screenOf(i)), hit) && hit.object == i->objectRef();
    }
    std::vector<Item> pickableOfKind(const std::string& id) {
        std::vector<Item> out;
        for (auto& i : itemsOfKind(id))
            if (pickable(i)) out.push_back(i);
        return out;
    }
    // A kind with at least `n` items a finger can reach, or empty.
    std::string kindWithPickable(size_t n, const std::string& besides = {}) {
        for (auto& i : items())
            if (i->Data.ID != besides && pickableOfKind(i->Data.ID).size() >= n) return i->Data.ID;
        return {};
    }

    void queue(eng::PointerEvent::Type type, eng::Vec2 p) { engine_->input().queue({type, p}); }
    void press(eng::Vec2 p) {
        queue(eng::PointerEvent::Type::Down, p);
        engine_->step();
    }
    void drag(eng::Vec2 p) {
        queue(eng::PointerEvent::Type::Move, p);
        engine_->step();
    }
    void release(eng::Vec2 p) {
        queue(eng::PointerEvent::Type::Up, p);
        engine_->step();
    }
    void tap(eng::Vec2 p) {
        press(p);
        release(p);
    }
    void tapUi(const eng::Ref<eng::SceneObject>& o) { tap(screenOfUi(o)); }
    void send(const Item& i) { tap(screenOf(i)); }

    bool inBar(const Item& i) {
        for (auto& g : bar().grids)
            if (g->go == i->objectRef()) return true;
        return false;
    }
    std::vector<std::string> heldKinds() {
        std::vector<std::string> out;
        for (auto& c : bar().GetSelect()) out.push_back(c->Data.ID);
        return out;
    }

    eng::Ref<eng::SceneObject> uiNamed(const std::string& name) { return control().UIParent->transform().find(name); }
    // Presses the help button and steps the frame in which the video's answer arrives.
    void pressHelp(eng::java::VideoAnswer answer = eng::java::VideoAnswer::Succeed) {
        host_->setVideoAnswer(answer);
        tapUi(uiNamed("btnHelp"));
        engine_->step();
    }
    // Completes the level with the help, one triple at a time.
    void finishLevel() {
        for (int guard = 0; guard < 20 && !control().Btn_Video->activeSelf(); ++guard) {
            if (items().empty()) engine_->runFrames(10);
            pressHelp();
            engine_->runFrames(int((constVal().FlySpeed + constVal().MergeSpeed) * 60) + 6);
        }
        ASSERT_TRUE(control().Btn_Video->activeSelf()) << "the level did not end";
    }

    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const auto& n : journal_->ofKind("analytics")) out.push_back(n.fields["event"].get<std::string>());
        return out;
    }
    int eventCount(const std::string& e) const {
        int n = 0;
        for (auto& s : events()) n += s == e;
        return n;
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
    int frames(float seconds) const { return static_cast<int>(seconds * 60.0f + 0.5f); }

    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
    eng::java::RecordingHost* host_ = nullptr;
    std::optional<eng::LogCapture> log_;
    std::optional<eng::JournalCapture> journal_;
};
