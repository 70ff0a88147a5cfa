/*
 * Drives one fetch: defaults are installed, the service fetches, and FetchComplete either
 * activates the values or turns offline mode on.
 */
#include "game/common/RemoteConfigHandler.h"

#include "engine/core/Log.h"
#include "game/common/ProcessReset.h"
#include "game/common/StartupFlags.h"

namespace game {
namespace {

[[maybe_unused]] const bool kProcessReset =
    ProcessReset::Register("RemoteConfigHandler", [] { RemoteConfigHandler::remoteConfigFetched = false; });

}  // namespace

std::map<std::string, platform::ConfigDefault> RemoteConfigHandler::GetDefaultParameters() {
    return {{"config_test", std::string("LOCAL")}};
}

void RemoteConfigHandler::FetchAndLoadRemoteConfig() {
    // Cleared first, so a poll during this fetch cannot see the success of an earlier one.
    remoteConfigFetched = false;
    auto& service = platform::RemoteConfig::Get();
    service.SetDefaults(GetDefaultParameters());
    service.FetchAsync([](const platform::FetchResult& fetch) { FetchComplete(fetch); });
}

void RemoteConfigHandler::FetchComplete(const platform::FetchResult& fetch) {
    // An unfinished fetch is only logged: the flag stays false and offline mode is not touched.
    if (!fetch.completed) {
        engine::Log::Error("Retrieval hasn't finished.");
        return;
    }
    auto& service = platform::RemoteConfig::Get();
    if (!fetch.succeeded || !service.LastFetchSucceeded()) {
        StartupFlags::OfflineMode = true;
        return;
    }
    // Whether activation changed anything does not matter: the fetched values are the active ones.
    service.Activate([](bool) { remoteConfigFetched = true; });
}

// Drops the value's source, so callers cannot tell a remote text from an in-app default.
std::string RemoteConfigHandler::GetRemoteConfigValue(std::string_view key) {
    return platform::RemoteConfig::Get().GetString(key).value;
}

}  // namespace game
