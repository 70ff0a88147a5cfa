// Rewarded adverts: when a placement's button may show, which network a load asks and how failed
// loads are retried, what a show counts and pays, and the day's view counts across saves.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "game/battle_ui/CampView.h"
#include "game/common/CSVReader.h"
#include "game/common/RemoteConfigValues.h"
#include "game/common/SceneHandOver.h"
#include "game/common/StartupFlags.h"
#include "game/monetisation/AdPlacements.h"
#include "game/monetisation/AdsInitializer.h"
#include "game/monetisation/AdsManager.h"
#include "platform/adverts/AdNetworks.h"
#include "platform/backend/Analytics.h"
#include "tests/game/hero/HeroFixture.h"
#include "tests/support/Adverts.h"

namespace {

using game::Ad;
using game::AdPlacement;
using game::AdsManager;
using game::AdSource;
using platform::AdShowOutcome;

// Drives the advert manager against two scripted networks and reads back the placements, the
// recorded event names and the payouts. SetUp fills the two network scripts with instant success
// and hands them over with Apply; a test that changes a script calls Apply again before the
// networks are next used. Ready then builds the placements, gives them a limits table and starts
// the networks. Answers arrive through the main-thread queue, so a result is checked only after
// Drain, while whatever a call does at once is checked before it. AdShowTest reuses the fixture to
// run one show per table row.
class AdsTest : public herotest::HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        engine::MainThread::Clear();
        engine::MainThread::MarkCurrentThreadAsMain();
        // A chance of 100 sends each draw to the primary network, so a test that leaves it alone
        // knows which network is asked first.
        game::RemoteConfigValues::Instance().ChanceForPrimaryNetwork = 100;
        primary = testsupport::InstantNetwork(AdShowOutcome::Complete);
        secondary = testsupport::InstantNetwork(AdShowOutcome::Complete);
        Apply();
        // Analytics drops events while the backend flag is off, so without this the events list
        // would stay empty for the wrong reason.
        game::StartupFlags::BackendAvailable = true;
        platform::Analytics::SetRecorderForTests([this](std::string_view name, const auto&) {
            events.push_back(std::string(name));
        });
    }
    void TearDown() override {
        // The recorder holds this fixture's pointer, so it must be gone before the fixture is
        // destroyed.
        platform::Analytics::SetRecorderForTests(nullptr);
        game::StartupFlags::BackendAvailable = false;
        engine::MainThread::Clear();
        HeroTest::TearDown();
    }
    void Apply() {
        platform::PrimaryAdNetwork::SetControl(primary);
        platform::SecondaryAdNetwork::SetControl(secondary);
    }
    // The placements with every limit open, the networks started and every placement loaded.
    void Ready(const char* table = testsupport::kEveryAdvertOffered) {
        // The order matters: the placements must exist before the table can set their limits, and
        // the limits are in place before the networks start. The final drain delivers the load
        // answers, so a placement whose network answers at once is loaded when this returns.
        AdsManager& ads = AdsManager::Instance();
        ads.Setup();
        ads.LoadAdsConfig(game::CSVReader::ReadFromString(table));
        game::AdsInitializer::InitializeAds();
        testsupport::DrainMainThread();
    }
    // Dereferences without a check. GetAdFromAdType gives null for a placement that was not built,
    // such as the camp one under its switch, so use this only for placements the test knows are
    // there.
    static Ad& Placement(AdPlacement placement) { return *AdsManager::Instance().GetAdFromAdType(placement); }
    static void Drain() { testsupport::DrainMainThread(); }
    // A hero the double reward is offered to.
    static void LevelThree() { Hero().Level = 3; }

    platform::AdNetworkControl primary, secondary;
    std::vector<std::string> events;
};

