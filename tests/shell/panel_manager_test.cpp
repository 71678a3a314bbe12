// Panels: opening, re-showing, hiding and naming them, the rising tip and UI over 3D objects.
#include "shell/panel_manager.h"

#include <any>

#include "engine/anim/tween.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_assets.h"
#include "shell/panel.h"
#include "shell_fixture.h"

namespace {

// Records its lifecycle calls, with the first argument of each list.
class ProbePanel : public Panel {
public:
    std::vector<std::string> calls;
    // Both flags start as true, so the false that the test expects can only come from onOpen
    // having run.
    bool hadParentAtOpen = true;
    bool registeredAtOpen = true;
    // Makes the protected close() callable from a test.
    void closeSelf() { close(); }
    size_t followerCount() const { return d3UI.size(); }

protected:
    void onOpen(const ArgList& list) override {
        calls.push_back("open:" + first(list));
        hadParentAtOpen = transform().parent() != nullptr;
        // The name is tested before it is dereferenced, as it may be null while the panel is
        // opening.
        registeredAtOpen = name() && PanelManager::current->hasPanel(*name());
    }
    void onRefresh(const ArgList& list) override { calls.push_back("reflesh:" + first(list)); }
    void onClose() override {
        calls.push_back("close");
        // Passes on to the base so that recording the call does not cut out the panel's own
        // closing work.
        Panel::onClose();
    }

private:
    static std::string first(const ArgList& list) {
        // The cast throws unless the argument is exactly a std::string; a bare string literal
        // stored in the list would not do.
        return list.empty() ? "" : std::any_cast<std::string>(list.front());
    }
};

class PanelTest : public ShellTest {
protected:
    // Sets up two panel templates and a scene "S" whose canvas becomes the root of a new panel
    // manager. The scene is loaded last, because its builder fills in the root and the current
    // manager.
    void SetUp() override {
        ShellTest::SetUp();
        // The paths are string literals, so the pointer each builder captures stays valid after
        // the loop.
        for (const char* path : {"Panels/A", "Panels/B"})
            engine().resources().registerTemplate(path, [path] {
                // Skips the seven characters of "Panels/", leaving "A" or "B" as the object's
                // name.
                auto o = eng::SceneObject::create(std::string(path).substr(7));
                eng::RectTransform::require(*o);
                o->addComponent<ProbePanel>();
                // A place away from the origin, so that finding a clone at zero later shows that
                // opening it moved it there.
                o->transform().setPosition({40, 50, 0});
                return o;
            });
        engine().registerScene("S", [this] {
            auto canvas = eng::Canvas::create("Canvas");
            root = canvas->objectRef();
            // The root starts with one child that is no panel. Child counts in the tests include
            // it, and a new panel has something to come in front of.
            eng::SceneObject::create("Sibling", root);
            PanelManager::current = std::make_shared<PanelManager>(root);
        });
        engine().loadSceneNow("S");
    }
    // An empty text passes an empty list, not a list holding an empty string.
    eng::Ref<ProbePanel> open(const PanelRes& res, std::string arg = "") {
        ArgList list;
        if (!arg.empty()) list.push_back(arg);
        return PanelManager::open(res, list).as<ProbePanel>();
    }
    int lastIndex() const { return root->transform().childCount() - 1; }

    eng::Ref<eng::SceneObject> root;
    // Descriptors are told apart by address, not by path: name() and lastPanel() hand back
    // pointers to them, so they must live as long as their panels are in use.
    PanelRes a{"Panels/A"};
    PanelRes b{"Panels/B"};
};

TEST_F(PanelTest, FirstOpenClonesUnderTheRootAfterOnOpenThenReopensTheSameClone) {
    auto p = open(a, "x");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->calls, std::vector<std::string>{"open:x"});
    // onOpen runs on the bare clone: not yet placed or registered.
    EXPECT_FALSE(p->hadParentAtOpen);
    EXPECT_FALSE(p->registeredAtOpen);
    EXPECT_EQ(p->transform().parent(), root.get());
    EXPECT_EQ(p->transform().siblingIndex(), lastIndex());
    EXPECT_EQ(p->transform().localPosition(), eng::Vec3(0, 0, 0));
    EXPECT_EQ(p->name(), &a);

    auto other = open(b);
    EXPECT_EQ(other->transform().siblingIndex(), lastIndex());

