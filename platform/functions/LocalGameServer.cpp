/*
 * Answers callable functions inside the game process and holds the process-wide service that
 * Functions::Get returns. LocalFunctions::Call posts an answer under the server's current control
 * settings; when it comes due, Handle checks the token, finds the handler, runs it on the JSON
 * state and saves the state if it changed. One mutex in the server covers handlers, state and
 * control, so requests are handled strictly one after another. A separate mutex covers the
 * installed service.
 */
#include "platform/functions/LocalGameServer.h"

#include <openssl/crypto.h>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "platform/common/OutsideJson.h"
#include "platform/functions/GameServerSettings.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"

namespace platform {
namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<Functions> functions;
};

Installed& InstalledFunctions() {
    // Never deleted, so the service can still be reached while static objects are destroyed at
    // exit.
    static Installed* installed = new Installed();
    return *installed;
}

nlohmann::json LoadState(const std::filesystem::path& file) {
    std::optional<std::string> text;
    try {
        text = AtomicFile::Read(file);
    } catch (const AtomicFileError& e) {
        // A data folder that cannot be written holds no state (the game has said why).
        if (DataFolder::IsWritable()) engine::Log::Error(std::string("Could not read the game server state: ") + e.what());
        return nlohmann::json::object();
    }
    // No file yet is the normal first start, so nothing is logged.
    if (!text) return nlohmann::json::object();
    auto json = ParseOutsideJson(*text);
    if (json && json->is_object()) return std::move(*json);
    auto aside = file;
    // The damaged file is moved away because the next save would replace it; the time in the name
    // keeps it apart from earlier damaged copies.
    aside += ".damaged-" + std::to_string(engine::Clock::UnixMilliseconds());
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    engine::Log::Error("The game server state is damaged; kept as " + aside.string() + ", starting empty");
    return nlohmann::json::object();
}

}  // namespace

Functions& Functions::Get() {
    auto& i = InstalledFunctions();
    std::lock_guard lock(i.mutex);
    // Built on first use under the lock, so two threads asking at once share one server. After
    // Install with a null pointer, the next Get builds a new one.
    if (!i.functions) {
        auto token = GameServerSettings::ClientToken();
        auto server = std::make_shared<LocalGameServer>(DataFolder::SubFolder("server") / "state.json",
                                                        token.value_or(std::string()));
        i.functions = std::make_shared<LocalFunctions>(std::move(server));
    }
    return *i.functions;
}

void Functions::Install(std::shared_ptr<Functions> functions) {
    auto& i = InstalledFunctions();
    std::lock_guard lock(i.mutex);
    // Drops the holder's share of the old service. A reference obtained from Get dangles
    // afterwards unless a callable or another owner keeps that service alive.
    i.functions = std::move(functions);
}

LocalGameServer::LocalGameServer(std::filesystem::path stateFile, std::string expectedToken)
    : stateFile_(std::move(stateFile)), expectedToken_(std::move(expectedToken)) {
    state_ = LoadState(stateFile_);
    // The time is answered as decimal text, not as a number. Register can replace this handler
    // like any other.
    handlers_["gettime"] = [](const CallData&, nlohmann::json&) {
        return ServerReply::Success(std::to_string(engine::Clock::UnixMilliseconds()));
    };
}

void LocalGameServer::Register(std::string name, ServerHandler handler) {
    std::lock_guard lock(mutex_);
    handlers_[std::move(name)] = std::move(handler);
}

bool LocalGameServer::Has(std::string_view name) const {
    std::lock_guard lock(mutex_);
    return handlers_.find(name) != handlers_.end();
}

bool LocalGameServer::TokenMatches(const CallData& request) const {
    if (expectedToken_.empty()) return false;
    const auto* value = request.Find(kTokenKey);
    const auto* token = value ? std::get_if<std::string>(value) : nullptr;
    // The lengths must agree first, because the comparison reads the same number of bytes from
    // both texts. A token value that is not text counts as missing.
    if (!token || token->size() != expectedToken_.size()) return false;
    // Constant time, so the answer's timing says nothing about how much of a guess was right.
    return CRYPTO_memcmp(token->data(), expectedToken_.data(), token->size()) == 0;
}

ServerReply LocalGameServer::Handle(std::string_view name, const CallData& request) {
    // Held while the handler runs. A handler must therefore not call this server's locking
    // methods, such as State or Register: the mutex is not recursive.
    std::lock_guard lock(mutex_);
    // Checked before the lookup, so a caller without the token gets the same answer for known and
    // unknown names.
    if (!TokenMatches(request)) {
        engine::Log::Warning("Game server refused a call to " + std::string(name) + ": wrong client token");
        return ServerReply::Failure("UNAUTHENTICATED");
    }
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return ServerReply::Failure("NOT_FOUND");

    // A full copy, used both to undo a handler that throws midway and to detect changes. A handler
    // that returns a failure is not undone: whatever it changed stays and is saved.
    auto before = state_;
    ServerReply reply;
    try {
        reply = it->second(request, state_);
    } catch (const std::exception& e) {
        state_ = std::move(before);
        engine::Log::Error("Game server function " + std::string(name) + " failed: " + e.what());
        return ServerReply::Failure("INTERNAL");
    }
    if (state_ != before) {
        try {
            std::error_code ec;
            std::filesystem::create_directories(stateFile_.parent_path(), ec);
            // Invalid UTF-8 is replaced, since dump would otherwise throw an exception that the
            // catch below does not take.
            AtomicFile::Write(stateFile_,
                              state_.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
        } catch (const AtomicFileError& e) {
            // The reply still stands and the change stays in memory; the next call that changes
            // the state writes all of it again.
            engine::Log::Error(std::string("Could not save the game server state: ") + e.what());
        }
    }
    return reply;
}

nlohmann::json LocalGameServer::State() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void LocalGameServer::SetControl(const GameServerControl& control) {
    std::lock_guard lock(mutex_);
    control_ = control;
}

GameServerControl LocalGameServer::Control() const {
    std::lock_guard lock(mutex_);
    return control_;
}

AnswerControl LocalGameServer::AnswerFor(std::string_view name) const {
    std::lock_guard lock(mutex_);
    auto it = control_.perFunction.find(name);
    // A function's own entry replaces the general answer whole; the two are not merged.
    return it != control_.perFunction.end() ? it->second : control_.answer;
}

LocalFunctions::LocalFunctions(std::shared_ptr<LocalGameServer> server) : server_(std::move(server)) {}

CallTask LocalFunctions::Call(std::string_view name, const CallData& data) {
    TaskSource<DataValue> source;
    // Weak, so an answer still waiting does not keep the server alive.
    std::weak_ptr<LocalGameServer> weak = server_;
    // The control settings are read now, but the handler is looked up when the answer comes due.
    // Name and data are copied because the caller's may be gone by then.
    PostAnswer(server_->AnswerFor(name),
               [weak, source, name = std::string(name), data](bool ok, const std::string& error) {
                   auto server = weak.lock();
                   if (!server) {
                       source.SetError("The game server is gone");
                       return;
                   }
                   // A simulated failure ends here, before Handle, so the server state is
                   // untouched.
                   if (!ok) {
                       source.SetError(error);
                       return;
                   }
                   auto reply = server->Handle(name, data);
                   if (reply.ok) {
                       source.SetResult(std::move(reply.data));
                   } else {
                       source.SetError(reply.error);
                   }
               });
    return source.GetTask();
}

}  // namespace platform
