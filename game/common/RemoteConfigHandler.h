#pragma once
// Fetches and activates the operators' remote values during the start-up. The values themselves
// are read into RemoteConfigValues by the start-up once the fetch completed in time.
#include <atomic>
#include <map>
#include <string>
#include <string_view>

#include "platform/remoteconfig/RemoteConfig.h"

namespace game {

class RemoteConfigHandler {
public:
    // The last fetch was activated. Cleared from the backend check's worker thread, set on the
    // main thread, polled by the start-up.
    static inline std::atomic<bool> remoteConfigFetched{false};

    // Clears the flag, installs the in-app defaults and fetches (never from a cache). Safe on
    // any thread; the completion runs on the main thread.
    static void FetchAndLoadRemoteConfig();
    // A failed fetch switches offline mode on; a successful one is activated, then the flag set.
    static void FetchComplete(const platform::FetchResult& fetch);
    // The service's text for a key; empty when it holds none.
    static std::string GetRemoteConfigValue(std::string_view key);
    static std::map<std::string, platform::ConfigDefault> GetDefaultParameters();
};

}  // namespace game
