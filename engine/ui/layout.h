// Layout groups that place their children in order, and a fitter that sizes a container to them.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace eng {

class RectTransform;
class SceneObject;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Places the active children that have a RectTransform, in sibling order, starting at the top
// left of the padded rectangle. Placed children get their anchors at the parent's top left.
// The UI system lays out every frame (before routing pointers and before drawing); layoutNow
// does it at once.
class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void layoutNow() = 0;
    // The size that holds all children with padding and spacing.
    virtual Vec2 preferredSize() const = 0;

protected:
    std::vector<RectTransform*> layoutChildren() const;
    // Puts a child's top-left corner at (left, top) measured inward from the parent's top left.
    static void place(RectTransform& child, float left, float top);
};

// A row (horizontal) or a column (vertical) of children with spacing between them.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // When set, children are stretched across the other axis (a column's children get its width).
    bool childControlCrossSize = false;

    void layoutNow() override;
    Vec2 preferredSize() const override;

protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}

private:
    int axis_;  // 0 horizontal, 1 vertical
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

// Cells of one size, filled row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize() const { return cellSize_; }
    void setCellSize(Vec2 s) { cellSize_ = s; }
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Columns used for `count` children at the current width.
    int columnsFor(int count) const;
    void layoutNow() override;
    Vec2 preferredSize() const override;

private:
    Vec2 cellSize_{100, 100};
};

// Sizes its own rectangle to the layout group on the same object (per axis, when asked).
class ContentSizeFitter : public Component {
public:
    enum class Fit { Unconstrained, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;

    void fitNow();
};

// Lays out a subtree: fitters from the leaves up, then groups from the root down.
void layoutTree(SceneObject& root);

}  // namespace eng