// Each step mends the condition that failed before and breaks the next one, so a refusal can only
// come from the newly broken test. The sequence is the placement's own requirement, loaded, views
// left, cooldown, roll.
TEST_F(AdsTest, TheButtonTestsRunInOrderAndTheFirstFailureDecides) {
    Ready("ID,AllowedDailyViewCount,CoolDownSeconds,BaseRollChance,LevelRequirement\n"
          "DoubleRewardAfterFight,2,60,100,0\n");
    Ad& ad = Placement(AdPlacement::DoubleRewardAfterFight);
    AdsManager& ads = AdsManager::Instance();
    // The table sets LevelRequirement to 0, so this refusal comes from the placement's own rule
    // and not from the table.
    EXPECT_FALSE(ads.CanAdAppear(AdPlacement::DoubleRewardAfterFight)) << "level 1, 1001 not finished";
    LevelThree();
    ad.IsLoaded = false;
    EXPECT_FALSE(ads.CanAdAppear(AdPlacement::DoubleRewardAfterFight)) << "not loaded";
    ad.IsLoaded = true;
    ad.DailyViewCount = 2;
    EXPECT_FALSE(ads.CanAdAppear(AdPlacement::DoubleRewardAfterFight)) << "no view left today";
    // One of the two allowed views is used, so the daily limit passes again and the cooldown is
    // the next thing to fail.
    ad.DailyViewCount = 1;
    ad.coolDownUntil = engine::DateTime::Now().AddSeconds(10);
    EXPECT_FALSE(ads.CanAdAppear(AdPlacement::DoubleRewardAfterFight)) << "on cooldown";
    ad.coolDownUntil = engine::DateTime::MinValue();
    ad.RollChance = 0;
    EXPECT_FALSE(ads.CanAdAppear(AdPlacement::DoubleRewardAfterFight)) << "the roll";
    // The button event goes out only when the button may show; the five refusals above must have
    // sent nothing.
    EXPECT_TRUE(events.empty());
    ad.RollChance = 100;
    EXPECT_TRUE(ads.CanAdAppear(AdPlacement::DoubleRewardAfterFight));
    EXPECT_EQ(events, std::vector<std::string>{"ShowAdButton_DoubleRewardAfterFight"});
    // The table has no row for this placement, which leaves it with no daily views at all.
    EXPECT_FALSE(ads.CanAdAppear(AdPlacement::FinishPotions)) << "not allowed a view a day";
}

TEST_F(AdsTest, RollEdgesAndTheCampSwitch) {
    // Set before Ready because the switch decides whether the camp placement is built: three
    // placements remain and a lookup of the fourth gives null.
    game::RemoteConfigValues::Instance().DisableCampAd = true;
    Ready();
    EXPECT_EQ(AdsManager::Instance().ads.size(), 3u);
    EXPECT_EQ(AdsManager::Instance().GetAdFromAdType(AdPlacement::CampAd), nullptr);
    EXPECT_FALSE(AdsManager::Instance().CanAdAppear(AdPlacement::CampAd));
    LevelThree();
    Ad& ad = Placement(AdPlacement::DoubleRewardAfterFight);
    // A fixed seed makes the rolls the same in every run.
    engine::Random::Shared().InitState(7);
    // Chances outside 0 to 100 act like the nearest end: 250 passes as surely as 100, and -5 below
    // fails as surely as 0. Fifty rolls each would expose an off-by-one at either edge.
    for (int chance : {100, 250}) {
        ad.RollChance = chance;
        for (int i = 0; i < 50; ++i) ASSERT_TRUE(AdsManager::Instance().CanAdAppear(AdPlacement::DoubleRewardAfterFight));
    }
    for (int chance : {0, -5}) {
        ad.RollChance = chance;
        for (int i = 0; i < 50; ++i) ASSERT_FALSE(AdsManager::Instance().CanAdAppear(AdPlacement::DoubleRewardAfterFight));
    }
}

TEST_F(AdsTest, EachLoadDrawsItsNetworkAndTheSwitchesOverrideTheDraw) {
    Ready();
    Ad& ad = Placement(AdPlacement::WorldGold);
    // Counts how many of the loads chose the primary network. The source is read straight after
    // ReloadAd, since the choice is made inside that call; the answers are drained together at the
    // end so none leak into the next batch.
    auto draws = [&ad](int loads) {
        int onPrimary = 0;
        for (int i = 0; i < loads; ++i) {
            ad.ReloadAd();
            onPrimary += ad.activeAdSource == AdSource::Primary ? 1 : 0;
        }
        Drain();
        return onPrimary;
    };
    auto& remote = game::RemoteConfigValues::Instance();
    engine::Random::Shared().InitState(3);
    remote.ChanceForPrimaryNetwork = 75;
    const int primaryLoads = draws(400);
    // A 75 percent chance over 400 loads gives 300 on average with a standard deviation of about
    // 8.7, so the bounds lie roughly three and a half deviations away on each side.
    EXPECT_GT(primaryLoads, 270);
    EXPECT_LT(primaryLoads, 330);
    remote.ChanceForPrimaryNetwork = 0;
    EXPECT_EQ(draws(50), 0);
    // The chance is still 0, which alone would send all 50 loads to the secondary network;
    // switching that one off turns them all to the primary. The block after it checks the mirror
    // case with a chance of 100.
    remote.DisableSecondaryNetwork = true;
    EXPECT_EQ(draws(50), 50);
    remote.DisableSecondaryNetwork = false;
    remote.ChanceForPrimaryNetwork = 100;
    remote.DisablePrimaryNetwork = true;
    EXPECT_EQ(draws(50), 0);
    remote.DisableSecondaryNetwork = true;
    ad.ReloadAd();
    Drain();
    EXPECT_FALSE(ad.IsLoaded) << "both networks off: nothing loads";
    EXPECT_FALSE(AdsManager::Instance().CanAdAppear(AdPlacement::WorldGold));
}