    auto again = open(a, "y");
    EXPECT_EQ(again, p);
    // Opening a known panel calls onRefresh in place of onOpen, with the new arguments.
    EXPECT_EQ(p->calls, (std::vector<std::string>{"open:x", "reflesh:y"}));
    EXPECT_EQ(p->transform().siblingIndex(), lastIndex()) << "a re-opened panel comes to the front";
    // The sibling, A and B: opening A again added no clone.
    EXPECT_EQ(root->transform().childCount(), 3);
}

TEST_F(PanelTest, CloseHidesAndReopenShowsTheSameCloneAsItWas) {
    auto p = open(a);
    // A mark on this very clone. If closing or reopening built a new one, the mark would be gone.
    auto child = eng::SceneObject::create("Marked", p->objectRef());
    PanelManager::close(a);
    EXPECT_FALSE(p->object().activeSelf());
    EXPECT_EQ(p->calls.back(), "close");
    // Closing a hidden panel runs onClose again.
    PanelManager::close(a);
    EXPECT_EQ(p->calls.back(), "close");
    // One open and two closes.
    EXPECT_EQ(p->calls.size(), 3u);

    auto again = open(a, "z");
    EXPECT_EQ(again, p);
    EXPECT_TRUE(p->object().activeSelf());
    EXPECT_EQ(p->calls.back(), "reflesh:z");
    EXPECT_TRUE(child);
}

TEST_F(PanelTest, NeverOpenedDescriptorsAreIgnoredByCloseAndRefusedByGetPanel) {
    PanelManager::close(a);
    // Only the sibling is there, so closing an unknown panel created nothing.
    EXPECT_EQ(root->transform().childCount(), 1);
    try {
        PanelManager::getPanel<ProbePanel>(a);
        FAIL() << "GetPanel of an unopened key must fail";
    } catch (const eng::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Panels/A"), std::string::npos) << e.what();
    }
    open(a);
    EXPECT_TRUE(PanelManager::getPanel<ProbePanel>(a));
    // An opened panel without the requested component gives a null reference, unlike a panel that
    // was never opened, which throws.
    EXPECT_FALSE(PanelManager::getPanel<eng::Image>(a)) << "a component the panel lacks reads as none";
}

TEST_F(PanelTest, TwoDescriptorsWithOneUrlAreTwoPanels) {
    PanelRes twin{"Panels/A", "bg"};
    auto p = open(a);
    auto q = open(twin);
    EXPECT_NE(p, q);
    EXPECT_EQ(root->transform().childCount(), 3);
    // Only the clone of this descriptor is hidden, although both came from the same template.
    PanelManager::close(twin);
    EXPECT_TRUE(p->object().activeSelf());
    EXPECT_FALSE(q->object().activeSelf());
    EXPECT_EQ(twin.background(), "bg");
}

TEST_F(PanelTest, ThreeArgumentOpenSetsLastPanelEveryTime) {
    auto p = PanelManager::open(a, b, {});
    EXPECT_EQ(p->lastPanel(), &b);
    // The panel is already open here, so this covers the re-show path, which has to update the
    // value too.
    PanelManager::open(a, a, {});
    EXPECT_EQ(p->lastPanel(), &a);
}

TEST_F(PanelTest, APanelClosesItselfUnderTheNameItWasOpenedWith) {
    auto p = open(a);
    // The panel is given no descriptor here; it has to use the name that opening stored in it.
    p->closeSelf();
    EXPECT_FALSE(p->object().activeSelf());
    EXPECT_EQ(p->calls.back(), "close");
}

TEST_F(PanelTest, MissingTemplateFailsWithItsPathAndRegistersNothing) {
    PanelRes missing{"Panels/Nowhere"};
    try {
        PanelManager::open(missing, {});
        FAIL() << "expected an error";
    } catch (const eng::Error& e) {
        EXPECT_STREQ(e.what(), "加载预制体路径不存在：Panels/Nowhere");
    }
    // The failed open leaves no entry behind that a later call could take for a real panel.
    EXPECT_FALSE(PanelManager::current->hasPanel(missing));
}

TEST_F(PanelTest, TemplateWithoutAPanelIsRefused) {
    // The template itself loads well; it is the missing Panel component that makes opening fail.
    engine().resources().registerTemplate("Panels/Plain", [] { return eng::SceneObject::create("Plain"); });
    PanelRes plain{"Panels/Plain"};
    EXPECT_THROW(PanelManager::open(plain, {}), eng::Error);
    EXPECT_FALSE(PanelManager::current->hasPanel(plain));
}

TEST_F(PanelTest, WithoutAManagerOpeningIsANullReference) {
    // Opening and closing both go through the shared current manager, so without it each must
    // throw and not pass silently.
    PanelManager::current.reset();
    EXPECT_THROW(PanelManager::open(a, {}), eng::NullReferenceError);
    EXPECT_THROW(PanelManager::close(a), eng::NullReferenceError);
}

