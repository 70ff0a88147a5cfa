/*
 * Checks how the game keeps the server's time between requests, and what it does when the app
 * returns from the background. A fetched time is cached and the frames' time is added to it; until
 * one arrives, the device's time stands in. A pause switches offline mode on, and the resume asks
 * the server again; in the world scene it also plans a no-internet message and, after a longer
 * pause, shows a splash. A server time undoes all of this. Scene, start-up flag, offline mode and
 * time scale are global, so each test sets those it depends on.
 */
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/battle/PauseGame.h"
#include "game/hero/SceneLoader.h"
#include "game/startup/StartupGame.h"
#include "game/common/TimeHandler.h"
#include "game/monetisation/AdsManager.h"
#include "game/world/WorldHUD.h"
#include "platform/functions/Functions.h"
#include "tests/game/common/FoundationFixture.h"

namespace {

using engine::DateTime;
using game::CurrentScene;
using game::SceneLoader;
using game::StartupGame;
using game::TimeHandler;
using game::TimeSource;

// The message is recognised by this log line, so counting the line tells whether and how often it
// was shown.
constexpr const char* kNoInternetLog = "Could not connect to the internet";

// Callable functions whose answers the test gives by hand.
class ManualFunctions : public platform::Functions {
public:
    // Notes the call and returns a task that stays open until the test gives a result or an error
    // through the entry of the same index in pending.
    platform::CallTask Call(std::string_view name, const platform::CallData& data) override {
        calls.push_back(std::string(name));
        lastRequest = data;
        pending.emplace_back();
        return pending.back().GetTask();
    }
    std::vector<std::string> calls;
    platform::CallData lastRequest;
    std::vector<platform::TaskSource<platform::DataValue>> pending;
};

// This class has the same name as the engine's clock, so the engine's one has to be written with
// its namespace in here.
class Clock : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        StartupGame::ConnectServices();
        SetServerAnswer(platform::AnswerMode::Succeed, 0.1);
        clockObject_ = engine::GameObject::Create("TimeHandler");
        clockObject_->AddComponent<TimeHandler>();
        // Before the start-up has ended, or in the splash and intro scenes, a pause has no effect.
        // These two lines put the handler in a state where it reacts.
        StartupGame::Initilized = true;
        SceneLoader::CurrentScene = CurrentScene::WorldScene;
        // The count belongs to a singleton and carries over from earlier tests, so only the
        // difference from this reading is used.
        adsBefore_ = game::AdsManager::Instance().reloadCount;
    }

    void TearDown() override {
        // A call left pending keeps its continuation, and so itself, alive: end every one.
        if (manual_) {
            for (auto& source : manual_->pending) source.SetError("The test ended");
        }
        Run(0.3);  // answers of the local server still on their way
        FoundationTest::TearDown();
    }

    // Valid only once SetUp has created the component, since a missing instance would be
    // dereferenced.
    static TimeHandler& Handler() { return *TimeHandler::Instance(); }

    // A game server that answers only when the test says so.
    ManualFunctions& UseManualServer() {
        // From here on the local server gets no calls, so SetServerAnswer has no more effect. The
        // fixture keeps a share of the object so that TearDown can end the calls still open.
        manual_ = std::make_shared<ManualFunctions>();
        platform::Functions::Install(manual_);
        return *manual_;
    }

    // A world HUD with its splash cover, hidden.
    engine::GameObject* AddWorldHud() {
        auto* hudObject = engine::GameObject::Create("WorldHUD");
        auto* hud = hudObject->AddComponent<game::WorldHUD>();
        auto* splash = engine::GameObject::Create("TempSplash", hudObject);
        // Hidden at first, so a splash seen later must have been shown by the resume.
        splash->SetActive(false);
        hud->tempSplash = splash;
        splash_ = splash;
        return hudObject;
    }
    // False as well when no HUD was added or the splash object is gone.
    bool SplashShown() const { return splash_ && splash_->activeSelf(); }

    // Background for `seconds` without frames, then back.
    static void PauseFor(double seconds) {
        engine::Application::SetPaused(true);
        engine::Clock::Advance(seconds);
        engine::Application::SetPaused(false);
    }

    // Frames of `frame` seconds for `seconds` in total.
    static void Run(double seconds, double frame = 0.1) {
        // Rounded because 0.3 / 0.1 comes out slightly below 3 in floating point, and cutting it
        // off would run one frame too few.
        const long frames = std::lround(seconds / frame);
        for (long i = 0; i < frames; ++i) StepAndSettle(frame);
    }

    int AdsReloads() const { return game::AdsManager::Instance().reloadCount - adsBefore_; }

    engine::GameObject* clockObject_ = nullptr;
    engine::Ref<engine::GameObject> splash_;
    std::shared_ptr<ManualFunctions> manual_;
    int adsBefore_ = 0;
};

