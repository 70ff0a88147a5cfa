/*
 * Checks where rectangles end up, first from anchors, pivots and offsets alone and then when
 * layout groups and size fitters place the children. A test builds a small tree on a canvas,
 * changes it, and compares canvas or screen rectangles with hand-computed numbers. Offsets and
 * anchored positions have y pointing up, whereas canvas and screen rectangles have y pointing down
 * from the top left, which explains most of the sign changes. Layout results are read after a step
 * or a forced canvas update.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class RectLayoutTest : public uitest::UiTest {};

// A failure inside a helper is reported at the helper's own line, so the text passed in tells
// which rectangle was wrong.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.width, w, 0.01f) << what;
    EXPECT_NEAR(r.height, h, 0.01f) << what;
}

// The same anchored layout on three screens: the reference size, the same aspect larger, and a
// wider aspect (the canvas blends the width and height ratios).
TEST_F(RectLayoutTest, AnchoredRectsFollowTheCanvasSize) {
    struct Case {
        Vec2 screen;
        float scale;
    };
    // At 1600 by 720 the width ratio is 1.25 and the height ratio 1. The blend is their geometric
    // mean, the root of 1.25, about 1.118.
    const Case cases[] = {{{1280, 720}, 1.0f}, {{1920, 1080}, 1.5f}, {{1600, 720}, std::sqrt(1.25f)}};
    for (const Case& c : cases) {
        Canvas* canvas = MakeCanvas(0, c.screen);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        Vec2 size = canvas->size();
        // The canvas size is the screen divided by the scale: the wide screen gives about 1431 by
        // 644 units, not 1280 by 720.
        EXPECT_NEAR(size.x * c.scale, c.screen.x, 0.01f);
        EXPECT_NEAR(size.y * c.scale, c.screen.y, 0.01f);

        // Stretched with insets: 10 left, 20 bottom, 30 right, 40 top.
        RectTransform* stretch = RectTransform::Create("Stretch", &canvas->gameObject());
        // The first pair moves the bottom-left corner and the second the top-right one, with y up.
        // The top inset of 40 becomes the y of the canvas rectangle, and the insets take 40 from
        // the width and 60 from the height.
        stretch->StretchToParent({10, 20}, {-30, -40});
        ExpectRect(stretch->CanvasRect(), 10, 40, size.x - 40, size.y - 60, "stretch");
        ExpectRect(stretch->ScreenRect(), 10 * c.scale, 40 * c.scale, (size.x - 40) * c.scale,
                   (size.y - 60) * c.scale, "stretch on screen");

        // Top-right corner, pivot at its own top right, pulled in by 10.
        RectTransform* corner = RectTransform::Create("Corner", stretch);
        // Anchors are relative to the stretched parent, whose right edge is at size.x - 30. On a
        // 1280 canvas the left edge is 1280 - 30 - 10 - 100 = 1140.
        corner->SetAnchors({1, 1}, {1, 1});
        corner->SetPivot({1, 1});
        corner->SetSizeDelta({100, 50});
        corner->SetAnchoredPosition({-10, -10});
        ExpectRect(corner->CanvasRect(), size.x - 30 - 10 - 100, 40 + 10, 100, 50, "corner");

        // Centre anchor, pivot bottom left: the rectangle starts at the parent's centre.
        RectTransform* centre = RectTransform::Create("Centre", stretch);
        // The anchors are left at their default, the centre. With the pivot at the bottom left the
        // rectangle rises from that point, so its top is 30 above mid.y: at 1280 by 720 the centre
        // is (630, 370) and the top 340.
        centre->SetPivot({0, 0});
        centre->SetSizeDelta({60, 30});
        Vec2 mid{10 + (size.x - 40) * 0.5f, 40 + (size.y - 60) * 0.5f};
        ExpectRect(centre->CanvasRect(), mid.x, mid.y - 30, 60, 30, "centre");

        // A horizontal band: stretched in x between 25% and 75%, fixed height at the bottom.
        RectTransform* band = RectTransform::Create("Band", stretch);
        band->SetAnchors({0.25f, 0}, {0.75f, 0});
        band->SetPivot({0.5f, 0});
        // Where the anchors are apart, the size is added to the distance between them. On a 1280
        // canvas the parent is 1240 wide, the anchors span 620, and the band is 600 wide starting
        // at 330. In y the anchors meet, so 40 is the full height.
        band->SetSizeDelta({-20, 40});
        float inner = size.x - 40;
        ExpectRect(band->CanvasRect(), 10 + inner * 0.25f + 10, size.y - 20 - 40, inner * 0.5f - 20, 40,
                   "band");

        // Removes this canvas before the next screen size is set up.
        GameObject::Destroy(&canvas->gameObject());
        Step();
    }
}

TEST_F(RectLayoutTest, EdgeOffsetsAndSizeDeltaAgree) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = RectTransform::Create("R", &canvas->gameObject());
    rt->SetAnchors({0, 0}, {1, 1});
    // An uneven pivot shows that the edge offsets don't depend on it.
    rt->SetPivot({0.25f, 0.75f});
    rt->SetOffsetMin({12, 8});
    rt->SetOffsetMax({-4, -16});
    EXPECT_EQ(rt->offsetMin(), Vec2(12, 8));
    EXPECT_EQ(rt->offsetMax(), Vec2(-4, -16));
    // The size delta is the upper offset minus the lower one: -4 - 12 = -16 and -16 - 8 = -24.
    EXPECT_EQ(rt->sizeDelta(), Vec2(-16, -24));
    EXPECT_EQ(rt->rect().Size(), Vec2(1280 - 16, 720 - 24));

    // The anchors stay stretched, so a width of 300 has to be stored as the difference from the
    // parent's 1280, which is -980.
    rt->SetSizeWithCurrentAnchors(Axis::Horizontal, 300);
    EXPECT_FLOAT_EQ(rt->rect().width, 300);
    EXPECT_FLOAT_EQ(rt->sizeDelta().x, 300 - 1280);
}

// Moves through the Transform (what a tween does) show up as anchored position and stay put
// when the parent changes size.
TEST_F(RectLayoutTest, TransformMovesBecomeAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "Panel", {0, 0, 400, 300});
    // Created with centre anchors and pivot: (400 - 50) / 2 = 175 and (300 - 50) / 2 = 125.
    RectTransform* child = RectTransform::Create("Child", panel);
    child->SetSizeDelta({50, 50});
    ExpectRect(child->CanvasRect(), 175, 125, 50, 50, "centred");

    Vec3 p = child->transform().localPosition();
    // Local y points up, so adding 20 lowers the canvas y from 125 to 105.
    child->transform().SetLocalPosition({p.x + 30, p.y + 20, 0});
    EXPECT_EQ(child->anchoredPosition(), Vec2(30, 20));
    ExpectRect(child->CanvasRect(), 205, 105, 50, 50, "moved");

    // The panel's left edge stays and its centre moves from 200 to 300. The child keeps its offset
    // of 30 from there: 300 + 30 - 25 = 305.
    panel->SetSizeDelta({600, 300});
    ExpectRect(child->CanvasRect(), 305, 105, 50, 50, "parent grew");
}

TEST_F(RectLayoutTest, ReparentingKeepsTheAnchoredPositionUnlessTheLocalPositionMoved) {
    Canvas* canvas = MakeCanvas();
    RectTransform* left = MakeRect(canvas, "Left", {0, 0, 200, 200});
    RectTransform* right = MakeRect(canvas, "Right", {600, 100, 400, 400});
    RectTransform* item = RectTransform::Create("Item", left);
    item->SetAnchors({0, 1}, {0, 1});
    item->SetPivot({0, 1});
    item->SetSizeDelta({50, 50});
    item->SetAnchoredPosition({10, -10});
    ExpectRect(item->CanvasRect(), 10, 10, 50, 50, "in the left panel");

    // Passing false doesn't keep the world position; the anchored position is applied to the new
    // parent, giving 600 + 10 and 100 + 10.
    item->transform().SetParent(&right->transform(), false);
    ExpectRect(item->CanvasRect(), 610, 110, 50, 50, "same anchored place in the right panel");

    // A local position set right after the move decides (a pop-up placed over its target).
    item->transform().SetParent(&left->transform(), false);
    // Anchor and pivot are both at the top left, so the local position and the anchored position
    // are the same here. 30 up is -30 in canvas coordinates.
    item->transform().SetLocalPosition({0, 30, 0});  // relative to the left panel's pivot (its top left)
    EXPECT_EQ(item->anchoredPosition(), Vec2(0, 30));
    ExpectRect(item->CanvasRect(), 0, -30, 50, 50, "above the left panel");

    // Keeping the world position keeps the place on screen.
    item->transform().SetParent(&right->transform(), true);
    ExpectRect(item->CanvasRect(), 0, -30, 50, 50, "kept in place");
    // Seen from the right panel's top left at (600, 100), the item is 600 to the left and 130 up.
    EXPECT_EQ(item->anchoredPosition(), Vec2(-600, 130));
}

TEST_F(RectLayoutTest, ScaleAndRotationApplyToScreenRectAndHits) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect(canvas, "Box", {100, 100, 200, 100});
    // Moving the pivot changes the point that the anchored position refers to, so the position has
    // to be set again to leave the box where it was.
    box->SetPivot({0.5f, 0.5f});
    box->SetAnchoredPosition({200, -150});  // centre stays at (200, 150)
    // Scaling works around the pivot at (200, 150): 200 by 100 becomes 400 by 50, starting at 0
    // and 125.
    box->transform().SetLocalScale({2, 0.5f, 1});
    ExpectRect(box->ScreenRect(), 0, 125, 400, 50, "scaled");

    box->transform().SetLocalScale({1, 1, 1});
    // A quarter turn swaps width and height around the same centre, so the bounds are 100 by 200
    // starting at (150, 50).
    box->transform().SetLocalRotation(90);
    ExpectRect(box->ScreenRect(), 150, 50, 100, 200, "rotated");
    EXPECT_TRUE(box->ContainsScreenPoint({200, 60}));    // inside the rotated box
    EXPECT_FALSE(box->ContainsScreenPoint({120, 150}));  // inside the unrotated one only
}

TEST_F(RectLayoutTest, RectIsRecomputedOnlyWhenSomethingChanges) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "Panel", {0, 0, 400, 300});
    RectTransform* child = RectTransform::Create("Child", panel);
    child->StretchToParent({5, 5}, {-5, -5});
    // Lets the first computation happen before the counter is read.
    Step();
    uint64_t before = child->recomputeCount();
    for (int i = 0; i < 5; ++i) Step();
    (void)child->rect();
    EXPECT_EQ(child->recomputeCount(), before);

    // The child follows its parent's size. The new width is 500 - 10 = 490, and the change costs
    // one recompute.
    panel->SetSizeDelta({500, 300});
    EXPECT_FLOAT_EQ(child->rect().width, 490);
    EXPECT_EQ(child->recomputeCount(), before + 1);
}

// ---- layout groups ----

class LayoutGroupTest : public uitest::UiTest {};

TEST_F(LayoutGroupTest, HorizontalGroupSharesSpaceByPreferredAndFlexibleSizes) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect(canvas, "Row", {0, 0, 500, 60});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom. The row has 60 - 10 = 50 inside, so a child of height
    // 30 centred in it starts at 5 + 10 = 15.
    group->SetPadding({10, 10, 5, 5});
    group->SetSpacing(10);
    group->SetChildAlignment(TextAnchor::MiddleLeft);

    auto add = [&](const char* name, float preferred, float flexible) {
        RectTransform* rt = RectTransform::Create(name, row);
        auto* le = rt->gameObject().AddComponent<LayoutElement>();
        le->SetPreferredWidth(preferred);
        le->SetFlexibleWidth(flexible);
        le->SetPreferredHeight(30);
        return rt;
    };
    RectTransform* a = add("A", 100, 0);
    RectTransform* b = add("B", 50, 1);
    RectTransform* c = add("C", 50, 3);
    RectTransform* ignored = add("Ignored", 70, 0);
    // This child and the inactive one must add neither width nor spacing; counting them would
    // shift the numbers below.
    ignored->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform* hidden = add("Hidden", 70, 0);
    hidden->gameObject().SetActive(false);

    Canvas::ForceUpdateCanvases();
    // 500 - 20 padding - 20 spacing = 460 of which 200 preferred; 260 spare split 1:3.
    ExpectRect(a->CanvasRect(), 10, 15, 100, 30, "a");
    // b starts after a and one gap at 10 + 100 + 10 = 120 and is 115 wide. c then starts at 245
    // and ends at 490, exactly at the right padding.
    ExpectRect(b->CanvasRect(), 120, 15, 50 + 65, 30, "b");
    ExpectRect(c->CanvasRect(), 245, 15, 50 + 195, 30, "c");
    // The preferred width ignores flexible shares: padding, preferred widths and two gaps make
    // 240.
    EXPECT_FLOAT_EQ(group->preferredWidth(), 20 + 200 + 20);
}

TEST_F(LayoutGroupTest, VerticalGroupWithFitterGrowsWithItsChildren) {
    Canvas* canvas = MakeCanvas();
    RectTransform* column = MakeRect(canvas, "Column", {20, 20, 300, 10});
    auto* group = column->gameObject().AddComponent<VerticalLayoutGroup>();
    group->SetPadding({0, 0, 10, 10});
    group->SetSpacing(5);
    // The items set no width of their own, so the expansion is what gives them the column's 300.
    group->SetChildForceExpandWidth(true);
    auto* fitter = column->gameObject().AddComponent<ContentSizeFitter>();
    // Just the height is fitted. The initial 10 is replaced, while the width stays as set.
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i) {
        RectTransform* rt = RectTransform::Create("Item" + std::to_string(i), column);
        rt->gameObject().AddComponent<LayoutElement>()->SetPreferredHeight(40.0f + 10.0f * i);
        items.push_back(rt);
    }
    Canvas::ForceUpdateCanvases();
    // Padding, heights of 40, 50 and 60 and two gaps add up to 180.
    EXPECT_FLOAT_EQ(column->rect().height, 10 + 40 + 5 + 50 + 5 + 60 + 10);
    ExpectRect(items[1]->CanvasRect(), 20, 20 + 10 + 40 + 5, 300, 50, "middle item");

    // Hiding the first item removes its 40 and one gap, from 180 to 135. An ordinary step has to
    // pick this up, without a forced update.
    items[0]->gameObject().SetActive(false);
    Step();
    EXPECT_FLOAT_EQ(column->rect().height, 10 + 50 + 5 + 60 + 10);
    ExpectRect(items[1]->CanvasRect(), 20, 30, 300, 50, "middle item moved up");
}

TEST_F(LayoutGroupTest, GridFillsThreeColumnsRowByRow) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect(canvas, "Grid", {100, 50, 400, 400});
    auto* grid = panel->gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({80, 60});
    grid->SetSpacing({10, 20});
    grid->SetPadding({5, 0, 7, 0});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(RectTransform::Create("Cell" + std::to_string(i), panel));
    Canvas::ForceUpdateCanvases();

    EXPECT_EQ(grid->ColumnCount(), 3);
    // Seven cells in three columns make rows of 3, 3 and 1.
    EXPECT_EQ(grid->RowCount(), 3);
    for (int i = 0; i < 7; ++i) {
        // The distance from one cell to the next is cell plus spacing: 80 + 10 across and 60 + 20
        // down. Cell 5 is in column 2 of row 1, at (285, 137).
        float x = 100 + 5 + (i % 3) * 90.0f;
        float y = 50 + 7 + (i / 3) * 80.0f;
        ExpectRect(cells[static_cast<size_t>(i)]->CanvasRect(), x, y, 80, 60,
                   ("cell " + std::to_string(i)).c_str());
    }
    // Three columns have two gaps between them, giving 265; three rows likewise give 227.
    EXPECT_FLOAT_EQ(grid->preferredWidth(), 5 + 3 * 80 + 2 * 10);
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 7 + 3 * 60 + 2 * 20);

    // Centred alignment moves the whole block into the middle of the free space.
    grid->SetChildAlignment(TextAnchor::UpperCenter);
    Canvas::ForceUpdateCanvases();
    float block = 3 * 80 + 2 * 10;
    // The free width is 400 - 5 - 260 = 135. Half of it, 67.5, goes before the block, so the first
    // cell starts at 172.5.
    ExpectRect(cells[0]->CanvasRect(), 100 + 5 + (400 - 5 - block) * 0.5f, 57, 80, 60, "centred first cell");

    grid->SetConstraint(GridLayoutGroup::Constraint::FixedRowCount);
    // With the rows fixed at 2, seven cells need four columns, since three would hold just six.
    grid->SetConstraintCount(2);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(grid->ColumnCount(), 4);
    EXPECT_EQ(grid->RowCount(), 2);
}

TEST_F(LayoutGroupTest, FitterSizesALabelToItsText) {
    Canvas* canvas = MakeCanvas();
    // The box starts far too narrow for the text. The fitted width has to reach the text before
    // its height is measured, otherwise the height would be that of several wrapped lines; the
    // line count of 1 confirms it.
    Label* label = MakeLabel(canvas, "Label", {0, 0, 10, 10}, "Hello there", 24);
    auto* fitter = label->gameObject().AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    Canvas::ForceUpdateCanvases();
    Rect r = label->rectTransform().rect();
    EXPECT_NEAR(r.width, Font::Get(24).MeasureWidth("Hello there"), 0.5f);
    EXPECT_NEAR(r.height, Font::Get(24).LineHeight(), 0.5f);
    EXPECT_EQ(label->lineCount(), 1);
}

}  // namespace
