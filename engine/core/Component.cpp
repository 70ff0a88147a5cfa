/*
 * Carries a component's enabled state, its routines and its delayed calls by name. Routines and
 * delayed calls live in their own schedulers, keyed by the component, and the scheduler comes back
 * through CallMethod to find the function registered under the name. OnEnable and OnDisable are
 * kept in pairs by a flag that records which of them ran last.
 */
#include "engine/core/Component.h"

#include "engine/core/DelayedCalls.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Both schedulers refer to this component by address, so its entries have to go before the memory
// does.
Component::~Component() {
    if (runningCoroutines_ > 0) Coroutines::StopAll(this);
    DelayedCalls::CancelAll(this);
}

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, on an inactive object or during destruction only the flag changes, and no hook
    // is called from here.
    if (destroying_ || !awoken_ || !gameObject_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) CallOnEnable();
    else if (!enabled && enabledCalled_) CallOnDisable();
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

Coroutine Component::StartCoroutine(Routine routine) {
    // A refused routine is logged and the caller gets an empty handle.
    if (destroying_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because '" + gameObject_->name() + "' is inactive");
        return {};
    }
    return Coroutines::Start(this, std::move(routine));
}

void Component::StopCoroutine(Coroutine coroutine) { Coroutines::Stop(coroutine); }

void Component::StopAllCoroutines() { Coroutines::StopAll(this); }

void Component::RegisterMethod(const std::string& name, std::function<void()> method) {
    // The map is created on first registration, so a component without named methods carries just
    // a null pointer.
    if (!methods_) methods_ = std::make_unique<std::unordered_map<std::string, std::function<void()>>>();
    (*methods_)[name] = std::move(method);
}

bool Component::HasMethod(const std::string& name) const { return methods_ && methods_->count(name) > 0; }

void Component::Invoke(const std::string& name, float delaySeconds) {
    // Names are checked when the call is scheduled, so a misspelt one is reported here, at its
    // source.
    if (!HasMethod(name)) {
        Log::Error("Trying to Invoke method: " + gameObject_->name() + "." + name + " couldn't be called.");
        return;
    }
    DelayedCalls::Schedule(this, name, delaySeconds, 0.0f);
}

void Component::InvokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds) {
    if (!HasMethod(name)) {
        Log::Error("Trying to Invoke method: " + gameObject_->name() + "." + name + " couldn't be called.");
        return;
    }
    // A repeat time of zero is how Invoke asks for a single call, so it can't be accepted as an
    // interval.
    if (repeatSeconds <= 0.0f) {
        Log::Error("InvokeRepeating needs a repeat time above zero: " + name);
        return;
    }
    DelayedCalls::Schedule(this, name, delaySeconds, repeatSeconds);
}

void Component::CancelInvoke(const std::string& name) { DelayedCalls::Cancel(this, name); }

void Component::CancelInvoke() { DelayedCalls::CancelAll(this); }

bool Component::IsInvoking(const std::string& name) const { return DelayedCalls::IsPending(this, name); }

bool Component::IsInvoking() const { return DelayedCalls::IsPending(this); }

void Component::CallMethod(const std::string& name) {
    if (!methods_) return;
    auto it = methods_->find(name);
    // The name is looked up when the call runs, so registering it again after scheduling changes
    // what runs.
    if (it == methods_->end()) return;
    auto method = it->second;  // the call may re-register methods
    // A failing method is logged and goes no further, so the caller carries on.
    try {
        method();
    } catch (const std::exception& e) {
        Log::Error("Invoked method " + name + " failed on '" + gameObject_->name() + "': " + e.what());
    } catch (...) {
        Log::Error("Invoked method " + name + " failed on '" + gameObject_->name() + "'");
    }
}

}  // namespace engine
