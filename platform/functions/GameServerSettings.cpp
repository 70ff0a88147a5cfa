#include "platform/functions/GameServerSettings.h"

#include <mutex>

#include "platform/common/Settings.h"

namespace platform {

std::optional<std::string> GameServerSettings::ClientToken() {
    static std::once_flag once;
    static std::optional<std::string>* token = nullptr;
    std::call_once(once, [] {
        token = new std::optional<std::string>(Settings::ReadText("game_server.json", "clientToken"));
    });
    return *token;
}

}  // namespace platform
