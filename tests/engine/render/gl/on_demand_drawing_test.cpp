// A frame that would look like the last one is not drawn; every kind of change is drawn in the
// frame it happens, and what a frame skipped leaves on screen is what continuous drawing shows.
#include <gtest/gtest.h>

#include "engine/anim/tween.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "tests/engine/render/gl/gl_fixture.h"

using namespace eng;
using namespace gltest;

namespace {

// A sphere in front of the camera and a line of text on a button: a 3D and a UI part to change.
class OnDemand : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (!context) return;
        build([&] {
            camera = makeCamera(Color::rgb255(25, 50, 75));
            auto o = SceneObject::create("Ball");
            ball = o->addComponent<MeshRenderer>();
            ball->mesh = meshes::sphere(1.0f, 24, 16);
            ball->setSharedMaterial(std::make_shared<Material>("Ball", "Ball"));
            auto canvas = Canvas::create();
            canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
            auto t = SceneObject::create("Label", canvas->objectRef());
            RectTransform::require(*t).setSizeDelta({140, 40});
            label = t->addComponent<Text>();
            label->setText("12");
            label->setFontSize(20);
            t->addComponent<Button>();
            clock = SceneObject::create("Clock")->addComponent<Clock>();
        });
        engine->runFrames(2);
    }

    // On the label, which is a button: its tint changes.
    void press(PointerEvent::Type type) { engine->input().queue({type, {kWidth / 2.0f, kHeight / 2.0f}, 0}); }
    // Steps a frame and says whether it was drawn.
    bool drawnFrame() {
        engine->step();
        return renderer->drewLastFrame();
    }

    struct Clock : Component {
        int ticks = 0;
        void awake() override {
            defineHandler("tick", [this] { ++ticks; });
        }
    };

    Ref<Camera> camera;
    Ref<MeshRenderer> ball;
    Ref<Text> label;
    Ref<Clock> clock;
};

TEST_F(OnDemand, AStillSceneIsDrawnOnceAndThenNotUntilSomethingDrawnChanges) {
    const int before = renderer->framesDrawn();
    engine->runFrames(300);
    EXPECT_EQ(renderer->framesDrawn(), before) << "a still scene draws nothing";
    // A delayed call that changes nothing drawn draws nothing either.
    clock->invoke("tick", 0.1f);
    engine->runFrames(20);
    EXPECT_EQ(clock->ticks, 1);
    EXPECT_EQ(renderer->framesDrawn(), before);
}

TEST_F(OnDemand, EachKindOfChangeIsDrawnInTheFrameItHappens) {
    struct Case {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a press on a button", [&] { press(PointerEvent::Type::Down); }},
        {"its release", [&] { press(PointerEvent::Type::Up); }},
        {"an object moved", [&] { ball->transform().setPosition({0.2f, 0, 0}); }},
        {"a material's colour", [&] { ball->material().setColor(Color::rgb255(200, 30, 30)); }},
        {"a text", [&] { label->setText("13"); }},
        {"a UI colour", [&] { label->setColor({1, 0, 0, 1}); }},
        {"an object hidden", [&] { ball->objectRef()->setActive(false); }},
        {"the camera turned", [&] { camera->transform().setEulerAngles({0, 5, 0}); }},
        {"the camera's clear colour", [&] { camera->backgroundColor = Color::white(); }},
        {"the screen resized", [&] { platform->setScreenSize({kWidth, kHeight - 40}); }},
        {"a new context", [&] { ++platform->state.generation; }},
        {"a redraw asked for", [&] { engine->redraw().request(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(drawnFrame()) << "at rest before the change";
        c.change();
        EXPECT_TRUE(drawnFrame());
        EXPECT_FALSE(drawnFrame()) << "and at rest again after it";
    }
}

TEST_F(OnDemand, ATimedChangeIsDrawnInTheFrameItsTimerOrTweenMakesIt) {
    // A delayed call: the frame it is due in is drawn.
    clock->defineHandler("recolour", [&] { label->setText("due"); });
    clock->invoke("recolour", 0.5f);
    const int due = engine->time().frameCount + 30;  // 0.5 s at 60 frames a second
    EXPECT_LE(engine->nextDue() - engine->time().time, 0.5 + 1e-6) << "the platform is told when to wake";
    while (engine->time().frameCount < due - 1) ASSERT_FALSE(drawnFrame());
    EXPECT_TRUE(drawnFrame());
    EXPECT_EQ(engine->time().frameCount, due);

    // A tween in its delay keeps the game's frames coming, and moves in the frame the delay ends.
    auto t = tween::move(ball->objectRef(), {1, 0, 0}, 0.25f);
    t->setDelay(0.2f);
    EXPECT_FALSE(drawnFrame());
    EXPECT_LE(engine->nextDue(), engine->time().time) << "a running tween wants every frame";
    int drawnAt = 0;
    for (int i = 0; i < 20 && !drawnAt; ++i)
        if (drawnFrame()) drawnAt = engine->time().frameCount;
    EXPECT_GT(drawnAt, 0);
    engine->runFrames(30);
    EXPECT_FALSE(drawnFrame()) << "at rest once the tween ended";
    EXPECT_EQ(engine->nextDue(), Redraw::kNever);
}

TEST_F(OnDemand, FramesDrawnOnDemandShowWhatContinuousDrawingShows) {
    // The same changes at the same frames, once drawn on demand and once every frame: after each
    // frame the offscreen picture is the same.
    auto run = [&](bool continuous) {
        engine->redraw().setContinuous(continuous);
        ball->transform().setPosition({0, 0, 0});
        ball->material().setColor(Color::white());
        label->setText("12");
        engine->runFrames(3);
        std::vector<std::vector<uint8_t>> shots;
        for (int f = 0; f < 40; ++f) {
            if (f == 5) ball->transform().setPosition({0.5f, 0.2f, 0});
            if (f == 12) label->setText("34");
            if (f == 20) ball->material().setColor(Color::rgb255(40, 200, 90));
            engine->step();
            context->finish();
            if (f % 4 == 3) shots.push_back(context->readPixels());
        }
        return shots;
    };
    const auto onDemand = run(false);
    const auto every = run(true);
    ASSERT_EQ(onDemand.size(), every.size());
    for (size_t i = 0; i < every.size(); ++i) EXPECT_TRUE(onDemand[i] == every[i]) << "picture " << i;
}

}  // namespace
