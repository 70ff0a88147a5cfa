#pragma once
// Presses real widgets in tests: injects pointer, wheel and key events into Input and steps
// frames of the manual clock so the event system delivers them, exactly as a player's input
// would arrive. Targets are found by their rectangle's centre on screen.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace engine {

class UiTestDriver {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // The centre of an object's rectangle on screen, with layout brought up to date.
    static Vec2 ScreenCenter(const GameObject& object);
    static Vec2 ScreenCenter(const Component& component) { return ScreenCenter(component.gameObject()); }

    // Move, press (one frame), release (next frame).
    static void Click(Vec2 screenPoint);
    static void Click(const GameObject& target) { Click(ScreenCenter(target)); }
    static void Click(const Component& target) { Click(ScreenCenter(target)); }
    // Press and release within one frame.
    static void Tap(Vec2 screenPoint);
    static void Tap(const GameObject& target) { Tap(ScreenCenter(target)); }
    static void Tap(const Component& target) { Tap(ScreenCenter(target)); }
    // Press at `from`, move to `to` over `steps` frames, release; optionally hold at the end.
    static void Drag(Vec2 from, Vec2 to, int steps = 6, double secondsPerStep = kFrame, bool release = true);
    static void Release();
    static void MoveTo(Vec2 screenPoint);
    static void Scroll(Vec2 screenPoint, float steps);
    static void Type(const std::string& utf8);
    static void PressKey(Key key);
    static void Step(double seconds = kFrame);
};

}  // namespace engine
