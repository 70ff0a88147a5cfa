/*
 * Turns scripted gestures into injected input followed by stepped frames, so the widgets have
 * reacted by the time a call returns. Pointer gestures first move and step one frame, so a press
 * or scroll happens at a position already delivered. Later injections get a step of their own,
 * except in Tap, where press and release share one.
 */
#include "engine/ui/UiTestDriver.h"

#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vec2 UiTestDriver::ScreenCenter(const GameObject& object) {
    Canvas::ForceUpdateCanvases();
    return RectTransform::Require(const_cast<GameObject&>(object)).ScreenRect().Center();
}

void UiTestDriver::Step(double seconds) {
    // Called on every step, so a test needs no setup call before its first gesture.
    EventSystem::Install();
    Application::Step(seconds);
}

void UiTestDriver::MoveTo(Vec2 p) {
    Input::InjectMouseMove(p);
    Step();
}

void UiTestDriver::Click(Vec2 p) {
    MoveTo(p);
    Input::InjectMouseButton(0, true);
    Step();
    Input::InjectMouseButton(0, false);
    Step();
}

void UiTestDriver::Tap(Vec2 p) {
    MoveTo(p);
    Input::InjectMouseButton(0, true);
    Input::InjectMouseButton(0, false);
    Step();
}

void UiTestDriver::Drag(Vec2 from, Vec2 to, int steps, double secondsPerStep, bool release) {
    MoveTo(from);
    Input::InjectMouseButton(0, true);
    Step(secondsPerStep);
    // At least one move is made, so zero or negative steps still reach the target and never divide
    // by zero.
    steps = steps < 1 ? 1 : steps;
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps t runs 0.25, 0.5, 0.75, 1, so the last move lands on the end point.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Input::InjectMouseMove(Vec2::Lerp(from, to, t));
        Step(secondsPerStep);
    }
    if (release) Release();
}

void UiTestDriver::Release() {
    Input::InjectMouseButton(0, false);
    Step();
}

void UiTestDriver::Scroll(Vec2 p, float steps) {
    MoveTo(p);
    Input::InjectScroll(steps);
    Step();
}

void UiTestDriver::Type(const std::string& utf8) {
    Input::InjectText(utf8);
    Step();
}

void UiTestDriver::PressKey(Key key) {
    Input::InjectKey(key, true);
    Step();
    Input::InjectKey(key, false);
    Step();
}

}  // namespace engine
