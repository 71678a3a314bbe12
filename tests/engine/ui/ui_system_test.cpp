// Pointer routing to UI handlers, button clicks, and the GUI pass with its labels.
#include "engine/ui/ui_system.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_order.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace eng;
using uitest::element;
using uitest::image;

namespace {

// A pointer layer: it takes presses, drags and releases of its element.
class Layer : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
public:
    std::vector<std::string> log;
    std::vector<Vec2> positions;
    void onPointerDown(PointerEventData& e) override { record("down", e); }
    void onDrag(PointerEventData& e) override { record("drag", e); }
    void onPointerUp(PointerEventData& e) override { record("up", e); }

private:
    void record(const char* what, PointerEventData& e) {
        log.push_back(what);
        positions.push_back(e.position);
    }
};

class UiRouting : public uitest::UiTest {
protected:
    // Canvas centre is (360, 640) on the 720x1280 screen.
    Ref<Canvas> canvas;
    Ref<Button> button;
    int clicks = 0;

    Ref<Button> makeButton(const Ref<SceneObject>& parent, Vec2 pos, Vec2 size) {
        auto img = image("Button", parent, pos, size);
        auto b = img->object().addComponent<Button>();
        b->onClick.addListener([this] { ++clicks; });
        return b;
    }
};

TEST_F(UiRouting, ButtonClickPassesThroughNonTargetsAndBubblesFromChildren) {
    Ref<Text> label;
    Ref<Image> overlay;
    build([&] {
        canvas = Canvas::create();
        button = makeButton(canvas->objectRef(), {0, 0}, {200, 100});
        // A text child that is a raycast target: the hit lands on it, the click bubbles to the button.
        label = element("Label", button->objectRef(), {0, 0}, {100, 40})->addComponent<Text>();
        // A later sibling drawn on top that does not take rays.
        overlay = image("Overlay", canvas->objectRef(), {0, 0}, {400, 400});
        overlay->setRaycastTarget(false);
    });
    engine->step();

    tap({360, 640});  // over the label
    EXPECT_EQ(clicks, 1);
    tap({360 + 90, 640});  // over the button only
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ui->raycast(*engine, {360, 640}), label->objectRef());

    // The overlay as a target blocks the button.
    overlay->setRaycastTarget(true);
    tap({360, 640});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiRouting, ClickNeedsReleaseOverThePressedElement) {
    build([&] {
        canvas = Canvas::create();
        button = makeButton(canvas->objectRef(), {0, 0}, {200, 100});
    });
    engine->step();

    // Released outside: no click.
    down({360, 640});
    engine->step();
    EXPECT_TRUE(button->pressed());
    up({100, 100});
    engine->step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->pressed());

    // Pressed outside, released over it: no click either.
    down({100, 100});
    up({360, 640});
    engine->step();
    EXPECT_EQ(clicks, 0);

    // Leaving and coming back before the release still clicks (small moves are no drag).
    down({360, 640});
    move({365, 642});
    up({362, 640});
    engine->step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiRouting, DisabledOrNonInteractableButtonsDoNotClick) {
    Ref<Image> img;
    build([&] {
        canvas = Canvas::create();
        button = makeButton(canvas->objectRef(), {0, 0}, {200, 100});
        img = button->object().getComponent<Image>();
    });
    engine->step();

    button->setInteractable(false);
    engine->step();
    EXPECT_EQ(img->tint(), button->colors.disabled);
    tap({360, 640});
    EXPECT_EQ(clicks, 0);

    button->setInteractable(true);
    EXPECT_EQ(img->tint(), Color::white());
    button->setEnabled(false);
    tap({360, 640});
    EXPECT_EQ(clicks, 0);

    button->setEnabled(true);
    button->object().addComponent<CanvasGroup>()->interactable = false;
    tap({360, 640});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(img->tint(), button->colors.disabled);
}

