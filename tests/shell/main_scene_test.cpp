// Start-up: the launcher scene, the shipped chooser, and toy controllers with the return convention.
#include "shell/main_scene.h"

#include <fstream>
#include <iterator>

#include "content/shell/shell_content.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "games/all_toys.h"
#include "services/talking_handle.h"
#include "shell/roll_main_panel.h"
#include "shell/scene_control.h"
#include "shell_fixture.h"

namespace {

// A toy controller as the toys write them.
class DummyToy : public SceneControl {
public:
    // Chosen by registerToy while the scene is built and read only when the return button is
    // pressed.
    ReturnTo way = ReturnTo::ChooserInPlace;
    void onBtnReturn() override { leave(way); }

protected:
    void awake() override {
        init();
        // Reaches the host as "测试-进入游戏", the text a later test looks for as the very first host
        // call.
        TalkingHandle::onEvent({gameName, "进入游戏"});
    }

private:
    std::string gameName = "测试";
};

class StartTest : public ShellTest {
protected:
    // The base call comes first because it provides the engine used below. The figures rate Mid:
    // 4096 MB of graphics and 5120 MB of system memory lie between the Mid and High floors, and
    // vendor 0 keeps the Intel rule out.
    void SetUp() override {
        ShellTest::SetUp();
        auto& d = engine().device();
        d.processorCount = 8;
        d.graphicsMemoryMB = 4096;
        d.systemMemoryMB = 5120;
        d.graphicsVendorId = 0;
        shell_content::install(engine());
    }
    // Registers a scene whose builder runs at each load, not now. The way is captured by value, so
    // it outlives this call, while the fixture is reached through this.
    void registerToy(const std::string& name, SceneControl::ReturnTo way) {
        engine().registerScene(name, [this, way] {
            auto cam = eng::SceneObject::create("Camera");
            cam->setTag(eng::Camera::kMainTag);
            auto canvas = eng::Canvas::create("Canvas");
            auto toy = eng::SceneObject::create("Control")->addComponent<DummyToy>();
            toy->mainCamera = cam->addComponent<eng::Camera>();
            toy->uiParent = canvas->objectRef();
            toy->way = way;
            // The local variable hides the member of the same name, hence the explicit this. The
            // member then refers to the toy of the latest load.
            this->toy = toy;
        });
    }
    // Works only once the chooser has been opened, as getPanel throws for a panel that never was.
    // Each child of the scroll content counts as a row, from the first to the "coming soon" row at
    // the end.
    std::vector<eng::Ref<RollItem>> chooserRows() {
        auto panel = PanelManager::getPanel<RollMainPanel>(PanelsRes::MainPanel);
        std::vector<eng::Ref<RollItem>> rows;
        for (auto* child : panel->content->transform().children()) rows.push_back(child->getComponent<RollItem>());
        return rows;
    }
    // Flattens the rows into one list, left to right and top to bottom, so tests can compare it
    // with the toy list without caring how cards are paired.
    std::vector<MainInfo> shownEntries() {
        std::vector<MainInfo> out;
        for (auto& row : chooserRows())
            for (auto& e : row->entries()) out.push_back(e);
        return out;
    }
    // Ratings share their host method with the toys' own events, so they are told apart by the
    // start of their text. Each match adds a bool, that is 1.
    int ratings() const {
        int n = 0;
        for (const auto& c : host().callsTo("Talking.TalkingHandle", "OnEvent"))
            n += std::get<std::string>(c.args.at(0)).starts_with("当前性能评级为:");
        return n;
    }

    eng::Ref<DummyToy> toy;
};

TEST_F(StartTest, LauncherRatesBindsAudioOpensTheChooserAndAsksForABanner) {
    engine().loadSceneNow("MainScene");
    std::vector<std::string> order;
    for (const auto& c : host().calls()) order.push_back(c.className + "." + c.method);
    // The comparison covers the host's whole call list, so any further call during start-up, or a
    // banner asked for before the rating, fails here.
    EXPECT_EQ(order, (std::vector<std::string>{"Talking.TalkingHandle.OnEvent", "AD.AdHandle.ShowBannerAd"}));
    // The figures from SetUp rate Mid, and Mid means quality level 4.
    EXPECT_EQ(std::get<std::string>(host().calls()[0].args.at(0)), "当前性能评级为:Mid");
    EXPECT_EQ(eng::QualitySettings::getQualityLevel(), 4);

    auto camera = eng::Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->object().getComponent<eng::AudioSource>()) << "the audio manager sits on the main camera";
    auto canvas = engine().scene().find("Canvas");
    ASSERT_TRUE(canvas);
    auto panel = PanelManager::getPanel<RollMainPanel>(PanelsRes::MainPanel);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->transform().parent(), canvas.get());
    EXPECT_FALSE(loggedError(""));
}

