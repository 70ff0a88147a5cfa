// The analytics events: their names and parameters, the two rules that drop them, the spend
// event that bypasses both, and the start funnel's once-per-installation steps.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/common/StartupFlags.h"
#include "game/hero/Party.h"
#include "game/monetisation/AnalyticsManager.h"
#include "platform/backend/Analytics.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "game/startup/InstallSeams.h"
#include "tests/game/hero/HeroFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using game::AnalyticsManager;
using game::LocationID;
using game::StartFunnel;

// Sends analytics events through the manager and compares what reaches the recorder, which keeps
// each one here as a name with its parameters. The fixture points the data folder, preferences and
// log file at a temporary folder, turns the backend flag on and installs the start-up services so
// that the party's reports arrive too. Tests clear the recorded list between steps, because
// setting up a state can itself send events. StartFunnelTest adds helpers that replay the order in
// which a fight tries the funnel steps, whose once-only memory lives in the preferences.
struct Event {
    std::string name;
    std::vector<platform::AnalyticsParameter> parameters;
};

// Gives name=value so a parameter can be compared as one string. A value is either text or a
// 64-bit integer; std::get would throw on any other kind.
std::string Text(const platform::AnalyticsParameter& p) {
    if (const auto* s = std::get_if<std::string>(&p.value)) return p.name + "=" + *s;
    return p.name + "=" + std::to_string(std::get<int64_t>(p.value));
}

class AnalyticsTest : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // The folder is set before the shared preferences are dropped, so the ones opened next
        // belong to this test and hold no funnel keys from another.
        platform::DataFolder::SetForTests(dir_.Path());
        platform::Preferences::ResetSharedForTests();
        platform::Analytics::SetFileForTests(dir_.Path() / "analytics.log");
        platform::Analytics::SetRecorderForTests(
            [this](std::string_view name, const std::vector<platform::AnalyticsParameter>& parameters) {
                events_.push_back({std::string(name), parameters});
            });
        game::StartupFlags::BackendAvailable = true;
        game::InstallStartupServices();  // the profile's reports reach this manager
    }
    void TearDown() override {
        // The recorder lambda holds this fixture's pointer, so it is removed before the members go
        // away.
        platform::Analytics::SetRecorderForTests(nullptr);
        platform::Analytics::SetFileForTests({});
        platform::Preferences::ResetSharedForTests();
        platform::DataFolder::SetForTests({});
        game::StartupFlags::BackendAvailable = false;
        HeroTest::TearDown();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& e : events_) names.push_back(e.name);
        return names;
    }

    testsupport::TempDir dir_;
    std::vector<Event> events_;
};

TEST_F(AnalyticsTest, EveryEventHasItsNameAndStartsWithTheCommonParameters) {
    AnalyticsManager& a = AnalyticsManager::Instance();
    Hero().Level = 7;
    // One try brings the run total to 1, which is the NumberOfTotalRuns value every case below
    // expects.
    game::Party::Instance().AddNumberOfTry(LocationID::Fight_1_1);
    events_.clear();  // the try sends its own events
    // Each row pairs a call with the exact event name. Parts of a name come from the arguments:
    // 1003 becomes Fight_1_3, and the match event puts the text before the number, so 4 and Wooden
    // give Wooden_4.
    const struct {
        std::function<void()> send;
        std::string name;
    } cases[] = {
        {[&] { a.StartAttemptLevel(LocationID::Fight_1_2); }, "Start_level_Fight_1_2"},
        {[&] { a.HasTriedLevel(LocationID::Fight_1_2); }, "HasTried_Fight_1_2"},
        {[&] { a.FinishLevel(LocationID::Fight_6_5); }, "Finish_level_Fight_6_5"},
        {[&] { a.DieLevel(1003); }, "Die_level_Fight_1_3"},
        {[&] { a.LevelUp(12); }, "LevelUp_12"},
        {[&] { a.SendFinishGameStats(); }, "FinishedGameStats_0"},
        {[&] { a.SendPvPMatchStarted(4, "Wooden"); }, "PvPMatchStarted_Wooden_4"},
        {[&] { a.SendIAPInited(); }, "IAP_Initilized"},
        {[&] { a.SendIAPNotInited(); }, "IAP_NotInitilized"},
        {[&] { a.SendFunnel(StartFunnel::ViewAfterFightWin); }, "StartFunnelViewAfterFightWin"},
        {[&] { a.SendChoosenLanguageAnalytics("German", "English"); }, "Language_German_English"},
        {[&] { a.ShowAdButton(game::AdPlacement::CampAd); }, "ShowAdButton_CampAd"},
        {[&] { a.PressAdButton(game::AdPlacement::DoubleRewardAfterFight); }, "PressAdButton_DoubleRewardAfterFight"},
        {[&] { a.SendApplicationName("Ashroad"); }, "ApplicationName_Ashroad"},
    };
    for (const auto& c : cases) {
        events_.clear();
        c.send();
        ASSERT_EQ(events_.size(), 1u) << c.name;
        EXPECT_EQ(events_[0].name, c.name);
        // An assertion and not an expectation, because the next lines index the parameters.
        // Exactly two means these events carry the common pair and nothing more.
        ASSERT_EQ(events_[0].parameters.size(), 2u) << c.name;
        EXPECT_EQ(Text(events_[0].parameters[0]), "CharacterLevel=7");
        EXPECT_EQ(Text(events_[0].parameters[1]), "NumberOfTotalRuns=1");
    }
}

