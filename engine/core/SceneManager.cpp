/*
 * Holds named scene builders and carries out scene changes at a chosen point of the frame.
 * LoadScene only records a request; ProcessPendingLoad later destroys the non-persistent objects,
 * runs the builder, then tells the listeners the new name. The calls share one State, which takes
 * no lock.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct State {
    std::map<std::string, SceneManager::Builder> scenes;
    std::string active;
    std::string pending;
    bool hasPending = false;
    std::map<int, std::function<void(const std::string&)>> listeners;
    int nextListener = 1;
};

State& S() {
    // Made on first use and never deleted, so it stays usable while static objects are destroyed
    // at exit.
    static State* s = new State();
    return *s;
}

}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) { S().scenes[name] = std::move(builder); }

bool SceneManager::HasScene(const std::string& name) { return S().scenes.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
    auto& s = S();
    if (!s.scenes.count(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return;
    }
    // A second request before the load replaces the first.
    s.pending = name;
    s.hasPending = true;
}

const std::string& SceneManager::ActiveSceneName() { return S().active; }

bool SceneManager::IsLoadPending() { return S().hasPending; }

int SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    int id = S().nextListener++;
    S().listeners[id] = std::move(listener);
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) { S().listeners.erase(id); }

void SceneManager::ProcessPendingLoad() {
    auto& s = S();
    if (!s.hasPending) return;
    // Cleared before the builder and listeners run, so a LoadScene call made by them stays queued
    // for the next call.
    s.hasPending = false;
    std::string name = s.pending;
    Log::Info("Loading scene " + name);
    World::Get().DestroyAllExceptPersistent();
    s.active = name;
    auto builder = s.scenes[name];
    {
        ConstructionScope scope;
        try {
            builder();
        } catch (const std::exception& e) {
            Log::Error("Building scene " + name + " failed: " + e.what());
        }
    }
    // Copied so that a listener may add or remove listeners during the loop.
    auto listeners = s.listeners;
    for (auto& [id, listener] : listeners) listener(name);
}

void SceneManager::Reset() {
    auto& s = S();
    s.scenes.clear();
    s.active.clear();
    s.pending.clear();
    s.hasPending = false;
    s.listeners.clear();
}

}  // namespace engine
