// The creation queue: one callback per frame in queue order, switching itself off when dry.
#include "toolkit/queue_load.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace {

using Queue::QueueLoad;

// Queues callbacks on a QueueLoad, steps the engine and checks in which frame each one ran. The
// static calls act on the instance created last, which starts disabled, is enabled by addQueue()
// and disables itself in a frame that finds too little work. A scene that creates the queue
// therefore has to be loaded before work is added.
class QueueLoadTest : public ::testing::Test {
protected:
    QueueLoadTest() {
        engine.registerScene("S", [this] { queue = QueueLoad::create(eng::SceneObject::create("Control")); });
        engine.loadSceneNow("S");
    }
    eng::Engine engine;
    eng::Ref<QueueLoad> queue;
};

TEST_F(QueueLoadTest, CreateMakesADisabledInstance) {
    EXPECT_EQ(QueueLoad::instance(), queue);
    EXPECT_FALSE(queue->enabled());
    // A later queue replaces the first.
    auto second = QueueLoad::create(eng::SceneObject::create("Other"));
    EXPECT_EQ(QueueLoad::instance(), second);
}

TEST_F(QueueLoadTest, ThirtyCallbacksRunOverThirtyFramesThenSwitchOff) {
    std::vector<std::pair<int, int>> ran;  // (value, frame)
    for (int i = 0; i < 30; ++i)
        QueueLoad::addQueue(
            [&](const std::vector<std::any>& args) {
                // any_cast needs the exact stored type, here the int passed in the braces. The
                // value travels as an argument because i itself changes as the loop goes on.
                ran.emplace_back(std::any_cast<int>(args.at(0)), eng::Time::frameCount());
            },
            {i});
    EXPECT_TRUE(queue->enabled());
    engine.runFrames(30);
    ASSERT_EQ(ran.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(ran[size_t(i)].first, i);
        // Frames are compared with that of the first callback, so the starting frame number does
        // not matter.
        EXPECT_EQ(ran[size_t(i)].second, ran[0].second + i);
    }
    EXPECT_TRUE(queue->enabled());
    // Frame 30 ran the last callback but used up its allowance of one, so only frame 31 finds the
    // queue empty.
    engine.step();
    EXPECT_FALSE(queue->enabled());
}

TEST_F(QueueLoadTest, ArgumentsOfAnyTypeReachTheirCallback) {
    std::string seen;
    QueueLoad::addQueue(
        [&](const std::vector<std::any>& args) {
            // The first argument is queued as a std::string because a plain literal would be
            // stored as a pointer and fail this cast. to_string prints six decimals, hence
            // 1.500000.
            seen = std::any_cast<std::string>(args[0]) + std::to_string(std::any_cast<double>(args[1]));
        },
        {std::string("x="), 1.5});
    bool empty = false;
    // Without a second argument the callback gets an empty vector. The flag starts out false, so
    // true also proves that the callback ran.
    QueueLoad::addQueue([&](const std::vector<std::any>& args) { empty = args.empty(); });
    engine.runFrames(2);
    EXPECT_EQ(seen, "x=1.500000");
    EXPECT_TRUE(empty);
}

TEST_F(QueueLoadTest, AnIdleQueueWakesOnNewWork) {
    int runs = 0;
    QueueLoad::addQueue([&](const std::vector<std::any>&) { ++runs; });
    // The first frame runs the callback, the second finds nothing and switches off, the third
    // passes idle.
    engine.runFrames(3);
    EXPECT_FALSE(queue->enabled());
    QueueLoad::addQueue([&](const std::vector<std::any>&) { ++runs; });
    EXPECT_TRUE(queue->enabled());
    engine.step();
    EXPECT_EQ(runs, 2);
}

TEST_F(QueueLoadTest, WorkQueuedFromACallbackRunsBehindTheRest) {
    std::vector<std::string> order;
    QueueLoad::addQueue([&](const std::vector<std::any>&) {
        order.push_back("a");
        // b is already waiting, so c lands behind it, and a's frame runs neither.
        QueueLoad::addQueue([&](const std::vector<std::any>&) { order.push_back("c"); });
    });
    QueueLoad::addQueue([&](const std::vector<std::any>&) { order.push_back("b"); });
    engine.step();
    EXPECT_EQ(order, (std::vector<std::string>{"a"}));
    engine.runFrames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(QueueLoadTest, SetCountRunsMorePerFrame) {
    int runs = 0;
    QueueLoad::setCount(4);
    for (int i = 0; i < 10; ++i) QueueLoad::addQueue([&](const std::vector<std::any>&) { ++runs; });
    engine.step();
    // Ten callbacks at four per frame go as 4, 4 and 2.
    EXPECT_EQ(runs, 4);
    engine.runFrames(2);
    EXPECT_EQ(runs, 10);
    // The third frame ran two and found the queue empty.
    EXPECT_FALSE(queue->enabled());
}

TEST_F(QueueLoadTest, AThrowingCallbackIsLoggedAndDroppedOnce) {
    eng::LogCapture log;
    int throws = 0, after = 0;
    QueueLoad::addQueue([&](const std::vector<std::any>&) {
        ++throws;
        throw std::runtime_error("broken level item");
    });
    QueueLoad::addQueue([&](const std::vector<std::any>&) { ++after; });
    // Two callbacks and the empty check need three frames; the spare ones would expose a retry of
    // the failed callback.
    engine.runFrames(5);
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(log.count("broken level item"), 1);
    EXPECT_FALSE(queue->enabled());
}

TEST(QueueLoadStatic, WorkWithoutAQueueFails) {
    eng::Engine engine;
    engine.registerScene("A", [] { QueueLoad::create(eng::SceneObject::create("Control")); });
    engine.registerScene("B", [] {});
    engine.loadSceneNow("A");
    // Loading B ends scene A, so the static instance reads as empty and addQueue() throws.
    engine.loadSceneNow("B");
    // The queue died with its scene.
    EXPECT_FALSE(QueueLoad::instance());
    EXPECT_THROW(QueueLoad::addQueue([](const std::vector<std::any>&) {}), eng::NullReferenceError);
}

}  // namespace