TEST_F(PanelTest, TipRisesAHundredUnitsAndIsGoneAfterTwoSeconds) {
    auto p = open(a);
    auto font = std::make_shared<eng::Font>();
    font->name = "Round";
    p->tip("已解锁", font, 36);
    auto tip = p->transform().find("Tip");
    ASSERT_TRUE(tip);
    // The height is kept in world space, as the rise is measured against it later.
    float start = tip->transform().position().y;
    EXPECT_EQ(tip->transform().localPosition(), eng::Vec3(0, 0, 0));
    auto text = tip->getComponent<eng::Text>();
    EXPECT_EQ(text->text(), "已解锁");
    EXPECT_EQ(text->fontName(), "Round");
    EXPECT_EQ(text->fontSize(), 36);
    EXPECT_EQ(text->alignment(), eng::TextAnchor::MiddleCenter);
    EXPECT_EQ(eng::RectTransform::of(*tip)->size(), eng::Vec2(720, 200));

    // A second tip lives its own two seconds.
    engine().runFrames(60);
    p->tip("second", font, 20);
    // At 60 frames a second, this is frame 118 of the first tip's 120, so it still exists and has
    // all but finished its rise. Three more frames take it past its end.
    engine().runFrames(58);
    ASSERT_TRUE(tip);
    EXPECT_NEAR(tip->transform().position().y, start + 100, 0.1f);
    engine().runFrames(3);
    EXPECT_FALSE(tip) << "removed once its 2 s are over";
    // Both tips have the same name, so the lookup finds the second only because the first is gone.
    auto second = p->transform().find("Tip");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getComponent<eng::Text>()->text(), "second");
    // The second tip was made at frame 60 and has lived 61 frames by now; 60 more bring it to 121,
    // just past its two seconds.
    engine().runFrames(60);
    EXPECT_FALSE(second);
}

// Adds what following needs: a main camera to project with, an object in front of it and a
// template for the UI.
class FollowTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        auto cam = eng::SceneObject::create("Camera");
        cam->setTag(eng::Camera::kMainTag);
        cam->addComponent<eng::Camera>();
        cube = eng::SceneObject::create("Cube");
        cube->transform().setPosition({1, 0, 10});
        engine().resources().registerTemplate("UI/Marker", [] {
            auto o = eng::SceneObject::create("Marker");
            eng::RectTransform::require(*o);
            return o;
        });
        marker = engine().resources().getTemplate("UI/Marker");
    }
    // Works out the expected place with the main camera's own projection, so no screen size or
    // pixel values are fixed in the tests.
    eng::Vec3 screenOf(const eng::Ref<eng::SceneObject>& o) {
        return eng::Camera::main()->worldToScreenPoint(o->transform().position());
    }
    eng::Ref<eng::SceneObject> cube;
    eng::Template marker;
};

TEST_F(FollowTest, UiStaysOverItsObjectUntilTheObjectIsGone) {
    auto p = open(a);
    auto ui = p->createObject3DUI(cube, marker);
    EXPECT_EQ(ui->transform().parent(), &p->object());
    // The UI is placed as soon as it is created, before any frame has run.
    EXPECT_EQ(ui->transform().position(), screenOf(cube));

    cube->transform().setPosition({-2, 1, 10});
    // Later moves are picked up by the per-frame update, so the UI follows only once a frame has
    // run.
    engine().runFrames(1);
    EXPECT_EQ(ui->transform().position(), screenOf(cube));

    eng::Vec3 last = ui->transform().position();
    eng::destroy(cube);
    // Gives the destruction time to take effect and the update several passes with the target
    // gone.
    engine().runFrames(3);
    EXPECT_TRUE(ui);
    EXPECT_EQ(ui->transform().position(), last) << "a follower of a destroyed object stays where it was";
    EXPECT_EQ(p->followerCount(), 1u) << "the pair stays until the panel closes";
    PanelManager::close(a);
    EXPECT_EQ(p->followerCount(), 0u);
    EXPECT_TRUE(ui) << "closing forgets followers without destroying them";
}

TEST_F(FollowTest, OneFollowerPerObject) {
    auto p = open(a);
    p->createObject3DUI(cube, marker);
    EXPECT_THROW(p->createObject3DUI(cube, marker), eng::Error);
    // The refused second call leaves the first pair in place.
    EXPECT_EQ(p->followerCount(), 1u);
}

}  // namespace
