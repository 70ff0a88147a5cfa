#pragma once
// The game server's client token: a build setting agreed with the server
// (assets/config/game_server.json, "clientToken"). Never logged.
#include <optional>
#include <string>

namespace platform {

class GameServerSettings {
public:
    // Read once; nothing (logged) when the setting is missing.
    static std::optional<std::string> ClientToken();
};

}  // namespace platform