TEST_F(StartTest, ShippedChooserListsTheToysInOrderOpenOnlyWhenTheirSceneExists) {
    // Empty builders are enough: a card opens by its scene being registered, whatever the scene
    // holds. The toys left unregistered must show as closed.
    engine().registerScene("KnockNails", [] {});
    engine().registerScene("MatchThree", [] {});
    engine().loadSceneNow("MainScene");
    auto entries = shownEntries();
    std::vector<std::string> names;
    std::vector<std::string> open;
    for (auto& e : entries) {
        names.push_back(e.sceneName);
        if (e.isOpen) open.push_back(e.sceneName);
    }
    // Every toy of the toy list in its order, then the advertised game.
    std::vector<std::string> expected;
    for (const ToyManifest* toy : toys::kAll) expected.push_back(toy->sceneName);
    expected.push_back("com.example.puzzles");
    EXPECT_EQ(names, expected);
    // The advertised game counts as open although no scene of that name is registered.
    EXPECT_EQ(open, (std::vector<std::string>{"KnockNails", "MatchThree", "com.example.puzzles"}));
    ASSERT_TRUE(entries.back().isAd);
    // Two cards a row, the advertisement last, then the "coming soon" row.
    auto rows = chooserRows();
    // The toy count is also the index of the advertisement, since it follows the last toy. With
    // six toys it is entry 6: row 6 / 2 = 3, left slot, and 6 / 2 + 2 = 5 rows in all. With seven
    // it would take the right slot of the same row.
    const size_t ad = std::size(toys::kAll);
    ASSERT_EQ(rows.size(), ad / 2 + 2);
    EXPECT_TRUE(rows[ad / 2]->infoItems[ad % 2]->transform().child(0)->activeSelf()) << "the advertisement shows its badge";
    // With an even number of toys the advertisement starts a row of its own, and the unused right
    // slot has to be hidden.
    if (ad % 2 == 0) {
        EXPECT_FALSE(rows[ad / 2]->infoItems[1]->activeSelf());
    }
    EXPECT_TRUE(rows.back()->comingSoon->activeSelf());
}

TEST_F(StartTest, TappingAnOpenCardLoadsItsToy) {
    registerToy("SqueezeBall", SceneControl::ReturnTo::ChooserInPlace);
    engine().loadSceneNow("MainScene");
    engine().runFrames(1);
    auto slot = chooserRows()[0]->infoItems[0];
    // The tap is aimed at the card's actual place on screen, so it passes through the same hit
    // testing as a real finger.
    eng::Vec2 at = eng::RectTransform::of(*slot)->worldRect().center();
    engine().input().queue({eng::PointerEvent::Type::Down, at});
    engine().runFrames(1);
    engine().input().queue({eng::PointerEvent::Type::Up, at});
    // One frame handles the release, and the scene change it asks for gets a second one.
    engine().runFrames(2);
    // Opening a toy asks for an interstitial, so the tests below also use this count to tell
    // whether a card was clicked.
    EXPECT_EQ(count("AD.AdHandle", "ShowInterstitialAd"), 1);
    EXPECT_EQ(engine().scene().name(), "SqueezeBall");
}

