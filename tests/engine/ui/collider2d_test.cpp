// 2D colliders in screen pixels and the point query over them.
#include "engine/ui/collider2d.h"

#include "tests/engine/ui/ui_fixture.h"

using namespace eng;
using uitest::element;

namespace {

// Places box, circle and polygon colliders around the screen centre, (360, 640), and probes them
// with points in screen pixels. One test checks which colliders a point query returns and in what
// order, the other checks how a single shape follows its transform. Neither test steps the engine
// after building the scene, so the queries have to work from the current transforms, enabled flags
// and active flags.
class Colliders : public uitest::UiTest {};

TEST_F(Colliders, PointQueryReturnsEveryOverlapTopmostFirst) {
    Ref<BoxCollider2D> tree;
    Ref<CircleCollider2D> ornament;
    Ref<PolygonCollider2D> trash;
    Ref<BoxCollider2D> outside;
    build([&] {
        auto canvas = Canvas::create();
        auto t = element("Tree", canvas->objectRef(), {0, 0}, {400, 600});
        tree = t->addComponent<BoxCollider2D>();
        tree->size = {400, 600};
        auto o = element("Ornament", canvas->objectRef(), {0, 0}, {50, 50});
        ornament = o->addComponent<CircleCollider2D>();
        ornament->radius = 25;
        auto tr = element("Trash", canvas->objectRef(), {0, 0}, {100, 100});
        trash = tr->addComponent<PolygonCollider2D>();
        // A triangle with its wide side down: its half-width shrinks from 50 at y = -50 to 0 at y
        // = 50.
        trash->points = {{-50, -50}, {50, -50}, {0, 50}};
        // Under a canvas drawn first, so it is below the others.
        outside = SceneObject::create("Loose")->addComponent<BoxCollider2D>();
        outside->object().transform().setPosition({360, 640, 0});
        outside->size = {10, 10};
    });
    auto hits = Physics2D::overlapPointAll({360, 640});
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0], Ref<Collider2D>(trash));
    EXPECT_EQ(hits[1], Ref<Collider2D>(ornament));
    EXPECT_EQ(hits[2], Ref<Collider2D>(tree));
    EXPECT_EQ(hits[3], Ref<Collider2D>(outside));
    EXPECT_EQ(Physics2D::overlapPoint({360, 640}), Ref<Collider2D>(trash));

    // Far from the centre only the tree is hit.
    EXPECT_EQ(Physics2D::overlapPointAll({360 + 150, 640 + 250}).size(), 1u);
    // Inside the triangle's wide base, outside the circle.
    auto low = Physics2D::overlapPointAll({360 + 10, 640 - 40});
    // At y = -40 the triangle's half-width is 45, so x = 10 is inside. The circle misses because
    // the point is about 41 from its centre and the radius is 25. The loose box reaches only 5
    // each way.
    ASSERT_EQ(low.size(), 2u);
    EXPECT_EQ(low[0], Ref<Collider2D>(trash));
    EXPECT_EQ(low[1], Ref<Collider2D>(tree));
    // A disabled component and an inactive object must both drop out of the query, which leaves
    // the tree and the loose box.
    trash->setEnabled(false);
    ornament->object().setActive(false);
    EXPECT_EQ(Physics2D::overlapPointAll({360, 640}).size(), 2u);
}

TEST_F(Colliders, ShapesFollowOffsetScaleAndRotation) {
    Ref<SceneObject> o;
    Ref<BoxCollider2D> box;
    Ref<CircleCollider2D> circle;
    build([&] {
        auto canvas = Canvas::create();
        o = element("Item", canvas->objectRef(), {0, 0}, {10, 10});
        box = o->addComponent<BoxCollider2D>();
        box->size = {100, 20};
        // The box now spans x 0 to 100 and y -10 to 10 from the object's centre.
        box->offset = {50, 0};
        circle = o->addComponent<CircleCollider2D>();
        circle->radius = 10;
        circle->offset = {0, 100};
    });
    Vec2 c{360, 640};
    EXPECT_TRUE(box->overlapPoint(c + Vec2(99, 0)));
    EXPECT_FALSE(box->overlapPoint(c + Vec2(-1, 0)));
    EXPECT_TRUE(circle->overlapPoint(c + Vec2(0, 109)));

    // Scale applies to offset and size alike: the box spans x 0 to 200 and y -30 to 30.
    o->transform().setLocalScale({2, 3, 1});
    EXPECT_TRUE(box->overlapPoint(c + Vec2(199, 29)));
    EXPECT_FALSE(box->overlapPoint(c + Vec2(201, 0)));
    // Circle: centre moves with the y scale, radius takes the larger scale.
    EXPECT_TRUE(circle->overlapPoint(c + Vec2(29, 300)));
    EXPECT_FALSE(circle->overlapPoint(c + Vec2(31, 300)));

    o->transform().setLocalScale({1, 1, 1});
    o->transform().setLocalEulerAngles({0, 0, 90});
    // A quarter turn swings the offset too, so the box now lies along y from 0 to 100 and is 20
    // wide.
    EXPECT_TRUE(box->overlapPoint(c + Vec2(0, 99)));
    EXPECT_FALSE(box->overlapPoint(c + Vec2(99, 0)));

    // A hidden picker entry (scale 0) holds no point.
    o->transform().setLocalScale({0, 0, 0});
    EXPECT_FALSE(box->overlapPoint(c));
    EXPECT_FALSE(circle->overlapPoint(c));
}

}  // namespace
