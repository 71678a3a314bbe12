// The scrolling chooser's rows and clicks, and the carousel's stepping.
#include "shell/roll_main_panel.h"

#include "content/shell/shell_content.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "shell/main_panel.h"
#include "shell_fixture.h"

namespace {

// Builds choosers and carousels from entries made up per test, then clicks them and checks what
// shows and what happens. ChooserTest registers bare row and panel templates, and its Launcher
// scene makes a fresh PanelManager on each load. A test therefore fills infos first, opens the
// chooser through openRows(), and then acts on the rows it returns. CarouselTest reuses that setup
// but opens the panel of the shipped content and hands it its list before the first frame. Clicks
// are judged by the calls the recording host received and by the scene that is current after a
// frame.
std::shared_ptr<eng::Sprite> picture(const std::string& name) {
    auto s = std::make_shared<eng::Sprite>();
    s->name = name;
    return s;
}

// The name serves as both the sprite's name and the scene name, so one string such as "E3" lets a
// test check the picture and the target of a slot.
MainInfo entry(const std::string& name, bool open = true, bool ad = false) {
    return MainInfo{picture(name), name, open, ad};
}

// A row of two slots (image, badge as first child) and a coming-soon marker; a panel whose
// entries are set per test.
class ChooserTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        auto& res = engine().resources();
        res.registerTemplate("Test/Row", [] {
            auto row = eng::SceneObject::create("Row");
            auto item = row->addComponent<RollItem>();
            // Slot k has to land at infoItems[k], because the tests use the same index for the
            // slot, its entry and the argument of onClick. The badge is the slot's only child, so
            // child(0) finds it.
            for (int k = 0; k < 2; ++k) {
                auto slot = eng::SceneObject::create("Slot" + std::to_string(k), row);
                slot->addComponent<eng::Image>();
                eng::SceneObject::create("Badge", slot);
                item->infoItems.push_back(slot);
            }
            item->comingSoon = eng::SceneObject::create("Soon", row);
            return row;
        });
        // The builder captures the fixture and reads infos when it runs, not when it is
        // registered. Entries must be in place before openRows(), and a panel already built keeps
        // the copy it took.
        res.registerTemplate("Test/Chooser", [this] {
            auto root = eng::SceneObject::create("Chooser");
            auto panel = root->addComponent<RollMainPanel>();
            panel->mainInfos = infos;
            panel->itemPrefab = eng::Engine::get().resources().getTemplate("Test/Row");
            panel->content = eng::SceneObject::create("Content", root);
            return root;
        });
        // Each load replaces PanelManager::current with a manager on a new UI object, so panels
        // opened under the previous one are not found again. SetUp loads this scene because
        // openRows() needs a current manager.
        engine().registerScene("Launcher", [] {
            PanelManager::current = std::make_shared<PanelManager>(eng::SceneObject::create("UI"));
        });
        engine().registerScene("Toy", [] { eng::SceneObject::create("ToyRoot"); });
        engine().loadSceneNow("Launcher");
    }

    // Rows are collected in child order under the panel's content, so rows[0] is the first row
    // built and the closing row comes last.
    std::vector<eng::Ref<RollItem>> openRows() {
        auto panel = PanelManager::open(chooser, {}).as<RollMainPanel>();
        std::vector<eng::Ref<RollItem>> rows;
        auto& content = panel->content->transform();
        for (int i = 0; i < content.childCount(); ++i) rows.push_back(content.child(i)->getComponent<RollItem>());
        return rows;
    }
    static std::vector<bool> slotsShown(const eng::Ref<RollItem>& row) {
        std::vector<bool> out;
        for (auto& slot : row->infoItems) out.push_back(slot->activeSelf());
        return out;
    }

    std::vector<MainInfo> infos;
    PanelRes chooser{"Test/Chooser"};
};