TEST_F(StartTest, ATapThatStopsAFlingClicksNothingAndTheNextTapOnTheListAtRestDoes) {
    // The second row starts with knock nails.
    registerToy("KnockNails", SceneControl::ReturnTo::ChooserInPlace);
    engine().loadSceneNow("MainScene");
    engine().runFrames(1);
    auto scroll = engine().findObjectOfType<eng::ScrollRect>();
    ASSERT_TRUE(scroll);
    // Runs one frame for each event, so every move is spread over time and the list can build up
    // speed.
    auto step = [&](eng::PointerEvent::Type type, eng::Vec2 p) {
        engine().input().queue({type, p});
        engine().runFrames(1);
    };
    auto centre = [](const eng::Ref<eng::SceneObject>& o) { return eng::RectTransform::of(*o)->worldRect().center(); };

    // A flick upwards, 40 pixels a frame, let go while moving.
    eng::Vec2 p = centre(chooserRows()[1]->infoItems[0]);
    step(eng::PointerEvent::Type::Down, p);
    // The point advances inside the argument, so it ends 240 pixels above the start, and the
    // release happens there.
    for (int i = 0; i < 6; ++i) step(eng::PointerEvent::Type::Move, p += eng::Vec2(0, 40));
    step(eng::PointerEvent::Type::Up, p);
    // A precondition of the test: if the list had already slowed to resting speed, the next press
    // would be an ordinary tap and nothing would be caught.
    ASSERT_GT(glm::length(scroll->velocity()), eng::ScrollRect::kRestingSpeed);

    // Caught on a card: the list stops where it is, and the card is not clicked.
    auto card = chooserRows()[1]->infoItems[0];
    step(eng::PointerEvent::Type::Down, centre(card));
    // Read after the frame of the press, because the press is what stops the list; the release and
    // the frames after it must not move it again.
    const float stoppedAt = scroll->content->anchoredPosition().y;
    step(eng::PointerEvent::Type::Up, centre(card));
    // Waits long enough for leftover speed or a late scene change to show itself.
    engine().runFrames(30);
    EXPECT_EQ(scroll->velocity(), eng::Vec2(0, 0));
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().y, stoppedAt);
    EXPECT_EQ(count("AD.AdHandle", "ShowInterstitialAd"), 0);
    EXPECT_EQ(engine().scene().name(), "MainScene");

    // At rest, a tap on the same card opens its toy.
    step(eng::PointerEvent::Type::Down, centre(card));
    step(eng::PointerEvent::Type::Up, centre(card));
    engine().runFrames(1);
    // The total is still 1, so this tap was the only one to click a card.
    EXPECT_EQ(count("AD.AdHandle", "ShowInterstitialAd"), 1);
    EXPECT_EQ(engine().scene().name(), "KnockNails");
}

TEST_F(StartTest, ASecondFingerDuringAChooserScrollChangesNothing) {
    registerToy("KnockNails", SceneControl::ReturnTo::ChooserInPlace);
    auto centre = [](const eng::Ref<eng::SceneObject>& o) { return eng::RectTransform::of(*o)->worldRect().center(); };
    // The list's place in each frame of a slow drag and its coasting, with or without a second
    // finger tapping a card, then dragging the list the other way, meanwhile.
    auto scrollWith = [&](bool secondFinger) {
        // Reloading gives both runs the same starting position; otherwise the second would begin
        // where the first left the list.
        engine().loadSceneNow("MainScene");
        engine().runFrames(1);
        auto scroll = engine().findObjectOfType<eng::ScrollRect>();
        // Taken once before the drag, so the second finger presses a fixed screen point even as
        // the cards move under it.
        auto card = centre(chooserRows()[1]->infoItems[0]);
        std::vector<float> places;
        auto frame = [&] {
            engine().runFrames(1);
            places.push_back(scroll->content->anchoredPosition().y);
        };
        eng::Vec2 p = centre(chooserRows()[0]->infoItems[0]);
        engine().input().queue({eng::PointerEvent::Type::Down, p});
        frame();
        for (int i = 0; i < 8; ++i) {
            engine().input().queue({eng::PointerEvent::Type::Move, p += eng::Vec2(0, 30)});
            // The trailing 1 marks the second finger. It taps in steps 1 and 2, presses again in
            // step 3, and in steps 4 to 7 drags down to between 200 and 350 below the card,
            // against the first finger.
            if (secondFinger && i == 1) engine().input().queue({eng::PointerEvent::Type::Down, card, 1});
            if (secondFinger && i == 2) engine().input().queue({eng::PointerEvent::Type::Up, card, 1});
            if (secondFinger && i == 3) engine().input().queue({eng::PointerEvent::Type::Down, card, 1});
            if (secondFinger && i > 3) engine().input().queue({eng::PointerEvent::Type::Move, card - eng::Vec2(0, 50.0f * float(i)), 1});
            frame();
        }
        engine().input().queue({eng::PointerEvent::Type::Up, p});
        // Queued for the same frame as the first finger's release, so no finger is down while the
        // list coasts.
        if (secondFinger) engine().input().queue({eng::PointerEvent::Type::Up, card, 1});
        for (int i = 0; i < 20; ++i) frame();
        return places;
    };
    const std::vector<float> alone = scrollWith(false);
    // The list has to move in the plain run, or the comparison below would hold even if scrolling
    // did nothing.
    ASSERT_NE(alone.front(), alone.back());
    // The heights are compared exactly, frame by frame, so even a slight or passing influence of
    // the second finger fails.
    EXPECT_EQ(scrollWith(true), alone);
    // Covers both runs, including the second finger's complete tap.
    EXPECT_EQ(count("AD.AdHandle", "ShowInterstitialAd"), 0);
    EXPECT_EQ(engine().scene().name(), "MainScene");
}

