#include "platform/functions/Functions.h"

#include <chrono>
#include <mutex>

#include "engine/core/Log.h"
#include "platform/functions/GameServerSettings.h"
#include "platform/functions/HttpFunctions.h"
#include "platform/functions/ServerLauncher.h"
#include "platform/storage/DataFolder.h"

namespace platform {
namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<Functions> functions;
};

Installed& InstalledFunctions() {
    static Installed* installed = new Installed();
    return *installed;
}

// Answers every call with a failure: the build has no address for the game server.
class NoServerFunctions : public Functions {
public:
    CallTask Call(std::string_view, const CallData&) override {
        TaskSource<DataValue> source;
        source.SetError("UNAVAILABLE");
        return source.GetTask();
    }
};

std::shared_ptr<Functions> MakeDefault() {
    auto port = GameServerSettings::Port();
    if (!port) {
        engine::Log::Error("No game server port in the settings: the game plays without the game server");
        return std::make_shared<NoServerFunctions>();
    }
    HttpFunctionsOptions options;
    options.host = GameServerSettings::kHost;
    options.port = *port;
    // A server started by this game keeps its league in the data folder; two starts within one wait
    // would only race for the port.
    options.startServer = [port = *port, last = std::chrono::steady_clock::time_point()]() mutable {
        const auto now = std::chrono::steady_clock::now();
        if (last != std::chrono::steady_clock::time_point() && now - last < std::chrono::seconds(10)) return true;
        last = now;
        ServerLaunch launch{ServerLauncher::ServerBesideThisProgram(), port, DataFolder::SubFolder("server"), {}};
        return ServerLauncher::Start(launch).has_value();
    };
    return std::make_shared<HttpFunctions>(std::move(options));
}

}  // namespace

Functions& Functions::Get() {
    auto& i = InstalledFunctions();
    std::lock_guard lock(i.mutex);
    if (!i.functions) i.functions = MakeDefault();
    return *i.functions;
}

void Functions::Install(std::shared_ptr<Functions> functions) {
    auto& i = InstalledFunctions();
    std::lock_guard lock(i.mutex);
    i.functions = std::move(functions);
}

}  // namespace platform
