// The physics world: ray casts against moved and switched-off colliders, bodies falling to rest,
// contact callbacks, sleep on static parts, ray-blind colliders, kinematic bodies and forces.
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"

namespace eng {
namespace {

// Gives each test a fresh engine with an empty scene "S" already loaded, plus an empty "Other" to
// switch to. Only one engine lives during such a test, so static calls like SceneObject::create
// and Physics::raycast find it without a WorkScope. The helpers build box colliders and reduce a
// ray cast to the object it met.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.registerScene("S", [] {});
        engine.registerScene("Other", [] {});
        engine.loadSceneNow("S");
    }
    // The position is set after parenting and in world space, so a child that needs a local place
    // must set it afterwards. Sizes are full edge lengths: a unit box at z = 3 spans 2.5 to 3.5.
    Ref<BoxCollider> box(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1},
                         const Ref<SceneObject>& parent = {}) {
        auto o = parent ? SceneObject::create(name, parent) : SceneObject::create(name);
        o->transform().setPosition(pos);
        auto c = o->addComponent<BoxCollider>();
        c->setSize(size);
        return c;
    }
    // Gives the nearest object hit within max, or an empty Ref on a miss, so tests can compare the
    // result or check it as a bool.
    Ref<SceneObject> hitObject(const Ray& ray, float max = kInfiniteDistance) {
        RaycastHit hit;
        return Physics::raycast(ray, hit, max) ? hit.object : Ref<SceneObject>();
    }
    Engine engine;
};

// Records contacts of its object.
class ContactLog : public Component, public CollisionListener {
public:
    std::vector<std::string> entered, exited;
    // Optional extra work inside the callback, such as destroying objects in the middle of a step;
    // left empty, contacts are only noted.
    std::function<void(const Collision&)> onEnter;
    // The name is stored before onEnter runs, because onEnter may destroy the other object or this
    // log's own; nothing of either is used after it.
    void onCollisionEnter(const Collision& c) override {
        entered.push_back(c.other->name());
        if (onEnter) onEnter(c);
    }
    void onCollisionExit(const Collision& c) override { exited.push_back(c.other->name()); }
};

// No frame runs anywhere in this test, so each ray cast has to pick up the current transforms by
// itself, including those a child inherits from its parent.
TEST_F(PhysicsTest, RayThroughTheScreenPointOfAChildColliderOfATurnedParentHitsThatChild) {
    auto camObj = SceneObject::create("Camera");
    camObj->transform().setPosition({0, 0, -10});
    auto cam = camObj->addComponent<Camera>();

    auto parent = SceneObject::create("Ball");
    // The quarter turn about x carries the children's local z offsets of 1.5 and -1.5 onto the
    // world's y axis, so on screen they stand apart instead of one behind the other.
    parent->transform().setEulerAngles({-90, 0, 0});
    auto front = box("Sphere01_01", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, parent);
    // Replaces the world position given by box() with one relative to the turned parent.
    front->transform().setLocalPosition({1, 0, 1.5f});
    auto back = box("Sphere01_05", {0, 0, 0}, {0.5f, 0.5f, 0.5f}, parent);
    back->transform().setLocalPosition({1, 0, -1.5f});

    // Projects the collider's centre to the screen and back to a ray, the way a tap on it would be
    // aimed.
    auto aim = [&](const Ref<BoxCollider>& c) {
        return cam->screenPointToRay(cam->worldToScreenPoint(c->transform().position()));
    };
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(aim(front), hit));
    EXPECT_EQ(hit.collider, Ref<Collider>(front));
    EXPECT_EQ(hit.object->name(), "Sphere01_01");
    EXPECT_EQ(hit.object->transform().parentRef()->name(), "Ball");
    EXPECT_NEAR(hit.distance, glm::length(hit.point - aim(front).origin), 1e-3f);

    // Turn the parent by code: the world sees the children where they are now, not where they were.
    Vec3 before = front->transform().position();
    parent->transform().rotate(Vec3(0, 1, 0), 90, Space::World);
    // Guards the checks below: the local x offset of 1 swings a quarter turn about the world's y
    // axis, which moves the child by about 1.41. Had it barely moved, a stale collider could still
    // be hit.
    ASSERT_GT(glm::length(front->transform().position() - before), 1.0f);
    EXPECT_EQ(hitObject(aim(front)), front->objectRef());
    EXPECT_EQ(hitObject(aim(back)), back->objectRef());
    parent->transform().setPosition({0, 0, 100});
    // The children now lie around z = 100, some 110 from the camera at z = -10, so a ray of length
    // 50 through the old spot must find nothing there.
    EXPECT_FALSE(hitObject(cam->screenPointToRay(cam->worldToScreenPoint(before)), 50));
}

