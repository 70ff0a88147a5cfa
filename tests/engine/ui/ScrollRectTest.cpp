/*
 * Drives a vertical list with simulated drags, wheel turns and taps, then reads back where the
 * content ended up. The fixture builds a masked view, taller content inside it and one button on
 * that content. The tests follow the content's anchored y, which is 0 at the top of the list and
 * 800 at its end, and the normalized position, which runs the other way from 1 to 0. The movement
 * type and inertia are set before the gesture they affect.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

// A vertical list: a 300x200 viewport at (100, 100) on screen over 1000 units of content.
class ScrollRectTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas();
        Image* view = MakeImage(canvas, "Scroll", {100, 100, 300, 200});
        view->gameObject().AddComponent<RectMask2D>();
        scroll_ = view->gameObject().AddComponent<ScrollRect>();
        content_ = RectTransform::Create("Content", &view->rectTransform());
        // Anchors and pivot on the top edge make y equal to the distance scrolled: 0 at the start
        // and 1000 - 200 = 800 at the end. The width follows the view, because the size delta in x
        // is 0.
        content_->SetAnchors({0, 1}, {1, 1});
        content_->SetPivot({0.5f, 1});
        content_->SetSizeDelta({0, 1000});
        scroll_->SetContent(content_);
        scroll_->SetHorizontal(false);
        // The button is a child of the content, so it travels with the list.
        Image* item = MakeImage(content_, "Item", {0, 0, 300, 50});
        button_ = item->gameObject().AddComponent<Button>();
        button_->onClick.AddListener([this] { ++clicks_; });
        Step();
    }
    float y() const { return content_->anchoredPosition().y; }
    // Runs 60 steps for each second asked for, so the default of 2.0 gives 120.
    void Settle(double seconds = 2.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Step();
    }

    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
    Button* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ScrollRectTest, ClampedMovementStopsAtBothEnds) {
    scroll_->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll_->SetInertia(false);
    UiTestDriver::Drag({250, 280}, {250, -1500}, 8);  // drag far up: show the end of the list
    EXPECT_FLOAT_EQ(y(), 800.0f);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.0f, 1e-5f);
    UiTestDriver::Drag({250, 120}, {250, 2000}, 8);
    EXPECT_FLOAT_EQ(y(), 0.0f);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1.0f, 1e-5f);
    EXPECT_EQ(content_->anchoredPosition().x, 0.0f) << "horizontal movement is off";
}

TEST_F(ScrollRectTest, ElasticEdgeStretchesThenSpringsBack) {
    // The final false keeps the pointer down, so the stretch can be measured before Release lets
    // the spring act.
    UiTestDriver::Drag({250, 120}, {250, 320}, 5, UiTestDriver::kFrame, false);  // pull 200 past the top
    float pulled = y();
    EXPECT_LT(pulled, -1.0f);
    EXPECT_GT(pulled, -200.0f) << "the edge gives less than the finger moves";
    // A 200 pull on a 200 high view gives 200 - 200 / 1.55, about 71 units of movement.
    EXPECT_NEAR(pulled, -200.0f + 200.0f / 1.55f, 0.5f);
    UiTestDriver::Release();
    Settle(1.0);
    EXPECT_NEAR(y(), 0.0f, 0.5f);
    EXPECT_EQ(scroll_->velocity(), Vec2{});
}

TEST_F(ScrollRectTest, InertiaCarriesAFlickAndDies) {
    scroll_->SetMovementType(ScrollRect::MovementType::Clamped);
    UiTestDriver::Drag({250, 280}, {250, 180}, 3);
    float atRelease = y();
    EXPECT_GT(atRelease, 100.0f) << "the finger's 100 and the first frame of coasting";
    Step();
    EXPECT_GT(y(), atRelease);
    Settle(4.0);
    float rest = y();
    EXPECT_EQ(scroll_->velocity(), Vec2{});
    EXPECT_GT(rest, atRelease + 50.0f);
    EXPECT_LE(rest, 800.0f);
    // The comparison after this is exact: once velocity is zero the content must not creep at all.
    Settle(0.5);
    EXPECT_EQ(y(), rest);

    scroll_->SetInertia(false);
    UiTestDriver::Drag({250, 280}, {250, 180}, 3);
    float stopped = y();
    Settle(0.5);
    EXPECT_EQ(y(), stopped);
}

TEST_F(ScrollRectTest, WheelScrollsByTheSensitivityAndClamps) {
    scroll_->SetMovementType(ScrollRect::MovementType::Clamped);
    UiTestDriver::Scroll({250, 200}, -2);  // towards the user: further down the list
    // Two notches move 60, so one is worth 30. Five notches back would reach -90 and stop at 0.
    EXPECT_FLOAT_EQ(y(), 60.0f);
    UiTestDriver::Scroll({250, 200}, 5);
    EXPECT_FLOAT_EQ(y(), 0.0f);
    UiTestDriver::Scroll({250, 200}, -100);
    EXPECT_FLOAT_EQ(y(), 800.0f);
    // Three notches inside the view would give 710, so an unchanged 800 shows that the wheel was
    // ignored.
    UiTestDriver::Scroll({700, 200}, 3);  // outside the view
    EXPECT_FLOAT_EQ(y(), 800.0f);
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTrips) {
    scroll_->SetVerticalNormalizedPosition(0.25f);
    // One counts as the top, so 0.25 lies (1 - 0.25) * 800 = 600 down.
    EXPECT_NEAR(y(), 600.0f, 0.01f);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.25f, 1e-5f);
    Vec2 seen;
    scroll_->onValueChanged.AddListener([&](Vec2 v) { seen = v; });
    scroll_->SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(y(), 0.0f, 0.01f);
    EXPECT_NEAR(seen.y, 1.0f, 1e-5f);
}

TEST_F(ScrollRectTest, TapClicksAnItemButDraggingTheListDoesNot) {
    UiTestDriver::Tap(*button_);
    EXPECT_EQ(clicks_, 1);
    UiTestDriver::Drag({250, 125}, {250, 60}, 4);
    EXPECT_EQ(clicks_, 1);
    // Movement proves that the drag reached the list, so the missing click is not just a lost
    // gesture.
    EXPECT_GT(y(), 0.0f);
}

}  // namespace
