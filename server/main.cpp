// ashroad-server: the game server. Started by the game when none answers, or by hand:
//     ashroad-server --port N --state DIR [--database postgresql://...]
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "platform/namefilter/NameFilter.h"
#include "server/Database.h"
#include "server/GameServer.h"
#include "server/HttpServer.h"
#include "server/LeagueStore.h"
#include "server/ServerOptions.h"

namespace {

// SIGINT and SIGTERM stop the server; they are taken by one thread, so no handler runs at an
// arbitrary point of another.
void StopOnSignals(server::HttpServer& http) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // The lambda copies the signal set, because the local one is gone once this function returns,
    // but holds the server by reference. The thread waits for one signal and then ends.
    std::thread([signals, &http]() mutable {
        int received = 0;
        if (sigwait(&signals, &received) == 0) {
            engine::Log::Info("Signal " + std::to_string(received) + ": the game server stops");
            http.Stop();
        }
    }).detach();
}

}  // namespace

int main(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string why;
    auto options = server::ServerOptions::Parse(args, why);
    // The exit status tells the failures apart: 2 for a bad command line, 1 for settings or a
    // database that cannot be used, 3 when the address cannot be bound.
    if (!options) {
        std::fprintf(stderr, "ashroad-server: %s\n%s", why.c_str(), server::ServerOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(server::ServerOptions::Usage(), stdout);
        return 0;
    }

    // Signals are blocked before any thread starts, so every thread inherits the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // sigwait needs these signals blocked; otherwise their default action would end the process
    // before the waiting thread could take them.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // With SIGPIPE ignored, writing to a connection the peer has closed gives an error from the
    // call instead of ending the process.
    signal(SIGPIPE, SIG_IGN);

    std::error_code ec;
    // The directory comes before the log file that is opened in it. The error_code overload does
    // not throw on a file system error.
    std::filesystem::create_directories(options->state, ec);
    engine::Log::SetFile(options->state / "server.log");

    auto config = server::ServerConfigFromSettings(why);
    if (!config) {
        engine::Log::Error("ashroad-server cannot start: " + why);
        return 1;
    }
    platform::NameFilter::Shared().LoadLists(engine::Assets::Root() / "names");

    // Without --database the league lives in a SQLite file under the state directory.
    const auto address = options->database.empty() ? server::DatabaseAddress::SqliteIn(options->state)
                                                   : server::DatabaseAddress::Parse(options->database);
    std::unique_ptr<server::Database> database;
    server::LeagueOptions league;
    league.rateLimits = options->rateLimits;
    try {
        database = server::Database::Open(address, options->connections);
        // A temporary store prepares the schema inside the try block, so an SqlError here is
        // logged and ends the start with status 1. The lasting store is built only afterwards.
        server::LeagueStore(*database, league).EnsureSchema();
    } catch (const server::SqlError& e) {
        engine::Log::Error("ashroad-server cannot open the league at " + address.Printable() + ": " + e.what());
        return 1;
    }
    server::LeagueStore store(*database, league);
    server::GameServer game(std::move(*config), store, platform::NameFilter::Shared());

    server::HttpOptions http;
    http.host = options->host;
    http.port = options->port;
    http.threads = options->threads;
    http.idleExitSeconds = options->idleExitSeconds;
    http.forwardedFor = options->forwardedFor;
    // The server gets its clock as a function, in Unix milliseconds.
    server::HttpServer server(game, http, [] { return engine::Clock::UnixMilliseconds(); });
    // Binding comes before the signal thread and the pid file, so a failed bind leaves neither
    // behind.
    if (!server.Bind()) return 3;
    StopOnSignals(server);

    const auto pidFile = options->state / "server.pid";
    // The temporary stream closes at the end of this statement, so the pid is written out before
    // the ready line is logged.
    std::ofstream(pidFile) << getpid() << "\n";
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    engine::Log::Info("ashroad-server " ASHROAD_VERSION " ready on " + options->host + ":" +
                      std::to_string(server.Port()) + " with " + address.Printable() + " in " +
                      std::to_string(ms.count()) + " ms" + (options->rateLimits ? "" : " (rate limits off)"));
    server.Run();
    // Reached once Run returns, so the pid file lasts as long as the server runs.
    std::filesystem::remove(pidFile, ec);
    return 0;
}
