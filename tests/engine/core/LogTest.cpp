/*
 * Checks the log, the clock and the main-thread queue through their static interfaces. Their state
 * is shared by the whole process, so a test that sends the log to a file or takes the manual clock
 * switches back before it ends.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "tests/support/TestSupport.h"

using namespace engine;

TEST(Log, CaptureAndFile) {
    testsupport::TempDir dir;
    Log::SetFile(dir.Path() / "game.log");
    LogCapture capture;
    Log::Warning("Could not load: thing");
    Log::Error("bad");
    // Detaches the log from the file before it is read back below and before dir goes away.
    Log::SetFile({});
    EXPECT_EQ(capture.Count("Could not load: "), 1);
    EXPECT_EQ(capture.Count("bad", LogLevel::Error), 1);
    EXPECT_EQ(capture.Count("bad", LogLevel::Warning), 0);
    std::ifstream in(dir.Path() / "game.log");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[warning] Could not load: thing"), std::string::npos);
}

TEST(Clock, ManualClockMovesOnlyWhenAdvanced) {
    Clock::UseManual(1000);
    EXPECT_EQ(Clock::UnixMilliseconds(), 1000);
    EXPECT_EQ(Clock::TickCount(), 0);
    Clock::Advance(1.5);
    // The start value counts only towards Unix time: 1000 + 1500 = 2500 ms, while the tick count
    // starts at 0.
    EXPECT_EQ(Clock::UnixMilliseconds(), 2500);
    EXPECT_EQ(Clock::TickCount(), 1500);
    EXPECT_DOUBLE_EQ(Clock::MonotonicSeconds(), 1.5);
    Clock::UseSystem();
}

TEST(MainThread, PostedWorkRunsOnDrainAndFailuresAreLogged) {
    LogCapture capture;
    int ran = 0;
    MainThread::Post([&] { ++ran; });
    MainThread::Post([] { throw std::runtime_error("boom"); });
    MainThread::Post([&] { ++ran; });
    // The item that throws is counted as run, and the one after it still gets its turn.
    EXPECT_EQ(MainThread::Drain(), 3u);
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(capture.Contains("boom"));
}

TEST(MainThread, DelayedWorkWaitsForTheClock) {
    Clock::UseManual();
    // Drops work left by earlier tests, which would spoil the counts below.
    MainThread::Clear();
    int ran = 0;
    MainThread::PostAfter(2.0, [&] { ++ran; });
    EXPECT_EQ(MainThread::Drain(), 0u);
    Clock::Advance(1.9);
    MainThread::Drain();
    EXPECT_EQ(ran, 0);
    // 1.9 + 0.2 = 2.1 s, clearly past the 2.0 s delay.
    Clock::Advance(0.2);
    MainThread::Drain();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(MainThread::Pending(), 0u);
    Clock::UseSystem();
}
