// The game server under a league's load: 2,000 simulated players race on 64 kept loopback
// connections, each race one "getPvPOpponents" and one "addPvPResult", against a league of 64,000
// stored runs (1,000 per level and league). The server runs as its own process with its rate
// limits switched off (--no-rate-limits: one race per player per 10 s and the cap of new players
// per address would otherwise stop a load test at once). Reported: calls a second, the 50th and
// 99th percentile of a call's time, the server's peak memory, and how soon a restarted server
// answers.
//
//   bench_server_league                                   the league in SQLite
//   ASHROAD_BENCH_DATABASE=postgresql://... bench_server_league   in PostgreSQL (an empty database;
//        tests/scripts/postgres.sh start DIR starts a throwaway cluster and writes its address)
#include <benchmark/benchmark.h>

#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "platform/functions/CallData.h"
#include "platform/functions/GameServerSettings.h"
#include "platform/functions/WireFormat.h"
#include "server/Database.h"
#include "server/LeagueRules.h"
#include "server/LeagueStore.h"
#include "tests/support/LeagueRequests.h"

// Fills a league database, starts the server program on it as a child process and has client
// threads race players against it over HTTP. A second benchmark calls the store directly in this
// process, which leaves the network out. The order matters: the league is written and its database
// closed before the server starts, the client threads are joined before their shared results are
// read, and the server's memory is read before it is stopped. Both benchmarks use the database
// named in the environment, or SQLite in a new temporary folder.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPlayers = 2000;
// 2,000 players do not divide evenly: the first 16 connections carry 32 players each, the other 48
// carry 31.
constexpr int kConnections = 64;
constexpr int kRunsPerBucket = 1000;
// Two calls a race, so an iteration makes 2,000 * 4 * 2 = 16,000 calls.
constexpr int kRacesPerPlayer = 4;

using testsupport::league::FreeLoopbackPort;
using testsupport::league::PlayerId;

// A run as the game would have stored it.
server::RunRecord FillerRun(int level, int league, int n, int64_t ms) {
    server::RunRecord r;
    r.levelId = level;
    r.league = league;
    r.playerId = PlayerId(n, "0000");
    r.name = "Filler" + std::to_string(n);
    // The values follow from n, so a refill gives the same runs apart from their times. For n = 45
    // in league 2 the distance is 65, the trophies are 40 + 5 = 45 and the ascension is 1.
    r.distance = 20.0 + (n % 230);
    r.trophies = 20 * league + n % 20;
    r.ascension = n % 4;
    r.deviceId = "bench";
    r.isMale = n % 2 ? "True" : "False";
    r.hairStyle = "02";
    r.hairColor = "3A2B1C";
    r.skinColor = "E0B090";
    r.eye = r.eyeBrow = r.nose = r.mouth = "00";
    r.chest = "Fantasy 01;A1B2C3;000000;FFFFFF";
    r.weapon = "Sword 01;101010;202020;303030";
    r.storedMs = ms;
    return r;
}

// Owns at most one child process at a time. A process id of 0 means none is running, and the same
// object can be started again after Stop, on the same state folder and database.
class Server {
public:
    Server(std::filesystem::path state, std::string database) : state_(std::move(state)), database_(std::move(database)) {}
    // SIGKILL cannot be caught or ignored, so the wait in Stop ends even if the server hangs.
    // After a normal Stop this does nothing.
    ~Server() { Stop(SIGKILL); }

    // Starts it; answers the seconds until it answered a call.
    double Start(int port) {
        port_ = port;
        std::vector<std::string> args = {ASHROAD_SERVER_PROGRAM, "--port", std::to_string(port), "--state",
                                         state_.string(), "--no-rate-limits", "--idle-exit", "0"};
        // Without an address the server is given only the state folder, which is where the
        // benchmark has put the SQLite league.
        if (!database_.empty()) args.insert(args.end(), {"--database", database_});
        // These pointers lead into the strings of args, so args must be complete by now and stay
        // unchanged until the spawn: a later insertion could move the strings.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        // posix_spawn finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        // Taken before the spawn, so creating the process counts towards the start time.
        const auto started = Clock::now();
        posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ);
        httplib::Client http("127.0.0.1", port);
        const std::string body = platform::wire::EncodeRequest(Token());
        // While the server is not listening yet, the post fails and is tried again after 2 ms.
        // Only a reply with status 200 ends the loop early; after 30 s the elapsed time is
        // returned all the same, so a result of about 30 means that no call was answered.
        while (Clock::now() - started < std::chrono::seconds(30)) {
            if (auto res = http.Post("/gettime", body, "application/json"); res && res->status == 200) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return std::chrono::duration<double>(Clock::now() - started).count();
    }

