/*
 * Guards each funnel step with a stored key, so that a step is sent once and later calls return
 * false; the overload by name parses the step and joins the same path.
 */
#include "game/monetisation/Startfunnel.h"

#include "engine/core/Log.h"
#include "game/monetisation/AnalyticsManager.h"
#include "platform/storage/Preferences.h"

namespace game {

std::string Startfunnel::KeyOf(StartFunnel startFunnel) {
    return std::string(kKeyPrefix) + engine::EnumToString(startFunnel);
}

bool Startfunnel::TryTriggerStartFunnel(StartFunnel startFunnel) {
    auto& preferences = platform::Preferences::Shared();
    const std::string key = KeyOf(startFunnel);
    if (preferences.HasKey(key)) return false;
    // Sent before it is marked: should sending throw, the key stays unset and the step can go out
    // later.
    AnalyticsManager::Instance().SendFunnel(startFunnel);
    preferences.SetInt(key, 1);
    preferences.Save();
    return true;
}

bool Startfunnel::TryTriggerStartFunnel(std::string_view step) {
    const std::optional<StartFunnel> funnel = engine::EnumParse<StartFunnel>(step);
    if (!funnel) {
        engine::Log::Error("No start funnel step " + std::string(step));
        return false;
    }
    return TryTriggerStartFunnel(*funnel);
}

}  // namespace game