TEST_F(AnalyticsTest, TheSpendEventAddsItsThreeParametersAndBypassesBothRules) {
    // Either setting alone would drop an advert event. With both in force, the spend event must
    // still be recorded.
    game::StartupFlags::BackendAvailable = false;
    game::Party::Instance().IsPvPDone = true;
    Hero().Level = 4;
    AnalyticsManager::Instance().TrackPremiumCurrencySpend("Shop", "Chest", 40);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].name, platform::Analytics::kEventSpendVirtualCurrency);
    std::vector<std::string> parameters;
    for (const auto& p : events_[0].parameters) parameters.push_back(Text(p));
    // The common pair comes first and the three spend parameters follow in a fixed order. The run
    // count is 0 because this test makes no try.
    EXPECT_EQ(parameters, (std::vector<std::string>{"CharacterLevel=4", "NumberOfTotalRuns=0", "location=Shop",
                                                    "item_name=Chest", "value=40"}));
}

TEST_F(AnalyticsTest, TheBackendAndThePvPFlagDropEventsByTheirRules) {
    AnalyticsManager& a = AnalyticsManager::Instance();
    // Starts from an empty list and sends one ordinary event and two advert events, so the names
    // returned show which kinds a rule lets through.
    auto sendAll = [&] {
        events_.clear();
        a.LevelUp(2);
        a.ShowAdButton(game::AdPlacement::WorldGold);
        a.PressAdButton(game::AdPlacement::WorldGold);
        return Names();
    };
    const std::vector<std::string> all{"LevelUp_2", "ShowAdButton_WorldGold", "PressAdButton_WorldGold"};
    EXPECT_EQ(sendAll(), all);
    game::Party::Instance().IsPvPDone = true;
    // The PvP flag holds back only the two advert events; the level-up still goes out.
    EXPECT_EQ(sendAll(), std::vector<std::string>{"LevelUp_2"});
    game::StartupFlags::BackendAvailable = false;
    EXPECT_TRUE(sendAll().empty());
    // Clearing the PvP flag brings nothing back, since the backend rule drops all three by itself.
    game::Party::Instance().IsPvPDone = false;
    EXPECT_TRUE(sendAll().empty());
}

// A location's first try sends HasTried before the start event, and later tries send only the
// start. The calls go to the party, so this also covers the link installed in SetUp.
TEST_F(AnalyticsTest, FirstAndSecondTriesOfALocation) {
    game::Party::Instance().AddNumberOfTry(LocationID::Fight_1_1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"HasTried_Fight_1_1", "Start_level_Fight_1_1"}));
    events_.clear();
    game::Party::Instance().AddNumberOfTry(LocationID::Fight_1_1);
    EXPECT_EQ(Names(), std::vector<std::string>{"Start_level_Fight_1_1"});
}

