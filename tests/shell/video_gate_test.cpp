// The shared video gate and video-locked skin picker: one request in flight, a watched video's
// reward kept for good (also when the save fails or the scene is gone), a failed one changing nothing.
#include "shell/video_gate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "shell/player_save.h"
#include "shell/video_skin_picker.h"
#include "shell_fixture.h"

namespace {

constexpr const char* kKey = "Knifeknife_gold";

// A toy with one video-locked skin (1) beside a free one (0), and one video button.
class GatedToy : public eng::Component {
public:
    VideoGate gate;
    VideoSkinPicker picker;
    std::vector<int> shown;
    std::vector<int> hiddenLocks;
    int rewardsShown = 0;

    void bindPicker(VideoSkinPicker::Reveal reveal) {
        picker.bind(*this,
                    {.locked = [](int i) { return i == 1 && eng::Engine::get().prefs().getInt(kKey) != 1; },
                     .keep = [](int) { player_save::setBool(kKey, false); },
                     .hideLock = [this](int i) { hiddenLocks.push_back(i); },
                     .show = [this](int i) { shown.push_back(i); }},
                    reveal);
    }
    bool press(std::function<void()> keep = {}) {
        return gate.request(self(), {.keep = std::move(keep), .show = [this] { ++rewardsShown; }});
    }
};

class VideoGateTest : public ShellTest {
protected:
    GatedToy& makeToy(VideoSkinPicker::Reveal reveal = VideoSkinPicker::Reveal::AfterDelay) {
        object_ = eng::SceneObject::create("Toy");
        toy_ = object_->addComponent<GatedToy>();
        toy_->bindPicker(reveal);
        return *toy_;
    }
    void answer(bool success) {
        ASSERT_TRUE(host().answerVideo(success));
        engine().step();
    }
    int requests() const { return count("AD.AdHandle", "ShowVideoAD"); }
    // The store as it is on disk.
    nlohmann::json onDisk() const {
        if (!std::filesystem::is_regular_file(engine_->prefs().file())) return nlohmann::json::object();
        std::ifstream in(engine_->prefs().file());
        return nlohmann::json::parse(in);
    }
    // Saving fails while a folder with files in it stands where the store goes: no rename
    // replaces it, whoever runs the tests.
    void breakSaving() {
        std::filesystem::remove(engine_->prefs().file());
        std::filesystem::create_directories(engine_->prefs().file() / "inside");
    }
    void mendSaving() { std::filesystem::remove_all(engine_->prefs().file()); }
    int warnings(const std::string& part) const {
        int n = 0;
        for (const auto& l : log_->lines())
            n += l.level == eng::LogLevel::Warning && l.text.find(part) != std::string::npos;
        return n;
    }

