#pragma once
// A behaviour attached to a GameObject. The frame loop calls the hooks; game code overrides
// the ones it needs. Hooks run in this order for a scene load: every Awake (then OnEnable) of
// the load before any Start, and Start before the component's first Update.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Hooks. The frame loop walks only the enabled components on active objects, and stops
    // calling Update, FixedUpdate or LateUpdate once it finds a component does not override it
    // (these empty versions mark that): a scene of thousands of labels, images and pooled
    // objects costs only what does something each frame. An override therefore never calls
    // Component::Update() (or the other two) itself.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { noFrameHooks_ |= 1u << kUpdateHook; }
    virtual void FixedUpdate() { noFrameHooks_ |= 1u << kFixedUpdateHook; }
    virtual void LateUpdate() { noFrameHooks_ |= 1u << kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

    // Routines that belong to this component.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();

    // Delayed calls by method name, on scaled time. A component registers its named methods
    // first (usually in its constructor or Awake); an unknown name is logged and ignored.
    void RegisterMethod(const std::string& name, std::function<void()> method);
    bool HasMethod(const std::string& name) const;
    void Invoke(const std::string& name, float delaySeconds);
    void InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;
    // Runs a registered method now (the delayed-call scheduler uses it).
    void CallMethod(const std::string& name);

    // Shortcuts to the object's lookups.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class World;
    friend class Coroutines;

    // The frame hooks, as World keeps a list of components for each.
    enum FrameHook : uint8_t { kUpdateHook, kFixedUpdateHook, kLateUpdateHook, kFrameHooks };

    // Lifecycle bookkeeping, driven by GameObject and World.
    void CallAwake();
    void CallOnEnable();
    void CallOnDisable();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool startQueued_ = false;
    bool awakeQueued_ = false;
    bool destroying_ = false;
    int runningCoroutines_ = 0;
    uint8_t noFrameHooks_ = 0;  // bits of FrameHook the component does not override
    size_t worldIndex_ = 0;
    uint64_t serial_ = 0;  // creation order, the order of World's hook lists
    std::unique_ptr<std::unordered_map<std::string, std::function<void()>>> methods_;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