// A load that fails is asked again on the other network until three retries are used up.
// ReloadAllAds starts over with a fresh allowance, whereas draining the queue alone does not.
TEST_F(AdsTest, FailedLoadsAlternateNetworksFourTimesAtMostUntilALongPauseReloads) {
    primary.load.mode = platform::AnswerMode::Fail;
    secondary.load.mode = platform::AnswerMode::Fail;
    Apply();
    Ready();
    Ad& ad = Placement(AdPlacement::WorldGold);
    EXPECT_FALSE(ad.IsLoaded);
    EXPECT_EQ(ad.loadingRetries, 3) << "the first request and three retries";
    EXPECT_EQ(ad.activeAdSource, AdSource::Secondary) << "primary, secondary, primary, secondary";

    // The secondary network would now answer, so a placement that stays unloaded after the drain
    // proves that no retry was still waiting.
    secondary.load.mode = platform::AnswerMode::Succeed;
    Apply();
    Drain();
    EXPECT_FALSE(ad.IsLoaded) << "no further retry";
    AdsManager::Instance().ReloadAllAds();
    Drain();
    EXPECT_TRUE(ad.IsLoaded) << "the first request fails on the primary network, the retry loads";
    EXPECT_EQ(ad.activeAdSource, AdSource::Secondary);

    // With the secondary network switched off every retry stays on the primary one.
    game::RemoteConfigValues::Instance().DisableSecondaryNetwork = true;
    secondary.load.mode = platform::AnswerMode::Fail;
    Apply();
    AdsManager::Instance().ReloadAllAds();
    Drain();
    // Alternation would have ended on the secondary network, as in the first part; with it
    // switched off, all four requests go to the primary one.
    EXPECT_EQ(ad.activeAdSource, AdSource::Primary);
    EXPECT_EQ(ad.loadingRetries, 3);
}

TEST_F(AdsTest, APrimaryNetworkThatFailsToStartOrIsUnsupportedStillLoadsThePlacements) {
    for (bool unsupported : {false, true}) {
        SCOPED_TRACE(unsupported ? "unsupported" : "failed");
        // Each round needs the manager and the networks in their starting state, or the second
        // would see placements loaded by the first.
        game::ResetProcessStateForTests();
        // With the draw fixed on the primary network, the secondary source found at the end can
        // only be the fallback.
        game::RemoteConfigValues::Instance().ChanceForPrimaryNetwork = 100;
        // In the unsupported round the start itself is set to succeed, so the support flag is the
        // only cause of the fallback.
        primary.initialize.mode = unsupported ? platform::AnswerMode::Succeed : platform::AnswerMode::Fail;
        primary.supported = !unsupported;
        Apply();
        Ready();
        EXPECT_TRUE(Placement(AdPlacement::WorldGold).IsLoaded);
        EXPECT_EQ(Placement(AdPlacement::WorldGold).activeAdSource, AdSource::Secondary);
    }
}

TEST_F(AdsTest, ALoadReportedToEveryListenerMarksOnlyItsOwnPlacement) {
    // The network now tells every listening placement about each load, so a placement has to
    // compare the reported unit with its own before it marks itself loaded.
    primary.loadCallbacksToEveryListener = true;
    primary.load.delaySeconds = 1.0;
    Apply();
    Ready();
    Ad& gold = Placement(AdPlacement::WorldGold);
    Ad& camp = Placement(AdPlacement::CampAd);
    // All flags are cleared by hand, so one that is set afterwards comes from a report delivered
    // after this point.
    for (auto& ad : AdsManager::Instance().ads) ad->IsLoaded = false;
    primary.load.delaySeconds = 0.0;
    Apply();
    gold.ReloadAd();
    Drain();
    EXPECT_TRUE(gold.IsLoaded);
    EXPECT_FALSE(camp.IsLoaded);
}

// One row of the show test. The network is picked by turning secondaryNetwork into a primary
// chance of 0 or 100, and paid says whether the reward callback runs once or not at all.
struct ShowCase {
    const char* name;
    AdShowOutcome outcome;
    bool secondaryNetwork;
    bool paid;
};

