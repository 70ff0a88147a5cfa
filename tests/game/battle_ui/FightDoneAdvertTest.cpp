// The double-reward advert: when it is offered, its second payout saved the moment the advert
// has been watched, and the ways out held back until that payout has been counted too.
#include "engine/core/SceneManager.h"
#include "game/monetisation/AdsManager.h"
#include "game/hero/SceneLoader.h"
#include "tests/support/Adverts.h"
#include "tests/game/battle_ui/FightDoneFixture.h"

namespace fightdonetest {
namespace {

using game::LocationID;

// A hero of level 3: the double reward is offered to him.
void LevelThree(game::Party& party) {
    // Level 3 begins at exactly 365 experience, so the totals expected further down are 365 plus
    // whatever the run and the advert pay.
    party.GetHeroCharacter().AddXP(365, false);
}

class FightDoneAdvert : public FightDoneTest {
protected:
    // The base set-up registers the level templates that StartFight needs, so it has to run as
    // well; the adverts are put on offer before any fight starts.
    void SetUp() override {
        FightDoneTest::SetUp();
        testsupport::OfferEveryAdvert();
    }

    // No bonus applies to this run, so its 30 rage becomes 30 experience. Paid twice, it comes to
    // 80 gold, 4 rubies and 60 experience.
    static game::FightDoneRun Run() {
        game::FightDoneRun run;
        run.battleGold = 40;
        run.battleRuby = 2;
        run.rage = 30;
        run.didBeatLevel = true;
        return run;
    }