TEST_F(Clock, DeviceTimeUntilAServerTimeArrives) {
    EXPECT_FALSE(Handler().HasCatchedServerTime);
    // Exact equality holds because the clock does not move between the two readings.
    EXPECT_EQ(Handler().GetTimeNow(TimeSource::CachedServer), DateTime::Now());
    EXPECT_EQ(Handler().GetTimeNow(TimeSource::Local), DateTime::Now());
}

TEST_F(Clock, FetchStoresTheServersTimeAndCountsFramesOn) {
    engine::Clock::SetUnixMilliseconds(1767225600000);  // the local server answers this clock
    std::optional<DateTime> answered;
    bool called = false;
    Handler().GetServerTime([&](std::optional<DateTime> t) {
        called = true;
        answered = t;
    });
    Run(0.3);
    // A separate flag is needed because a failed request also calls back, with no time in it. An
    // empty answer alone could mean either a failure or no call at all.
    ASSERT_TRUE(called);
    ASSERT_TRUE(answered.has_value());
    EXPECT_TRUE(Handler().HasCatchedServerTime);
    const DateTime server = Handler().CachedServerTime;
    EXPECT_EQ(server, *answered);
    EXPECT_EQ(server.Kind(), engine::DateTimeKind::Utc);

    const DateTime before = Handler().GetTimeNow(TimeSource::CachedServer, true);
    Run(2.0);
    const DateTime raw = Handler().GetTimeNow(TimeSource::CachedServer, true);
    // Twenty frames of 0.1 seconds must add exactly 2000 milliseconds to the raw time.
    EXPECT_EQ((raw - before).TotalMilliseconds(), 2000.0);
    EXPECT_EQ(Handler().GetTimeNow(TimeSource::CachedServer, false), raw + DateTime::StandardUtcOffset());
}