TEST_F(ChooserTest, EntriesFillRowsOfTwoThenAClosingRow) {
    struct Case {
        int entries;
        std::vector<size_t> rowSizes;  // the closing row's 0 included
    };
    // Entries are dealt out two at a time and an empty row follows: five entries give rows of 2, 2
    // and 1, then 0. With no entries the closing row is the only one.
    const Case cases[] = {{0, {0}}, {1, {1, 0}}, {2, {2, 0}}, {5, {2, 2, 1, 0}}, {6, {2, 2, 2, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        // Reloading gives this case a new manager and so a new panel. Without it the rows of the
        // previous case would come back, as the reopening test below shows.
        engine().loadSceneNow("Launcher");
        infos.clear();
        for (int i = 0; i < c.entries; ++i) infos.push_back(entry("E" + std::to_string(i)));
        auto rows = openRows();
        // Stops the test on a mismatch, since the loop below indexes rowSizes by row.
        ASSERT_EQ(rows.size(), c.rowSizes.size());
        int n = 0;
        for (size_t r = 0; r < rows.size(); ++r) {
            ASSERT_EQ(rows[r]->entries().size(), c.rowSizes[r]);
            EXPECT_EQ(rows[r]->comingSoon->activeSelf(), c.rowSizes[r] == 0);
            EXPECT_EQ(rows[r]->transform().localScale(), eng::Vec3(1, 1, 1));
            for (size_t k = 0; k < 2; ++k) {
                // Slots fill from the left: in the third row of the five-entry case the size is 1,
                // so slot 0 is shown and slot 1 is hidden.
                bool shown = k < c.rowSizes[r];
                EXPECT_EQ(rows[r]->infoItems[k]->activeSelf(), shown);
                if (shown) {
                    EXPECT_EQ(rows[r]->entries()[k].sceneName, "E" + std::to_string(n));
                    EXPECT_EQ(rows[r]->infoItems[k]->getComponent<eng::Image>()->spriteName(), "E" + std::to_string(n));
                    // n runs on across rows instead of restarting, which checks the order of the
                    // whole list: with five entries, E4 is expected in slot 0 of the third row.
                    // After the loops it must equal the number of entries.
                    ++n;
                }
            }
        }
        EXPECT_EQ(n, c.entries);
    }
}

TEST_F(ChooserTest, BadgesShowForAdvertisementsOnly) {
    // Two entries fill the first row, so the third one, the closed advertisement, is found at
    // rows[1] slot 0.
    infos = {entry("A"), entry("com.example.app", true, true), entry("com.example.closed", false, true)};
    auto rows = openRows();
    EXPECT_FALSE(rows[0]->infoItems[0]->transform().child(0)->activeSelf());
    EXPECT_TRUE(rows[0]->infoItems[1]->transform().child(0)->activeSelf());
    EXPECT_TRUE(rows[1]->infoItems[0]->transform().child(0)->activeSelf()) << "a closed ad still shows its badge";
}

TEST_F(ChooserTest, OpenEntryAsksForAnInterstitialThenLoadsItsScene) {
    infos = {entry("Toy")};
    auto rows = openRows();
    rows[0]->onClick(0);
    EXPECT_EQ(methodsOf("AD.AdHandle"), std::vector<std::string>{"ShowInterstitialAd"});
    // The click only queues the load; the scene changes during the next frame, which is why a
    // frame runs before the name is checked.
    EXPECT_TRUE(engine().sceneLoadPending());
    engine().runFrames(1);
    EXPECT_EQ(engine().scene().name(), "Toy");
}

TEST_F(ChooserTest, ClicksThatDoNothing) {
    // The first two entries share rows[0], the third sits alone in rows[1], and rows[2] is the
    // closing row. Slot 1 of rows[1] therefore exists as an object but has no entry behind it.
    infos = {entry("Toy", false), entry("Toy"), entry("com.example.closed", false, true)};
    auto rows = openRows();
    ASSERT_EQ(rows.size(), 3u);
    rows[0]->onClick(0);   // closed entry
    rows[1]->onClick(1);   // hidden second slot of a one-entry row
    rows[1]->onClick(-1);  // no such slot
    rows[2]->onClick(0);   // the closing row
    rows[1]->onClick(0);   // closed advertisement
    EXPECT_TRUE(host().calls().empty());
    EXPECT_FALSE(engine().sceneLoadPending());
}

TEST_F(ChooserTest, OpenAdvertisementOpensTheOtherAppAndStaysInTheScene) {
    infos = {entry("com.example.puzzles", true, true)};
    auto rows = openRows();
    rows[0]->onClick(0);
    auto jumps = host().callsTo("Jump.JumpAppHandle", "Jump");
    ASSERT_EQ(jumps.size(), 1u);
    // An advertisement takes a different path from a scene entry: it makes the jump call and asks
    // for no interstitial.
    EXPECT_EQ(count("AD.AdHandle", "ShowInterstitialAd"), 0);
    EXPECT_EQ(exactLines("JumpApp++++++com.example.puzzles"), 1);
    // A frame has to pass before the scene name proves anything, because a queued load would not
    // show until then.
    engine().runFrames(1);
    EXPECT_EQ(engine().scene().name(), "Launcher");
}

TEST_F(ChooserTest, ReopeningShowsTheRowsBuiltTheFirstTime) {
    infos = {entry("A"), entry("B"), entry("C")};
    auto first = openRows();
    PanelManager::close(chooser);
    infos.push_back(entry("D"));
    infos.push_back(entry("E"));
    auto again = openRows();
    // Compares references to the row objects, so rows rebuilt with equal contents would not pass.
    // The two entries added after closing have no effect.
    EXPECT_EQ(again, first);
}

TEST_F(ChooserTest, SlotButtonsOfTheShippedRowReachTheirEntry) {
    // The content's row binds slot k's button to onClick(k).
    shell_content::install(engine());
    auto row = engine().instantiate(engine().resources().getTemplate("Panels/RollItem"));
    auto item = row->getComponent<RollItem>();
    // One closed and one open entry tell the slots apart: the first button must ask for nothing
    // and the second for one interstitial. If both buttons were bound to slot 0, the count would
    // stay at 0.
    item->init({entry("Toy", false), entry("Toy")});
    item->infoItems[0]->getComponent<eng::Button>()->press();
    EXPECT_EQ(count("AD.AdHandle", "ShowInterstitialAd"), 0);
    item->infoItems[1]->getComponent<eng::Button>()->press();
    EXPECT_EQ(count("AD.AdHandle", "ShowInterstitialAd"), 1);
}

// The carousel of the content, with the entries set per test before its first frame.
class CarouselTest : public ChooserTest {
protected:
    eng::Ref<MainPanel> openCarousel(std::vector<MainInfo> list) {
        shell_content::install(engine());
        auto panel = PanelManager::open(carousel, {}).as<MainPanel>();
        // The list replaces the shipped entries between opening and the first frame. The panel
        // takes its starting state from it in that frame, so the order of these two lines matters.
        panel->mainInfos = std::move(list);
        engine().runFrames(1);
        return panel;
    }
    static bool interactable(const eng::Ref<eng::SceneObject>& o) {
        return o->getComponent<eng::Button>()->interactable();
    }
    PanelRes carousel{"Panels/MainPanel"};
};

TEST_F(CarouselTest, ArrowsAtTheEndsAndWithOneEntry) {
    auto one = openCarousel({entry("A")});
    EXPECT_FALSE(interactable(one->btnLeft));
    EXPECT_FALSE(interactable(one->btnRight));
    EXPECT_TRUE(one->btnLeft->activeSelf()) << "arrows stay visible";
    EXPECT_EQ(one->sceneImage->spriteName(), "A");

    // A new scene brings a new manager, so the second carousel is not the one-entry panel from
    // above.
    engine().loadSceneNow("Launcher");
    auto p = openCarousel({entry("A"), entry("B", false), entry("C")});
    EXPECT_FALSE(interactable(p->btnLeft));
    EXPECT_TRUE(interactable(p->btnRight));
    EXPECT_TRUE(p->btnClick->activeSelf());
    EXPECT_FALSE(p->btnCS->activeSelf());

    // Calls the handler directly, which gets past the disabled button and shows that the handler
    // itself stops at index 0.
    p->onBtnClickLeft();
    EXPECT_EQ(p->currentIndex(), 0) << "no wrap to the last entry";
    p->onBtnClickRight();
    EXPECT_EQ(p->sceneImage->spriteName(), "B");
    EXPECT_FALSE(p->btnClick->activeSelf());
    EXPECT_TRUE(p->btnCS->activeSelf());
    EXPECT_TRUE(interactable(p->btnLeft));
    EXPECT_TRUE(interactable(p->btnRight));

    // From index 1 the first call reaches the last entry, index 2, and the second has to leave it
    // there.
    p->onBtnClickRight();
    p->onBtnClickRight();
    EXPECT_EQ(p->currentIndex(), 2) << "no wrap to the first entry";
    EXPECT_TRUE(interactable(p->btnLeft));
    EXPECT_FALSE(interactable(p->btnRight));
}

TEST_F(CarouselTest, LoadsOnlyOpenEntries) {
    auto p = openCarousel({entry("Toy", false), entry("Toy")});
    // The carousel starts on the closed entry, so a direct call to the load handler must reach the
    // host with nothing.
    p->onBtnLoadScene();
    EXPECT_TRUE(host().calls().empty());
    p->onBtnClickRight();
    p->btnClick->getComponent<eng::Button>()->press();
    EXPECT_EQ(methodsOf("AD.AdHandle"), std::vector<std::string>{"ShowInterstitialAd"});
    engine().runFrames(1);
    EXPECT_EQ(engine().scene().name(), "Toy");
}

TEST_F(CarouselTest, WithoutEntriesItHasNothingToShow) {
    openCarousel({});
    EXPECT_TRUE(loggedError("MainPanel has no entry to show"));
}

}  // namespace
