#pragma once
// The client of the game server's callable functions. Every request carries the build's client
// token under "id"; the token comes from the settings and is never logged.
#include <optional>
#include <string>

#include "game/common/Singleton.h"
#include "platform/common/Task.h"
#include "platform/functions/CallData.h"

namespace game {

class ServerManager : public Singleton<ServerManager> {
public:
    static constexpr const char* kClientTokenKey = "id";

    // The standard request: the client token under "id". Nothing when the build has no token.
    std::optional<platform::CallData> CreateStandardRequest() const;

    // Calls "gettime"; completes with the reply as text (milliseconds since 1970-01-01 UTC),
    // turned into text on the worker thread. Fails when the call fails; no time-out of its own.
    platform::Task<std::string> GetServerTime();
};

}  // namespace game
