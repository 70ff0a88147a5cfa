#pragma once
// One well-known instance per manager.
//
// Singleton<T>: a plain manager living for the whole process, created on first use and never
// destroyed (`class Party : public Singleton<Party>`). A manager with a ResetForTests() registers
// it with ProcessReset when it is created, so resetting the process resets it; it is never
// recreated.
//
// SceneSingleton<T>: a component of the loaded scene. Instance() answers the cached component
// while it lives, else the first active one in the loaded scenes (cached), else null. It never
// creates one, so code that may run in a scene without T tests the answer.
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/common/ProcessReset.h"

namespace game {

template <class T>
class Singleton {
public:
    static T& Instance() {
        static T& instance = Create();
        return instance;
    }

private:
    static T& Create() {
        static T instance;
        if constexpr (requires(T& t) { t.ResetForTests(); }) {
            ProcessReset::Register(typeid(T).name(), [] { Instance().ResetForTests(); });
        }
        return instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;
};

template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* Instance() {
        if (T* cached = cache_.Get()) return cached;
        T* found = engine::FindFirstObjectOfType<T>();
        cache_ = found;
        return found;
    }
    static bool Instantiated() { return static_cast<bool>(cache_); }

private:
    static inline engine::Ref<T> cache_;
};

}  // namespace game
