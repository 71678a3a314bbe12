// The pointer layer: its UI element's down, drag and up notifications handed on as events.
#include "toolkit/click_layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace {

using Type = eng::PointerEvent::Type;

// The constructor loads the scene, so the layer exists when a test body starts, but nothing
// listens to it until the test subscribes.
class ClickLayerTest : public ::testing::Test {
protected:
    ClickLayerTest() {
        eng::installUi(engine);
        engine.registerScene("S", [this] {
            auto canvas = eng::Canvas::create();
            // A layer over the lower half of the 720x1280 screen.
            auto o = eng::SceneObject::create("Layer", canvas->objectRef());
            auto& rt = eng::RectTransform::require(*o);
            // The centre lies 320 below the screen centre at y 640, so the layer covers y 0 to
            // 640. That is why presses at y 200 hit it and those at y 1000 miss.
            rt.setSizeDelta({720, 640});
            rt.setAnchoredPosition({0, -320});
            o->addComponent<eng::Image>();
            layer = o->addComponent<ClickLayer>();
        });
        engine.loadSceneNow("S");
    }
    // Steps after each event, so every notification has arrived before the next event is sent and
    // the recorded order is the order of the calls.
    void send(Type t, eng::Vec2 p) {
        engine.input().queue(eng::PointerEvent{t, p});
        engine.step();
    }
    // Kept out of the constructor so that tests can run with no listener or with their own. A
    // second call would record every event twice.
    void subscribeAll() {
        layer->addDownEvent([this](const eng::PointerEventData& e) { downs.push_back(e.position); });
        layer->addMoveEvent([this](const eng::PointerEventData& e) { moves.push_back(e.position); });
        layer->addUpEvent([this](const eng::PointerEventData& e) { ups.push_back(e.position); });
    }

    eng::Engine engine;
    eng::Ref<ClickLayer> layer;
    std::vector<eng::Vec2> downs, moves, ups;
};

TEST_F(ClickLayerTest, RaisesDownDragAndUpWithThePointerPosition) {
    subscribeAll();
    send(Type::Down, {100, 200});
    send(Type::Move, {130, 200});
    send(Type::Move, {160, 210});
    // Released where the last move ended. The two entries in moves show that the release adds no
    // drag of its own.
    send(Type::Up, {160, 210});
    EXPECT_EQ(downs, (std::vector<eng::Vec2>{{100, 200}}));
    EXPECT_EQ(moves, (std::vector<eng::Vec2>{{130, 200}, {160, 210}}));
    EXPECT_EQ(ups, (std::vector<eng::Vec2>{{160, 210}}));
}

TEST_F(ClickLayerTest, PressesOutsideTheElementAreNotCaught) {
    subscribeAll();
    send(Type::Down, {100, 1000});
    // The up is not delivered either, since the layer never caught the press that it belongs to.
    send(Type::Up, {100, 1000});
    EXPECT_TRUE(downs.empty());
    EXPECT_TRUE(ups.empty());
}

TEST_F(ClickLayerTest, WithoutSubscribersNotificationsAreDropped) {
    // Nothing to observe but that nothing breaks, and that one listener later works alone.
    send(Type::Down, {100, 200});
    send(Type::Move, {150, 200});
    send(Type::Up, {150, 200});
    layer->addUpEvent([this](const eng::PointerEventData& e) { ups.push_back(e.position); });
    // A second full gesture, now with only an up listener. One entry in ups, not two, shows that
    // the earlier release was not kept for a late subscriber.
    send(Type::Down, {100, 200});
    send(Type::Move, {150, 200});
    send(Type::Up, {150, 200});
    EXPECT_TRUE(downs.empty());
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(ups.size(), 1u);
}

TEST_F(ClickLayerTest, UnsubscribeStopsOneListener) {
    int a = 0, b = 0;
    // The id returned by the subscription is the only handle for removing a lambda, so it must be
    // kept.
    auto id = layer->addDownEvent([&](const eng::PointerEventData&) { ++a; });
    layer->addDownEvent([&](const eng::PointerEventData&) { ++b; });
    send(Type::Down, {10, 10});
    // Ends the first gesture, so that the next down counts as a new press.
    send(Type::Up, {10, 10});
    layer->removeDownEvent(id);
    send(Type::Down, {10, 10});
    send(Type::Up, {10, 10});
    // The first listener saw only the press before its removal; the second saw both, so removing
    // one leaves its neighbour subscribed.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

}  // namespace