    void Stop(int signal) {
        // The guard matters: kill with process id 0 would signal this program's own process group.
        if (pid_ <= 0) return;
        kill(pid_, signal);
        // Waits for the exit and reaps the child, so the old process is gone before a new one is
        // started on the same port.
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    // The server's peak resident memory in MB.
    double PeakMemoryMB() const {
        // Linux only, and the process must still be running. If the file cannot be opened, the
        // result is 0.
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);) {
            // The kernel gives the value in kB: stod skips the blanks after the label and stops at
            // the unit, so 51200 kB becomes 50.0.
            if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
        }
        return 0.0;
    }

    static platform::CallData Token() {
        return testsupport::league::WithToken(platform::GameServerSettings::ClientToken().value_or(""));
    }

private:
    std::filesystem::path state_;
    std::string database_;
    int port_ = 0;
    pid_t pid_ = 0;
};

// The league before the races: 64,000 runs, and the 2,000 racers spread over the leagues.
void PrepareLeague(const server::DatabaseAddress& address) {
    {
        // The inner scope closes the store and the database before the caller goes on to open the
        // same database elsewhere.
        auto db = server::Database::Open(address, 2);
        server::LeagueOptions unlimited;
        unlimited.rateLimits = false;
        server::LeagueStore store(*db, unlimited);
        store.EnsureSchema();
        std::vector<server::RunRecord> runs;
        const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
        int n = 0;
        for (int level = server::league::kFirstLevel; level <= server::league::kLastLevel; ++level) {
            for (int league = 0; league < server::league::kLeagueCount; ++league) {
                // The player number wraps at 8,000, so the 64,000 runs give each filler player
                // eight. Within a bucket each run is one millisecond older than the one before.
                for (int i = 0; i < kRunsPerBucket; ++i) runs.push_back(FillerRun(level, league, n++ % 8000, now - i));
            }
        }
        store.ImportRuns(runs);
        // The racers must be registered before the trophies are set below, as an UPDATE changes
        // only rows that exist.
        for (int p = 0; p < kPlayers; ++p) store.Register(PlayerId(p), "Racer" + std::to_string(p), "bench", "127.0.0.1", now);
        for (int league = 0; league < server::league::kLeagueCount; ++league) {
            // Racers of each league at its threshold plus a little.
            static const int kStart[] = {0, 20, 50, 80, 120, 180, 230, 300};
            auto session = db->Acquire();
            // Deals the players out in turn. With eight leagues, player 10 falls to league 2 and
            // gets 50 + 5 = 55 trophies.
            for (int p = league; p < kPlayers; p += server::league::kLeagueCount)
                session->Run("UPDATE players SET trophies = ? WHERE player_id = ?", {int64_t{kStart[league] + 5}, PlayerId(p)});
        }
    }

}

