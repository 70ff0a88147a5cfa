#pragma once
// The game server, run in-process for the desktop build. It keeps its own state in a JSON file
// (server/state.json in the data folder), refuses calls without the right client token, answers
// "gettime" itself and lets the game's server-side code register the other functions.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/common/AnswerControl.h"
#include "platform/functions/CallData.h"
#include "platform/functions/Functions.h"

namespace platform {

struct ServerReply {
    bool ok = false;
    DataValue data;
    std::string error;

    static ServerReply Success(DataValue data) { return {true, std::move(data), {}}; }
    static ServerReply Failure(std::string error) { return {false, {}, std::move(error)}; }
};

// A server function: reads the request, may change the server's state (saved after the call when
// changed) and answers.
using ServerHandler = std::function<ServerReply(const CallData& request, nlohmann::json& state)>;

struct GameServerControl {
    // How every call is answered (the delay is the round trip) ...
    AnswerControl answer{AnswerMode::Succeed, 0.1, "Could not reach the game server (simulated)"};
    // ... unless the function has its own entry here.
    std::map<std::string, AnswerControl, std::less<>> perFunction;
};

class LocalGameServer {
public:
    static constexpr const char* kTokenKey = "id";

    // An empty expected token refuses every call.
    LocalGameServer(std::filesystem::path stateFile, std::string expectedToken);

    // Adds or replaces a function.
    void Register(std::string name, ServerHandler handler);
    bool Has(std::string_view name) const;
    // Answers one request now: token check, then the function.
    ServerReply Handle(std::string_view name, const CallData& request);

    nlohmann::json State() const;

    void SetControl(const GameServerControl& control);
    GameServerControl Control() const;
    AnswerControl AnswerFor(std::string_view name) const;

private:
    bool TokenMatches(const CallData& request) const;

    std::filesystem::path stateFile_;
    std::string expectedToken_;
    mutable std::mutex mutex_;
    std::map<std::string, ServerHandler, std::less<>> handlers_;
    nlohmann::json state_ = nlohmann::json::object();
    GameServerControl control_;
};

// Callable functions answered by a LocalGameServer, after the server control's delay, on the main
// thread's queue (so the manual clock of tests decides when).
class LocalFunctions : public Functions {
public:
    explicit LocalFunctions(std::shared_ptr<LocalGameServer> server);
    CallTask Call(std::string_view name, const CallData& data) override;
    LocalGameServer& Server() { return *server_; }

private:
    std::shared_ptr<LocalGameServer> server_;
};

}  // namespace platform
