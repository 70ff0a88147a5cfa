// ashroad-server as its own process, on both databases: the game's client talks to it over HTTP,
// it survives being killed in the middle of calls with its league intact, refuses what is no
// request, leaves a taken port alone and stops when idle.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "platform/functions/GameServerSettings.h"
#include "platform/functions/HttpFunctions.h"
#include "platform/functions/WireFormat.h"
#include "server/HttpServer.h"
#include "tests/server/ServerTestSupport.h"

// POSIX leaves this declaration to the program. The servers started below inherit the test's
// environment through it.
extern char** environ;

namespace servertest {
namespace {

using Clock = std::chrono::steady_clock;

using testsupport::league::FreeLoopbackPort;

// Tests only whether something accepts a connection on the port; no request is sent. If the socket
// cannot be created, connect fails on it and the answer is false.
bool Answers(int port) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(s);
    return ok;
}

std::string Token() { return platform::GameServerSettings::ClientToken().value_or(""); }

std::string Id(int n) { return testsupport::league::PlayerId(n, "2222"); }

// One ashroad-server process of this build.
class ServerProcess {
public:
    // The port is picked once here and kept, so a server started again after a kill is found at
    // the same address.
    ServerProcess(std::filesystem::path state, std::string database, std::vector<std::string> extra = {})
        : state_(std::move(state)), database_(std::move(database)), extra_(std::move(extra)), port_(FreeLoopbackPort()) {}
    // A test that ends early leaves no server running. If the process has already been reaped,
    // this does nothing.
    ~ServerProcess() { Kill(SIGKILL); }

