// The world's start routine: the charge for a PvP race left unfinished (and what a restart finds in
// the save after it), the start queue's first-match cases, the sign-in schedule, the beta window
// and its gift, and the start-up offer reached from either scene.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "game/common/LocalizationManager.h"
#include "game/common/RemoteConfigValues.h"
#include "game/common/StartupFlags.h"
#include "game/hero/SaveDataSerilizing.h"
#include "game/hero/SaveHandler.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/ReviewHelper.h"
#include "game/views/UiStyle.h"
#include "game/views/DialogBoxView.h"
#include "game/world/GameInitializer.h"
#include "game/world/WorldHUD.h"
#include "platform/device/Device.h"
#include "tests/game/world/WorldFixture.h"

namespace {

using game::LocationID;

// Each test seeds a profile through StartWorld, lets the world scene's start routine run, and then
// reads the results from the Party singleton, the dialog box and the save. EnterAgain loads the
// scene a second time without seeding anything, so what the first start left in memory decides
// what the second one shows. That is how the once-only cases are proved. Hand-over data, remote
// switches and start-up flags must be set before the scene loads, and an open box is tapped away
// before the next entry.
class StartRoutine : public worldtest::WorldTest {
protected:
    // The ratings asked for since the test began.
    int Prompts() const { return game::ReviewHelper::TimesRateShown() - ratesBefore; }
    // The rating counter is static and runs on across tests. GoogleTest builds a new fixture
    // object for each test, so this initialiser takes a fresh baseline and Prompts() counts only
    // the current test's requests.
    int ratesBefore = game::ReviewHelper::TimesRateShown();

