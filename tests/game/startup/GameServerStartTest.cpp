// The game where no game server answers yet: its first call starts the ashroad-server of this
// build with the league in the data folder's server/, the start-up gets the server's time from it,
// and a name is registered through it.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/core/Clock.h"
#include "game/common/StartupFlags.h"
#include "game/common/TimeHandler.h"
#include "game/hero/Party.h"
#include "game/pvp/ServerManager.h"
#include "platform/functions/HttpFunctions.h"
#include "platform/functions/ServerLauncher.h"
#include "tests/game/startup/StartupFixture.h"
#include "tests/support/LeagueRequests.h"

namespace {

using startuptest::StartupTest;

// Stops the server a test started, by the process file it writes in its state folder.
struct StopServer {
    std::filesystem::path state;
    ~StopServer() {
        std::ifstream in(state / "server.pid");
        pid_t pid = 0;
        if (!(in >> pid) || pid <= 0) return;
        kill(pid, SIGTERM);
        for (int i = 0; i < 200 && kill(pid, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
};

TEST_F(StartupTest, TheGameStartsTheServerBesideItGetsItsTimeAndRegistersAName) {
    const int port = testsupport::league::FreeLoopbackPort();
    const auto state = platform::DataFolder::SubFolder("server");
    StopServer stop{state};
    int starts = 0;
    platform::HttpFunctionsOptions options;
    options.port = port;
    options.startServer = [&] {
        ++starts;
        return platform::ServerLauncher::Start({ASHROAD_SERVER_PROGRAM, port, state, {"--idle-exit", "120"}})
            .has_value();
    };
    platform::Functions::Install(std::make_shared<platform::HttpFunctions>(options));
    WriteDeviceSave(3);

    // The frames run on the manual clock; the server answers in real time.
    Launch();
    for (int i = 0; i < 1500 && !game::StartupFlags::ServerTime; ++i) {
        Run(kFrame / 8, kFrame / 8);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(game::StartupFlags::ServerTime.has_value()) << "no server time from the started server";
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(game::StartupFlags::OfflineMode);
    const int64_t served = game::StartupFlags::ServerTime->ToUnixTimeMilliseconds();
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    EXPECT_LT(std::llabs(served - now), 60'000);  // the server's own clock, not the test's
    EXPECT_TRUE(std::filesystem::exists(state / "league.sqlite3"));
    EXPECT_TRUE(RunUntilScene("WorldScene", 60.0));

    game::Party::Instance().SetPvPPlayerId("6f9619ff-8b86-4011-b42d-00c04fc964ff");
    std::optional<bool> registered;
    game::ServerManager::Instance().CreatePvPUser(
        "Starter", [&] { registered = true; }, [&](const std::string&) { registered = false; });
    for (int i = 0; i < 1000 && !registered; ++i) {
        Run(kFrame / 8, kFrame / 8);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(registered.has_value());
    EXPECT_TRUE(*registered);
    EXPECT_EQ(game::Party::Instance().GetPvPPlayerName(), "Starter");
    platform::Functions::Install(nullptr);
}

}  // namespace
