/*
 * Keeps a mutex-guarded list of named reset steps that other code fills, often during static
 * initialisation, and ResetAll runs. Three steps for state held in headers are registered here.
 */
#include "game/common/ProcessReset.h"

#include <mutex>
#include <utility>

#include "game/common/CurrentScene.h"
#include "game/common/SceneHandOver.h"
#include "game/common/StartupFlags.h"

namespace game {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::function<void()>>> resets;
};

// Created on first use, so registrations from other files' static initialisers work in any order.
// It is never deleted, so it also outlives static destruction.
Registry& TheRegistry() {
    static Registry* registry = new Registry();
    return *registry;
}

// The flags and records of this folder that live only in headers.
[[maybe_unused]] const bool kStartupFlags = ProcessReset::Register("StartupFlags", [] { StartupFlags::ResetFlags(); });
[[maybe_unused]] const bool kCurrentScene = ProcessReset::Register("SceneLoaderState", [] {
    SceneLoaderState::CurrentScene = CurrentScene::WorldScene;
});
[[maybe_unused]] const bool kHandOver = ProcessReset::Register("SceneHandOver", [] {
    SceneHandOver::Reset();
    SceneHandOver::SetCurrentWorld(WorldID::World1);
    SceneHandOver::StartFightViewLocation = 0;
});

}  // namespace

bool ProcessReset::Register(std::string name, std::function<void()> reset) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    for (auto& [registered, step] : registry.resets) {
        if (registered == name) {
            // Replaced in place, so the step keeps its original position in the run order.
            step = std::move(reset);
            return true;
        }
    }
    registry.resets.emplace_back(std::move(name), std::move(reset));
    return true;
}

void ProcessReset::ResetAll() {
    std::vector<std::function<void()>> steps;
    {
        Registry& registry = TheRegistry();
        std::lock_guard lock(registry.mutex);
        // Copies the steps, so one registered while they run waits for the next ResetAll.
        for (const auto& [name, step] : registry.resets) steps.push_back(step);
    }
    // Outside the lock: a reset may touch a singleton that registers itself on first use.
    for (const auto& step : steps) step();
}

std::vector<std::string> ProcessReset::Names() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<std::string> names;
    for (const auto& [name, step] : registry.resets) names.push_back(name);
    return names;
}

}  // namespace game
