/*
 * Drives simulated mouse input through the event system and checks which object receives it and in
 * what state it ends up. A test builds canvases with overlapping graphics, moves, clicks, drags or
 * scrolls at canvas positions, then reads click counters, button states, tints or a recorded list
 * of events. Hits are decided by drawing order, raycast flags, groups and masks; the event then
 * goes to the hit object or bubbles up to a parent that handles it. Counters add up within a test,
 * so later expectations include earlier clicks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class PointerEventTest : public uitest::UiTest {
protected:
    // A button with an image; counts its clicks.
    Button* MakeButton(Component* parent, const std::string& name, Rect r, int* clicks) {
        // The image gives the button something to be hit on. The listener keeps the counter's
        // address, so the counter must outlive the button's last click.
        Image* image = MakeImage(parent, name, r);
        auto* b = image->gameObject().AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(PointerEventTest, ClickReachesOnlyTheTopMostRaycastTarget) {
    Canvas* canvas = MakeCanvas();
    int under = 0, over = 0;
    MakeButton(canvas, "Under", {100, 100, 200, 100}, &under);
    MakeButton(canvas, "Over", {150, 120, 200, 100}, &over);  // later sibling: drawn on top

    // Under spans 100 to 300 by 100 to 200 and Over 150 to 350 by 120 to 220, so (200, 150) is in
    // both and (110, 110) just in the lower one.
    UiTestDriver::Click(Vec2{200, 150});  // where both overlap
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    UiTestDriver::Click(Vec2{110, 110});  // only the lower one
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(PointerEventTest, HigherSortOrderCanvasTakesTheClick) {
    Canvas* front = MakeCanvas(5);
    Canvas* back = MakeCanvas(1);  // created later, but sorts below
    int f = 0, b = 0;
    MakeButton(front, "Front", {0, 0, 300, 300}, &f);
    MakeButton(back, "Back", {0, 0, 300, 300}, &b);
    UiTestDriver::Click(Vec2{100, 100});
    EXPECT_EQ(f, 1);
    EXPECT_EQ(b, 0);

    // Lowering the order from 5 to 0 puts this canvas below the one at 1, and the very next click
    // must follow the new order.
    front->SetSortingOrder(0);
    UiTestDriver::Click(Vec2{100, 100});
    EXPECT_EQ(b, 1);
}

TEST_F(PointerEventTest, NestedCanvasThatOverridesSortingSortsByItsOwnOrder) {
    Canvas* root = MakeCanvas(0);
    Canvas* hud = MakeCanvas(5);
    int popupClicks = 0, hudClicks = 0;
    MakeButton(hud, "HudButton", {100, 100, 200, 200}, &hudClicks);
    RectTransform* holder = MakeRect(root, "Holder", {100, 100, 200, 200});
    auto* group = holder->gameObject().AddComponent<CanvasGroup>();
    auto* popup = holder->gameObject().AddComponent<Canvas>();
    // The order has no effect until sorting is overridden. Until then the pop-up belongs to the
    // root canvas at 0 and loses to the other canvas at 5; afterwards its 10 wins.
    popup->SetSortingOrder(10);
    // Positioned inside the holder at (100, 100), so it covers the same pixels as HudButton and
    // order alone decides.
    MakeButton(popup, "PopupButton", {0, 0, 200, 200}, &popupClicks);

    UiTestDriver::Click(Vec2{150, 150});
    EXPECT_EQ(hudClicks, 1) << "without its own sorting the pop-up is part of the root canvas";
    popup->SetOverrideSorting(true);
    UiTestDriver::Click(Vec2{150, 150});
    EXPECT_EQ(popupClicks, 1);
    // The group is on the same object as the nested canvas. Taking its branch out of the hits
    // sends the click down to the other canvas again.
    group->SetBlocksRaycasts(false);
    UiTestDriver::Click(Vec2{150, 150});
    EXPECT_EQ(hudClicks, 2) << "groups above a nested canvas still apply";
}

TEST_F(PointerEventTest, GraphicsThatAreNotRaycastTargetsLetClicksThrough) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas, "Button", {100, 100, 200, 100}, &clicks);
    // Covers the whole canvas and comes after the button, so it is above it and would be hit first
    // if it were a target.
    Image* overlay = MakeImage(canvas, "Glow", {0, 0, 1280, 720});
    overlay->SetRaycastTarget(false);
    MakeLabel(canvas, "Caption", {100, 100, 200, 100}, "Press me");  // labels are not targets by default

    UiTestDriver::Click(Vec2{150, 150});
    EXPECT_EQ(clicks, 1);
    // Now the image is hit first. Neither it nor its parents hold the button, so bubbling up
    // doesn't reach it.
    overlay->SetRaycastTarget(true);
    UiTestDriver::Click(Vec2{150, 150});
    EXPECT_EQ(clicks, 1) << "a full-screen blocker swallows the click";
}

TEST_F(PointerEventTest, NonInteractableButtonTakesTheClickWithoutFiring) {
    Canvas* canvas = MakeCanvas();
    int under = 0, disabled = 0;
    MakeButton(canvas, "Under", {100, 100, 200, 100}, &under);
    Button* b = MakeButton(canvas, "Disabled", {100, 100, 200, 100}, &disabled);
    // Disabling changes what the button does with a click, not whether it is hit.
    b->SetInteractable(false);
    UiTestDriver::Click(Vec2{150, 150});
    EXPECT_EQ(disabled, 0);
    EXPECT_EQ(under, 0) << "the disabled button still covers the one below";
    EXPECT_EQ(b->currentState(), Selectable::State::Disabled);

    b->SetInteractable(true);
    UiTestDriver::Click(Vec2{150, 150});
    EXPECT_EQ(disabled, 1);
}

TEST_F(PointerEventTest, CanvasGroupsControlHitsAndInteraction) {
    Canvas* canvas = MakeCanvas();
    int under = 0, inGroup = 0;
    MakeButton(canvas, "Under", {100, 100, 200, 100}, &under);
    RectTransform* panel = MakeRect(canvas, "Panel", {0, 0, 1280, 720});
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    Button* b = MakeButton(panel, "InGroup", {100, 100, 200, 100}, &inGroup);

    UiTestDriver::Click(Vec2{150, 150});
    EXPECT_EQ(inGroup, 1);

    // Takes the whole branch out of hit testing, so the click falls through to the sibling below.
    group->SetBlocksRaycasts(false);
    UiTestDriver::Click(Vec2{150, 150});
    EXPECT_EQ(inGroup, 1) << "the group's branch takes no hits";
    EXPECT_EQ(under, 1) << "so the click reaches what lies beneath";

    group->SetBlocksRaycasts(true);
    // The opposite case: the branch is hit again and covers the sibling, but its buttons don't
    // fire. Neither counter moves.
    group->SetInteractable(false);
    UiTestDriver::Click(Vec2{150, 150});
    EXPECT_EQ(inGroup, 1);
    EXPECT_EQ(under, 1);
    // The button's own flag was not touched; the answer includes the groups above it.
    EXPECT_FALSE(b->IsInteractable());

    // A group that ignores its parents starts afresh.
    auto* inner = b->gameObject().AddComponent<CanvasGroup>();
    // The inner group sits on the button itself and cuts off the outer one, whose interactable
    // flag is still false.
    inner->SetIgnoreParentGroups(true);
    UiTestDriver::Click(Vec2{150, 150});
    EXPECT_EQ(inGroup, 2);
}

TEST_F(PointerEventTest, TapInOneFrameClicks) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton(canvas, "B", {0, 0, 100, 100}, &clicks);
    UiTestDriver::Tap(*b);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventTest, ReleasingAwayFromTheButtonDoesNotClick) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas, "B", {0, 0, 100, 100}, &clicks);
    // The press is inside the button and the release on empty canvas, so there is no common object
    // to click.
    UiTestDriver::Drag({50, 50}, {400, 400});
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerEventTest, PointerOverUiIsReported) {
    Canvas* canvas = MakeCanvas();
    MakeImage(canvas, "Panel", {100, 100, 200, 200});
    MakeLabel(canvas, "Text", {600, 100, 200, 50}, "Just text");
    UiTestDriver::MoveTo({150, 150});
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // The pointer is over the label here, but labels are not raycast targets by default, so this
    // counts the same as empty space.
    UiTestDriver::MoveTo({650, 120});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    UiTestDriver::MoveTo({1000, 600});
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(PointerEventTest, MaskedChildrenTakeNoHitsOutsideTheMask) {
    Canvas* canvas = MakeCanvas();
    RectTransform* viewport = MakeRect(canvas, "Viewport", {100, 100, 200, 100});
    viewport->gameObject().AddComponent<RectMask2D>();
    int clicks = 0;
    MakeButton(viewport, "Tall", {0, 0, 200, 400}, &clicks);  // reaches far below the mask
    // The button reaches down to 500 but the mask ends at 200, so this point is within the button
    // and outside the visible part.
    UiTestDriver::Click(Vec2{150, 350});
    EXPECT_EQ(clicks, 0);
    UiTestDriver::Click(Vec2{150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventTest, ButtonTintFollowsHoverAndPress) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton(canvas, "B", {200, 200, 100, 100}, &clicks);
    ColorBlock colors;
    // Without a fade the tint reaches its target at once, so it can be compared exactly after one
    // step.
    colors.fadeDuration = 0.0f;
    b->SetColors(colors);
    Graphic* g = b->targetGraphic();
    ASSERT_NE(g, nullptr);
    Step();
    EXPECT_EQ(g->tint(), colors.normal);

    UiTestDriver::MoveTo({250, 250});
    EXPECT_EQ(b->currentState(), Selectable::State::Highlighted);
    EXPECT_EQ(g->tint(), colors.highlighted);
    Input::InjectMouseButton(0, true);
    UiTestDriver::Step();
    EXPECT_EQ(g->tint(), colors.pressed);
    // The pointer is still over the button, so a release leads back to highlighted and not to
    // normal.
    Input::InjectMouseButton(0, false);
    UiTestDriver::Step();
    EXPECT_EQ(g->tint(), colors.highlighted);
    EXPECT_EQ(g->color(), Color::White()) << "the image's own colour is left alone";

    b->SetInteractable(false);
    Step();
    // Disabled takes precedence over hover, as the pointer has not left the button.
    EXPECT_EQ(g->tint(), colors.disabled);

    // With a fade the tint moves over unscaled time, also while the game is paused.
    b->SetColors(ColorBlock{});
    b->SetInteractable(true);
    // Stops scaled time, so any change in the tint below must come from unscaled time.
    Time::SetTimeScale(0.0f);
    // After 0.05 seconds the fade must be under way but not finished; after 0.25 in total it must
    // have arrived. The default fade time has to lie between the two. The target is highlighted
    // because the pointer is still there.
    UiTestDriver::Step(0.05);
    EXPECT_GT(g->tint().a, colors.disabled.a);
    EXPECT_LT(g->tint().a, 1.0f);
    UiTestDriver::Step(0.2);
    EXPECT_EQ(g->tint(), ColorBlock{}.highlighted);
}

// Handlers on any component receive events, bubbling up from a child without handlers.
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler,
                  IScrollHandler {
    std::vector<std::string> events;
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnPointerEnter(PointerEventData&) override { events.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { events.push_back("exit"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override {
        // Consecutive drag events are recorded once, so expectations don't depend on how many
        // steps a drag was split into.
        if (events.empty() || events.back() != "drag") events.push_back("drag");
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
    void OnScroll(PointerEventData& e) override {
        // The scroll amount is cut to a whole number, so -2 is recorded as "scroll -2".
        events.push_back("scroll " + std::to_string(static_cast<int>(e.scrollDelta.y)));
    }
};

TEST_F(PointerEventTest, HandlersReceiveEventsInOrderAndBubbleUp) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = MakeRect(canvas, "Parent", {0, 0, 400, 400});
    // The recorder is on the parent while the image that gets hit is the child, so whatever
    // arrives here has bubbled up.
    auto* rec = parent->gameObject().AddComponent<Recorder>();
    MakeImage(parent, "Child", {100, 100, 100, 100});  // no handlers of its own

    UiTestDriver::Click(Vec2{150, 150});
    EXPECT_EQ(rec->events, (std::vector<std::string>{"enter", "down", "up", "click"}));

    // The pointer stays over the parent after the click, so the next list has no second "enter".
    rec->events.clear();
    // The drag stays within the child, which spans 100 to 200 both ways. The end of the drag is
    // reported after the click.
    UiTestDriver::Drag({150, 150}, {180, 190}, 3, UiTestDriver::kFrame, true);
    // The press and the drag are on the same object, so the press still counts as a click.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "begin", "drag", "up", "click", "end"}));

    rec->events.clear();
    UiTestDriver::Scroll({150, 150}, -2);
    // Far outside the parent's 400 by 400, so the pointer leaves it.
    UiTestDriver::MoveTo({900, 600});
    EXPECT_EQ(rec->events, (std::vector<std::string>{"scroll -2", "exit"}));
}

TEST_F(PointerEventTest, AnEventNeverNamesAnObjectDestroyedSinceThePress) {
    struct PressTaker : Component, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override {}
    };
    struct DragWatcher : Component, IBeginDragHandler, IDragHandler {
        bool began = false;
        GameObject* pressAtBegin = nullptr;
        GameObject* rawPressAtBegin = nullptr;
        void OnBeginDrag(PointerEventData& e) override {
            // The pointers are copied during the callback, which is when a real handler would use
            // them.
            began = true;
            pressAtBegin = e.pointerPress;
            rawPressAtBegin = e.rawPointerPress;
        }
        void OnDrag(PointerEventData&) override {}
    };
    Canvas* canvas = MakeCanvas();
    RectTransform* list = MakeRect(canvas, "List", {0, 0, 400, 400});
    // Gives the list a graphic of its own, so it can still be hit after the item is gone.
    list->gameObject().AddComponent<Image>();
    auto* watcher = list->gameObject().AddComponent<DragWatcher>();
    Image* item = MakeImage(list, "Item", {100, 100, 100, 100});
    // Makes the item the object that takes the press, while the drag handlers are on its parent.
    item->gameObject().AddComponent<PressTaker>();

    UiTestDriver::MoveTo({150, 150});
    Input::InjectMouseButton(0, true);
    UiTestDriver::Step();
    // Destroyed between the press and the start of the drag, with a step in between so that the
    // removal takes effect while the button is still held.
    GameObject::Destroy(&item->gameObject());
    UiTestDriver::Step();
    // A move of 100 pixels makes a drag begin with the pressed object already gone.
    Input::InjectMouseMove({150, 250});
    UiTestDriver::Step();
    UiTestDriver::Release();

    // Without this the two checks below would prove nothing, since both pointers start out null.
    ASSERT_TRUE(watcher->began);
    EXPECT_EQ(watcher->pressAtBegin, nullptr);
    EXPECT_EQ(watcher->rawPressAtBegin, nullptr);
}

TEST_F(PointerEventTest, ListenerSubscriptionsEndWithTheirOwner) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0, subscribed = 0;
    Button* b = MakeButton(canvas, "B", {0, 0, 100, 100}, &clicks);
    {
        // The subscription lasts as long as this object. The click after the block reaches the
        // counter added by MakeButton but not this listener, giving 2 and 1.
        UiSubscription s = b->onClick.Subscribe([&] { ++subscribed; });
        UiTestDriver::Click(*b);
    }
    UiTestDriver::Click(*b);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(subscribed, 1);

    // A listener that throws is logged; the others still run.
    LogCapture log;
    // Added before the last listener, whose count going from 1 to 2 shows that the exception
    // didn't stop the others.
    b->onClick.AddListener([] { throw std::runtime_error("boom"); });
    b->onClick.AddListener([&] { ++subscribed; });
    UiTestDriver::Click(*b);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(subscribed, 2);
    EXPECT_TRUE(log.Contains("boom"));
}

}  // namespace

TEST_F(PointerEventTest, RaycastAllListsEveryTargetUnderThePointTopMostFirst) {
    Canvas* back = MakeCanvas(1);
    Canvas* front = MakeCanvas(5);
    Image* low = MakeImage(back, "Low", {0, 0, 300, 300});
    Image* under = MakeImage(front, "Under", {0, 0, 300, 300});
    Image* over = MakeImage(front, "Over", {50, 50, 100, 100});
    // The canvas with the higher order comes first, and within it the later sibling comes before
    // the earlier one. Unlike a click, the search goes on below the first hit.
    std::vector<GameObject*> expected{&over->gameObject(), &under->gameObject(), &low->gameObject()};
    EXPECT_EQ(EventSystem::RaycastAll({60, 60}), expected);
    // (200, 200) lies outside Over, which ends at 150, and leaves the two large images.
    EXPECT_EQ(EventSystem::RaycastAll({200, 200}).size(), 2u);
    EXPECT_TRUE(EventSystem::RaycastAll({900, 600}).empty());
    EXPECT_EQ(low->gameObject().layer(), Layers::NameToLayer("UI"));
}