TEST_F(StartTest, ToyStartedDirectlyHasItsOwnPanelManagerAndAudio) {
    registerToy("Toy", SceneControl::ReturnTo::ChooserInPlace);
    engine().loadSceneNow("Toy");
    // No launcher ran before, so the toy's own start-up has to produce this line, and only once.
    EXPECT_EQ(exactLines("init+++++++++++++"), 1);
    EXPECT_TRUE(toy->mainCamera->object().getComponent<eng::AudioSource>());
    EXPECT_EQ(ratings(), 0) << "toys do not rate the device";
    toy->onBtnReturn();
    auto panel = PanelManager::getPanel<RollMainPanel>(PanelsRes::MainPanel);
    // Returning in place puts the chooser under the toy's own canvas.
    EXPECT_EQ(panel->transform().parent(), toy->uiParent.get());
}

TEST_F(StartTest, ReturningInPlaceTwiceShowsTheSameCachedChooser) {
    registerToy("Toy", SceneControl::ReturnTo::ChooserInPlace);
    engine().loadSceneNow("Toy");
    toy->onBtnReturn();
    auto first = PanelManager::getPanel<RollMainPanel>(PanelsRes::MainPanel);
    engine().runFrames(1);
    toy->onBtnReturn();
    engine().runFrames(1);
    EXPECT_EQ(PanelManager::getPanel<RollMainPanel>(PanelsRes::MainPanel), first);
    // The toy's canvas starts without children, so a count of 1 means that the second return added
    // no second chooser.
    EXPECT_EQ(toy->uiParent->transform().childCount(), 1);
    EXPECT_EQ(chooserRows().size(), 5u) << "no rows added by the second return";
    EXPECT_EQ(count("AD.AdHandle", "ShowFullInterstitialAd"), 2);
    EXPECT_EQ(engine().scene().name(), "Toy") << "the toy stays loaded under the chooser";
    // The toy was loaded directly, so its own start event comes first, with no rating ahead of it.
    EXPECT_EQ(host().calls().front().method, "OnEvent");
    EXPECT_EQ(std::get<std::string>(host().calls().front().args.at(0)), "测试-进入游戏");
    EXPECT_FALSE(log().contains(eng::LogLevel::Error, "AudioManager未初始化"));
}

TEST_F(StartTest, ReturningToTheLauncherRatesTheDeviceAgain) {
    registerToy("Toy", SceneControl::ReturnTo::Launcher);
    engine().loadSceneNow("MainScene");
    engine().loadSceneNow("Toy");
    toy->onBtnReturn();
    // Checked before a frame has run: the advertisement is asked for at once, while the scene
    // change waits for the next frame.
    EXPECT_EQ(methodsOf("AD.AdHandle").back(), "ShowFullInterstitialAd");
    engine().runFrames(1);
    EXPECT_EQ(engine().scene().name(), "MainScene");
    // One rating for each load of the launcher; the toy's load in between adds none. The banner
    // count follows the same pattern.
    EXPECT_EQ(ratings(), 2);
    EXPECT_EQ(count("AD.AdHandle", "ShowBannerAd"), 2);
}

TEST_F(StartTest, QualityPresetsComeFromProjectData) {
    std::filesystem::create_directories(assetDir() / "data");
    // The temporary stream is closed at the end of the statement, so the whole text is on disk
    // before the install that reads it.
    std::ofstream(assetDir() / "data" / "quality.json")
        << R"([{"name": "Tiny", "renderScale": 0.5}, {}, {"antiAliasing": 2, "shadows": true}])";
    // SetUp already installed once, before this file existed; installing again is what makes the
    // presets pick it up.
    shell_content::install(engine());
    EXPECT_EQ(eng::QualitySettings::level(0).name, "Tiny");
    EXPECT_FLOAT_EQ(eng::QualitySettings::level(0).renderScale, 0.5f);
    EXPECT_EQ(eng::QualitySettings::level(0).antiAliasing, 0) << "members left out keep their value";
    // The empty object in the middle keeps its place, so the third entry lands on level 2 and not
    // on level 1.
    EXPECT_EQ(eng::QualitySettings::level(2).antiAliasing, 2);
    EXPECT_TRUE(eng::QualitySettings::level(2).shadows);

    // Well-formed JSON of the wrong shape, so it is the check for a list that has to refuse it.
    std::ofstream(assetDir() / "data" / "quality.json") << R"({"not": "a list"})";
    shell_content::install(engine());
    EXPECT_TRUE(loggedError("data/quality"));
    EXPECT_EQ(eng::QualitySettings::level(0).name, "Tiny") << "bad data leaves the presets as they were";
}

}  // namespace
