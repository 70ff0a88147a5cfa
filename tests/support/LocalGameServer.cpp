/*
 * Runs the real server functions in-process over a SQLite league and plays the network between
 * them and the caller. LocalFunctions looks up how a call is to be answered, queues that answer,
 * and gives back a task at once; the queued answer then runs the request through Handle and
 * settles the task. One mutex guards both the control and the handling of requests, so requests
 * run one at a time.
 */
#include "tests/support/LocalGameServer.h"

#include "engine/core/Clock.h"
#include "platform/namefilter/NameFilter.h"

namespace testsupport {

LocalGameServer::LocalGameServer(std::filesystem::path stateFolder, std::string expectedToken,
                                 server::LeagueOptions options) {
    std::string why;
    auto config = server::ServerConfigFromSettings(why);
    // Settings that cannot be read fall back to the defaults, and the reason is dropped; the token
    // is set from the argument either way.
    if (!config) config.emplace();
    config->clientToken = std::move(expectedToken);
    database_ = server::Database::Open(server::DatabaseAddress::SqliteIn(stateFolder), 4);
    store_ = std::make_unique<server::LeagueStore>(*database_, options);
    store_->EnsureSchema();
    game_ = std::make_unique<server::GameServer>(std::move(*config), *store_, platform::NameFilter::Shared());
}

server::CallReply LocalGameServer::Handle(std::string_view name, const platform::CallData& request) {
    std::lock_guard lock(mutex_);
    // Through the wire form, as the HTTP server reads it: types and all.
    const auto data = nlohmann::json::parse(request.ToJson().dump());
    return game_->Handle(name, data, {"127.0.0.1", engine::Clock::UnixMilliseconds()});
}

void LocalGameServer::SetControl(const GameServerControl& control) {
    std::lock_guard lock(mutex_);
    control_ = control;
}

GameServerControl LocalGameServer::Control() const {
    std::lock_guard lock(mutex_);
    return control_;
}

platform::AnswerControl LocalGameServer::AnswerFor(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = control_.perFunction.find(name);
    return it != control_.perFunction.end() ? it->second : control_.answer;
}

LocalFunctions::LocalFunctions(std::shared_ptr<LocalGameServer> server) : server_(std::move(server)) {}

platform::CallTask LocalFunctions::Call(std::string_view name, const platform::CallData& data) {
    platform::TaskSource<platform::DataValue> source;
    // A weak pointer, so a pending answer does not keep the server and its database alive after
    // the test has let go of them.
    std::weak_ptr<LocalGameServer> weak = server_;
    // The control is read now, so a later SetControl does not alter a call already under way. Name
    // and data are copied because the caller's may be gone when the answer runs.
    platform::PostAnswer(server_->AnswerFor(name),
                         [weak, source, name = std::string(name), data](bool ok, const std::string& error) {
                             auto server = weak.lock();
                             if (!server) {
                                 source.SetError("The game server is gone");
                                 return;
                             }
                             if (!ok) {
                                 source.SetError(error);
                                 return;
                             }
                             // The request reaches the league only here, when the answer lands; a
                             // simulated failure above returns first and leaves the league
                             // unchanged.
                             auto reply = server->Handle(name, data);
                             if (reply.ok) {
                                 source.SetResult(std::move(reply.result));
                             } else {
                                 source.SetError(reply.error.name);
                             }
                         });
    return source.GetTask();
}

}  // namespace testsupport