TEST_F(Clock, LocalServerTimeAddsTheStandardOffsetEvenInSummer) {
    const char* saved = std::getenv("TZ");
    // The text is copied at once, because changing the environment may invalidate the pointer
    // getenv returned.
    const std::string previous = saved ? saved : "";
    setenv("TZ", "Europe/Berlin", 1);
    // The C library takes over the new zone only when told to read the variable again.
    tzset();
    Handler().SetCachedServerTime(DateTime(2026, 7, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    const DateTime raw = Handler().GetTimeNow(TimeSource::CachedServer, true);
    const DateTime local = Handler().GetTimeNow(TimeSource::CachedServer, false);
    EXPECT_EQ(raw, DateTime(2026, 7, 1, 12, 0, 0));
    // Noon UTC therefore reads as 13:00, although clocks in Berlin show 14:00 on that day.
    EXPECT_EQ(local - raw, engine::TimeSpan(1, 0, 0));  // Berlin's standard +1, not summer +2
    // A variable that was not set before is removed again rather than left empty. The checks above
    // do not end the test when they fail, so this point is always reached.
    if (saved) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST_F(Clock, AFailedOrUnreadableAnswerStoresNothing) {
    SetServerAnswer(platform::AnswerMode::Fail, 0.1);
    int failures = 0;
    // A failure still calls back, with an empty time, so the caller can tell that the request is
    // over.
    Handler().GetServerTime([&](std::optional<DateTime> t) { failures += t ? 0 : 1; });
    Run(0.3);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(Handler().HasCatchedServerTime);

    // Without a callback a failure is just nothing.
    Handler().GetServerTime();
    Run(0.3);
    EXPECT_FALSE(Handler().HasCatchedServerTime);
}

TEST_F(Clock, ServerRepliesAreCheckedBeforeTheyBecomeDates) {
    struct Case {
        const char* text;
        std::optional<int64_t> unixMs;
    };
    // Spaces around a number are accepted, but fractions and other text are not. The range has
    // limits too: -62135596800000 is taken and one millisecond less is refused. The twenty digits
    // of the last case do not even fit a 64-bit integer.
    const Case cases[] = {
        {"1700000000000", 1700000000000}, {" 42 ", 42},  {"-62135596800000", -62135596800000},
        {"abc", std::nullopt},            {"", std::nullopt}, {"1.5", std::nullopt},
        {"253402300800000", std::nullopt}, {"-62135596800001", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        auto parsed = TimeHandler::ParseServerTime(c.text);
        // Stops here on a mismatch, so the expected value below is read only where there is one.
        ASSERT_EQ(parsed.has_value(), c.unixMs.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ(parsed->ToUnixTimeMilliseconds(), *c.unixMs) << c.text;
        }
    }
}

TEST_F(Clock, TheRequestCarriesTheClientTokenAndAnUnreadableReplyIsLogged) {
    auto* functions = &UseManualServer();
    bool failed = false;
    Handler().GetServerTime([&](std::optional<DateTime> t) { failed = !t; });
    ASSERT_EQ(functions->calls, std::vector<std::string>{"gettime"});
    const auto* token = functions->lastRequest.Find("id");
    ASSERT_NE(token, nullptr);
    // Compared without printing: the token is a secret even in test output.
    EXPECT_TRUE(*token == platform::CallValue(platform::GameServerSettings::ClientToken().value_or("")));

    // Started before the reply is given, so the error it causes is counted.
    engine::LogCapture log;
    functions->pending[0].SetResult(platform::DataValue("not a time"));
    platform::Worker::WaitIdle(5.0);
    Run(0.1);
    EXPECT_TRUE(failed);
    EXPECT_EQ(log.Count("Could not read the server time", engine::LogLevel::Error), 1);
}

TEST_F(Clock, TenSecondsOfLevelUpPauseAdvanceTheClockByTenSeconds) {
    Handler().SetCachedServerTime(DateTime(2026, 3, 1, 12, 0, 0, engine::DateTimeKind::Utc));
    game::PauseGame::IsGamePaused = true;
    // A level-up pause slows the game's time by this factor, yet the server goes on at normal
    // speed. While the pause flag is set, the handler has to count 600 frames of 1/60 second as
    // the full ten seconds.
    engine::Time::SetTimeScale(1.0f / game::PauseGame::PauseGameModifer);
    for (int i = 0; i < 600; ++i) Step(1.0 / 60.0);
    const auto elapsed = Handler().GetTimeNow(TimeSource::CachedServer, true) - Handler().CachedServerTime;
    EXPECT_NEAR(elapsed.TotalSeconds(), 10.0, 0.002);

    // Without the pause flag the same scaled frames hardly move it.
    game::PauseGame::IsGamePaused = false;
    // Storing the same time again starts the count of seconds since the cache from zero.
    Handler().SetCachedServerTime(Handler().CachedServerTime);
    for (int i = 0; i < 600; ++i) Step(1.0 / 60.0);
    EXPECT_LT(Handler().SecondsSinceCache, 1e-6);
}

TEST_F(Clock, TheCounterKeepsAdvancingAfterDaysWithoutARefresh) {
    Handler().SetCachedServerTime(DateTime(2026, 3, 1, 0, 0, 0, engine::DateTimeKind::Utc));
    // Seven days are 604800 seconds, where neighbouring float values lie 0.0625 apart. Adding a
    // frame of about 0.0167 would be rounded away and the clock would stand still, so the counter
    // needs a double's precision.
    Handler().SecondsSinceCache = 7 * 86400.0;
    for (int i = 0; i < 60; ++i) Step(1.0 / 60.0);
    EXPECT_NEAR(Handler().SecondsSinceCache - 7 * 86400.0, 1.0, 1e-4);
}

TEST_F(Clock, ResumeInTheWorldAfter20SecondsWithNetwork) {
    AddWorldHud();
    PauseFor(20);
    EXPECT_TRUE(StartupGame::OfflineMode);  // set by the pause
    EXPECT_TRUE(SplashShown());
    EXPECT_TRUE(Handler().IsInvoking("ShowNoInternet"));

    engine::LogCapture log;
    // Enough for the local server's answer, which takes 0.1 seconds.
    Run(0.3);
    EXPECT_TRUE(Handler().HasCatchedServerTime);
    EXPECT_FALSE(StartupGame::OfflineMode);
    EXPECT_FALSE(SplashShown());
    EXPECT_FALSE(Handler().IsInvoking("ShowNoInternet"));
    // Runs past the 15 seconds after which the message would appear, so its absence shows that it
    // was really cancelled.
    Run(20, 0.5);
    EXPECT_EQ(log.Count(kNoInternetLog), 0);
    EXPECT_EQ(AdsReloads(), 0);
}

TEST_F(Clock, ResumeInTheWorldWithoutNetworkShowsTheMessageAfter15Seconds) {
    SetServerAnswer(platform::AnswerMode::Fail, 0.1);
    AddWorldHud();
    // Thirteen seconds already bring up the splash, while the eleven of the next test do not.
    PauseFor(13);
    EXPECT_TRUE(SplashShown());

    engine::LogCapture log;
    // Stops just before the 15 seconds are over; the 0.2 seconds that follow cross them. The
    // message then takes the splash's place, and offline mode stays on.
    Run(14.9, 0.1);
    EXPECT_EQ(log.Count(kNoInternetLog), 0);
    EXPECT_TRUE(SplashShown());
    Run(0.2, 0.1);
    EXPECT_EQ(log.Count(kNoInternetLog), 1);
    EXPECT_FALSE(SplashShown());
    EXPECT_TRUE(StartupGame::OfflineMode);
}

TEST_F(Clock, AShortPauseShowsNoSplash) {
    AddWorldHud();
    PauseFor(11);
    EXPECT_FALSE(SplashShown());
}

// In a fight the player is not interrupted: offline mode goes on, but no message follows even
// after 16 seconds. A server time still ends offline mode there.
TEST_F(Clock, ResumeInTheFightShowsNeitherSplashNorMessage) {
    SceneLoader::CurrentScene = CurrentScene::FightScene;
    auto& silent = UseManualServer();
    engine::LogCapture log;
    PauseFor(60);
    Run(16, 0.5);
    EXPECT_EQ(log.Count(kNoInternetLog), 0);
    EXPECT_TRUE(StartupGame::OfflineMode);

    PauseFor(60);
    ASSERT_EQ(silent.pending.size(), 2u);
    // Answers the second request while the first stays open, so a late or lost earlier reply does
    // not hold things up.
    silent.pending[1].SetResult(platform::DataValue("1767225600000"));
    platform::Worker::WaitIdle(5.0);
    Run(0.1);
    EXPECT_FALSE(StartupGame::OfflineMode);
}

TEST_F(Clock, TwoResumesWithoutAnAnswerAreBothCancelledByOneServerTime) {
    auto* functions = &UseManualServer();
    AddWorldHud();
    PauseFor(20);
    Run(1.0);
    // The second pause comes while the first message is still planned, so both resumes have asked
    // for one.
    PauseFor(20);
    ASSERT_EQ(functions->calls.size(), 2u);
    EXPECT_TRUE(Handler().IsInvoking("ShowNoInternet"));

    engine::LogCapture log;
    // Only the older request is answered. If one planned message were left over, it would appear
    // within the 20 seconds run below.
    functions->pending[0].SetResult(platform::DataValue("1767225600000"));
    Run(0.2);
    EXPECT_FALSE(Handler().IsInvoking("ShowNoInternet"));
    EXPECT_FALSE(StartupGame::OfflineMode);
    EXPECT_FALSE(SplashShown());
    Run(20, 0.5);
    EXPECT_EQ(log.Count(kNoInternetLog), 0);
}

// Each pause is measured on its own: 44 and 46 minutes give one reload, due to the second alone.
TEST_F(Clock, AdvertsReloadOnlyAfterMoreThan45Minutes) {
    PauseFor(44 * 60);
    EXPECT_EQ(AdsReloads(), 0);
    PauseFor(46 * 60);
    EXPECT_EQ(AdsReloads(), 1);
}

TEST_F(Clock, PausesBeforeTheStartUpEndsOrInSplashAndIntroChangeNothing) {
    StartupGame::Initilized = false;
    // An hour is long enough for every reaction tested above, the advert reload included, so
    // nothing is held back by a pause that was too short.
    PauseFor(60 * 60);
    EXPECT_FALSE(StartupGame::OfflineMode);
    EXPECT_FALSE(Handler().IsInvoking("ShowNoInternet"));

    StartupGame::Initilized = true;
    for (CurrentScene scene : {CurrentScene::SplashScene, CurrentScene::IntroScene}) {
        SceneLoader::CurrentScene = scene;
        PauseFor(60 * 60);
        EXPECT_FALSE(StartupGame::OfflineMode) << scene;
        EXPECT_FALSE(Handler().IsInvoking("ShowNoInternet")) << scene;
    }
    // Covers all three pauses of this test together.
    EXPECT_EQ(AdsReloads(), 0);
}

TEST_F(Clock, TheClockSurvivesSceneLoads) {
    TimeHandler* before = TimeHandler::Instance();
    // The new scene is empty, so a handler found after the load can only be the one that came
    // along from before.
    engine::SceneManager::RegisterScene("WorldScene", [] {});
    engine::SceneManager::LoadScene("WorldScene");
    Step();
    EXPECT_EQ(TimeHandler::Instance(), before);
    EXPECT_TRUE(clockObject_->IsPersistent());
}

}  // namespace