    // Starts it and waits until it answers; answers the seconds that took.
    double Start() {
        std::vector<std::string> args = {ASHROAD_SERVER_PROGRAM, "--port", std::to_string(port_), "--state",
                                         state_.string()};
        if (!database_.empty()) args.insert(args.end(), {"--database", database_});
        args.insert(args.end(), extra_.begin(), extra_.end());
        std::vector<char*> argv;
        // These pointers lead into the strings of args, which must not change or grow from here
        // until the process is spawned.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // The output file lies in this directory and is opened during the spawn, so the directory
        // has to exist by then.
        std::filesystem::create_directories(state_);
        const std::string output = (state_ / "server-output.log").string();
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Appending keeps the output of the run before a kill when the same state directory is
        // started again.
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        // The actions run in the order they were added, so descriptor 1 is already the file when
        // it is duplicated to 2.
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        const auto started = Clock::now();
        EXPECT_EQ(posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        while (!Answers(port_) && Clock::now() - started < std::chrono::seconds(20)) {
            // A server that stopped during its start, for example over its arguments, ends the
            // wait at once and not after 20 seconds. The check below then reports the failure.
            if (Exited()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(Answers(port_)) << "the server did not come up; its output is in " << output;
        return std::chrono::duration<double>(Clock::now() - started).count();
    }

    void Kill(int signal) {
        // Besides skipping a process that has ended, this guards the call below: kill with pid 0
        // would signal the whole process group of the test.
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        // Waiting reaps the process, so it is really gone before a test starts its successor on
        // the same port and state.
        Wait(20.0);
    }

    // Waits for the process to end; answers its exit code, or -1 when it has not ended in time.
    int Wait(double seconds) {
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (pid_ > 0 && !Exited() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Exited sets pid_ to zero once it has reaped the process, so a pid that is still positive
        // means the time ran out.
        return pid_ > 0 ? -1 : code_;
    }

    int Port() const { return port_; }
    const std::filesystem::path& State() const { return state_; }

private:
    // A process can be reaped only once, so the exit code is stored at that moment and pid_ is
    // cleared. Later calls then answer true without touching a pid the system may have given to
    // another process.
    bool Exited() {
        int status = 0;
        if (pid_ <= 0) return true;
        if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
        // A death by signal becomes 128 plus its number, as shells report it: SIGKILL, number 9,
        // gives 137 and cannot be mistaken for a clean 0.
        code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = 0;
        return true;
    }

    std::filesystem::path state_;
    std::string database_;
    std::vector<std::string> extra_;
    int port_;
    pid_t pid_ = 0;
    int code_ = -1;
};

// The default timeout is shorter than the 25 seconds CallOk waits, so a server that does not reply
// shows up as the client's own error and not as an unfinished task.
platform::HttpFunctions Client(int port, double timeout = 20.0) {
    platform::HttpFunctionsOptions options;
    options.port = port;
    options.callTimeoutSeconds = timeout;
    return platform::HttpFunctions(options);
}

platform::CallData Request() { return testsupport::league::WithToken(Token()); }

platform::CallData Result(const std::string& id, float distance, int32_t change) {
    return testsupport::league::Result(Token(), id, distance, change);
}

// For calls that must succeed. On failure it marks the test as failed and returns an empty value,
// so the caller continues and has to check the type before it uses the content.
platform::DataValue CallOk(platform::Functions& f, const std::string& name, const platform::CallData& data) {
    auto task = f.Call(name, data);
    EXPECT_TRUE(task.Wait(25.0));
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << name << ": " << task.Error();
    return task.IsCompletedSuccessfully() ? task.Result() : platform::DataValue();
}

class ServerProcessTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // The directory is the one the server gets as its state, so the test can later open the
        // database that the server wrote.
        fresh_ = std::make_unique<FreshDatabase>(GetParam(), dir_.Path() / "state");
        ASSERT_TRUE(fresh_->Ready());
        // For SQLite the name stays empty, and ServerProcess then leaves out --database, so the
        // server uses its state directory.
        if (GetParam() == Backend::Postgres) database_ = fresh_->Address().target;
    }

    testsupport::TempDir dir_;
    std::unique_ptr<FreshDatabase> fresh_;
    std::string database_;
};

TEST_P(ServerProcessTest, AnswersTheGameAndKeepsItsLeagueWhenKilledMidCall) {
    // The racers below call without any pause, which the limits would stop.
    ServerProcess process(dir_.Path() / "state", database_, {"--no-rate-limits"});
    process.Start();
    {
        auto client = Client(process.Port());
        auto time = CallOk(client, "gettime", Request());
        ASSERT_TRUE(time.is_string());
        // The bound lies in November 2023 when read as milliseconds. A time given in seconds would
        // be about a thousand times too small and fail.
        EXPECT_GT(std::stoll(time.get<std::string>()), 1700000000000);

        auto user = testsupport::league::CreateUser(Token(), "Racer", Id(1));
        EXPECT_EQ(platform::DataValueToText(CallOk(client, "createPvPUser", user)), "200");
        // The request keeps its name and changes only its id: another player asks for a name that
        // is taken.
        user.Add("guid", Id(2));
        EXPECT_EQ(platform::DataValueToText(CallOk(client, "createPvPUser", user)), "501");

        auto race = testsupport::league::Opponents(Token(), Id(1));
        // With no runs stored the reply must be an empty array and not null.
        EXPECT_EQ(CallOk(client, "getPvPOpponents", race), platform::DataValue::array());
        EXPECT_EQ(platform::DataValueToText(CallOk(client, "addPvPResult", Result(Id(1), 120.0f, -1))), "OK");

        // The request still carries the second id from above, so this registers the second player.
        user.Add("pvPName", std::string("Second"));
        EXPECT_EQ(platform::DataValueToText(CallOk(client, "createPvPUser", user)), "200");
        race.Add("PlayerId", Id(2));
        auto opponents = CallOk(client, "getPvPOpponents", race);
        ASSERT_EQ(opponents.size(), 1u);
        EXPECT_TRUE(opponents[0]["distance"].is_number_float());  // 120.0 crossed the wire as a float
        EXPECT_EQ(opponents[0]["distance"].get<double>(), 120.0);
        EXPECT_TRUE(opponents[0]["trophyCount"].is_number_integer());
        EXPECT_EQ(opponents[0]["name"], "Racer");
    }

    // Eight players race as fast as they can while the server is killed.
    constexpr int kPlayers = 8;
    // One counter for each racer, so every player's stored trophies can be compared with his own
    // acknowledged results.
    std::vector<std::atomic<int>> acknowledged(kPlayers);
    std::atomic<bool> stop{false};
    std::vector<std::thread> racers;
    for (int p = 0; p < kPlayers; ++p) {
        // The number is captured by value because the loop goes on changing it. The rest is
        // captured by reference, which holds because all threads are joined before those variables
        // end.
        racers.emplace_back([&, p] {
            httplib::Client http("127.0.0.1", process.Port());
            http.set_keep_alive(true);
            const std::string id = Id(100 + p);
            auto user = testsupport::league::CreateUser(Token(), "Runner" + std::to_string(p), id);
            if (!http.Post("/createPvPUser", platform::wire::EncodeRequest(user), "application/json")) return;
            auto race = testsupport::league::Opponents(Token(), id);
            // All racers end at 261.25, and a run at the same point does not count as ahead, so
            // first place can be claimed every time. Each accepted result therefore adds exactly
            // 15 trophies, which the check after the restart divides by.
            const std::string result = platform::wire::EncodeRequest(Result(id, 261.25f, 15));
            while (!stop) {
                // After the kill the post brings no response, and that ends the thread.
                if (!http.Post("/getPvPOpponents", platform::wire::EncodeRequest(race), "application/json")) return;
                auto res = http.Post("/addPvPResult", result, "application/json");
                if (!res) return;
                auto reply = platform::wire::DecodeReply(res->body);
                // Counts only what the client has read as accepted. A result stored just before
                // the kill, whose reply was lost, is not counted.
                if (reply.ok && reply.result == "OK") ++acknowledged[static_cast<std::size_t>(p)];
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    process.Kill(SIGKILL);
    // Set after the kill on purpose: stopping the racers first would let their calls finish, and
    // nothing would be in flight when the server dies.
    stop = true;
    for (auto& t : racers) t.join();

    const double ready = process.Start();
    RecordProperty("restart_seconds", std::to_string(ready));
    std::printf("The server answered %.3f s after its restart\n", ready);
    // Every acknowledged result is there; at most the one in flight was stored unacknowledged.
    auto db = fresh_->Open(1);
    int total = 0;
    for (int p = 0; p < kPlayers; ++p) {
        auto rows = db->Acquire()->Run("SELECT trophies FROM players WHERE player_id = ?", {Id(100 + p)}).rows;
        const int acked = acknowledged[static_cast<std::size_t>(p)];
        total += acked;
        // The kill may have come before this player's registration was stored; then no result of
        // his can have been acknowledged.
        if (rows.empty()) {
            EXPECT_EQ(acked, 0);
            continue;
        }
        // With 12 acknowledged results, 180 or 195 trophies pass as 12 or 13. 165 would mean a
        // lost result, and 210 one more than could have been in flight.
        const int64_t stored = server::AsInt(rows[0][0]) / 15;
        EXPECT_GE(stored, acked) << p;
        EXPECT_LE(stored, acked + 1) << p;
    }
    // Without a single acknowledged result the comparisons above would hold trivially and prove
    // nothing.
    EXPECT_GT(total, 0);
    if (GetParam() == Backend::Sqlite) {
        EXPECT_EQ(server::AsText(db->Acquire()->Run("PRAGMA integrity_check").rows[0][0]), "ok");
    }
    // And it answers again.
    auto client = Client(process.Port());
    EXPECT_TRUE(CallOk(client, "gettime", Request()).is_string());
}

INSTANTIATE_TEST_SUITE_P(Backends, ServerProcessTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName);

TEST(ServerProcessRefusals, WhatIsNoRequestGetsAnErrorStatus) {
    testsupport::TempDir dir;
    ServerProcess process(dir.Path(), "");
    process.Start();
    httplib::Client http("127.0.0.1", process.Port());
    const std::string token = Token();
    struct Case {
        const char* method;
        const char* path;
        std::string body;
        int status;
        const char* error;
    } cases[] = {
        {"POST", "/gettime", "{\"data\":{\"id\":\"" + token + "\"}}", 200, ""},
        {"POST", "/gettime", "{\"data\":{\"id\":\"wrong\"}}", 401, "UNAUTHENTICATED"},
        {"POST", "/gettime", "{\"data\":{\"id\":\"" + std::string(70 * 1024, 'a') + "\"}}", 413, "INVALID_ARGUMENT"},
        {"POST", "/gettime", "{\"data\":" + std::string(40, '[') + std::string(40, ']') + "}", 400, "INVALID_ARGUMENT"},
        {"POST", "/gettime", "not json", 400, "INVALID_ARGUMENT"},
        {"POST", "/nothing", "{\"data\":{}}", 404, "NOT_FOUND"},
        {"GET", "/gettime", "", 404, "NOT_FOUND"},
        {"POST", "/../etc/passwd", "{}", 404, "NOT_FOUND"},
    };
    for (const auto& c : cases) {
        // A GET has no body, so the empty body of that row is not sent.
        auto res = std::string(c.method) == "GET" ? http.Get(c.path) : http.Post(c.path, c.body, "application/json");
        // False here means that no HTTP response came at all, for instance after a dropped
        // connection. Every row demands a proper reply, even for a body that is not JSON.
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path << " " << c.body.substr(0, 30);
        auto reply = platform::wire::DecodeReply(res->body);
        if (c.status == 200) {
            EXPECT_TRUE(reply.ok);
        } else {
            EXPECT_FALSE(reply.ok);
            // The error name must be in the body as well as the HTTP status, because 400 and 413
            // share INVALID_ARGUMENT and the client decodes the name.
            EXPECT_EQ(reply.status, c.error) << c.path << ": " << res->body.substr(0, 80);
        }
    }
}

TEST(ServerProcessRefusals, ASecondServerLeavesATakenPortAloneAndAnIdleOneStops) {
    testsupport::TempDir dir;
    // The idle time must be long enough for the second process to try the port and give up while
    // the first still runs.
    ServerProcess first(dir.Path() / "a", "", {"--idle-exit", "4"});
    first.Start();
    ServerProcess second(dir.Path() / "b", "");
    // The second one gets the first's port.
    std::vector<std::string> args = {ASHROAD_SERVER_PROGRAM, "--port", std::to_string(first.Port()), "--state",
                                     (dir.Path() / "b").string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    // A taken port has an exit code of its own, different from the 2 for unusable arguments in the
    // next test. The second process has a separate state directory, so the port is all the two
    // compete for.
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_TRUE(Answers(first.Port()));
    // Nobody calls: the first stops by itself, cleanly, and takes its process file with it.
    EXPECT_EQ(first.Wait(30.0), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "a" / "server.pid"));
}

TEST(ServerProcessRefusals, ArgumentsItCannotUseStopTheStart) {
    // Covers both ends of the port range, as 70000 exceeds the 65535 a port can hold, a number
    // that is not one, and an unknown option.
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--port", "0"}, {"--port", "70000"}, {"--threads", "x"}, {"--bogus"}}) {
        std::vector<std::string> args = {ASHROAD_SERVER_PROGRAM, "--state", "/tmp/unused"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // The complaints expected on standard error are kept out of the test's output.
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&files);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_EQ(WEXITSTATUS(status), 2) << extra.back();
    }
}

TEST(HttpServerTest, ConnectionsThatIdleAreClosed) {
    testsupport::TempDir dir;
    auto db = server::Database::Open(server::DatabaseAddress::SqliteIn(dir.Path()), 1);
    server::LeagueStore store(*db);
    store.EnsureSchema();
    platform::NameFilter names;
    server::GameServer game({}, store, names);
    server::HttpOptions options;
    options.idleExitSeconds = 0;
    options.idleConnectionSeconds = 0.5;
    // The clock handed to the server stands still at zero, so the idle connection must be closed
    // by some other measure of time.
    server::HttpServer http(game, options, [] { return int64_t{0}; });
    // Binding comes before the thread starts, so the port is known when this thread connects.
    ASSERT_TRUE(http.Bind());
    std::thread run([&] { http.Run(); });

    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(http.Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // Lets the test end if the server keeps the connection open: recv then returns -1 after five
    // seconds, whereas an orderly close by the server gives 0.
    timeval wait{5, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
    const auto started = Clock::now();
    char byte = 0;
    EXPECT_EQ(recv(s, &byte, 1, 0), 0);  // closed by the server, not by the 5 s wait
    // Well above the half second configured, to allow for a slow machine, yet below the five
    // seconds of the receive limit.
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(4));
    close(s);
    http.Stop();
    // Joined before the server and the objects it uses go out of scope. Destroying a thread that
    // is still joinable would end the whole test program.
    run.join();
}

}  // namespace
}  // namespace servertest