class AdShowTest : public AdsTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AdShowTest, AShowCountsAndStartsItsCooldownFirstPaysOnceAtMostAndReloads) {
    const ShowCase& c = GetParam();
    // Both networks get the same outcome, so the row's result does not depend on a second setting
    // that would have to match the draw.
    primary.show = secondary.show = c.outcome;
    Apply();
    game::RemoteConfigValues::Instance().ChanceForPrimaryNetwork = c.secondaryNetwork ? 0 : 100;
    Ready("ID,AllowedDailyViewCount,CoolDownSeconds,BaseRollChance,LevelRequirement\nWorldGold,5,60,100,0\n");
    Ad& ad = Placement(AdPlacement::WorldGold);
    ASSERT_TRUE(ad.IsLoaded);
    ASSERT_EQ(ad.activeAdSource, c.secondaryNetwork ? AdSource::Secondary : AdSource::Primary);
    int paid = 0;
    ad.ShowAd([&paid] { ++paid; });
    // These checks run before Drain: the view, the cooldown, the used-up advert and the press
    // event are all settled inside ShowAd, whatever the network answers later.
    EXPECT_EQ(ad.DailyViewCount, 1) << "counted before the advert plays";
    EXPECT_TRUE(ad.IsOnCoolDown());
    EXPECT_FALSE(ad.IsLoaded) << "the advert is used up";
    EXPECT_EQ(events.back(), "PressAdButton_WorldGold");
    Drain();
    // Two completions still expect 1 here, so the reward callback must not survive its first use.
    EXPECT_EQ(paid, c.paid ? 1 : 0);
    EXPECT_TRUE(ad.IsLoaded) << "reloaded whatever the outcome";
    EXPECT_EQ(ad.DailyViewCount, 1);
}

