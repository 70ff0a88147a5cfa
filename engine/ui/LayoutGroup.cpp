/*
 * Places children in rows, columns or grids, and sizes an object to its own content. The
 * horizontal input step gathers the children that take part, and every later step works on that
 * list, so it has to run first. Input steps store the group's totals for an axis; set steps
 * compare those totals or the cell sizes with the actual rectangle and write size and position
 * into the children. Axis 0 is horizontal and axis 1 vertical throughout, and positions count from
 * the top left.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

// Matches the exact type and gives null when there is none; the group then leaves that child out.
RectTransform* RectOf(const GameObject& o) {
    for (auto& c : o.components()) {
        if (typeid(*c) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

float Component2(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Clamp that tolerates an upper bound below the lower one (the lower wins).
float ClampLoose(float v, float lo, float hi) {
    if (v < lo) return lo;
    // With bounds 50 and 30, both 40 and 60 give 50. This happens when a child's minimum is larger
    // than the space on offer.
    if (v > hi) return std::max(lo, hi);
    return v;
}

}  // namespace

// ---- LayoutGroup ----

void LayoutGroup::Awake() {
    rectTransform();
}

// Looked up on first use and kept, so the other methods do not depend on Awake having run.
RectTransform& LayoutGroup::rectTransform() const {
    if (!rect_) rect_ = &RectTransform::Require(gameObject());
    return *rect_;
}

// Rebuilds the list in child order, which is also the order of placement. The overrides call this
// before they compute totals; otherwise they would work on the previous children.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    for (GameObject* child : transform().children()) {
        if (!child->activeSelf() || child->IsDestroying()) continue;
        RectTransform* rt = RectOf(*child);
        if (!rt) continue;
        LayoutElement* le = rt->parts().layoutElement;
        // The ignore flag counts only while its LayoutElement is active and enabled.
        if (le && le->isActiveAndEnabled() && le->ignoreLayout()) continue;
        children_.push_back(rt);
    }
}

// Callers pass minimum and preferred sizes with the padding already in them. The grid passes -1 as
// flexible, which means no opinion.
void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment_);
    // Relies on the alignment values running row by row, three to a row. Value 5 gives 5 % 3 = 2,
    // so 1.0 across (right), and 5 / 3 = 1, so 0.5 down (middle).
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    float available = Component2(rectTransform().rect().Size(), axis);
    // With width 200, padding 10 on both sides and content of 100, the surplus is 80, so centred
    // content starts at 10 + 40 = 50. A negative surplus moves centred content out over both edges
    // equally.
    float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

// Both anchors go to the parent's top left, so the position is the distance from that corner to
// the child's pivot. The values of the other axis are read and written back unchanged, which lets
// the width and height passes run separately.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    Vec2 sd = child.sizeDelta();
    Vec2 ap = child.anchoredPosition();
    if (axis == 0) {
        sd.x = size;
        ap.x = pos + size * child.pivot().x;
    } else {
        sd.y = size;
        // Local y grows upwards while pos counts down from the top: pos 10, size 40 and pivot 0.5
        // give -30.
        ap.y = -pos - size * (1.0f - child.pivot().y);
    }
    child.SetSizeDelta(sd);
    child.SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    SetChildAlongAxis(child, axis, pos, Component2(child.sizeDelta(), axis));
}

// ---- rows and columns ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size the group does not control counts at its current size as both minimum and
    // preferred, so it asks for neither more nor less.
    if (!controlSize) {
        min = Component2(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0.0f;
    } else {
        Axis a = axis == 0 ? Axis::Horizontal : Axis::Vertical;
        min = LayoutUtility::GetMinSize(child, a);
        preferred = LayoutUtility::GetPreferredSize(child, a);
        flexible = LayoutUtility::GetFlexibleSize(child, a);
    }
    // Forced expansion gives the child at least one share of spare room. For an uncontrolled child
    // only its cell grows, and the child is aligned inside it.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding_.horizontal() : padding_.vertical();
    bool controlSize = axis == 0 ? controlWidth_ : controlHeight_;
    bool forceExpand = axis == 0 ? expandWidth_ : expandHeight_;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
    // True when the axis runs across the direction of stacking: a vertical group on axis 0, or a
    // horizontal one on axis 1. Across, the largest child counts; along, the children add up.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added one gap per child, but only the gaps between children count: three of 50 with
    // spacing 10 give 180 - 10 = 170. Without children no gap was added, so none is taken off.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Needs the totals from CalcAlongAxis for the same axis, and the group's own size already set for
// it.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = Component2(rectTransform().rect().Size(), axis);
    bool controlSize = axis == 0 ? controlWidth_ : controlHeight_;
    bool forceExpand = axis == 0 ? expandWidth_ : expandHeight_;
    float alignment = AlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = rectChildren();
    float combinedPadding = axis == 0 ? padding_.horizontal() : padding_.vertical();
    if (alongOtherAxis) {
        float innerSize = size - combinedPadding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // The inner size is the target. With 180 inside, minimum 50 and preferred 100, a child
            // gets 100, or 180 if flexible; a minimum of 200 wins and sticks out.
            float required = ClampLoose(innerSize, min, flexible > 0.0f ? size : preferred);
            float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                float offsetInCell = (required - Component2(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float totalMin = axis == 0 ? minWidth() : minHeight();
    float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
    float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
    float pos = axis == 0 ? padding_.left : padding_.top;
    float flexibleMultiplier = 0.0f;
    // Room beyond the preferred total either moves the whole block by the alignment, when no child
    // is flexible, or is split by shares. Padding is taken off in the first case because
    // GetStartOffset adds it again.
    float surplus = size - totalPreferred;
    if (surplus > 0.0f) {
        if (totalFlexible == 0.0f)
            pos = GetStartOffset(axis, totalPreferred - combinedPadding);
        else
            flexibleMultiplier = surplus / totalFlexible;
    }
    float minMaxLerp = 0.0f;
    // Sizes between minimum and preferred are blended: totals 100 and 200 in a space of 150 give
    // 0.5, so a child with 40 and 80 gets 60. The clamp stops children shrinking below their
    // minimum, and the test avoids dividing by zero.
    if (totalMin != totalPreferred)
        minMaxLerp = mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        // A surplus of 60 over shares 1 and 2 makes each share 20, adding 20 and 40.
        float childSize = mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - Component2(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so uncontrolled children keep to the
        // same cells.
        pos += childSize + spacing_;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
// Uses the children gathered in the horizontal step without gathering them again.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// ---- grid ----

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            minColumns = preferredColumns = constraintCount_;
            break;
        case Constraint::FixedRowCount:
            // Integer division rounded up: 10 cells in 3 rows need (10 + 2) / 3 = 4 columns.
            minColumns = preferredColumns = (n + constraintCount_ - 1) / constraintCount_;
            break;
        case Constraint::Flexible:
            minColumns = 1;
            // Prefers a roughly square grid: 10 cells ask for 4 columns.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
            break;
    }
    auto width = [&](int columns) {
        if (columns <= 0) return padding_.horizontal();
        // The last column has no gap after it: three cells of 100 with spacing 10 take 330 - 10 =
        // 320, plus padding.
        return padding_.horizontal() + (cellSize_.x + spacing_.x) * static_cast<float>(columns) - spacing_.x;
    };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren().size());
    int rows = 0;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            rows = (n + constraintCount_ - 1) / constraintCount_;
            break;
        case Constraint::FixedRowCount:
            rows = constraintCount_;
            break;
        case Constraint::Flexible: {
            // Reads the real width, so the horizontal pass must have set it before this runs.
            float width = rectTransform().rect().width;
            // One spacing is added because the last column needs none: width 320 with cells of 100
            // and spacing 10 gives 330 / 110 = 3. The 0.001 keeps a rounding error from losing a
            // column that just fits.
            int columns = std::max(
                1, static_cast<int>(std::floor((width - padding_.horizontal() + spacing_.x + 0.001f) /
                                               (cellSize_.x + spacing_.x))));
            rows = (n + columns - 1) / columns;
            break;
        }
    }
    float height =
        rows <= 0 ? padding_.vertical()
                  : padding_.vertical() + (cellSize_.y + spacing_.y) * static_cast<float>(rows) - spacing_.y;
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

int GridLayoutGroup::ColumnCount() const {
    int n = static_cast<int>(rectChildren().size());
    if (n == 0) return 0;
    Rect r = rectTransform().rect();
    int columns = 1;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            columns = constraintCount_;
            break;
        case Constraint::FixedRowCount:
            columns = (n + constraintCount_ - 1) / constraintCount_;
            break;
        case Constraint::Flexible:
            // A step of zero or less cannot divide the width, so all cells go into one row.
            if (cellSize_.x + spacing_.x <= 0.0f)
                columns = n;
            else
                columns = std::max(
                    1, static_cast<int>(std::floor((r.width - padding_.horizontal() + spacing_.x + 0.001f) /
                                                   (cellSize_.x + spacing_.x))));
            break;
    }
    // Never more columns than cells, so alignment works on the block really filled: five fixed
    // columns with three children are placed as three, though the width asked for still counts
    // five.
    return std::clamp(columns, 1, n);
}

int GridLayoutGroup::RowCount() const {
    int n = static_cast<int>(rectChildren().size());
    int columns = ColumnCount();
    return columns == 0 ? 0 : (n + columns - 1) / columns;
}

// Fills row by row: with 3 columns, index 5 lands in column 2, row 1. The block is aligned as a
// whole, so a short last row starts at the left edge of the block.
void GridLayoutGroup::SetCells(int axis) {
    const auto& children = rectChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = ColumnCount();
    int rows = RowCount();
    Vec2 required{static_cast<float>(columns) * cellSize_.x + static_cast<float>(columns - 1) * spacing_.x,
                  static_cast<float>(rows) * cellSize_.y + static_cast<float>(rows - 1) * spacing_.y};
    float start = GetStartOffset(axis, axis == 0 ? required.x : required.y);
    for (int i = 0; i < n; ++i) {
        int column = i % columns;
        int row = i / columns;
        if (axis == 0)
            SetChildAlongAxis(*children[static_cast<size_t>(i)], 0,
                              start + (cellSize_.x + spacing_.x) * static_cast<float>(column), cellSize_.x);
        else
            SetChildAlongAxis(*children[static_cast<size_t>(i)], 1,
                              start + (cellSize_.y + spacing_.y) * static_cast<float>(row), cellSize_.y);
    }
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCells(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCells(1);
}

// ---- content size fitter ----

void ContentSizeFitter::Fit(Axis axis, FitMode mode) {
    // An unconstrained axis keeps the size it has.
    if (mode == FitMode::Unconstrained) return;
    RectTransform& rt = RectTransform::Require(gameObject());
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    rt.SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(Axis::Horizontal, horizontal_);
}
// By now the width is set, so a label on this object reports the height of its text wrapped at the
// fitted width.
void ContentSizeFitter::SetLayoutVertical() {
    Fit(Axis::Vertical, vertical_);
}

}  // namespace engine
