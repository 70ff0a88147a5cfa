#pragma once
// The only client of the game server's callable functions. Each call stands alone: the client
// keeps no state and adds no time-out or retry of its own (the HTTP transport fails a call that
// has not answered in 20 s). Requests are built on the main thread; continuations run on the main
// thread, but those of "gettime" and "purchaseMade", which touch nothing but the reply, run on the
// platform worker. The client token comes from the settings and is never logged.
#include <functional>
#include <string>

#include "game/common/Singleton.h"
#include "game/pvp/ServerData.h"
#include "platform/common/Task.h"
#include "platform/functions/CallData.h"

namespace game {

class ServerManager : public Singleton<ServerManager> {
public:
    using Action = std::function<void()>;
    using ActionText = std::function<void(const std::string&)>;

    // "createPvPUser": on "200" (text or number) the name is stored and saved with the backup and a
    // cloud copy, then OnSuccess; any other reply text goes to OnFailed; a failed call gives
    // OnFailed(""). The profile keeps its old name unless the server said "200".
    void CreatePvPUser(std::string userName, Action OnSuccess, ActionText OnFailed);
    // "getPvPOpponents" for the league of the profile's trophies: the reply's data unchanged (a list
    // of opponent records); fails when the call fails.
    platform::Task<platform::DataValue> GetPvPOpponents(int levelID);
    // "addPvPResult": a reply text with exactly one or two spaces sets Party::IsPvPDone.
    void SendPvPResult(float distance, int levelId, int trohpyResult);
    // "purchaseMade", with `validated` as the purchase manager gives it; the reply is ignored.
    void AddPurchaseHistory(double PurchaseAmount, bool validated, float localizedPrice,
                            std::string localizedCurrencyCode, std::string packageName, std::string receipt);
    // "sendFeedback"; the reply is ignored.
    void SendBetaFeedback(std::string feedback);
    // "gettime": the reply as text (milliseconds since 1970-01-01 UTC); fails when the call fails.
    platform::Task<std::string> GetServerTime();

    void CallCreatePvPUser(ServerData data, Action OnSuccess, ActionText OnFailed, std::string name);
    void CallSendPvPResult(ServerData data);
    void CallAddPurchaseHistory(ServerData data);

    // Whether a reply to "addPvPResult" stops the player's reports: exactly one or two spaces.
    static bool ReplyMarksPvPDone(const std::string& reply);

private:
    friend class Singleton<ServerManager>;
    ServerManager() = default;

    // The call, or a task failed at once when the build has no client token.
    static platform::Task<platform::DataValue> Call(const char* function, const ServerData& data);
};

}  // namespace game
