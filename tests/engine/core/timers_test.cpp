// Delayed calls by name, asynchronous waits, posted work and events.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/log.h"

using namespace eng;

namespace {
// Registers its handler under a name in the constructor, so that invoke("Hit") finds it as soon as
// the component exists.
class Counter : public Component {
public:
    int hits = 0;
    Counter() { defineHandler("Hit", [this] { ++hits; }); }
};
}  // namespace

TEST(DelayedCalls, RunAfterTheirDelayAndDieWithTheComponent) {
    Engine engine;  // 1/60 s frames
    auto o = SceneObject::create("A");
    auto c = o->addComponent<Counter>();
    // Half a second is 30 frames of 1/60 s, so frame 29 must still be early and frame 30 must make
    // the call, after which nothing is pending.
    c->invoke("Hit", 0.5f);
    EXPECT_TRUE(c->isInvoking("Hit"));
    engine.runFrames(29);
    EXPECT_EQ(c->hits, 0);
    engine.runFrames(1);
    EXPECT_EQ(c->hits, 1);
    EXPECT_FALSE(c->isInvoking("Hit"));

    c->invokeRepeating("Hit", 0.0f, 0.25f);
    // 31 frames reach about 0.517 s, short of the next repeat at 0.75 s. Three calls on top of the
    // earlier one give 4.
    engine.runFrames(31);
    EXPECT_EQ(c->hits, 4);  // at 0, 0.25, 0.5
    c->cancelInvoke("Hit");
    engine.runFrames(60);
    EXPECT_EQ(c->hits, 4);

    c->invoke("Hit", 0.1f);
    // The call was due after 6 frames. Destroying the object first drops it, and the reference
    // then tests as false.
    destroy(o);
    engine.runFrames(30);
    EXPECT_FALSE(c);
}

TEST(DelayedCalls, UnknownHandlerIsLogged) {
    Engine engine;
    LogCapture log;
    auto c = SceneObject::create("A")->addComponent<Counter>();
    c->invoke("Missing", 0);
    engine.step();
    EXPECT_TRUE(log.contains(LogLevel::Error, "Missing"));
}

TEST(Waits, ZeroCompletesAtOnceOthersOnTheirFrame) {
    Engine engine;
    int done = 0;
    engine.wait(0, [&] { ++done; });
    EXPECT_EQ(done, 1);
    engine.wait(100, [&] { done += 10; });
    engine.runFrames(5);
    EXPECT_EQ(done, 1);
    engine.runFrames(1);  // 6 frames = 100 ms
    EXPECT_EQ(done, 11);
}

TEST(Waits, OwnedWaitIsDroppedWithItsOwner) {
    Engine engine;
    int done = 0;
    auto o = SceneObject::create("A");
    auto c = o->addComponent<Counter>();
    // The third argument ties the wait to the component. It would be due after 3 frames, so the 10
    // that run prove it was dropped and not merely late.
    engine.wait(50, [&] { ++done; }, c);
    destroy(o);
    engine.runFrames(10);
    EXPECT_EQ(done, 0);
}

TEST(Post, WorkFromAnotherThreadRunsOnTheMainThreadNextFrame) {
    Engine engine;
    std::thread::id ranOn;
    std::thread worker([&] { engine.post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    // A default id names no thread, so the work did not run inside post() on the worker. Joining
    // first makes this read free of a race.
    EXPECT_EQ(ranOn, std::thread::id());
    engine.step();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(Events, RaisedOnlyWithListenersAndChangesApplyNextRaise) {
    Event<int> e;
    EXPECT_FALSE(e.hasListeners());
    e.raise(1);  // nothing happens
    std::vector<int> got;
    Event<int>::Id second = 0;
    auto first = e.subscribe([&](int v) {
        got.push_back(v);
        // Subscribes from inside a raise, once. The new listener misses the 2 being raised and
        // first hears the 3, as 30, after the older listener.
        if (!second) second = e.subscribe([&](int w) { got.push_back(w * 10); });
    });
    e.raise(2);
    EXPECT_EQ(got, (std::vector<int>{2}));
    e.raise(3);
    EXPECT_EQ(got, (std::vector<int>{2, 3, 30}));
    e.unsubscribe(first);
    e.unsubscribe(second);
    EXPECT_FALSE(e.hasListeners());
}
