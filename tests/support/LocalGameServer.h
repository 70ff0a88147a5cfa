#pragma once
// The game server in-process, as a test double: the server's own functions over a SQLite league
// in the test's folder, on the manual clock, answered after the control's delay on the main
// thread's queue (so the test decides when an answer lands, and whether it fails or never comes).
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/common/AnswerControl.h"
#include "platform/functions/CallData.h"
#include "platform/functions/Functions.h"
#include "server/Database.h"
#include "server/GameServer.h"
#include "server/LeagueStore.h"

namespace testsupport {

struct GameServerControl {
    // How every call is answered (the delay is the round trip) ...
    platform::AnswerControl answer{platform::AnswerMode::Succeed, 0.1,
                                   "Could not reach the game server (simulated)"};
    // ... unless the function has its own entry here.
    std::map<std::string, platform::AnswerControl, std::less<>> perFunction;
};

class LocalGameServer {
public:
    // The league goes into `stateFolder`; an empty expected token refuses every call.
    LocalGameServer(std::filesystem::path stateFolder, std::string expectedToken,
                    server::LeagueOptions options = {});

    // Answers one request now, with the manual clock's time and a loopback caller.
    server::CallReply Handle(std::string_view name, const platform::CallData& request);

    server::LeagueStore& Store() { return *store_; }
    server::GameServer& Game() { return *game_; }

    void SetControl(const GameServerControl& control);
    GameServerControl Control() const;
    platform::AnswerControl AnswerFor(std::string_view name) const;

private:
    mutable std::mutex mutex_;
    std::unique_ptr<server::Database> database_;
    std::unique_ptr<server::LeagueStore> store_;
    std::unique_ptr<server::GameServer> game_;
    GameServerControl control_;
};

// Callable functions answered by a LocalGameServer; a refusal fails the task with its status.
class LocalFunctions : public platform::Functions {
public:
    explicit LocalFunctions(std::shared_ptr<LocalGameServer> server);
    platform::CallTask Call(std::string_view name, const platform::CallData& data) override;
    LocalGameServer& Server() { return *server_; }

private:
    std::shared_ptr<LocalGameServer> server_;
};

}  // namespace testsupport