    // Null also covers a view that exists but is closed, so a test can use it directly to ask
    // whether a message is on screen.
    static game::DialogBoxView* Box() {
        auto* box = Views()->GetView<game::DialogBoxView>(game::ViewType::DialogBox);
        return box && box->IsShowing ? box : nullptr;
    }
    static std::string BoxText() { return Box() ? Box()->mainText->text() : ""; }
    static std::string T(std::string_view key) { return game::LocalizationManager::Instance().GetTranslation(key); }
    static game::SaveData Saved() {
        // Pending writes must finish first, or the load could return the state from before the
        // latest save.
        game::SaveHandler::Instance().WaitForWrites();
        return game::SaveDataSerilizing::LoadKey(game::SaveDataSerilizing::name);
    }
    // The world scene again, in the same process (after a run).
    bool EnterAgain() {
        // The three frames give the start routine time to run before a test looks at its effects.
        game::SceneLoader::LoadWorldScene(false);
        scene.StepFrames(3);
        return engine::SceneManager::ActiveSceneName() == game::SceneLoader::kWorldScene;
    }
};

TEST_F(StartRoutine, TheUnfinishedRaceIsChargedByTheSavedPlaceAndTheSaveKnowsItAfterARestart) {
    // A place of -1 means that none is saved. The last field is the number written on the box,
    // which can differ from the real change in trophies.
    struct Case {
        const char* name;
        int savedPlace;
        bool disableAll, disablePositive;
        int trophiesAfter;
        int placeAfter;
        bool message;
        int shown;
    };
    // Every row but the last starts from 20 trophies: 20 - 8 = 12 with no place saved, 20 + 6 = 26
    // for third. The last starts from 3 and stops at 0, though the box still says -8. With
    // positive charges off the place is cleared all the same, while the full switch-off keeps
    // place 5.
    const Case cases[] = {
        {"no place saved: the 11th", -1, false, false, 12, -1, true, -8},
        {"third place", 3, false, false, 26, -1, true, 6},
        {"third place, no positive charge", 3, false, true, 20, -1, false, 0},
        {"switched off", 5, true, false, 20, 5, false, 0},
        {"11th from 3 trophies: not below zero", 11, false, false, 0, -1, true, -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::FightScenario fresh;
        auto& remote = game::RemoteConfigValues::Instance();
        // Both switches are written for every row, so no row depends on what the one before it
        // set.
        remote.DisablePvPPunishment = c.disableAll;
        remote.DisablePositivePvPPunishment = c.disablePositive;
        ASSERT_TRUE(StartWorld([&c](game::Party& p) {
            // The starting amount is derived from the expected result: an expected 0 starts from
            // 3, anything else from 20. A new row that should end at 0 therefore also starts from
            // 3.
            p.AddTrophies(c.trophiesAfter == 0 ? 3 : 20);
            p.SetSavedPvPPosition(c.savedPlace);
            p.IsInPvPFight = true;
        }));
        const game::Party& party = game::Party::Instance();
        EXPECT_FALSE(party.IsInPvPFight);
        EXPECT_EQ(party.GetTrophies(), c.trophiesAfter);
        EXPECT_EQ(party.GetSavedPvPPosition(), c.placeAfter);
        EXPECT_EQ(Box() != nullptr, c.message);
        if (c.message) {
            EXPECT_EQ(BoxText(), T("General.PvPNotFinished") + "\n\n");
            EXPECT_EQ(Box()->pvpLabel->text(), std::to_string(c.shown));
        }
        // A restart reads the save: the race is settled there too, whatever the path.
        const game::SaveData saved = Saved();
        EXPECT_FALSE(saved.isInPvpFight);
        EXPECT_EQ(saved.trophies, c.trophiesAfter);
        // And the next world start charges nothing more.
        if (Box()) Tap(*Box()->OkButton);
        // In the switched-off row place 5 is still saved at this point. The cleared fight flag is
        // what keeps the second start from charging for it.
        ASSERT_TRUE(EnterAgain());
        EXPECT_EQ(game::Party::Instance().GetTrophies(), c.trophiesAfter);
    }
}

TEST_F(StartRoutine, OfflineAtTheFirstQueueOnlyTheNoticeThenTheLaterQueue) {
    game::StartupFlags::OfflineMode = true;
    ASSERT_TRUE(StartWorld([](game::Party& p) { Win(p, {1001}); }));
    EXPECT_EQ(BoxText(), T("General.CouldNotConnect") + "\n\n" + T("General.FeaturesNotAvailable"));
    EXPECT_TRUE(game::Party::Instance().StartQueueHasBeenDoneOnce);
    EXPECT_EQ(game::Party::Instance().NumberOfTimesMiscQueueShown, 0) << "nothing else of the queue ran";
    Tap(*Box()->OkButton);
    ASSERT_TRUE(EnterAgain());
    // The test leaves OfflineMode on for this second start, so the missing box shows that the
    // notice belongs to the first queue and isn't repeated once that queue is marked done.
    EXPECT_EQ(Box(), nullptr) << "the later queue has nothing to show";
    EXPECT_EQ(game::SceneHandOver::Level, 0) << "the hand-over data is cleared at the end";
}

TEST_F(StartRoutine, AfterTheThroneFightOnlyTheExpansionTextAndOnlyWhenWon) {
    // Lost: no pop-up at all, and no offer or contracts behind it.
    ASSERT_TRUE(StartWorld([](game::Party& p) {
        Win(p, {1001});
        game::SceneHandOver::SetData(1025);
    }));
    EXPECT_EQ(Box(), nullptr);
    // The throne fight's case ends the start without marking the first queue as done, so that
    // queue is still owed to the player on a later visit.
    EXPECT_FALSE(game::Party::Instance().StartQueueHasBeenDoneOnce);
    EXPECT_EQ(game::Party::Instance().NumberOfTimesMiscQueueShown, 0);

    // Won, never rated: the text with the rating request; yes records it and asks for the rating.
    game::RemoteConfigValues::Instance().UseInAppReview = true;
    // The level has to be handed over again before each entry, because the start routine clears
    // the hand-over data when it ends.
    game::SceneHandOver::SetData(1025);
    game::SceneHandOver::SetDidBeatLevel(true);
    ASSERT_TRUE(EnterAgain());
    EXPECT_EQ(BoxText(), T("Expansion.InKingsTrail") + "\n\n" + T("Expansion.HelpByRating") + "\n\n /Taldrin");
    ASSERT_TRUE(Box()->YesNoButtons->activeSelf());
    Tap(*Box()->YesButton);
    EXPECT_TRUE(game::Party::Instance().HasChoice(game::InGameChoices::DidRateSecondTime));
    EXPECT_EQ(Prompts(), 1);

    // Rated already: the text alone.
    game::Party::Instance().AddInGameChoices(game::InGameChoices::DidRateFirstTime);
    // The player now holds both rating choices, since the tap on yes above recorded the second
    // one. This visit therefore covers a player with both, not one with the first alone.
    game::SceneHandOver::SetData(1025);
    game::SceneHandOver::SetDidBeatLevel(true);
    ASSERT_TRUE(EnterAgain());
    EXPECT_EQ(BoxText(), T("Expansion.InKingsTrail"));
    EXPECT_TRUE(Box()->OkButtons->activeSelf());
}

TEST_F(StartRoutine, TheBetaGiftShowsInItsWindowAndItsClaimPaysSavesAndAsksForARating) {
    auto& remote = game::RemoteConfigValues::Instance();
    remote.BetaThankYouPopUpActiveIn = platform::Device::ApplicationVersion();
    remote.DayForBetaThankYou = 325;
    remote.UseInAppReview = true;
    ASSERT_TRUE(StartWorld([](game::Party& p) {
        Win(p, {1001, 1002});
        // 1 January counts as day 1, so adding 324 days gives day 325, the last day that the
        // setting above lets in.
        p.ServerCreateDate = engine::DateTime(2024, 1, 1).AddDays(324);  // day 325
    }));
    game::WorldHUD* hud = game::WorldHUD::Instance();
    ASSERT_TRUE(hud->BetaThankYou->activeSelf());
    EXPECT_FALSE(game::Party::Instance().StartQueueHasBeenDoneOnce) << "the panel leaves the first queue for later";
    // Gold is read after the start and just before the tap, so the difference of 10000 comes from
    // the claim alone.
    const int gold = game::Party::Instance().GetGold();
    Tap(*hud->betaClaimButton);
    EXPECT_FALSE(hud->BetaThankYou->activeSelf());
    EXPECT_EQ(game::Party::Instance().GetGold(), gold + 10000);
    EXPECT_EQ(game::Party::Instance().GetChestKeyCount(game::ChestViewChestType::Set), 1);
    EXPECT_TRUE(game::Party::Instance().HasChoice(game::InGameChoices::BetaThankYou));
    // The rating request is delayed: none right after the claim, one after 0.55 seconds. The wait
    // has to come before the scene is loaded again.
    EXPECT_EQ(Prompts(), 0);
    scene.StepSeconds(0.55);
    EXPECT_EQ(Prompts(), 1);
    // Version and creation date still fit the window on this entry, so only the recorded claim can
    // keep the panel hidden.
    ASSERT_TRUE(EnterAgain());
    EXPECT_FALSE(game::WorldHUD::Instance()->BetaThankYou->activeSelf()) << "claimed once";
}

TEST_F(StartRoutine, TheBetaWindowAndTheSignInSchedule) {
    const std::string v = "1.2.3";
    const engine::DateTime day325 = engine::DateTime(2024, 1, 1).AddDays(324);
    // The limit is inclusive: day 325 passes and the next day fails. 5 January 2025 is only day 5
    // of its year, yet it fails too, so the day number alone doesn't decide. The last two rows
    // each change one other argument.
    EXPECT_TRUE(game::GameInitializer::IsInBetaWindow(v, v, true, day325, 325));
    EXPECT_FALSE(game::GameInitializer::IsInBetaWindow(v, v, true, day325.AddDays(1), 325));
    EXPECT_FALSE(game::GameInitializer::IsInBetaWindow(v, v, true, engine::DateTime(2025, 1, 5), 325));
    EXPECT_FALSE(game::GameInitializer::IsInBetaWindow(v, "1.2.4", true, day325, 325));
    EXPECT_FALSE(game::GameInitializer::IsInBetaWindow(v, v, false, day325, 325));
    std::vector<int> offered;
    // Scanning every count from 1 to 61 also catches unwanted offers, such as at 20, 40 or 50,
    // which a check of the four expected numbers would miss.
    for (int n = 1; n <= 61; ++n)
        if (game::GameInitializer::ShouldOfferSignIn(n)) offered.push_back(n);
    EXPECT_EQ(offered, (std::vector<int>{10, 30, 45, 60}));
}

TEST_F(StartRoutine, TheTenthMiscQueueOffersTheCloudSignInAfterTheContracts) {
    ASSERT_TRUE(StartWorld([](game::Party& p) {
        Win(p, {1001});
        // The count goes up before the schedule is asked, so 9 becomes 10, the first number that
        // offers the sign-in.
        p.NumberOfTimesMiscQueueShown = 9;
    }));
    // The contracts come first; the rest of the queue waits for their view to close.
    ASSERT_TRUE(Showing(game::ViewType::Contracts));
    EXPECT_EQ(game::Party::Instance().NumberOfTimesMiscQueueShown, 9);
    Views()->CloseView(game::ViewType::Contracts);
    scene.StepFrames(2);
    EXPECT_EQ(game::Party::Instance().NumberOfTimesMiscQueueShown, 10);
    EXPECT_TRUE(game::Party::Instance().StartQueueHasBeenDoneOnce);
    EXPECT_EQ(BoxText(), T("CloudSave.Question"));
    EXPECT_EQ(game::UiStyle::ButtonLabel(*Box()->NoButton)->text(), "Close");
    Tap(*Box()->NoButton);
    ASSERT_TRUE(EnterAgain());
    EXPECT_EQ(game::Party::Instance().NumberOfTimesMiscQueueShown, 10) << "the misc queue runs once per process";
}

TEST_F(StartRoutine, TheStartUpOfferIsReachedFromEitherSceneAndOpensNothingWithoutOffers) {
    ASSERT_TRUE(StartWorld([](game::Party& p) { Win(p, {1001, 1002, 1004}); }));
    EXPECT_FALSE(game::GameInitializer::OpenStartupIAP(false));
    game::IAPManager::Instance().IsInitilzed = true;
    EXPECT_FALSE(game::GameInitializer::OpenStartupIAP(true)) << "no offer exists yet";
    testsupport::FightOptions options;
    // Starting a fight replaces the world scene, which leaves no GameInitializer instance. The
    // call below still has to work, as it is static.
    ASSERT_TRUE(scene.Start(options));
    EXPECT_EQ(game::GameInitializer::Instance(), nullptr);
    EXPECT_FALSE(game::GameInitializer::OpenStartupIAP(false)) << "no world start routine needed";
}

}  // namespace