    // This sees the way to the world but not a retry: the recorder catches LoadFightScene without
    // changing the scene, so a retry has to be looked for in FightsLoaded().
    bool LeftTheFight() const { return engine::SceneManager::ActiveSceneName() != game::SceneLoader::kFightScene; }
};

TEST_F(FightDoneAdvert, TheOfferFollowsTheRunsGoldAndRage) {
    struct Case {
        int gold, rage;
        bool obsidianChest, offered;
    };
    // Either 30 gold or 30 rage is enough, while 29 of both is not. Once the obsidian chest is
    // open, 40 rage with 10 gold no longer earns the offer, but 30 gold beside it does.
    const Case cases[] = {
        {30, 0, false, true},  {29, 29, false, false}, {0, 30, false, true},
        {10, 40, true, false}, {30, 40, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.rage) + " rage");
        StartFight(LocationID::Fight_1_3, LevelThree);
        game::FightDoneRun run;
        run.battleGold = c.gold;
        run.rage = c.rage;
        run.didOpenObsidianChest = c.obsidianChest;
        EndRun(run);
        // The wait gives the button time to appear; without it, the cases that expect no offer
        // would pass simply because it was too early.
        fight.StepSeconds(1.5);
        EXPECT_EQ(Shown(View()->adButton), c.offered);
    }
}

TEST_F(FightDoneAdvert, NoAdvertIsOfferedWithoutOneLoadedOrBeforeTheHeroQualifies) {
    StartFight(LocationID::Fight_1_3);  // level 1, the first fight not finished
    // 40 gold and 30 rage would be enough for the offer, so it is the hero's progress that holds
    // it back here.
    EndRun(Run());
    fight.StepSeconds(1.5);
    EXPECT_FALSE(Shown(View()->adButton));

    platform::AdNetworkControl noFill = testsupport::InstantNetwork(platform::AdShowOutcome::Complete);
    noFill.load.mode = platform::AnswerMode::Fail;  // neither network has an advert
    platform::PrimaryAdNetwork::SetControl(noFill);
    platform::SecondaryAdNetwork::SetControl(noFill);
    // Adverts may have been loaded under the earlier answers, so they are requested again now that
    // both networks fail to load.
    game::AdsManager::Instance().ReloadAllAds();
    // This hero qualifies and the run is the same, which leaves the missing advert as the reason
    // for no button.
    StartFight(LocationID::Fight_1_3, LevelThree);
    EndRun(Run());
    fight.StepSeconds(1.5);
    EXPECT_FALSE(Shown(View()->adButton));
}

TEST_F(FightDoneAdvert, AWatchedAdvertPaysTheRunAgainAndIsSavedAtOnce) {
    StartFight(LocationID::Fight_1_3, LevelThree);
    EndRun(Run());
    game::FightDoneView* view = View();
    ASSERT_TRUE(fight.RunUntil([view] { return Shown(view->adButton); }, 5.0));
    fight.PressKey(engine::Key::A);
    EXPECT_FALSE(Shown(view->adButton));
    fight.StepFrames(1);  // the advert plays and reports back

    const game::Party& party = game::Party::Instance();
    // The profile already holds both payouts, 40 + 40 gold, although the labels are still counting
    // the first.
    EXPECT_EQ(party.GetGold(), 80);
    EXPECT_EQ(party.GetRubys(), 4);
    EXPECT_EQ(party.GetHeroCharacter().XP, 365 + 60);
    // Saved() waits for the storage worker before reading, so this checks what was written; the
    // next line reads the backup copy.
    EXPECT_EQ(Saved().gold, 80);
    EXPECT_EQ(Saved(game::SaveDataSerilizing::backUpName).xp, 365 + 60);
    EXPECT_EQ(game::AdsManager::Instance().GetViewCountAd(game::AdPlacement::DoubleRewardAfterFight), 1);
    EXPECT_TRUE(view->runningAdRoutine);
    EXPECT_TRUE(Shown(view->fromAd));

    // Nothing leaves while either payout is being counted.
    ASSERT_TRUE(fight.RunUntil([view] { return !view->runningLootRoutine; }, 60.0));
    // The advert's count outlasts the run's own count, so the end of the first must not release
    // the buttons.
    EXPECT_TRUE(view->runningAdRoutine);
    EXPECT_FALSE(Shown(view->toWorldButton2));
    fight.PressKey(engine::Key::W);
    // Calling the handlers directly bypasses the hidden buttons, so the handlers themselves must
    // refuse while a count runs.
    view->PressToWorld();
    view->PressRetry();
    fight.StepFrames(2);
    EXPECT_FALSE(LeftTheFight());
    EXPECT_TRUE(FightsLoaded().empty());

    ASSERT_TRUE(FinishCount());
    EXPECT_EQ(view->ShownGold(), 80);
    EXPECT_EQ(view->ShownRubies(), 4);
    EXPECT_EQ(view->ShownXP(), 365 + 60);
    // The advert's gold label runs down to zero as its 40 moves into the shown total.
    EXPECT_EQ(TextOf(view->goldFromAdLabel), "0");
    EXPECT_TRUE(Shown(view->toWorldButton2));
    fight.PressKey(engine::Key::W);
    fight.StepFrames(2);
    EXPECT_TRUE(LeftTheFight());
}

TEST_F(FightDoneAdvert, AnAdvertWatchedAsTheCountEndsKeepsTheButtonsBackUntilItIsCounted) {
    StartFight(LocationID::Fight_1_3, LevelThree);
    EndRun(Run());
    game::FightDoneView* view = View();
    // The last stretch of the count: the experience is through, its closing wait has begun.
    ASSERT_TRUE(fight.RunUntil([view] { return Shown(view->XPFromBattle) && view->rageTemp == 0 &&
                                               view->ShownXP() == 365 + 30; },
                               60.0));
    // If the routine had already ended, the overlap this test is about would not occur.
    ASSERT_TRUE(view->runningLootRoutine);
    view->OnPressDoubleReward();
    fight.StepFrames(1);
    ASSERT_TRUE(view->runningAdRoutine);
    ASSERT_TRUE(fight.RunUntil([view] { return !view->runningLootRoutine; }, 5.0));
    // The count's end left the buttons to the advert's count.
    EXPECT_FALSE(Shown(view->toWorldButton2));
    EXPECT_FALSE(Shown(view->toMapButton));
    view->PressToWorld();
    fight.StepFrames(2);
    EXPECT_FALSE(LeftTheFight());
    ASSERT_TRUE(FinishCount());
    EXPECT_TRUE(Shown(view->toWorldButton2));
    EXPECT_EQ(view->ShownGold(), 80);
}

TEST_F(FightDoneAdvert, AnAdvertWatchedAfterTheCountHidesTheWaysOutWhileItCounts) {
    StartFight(LocationID::Fight_1_3, LevelThree);
    EndRun(Run());
    game::FightDoneView* view = View();
    ASSERT_TRUE(FinishCount());
    ASSERT_TRUE(Shown(view->adButton));
    ASSERT_TRUE(Shown(view->toMapButton));
    fight.Tap(*view->adButton);
    EXPECT_TRUE(view->runningAdRoutine);
    EXPECT_FALSE(Shown(view->toMapButton));
    fight.Tap(*view->toWorldButton2);  // still there, but it waits for the count
    EXPECT_FALSE(LeftTheFight());
    // FinishCount() is needed a second time because the advert started a new count after the first
    // had ended.
    ASSERT_TRUE(FinishCount());
    EXPECT_TRUE(Shown(view->toMapButton));
    EXPECT_EQ(game::Party::Instance().GetGold(), 80);
}

TEST_F(FightDoneAdvert, AnAdvertThatFailsPaysNothing) {
    StartFight(LocationID::Fight_1_3, LevelThree);
    EndRun(Run());
    game::FightDoneView* view = View();
    ASSERT_TRUE(fight.RunUntil([view] { return Shown(view->adButton); }, 5.0));
    // The network is switched after the button appears, so the advert is loaded and offered, and
    // it is the showing that fails.
    platform::PrimaryAdNetwork::SetControl(testsupport::InstantNetwork(platform::AdShowOutcome::ShowFailure));
    view->OnPressDoubleReward();
    fight.StepFrames(2);
    EXPECT_FALSE(view->runningAdRoutine);
    // These 40 gold are the run's own payout, made when the view opened; a failed advert neither
    // adds to it nor takes it back.
    EXPECT_EQ(game::Party::Instance().GetGold(), 40);
    ASSERT_TRUE(FinishCount());
    EXPECT_TRUE(Shown(view->toWorldButton2));
}

}  // namespace
}  // namespace fightdonetest
