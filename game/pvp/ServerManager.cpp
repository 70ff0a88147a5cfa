#include "game/pvp/ServerManager.h"

#include "platform/functions/Functions.h"
#include "platform/functions/GameServerSettings.h"

namespace game {

std::optional<platform::CallData> ServerManager::CreateStandardRequest() const {
    auto token = platform::GameServerSettings::ClientToken();
    if (!token) return std::nullopt;
    platform::CallData data;
    data.Add(kClientTokenKey, std::move(*token));
    return data;
}

platform::Task<std::string> ServerManager::GetServerTime() {
    auto request = CreateStandardRequest();
    if (!request) {
        platform::TaskSource<std::string> failed;
        failed.SetError("No client token for the game server");
        return failed.GetTask();
    }
    auto call = platform::Functions::Get().GetHttpsCallable("gettime").Call(*request);
    // Result() of a failed call throws, which fails the continuation's task with its text.
    return call.ContinueWith(platform::ContinueOn::Worker,
                             [](const platform::CallTask& done) { return platform::DataValueToText(done.Result()); });
}

}  // namespace game
