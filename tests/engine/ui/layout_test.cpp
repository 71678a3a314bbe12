// Grid and column layouts and the content-size fitter.
#include "engine/ui/layout.h"

#include "engine/ui/canvas.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace eng;
using uitest::element;

namespace {

// Builds small element trees, steps the engine so that the layout groups run, then compares each
// child's top-left corner with positions worked out by hand. UI space has y pointing up while rows
// are counted downwards, so the tests measure through one helper that flips the axis. Changes made
// after the first step are checked by a further step, except for the column count, which can be
// asked for directly.
class Layouts : public uitest::UiTest {
protected:
    // Top-left corner of a child in its parent's local space, measured from the parent's top left.
    static Vec2 topLeftInParent(SceneObject& child) {
        // The child's local position is its pivot, and both rects are relative to their own
        // pivots. For a 300x200 cell with a centred pivot at (-170, 370) in a centred 720x1000
        // parent, x is -170 - 150 + 360 = 40 and y is 500 - (370 - 100 + 200) = 30.
        auto& rt = RectTransform::require(child);
        Rect parent = rt.parentRect();
        Rect r = rt.rect();
        Vec3 lp = child.transform().localPosition();
        return {lp.x + r.x - parent.x, (parent.y + parent.height) - (lp.y + r.y + r.height)};
    }
};

TEST_F(Layouts, GridPlacesCellsRowByRowWithPaddingAndSpacing) {
    Ref<GridLayoutGroup> grid;
    std::vector<Ref<SceneObject>> cells;
    build([&] {
        auto canvas = Canvas::create();
        auto area = element("Grid", canvas->objectRef(), {0, 0}, {720, 1000});
        grid = area->addComponent<GridLayoutGroup>();
        grid->setCellSize({300, 200});
        grid->spacing = {20, 10};
        // The order is left, right, top, bottom.
        grid->padding = {40, 0, 30, 0};
        grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 2;
        for (int i = 0; i < 5; ++i) cells.push_back(element("Cell" + std::to_string(i), area, {0, 0}, {10, 10}));
        cells[3]->setActive(false);  // inactive children take no cell
    });
    engine->step();
    struct Want {
        int cell;
        Vec2 topLeft;
    };
    // Columns start at 40 and 40 + 300 + 20 = 360, rows at 30 and 30 + 200 + 10 = 240. Cell 4
    // takes the fourth place because cell 3 is inactive. The cells were created 10x10, so their
    // size must come from the grid.
    for (Want w : {Want{0, {40, 30}}, Want{1, {360, 30}}, Want{2, {40, 240}}, Want{4, {360, 240}}}) {
        SCOPED_TRACE(w.cell);
        EXPECT_EQ(RectTransform::require(*cells[w.cell]).size(), Vec2(300, 200));
        Vec2 tl = topLeftInParent(*cells[w.cell]);
        EXPECT_NEAR(tl.x, w.topLeft.x, 1e-3f);
        EXPECT_NEAR(tl.y, w.topLeft.y, 1e-3f);
    }
    EXPECT_EQ(grid->preferredSize(), Vec2(40 + 620, 30 + 410));

    // A cell width that follows the screen: one column of full-width cells.
    grid->setCellSize({720, 200});
    grid->constraint = GridLayoutGroup::Constraint::Flexible;
    grid->padding = {};
    grid->spacing = {0, 0};
    // The flexible count is how many cells fit across the 720 width: one at 720 wide, three at
    // 240.
    EXPECT_EQ(grid->columnsFor(4), 1);
    engine->step();
    // Cell 4 is the fourth active child, so three rows of 200 lie above it.
    EXPECT_NEAR(topLeftInParent(*cells[4]).y, 600, 1e-3f);
    grid->setCellSize({240, 200});
    EXPECT_EQ(grid->columnsFor(4), 3);
}

TEST_F(Layouts, ColumnWithFitterGrowsWithItsRows) {
    Ref<SceneObject> content;
    std::vector<Ref<SceneObject>> rows;
    build([&] {
        auto canvas = Canvas::create();
        content = element("Content", canvas->objectRef(), {0, 0}, {720, 0});
        auto& rt = RectTransform::require(*content);
        // Stretched across the parent's top edge with the pivot there too, so the content takes
        // the full width and added height extends downwards.
        rt.setAnchors({0, 1}, {1, 1});
        rt.setPivot({0.5f, 1});
        rt.setSizeDelta({0, 0});
        rt.setAnchoredPosition({0, 0});
        auto col = content->addComponent<VerticalLayoutGroup>();
        col->spacing = 10;
        col->padding = {0, 0, 20, 20};
        col->childAlignment = TextAnchor::UpperCenter;
        auto fit = content->addComponent<ContentSizeFitter>();
        fit->verticalFit = ContentSizeFitter::Fit::PreferredSize;
        for (int i = 0; i < 3; ++i) rows.push_back(element("Row" + std::to_string(i), content, {0, 0}, {600, 100}));
    });
    engine->step();
    auto& rt = RectTransform::require(*content);
    // Top padding, three rows of 100, two gaps of 10 and bottom padding make 360.
    EXPECT_FLOAT_EQ(rt.size().y, 20 + 300 + 20 + 20);
    for (int i = 0; i < 3; ++i) {
        Vec2 tl = topLeftInParent(*rows[i]);
        // Centring a 600 wide row in 720 leaves 60 on each side.
        EXPECT_NEAR(tl.x, 60, 1e-3f);
        EXPECT_NEAR(tl.y, 20 + i * 110, 1e-3f);
    }
    // The content hangs from the top of the screen.
    EXPECT_NEAR(rt.worldRect().y + rt.worldRect().height, 1280, 1e-3f);

    // A row added later joins at the end and the content grows.
    rows.push_back(element("Row3", content, {0, 0}, {600, 100}));
    engine->step();
    // The fourth row adds its own 100 and one more gap, taking the height from 360 to 470.
    EXPECT_FLOAT_EQ(rt.size().y, 20 + 400 + 30 + 20);
    EXPECT_NEAR(topLeftInParent(*rows[3]).y, 20 + 330, 1e-3f);
}

}  // namespace