// Skip is tried on the primary network only, and closing early or throwing on the secondary only.
// The lambda turns each row's name into the test's suffix, which googletest requires to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, AdShowTest,
    ::testing::Values(ShowCase{"primary_completed", AdShowOutcome::Complete, false, true},
                      ShowCase{"primary_two_completions", AdShowOutcome::TwoCompletions, false, true},
                      ShowCase{"primary_skipped", AdShowOutcome::Skip, false, false},
                      ShowCase{"primary_show_failure", AdShowOutcome::ShowFailure, false, false},
                      ShowCase{"secondary_rewarded", AdShowOutcome::Complete, true, true},
                      ShowCase{"secondary_two_rewards", AdShowOutcome::TwoCompletions, true, true},
                      ShowCase{"secondary_closed_before_reward", AdShowOutcome::CloseBeforeReward, true, false},
                      ShowCase{"secondary_show_failure", AdShowOutcome::ShowFailure, true, false},
                      ShowCase{"secondary_show_throws", AdShowOutcome::Throw, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, APressOnAnAdvertThatIsNotLoadedCountsNothing) {
    Ready();
    Ad& ad = Placement(AdPlacement::WorldGold);
    // Clearing the flag by hand stands for a press that comes while no advert is ready. The press
    // must leave views, cooldown, payout and even the press event untouched.
    ad.IsLoaded = false;
    int paid = 0;
    ad.ShowAd([&paid] { ++paid; });
    Drain();
    EXPECT_EQ(ad.DailyViewCount, 0);
    EXPECT_FALSE(ad.IsOnCoolDown());
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(AdsTest, ARewardForAnotherUnitPaysNothing) {
    Ready();
    Ad& ad = Placement(AdPlacement::WorldGold);
    int paid = 0;
    // The callback is planted directly, without a show, so the two completion handlers can be
    // called by hand with chosen unit ids.
    ad.OnDone = [&paid] { ++paid; };
    ad.OnPrimaryNetworkShowComplete("someone else", platform::PrimaryShowCompletionState::COMPLETED);
    ad.OnSecondaryNetworkShowComplete("someone else");
    EXPECT_EQ(paid, 0);
    ad.OnPrimaryNetworkShowComplete(ad.adUnitIdPrimary, platform::PrimaryShowCompletionState::COMPLETED);
    // The repeated completion has the right unit but finds the payout already made, so the count
    // stays at 1.
    ad.OnPrimaryNetworkShowComplete(ad.adUnitIdPrimary, platform::PrimaryShowCompletionState::COMPLETED);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdsTest, TheCooldownFollowsTheDeviceClock) {
    Ready("ID,AllowedDailyViewCount,CoolDownSeconds,BaseRollChance,LevelRequirement\nWorldGold,5,60,100,0\n");
    Ad& ad = Placement(AdPlacement::WorldGold);
    ad.ShowAd({});
    engine::Clock::Advance(59.0);
    EXPECT_TRUE(ad.IsOnCoolDown());
    engine::Clock::Advance(1.0);
    // The end itself still counts as cooldown: with 60 seconds set, the placement is blocked at
    // exactly 60 and free at 60.5.
    EXPECT_TRUE(ad.IsOnCoolDown()) << "not before the clock passes the end";
    engine::Clock::Advance(0.5);
    EXPECT_FALSE(ad.IsOnCoolDown());
    ad.ShowAd({});
    // The clock stood 60.5 seconds after the first show, so two minutes back is 59.5 seconds
    // before it. The stored end lies ahead again and the cooldown is back on.
    engine::Clock::SetUnixMilliseconds(engine::Clock::UnixMilliseconds() - 120000);
    EXPECT_TRUE(ad.IsOnCoolDown());
}

TEST_F(AdsTest, TheDaysViewsAreZeroedAtTheFirstLoadOnALaterDay) {
    Ready();
    AdsManager& ads = AdsManager::Instance();
    const engine::DateTime now = engine::DateTime::Now();
    const std::map<AdPlacement, int> views{{AdPlacement::WorldGold, 3}, {AdPlacement::CampAd, 2}};
    // The same views are loaded twice and only the date differs. Stamped yesterday they are
    // dropped and the refresh date moves to today; stamped with that new date they are kept.
    ads.LoadAdSaveData(views, now.AddDays(-1));
    EXPECT_EQ(ads.GetViewCountAd(AdPlacement::WorldGold), 0);
    EXPECT_EQ(ads.GetLastAdRefresh().Date(), now.Date());
    ads.LoadAdSaveData(views, ads.GetLastAdRefresh());
    EXPECT_EQ(ads.GetViewCountAd(AdPlacement::WorldGold), 3);
    EXPECT_EQ(ads.GetViewCountAd(AdPlacement::CampAd), 2);
    EXPECT_EQ(ads.GetViewCountAd(AdPlacement::FinishPotions), 0) << "not in the save: stays";
    // The save lists all four placements, including those with no views.
    EXPECT_EQ(ads.GetAdSaveData(), (std::map<AdPlacement, int>{{AdPlacement::WorldGold, 3},
                                                                {AdPlacement::FinishPotions, 0},
                                                                {AdPlacement::DoubleRewardAfterFight, 0},
                                                                {AdPlacement::CampAd, 2}}));
}

TEST_F(AdsTest, TheCampChanceGrowsWithLowHealthLaterCampsAndTheTreasureLevel) {
    EXPECT_EQ(game::CampAd::HealthBonus(game::CampAd::HealthPercentage(40, 100)), 10);
    EXPECT_EQ(game::CampAd::HealthBonus(game::CampAd::HealthPercentage(20, 100)), 20);
    EXPECT_EQ(game::CampAd::HealthBonus(game::CampAd::HealthPercentage(100, 100)), 0);
    EXPECT_EQ(game::CampAd::HealthBonus(game::CampAd::HealthPercentage(25, 100)), 10) << "25 is not below 25";
    EXPECT_EQ(game::CampAd::HealthPercentage(30, 0), 0.0f) << "no base maximum: no share, no division";
    // The bonus is 5 for each camp after the first, capped at 35: a count of 3 gives 10, 8 gives
    // 35 and 9 stays there. Negative counts give 0.
    const int bonuses[] = {0, 0, 5, 10, 15, 20, 25, 30, 35, 35};
    for (int count = 0; count < 10; ++count) EXPECT_EQ(game::CampAd::CampBonus(count), bonuses[count]) << count;
    EXPECT_EQ(game::CampAd::CampBonus(-3), 0);

    Ready();
    game::CampView::currentCampCount = 3;
    game::SceneHandOver::Level = static_cast<int>(game::LocationID::TreasureLevel);
    Ad& camp = Placement(AdPlacement::CampAd);
    camp.RollChance = 10;
    // The sum is the placement's own chance of 10, then 10 for a camp count of 3, then 25 for the
    // treasure level.
    EXPECT_EQ(camp.GetRollChance(), 10 + 10 + 25) << "no fight: no health bonus";
    // Both values are static and outlive the test, so they are put back for the tests that follow.
    game::SceneHandOver::Level = 0;
    game::CampView::currentCampCount = 0;
}

}  // namespace
