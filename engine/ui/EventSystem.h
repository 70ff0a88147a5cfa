#pragma once
// Turns the pointer (the mouse as a single touch) into UI events each frame, right after input
// is read: the top-most raycast target under the pointer is found across all canvases (top-most
// canvas first), and enter/exit, down/up/click, drag and scroll events go to the handler
// interfaces of PointerEvents.h on that object or its parents.
//
// A press that turns into a drag (the pointer moves past the drag threshold) on an object other
// than the pressed one cancels the press: dragging a list never clicks the item under the finger.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem {
public:
    // Hooks pointer handling into the frame (once; canvases call it when created).
    static void Install();

    // Whether the pointer is over any UI raycast target (world taps check it to stay out of the UI).
    static bool IsPointerOverGameObject();
    // The top-most raycast target under a screen point across all canvases, or null.
    static GameObject* RaycastTopMost(Vec2 screenPoint);
    // Every raycast target under a screen point across all canvases, top-most first.
    static std::vector<GameObject*> RaycastAll(Vec2 screenPoint);

    // Keyboard focus (an input field being edited).
    static GameObject* currentSelectedGameObject();
    static void SetSelectedGameObject(GameObject* object);

    // Movement in logical pixels before a press becomes a drag.
    static float dragThreshold();
    static void SetDragThreshold(float pixels);

    // One frame of pointer handling (the frame loop calls it).
    static void Process();
    static void Reset();

    // Delivers to every active handler of type H on `object`; true when there was one.
    template <class H>
    static bool Execute(GameObject* object, const std::function<void(H&)>& call);
    // The first object from `start` up through its parents with an active handler of type H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* start);
    // Delivers to the first object from `start` upwards that has a handler; answers that object.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* start, const std::function<void(H&)>& call);
};

// ---- template members ----

template <class H>
bool EventSystem::Execute(GameObject* object, const std::function<void(H&)>& call) {
    if (!object) return false;
    Ref<GameObject> keep(object);
    std::vector<Ref<Component>> targets;
    for (auto& c : object->components()) {
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
    }
    for (auto& t : targets) {
        Component* c = t.Get();
        if (!c || !keep || !c->isActiveAndEnabled()) continue;
        call(*dynamic_cast<H*>(c));
    }
    return !targets.empty();
}

template <class H>
GameObject* EventSystem::GetEventHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->transform().parentObject()) {
        for (auto& c : o->components()) {
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
        }
    }
    return nullptr;
}

template <class H>
GameObject* EventSystem::ExecuteHierarchy(GameObject* start, const std::function<void(H&)>& call) {
    GameObject* target = GetEventHandler<H>(start);
    if (target) Execute<H>(target, call);
    return target;
}

}  // namespace engine
