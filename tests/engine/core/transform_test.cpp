// Transforms: world and local placement, Euler angles, reparenting, sibling order.
#include <gtest/gtest.h>

#include "engine/core/engine.h"

using namespace eng;

namespace {
// Compares plain numbers with an absolute tolerance for float rounding. Angles get no wrapping
// here, so 359.9999 does not match 0.
void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, EulerAnglesRoundTripInZeroTo360) {
    Engine engine;
    auto o = SceneObject::create("O");
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-30, 0, 0}, {0, 270, 0}, {45, 180, 90}, {350, 10, 5}};
    for (const Vec3& e : cases) {
        o->transform().setLocalEulerAngles(e);
        Vec3 back = o->transform().localEulerAngles();
        // Angles read back lie in [0, 360), so the input is wrapped before comparing: -30 is
        // expected as 330, while 350 stays as it is.
        Vec3 wrapped{wrapDegrees(e.x), wrapDegrees(e.y), wrapDegrees(e.z)};
        expectNear(back, wrapped);
        EXPECT_GE(back.x, 0.0f);
        EXPECT_LT(back.y, 360.0f);
    }
    // Yaw 90 turns forward (+z) to +x; the axes are left-handed with y up.
    o->transform().setEulerAngles({0, 90, 0});
    expectNear(o->transform().forward(), {1, 0, 0});
}

TEST(Transform, ChildFollowsParentAndReparentingKeepsWorldOrLocal) {
    Engine engine;
    auto parent = SceneObject::create("P");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});
    auto child = SceneObject::create("C", parent);
    child->transform().setLocalPosition({0, 0, 1});
    // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), yaw 90 turns it to
    // (2, 0, 0), and the parent's position makes it (12, 0, 0).
    expectNear(child->transform().position(), {12, 0, 0});
    expectNear(child->transform().lossyScale(), {2, 2, 2});

    // With true the world placement is kept, so the lost parent's scale of 2 has to move into the
    // child's own local scale.
    child->transform().setParent(nullptr, true);
    expectNear(child->transform().position(), {12, 0, 0});
    expectNear(child->transform().localScale(), {2, 2, 2});

    // With false the local numbers are kept and the world placement changes: (12, 0, 0) doubles to
    // 24 along x, yaw 90 turns +x to -z, and adding 10 on x gives (10, 0, -24).
    child->transform().setParent(parent, false);
    expectNear(child->transform().localPosition(), {12, 0, 0});
    expectNear(child->transform().position(), {10 + 0, 0, -24});

    // Setting a world position under a turned and scaled parent has to go back through the
    // parent's transform to find the local one.
    child->transform().setPosition({0, 5, 0});
    expectNear(child->transform().position(), {0, 5, 0});
}

TEST(Transform, RotateAboutOwnAxisAndWorldAxis) {
    Engine engine;
    auto o = SceneObject::create("O");
    o->transform().setEulerAngles({90, 0, 0});  // forward now points down
    // Pitched down, the object's own up axis lies along world +z, so this turn swings forward from
    // straight down to +x.
    o->transform().rotate(kUp, 90, Space::Self);
    Vec3 f = o->transform().forward();
    o->transform().setEulerAngles({90, 0, 0});
    o->transform().rotate(kUp, 90, Space::World);
    Vec3 g = o->transform().forward();
    // About its own up axis the pitched object turns differently than about the world's.
    EXPECT_GT(glm::length(f - g), 0.5f);
    // Forward is parallel to the world's up axis, so turning about that axis leaves it pointing
    // straight down.
    expectNear(g, {0, -1, 0});
}

TEST(Transform, SiblingOrderAndFind) {
    Engine engine;
    auto root = SceneObject::create("Root");
    auto a = SceneObject::create("A", root);
    auto b = SceneObject::create("B", root);
    auto c = SceneObject::create("C", root);
    SceneObject::create("Deep", b);
    // The order goes from A, B, C to B, C, A. Moving C to index 0 below then gives C, B, A.
    a->transform().setAsLastSibling();
    EXPECT_EQ(root->transform().child(0), b);
    EXPECT_EQ(root->transform().child(2), a);
    EXPECT_EQ(a->transform().siblingIndex(), 2);
    c->transform().setSiblingIndex(0);
    EXPECT_EQ(root->transform().child(0), c);
    // The path starts at the children of the object searched, with a slash between levels. A
    // missing step gives an empty result, whereas a child index out of range throws.
    EXPECT_TRUE(root->transform().find("B/Deep"));
    EXPECT_FALSE(root->transform().find("B/Nope"));
    EXPECT_THROW(root->transform().child(5), Error);
    // No cycles.
    root->transform().setParent(b);
    EXPECT_EQ(root->transform().parent(), nullptr);
}

TEST(Components, LookupsOnObjectChildrenAndScene) {
    struct Marker : Component {};
    struct Other : Component {};
    Engine engine;
    auto root = SceneObject::create("Root");
    auto hidden = SceneObject::create("Hidden", root);
    hidden->addComponent<Marker>();
    // The inactive object comes first among the children, so the lookups below find the shown
    // marker only if they skip inactive objects. Passing true counts both.
    hidden->setActive(false);
    auto shown = SceneObject::create("Shown", root);
    auto m = shown->addComponent<Marker>();
    EXPECT_FALSE(root->getComponent<Marker>());
    EXPECT_EQ(root->getComponentInChildren<Marker>(), m);
    EXPECT_EQ(root->getComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->getComponentsInChildren<Marker>(true).size(), 2u);
    // The search towards the parents starts at the object itself, which is why its own marker is
    // found.
    EXPECT_EQ(shown->getComponentInParent<Marker>(), m);
    EXPECT_EQ(engine.findObjectOfType<Marker>(), m);
    EXPECT_FALSE(engine.findObjectOfType<Other>());
    // A reference to the base type can be narrowed again with as(), which comes back empty when
    // the component is of another type.
    Ref<Component> asBase = m;
    EXPECT_TRUE(asBase.as<Marker>());
    EXPECT_FALSE(asBase.as<Other>());
}
