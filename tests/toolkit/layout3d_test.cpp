// The 3D row layout: children placed along an axis for each alignment, plus the offset.
#include "toolkit/layout3d.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace {

// Builds a fresh scene per test with a Row object, its Layout3D and three children, then checks
// where rank() puts those children. A test writes the layout's public fields first and calls
// rank() afterwards, because the positions are compared only after that explicit call. Results are
// read back as local positions in creation order.
class Layout3DTest : public ::testing::Test {
protected:
    Layout3DTest() {
        engine.registerScene("S", [this] {
            auto row = eng::SceneObject::create("Row");
            row->transform().setPosition({100, 0, 0});  // local placement is what counts
            layout = row->addComponent<Layout3D>();
            for (int i = 0; i < 3; ++i) children.push_back(eng::SceneObject::create("c", row));
        });
        engine.loadSceneNow("S");
    }
    std::vector<eng::Vec3> positions() const {
        std::vector<eng::Vec3> out;
        for (auto& c : children) out.push_back(c->transform().localPosition());
        return out;
    }
    // Declared before the references, so it is destroyed after them.
    eng::Engine engine;
    eng::Ref<Layout3D> layout;
    std::vector<eng::Ref<eng::SceneObject>> children;
};

TEST_F(Layout3DTest, EachAlignmentAlongEachAxis) {
    EXPECT_EQ(layout->alignment, Alignment::middle);
    struct Case {
        Alignment alignment;
        // Expected shift of each child along the axis at a spacing of 2: left is 2i, right is -2i,
        // middle is 2(i - 1).
        float at[3];
    } cases[] = {
        {Alignment::middle, {-2, 0, 2}},
        {Alignment::left, {0, 2, 4}},
        {Alignment::right, {0, -2, -4}},
    };
    const eng::Vec3 offset{0.5f, -1, 3};
    for (auto dir : {LayoutDirection::X, LayoutDirection::Y, LayoutDirection::Z}) {
        for (const auto& c : cases) {
            layout->direction = dir;
            layout->alignment = c.alignment;
            layout->space = 2;
            layout->offset = offset;
            layout->rank();
            auto got = positions();
            for (int i = 0; i < 3; ++i) {
                eng::Vec3 want = offset;
                // The direction's numeric value picks the vector component. For Y, left and child
                // 2 the result is (0.5, -1 + 4, 3) = (0.5, 3, 3).
                want[static_cast<int>(dir)] += c.at[i];
                EXPECT_EQ(got[size_t(i)], want)
                    << "axis " << int(dir) << " alignment " << int(c.alignment) << " child " << i;
            }
        }
    }
}

TEST_F(Layout3DTest, FollowsSiblingOrderAndChildCount) {
    layout->space = 1;
    children[2]->transform().setAsFirstSibling();
    eng::destroy(children[1]);
    // The step lets the destruction take effect before rank() counts the children; two at spacing
    // 1 then span 1, from -0.5 to 0.5.
    engine.step();
    layout->rank();
    // Two children left, centred: the moved one first.
    EXPECT_EQ(children[2]->transform().localPosition(), eng::Vec3(-0.5f, 0, 0));
    EXPECT_EQ(children[0]->transform().localPosition(), eng::Vec3(0.5f, 0, 0));
}

}  // namespace