TEST_F(PhysicsTest, ASwitchedOffColliderIsNotHitAndTheOneBehindItIs) {
    auto nearBox = box("Near", {0, 0, 3});
    auto farBox = box("Far", {0, 0, 8});
    Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(hitObject(ray)->name(), "Near");

    // Disabling the component and deactivating its object both have to act on the very next ray,
    // with no frame between; destroying is given one frame to take effect.
    nearBox->setEnabled(false);
    EXPECT_EQ(hitObject(ray)->name(), "Far");
    nearBox->setEnabled(true);
    EXPECT_EQ(hitObject(ray)->name(), "Near");

    nearBox->object().setActive(false);
    EXPECT_EQ(hitObject(ray)->name(), "Far");
    nearBox->object().setActive(true);

    destroy(nearBox->objectRef());
    engine.runFrames(1);
    EXPECT_EQ(hitObject(ray)->name(), "Far");
    // Passed as a component, so this takes away the collider rather than the object; the ray must
    // then find nothing at all.
    destroy(Ref<Component>(farBox));
    engine.runFrames(1);
    EXPECT_FALSE(hitObject(ray));
}

TEST_F(PhysicsTest, AllHitsRayReturnsEveryHitWithinTheDistanceNearestFirst) {
    // Made out of order, so the expected A, B, C can only come from sorting by distance. "Aside"
    // spans x from 2.5 to 3.5 and is missed by a ray along x = 0.
    box("C", {0, 0, 8});
    box("A", {0, 0, 2});
    box("B", {0, 0, 5});
    box("Aside", {3, 0, 5});
    Ray ray({0, 0, 0}, {0, 0, 1});

    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) out.push_back(h.object->name());
        return out;
    };
    auto all = Physics::raycastAll(ray);
    EXPECT_EQ(names(all), (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(all.size(), 3u);
    // Distances run to the entry face, not the centre: the box at z = 2 is entered at 2 - 0.5 =
    // 1.5, and the normal there points back at the origin.
    EXPECT_NEAR(all[0].distance, 1.5f, 1e-3f);
    EXPECT_NEAR(all[1].distance, 4.5f, 1e-3f);
    EXPECT_NEAR(all[0].normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(all[2].point.z, 7.5f, 1e-3f);
    // The limit applies to the entry point: B is entered at 4.5 and kept, C at 7.5 and dropped. A
    // limit of 1 ends short of A's face at 1.5.
    EXPECT_EQ(names(Physics::raycastAll(ray, 6.0f)), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(Physics::raycastAll(ray, 1.0f).empty());
    EXPECT_FALSE(Physics::raycast(ray, 1.0f));
}

TEST_F(PhysicsTest, ShapesAreScaledPlacedByTheirCentreAndMeshesAreHullHits) {
    // Each shape is added at the origin and met by a ray from z = -10, so the expected entry is 10
    // plus the z of its near face.
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> add;
        float expectedEntry;  // distance from the ray origin at z = -10
    };
    const Case cases[] = {
        {"sphere scaled",
         [](SceneObject& o) {
             // The object's scale multiplies the radius: 0.5 * 3 = 1.5, so the near side is at z =
             // -1.5 and the distance 8.5.
             o.addComponent<SphereCollider>()->setRadius(0.5f);
             o.transform().setLocalScale({3, 3, 3});
         },
         8.5f},
        {"box with centre",
         [](SceneObject& o) {
             // The centre shifts the box within its object: its near face is at 2 - 0.5 = 1.5,
             // hence 11.5.
             o.addComponent<BoxCollider>()->setCenter({0, 0, 2});
         },
         11.5f},
        {"capsule along z",
         [](SceneObject& o) {
             auto c = o.addComponent<CapsuleCollider>();
             c->setDirection(CapsuleCollider::Axis::Z);
             // The height counts the round caps: half of 4 lies on each side of the centre, so
             // entry is at z = -2. Caps added on top of the height would bring it nearer than 8.
             c->setHeight(4);
         },
         8.0f},
        {"convex mesh", [](SceneObject& o) { o.addComponent<MeshCollider>()->setMesh(meshes::sphere(1.0f, 32, 16)); },
         9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = SceneObject::create(c.name);
        c.add(*o);
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast(Ray({0, 0, -10}, {0, 0, 1}), hit));
        EXPECT_EQ(hit.object, o);
        // The tolerance leaves room for the mesh sphere, whose flat facets lie slightly inside its
        // radius of 1.
        EXPECT_NEAR(hit.distance, c.expectedEntry, 0.05f);
        destroy(o);
        // Lets the destroyed shape go before the next case, which puts its own at the same spot in
        // the way of the same ray.
        engine.runFrames(1);
    }
}

TEST_F(PhysicsTest, DroppedBodyComesToRestOnTheFloorAndRaisesCollisionEnterOncePerContactStart) {
    // Centre -0.5 and height 1 put the floor's top at y = 0, so a unit box rests with its centre
    // at 0.5.
    auto floor = box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto floorLog = floor->object().addComponent<ContactLog>();
    auto ball = SceneObject::create("Item");
    ball->transform().setPosition({0, 3, 0});
    ball->addComponent<BoxCollider>();
    auto body = ball->addComponent<Rigidbody>();
    auto ballLog = ball->addComponent<ContactLog>();

    engine.runFrames(240);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    // Both sides of the pair hear of the contact, each with the other's name, and only once though
    // the box then lies there for many steps.
    EXPECT_EQ(ballLog->entered, std::vector<std::string>{"Floor"});
    EXPECT_EQ(floorLog->entered, std::vector<std::string>{"Item"});
    EXPECT_TRUE(ballLog->exited.empty());

    // Lifted off and dropped again: a second contact start.
    ball->transform().setPosition({0, 2, 0});
    // Moving a body leaves its velocity as a separate matter, so it is cleared to make the second
    // drop start from rest.
    body->setVelocity({0, 0, 0});
    engine.runFrames(10);
    EXPECT_EQ(ballLog->exited, std::vector<std::string>{"Floor"});
    engine.runFrames(120);
    EXPECT_EQ(ballLog->entered.size(), 2u);
    EXPECT_EQ(floorLog->entered.size(), 2u);
}

TEST_F(PhysicsTest, AListenerAddedDuringAContactHearsOnlyContactsThatBeginLater) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto ball = SceneObject::create("Item");
    ball->transform().setPosition({0, 3, 0});
    ball->addComponent<BoxCollider>();
    ball->addComponent<Rigidbody>();
    // Resting on the floor while nobody in the world listens.
    engine.runFrames(240);

    auto log = ball->addComponent<ContactLog>();
    engine.runFrames(10);
    // A contact already there when the listener arrives is its starting state, not news. It is
    // known all the same: lifting the ball below still reports the exit.
    EXPECT_TRUE(log->entered.empty());

    ball->transform().setPosition({0, 2, 0});
    engine.runFrames(10);
    EXPECT_EQ(log->exited, std::vector<std::string>{"Floor"});
    engine.runFrames(120);
    EXPECT_EQ(log->entered, std::vector<std::string>{"Floor"});

    // Without listeners nothing is tracked; a new listener starts from what touches then.
    destroy(log);
    // Gives the destroyed log time to go, so that the lift and the landing that follow happen with
    // nobody listening.
    engine.runFrames(2);
    ball->transform().setPosition({0, 2, 0});
    engine.runFrames(120);
    auto again = ball->addComponent<ContactLog>();
    engine.runFrames(10);
    EXPECT_TRUE(again->entered.empty());
    // The parting that took place unheard must not be delivered late to the new listener.
    EXPECT_TRUE(again->exited.empty());
}

TEST_F(PhysicsTest, ACollisionCallbackMayDestroyWhatItTouched) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto drop = [&](float x) {
        auto o = SceneObject::create("Item");
        o->transform().setPosition({x, 1, 0});
        o->addComponent<SphereCollider>();
        o->addComponent<Rigidbody>();
        return o->addComponent<ContactLog>();
    };
    // Equal bodies dropped from the same height land in the same step, so b's callback is still
    // due when a's destroys the floor and a's own object.
    auto a = drop(0), b = drop(3);
    a->onEnter = [&](const Collision& c) {
        EXPECT_EQ(c.collider->object().name(), "Floor");
        destroy(c.other);
        destroy(a->objectRef());
    };
    // Set up before the frames run, so that an error logged during the callbacks fails the test
    // even if the positions come out right.
    LogCapture log;
    engine.runFrames(120);
    EXPECT_FALSE(a);
    EXPECT_EQ(b->entered.size(), 1u) << "the other body's callback still ran in the same step";
    EXPECT_LT(b->transform().position().y, -1.0f) << "the floor is gone: it falls through";
    for (auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    auto mover = box("Mover", {0, 0, 0});
    auto body = mover->object().addComponent<Rigidbody>();
    body->setIsKinematic(true);
    engine.runFrames(30);
    EXPECT_NEAR(mover->transform().position().y, 0.0f, 1e-6f) << "gravity does not move it";

    mover->transform().setPosition({5, 0, 0});
    // The collider is found at its new place and gone from the old one before a frame has run.
    EXPECT_EQ(hitObject(Ray({5, 0, -5}, {0, 0, 1})), mover->objectRef());
    EXPECT_FALSE(hitObject(Ray({0, 0, -5}, {0, 0, 1})));

    // Without gravity the target floats in place, so a change of its z can only come from the
    // push.
    Physics::setGravity({0, 0, 0});
    auto target = box("Target", {5, 0, 2});
    auto tb = target->object().addComponent<Rigidbody>();
    for (int i = 0; i < 30; ++i) {
        // 30 moves of 0.05 add up to 1.5 and bring the mover's front face from 0.5 to 2.0. The
        // target's near face began at 1.5, so it has to give way by about 0.5, from 2 to around
        // 2.5.
        mover->transform().translate({0, 0, 0.05f}, Space::World);
        engine.runFrames(1);
    }
    EXPECT_GT(target->transform().position().z, 2.2f) << "the kinematic body pushed the dynamic one";
    EXPECT_NEAR(mover->transform().position().z, 1.5f, 1e-4f) << "and was not pushed back";

    body->setIsKinematic(false);
    body->setVelocity({0, 0, -1});
    engine.runFrames(30);
    EXPECT_LT(mover->transform().position().z, 1.5f) << "made dynamic, it moves by itself";
}

TEST_F(PhysicsTest, ForceModesChangeVelocityOnceByTheirRule) {
    Physics::setGravity({0, 0, 0});
    // The expected values for Force and Acceleration are proportional to this step, so it is fixed
    // here rather than left to the default.
    Time::setFixedDeltaTime(0.02f);
    struct Case {
        ForceMode mode;
        Vec3 input;
        float expectedVz;
    };
    // mass 2; a force acts for one fixed step of 0.02 s.
    const Case cases[] = {{ForceMode::Force, {0, 0, 100}, 1.0f},
                          {ForceMode::Acceleration, {0, 0, 50}, 1.0f},
                          {ForceMode::Impulse, {0, 0, 10}, 5.0f},
                          {ForceMode::VelocityChange, {0, 0, 3}, 3.0f}};
    float x = 0;
    for (const Case& c : cases) {
        auto o = SceneObject::create("Body");
        // Earlier bodies stay in the world, so each new one starts 5 further along x; they move
        // along z and do not meet.
        o->transform().setPosition({x += 5, 0, 0});
        o->addComponent<SphereCollider>();
        auto rb = o->addComponent<Rigidbody>();
        rb->setMass(2);
        rb->addForce(c.input, c.mode);
        // Several frames follow a single addForce: a force that went on acting in later steps
        // would overshoot the expected speed.
        engine.runFrames(10);
        EXPECT_NEAR(rb->velocity().z, c.expectedVz, 1e-3f) << static_cast<int>(c.mode);
    }
}

TEST_F(PhysicsTest, ADynamicBodyMovedByCodeIsTeleportedAndGravityCanBeOff) {
    auto o = SceneObject::create("Body");
    o->addComponent<SphereCollider>();
    auto rb = o->addComponent<Rigidbody>();
    rb->setUseGravity(false);
    engine.runFrames(30);
    EXPECT_NEAR(o->transform().position().y, 0.0f, 1e-5f);
    o->transform().setPosition({0, 10, 0});
    // The position set by code must win over the simulated one: the body is taken to y = 10 and
    // stays there, instead of being written back to 0.
    engine.runFrames(1);
    EXPECT_NEAR(o->transform().position().y, 10.0f, 1e-4f);
    EXPECT_EQ(hitObject(Ray({0, 10, -5}, {0, 0, 1})), o);
    rb->setUseGravity(true);
    engine.runFrames(30);
    EXPECT_LT(o->transform().position().y, 9.0f);
}

TEST_F(PhysicsTest, LoadingAnotherSceneStartsAnEmptyWorld) {
    box("Old", {0, 0, 3});
    EXPECT_TRUE(Physics::raycast(Ray({0, 0, 0}, {0, 0, 1})));
    engine.loadSceneNow("Other");
    EXPECT_FALSE(Physics::raycast(Ray({0, 0, 0}, {0, 0, 1})));
    EXPECT_EQ(Physics::world().colliderCount(), 0u);
}

TEST_F(PhysicsTest, AWorldIsMadeOnlyWhenASceneNeedsOneAndGravityOutlivesIt) {
    auto& system = PhysicsSystem::of(engine);
    // existingWorld() only looks. Physics::world() is avoided in this test, since asking for the
    // world could itself bring one into being.
    EXPECT_EQ(system.existingWorld(), nullptr);
    // Set while there is no world yet, and read again at the end after one has come and gone, so
    // the value has to be kept outside the world.
    Physics::setGravity({0, -3, 0});
    box("Thing", {0, 0, 3});
    ASSERT_NE(system.existingWorld(), nullptr);

    // Unloading drops the world without making another, even while the old objects go.
    engine.loadSceneNow("Other");
    EXPECT_EQ(system.existingWorld(), nullptr);
    engine.runFrames(3);
    EXPECT_EQ(system.existingWorld(), nullptr);
    EXPECT_EQ(Physics::gravity(), Vec3(0, -3, 0));
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(PhysicsTest, ABodyFallsAsleepOnAStaticFloorAndWakesWhenTheFloorIsMovedAway) {
    auto floor = box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    auto item = SceneObject::create("Item");
    item->transform().setPosition({0, 1, 0});
    item->addComponent<BoxCollider>();
    auto body = item->addComponent<Rigidbody>();
    // With a listener present contacts are tracked, and that tracking must not keep the body
    // awake.
    item->addComponent<ContactLog>();
    engine.runFrames(300);
    ASSERT_TRUE(body->isSleeping());

    // The floor is 20 deep, so moved 40 along z it no longer reaches under the item. A sleeping
    // body is not simulated, so the move itself has to wake it.
    floor->object().transform().setPosition({0, -0.5f, 40});
    engine.runFrames(30);
    EXPECT_FALSE(body->isSleeping());
    EXPECT_LT(item->transform().position().y, 0.0f);
}

TEST_F(PhysicsTest, AHeapAsleepOnAStaticFloorCostsNoPairTestNoPoseAndNoEvent) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    std::vector<Ref<Rigidbody>> bodies;
    for (int i = 0; i < 27; ++i) {
        auto item = SceneObject::create("Item");
        // Fills a 3 x 3 x 3 block: i % 3 gives x, i / 9 the layer and i / 3 % 3 gives z. For i =
        // 14 that is column 2, layer 1, row 1: (2.1, 1.55, 1.05). The spacing leaves 0.05 between
        // unit boxes, so the upper layers really fall.
        item->transform().setPosition({float(i % 3) * 1.05f, 0.5f + float(i / 9) * 1.05f, float(i / 3 % 3) * 1.05f});
        item->addComponent<BoxCollider>();
        bodies.push_back(item->addComponent<Rigidbody>());
        item->addComponent<ContactLog>();
    }
    PhysicsWorld& world = Physics::world();
    world.countPairs(true);
    engine.runFrames(3);
    EXPECT_GT(world.lastStep().pairsTested, 0u) << "a falling heap is worked on";
    auto asleep = [&] {
        return std::all_of(bodies.begin(), bodies.end(), [](const Ref<Rigidbody>& b) { return b->isSleeping(); });
    };
    // Stops as soon as all sleep; 600 steps is only the bound that keeps a restless heap from
    // looping for ever.
    for (int i = 0; i < 600 && !asleep(); ++i) engine.step();
    ASSERT_TRUE(asleep());
    for (int i = 0; i < 30; ++i) {
        engine.step();
        // lastStep() is read after every single step, so work done in just one of the 30 would be
        // seen.
        EXPECT_EQ(world.lastStep().pairsTested, 0u);
        EXPECT_EQ(world.lastStep().posesWritten, 0);
        EXPECT_EQ(world.lastStep().contactEvents, 0);
    }
    // Woken, it is worked on again and its poses come back.
    bodies.back()->addForce({0, 0, 200}, ForceMode::Impulse);
    engine.runFrames(3);
    // An impulse on one body is enough to end the idle state, with nothing else told to wake.
    EXPECT_GT(world.lastStep().pairsTested, 0u);
    EXPECT_GT(world.lastStep().posesWritten, 0);
}

TEST_F(PhysicsTest, AColliderThatIgnoresRaycastsStopsBodiesButNotRays) {
    auto glass = box("Glass", {0, 0, 0}, {4, 1, 4});
    glass->setIgnoresRaycasts(true);
    box("Behind", {0, -5, 0}, {4, 1, 4});
    EXPECT_EQ(hitObject(Ray({0, 10, 0}, {0, -1, 0}))->name(), "Behind");
    auto all = Physics::raycastAll(Ray({0, 10, 0}, {0, -1, 0}));
    // raycastAll has to leave the glass out too, not merely rank it lower.
    ASSERT_EQ(all.size(), 1u);

    auto item = SceneObject::create("Item");
    item->transform().setPosition({0, 2, 0});
    item->addComponent<SphereCollider>()->setRadius(0.5f);
    item->addComponent<Rigidbody>();
    engine.runFrames(120);
    // The glass has its top at y = 0.5, and the sphere's radius adds 0.5. Falling through would
    // take it down to "Behind", whose top is at -4.5.
    EXPECT_NEAR(item->transform().position().y, 1.0f, 0.05f);
    EXPECT_EQ(hitObject(Ray({0, 10, 0}, {0, -1, 0}))->name(), "Item");
}

TEST_F(PhysicsTest, ABallRollingAcrossTheFloorTouchesItOnce) {
    auto floorLog = box("Floor", {0, -0.5f, 0}, {40, 1, 40})->object().addComponent<ContactLog>();
    auto ball = SceneObject::create("Ball");
    // Starts with its underside exactly at the floor's top, so one touch begins at the start and
    // should last the whole way.
    ball->transform().setPosition({-10, 0.5f, 0});
    ball->addComponent<SphereCollider>()->setRadius(0.5f);
    auto body = ball->addComponent<Rigidbody>();
    body->setVelocity({6, 0, 0});
    engine.runFrames(180);
    EXPECT_GT(ball->transform().position().x, -5.0f);
    EXPECT_EQ(floorLog->entered, std::vector<std::string>{"Ball"});
    // Rolling keeps changing which points touch; that must count as one lasting contact between
    // the two objects, not as partings and new touches.
    EXPECT_TRUE(floorLog->exited.empty());
}

// A sleeping pile's pairs are not looked at again; what wakes, moves or is built again is.
TEST_F(PhysicsTest, ASleepingTowerKeepsItsTouchesAndPartsWhereItIsMovedOrBuiltAgain) {
    struct Case {
        const char* name;
        std::function<void(std::vector<Ref<SceneObject>>&, Ref<BoxCollider>&)> change;
        std::vector<std::vector<std::string>> exited;  // floor, bottom, middle, top
    } cases[] = {
        {"left alone", [](auto&, auto&) {}, {{}, {}, {}, {}}},
        {"the top lifted off",
         [](auto& tower, auto&) {
             // Set down beside the tower with its underside at 0.1, it then drops onto the floor.
             // That makes a new touch, which is why this case is left out of the count of entries
             // below.
             tower[2]->transform().setPosition({5, 0.6f, 0});
         },
         {{}, {}, {"Top"}, {"Middle"}}},
        {"the floor dropped away",
         [](auto&, auto& floor) {
             floor->object().transform().setPosition({0, -0.5f, 40});
         },
         {{"Bottom"}, {"Floor", "Middle"}, {"Bottom"}, {}}},
        {"the floor built again smaller, out from under it",
         [](auto&, auto& floor) {
             // The tower is still above the floor after this line alone; the new centre then puts
             // the floor at x from 4.5 to 5.5, clear of the tower's -0.5 to 0.5. No step runs
             // between the two, so only the final shape counts.
             floor->setSize({1, 1, 1});
             floor->setCenter({5, 0, 0});
         },
         {{"Bottom"}, {"Floor"}, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading the scene again clears away the previous case's tower and gives this one an
        // empty world.
        engine.loadSceneNow("S");
        auto floor = box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        std::vector<Ref<ContactLog>> logs{floor->object().addComponent<ContactLog>()};
        std::vector<Ref<SceneObject>> tower;
        std::vector<Ref<Rigidbody>> bodies;
        for (const char* name : {"Bottom", "Middle", "Top"}) {
            auto o = SceneObject::create(name);
            // Centres at 0.5, 1.5 and 2.5 stack the unit boxes face to face, so they settle
            // without a fall.
            o->transform().setPosition({0, 0.5f + float(tower.size()) * 1.0f, 0});
            o->addComponent<BoxCollider>();
            bodies.push_back(o->addComponent<Rigidbody>());
            // logs begins with the floor, so tower[i] belongs to logs[i + 1], the order that the
            // exited lists follow.
            logs.push_back(o->addComponent<ContactLog>());
            tower.push_back(o);
        }
        for (int i = 0; i < 600 && !bodies[2]->isSleeping(); ++i) engine.step();
        ASSERT_TRUE(std::all_of(bodies.begin(), bodies.end(), [](auto& b) { return b->isSleeping(); }));
        for (auto& log : logs) ASSERT_TRUE(log->exited.empty());
        // The floor's and the middle box's logs together see each of the three joints: floor to
        // bottom, bottom to middle and middle to top.
        const size_t enteredBefore = logs[0]->entered.size() + logs[2]->entered.size();

        c.change(tower, floor);
        engine.runFrames(120);
        for (size_t i = 0; i < logs.size(); ++i) EXPECT_EQ(logs[i]->exited, c.exited[i]) << i;
        // Only the case left alone passes this condition. There, sleeping through 120 frames must
        // not announce the old touches again.
        if (c.exited[0].empty() && c.exited[3].empty()) {
            EXPECT_EQ(logs[0]->entered.size() + logs[2]->entered.size(), enteredBefore);
        }
    }
}

// Bullet keeps points for a sphere from about 0.01 away; the touch begins only within 0.001.
TEST_F(PhysicsTest, ABallLoweredSlowlyIsToldOfTheFloorWhenItTouchesNotWhenItComesNear) {
    auto floorLog = box("Floor", {0, -0.5f, 0}, {20, 1, 20})->object().addComponent<ContactLog>();
    auto ball = SceneObject::create("Ball");
    ball->transform().setPosition({0, 0.56f, 0});
    ball->addComponent<SphereCollider>()->setRadius(0.5f);
    auto body = ball->addComponent<Rigidbody>();
    body->setUseGravity(false);
    auto log = ball->addComponent<ContactLog>();
    // The ball starts with a gap of 0.06 and sinks 0.002 a step, so it needs about 30 steps; the
    // loop allows 60. On the way it spends several steps nearer than 0.01 but not yet touching.
    constexpr float kDt = 0.02f, kStepDown = 0.002f;
    float gap = 0;
    for (int i = 0; i < 60 && log->entered.empty(); ++i) {
        // Set again before every step, so that the ball keeps the same slow pace whatever the last
        // step did to its velocity.
        body->setVelocity({0, -kStepDown / kDt, 0});
        // Steps the world directly, so one pass of the loop is exactly one step of kDt.
        Physics::world().step(kDt);
        gap = ball->transform().position().y - 0.5f;
    }
    EXPECT_EQ(log->entered, std::vector<std::string>{"Floor"});
    EXPECT_EQ(floorLog->entered, std::vector<std::string>{"Ball"});
    // The bound is 0.003: the touching distance plus one step of travel. A touch announced when
    // the points first appear, near 0.01, would fail it.
    EXPECT_LT(gap, 0.001f + kStepDown) << "told only once it touched";
    engine.runFrames(30);
    EXPECT_EQ(log->entered.size(), 1u);
    EXPECT_TRUE(log->exited.empty());
}

// Each engine's world tells its own listeners, and one taken down mid-contact leaves the other
// working.
TEST(PhysicsWorlds, TwoWorldsAtOnceTellTheirOwnListeners) {
    struct World {
        // Declared first and so destroyed last: the Refs below go before the engine that their
        // objects belong to.
        std::unique_ptr<Engine> engine = std::make_unique<Engine>();
        Ref<ContactLog> floor, item;
        Ref<SceneObject> itemObject;
    };
    auto build = [](World& w, const char* item, float height) {
        // With two engines alive none is current by itself, so the static SceneObject::create
        // calls need this scope to reach the right one.
        Engine::WorkScope scope(*w.engine);
        w.engine->registerScene("S", [] {});
        w.engine->loadSceneNow("S");
        auto floor = SceneObject::create("Floor");
        floor->transform().setPosition({0, -0.5f, 0});
        floor->addComponent<BoxCollider>()->setSize({20, 1, 20});
        w.floor = floor->addComponent<ContactLog>();
        w.itemObject = SceneObject::create(item);
        w.itemObject->transform().setPosition({0, height, 0});
        w.itemObject->addComponent<BoxCollider>();
        w.itemObject->addComponent<Rigidbody>();
        w.item = w.itemObject->addComponent<ContactLog>();
    };
    World a, b;
    build(a, "A", 2.0f);
    // A different name and drop height from a's, so the landings come at different times and a
    // contact told to the wrong world would show.
    build(b, "B", 4.0f);
    for (int i = 0; i < 240; ++i) {
        a.engine->step();
        b.engine->step();
    }
    EXPECT_EQ(a.floor->entered, std::vector<std::string>{"A"});
    EXPECT_EQ(a.item->entered, std::vector<std::string>{"Floor"});
    EXPECT_EQ(b.floor->entered, std::vector<std::string>{"B"});
    EXPECT_EQ(b.item->entered, std::vector<std::string>{"Floor"});

    // At this moment b's item is still resting on its floor, so its world goes down with a contact
    // in force.
    b.engine.reset();
    {
        Engine::WorkScope scope(*a.engine);
        a.itemObject->transform().setPosition({0, 2, 0});
    }
    a.engine->runFrames(120);
    EXPECT_EQ(a.item->exited, std::vector<std::string>{"Floor"});
    // The second "Floor" is the landing after b was gone: a's world still detects contacts and
    // tells its listeners.
    EXPECT_EQ(a.item->entered, (std::vector<std::string>{"Floor", "Floor"}));
}

}  // namespace
}  // namespace eng