TEST_F(UiRouting, ListenersRunInOrderAndAThrowingOneDoesNotStopTheRest) {
    std::vector<int> order;
    build([&] {
        canvas = Canvas::create();
        button = makeButton(canvas->objectRef(), {0, 0}, {200, 100});
        button->onClick.addListener([&] { order.push_back(1); });
        button->onClick.addListener([&] { throw Error("boom"); });
        button->onClick.addListener([&] { order.push_back(3); });
    });
    engine->step();
    LogCapture logs;
    tap({360, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST_F(UiRouting, PointerLayerGetsDownDragsUpWhileAButtonOnTopKeepsItsPresses) {
    Ref<Layer> layer;
    build([&] {
        canvas = Canvas::create();
        auto area = image("Layer", canvas->objectRef(), {0, 0}, {720, 1280});
        area->setColor(Color::clear());  // invisible but still catching presses
        layer = area->object().addComponent<Layer>();
        button = makeButton(canvas->objectRef(), {0, 500}, {200, 100});  // at (360, 1140)
    });
    engine->step();

    down({100, 200});
    engine->step();
    move({100, 230});
    engine->step();
    move({120, 260});
    up({120, 260});
    engine->step();
    EXPECT_EQ(layer->log, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    EXPECT_EQ(layer->positions.front(), Vec2(100, 200));
    EXPECT_EQ(layer->positions.back(), Vec2(120, 260));

    layer->log.clear();
    tap({360, 1140});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(layer->log.empty());

    // A drag that starts on the button stays with the button (the layer is no ancestor).
    down({360, 1140});
    move({360, 1100});
    up({360, 1100});
    engine->step();
    EXPECT_TRUE(layer->log.empty());
}

TEST_F(UiRouting, DragOnAButtonInsideAPointerLayerMovesTheLayerAndCancelsTheClick) {
    Ref<Layer> layer;
    build([&] {
        canvas = Canvas::create();
        auto area = image("Layer", canvas->objectRef(), {0, 0}, {720, 1280});
        layer = area->object().addComponent<Layer>();
        button = makeButton(area->objectRef(), {0, 0}, {200, 100});
    });
    engine->step();

    down({360, 640});
    move({360, 700});
    up({360, 640});
    engine->step();
    EXPECT_EQ(clicks, 0);
    // The button took the press; the layer only the drags, the last one back to the release point.
    EXPECT_EQ(layer->log, (std::vector<std::string>{"drag", "drag"}));
    EXPECT_EQ(layer->positions.back(), Vec2(360, 640));
    EXPECT_FALSE(button->pressed());
}

TEST_F(UiRouting, ADragEndsAtTheReleasePointEvenWithoutSamplesBetween) {
    Ref<Layer> layer;
    build([&] {
        canvas = Canvas::create();
        layer = image("Layer", canvas->objectRef(), {0, 0}, {720, 1280})->object().addComponent<Layer>();
    });
    engine->step();

    // A flick sampled once on the way, lifted far beyond that sample.
    down({100, 200});
    engine->step();
    move({200, 200});
    engine->step();
    up({500, 200});
    engine->step();
    EXPECT_EQ(layer->log, (std::vector<std::string>{"down", "drag", "drag", "up"}));
    EXPECT_EQ(layer->positions[2], Vec2(500, 200));

    // Down and up only: the release still arrives as a drag first.
    layer->log.clear();
    layer->positions.clear();
    down({100, 600});
    engine->step();
    up({400, 600});
    engine->step();
    EXPECT_EQ(layer->log, (std::vector<std::string>{"down", "drag", "up"}));
    EXPECT_EQ(layer->positions[1], Vec2(400, 600));

    // A release where the last sample was adds nothing; nor does one within the drag threshold.
    layer->log.clear();
    down({100, 900});
    move({300, 900});
    up({300, 900});
    tap({50, 50});
    down({50, 50});
    up({55, 50});
    engine->step();
    EXPECT_EQ(layer->log, (std::vector<std::string>{"down", "drag", "up", "down", "up", "down", "up"}));
}

namespace {

// A pointer layer that takes every finger, recording which one.
class EveryFingerLayer : public Layer, public EveryFingerHandler {
public:
    std::vector<std::string> fingers;
    void onPointerDown(PointerEventData& e) override { note("down", e); }
    void onDrag(PointerEventData& e) override { note("drag", e); }
    void onPointerUp(PointerEventData& e) override { note("up", e); }

private:
    void note(const char* what, PointerEventData& e) {
        fingers.push_back(std::string(what) + std::to_string(e.pointerId) + " " + std::to_string(int(e.position.x)));
    }
};

}  // namespace

TEST_F(UiRouting, EachFingerHasItsOwnPressAndOnlyEveryFingerHandlersTakeTheLaterOnes) {
    Ref<EveryFingerLayer> layer;
    Ref<Layer> firstOnly;
    build([&] {
        canvas = Canvas::create();
        layer = image("Layer", canvas->objectRef(), {0, -200}, {720, 880})->object().addComponent<EveryFingerLayer>();
        button = makeButton(canvas->objectRef(), {0, 500}, {200, 100});  // at (360, 1140)
        firstOnly = image("Plain", canvas->objectRef(), {0, 300}, {720, 100})->object().addComponent<Layer>();
    });
    engine->step();

    // Two fingers on the layer, interleaved: each press keeps its own points and its own end.
    down({100, 300}, 0);
    down({600, 300}, 1);
    engine->step();
    move({150, 300}, 1);  // finger 1 moves from its own press, not from finger 0's
    engine->step();
    move({650, 300}, 1);
    move({200, 300}, 0);
    engine->step();
    up({650, 300}, 1);
    move({250, 300}, 0);
    engine->step();
    up({250, 300}, 0);
    engine->step();
    EXPECT_EQ(layer->fingers, (std::vector<std::string>{"down0 100", "down1 600", "drag1 150", "drag1 650", "drag0 200",
                                                        "up1 650", "drag0 250", "up0 250"}));
    EXPECT_EQ(ui->currentPress(0), nullptr);
    EXPECT_EQ(ui->currentPress(1), nullptr);

    // A later finger on a button presses nothing and does not fall through to the layer behind.
    layer->fingers.clear();
    tap({360, 1140}, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->pressed());
    // Nor does it disturb the first finger's press of the button, or end it.
    down({360, 1140}, 0);
    engine->step();
    tap({360, 1140}, 1);
    EXPECT_TRUE(button->pressed());
    EXPECT_EQ(clicks, 0);
    up({360, 1140}, 0);
    engine->step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(layer->fingers.empty());

    // A first-finger-only handler ignores the others.
    down({360, 940}, 2);
    move({500, 940}, 2);
    up({500, 940}, 2);
    engine->step();
    EXPECT_TRUE(firstOnly->log.empty());
    tap({360, 940}, 0);
    EXPECT_EQ(firstOnly->log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(UiRouting, TopmostFollowsDrawOrderCanvasOrderAndActiveFlags) {
    Ref<Image> a, b, c;
    Ref<Canvas> front;
    build([&] {
        canvas = Canvas::create("Back");
        a = image("A", canvas->objectRef(), {0, 0}, {100, 100});
        b = image("B", canvas->objectRef(), {0, 0}, {100, 100});
        front = Canvas::create("Front");
        front->sortingOrder = 5;
        c = image("C", front->objectRef(), {0, 0}, {100, 100});
        // Hierarchy-first canvas with a higher sorting order still draws last.
        front->object().transform().setAsFirstSibling();
    });
    Vec2 p{360, 640};
    EXPECT_EQ(ui->raycast(*engine, p), c->objectRef());
    c->setEnabled(false);
    EXPECT_EQ(ui->raycast(*engine, p), b->objectRef());
    b->object().setActive(false);
    EXPECT_EQ(ui->raycast(*engine, p), a->objectRef());
    canvas->object().addComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_FALSE(ui->raycast(*engine, p));
}

TEST_F(UiRouting, DrawOrderFollowsEveryChangeOfHierarchyCanvasesAndSortingOrders) {
    Ref<Canvas> second;
    Ref<SceneObject> a, b, world;
    build([&] {
        world = SceneObject::create("World");
        SceneObject::create("Mesh", world);
        canvas = Canvas::create("First");
        a = element("A", canvas->objectRef(), {0, 0}, {10, 10});
        b = element("B", canvas->objectRef(), {0, 0}, {10, 10});
        second = Canvas::create("Second");
        element("C", second->objectRef(), {0, 0}, {10, 10});
    });
    auto names = [&] {
        std::string out;
        for (SceneObject* o : drawOrder(engine->scene())) out += (out.empty() ? "" : " ") + o->name();
        return out;
    };
    // Objects outside every canvas are never part of it.
    EXPECT_EQ(names(), "First A B Second C");
    b->transform().setAsFirstSibling();
    EXPECT_EQ(names(), "First B A Second C");
    second->sortingOrder = -1;
    EXPECT_EQ(names(), "Second C First B A");
    second->sortingOrder = 0;
    a->transform().setParent(second->objectRef());
    EXPECT_EQ(names(), "First B Second C A");
    second->setEnabled(false);
    EXPECT_EQ(names(), "First B");
    second->setEnabled(true);
    canvas->object().setActive(false);
    EXPECT_EQ(names(), "Second C A");
    canvas->object().setActive(true);
    // A canvas under another draws inside it; a new element joins at once.
    second->object().transform().setParent(canvas->objectRef());
    element("D", b, {0, 0}, {10, 10});
    EXPECT_EQ(names(), "First B D Second C A");
    destroy(b);
    EXPECT_EQ(names(), "First Second C A");
    engine->step();
    EXPECT_EQ(names(), "First Second C A");
    destroy(canvas);
    engine->step();
    EXPECT_EQ(names(), "Second C A");
}

TEST_F(UiRouting, ObjectDestroyedDuringThePressGetsNothingMore) {
    Ref<Layer> layer;
    build([&] {
        canvas = Canvas::create();
        layer = image("Layer", canvas->objectRef(), {0, 0}, {720, 1280})->object().addComponent<Layer>();
    });
    engine->step();
    down({100, 100});
    engine->step();
    destroy(layer->objectRef());
    engine->step();
    move({100, 200});
    up({100, 200});
    EXPECT_NO_THROW(engine->step());
    EXPECT_FALSE(layer);
}

// Records what the immediate-mode pass sees and draws a label while painting.
class GuiProbe : public Component {
public:
    std::vector<GuiEvent> events;

protected:
    void onGui(const GuiEvent& e) override {
        if (e.type != GuiEvent::Type::Repaint) events.push_back(e);
        Gui::label({100, 100, 200, 50}, e.type == GuiEvent::Type::Repaint ? "paint" : "event",
                   GuiStyle{20, Color(1, 0, 0, 1), TextAnchor::MiddleCenter});
    }
};

TEST_F(UiRouting, GuiPassSeesPressDragReleaseAndRecordsPaintedLabels) {
    Ref<GuiProbe> probe;
    build([&] { probe = SceneObject::create("Gui")->addComponent<GuiProbe>(); });
    engine->step();
    down({10, 1270});
    move({50, 1200});
    up({60, 1000});
    engine->step();

    ASSERT_EQ(probe->events.size(), 3u);
    EXPECT_EQ(probe->events[0].type, GuiEvent::Type::MouseDown);
    EXPECT_EQ(probe->events[1].type, GuiEvent::Type::MouseDrag);
    EXPECT_EQ(probe->events[2].type, GuiEvent::Type::MouseUp);
    EXPECT_EQ(probe->events[0].mousePosition, Vec2(10, 10));  // top-left origin
    EXPECT_EQ(probe->events[2].mousePosition, Vec2(60, 280));

    // Only the painting pass's label is kept, once per frame.
    ASSERT_EQ(ui->guiLabels().size(), 1u);
    const auto& l = ui->guiLabels()[0];
    EXPECT_EQ(l.text, "paint");
    EXPECT_EQ(l.style.fontSize, 20);
    EXPECT_EQ(l.style.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(l.screenRect, (Rect{100, 1280 - 150, 200, 50}));
    engine->step();
    EXPECT_EQ(ui->guiLabels().size(), 1u);
    EXPECT_EQ(Gui::screenSize(), Vec2(720, 1280));
}

TEST_F(UiRouting, ResizeRescalesCanvasesAndIsAnnounced) {
    Ref<Image> img;
    std::vector<Vec2> seen;
    build([&] {
        canvas = Canvas::create();
        img = image("I", canvas->objectRef(), {100, 200}, {50, 50});
    });
    ui->screenResized.subscribe([&](Vec2 s) { seen.push_back(s); });
    engine->step();
    EXPECT_TRUE(seen.empty());
    platform->setScreenSize({360, 640});
    engine->step();
    EXPECT_EQ(seen, (std::vector<Vec2>{{360, 640}}));
    EXPECT_EQ(ui->lastResizeFrame(), engine->time().frameCount);
    EXPECT_EQ(engine->screenSize(), Vec2(360, 640));
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    Vec3 p = img->transform().position();
    EXPECT_FLOAT_EQ(p.x, 180 + 50);
    EXPECT_FLOAT_EQ(p.y, 320 + 100);
}

TEST_F(UiRouting, DrawListFollowsHierarchyWithFinalColoursAndTextSizes) {
    Ref<Image> back, front;
    Ref<Text> text;
    build([&] {
        canvas = Canvas::create();
        back = image("Back", canvas->objectRef(), {0, 0}, {720, 1280});
        auto panel = element("Panel", canvas->objectRef(), {0, 0}, {400, 400});
        panel->addComponent<CanvasGroup>()->alpha = 0.5f;
        front = image("Front", panel, {0, 0}, {100, 100});
        front->setColor(Color(1, 1, 1, 0.8f));
        front->setMaterial(std::make_shared<UiMaterial>(UiMaterial{"Gray", "ui/gray", {}}));
        text = element("Caption", panel, {0, 150}, {300, 60})->addComponent<Text>();
        text->setText("Level 3");
        text->setFontSize(40);
        text->setAlignment(TextAnchor::MiddleCenter);
        front->object().addComponent<Button>()->setInteractable(false);
    });
    platform->setScreenSize({1080, 1920});
    engine->step();
    const auto& list = ui->drawList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].object, back->objectRef());
    EXPECT_EQ(list[1].object, front->objectRef());
    EXPECT_EQ(list[2].kind, UiDrawCommand::Kind::Text);
    EXPECT_EQ(list[0].rect, (Rect{0, 0, 1080, 1920}));
    EXPECT_NEAR(list[1].color.a, 0.8f * 0.5f * 0.5f, 1e-5f);  // colour, disabled tint, group
    EXPECT_NEAR(list[1].color.r, 200 / 255.0f, 1e-5f);
    EXPECT_EQ(list[1].material->name, "Gray");
    EXPECT_EQ(list[2].text, "Level 3");
    EXPECT_FLOAT_EQ(list[2].fontSize, 60);
    EXPECT_EQ(list[2].alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(list[2].rect, (Rect{540 - 225, 960 + 225 - 45, 450, 90}));
}

}  // namespace
