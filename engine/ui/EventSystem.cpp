/*
 * Follows one pointer from frame to frame: Process finds what lies under it, then settles hover,
 * press, drag and release in that order, since later steps read what earlier ones stored. The
 * steps share one State and one PointerEventData, so a handler can change a flag such as
 * useDragThreshold and the following steps obey it. Objects are kept between frames as Ref and
 * fetched anew, because handlers may destroy them. SetSelectedGameObject keeps the focus in the
 * same State, which a press can also clear.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

struct State {
    bool installed = false;
    float dragThreshold = 8.0f;
    PointerEventData data;
    bool pressing = false;
    Vec2 lastPosition;
    bool hasLastPosition = false;
    std::vector<Ref<GameObject>> hovered;  // the object under the pointer and its parents
    // press is the object that took the press and may be a parent of rawPress, the object actually
    // hit; drag is picked at press time and stays the target wherever the pointer goes.
    Ref<GameObject> press, rawPress, drag, selected;
    Ref<GameObject> lastHit;
    int64_t lastRaycastFrame = -1;
    // Reused every frame, so pointer handling over a still screen allocates nothing.
    std::vector<Canvas*> canvases;
    std::vector<GameObject*> chainNow, chainBefore;
};

State& S() {
    static State* s = new State();
    return *s;
}

void Chain(GameObject* leaf, std::vector<GameObject*>& out) {
    out.clear();
    for (GameObject* o = leaf; o; o = o->transform().parentObject()) out.push_back(o);
}

bool InChain(const std::vector<GameObject*>& chain, const GameObject* o) {
    return std::find(chain.begin(), chain.end(), o) != chain.end();
}

void UpdateHover(GameObject* hit, PointerEventData& e) {
    auto& s = S();
    // Taken out while the handlers run, in case one of them moves the pointer along again.
    std::vector<GameObject*> now = std::move(s.chainNow);
    std::vector<GameObject*> before = std::move(s.chainBefore);
    Chain(hit, now);
    before.clear();
    // An object destroyed since the last frame drops out here and gets no exit event. Example:
    // going from button B in panel P to label L in P, B exits and L enters, while P and its
    // parents hear nothing.
    for (auto& r : s.hovered)
        if (GameObject* o = r.Get()) before.push_back(o);
    e.pointerEnter = hit;
    for (GameObject* o : before) {
        if (!InChain(now, o))
            EventSystem::Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        if (!InChain(before, *it))
            EventSystem::Execute<IPointerEnterHandler>(*it,
                                                       [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
    s.hovered.assign(now.begin(), now.end());
    s.chainNow = std::move(now);
    s.chainBefore = std::move(before);
}

void ProcessPress(GameObject* hit, PointerEventData& e) {
    auto& s = S();
    e.pressPosition = e.position;
    e.eligibleForClick = true;
    e.dragging = false;
    e.used = false;
    e.useDragThreshold = true;
    e.rawPointerPress = hit;
    // A press on anything but the focused object takes the focus away.
    if (s.selected && EventSystem::GetEventHandler<ISelectHandler>(hit) != s.selected.Get())
        EventSystem::SetSelectedGameObject(nullptr);
    GameObject* pressed = EventSystem::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // Without a down handler the click handler counts as pressed, so the release can still match
    // it. When a child takes the down and only its parent handles clicks, the two differ and no
    // click follows.
    if (!pressed) pressed = EventSystem::GetEventHandler<IPointerClickHandler>(hit);
    s.press = pressed;
    s.rawPress = hit;
    s.drag = EventSystem::GetEventHandler<IDragHandler>(hit);
    e.pointerPress = pressed;
    e.pointerDrag = s.drag.Get();
    if (GameObject* d = s.drag.Get())
        EventSystem::Execute<IInitializePotentialDragHandler>(
            d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
    s.pressing = true;
}

void ProcessDrag(PointerEventData& e) {
    auto& s = S();
    GameObject* drag = s.drag.Get();
    if (!drag) return;
    e.pointerDrag = drag;
    float threshold = e.useDragThreshold ? s.dragThreshold : 0.0f;
    // Matters when the threshold is 0: a still pointer is at distance 0, which would pass the test
    // and begin a drag at once. With the default 8, a press at (100, 100) does not drag at (105,
    // 105), about 7.1 away, but does at (106, 106), about 8.5 away.
    bool moved = e.delta.x != 0.0f || e.delta.y != 0.0f || e.position != e.pressPosition;
    if (!e.dragging && moved && Vec2::Distance(e.position, e.pressPosition) >= threshold) {
        EventSystem::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
        // When one object has both the press and the drag, the press is kept, so a click may still
        // follow on release.
        if (s.press.Get() != drag) {
            if (GameObject* p = s.press.Get())
                EventSystem::Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.eligibleForClick = false;
            s.press = nullptr;
            s.rawPress = nullptr;
            e.pointerPress = nullptr;
        }
    }
    if (e.dragging && (e.delta.x != 0.0f || e.delta.y != 0.0f) && s.drag)
        EventSystem::Execute<IDragHandler>(s.drag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void ProcessRelease(GameObject* hit, PointerEventData& e) {
    auto& s = S();
    GameObject* press = s.press.Get();
    e.pointerPress = press;
    if (press)
        EventSystem::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* clickHandler = EventSystem::GetEventHandler<IPointerClickHandler>(hit);
    // The pressed object must have survived its own OnPointerUp and must be the click handler
    // under the pointer now, so sliding off a button before letting go gives no click.
    if (press && press == clickHandler && e.eligibleForClick && s.press) {
        e.clickCount = 1;
        EventSystem::Execute<IPointerClickHandler>(press,
                                                   [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    if (GameObject* d = s.drag.Get(); d && e.dragging)
        EventSystem::Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    s.press = nullptr;
    s.rawPress = nullptr;
    s.drag = nullptr;
    e.pointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.rawPointerPress = nullptr;
    e.dragging = false;
    e.eligibleForClick = false;
    s.pressing = false;
}

}  // namespace

void EventSystem::Install() {
    auto& s = S();
    if (s.installed) return;
    s.installed = true;
    Input::Install();  // reads input first in the same phase
    Application::AddSystem(Application::Phase::Input, [] { EventSystem::Process(); });
    Application::AddResetHook([] { EventSystem::Reset(); });
}

float EventSystem::dragThreshold() {
    return S().dragThreshold;
}
void EventSystem::SetDragThreshold(float pixels) {
    S().dragThreshold = std::max(0.0f, pixels);
}

GameObject* EventSystem::RaycastTopMost(Vec2 screenPoint) {
    auto& s = S();
    std::vector<Canvas*> canvases = std::move(s.canvases);
    Canvas::CanvasesTopFirst(canvases);
    GameObject* hit = nullptr;
    for (Canvas* c : canvases) {
        if ((hit = c->Raycast(screenPoint))) break;
    }
    s.canvases = std::move(canvases);
    return hit;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screenPoint) {
    std::vector<GameObject*> hits;
    for (Canvas* c : Canvas::CanvasesTopFirst()) c->RaycastAll(screenPoint, hits);
    return hits;
}

bool EventSystem::IsPointerOverGameObject() {
    auto& s = S();
    // Process stores the hit for its own frame, so a raycast is made here only for the first
    // question in a frame that Process has not handled yet. A hit destroyed since then reads as
    // false.
    if (s.lastRaycastFrame != Time::frameCount()) {
        s.lastHit = RaycastTopMost(Input::mousePosition());
        s.lastRaycastFrame = Time::frameCount();
    }
    return static_cast<bool>(s.lastHit);
}

GameObject* EventSystem::currentSelectedGameObject() {
    return S().selected.Get();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    auto& s = S();
    GameObject* old = s.selected.Get();
    if (old == object) return;
    // Stored before the handlers run, so they see the new focus. If A's OnDeselect moves the focus
    // to C while B is being selected, the check below finds C and B gets no OnSelect.
    s.selected = object;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (object && s.selected.Get() == object)
        Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process() {
    auto& s = S();
    PointerEventData& e = s.data;
    // The event lasts from press to release; what it names may have been destroyed meanwhile.
    e.pointerPress = s.press.Get();
    e.rawPointerPress = s.rawPress.Get();
    e.pointerDrag = s.drag.Get();
    Vec2 pos = Input::mousePosition();
    e.delta = s.hasLastPosition ? pos - s.lastPosition : Vec2{};
    e.position = pos;
    e.button = 0;
    e.scrollDelta = {0.0f, Input::mouseScrollDelta()};
    s.lastPosition = pos;
    s.hasLastPosition = true;

    // A pointer off the screen (a lifted finger, a mouse outside the window) is over nothing.
    const bool onScreen = pos.x >= 0.0f && pos.y >= 0.0f && pos.x < Renderer::kLogicalWidth &&
                          pos.y < Renderer::kLogicalHeight;
    GameObject* hit = onScreen ? RaycastTopMost(pos) : nullptr;
    s.lastHit = hit;
    s.lastRaycastFrame = Time::frameCount();

    UpdateHover(hit, e);
    bool down = Input::GetMouseButtonDown(0);
    bool up = Input::GetMouseButtonUp(0);
    if (down) ProcessPress(hit, e);
    // The press frame is left out, so a drag can begin from the next frame on. A press and release
    // within one frame still pass through ProcessPress and ProcessRelease, and can click.
    if (s.pressing && !down) ProcessDrag(e);
    if (up && s.pressing) ProcessRelease(hit, e);
    if (!Input::GetMouseButton(0) && !up && s.pressing) ProcessRelease(hit, e);  // the release was lost
    if (e.scrollDelta.y != 0.0f)
        ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(e); });
}

void EventSystem::Reset() {
    auto& s = S();
    // Carried over so that a later Install returns early and does not add the system and the reset
    // hook a second time.
    bool installed = s.installed;
    float threshold = s.dragThreshold;
    s = State{};
    s.installed = installed;
    s.dragThreshold = threshold;
}

}  // namespace engine
