/*
 * Drives the keyboard focus ring through injected keys and clicks, and checks which widget is
 * highlighted, which keys are used up and what gets drawn. The fixture installs the ring on top of
 * the shared UI setup and builds screens from a scope with buttons below it, whose clicks are
 * logged by name. Key state changes when a frame is stepped, so a test injects, steps and only
 * then looks. Where a test needs to see whether a key was taken, it presses and releases it by
 * hand in separate frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/RecordingRenderer.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class FocusRingTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        FocusRing::Install();
    }

    Button* MakeButton(Component* parent, const std::string& name, Rect rect) {
        Image* image = MakeImage(parent, name, rect);
        auto* button = image->gameObject().AddComponent<Button>();
        // The name is captured by value because the parameter is a reference that may be gone by
        // the time the button is clicked.
        button->onClick.AddListener([this, name] { pressed_.push_back(name); });
        return button;
    }

    // A screen root filling the canvas, with a scope on it.
    FocusScope* MakeScope(Component* parent, const std::string& name) {
        RectTransform* rt = RectTransform::Create(name, &parent->gameObject());
        rt->StretchToParent();
        return rt->gameObject().AddComponent<FocusScope>();
    }

    // Turns widgets into names without changing their order, so a comparison checks the tab order
    // as well as the members.
    static std::vector<std::string> Names(const std::vector<Selectable*>& items) {
        std::vector<std::string> names;
        for (Selectable* s : items) names.push_back(s->gameObject().name());
        return names;
    }

    static std::string FocusedName() {
        // Focused() gives null while nothing is highlighted, so that is checked before the name is
        // read.
        Selectable* s = FocusRing::Focused();
        return s ? s->gameObject().name() : "";
    }

    // Shift stays down for the whole Tab press. The last step lets its release take effect, so
    // that a following Tab isn't read as Shift+Tab.
    static void ShiftTab() {
        Input::InjectKey(Key::LeftShift, true);
        UiTestDriver::PressKey(Key::Tab);
        Input::InjectKey(Key::LeftShift, false);
        UiTestDriver::Step();
    }

    // Names of clicked buttons in click order; a press handled twice would show up as a second
    // entry.
    std::vector<std::string> pressed_;
};

TEST_F(FocusRingTest, TabWalksRowsTopToBottomLeftToRightAndWraps) {
    Canvas* canvas = MakeCanvas();
    FocusScope* scope = MakeScope(canvas, "Screen");
    // Given out of order; "B" sits a little lower than "A" but in the same row.
    MakeButton(scope, "C", {100, 400, 100, 60});
    // B covers y 110 to 170 and A covers 100 to 160, so the two overlap in height and count as one
    // row, ordered by x. C and D form the next row at 400.
    MakeButton(scope, "B", {600, 110, 100, 60});
    MakeButton(scope, "A", {100, 100, 100, 60});
    MakeButton(scope, "D", {600, 400, 100, 60});

    EXPECT_EQ(Names(FocusRing::Items()), (std::vector<std::string>{"A", "B", "C", "D"}));
    EXPECT_EQ(FocusRing::Focused(), nullptr) << "no highlight before the first Tab";

    std::vector<std::string> seen;
    // Five presses for four widgets: the first shows the ring on A, and the fifth wraps from D
    // back to A. Shift+Tab then wraps the other way, from A to D.
    for (int i = 0; i < 5; ++i) {
        UiTestDriver::PressKey(Key::Tab);
        seen.push_back(FocusedName());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C", "D", "A"}));
    ShiftTab();
    EXPECT_EQ(FocusedName(), "D");
}

TEST_F(FocusRingTest, EnterAndSpacePressTheHighlightedWidgetOnceAndAreTaken) {
    Canvas* canvas = MakeCanvas();
    FocusScope* scope = MakeScope(canvas, "Screen");
    MakeButton(scope, "Ok", {100, 100, 200, 80});
    Image* box = MakeImage(scope, "Sound", {400, 100, 80, 80});
    auto* toggle = box->gameObject().AddComponent<Toggle>();

    // Without a highlight the keys stay for the screen's own handling.
    Input::InjectKey(Key::Return, true);
    UiTestDriver::Step();
    // Read straight after the step in which the key went down, the one frame where GetKeyDown
    // tells whether the ring left the press alone.
    EXPECT_TRUE(Input::GetKeyDown(Key::Return));
    Input::InjectKey(Key::Return, false);
    UiTestDriver::Step();
    EXPECT_TRUE(pressed_.empty());

    UiTestDriver::PressKey(Key::Tab);
    Input::InjectKey(Key::Return, true);
    UiTestDriver::Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::Return)) << "the ring took the press";
    Input::InjectKey(Key::Return, false);
    UiTestDriver::Step();
    // A single entry proves two things: the Return without a highlight pressed nothing, and the
    // one with a highlight pressed only once.
    EXPECT_EQ(pressed_, std::vector<std::string>{"Ok"});

    // The second Tab moves on to the toggle at x = 400. Space must switch that and leave the
    // button's log at one entry.
    UiTestDriver::PressKey(Key::Tab);
    UiTestDriver::PressKey(Key::Space);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(pressed_.size(), 1u);
}

TEST_F(FocusRingTest, OnlyUsableWidgetsOfTheTopmostScopeTakeTheRing) {
    Canvas* below = MakeCanvas(0);
    Canvas* above = MakeCanvas(10);
    FocusScope* map = MakeScope(below, "Map");
    MakeButton(map, "MapButton", {100, 100, 100, 60});
    FocusScope* view = MakeScope(above, "View");
    MakeButton(view, "Open", {100, 300, 100, 60});
    // From here on come the ways a widget drops out: it can't be used, it is inactive, or a group
    // above it has alpha zero. InFaded is usable itself and is left out only because of its
    // parent.
    MakeButton(view, "Locked", {300, 300, 100, 60})->SetInteractable(false);
    MakeButton(view, "Hidden", {500, 300, 100, 60})->gameObject().SetActive(false);
    Image* faded = MakeImage(view, "Faded", {700, 300, 100, 60});
    faded->gameObject().AddComponent<CanvasGroup>()->SetAlphaValue(0.0f);
    MakeButton(faded, "InFaded", {0, 0, 50, 50});
    // A popup inside the view is a scope of its own: while it shows only it counts.
    FocusScope* popup = MakeScope(view, "Popup");
    MakeButton(popup, "PopupButton", {100, 500, 100, 60});

    EXPECT_EQ(FocusRing::TopScope(), popup);
    EXPECT_EQ(Names(FocusRing::Items()), std::vector<std::string>{"PopupButton"});
    // Closing the scopes one by one hands the ring down: from the popup to the view around it,
    // then to the map on the lower canvas.
    popup->gameObject().SetActive(false);
    EXPECT_EQ(FocusRing::TopScope(), view);
    EXPECT_EQ(Names(FocusRing::Items()), std::vector<std::string>{"Open"});
    view->gameObject().SetActive(false);
    EXPECT_EQ(Names(FocusRing::Items()), std::vector<std::string>{"MapButton"});
}

TEST_F(FocusRingTest, LaterSiblingDrawsOnTopAndAnExtraRootJoinsItsScope) {
    Canvas* hudCanvas = MakeCanvas(0);
    Canvas* world = MakeCanvas(-5);
    FocusScope* hud = MakeScope(hudCanvas, "Hud");
    // The world canvas has no scope of its own and sorts below the HUD, so without this its button
    // would belong to no scope. Its items are sorted together with the scope's own: y = 20 comes
    // before y = 300.
    hud->AddRoot(world->gameObject());
    MakeButton(hud, "HudButton", {1000, 20, 100, 60});
    MakeButton(world, "Location", {200, 300, 100, 60});
    EXPECT_EQ(Names(FocusRing::Items()), (std::vector<std::string>{"HudButton", "Location"}));

    Canvas* views = MakeCanvas(100);
    FocusScope* first = MakeScope(views, "First");
    FocusScope* second = MakeScope(views, "Second");
    // Both scopes share a canvas, so the canvas order can't decide between them and the later
    // sibling wins. Moving the first one to the end turns the result round.
    EXPECT_EQ(FocusRing::TopScope(), second);
    first->transform().SetAsLastSibling();
    EXPECT_EQ(FocusRing::TopScope(), first);
}

TEST_F(FocusRingTest, EscapeLeftAndRightGoToTheTopmostScopeAndAreTakenOnlyWhenUsed) {
    Canvas* canvas = MakeCanvas();
    FocusScope* scope = MakeScope(canvas, "Screen");
    int escapes = 0, lefts = 0;
    // The return value tells the ring whether the key was used, and only true takes it away from
    // others. This handler also deactivates its own scope, so the ring has to cope with a scope
    // that closes during the call.
    scope->onEscape = [&] {
        ++escapes;
        scope->gameObject().SetActive(false);
        return true;
    };
    scope->onLeft = [&] {
        ++lefts;
        return false;  // the screen did nothing with it
    };

    Input::InjectKey(Key::Left, true);
    UiTestDriver::Step();
    EXPECT_EQ(lefts, 1);
    EXPECT_TRUE(Input::GetKeyDown(Key::Left)) << "an unused key stays for others";
    Input::InjectKey(Key::Left, false);
    Input::InjectKey(Key::Escape, true);
    UiTestDriver::Step();
    EXPECT_EQ(escapes, 1);
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    Input::InjectKey(Key::Escape, false);
    UiTestDriver::Step();
    // The scope has closed: no scope, no key taken.
    UiTestDriver::PressKey(Key::Escape);
    // The count stays at one because the closed scope's handler is no longer called.
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(FocusRing::TopScope(), nullptr);
}

TEST_F(FocusRingTest, TheHighlightHidesWhenItsWidgetGoesTheScreenChangesOrTheMousePresses) {
    Canvas* canvas = MakeCanvas();
    FocusScope* scope = MakeScope(canvas, "Screen");
    Button* a = MakeButton(scope, "A", {100, 100, 100, 60});
    MakeButton(scope, "B", {300, 100, 100, 60});

    UiTestDriver::PressKey(Key::Tab);
    EXPECT_EQ(FocusedName(), "A");
    a->SetInteractable(false);
    UiTestDriver::Step();
    EXPECT_EQ(FocusRing::Focused(), nullptr);
    // With A locked and the highlight gone, Tab starts afresh at the first usable widget, which is
    // now B.
    UiTestDriver::PressKey(Key::Tab);
    EXPECT_EQ(FocusedName(), "B");

    // The point (5, 5) lies outside both buttons, so the mouse press alone hides the ring,
    // whatever it hits.
    UiTestDriver::Click(Vec2{5, 5});
    EXPECT_EQ(FocusRing::Focused(), nullptr);

    // Highlights a widget again, so that the scope opened next has something to hide.
    UiTestDriver::PressKey(Key::Tab);
    FocusScope* over = MakeScope(MakeCanvas(50), "Over");
    UiTestDriver::Step();
    EXPECT_EQ(FocusRing::TopScope(), over);
    EXPECT_EQ(FocusRing::Focused(), nullptr);
    over->gameObject().SetActive(false);
    UiTestDriver::Step();
    EXPECT_EQ(FocusRing::Focused(), nullptr) << "coming back to a screen starts without a highlight";
}

TEST_F(FocusRingTest, TextBeingEditedKeepsEveryKey) {
    Canvas* canvas = MakeCanvas();
    FocusScope* scope = MakeScope(canvas, "Screen");
    int escapes = 0;
    scope->onEscape = [&] {
        ++escapes;
        return true;
    };
    Image* box = MakeImage(scope, "Name", {100, 100, 300, 60});
    auto* field = box->gameObject().AddComponent<InputField>();
    MakeButton(scope, "Ok", {500, 100, 100, 60});
    // The click starts the edit; the keys below belong to the field only while it has the text
    // focus.
    UiTestDriver::Click(*field);
    ASSERT_TRUE(field->isFocused());
    UiTestDriver::PressKey(Key::Tab);
    EXPECT_EQ(FocusRing::Focused(), nullptr);
    UiTestDriver::PressKey(Key::Escape);
    // The scope's handler would have counted this Escape, so zero shows that the key never reached
    // it.
    EXPECT_EQ(escapes, 0);
    EXPECT_FALSE(field->isFocused()) << "Escape ended the edit instead";
}

TEST_F(FocusRingTest, TheHighlightIsDrawnAroundTheWidgetAboveEverything) {
    Canvas* canvas = MakeCanvas();
    FocusScope* scope = MakeScope(canvas, "Screen");
    MakeButton(scope, "A", {100, 100, 200, 80});
    // No widget here uses this colour, so the ring's fills can be told from the others by colour
    // alone.
    FocusRing::SetHighlight(Color{1, 0, 1, 1}, 4.0f);

    auto recorder = std::make_unique<uitest::RecordingRenderer>();
    // Ownership moves to the renderer slot in the next line, so this plain pointer is kept to read
    // the recording. It must not be used once another renderer is installed at the end.
    uitest::RecordingRenderer* rec = recorder.get();
    Renderer::Install(std::move(recorder));
    RenderSystem::RenderFrame();
    const auto ringFills = [rec] {
        int n = 0;
        for (const auto& f : rec->fills) n += f.color == Color{1, 0, 1, 1};
        return n;
    };
    EXPECT_EQ(ringFills(), 0);

    UiTestDriver::PressKey(Key::Tab);
    // Drops what was recorded so far, so the count covers a single frame: four fills, one for each
    // side of the ring.
    rec->Clear();
    RenderSystem::RenderFrame();
    ASSERT_EQ(ringFills(), 4);
    // The ring's bright top edge lies just outside the widget's top edge and spans past its sides.
    const auto& last = rec->fills.back();
    // Fills are recorded in drawing order, so a ring fill in last place means that it was drawn
    // over the widgets.
    EXPECT_EQ(last.color, (Color{1, 0, 1, 1}));
    // Takes the first ring fill as the top edge, so this depends on the ring drawing that side
    // first. The widget spans x 100 to 300 from y = 100, which gives the limits below.
    const uitest::RecordingRenderer::Fill* top = nullptr;
    for (const auto& f : rec->fills)
        if (f.color == Color{1, 0, 1, 1} && !top) top = &f;
    ASSERT_NE(top, nullptr);
    EXPECT_LT(top->rect.y + top->rect.height, 100.0f + 0.01f);
    EXPECT_LT(top->rect.x, 100.0f);
    EXPECT_GT(top->rect.x + top->rect.width, 300.0f);
    Renderer::Install(nullptr);
}

}  // namespace
