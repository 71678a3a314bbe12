// The component lifecycle: creation, enable, first frame, per frame, destroy, and their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

using namespace eng;

namespace {

// Records the lifecycle callbacks of a probe component as "label:callback" strings and compares
// them with the order the engine promises. Probes write through this global pointer into the
// vector of the running fixture, which SetUp connects and TearDown disconnects. A test builds
// objects, drives the engine by whole frames or scene loads, and takes the strings gathered since
// the last look. The strings show both order and absence: a callback that should not run would
// appear as an extra entry.
std::vector<std::string>* g_trace = nullptr;

class Tracer : public Component {
public:
    // A "?" in a trace means the callback ran before the test could set the label.
    std::string label = "?";
    bool throwInUpdate = false;

protected:
    void awake() override { log("awake"); }
    void onEnable() override { log("enable"); }
    void start() override { log("start"); }
    void update() override {
        // Logged before the throw, so a failing update still leaves its entry.
        log("update");
        if (throwInUpdate) throw Error("boom from " + label);
    }
    void fixedUpdate() override { log("fixed"); }
    void lateUpdate() override { log("late"); }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }

private:
    void log(const char* what) {
        // The fixture's engine is destroyed after TearDown has cleared the pointer, so callbacks
        // that come while it shuts down are dropped here.
        if (g_trace) g_trace->push_back(label + ":" + what);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace = &trace;
        // At a step of 0.02 s the first frame of 1/60 s would give no fixed step, and the traces
        // below count on one in every frame.
        engine.time().fixedDeltaTime = 1.0f / 60.0f;  // one fixed step a frame
    }
    void TearDown() override { g_trace = nullptr; }
    // Empties the trace as it returns it, so the next check sees new entries alone. Tests also
    // call it just to throw away the entries of their set-up.
    std::vector<std::string> take() {
        auto t = trace;
        trace.clear();
        return t;
    }
    std::vector<std::string> trace;
    Engine engine;
};

using Trace = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, FrameOrderFromCreationToDestroy) {
    auto o = SceneObject::create("A");
    auto t = o->addComponent<Tracer>();
    // Outside a builder, creation runs as the component is added, before its fields are set.
    t->label = "A";
    EXPECT_EQ(take(), (Trace{"?:awake", "?:enable"}));
    engine.step();
    EXPECT_EQ(take(), (Trace{"A:start", "A:fixed", "A:update", "A:late"}));
    engine.step();
    // No second start: it belongs to the first frame only.
    EXPECT_EQ(take(), (Trace{"A:fixed", "A:update", "A:late"}));
    destroy(o);
    EXPECT_TRUE(o);  // still there until the end of the frame
    engine.step();
    // The frame after destroy() runs no fixed, update or late for the object; it only disables and
    // destroys it.
    EXPECT_EQ(take(), (Trace{"A:disable", "A:destroy"}));
    EXPECT_FALSE(o);
    EXPECT_FALSE(t);
}

// The labels are already in the trace, so inside a builder the callbacks wait until the fields are
// set. Each object gets awake and enable together, the parent before its child.
TEST_F(LifecycleTest, BuilderSetsFieldsBeforeCreationCallbacks) {
    engine.registerScene("S", [] {
        auto o = SceneObject::create("A");
        o->addComponent<Tracer>()->label = "A";
        auto child = SceneObject::create("B", o);
        child->addComponent<Tracer>()->label = "B";
    });
    engine.loadSceneNow("S");
    EXPECT_EQ(take(), (Trace{"A:awake", "A:enable", "B:awake", "B:enable"}));
}

