#pragma once
// Keys, the mouse as a single touch, and typed text. The window backend feeds it from SDL
// events; tests inject the same events headless. Positions are logical pixels (1280x720),
// origin at the top left, y down.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class Key {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Escape, Return, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt, F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

class Input {
public:
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);  // pressed this frame
    static bool GetKeyUp(Key key);    // released this frame
    // Takes a key press of this frame for the caller: GetKeyDown answers false for it for the
    // rest of the frame (the focus ring uses the keys it answers, so a screen's own key handling
    // does not act on the same press a second time).
    static void UseKey(Key key);

    // Button 0 is the primary button (the touch).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static float mouseScrollDelta();  // wheel steps this frame, positive away from the user
    static const std::string& inputString();  // text typed this frame (UTF-8)
    static bool anyKeyDown();

    // Event feed (window backend and tests). Events take effect for the next frame.
    static void InjectKey(Key key, bool down);
    static void InjectMouseMove(Vec2 position);
    static void InjectMouseButton(int button, bool down);
    static void InjectScroll(float steps);
    static void InjectText(const std::string& utf8);

    // Something that injects events (the window's event pump). BeginFrame asks every source
    // first, so what the source injects counts for the frame being started.
    static int AddEventSource(std::function<void()> pump);
    static void RemoveEventSource(int id);

    // Moves injected events into "this frame" (the frame loop's input phase calls it).
    static void BeginFrame();
    static void Reset();
    // Makes sure BeginFrame runs every frame; the window backend and tests call it once.
    static void Install();
};

}  // namespace engine
