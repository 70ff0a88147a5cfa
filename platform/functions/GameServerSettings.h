#pragma once
// Where the game server answers and how requests prove they come from this build
// (assets/config/game_server.json: "clientToken" and "port"). The token is never logged.
#include <optional>
#include <string>

namespace platform {

class GameServerSettings {
public:
    // The game server listens on this machine's loopback address.
    static constexpr const char* kHost = "127.0.0.1";

    // Read once; nothing (logged) when the setting is missing.
    static std::optional<std::string> ClientToken();
    // The setting ASHROAD_SERVER_PORT when set (a second league on one machine, test runs), else
    // "port"; nothing (logged) when neither holds a port number.
    static std::optional<int> Port();
    // A port number 1-65535 from its decimal text; nothing otherwise.
    static std::optional<int> ParsePort(const std::string& text);
};

}  // namespace platform