TEST_F(LifecycleTest, CloneRunsCreationDuringCloningAfterTreeExists) {
    engine.resources().registerTemplate("Prefab/Thing", [] {
        auto root = SceneObject::create("Thing");
        root->addComponent<Tracer>()->label = "root";
        auto c = SceneObject::create("Child", root);
        c->addComponent<Tracer>()->label = "child";
        return root;
    });
    auto parent = SceneObject::create("Parent");
    auto clone = engine.instantiate(engine.resources().getTemplate("Prefab/Thing"), parent);
    // Both callbacks ran before instantiate returned, with the fields the factory set.
    EXPECT_EQ(take(), (Trace{"root:awake", "root:enable", "child:awake", "child:enable"}));
    EXPECT_EQ(clone->transform().parent(), parent.get());
    EXPECT_TRUE(clone->transform().find("Child"));
    EXPECT_THROW(engine.instantiate(engine.resources().getTemplate("Prefab/None")), Error);
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateStartNextFrame) {
    // Adds a Tracer to its own object from inside update, while the engine is in the middle of the
    // frame's callbacks.
    class Spawner : public Component {
    protected:
        void update() override {
            // Without the flag every frame would add another Tracer and its "?" entries would
            // spoil the second trace.
            if (!spawned) {
                spawned = true;
                object().addComponent<Tracer>()->label = "late";
            }
        }
        bool spawned = false;
    };
    auto o = SceneObject::create("A");
    o->addComponent<Spawner>();
    engine.step();
    // Created (awake/enable) at once; no start or update in the frame it was added.
    EXPECT_EQ(take(), (Trace{"?:awake", "?:enable"}));
    engine.step();
    // The first "late" is the label, so "late:late" is the lateUpdate of that component.
    EXPECT_EQ(take(), (Trace{"late:start", "late:fixed", "late:update", "late:late"}));
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivation) {
    auto o = SceneObject::create("A");
    o->setActive(false);
    // Added to an inactive object, the component does not even get awake, which leaves time to set
    // the label before activation.
    auto t = o->addComponent<Tracer>();
    t->label = "A";
    engine.step();
    EXPECT_TRUE(take().empty());
    o->setActive(true);
    EXPECT_EQ(take(), (Trace{"A:awake", "A:enable"}));
    t->setEnabled(false);
    EXPECT_EQ(take(), (Trace{"A:disable"}));
    engine.step();
    EXPECT_TRUE(take().empty());  // a disabled component does not start
    t->setEnabled(true);
    engine.step();
    // The component was disabled before its first frame, so its start is still due and comes now.
    EXPECT_EQ(take(), (Trace{"A:enable", "A:start", "A:fixed", "A:update", "A:late"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildren) {
    auto parent = SceneObject::create("P");
    auto child = SceneObject::create("C", parent);
    child->addComponent<Tracer>()->label = "C";
    take();
    parent->setActive(false);
    // The child's own flag stays set; only the state combined with its parents changes.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(take(), (Trace{"C:disable"}));
    parent->setActive(true);
    // Coming back brings enable alone, since awake has already run.
    EXPECT_EQ(take(), (Trace{"C:enable"}));
}

TEST_F(LifecycleTest, ThrowingCallbackIsLoggedAndFrameGoesOn) {
    LogCapture log;
    auto a = SceneObject::create("A")->addComponent<Tracer>();
    a->label = "A";
    a->throwInUpdate = true;
    auto b = SceneObject::create("B")->addComponent<Tracer>();
    b->label = "B";
    take();
    engine.step();
    EXPECT_TRUE(log.contains(LogLevel::Error, "boom from A"));
    auto t = take();
    EXPECT_NE(std::find(t.begin(), t.end(), "B:update"), t.end());
    // The exception costs A that one update, not the rest of its frame, and B is not affected.
    EXPECT_NE(std::find(t.begin(), t.end(), "A:late"), t.end());
}

TEST_F(LifecycleTest, DestroyedObjectsGetNoFurtherCallbacksAndChildrenGoToo) {
    auto parent = SceneObject::create("P");
    auto child = SceneObject::create("C", parent);
    auto ct = child->addComponent<Tracer>();
    ct->label = "C";
    engine.step();
    take();
    destroy(parent);
    // The mark reaches the children at once, before the frame that removes them.
    EXPECT_TRUE(child->destroying());
    engine.step();
    EXPECT_EQ(take(), (Trace{"C:disable", "C:destroy"}));
    EXPECT_FALSE(child);
    // The handle has emptied with its component, and going through an empty handle throws instead
    // of reading freed memory.
    EXPECT_THROW(ct->enabled(), NullReferenceError);
    EXPECT_EQ(engine.scene().objectCount(), 0u);
    destroy(child);  // an empty handle is ignored
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    auto o = SceneObject::create("A");
    auto t = o->addComponent<Tracer>();
    t->label = "A";
    take();
    destroy(Ref<Component>(t));
    EXPECT_FALSE(o->getComponent<Tracer>());  // already invisible to lookups
    engine.step();
    EXPECT_EQ(take(), (Trace{"A:disable", "A:destroy"}));
    EXPECT_FALSE(t);
    EXPECT_TRUE(o);
}

TEST_F(LifecycleTest, SceneLoadReplacesSceneAtEndOfFrame) {
    engine.registerScene("One", [] { SceneObject::create("One")->addComponent<Tracer>()->label = "one"; });
    engine.registerScene("Two", [] { SceneObject::create("Two")->addComponent<Tracer>()->label = "two"; });
    engine.loadSceneNow("One");
    auto one = engine.scene().find("One");
    engine.step();
    take();
    engine.loadScene("Two");
    // The request only waits: the old scene stays current until the frame ends.
    EXPECT_EQ(engine.scene().name(), "One");
    engine.step();
    auto t = take();
    // The new scene's enable is the very last entry, so the old scene's destroy came before it.
    EXPECT_EQ(t.back(), "two:enable");
    EXPECT_NE(std::find(t.begin(), t.end(), "one:destroy"), t.end());
    EXPECT_EQ(engine.scene().name(), "Two");
    EXPECT_FALSE(one);
    EXPECT_TRUE(engine.scene().find("Two"));
    // An unknown name fails at the request, not later at the end of the frame.
    EXPECT_THROW(engine.loadScene("Nowhere"), Error);
}

TEST_F(LifecycleTest, GuiPassOncePerPointerEventThenPainting) {
    struct GuiProbe : Component {
        std::vector<std::string> seen;
        void onGui(const GuiEvent& e) override {
            // Indexed by the number of the event type, so the order here must match the enum: 0 is
            // paint, 3 is up.
            const char* names[] = {"paint", "down", "drag", "up"};
            seen.push_back(std::string(names[int(e.type)]) + "@" + std::to_string(int(e.mousePosition.y)));
            EXPECT_EQ(Engine::get().currentGuiEvent(), &e);
        }
    };
    auto g = SceneObject::create("G")->addComponent<GuiProbe>();
    engine.step();
    // Drops what the first frame painted.
    g->seen.clear();
    engine.input().queue({PointerEvent::Type::Down, {10, 1180}});
    engine.input().queue({PointerEvent::Type::Down, {300, 300}, 1});
    engine.input().queue({PointerEvent::Type::Move, {10, 1170}});
    engine.input().queue({PointerEvent::Type::Up, {300, 300}, 1});
    engine.step();
    // GUI coordinates run from the top left: screen y 1180 is 100 from the top. Only the primary
    // pointer reaches the GUI.
    EXPECT_EQ(g->seen, (Trace{"down@100", "drag@110", "paint@110"}));
    EXPECT_EQ(engine.currentGuiEvent(), nullptr);
}

TEST_F(LifecycleTest, ServicesLiveOncePerEngine) {
    struct Counter {
        int n = 0;
    };
    engine.service<Counter>().n += 2;
    EXPECT_EQ(engine.service<Counter>().n, 2);
    // Both engines are alive here, so the zero shows that the count is not shared between them.
    Engine other;
    EXPECT_EQ(other.service<Counter>().n, 0);
}
