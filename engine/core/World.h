#pragma once
// Every live object and component, in creation order. The frame loop walks it; game code uses
// GameObject, SceneManager and the Find functions instead of touching it directly.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class World {
public:
    static World& Get();

    GameObject* CreateObject(std::string name, GameObject* parent);

    // Objects and components in creation order; entries may be null (destroyed this frame).
    const std::vector<GameObject*>& Objects() const { return objects_; }
    const std::vector<Component*>& ComponentsInOrder() const { return components_; }
    size_t LiveObjectCount() const;

    // Awake is held back while a construction scope is open, so a builder can set fields first.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    bool Constructing() const { return constructionDepth_ > 0; }

    void ScheduleDestroy(GameObject* object, double atTime);
    void ScheduleDestroy(Component* component, double atTime);
    // Destroys what is due: the end-of-frame step.
    void ProcessDestroys();
    // Destroys at once (scene unload, reset). OnDisable and OnDestroy still run.
    void DestroyImmediate(GameObject* object);
    void DestroyAllExceptPersistent();
    void DestroyAll();

    // Frame-loop passes.
    void RunStarts();
    void RunUpdates();
    void RunFixedUpdates();
    void RunLateUpdates();
    void SendApplicationPause(bool paused);

    template <class T>
    T* FindFirstOfType() const {
        for (GameObject* o : objects_) {
            if (!o || o->destroying_ || !o->activeInHierarchy()) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAllOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* o : objects_) {
            if (!o || o->destroying_ || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

private:
    friend class GameObject;
    friend class Component;

    World() = default;
    void RegisterComponent(Component* component);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void DestroyTree(GameObject* object);
    void DestroyComponentNow(Component* component);
    void Forget(Component* component);
    void Compact();
    // Calls one frame hook on every started, enabled component that has it, in creation order.
    template <class Call>
    void RunHook(int hook, const char* name, Call call);
    // A component enabled (joins the hook lists of the hooks it may have) or disabled (leaves).
    void JoinHooks(Component* component);
    void LeaveHooks(Component* component);
    void CompactHook(int hook);

    std::vector<GameObject*> objects_;  // owned: deleted when destroyed
    std::vector<Component*> components_;
    // For each frame hook, the enabled components that may override it, by creation order. One
    // that leaves is a gap (null, keeping its place) until the list is compacted outside its
    // pass, so a pass in progress never loses its place; the pass's cursor moves with what joins
    // before it.
    struct HookEntry {
        uint64_t serial;
        Component* component;  // null: a gap
    };
    struct HookList {
        std::vector<HookEntry> entries;
        size_t cursor = 0;  // the entry being called while a pass runs
        bool inPass = false;
        bool hasGaps = false;
    };
    HookList hooks_[Component::kFrameHooks];
    uint64_t nextSerial_ = 1;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startBatch_;
    struct PendingDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double atTime;
    };
    std::vector<PendingDestroy> destroys_;
    int constructionDepth_ = 0;
    bool needsCompact_ = false;
};

// Holds back Awake for everything created inside it, then runs Awake and OnEnable in order.
class ConstructionScope {
public:
    ConstructionScope() { World::Get().BeginConstruction(); }
    ~ConstructionScope() { World::Get().EndConstruction(); }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;
};

// The first active component of type T in the loaded scenes, in creation order, or null.
template <class T>
T* FindFirstObjectOfType() {
    return World::Get().FindFirstOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Get().FindAllOfType<T>(includeInactive);
}

}  // namespace engine