    eng::Ref<eng::SceneObject> object_;
    eng::Ref<GatedToy> toy_;
};

TEST_F(VideoGateTest, PressesWhileAVideoIsPendingAreIgnoredUntilItsOutcome) {
    auto& toy = makeToy();
    EXPECT_TRUE(toy.press());
    EXPECT_FALSE(toy.press());
    EXPECT_FALSE(toy.press());
    EXPECT_EQ(requests(), 1);
    EXPECT_TRUE(toy.gate.pending());
    answer(true);
    EXPECT_EQ(toy.rewardsShown, 1);
    EXPECT_FALSE(toy.gate.pending());

    // A failure frees the gate too, and grants nothing.
    EXPECT_TRUE(toy.press());
    answer(false);
    EXPECT_EQ(toy.rewardsShown, 1);
    EXPECT_TRUE(toy.press());
    EXPECT_EQ(requests(), 3);
}

TEST_F(VideoGateTest, AFailedVideoChangesNothing) {
    auto& toy = makeToy();
    bool kept = false;
    toy.press([&] { kept = true; });
    toy.picker.choose(1);  // ignored: the gate of the button is apart from the picker's
    answer(false);
    answer(false);
    EXPECT_FALSE(kept);
    EXPECT_EQ(toy.rewardsShown, 0);
    EXPECT_TRUE(toy.hiddenLocks.empty());
    engine().runFrames(10);
    EXPECT_TRUE(toy.shown.empty());
    EXPECT_FALSE(engine().prefs().hasKey(kKey));
    EXPECT_FALSE(onDisk().contains("ints") && onDisk()["ints"].contains(kKey));
}

TEST_F(VideoGateTest, AHostThatAnswersTwiceGrantsOnce) {
    auto& toy = makeToy();
    int kept = 0;
    toy.press([&] { ++kept; });
    // Both outcomes reach the same request's proxy.
    auto proxy =
        std::get<std::shared_ptr<eng::java::Proxy>>(host().callsTo("AD.AdHandle", "ShowVideoAD").at(0).args.at(0));
    proxy->invoke("SucceedCb");
    proxy->invoke("SucceedCb");
    proxy->invoke("FailCb", {eng::java::Value{int32_t{3}}});
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(toy.rewardsShown, 1);
}

TEST_F(VideoGateTest, ARewardIsStoredWhenTheSceneThatAskedIsGoneAndNothingIsShown) {
    auto& toy = makeToy();
    toy.picker.choose(1);
    // The gate's own request, with a scene part that outlives the toy to be seen.
    VideoGate other;
    int kept = 0, shown = 0;
    other.request(toy.self(), {.keep = [&] { ++kept; }, .show = [&] { ++shown; }});
    EXPECT_EQ(requests(), 2);
    eng::destroy(object_);
    engine().step();
    ASSERT_FALSE(toy_);
    answer(true);
    answer(true);
    EXPECT_EQ(engine().prefs().getInt(kKey), 1);
    EXPECT_EQ(onDisk()["ints"][kKey], 1);
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(shown, 0);
}

TEST_F(VideoGateTest, ARewardIsOnDiskBeforeThePlayerSeesIt) {
    // A kill between showing and saving would otherwise take back what the player saw.
    auto& toy = makeToy();
    int onDiskWhenShown = -1;
    toy.gate.request(toy.self(), {.keep = [] { player_save::setBool(kKey, false); },
                                  .show = [&] {
                                      auto disk = onDisk();
                                      onDiskWhenShown = disk.contains("ints") ? disk["ints"].value(kKey, 0) : 0;
                                  }});
    answer(true);
    EXPECT_EQ(onDiskWhenShown, 1);
}

TEST_F(VideoGateTest, ARewardIsKeptAndShownWhenSavingFailsAndTheNextSavePointStoresIt) {
    auto& toy = makeToy();
    breakSaving();
    toy.picker.choose(1);
    answer(true);
    EXPECT_EQ(toy.hiddenLocks, std::vector<int>{1});
    EXPECT_EQ(engine().prefs().getInt(kKey), 1);
    EXPECT_FALSE(toy.picker.videoPending());
    engine().runFrames(7);
    EXPECT_EQ(toy.shown, std::vector<int>{1});
    EXPECT_EQ(warnings("Could not save the player's progress"), 1);
    EXPECT_FALSE(onDisk().contains("ints") && onDisk()["ints"].contains(kKey));

    // Still failing: no second warning. Once the disk is back, the next save point writes it.
    EXPECT_FALSE(player_save::now());
    EXPECT_EQ(warnings("Could not save the player's progress"), 1);
    mendSaving();
    EXPECT_TRUE(player_save::now());
    EXPECT_EQ(onDisk()["ints"][kKey], 1);
}

TEST_F(VideoGateTest, AFreeSkinIsShownAtOnceALockedOneAfterItsVideo) {
    auto& toy = makeToy();
    toy.picker.choose(0);
    EXPECT_EQ(toy.shown, std::vector<int>{0});
    EXPECT_EQ(requests(), 0);

    // Three quick taps on the locked skin: one request.
    for (int k = 0; k < 3; ++k) toy.picker.choose(1);
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(toy.picker.waiting(), 1);
    answer(true);
    // Stored and saved at once, the lock gone at once, the skin 0.1 s later.
    EXPECT_EQ(onDisk()["ints"][kKey], 1);
    EXPECT_EQ(toy.hiddenLocks, std::vector<int>{1});
    EXPECT_EQ(toy.shown, std::vector<int>{0});
    engine().runFrames(4);
    EXPECT_EQ(toy.shown, std::vector<int>{0});
    engine().runFrames(3);
    EXPECT_EQ(toy.shown, (std::vector<int>{0, 1}));

    // Unlocked for good: no more video.
    toy.picker.choose(1);
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(toy.shown, (std::vector<int>{0, 1, 1}));
}

TEST_F(VideoGateTest, RevealAtOnceShowsTheSkinWithTheUnlockAndNeverOnlyOpensIt) {
    auto& toy = makeToy(VideoSkinPicker::Reveal::AtOnce);
    toy.picker.choose(1);
    answer(true);
    EXPECT_EQ(toy.shown, std::vector<int>{1});

    engine().prefs().deleteAll();
    object_ = eng::SceneObject::create("Other");
    auto other = object_->addComponent<GatedToy>();
    other->bindPicker(VideoSkinPicker::Reveal::Never);
    EXPECT_TRUE(other->picker.unlock(1));
    answer(true);
    engine().runFrames(10);
    EXPECT_EQ(other->hiddenLocks, std::vector<int>{1});
    EXPECT_TRUE(other->shown.empty());
}

}  // namespace