void BM_LeagueRaces(benchmark::State& state) {
    const char* env = std::getenv("ASHROAD_BENCH_DATABASE");
    const std::string database = env ? env : "";
    // A writable array, because mkdtemp replaces the X characters in place.
    char folder[] = "/tmp/ashroad-bench-league-XXXXXX";
    const std::filesystem::path dir = mkdtemp(folder);
    const auto address = database.empty() ? server::DatabaseAddress::SqliteIn(dir) : server::DatabaseAddress::Parse(database);

    PrepareLeague(address);

    const std::string token = platform::GameServerSettings::ClientToken().value_or("");
    Server process(dir, database);
    const int port = FreeLoopbackPort();
    process.Start(port);

    std::vector<double> latencies;
    // Guards the totals and the map of failures. Each thread gathers its times and counts in its
    // own variables and merges them once at the end, so a successful call never waits for this
    // lock.
    std::mutex mutex;
    int64_t calls = 0;
    int64_t failures = 0;
    int64_t refusals = 0;
    std::map<std::string, int> failureKinds;
    double seconds = 0.0;
    for (auto _ : state) {
        std::vector<std::thread> connections;
        const auto started = Clock::now();
        for (int c = 0; c < kConnections; ++c) {
            // c is captured by value because the loop changes it while the threads run. The rest
            // is captured by reference, which holds because the threads are joined within the same
            // iteration.
            connections.emplace_back([&, c] {
                httplib::Client http("127.0.0.1", port);
                http.set_keep_alive(true);
                http.set_tcp_nodelay(true);
                http.set_read_timeout(20, 0);  // as the game waits
                std::vector<double> mine;
                int64_t failed = 0;
                // Seeded with the connection's number, so each connection sends the same levels
                // and distances in every run.
                std::mt19937 random(static_cast<unsigned>(c));
                int64_t refused = 0;
                auto timed = [&](const char* path, const std::string& body) {
                    const auto t0 = Clock::now();
                    auto res = http.Post(path, body, "application/json");
                    // Failed calls are recorded too, so a timeout shows up in the percentiles and
                    // in the maximum.
                    mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                    if (!res || res->status != 200) {
                        ++failed;
                        std::lock_guard lock(mutex);
                        ++failureKinds[res ? "HTTP " + std::to_string(res->status) : httplib::to_string(res.error())];
                    } else if (std::string_view(path) == "/addPvPResult" &&
                               platform::wire::DecodeReply(res->body).result != "OK") {
                        // The server answered but did not accept the result. This is counted apart
                        // from failed calls; the replies to "/getPvPOpponents" are checked for
                        // their status only.
                        ++refused;
                    }
                };
                for (int round = 0; round < kRacesPerPlayer; ++round) {
                    // Each player belongs to one connection: connection 3 takes players 3, 67, 131
                    // and so on. A player's calls therefore never overlap.
                    for (int p = c; p < kPlayers; p += kConnections) {
                        const std::string id = PlayerId(p);
                        const int level = server::league::kFirstLevel + static_cast<int>(random() % 8);
                        // The last place: a claim no served run can refuse.
                        const float distance = 10.0f + static_cast<float>(random() % 200);
                        // The race is asked for before its result is sent, and timed returns only
                        // when the call has ended.
                        timed("/getPvPOpponents",
                              platform::wire::EncodeRequest(testsupport::league::Opponents(token, id, level)));
                        timed("/addPvPResult", platform::wire::EncodeRequest(
                                                   testsupport::league::Result(token, id, distance, -8, level)));
                    }
                }
                std::lock_guard lock(mutex);
                latencies.insert(latencies.end(), mine.begin(), mine.end());
                failures += failed;
                refusals += refused;
            });
        }
        // After this no thread touches the shared totals, so they are read without the lock.
        for (auto& t : connections) t.join();
        seconds = std::chrono::duration<double>(Clock::now() - started).count();
        calls = static_cast<int64_t>(latencies.size());
        state.SetIterationTime(seconds);
    }
    for (const auto& [kind, count] : failureKinds) std::fprintf(stderr, "failed calls: %d %s\n", count, kind.c_str());
    std::sort(latencies.begin(), latencies.end());
    auto percentile = [&](double q) {
        // Needs the sorted list. Of 16,000 calls, 0.50 picks index 8,000 and 0.99 index 15,840;
        // the cap keeps a q of 1 inside the list.
        return latencies.empty() ? 0.0 : latencies[std::min(latencies.size() - 1, static_cast<std::size_t>(q * latencies.size()))];
    };
    state.counters["calls_per_s"] = static_cast<double>(calls) / seconds;
    state.counters["p50_ms"] = percentile(0.50);
    state.counters["p99_ms"] = percentile(0.99);
    state.counters["max_ms"] = latencies.empty() ? 0.0 : latencies.back();
    state.counters["failed_calls"] = static_cast<double>(failures);
    state.counters["refused_results"] = static_cast<double>(refusals);
    // Must come before Stop, since the figure is read from the running process.
    state.counters["server_peak_MB"] = process.PeakMemoryMB();
    {
        auto db = server::Database::Open(address, 1);
        state.counters["stored_runs"] = static_cast<double>(server::AsInt(db->Acquire()->Run("SELECT COUNT(*) FROM runs").rows[0][0]));
    }
    process.Stop(SIGTERM);
    // The same port and data as before, so this is the start on a league that already holds the
    // races' results.
    state.counters["restart_ready_ms"] = process.Start(port) * 1000.0;
    process.Stop(SIGTERM);
    state.SetLabel(std::string(database.empty() ? "SQLite" : "PostgreSQL") +
                   ", rate limits off (--no-rate-limits), " + std::to_string(kPlayers) + " players on " +
                   std::to_string(kConnections) + " connections");
    // With an error code, a failed removal does not throw.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
// One iteration, so the counters describe a single load run. The reported time is the one given to
// SetIterationTime, without the filling and the server's starts.
BENCHMARK(BM_LeagueRaces)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The database's share of a race: one served race and its result, in this process, one at a time.
void BM_StoreRaceInProcess(benchmark::State& state) {
    const char* env = std::getenv("ASHROAD_BENCH_DATABASE");
    const std::string database = env ? env : "";
    char folder[] = "/tmp/ashroad-bench-store-XXXXXX";
    const std::filesystem::path dir = mkdtemp(folder);
    const auto address = database.empty() ? server::DatabaseAddress::SqliteIn(dir) : server::DatabaseAddress::Parse(database);
    PrepareLeague(address);
    {
        // This scope closes the database before its folder is removed below.
        auto db = server::Database::Open(address, 2);
        server::LeagueOptions unlimited;
        unlimited.rateLimits = false;
        server::LeagueStore store(*db, unlimited);
        const server::LevelBounds level{0.0, 261.25};
        // The system clock is read once; the loop then moves the time on by 1 ms a call, so each
        // call gets a later time than the last.
        int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count();
        int p = 0;
        for (auto _ : state) {
            // After 2,000 iterations the players start over, so a long run gives the same player
            // several races.
            const std::string id = PlayerId(p++ % kPlayers);
            store.ServeRace(id, 3000, ++now);
            server::RunRecord run = FillerRun(3000, 0, p, now);
            run.trophiesResult = -8;
            store.AddResult(id, run, level, std::nullopt, ++now);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StoreRaceInProcess)->Unit(benchmark::kMicrosecond);

}  // namespace
