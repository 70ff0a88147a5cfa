#pragma once
// The game server's functions: the checks every request passes, the league behind them and the
// replies the game reads. Transport-free: the HTTP server and the in-process test double both hand
// it a function name and a request's data.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/functions/WireFormat.h"
#include "platform/namefilter/NameFilter.h"
#include "server/LeagueLevels.h"
#include "server/LeagueStore.h"

namespace server {

struct ServerConfig {
    // The token every request carries under "id"; it ships in every game, so it only tells
    // requests of this game from stray ones.
    std::string clientToken;
    std::string receiptKey;
    std::set<std::string, std::less<>> knownProducts;
    LeagueLevels levels;
};

struct CallContext {
    std::string address;  // the caller's address, for the cap on new players
    int64_t nowMs = 0;
};

struct CallReply {
    bool ok = false;
    nlohmann::json result;
    platform::wire::ErrorStatus error = platform::wire::kInternal;
    std::string message;

    static CallReply Success(nlohmann::json result) { return {true, std::move(result), {}, {}}; }
    static CallReply Failure(platform::wire::ErrorStatus error, std::string message) {
        return {false, nullptr, error, std::move(message)};
    }
};

// Replies of "addPvPResult": no text here holds one or two spaces by accident, as the game reads
// those as "stop reporting".
inline constexpr const char* kResultAccepted = "OK";
inline constexpr const char* kResultRefused = "REFUSED";
inline constexpr const char* kResultDone = "PVP DONE";

class GameServer {
public:
    GameServer(ServerConfig config, LeagueStore& store, const platform::NameFilter& names);

    static bool IsFunction(std::string_view name);

    // One call: the client token first, then the function. Never throws.
    CallReply Handle(std::string_view function, const nlohmann::json& data, const CallContext& context);

    const ServerConfig& Config() const { return config_; }

private:
    CallReply CreatePvPUser(const nlohmann::json& data, const CallContext& context);
    CallReply GetPvPOpponents(const nlohmann::json& data, const CallContext& context);
    CallReply AddPvPResult(const nlohmann::json& data, const CallContext& context);
    CallReply PurchaseMade(const nlohmann::json& data, const CallContext& context);
    CallReply SendFeedback(const nlohmann::json& data, const CallContext& context);

    ServerConfig config_;
    LeagueStore& store_;
    const platform::NameFilter& names_;
};

// The configuration the build's settings and assets give: the client token and receipt key
// (assets/config/), the store's products, the league levels. Nothing, with the reason, when the
// token or every level is missing.
std::optional<ServerConfig> ServerConfigFromSettings(std::string& why);

// An opponent record of a stored run, as the game reads it.
nlohmann::json OpponentRecord(const RunRecord& run);
// The first characters of a player id: enough to follow one in the log, too few to act as it.
std::string ShortId(std::string_view playerId);

}  // namespace server
