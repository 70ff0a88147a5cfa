/*
 * Reads the client token and the port from one JSON file and the environment, then serves them
 * from memory. The first call to either getter triggers the read; later changes to the file or the
 * variable go unseen until the process restarts. The two values fail separately, so a bad port
 * does not hide a good token.
 */
#include "platform/functions/GameServerSettings.h"

#include <charconv>
#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"
#include "platform/common/Settings.h"

namespace platform {
namespace {

constexpr const char* kFile = "game_server.json";

struct Values {
    std::optional<std::string> token;
    std::optional<int> port;
};

Values ReadValues() {
    Values values;
    auto json = Settings::Read(kFile);
    if (!json) return values;
    if (auto it = json->find("clientToken"); it != json->end() && it->is_string()) {
        values.token = it->get<std::string>();
    } else {
        engine::Log::Error(std::string("Setting missing or not a text: clientToken in config/") + kFile);
    }
    // A variable that is set and not empty decides alone: when it does not parse, the port stays
    // empty and the file's port is not used.
    if (const char* env = std::getenv("ASHROAD_SERVER_PORT"); env && *env) {
        values.port = GameServerSettings::ParsePort(env);
        if (!values.port) engine::Log::Error("ASHROAD_SERVER_PORT is not a port number: " + std::string(env));
        return values;
    }
    // The range is tested on 64 bits before the narrowing cast.
    if (auto it = json->find("port"); it != json->end() && it->is_number_integer() &&
                                     it->get<int64_t>() >= 1 && it->get<int64_t>() <= 65535) {
        values.port = static_cast<int>(it->get<int64_t>());
    } else {
        engine::Log::Error(std::string("Setting missing or not a port number: port in config/") + kFile);
    }
    return values;
}

const Values& Read() {
    static std::once_flag once;
    // Never deleted, so the settings stay readable while static objects are destroyed at exit.
    static Values* values = nullptr;
    std::call_once(once, [] { values = new Values(ReadValues()); });
    return *values;
}

}  // namespace

std::optional<std::string> GameServerSettings::ClientToken() { return Read().token; }

std::optional<int> GameServerSettings::Port() { return Read().port; }

std::optional<int> GameServerSettings::ParsePort(const std::string& text) {
    int port = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The whole text must be consumed: "8080x" stops at the x and is refused, as are "" and
    // "70000".
    if (ec != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535) return std::nullopt;
    return port;
}

}  // namespace platform