TEST_F(AnalyticsTest, AFailingAnalyticsFileNeverReachesTheCaller) {
    platform::Analytics::SetRecorderForTests(nullptr);
    // The parent folder does not exist, so the log file cannot be opened there. The call must
    // still return normally, because game code sends events without expecting an exception.
    platform::Analytics::SetFileForTests(dir_.Path() / "no-such-folder" / "analytics.log");
    EXPECT_NO_THROW(AnalyticsManager::Instance().LevelUp(2));
    // The bytes 0xff and 0xfe never occur in valid UTF-8, so this also covers text that cannot be
    // encoded cleanly.
    EXPECT_NO_THROW(AnalyticsManager::Instance().TrackPremiumCurrencySpend("Shop", "\xff\xfe", 1));
}

// The fight's set-up tries the first-fight step and, only when it went out before, the second;
// the fight-done view tries its step and, after a win, the win step.
class StartFunnelTest : public AnalyticsTest {
protected:
    // True means the step was tried for the first time on this installation; false means its key
    // was already stored. FightStart relies on this to choose between its two steps.
    static bool Try(StartFunnel step) { return game::Startfunnel::Instance().TryTriggerStartFunnel(step); }
    static void FightStart() {
        if (!Try(StartFunnel::StartFirstFight)) Try(StartFunnel::StartSecondFight);
    }
    static void FightDone(bool won) {
        Try(StartFunnel::ViewAfterFight);
        if (won) Try(StartFunnel::ViewAfterFightWin);
    }
    // Looks at the stored key directly, so a test can tell a remembered step from one whose event
    // was merely sent.
    static bool Stored(StartFunnel step) {
        return platform::Preferences::Shared().HasKey(game::Startfunnel::KeyFor(step));
    }
};

// The first fight sends its start and the view step, and the second sends the second start and,
// being won, the win step. The third fight finds all four keys stored and adds nothing, so four
// names remain.
TEST_F(StartFunnelTest, FightStepsGoOutOncePerInstallationInTheirOrder) {
    FightStart();
    FightDone(false);
    FightStart();
    FightDone(true);
    FightStart();
    FightDone(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"StartFunnelStartFirstFight", "StartFunnelViewAfterFight",
                                                 "StartFunnelStartSecondFight", "StartFunnelViewAfterFightWin"}));
    EXPECT_EQ(game::Startfunnel::KeyFor(StartFunnel::StartIntro), "FUNNEL_StartIntro");
    EXPECT_EQ(platform::Preferences::Shared().GetInt("FUNNEL_StartFirstFight"), 1);

    // A new process on the same preference file remembers them.
    platform::Preferences::ResetSharedForTests();
    // Emptying the list first means that any name found after the restart was sent by the new
    // preferences object's lookups.
    events_.clear();
    FightStart();
    EXPECT_TRUE(events_.empty());
}

TEST_F(StartFunnelTest, StartsFromStoredKeys) {
    // Only the key is written and no event is sent, so the step is skipped on the strength of the
    // preference alone.
    platform::Preferences::Shared().SetInt("FUNNEL_StartFirstFight", 1);
    FightStart();
    EXPECT_EQ(Names(), std::vector<std::string>{"StartFunnelStartSecondFight"});
    events_.clear();
    FightStart();
    EXPECT_TRUE(events_.empty());
}

TEST_F(StartFunnelTest, AStepTriedWithoutTheBackendIsMarkedAsSentAndNeverSent) {
    game::StartupFlags::BackendAvailable = false;
    // The result reports the first attempt, not a delivery: the key is stored although the backend
    // rule drops the event, and so the later try with the backend on returns false.
    EXPECT_TRUE(Try(StartFunnel::StartIntro));
    EXPECT_TRUE(Stored(StartFunnel::StartIntro));
    game::StartupFlags::BackendAvailable = true;
    EXPECT_FALSE(Try(StartFunnel::StartIntro));
    EXPECT_TRUE(events_.empty());
}

}  // namespace
