/*
 * Starts a request with the client token and finds its entries by key.
 */
#include "game/pvp/ServerData.h"

#include <stdexcept>

#include "platform/functions/GameServerSettings.h"

namespace game {

// An absent token becomes empty text, which ServerManager::Call checks before sending.
ServerData::ServerData() : test(platform::GameServerSettings::ClientToken().value_or("")) { Add("id", test); }

const platform::CallValue& ServerData::Get(std::string_view key) const {
    if (const auto* value = data.Find(key)) return *value;
    throw std::out_of_range("No entry \"" + std::string(key) + "\" in the request");
}

}  // namespace game
