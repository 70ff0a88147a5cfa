/*
 * Turns injected input events into per-frame state that the query functions read. The Inject
 * functions only queue; once a frame BeginFrame runs the event sources, takes the queue and
 * replays it in order into held states, one-frame edges, scroll and text. The mutex guards the
 * queue, so events may come from other threads, while the queries and BeginFrame touch the
 * remaining state without it and belong on one thread.
 */
#include "engine/input/Input.h"

#include <array>
#include <mutex>
#include <vector>

#include "engine/core/Application.h"

namespace engine {
namespace {

constexpr int kKeys = static_cast<int>(Key::Count);
constexpr int kButtons = 3;

// One flat record for all kinds: the code is a key or button index, and fields a kind does not use
// keep neutral values.
struct Event {
    enum Kind { KeyEvent, Move, Button, Scroll, Text } kind;
    int code = 0;
    bool down = false;
    Vec2 position;
    float scroll = 0.0f;
    std::string text;
};

struct State {
    std::mutex mutex;
    std::vector<Event> queued;
    std::array<bool, kKeys> held{}, pressed{}, released{};
    std::array<bool, kButtons> buttonHeld{}, buttonPressed{}, buttonReleased{};
    Vec2 mouse;
    float scroll = 0.0f;
    std::string text;
    bool installed = false;
    std::vector<std::pair<int, std::function<void()>>> sources;
    int nextSource = 1;
};

// Never destroyed, so calls made during static teardown still find it.
State& S() {
    static State* s = new State();
    return *s;
}

// Key value 0 is refused as well as Count and above, so queries for such keys answer false and
// never index the arrays.
bool ValidKey(Key k) { return static_cast<int>(k) > 0 && static_cast<int>(k) < kKeys; }
bool ValidButton(int b) { return b >= 0 && b < kButtons; }

void Queue(Event e) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.queued.push_back(std::move(e));
}

}  // namespace

bool Input::GetKey(Key key) { return ValidKey(key) && S().held[static_cast<size_t>(key)]; }
bool Input::GetKeyDown(Key key) { return ValidKey(key) && S().pressed[static_cast<size_t>(key)]; }
bool Input::GetKeyUp(Key key) { return ValidKey(key) && S().released[static_cast<size_t>(key)]; }
// Hides the press from later readers in this frame. The key stays held, so GetKey still answers
// true and its release is still reported.
void Input::UseKey(Key key) {
    if (ValidKey(key)) S().pressed[static_cast<size_t>(key)] = false;
}
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().buttonHeld[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().buttonPressed[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().buttonReleased[static_cast<size_t>(b)]; }
Vec2 Input::mousePosition() { return S().mouse; }
float Input::mouseScrollDelta() { return S().scroll; }
const std::string& Input::inputString() { return S().text; }

// Counts mouse buttons too, but only new presses: a key merely held or already used does not
// count.
bool Input::anyKeyDown() {
    auto& s = S();
    for (bool p : s.pressed)
        if (p) return true;
    for (bool p : s.buttonPressed)
        if (p) return true;
    return false;
}

void Input::InjectKey(Key key, bool down) { Queue({Event::KeyEvent, static_cast<int>(key), down, {}, 0.0f, {}}); }
void Input::InjectMouseMove(Vec2 p) { Queue({Event::Move, 0, false, p, 0.0f, {}}); }
void Input::InjectMouseButton(int b, bool down) { Queue({Event::Button, b, down, {}, 0.0f, {}}); }
void Input::InjectScroll(float steps) { Queue({Event::Scroll, 0, false, {}, steps, {}}); }
void Input::InjectText(const std::string& utf8) { Queue({Event::Text, 0, false, {}, 0.0f, utf8}); }

int Input::AddEventSource(std::function<void()> pump) {
    auto& s = S();
    // Ids start at 1 and are not reused, so removing an old id cannot hit a newer source.
    int id = s.nextSource++;
    s.sources.emplace_back(id, std::move(pump));
    return id;
}

void Input::RemoveEventSource(int id) {
    auto& sources = S().sources;
    std::erase_if(sources, [id](const auto& entry) { return entry.first == id; });
}

// Sources run before the queue is taken, so what they inject counts in this same frame. The lock
// is not held meanwhile, because injecting takes it and the mutex is not recursive.
void Input::BeginFrame() {
    auto& s = S();
    // By index: a pump may add sources (never remove itself while it runs).
    for (size_t i = 0; i < s.sources.size(); ++i) s.sources[i].second();
    std::vector<Event> events;
    {
        std::lock_guard lock(s.mutex);
        // The swap keeps the lock short; events arriving after it wait for the next frame.
        events.swap(s.queued);
    }
    // Edges, scroll and text last one frame, while held states and the mouse position carry over.
    s.pressed.fill(false);
    s.released.fill(false);
    s.buttonPressed.fill(false);
    s.buttonReleased.fill(false);
    s.scroll = 0.0f;
    s.text.clear();
    for (auto& e : events) {
        switch (e.kind) {
            case Event::KeyEvent: {
                if (!ValidKey(static_cast<Key>(e.code))) break;
                auto i = static_cast<size_t>(e.code);
                // Edges compare with the held state before it is updated, so a repeated down gives
                // no new press. A down and an up in one frame set both pressed and released and
                // leave the key not held.
                if (e.down && !s.held[i]) s.pressed[i] = true;
                if (!e.down && s.held[i]) s.released[i] = true;
                s.held[i] = e.down;
                break;
            }
            case Event::Move: s.mouse = e.position; break;
            case Event::Button: {
                if (!ValidButton(e.code)) break;
                auto i = static_cast<size_t>(e.code);
                if (e.down && !s.buttonHeld[i]) s.buttonPressed[i] = true;
                if (!e.down && s.buttonHeld[i]) s.buttonReleased[i] = true;
                s.buttonHeld[i] = e.down;
                break;
            }
            // Steps add up within the frame: 1 and then 2 read as 3. Mouse moves instead keep only
            // the last position.
            case Event::Scroll: s.scroll += e.scroll; break;
            case Event::Text: s.text += e.text; break;
        }
    }
}

// Held keys are dropped without a release edge, and a later up event for them reports none either.
// Event sources and the installed flag survive, so the registrations made by Install stay in
// force.
void Input::Reset() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.queued.clear();
    s.held.fill(false);
    s.pressed.fill(false);
    s.released.fill(false);
    s.buttonHeld.fill(false);
    s.buttonPressed.fill(false);
    s.buttonReleased.fill(false);
    s.mouse = {};
    s.scroll = 0.0f;
    s.text.clear();
}

void Input::Install() {
    auto& s = S();
    // A second registration would run BeginFrame twice a frame, and the second run would wipe the
    // edges set by the first.
    if (s.installed) return;
    s.installed = true;
    Application::AddSystem(Application::Phase::Input, [] { Input::BeginFrame(); });
    Application::AddResetHook([] { Input::Reset(); });
}

}  // namespace engine
