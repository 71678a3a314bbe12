// Layout groups and the content-size fitter.
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

// Measures and places the children of layout groups, and sizes containers to fit them. layoutTree
// drives it in two passes: fitUp sizes containers from the leaves up using preferredSize, then
// layoutDown places children from the root down using layoutNow. Both work on the list from
// layoutChildren, which leaves out inactive and dying children and those without a RectTransform,
// so measuring and placing agree on who counts.
std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (SceneObject* c : transform().children())
        if (c->activeSelf() && !c->destroying())
            if (auto* rt = RectTransform::of(*c)) out.push_back(rt);
    return out;
}

// Anchors the child to the parent's top left, then converts the corner to a pivot position, with y
// negative going down. A 100x40 child with a centred pivot at left 10, top 20 gets (60, -40). The
// anchors are set before the size is read, since the size can depend on them.
void LayoutGroup::place(RectTransform& child, float left, float top) {
    child.setAnchors({0, 1}, {0, 1});
    Vec2 s = child.size();
    Vec2 p = child.pivot();
    child.setAnchoredPosition({left + p.x * s.x, -(top + (1 - p.y) * s.y)});
}

void LinearLayoutGroup::layoutNow() {
    RectTransform& self = RectTransform::require(object());
    Vec2 area = self.size();
    Vec2 inner{area.x - padding.horizontal(), area.y - padding.vertical()};
    auto kids = layoutChildren();
    const int cross = 1 - axis_;
    if (childControlCrossSize)
        for (auto* k : kids) {
            k->setAnchors({0, 1}, {0, 1});
            k->setSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(cross), inner[cross]);
        }
    Vec2 pref = preferredSize();
    Vec2 align{horizontalFactor(childAlignment), verticalFactorFromTop(childAlignment)};
    // Space left along the axis, shared out by the alignment factor: an area of 300 with 200
    // needed and a factor of 0.5 shifts the row by 50. It turns negative when the children
    // overflow, so a centred row then spills over both ends.
    float surplus = area[axis_] - pref[axis_];
    float pos = (axis_ == 0 ? padding.left : padding.top) + surplus * align[axis_];
    for (auto* k : kids) {
        Vec2 s = k->size();
        float crossPos = (cross == 0 ? padding.left : padding.top) + (inner[cross] - s[cross]) * align[cross];
        if (axis_ == 1)
            place(*k, crossPos, pos);
        else
            place(*k, pos, crossPos);
        pos += s[axis_] + spacing;
    }
}

// Sums sizes along the axis and takes the largest across it. A column of three 100x40 children
// with spacing 10 and no padding gives 100x140.
Vec2 LinearLayoutGroup::preferredSize() const {
    auto kids = layoutChildren();
    float along = 0, across = 0;
    for (auto* k : kids) {
        Vec2 s = k->size();
        along += s[axis_];
        across = std::max(across, s[1 - axis_]);
    }
    // With no children, the unsigned size() - 1 would wrap to a huge number.
    if (!kids.empty()) along += spacing * static_cast<float>(kids.size() - 1);
    Vec2 out;
    out[axis_] = along + (axis_ == 0 ? padding.horizontal() : padding.vertical());
    out[1 - axis_] = across + (axis_ == 0 ? padding.vertical() : padding.horizontal());
    return out;
}

int GridLayoutGroup::columnsFor(int count) const {
    count = std::max(count, 1);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return std::max(constraintCount, 1);
        case Constraint::FixedRowCount: {
            int rows = std::max(constraintCount, 1);
            // Rounds up, so the items fit in the given rows: 7 items in 3 rows need 3 columns.
            return (count + rows - 1) / rows;
        }
        case Constraint::Flexible:
        default: {
            float width = RectTransform::require(object()).size().x - padding.horizontal();
            float step = cellSize_.x + spacing.x;
            // n cells have only n - 1 gaps, so one spacing is added to the width before dividing.
            // Cells of 100 with spacing 10 in a width of 320 give 330 / 110, so 3 columns; the
            // small extra keeps rounding error from losing the last one.
            int cols = step > 0 ? static_cast<int>(std::floor((width + spacing.x + 0.001f) / step)) : 1;
            return std::max(cols, 1);
        }
    }
}

void GridLayoutGroup::layoutNow() {
    auto kids = layoutChildren();
    if (kids.empty()) return;
    const int n = static_cast<int>(kids.size());
    const int cols = columnsFor(n);
    // Alignment uses the columns actually filled, so 2 items in a 5-column grid are centred as a
    // pair.
    const int usedCols = std::min(cols, n);
    const int rows = (n + cols - 1) / cols;
    Vec2 area = RectTransform::require(object()).size();
    Vec2 need{usedCols * cellSize_.x + (usedCols - 1) * spacing.x + padding.horizontal(),
              rows * cellSize_.y + (rows - 1) * spacing.y + padding.vertical()};
    float left = padding.left + (area.x - need.x) * horizontalFactor(childAlignment);
    float top = padding.top + (area.y - need.y) * verticalFactorFromTop(childAlignment);
    for (int i = 0; i < n; ++i) {
        RectTransform& k = *kids[i];
        k.setAnchors({0, 1}, {0, 1});
        k.setSizeDelta(cellSize_);
        // Fills row by row: with 3 columns, index 4 lands in column 1 of row 1, both counted from
        // 0.
        int c = i % cols, r = i / cols;
        place(k, left + c * (cellSize_.x + spacing.x), top + r * (cellSize_.y + spacing.y));
    }
}

Vec2 GridLayoutGroup::preferredSize() const {
    const int n = static_cast<int>(layoutChildren().size());
    const int cols = columnsFor(n);
    const int usedCols = std::max(std::min(cols, n), 1);
    const int rows = std::max((n + cols - 1) / cols, 1);
    // An empty grid needs its padding only, with no cell counted.
    if (n == 0) return {padding.horizontal(), padding.vertical()};
    return {usedCols * cellSize_.x + (usedCols - 1) * spacing.x + padding.horizontal(),
            rows * cellSize_.y + (rows - 1) * spacing.y + padding.vertical()};
}

// Does nothing without an enabled layout group on the same object, so the rectangle keeps its
// size.
void ContentSizeFitter::fitNow() {
    auto group = object().getComponent<LayoutGroup>();
    if (!group || !group->enabled()) return;
    Vec2 pref = group->preferredSize();
    RectTransform& rt = RectTransform::require(object());
    if (horizontalFit == Fit::PreferredSize) rt.setSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pref.x);
    if (verticalFit == Fit::PreferredSize) rt.setSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pref.y);
}

namespace {
void fitUp(SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    // Children come first because a container's preferred size is read from their current sizes.
    for (SceneObject* c : o.transform().children()) fitUp(*c);
    o.forEachComponent<ContentSizeFitter>([](ContentSizeFitter& f) {
        if (f.enabled()) f.fitNow();
    });
}
void layoutDown(SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    // The object's own groups run before the descent, as they may resize children whose own groups
    // then lay out within the new size.
    o.forEachComponent<LayoutGroup>([](LayoutGroup& g) {
        if (g.enabled()) g.layoutNow();
    });
    for (SceneObject* c : o.transform().children()) layoutDown(*c);
}
}  // namespace

void layoutTree(SceneObject& root) {
    fitUp(root);
    layoutDown(root);
}

}  // namespace eng
