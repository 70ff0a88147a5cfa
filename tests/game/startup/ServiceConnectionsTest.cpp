// After a real start-up the lower floors' services are the start-up's own, each reaching its
// owner; one nobody installed fails, naming itself.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTestDriver.h"
#include "game/audio/MusicHandler.h"
#include "game/common/TimeHandler.h"
#include "game/meta/AchievementManager.h"
#include "game/views/DialogBoxView.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/WorldHUD.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/StorageWorker.h"
#include "tests/game/startup/StartupFixture.h"
#include "tests/support/FakeStartupServices.h"

namespace startuptest {
namespace {

using game::HeroServices;
using game::LevelUnlockID;

// Runs the real start-up and then follows calls from the party, the save handler or a service to
// the place where their effect lands: achievements, unlock tree, HUD, message box or disk. Each
// test begins with StartInTheWorld, because the start-up is what puts the real services where the
// fixture's fakes were. Saves are written in the background, so the tests wait for the writes
// before they judge a count or a failure. Several tests read a value first and compare against it,
// since the start-up may already have changed it.
class ServiceConnectionsTest : public StartupTest {
protected:
    // A started game in the world scene, on a device save of a hero with one try.
    void StartInTheWorld() {
        // The save has to be on disk before the launch, which reads it; with it the game goes to
        // the world scene instead of the intro.
        WriteDeviceSave(1);
        LaunchAndStart();
        ASSERT_TRUE(RunUntilScene("WorldScene", 10.0));
    }
};

TEST_F(ServiceConnectionsTest, TheStartUpInstallsItsOwnServicesInPlaceOfTheTestFakes) {
    StartInTheWorld();
    // Compares addresses: after the start-up, the current service must be another object than the
    // fake the tests use elsewhere.
    EXPECT_NE(HeroServices::Current(), &testsupport::HeroAnswers());
    EXPECT_NE(game::MonetisationServices::Current(), &testsupport::OfferAnswers());
    EXPECT_NE(game::InventoryServices::Current(), &testsupport::InventoryAnswers());
    EXPECT_TRUE(game::TimeHandlerServices::IsInstalled());
    EXPECT_TRUE(game::MusicHandlerServices::IsInstalled());
}

TEST_F(ServiceConnectionsTest, GoldAndRubiesReachTheirContractsAndAchievements) {
    StartInTheWorld();
    game::BalancingTable rows;
    // The target of 100 lies above every amount used below, so no achievement is completed and
    // CurrentProgress shows the plain sums.
    for (auto [id, type] : {std::pair{"GainGoldDaily", "Daily"}, std::pair{"SpendGoldProgress", "Progress"},
                            std::pair{"SpendPremiumCurrencyProgress", "Progress"},
                            std::pair{"TryNumberOfSkillsProgress", "Progress"}}) {
        game::BalancingRow row;
        row.Set("ID", std::string(id));
        row.Set("Type", std::string(type));
        row.Set("ProgressToReach", int32_t{100});
        row.Set("Reward", int32_t{5});
        row.Set("OrderInUI", int32_t{0});
        rows.push_back(row);
    }
    auto& achievements = game::AchievementManager::Instance();
    achievements.Init(rows);
    game::Party& party = game::Party::Instance();
    party.AddGold(30, false);  // no contract held yet: lost, as for every contract not held
    // Only the daily contract is handed to the hero here; the three progress achievements count
    // without this step.
    party.GetHeroCharacter().WriteOverContracts({achievements.FindAchievement(game::AchievementID::GainGoldDaily)},
                                                game::AchievementType::Daily);
    party.AddGold(40, false);
    party.RemoveGold(25);
    party.RemoveRubys("Shop", "Chest", 7);
    party.GetHeroCharacter().TryAddSkillData(game::SkillID::BeeSting);
    party.GetHeroCharacter().TryAddSkillData(game::SkillID::BeeSting);

    using A = game::AchievementID;
    // 40 and not 70, because the first 30 came before the contract was held. Spending 25
    // afterwards does not lower it; that goes to the spending achievement alone.
    EXPECT_EQ(achievements.FindAchievement(A::GainGoldDaily)->CurrentProgress, 40);
    EXPECT_EQ(achievements.FindAchievement(A::SpendGoldProgress)->CurrentProgress, 25);
    EXPECT_EQ(achievements.FindAchievement(A::SpendPremiumCurrencyProgress)->CurrentProgress, 7);
    // The same skill was added twice, and only the first time counts as trying a new one.
    EXPECT_EQ(achievements.FindAchievement(A::TryNumberOfSkillsProgress)->CurrentProgress, 1);
}

TEST_F(ServiceConnectionsTest, TheUnlockTreeAnswersPotionSlotsAndCosts) {
    StartInTheWorld();
    // Three different costs, so the sum of used points tells which entries were unlocked.
    for (auto [id, cost] : {std::pair{LevelUnlockID::Potion1, 3}, std::pair{LevelUnlockID::Potion2, 5},
                            std::pair{LevelUnlockID::MaxHP1, 2}}) {
        game::LevelUnlock entry;
        entry.ID = id;
        entry.CostToUnlock = cost;
        entry.UnlocksAtLevel = 999999;
        game::CharacterLevelUpManager::AddLevelUnlock(entry);
    }
    game::Party& party = game::Party::Instance();
    EXPECT_EQ(HeroServices::Get().GetPotionUnlockCount(), 0);
    party.UnlockTreeSkill(LevelUnlockID::Potion1);
    party.UnlockTreeSkill(LevelUnlockID::MaxHP1);
    // Two skills are unlocked, but MaxHP1 is no potion slot and must not be counted as one.
    EXPECT_EQ(HeroServices::Get().GetPotionUnlockCount(), 1);
    // 3 for Potion1 and 2 for MaxHP1; Potion2 is known to the tree but not unlocked, so its 5
    // points stay out.
    EXPECT_EQ(party.GetUsedSkillPoints(), 5);
}

TEST_F(ServiceConnectionsTest, TheHudShowsTheCurrenciesAndTheirNotices) {
    StartInTheWorld();
    game::WorldHUD* hud = game::WorldHUD::Instance();
    ASSERT_NE(hud, nullptr);
    game::Party::Instance().AddGold(1234, true);
    // The total is written with a thousands separator, the notice below with a plus sign and none.
    EXPECT_EQ(hud->goldLabel->text(), "1,234");
    EXPECT_EQ(hud->goldJustCollectedLabel->text(), "+1234");
    game::Party::Instance().AddRuby(9, true);
    EXPECT_EQ(hud->rubyJustCollectedLabel->text(), "+9");
    // The notices clear themselves as time passes; no further call is needed to empty them.
    Run(3.25);
    EXPECT_EQ(hud->goldJustCollectedLabel->text(), "");
    EXPECT_EQ(hud->rubyJustCollectedLabel->text(), "");
}

// The hard-mode switch fades the world to dark, saves and loads the world again.
TEST_F(ServiceConnectionsTest, TheHardModeSwitchReloadsTheWorldInTheDark) {
    StartInTheWorld();
    // Kept only to compare addresses after the reload; it must not be dereferenced then, as the
    // old scene's HUD may be gone.
    const game::WorldHUD* before = game::WorldHUD::Instance();
    const int saves = game::SaveHandler::SaveCount;
    // Any area but World1 would do: it makes the jump back to World1 at the switch visible.
    game::DataBetweenScenes::SetCurrentWorld(game::WorldID::World4);
    game::Party::Instance().SetCurrentHardMode(1);
    EXPECT_EQ(game::DataBetweenScenes::CurrentWorld, game::WorldID::World1);
    Run(0.5);
    // Waiting first makes the unchanged count mean that no save was asked for, and not that one is
    // still being written.
    game::SaveHandler::Instance().WaitForWrites();
    EXPECT_EQ(game::SaveHandler::SaveCount, saves) << "not yet dark";
    // Now 0.75 seconds after the switch: the fade ends, and the save follows, somewhere between
    // the two checks.
    Run(0.25);
    game::SaveHandler::Instance().WaitForWrites();
    EXPECT_EQ(game::SaveHandler::SaveCount, saves + 1);
    // One more frame for the world to be loaded again after the save.
    Run(kFrame);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "WorldScene");
    EXPECT_NE(game::WorldHUD::Instance(), before) << "a fresh world scene";
    EXPECT_EQ(game::Party::Instance().GetCurrentHardMode(game::LocationID::None), 1);
}

// The app going to the background may be its end: a save on its way reaches the disk first.
TEST_F(ServiceConnectionsTest, PausingTheAppWaitsForTheSavesOnTheirWay) {
    StartInTheWorld();
    const int saves = game::SaveHandler::SaveCount;
    // Keeps the storage worker busy for 200 ms, so the save asked for next is surely still waiting
    // when the count is read.
    platform::StorageWorker::Run([] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
    ASSERT_TRUE(game::SaveHandler::Instance().SaveToFile(false));
    EXPECT_EQ(game::SaveHandler::SaveCount, saves);
    game::TimeHandler::Instance()->OnApplicationPause(true);
    // Read without WaitForWrites: the pause call itself must have held on until the save was
    // written.
    EXPECT_EQ(game::SaveHandler::SaveCount, saves + 1);
}

// A save that fails reaches the player in the scene's message box, once per cause; a scene
// without a message box tells nobody, so the cause is told at its next failure where one is.
TEST_F(ServiceConnectionsTest, AFailedSaveIsToldInTheScenesMessageBox) {
    StartInTheWorld();
    // From here on each save stops before its finished file takes the place of the old one, and so
    // counts as failed.
    platform::AtomicFile::SetStopBeforeRenameForTests(true);
    // Waits for the write, so the failure has been dealt with by the time this returns and the box
    // can be looked for without running a frame.
    const auto failSave = [] {
        game::SaveHandler::Instance().SaveToFile(false);
        EXPECT_FALSE(game::SaveHandler::Instance().WaitForWrites());
    };
    // Gives null for a scene without the world's views, for a missing box and for a closed one, so
    // one check covers all three.
    const auto openBox = [] {
        auto* views = game::ViewManagerWorld::Instance();
        auto* box = views ? views->GetView<game::DialogBoxView>(game::ViewType::DialogBox) : nullptr;
        return box && box->gameObject().activeInHierarchy() ? box : nullptr;
    };

    game::SceneLoader::LoadIntroScene();
    Run(kFrame);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "IntroScene");
    // The first failure happens where there is no message box. It must not use up the one telling
    // of this cause.
    failSave();

    game::SceneLoader::LoadWorldScene(false);
    ASSERT_TRUE(RunUntilScene("WorldScene", 5.0));
    // The failure from the intro is not delivered late: entering the world alone opens nothing.
    ASSERT_EQ(openBox(), nullptr);
    failSave();
    game::DialogBoxView* box = openBox();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->mainText->text().find("could not be saved: Stopped before renaming"), std::string::npos)
        << box->mainText->text();
    // Closed before the third failure, so an open box after it could only be a new one.
    engine::UiTestDriver::Click(*box->OkButton);
    Run(kFrame);
    ASSERT_EQ(openBox(), nullptr);

    failSave();
    EXPECT_EQ(openBox(), nullptr) << "told once";
    platform::AtomicFile::SetStopBeforeRenameForTests(false);
}

TEST_F(ServiceConnectionsTest, AServiceNobodyInstalledFailsNamingItself) {
    StartInTheWorld();
    // Kept so that the start-up's own service can be put back after the part without one.
    HeroServices* installed = HeroServices::Current();
    HeroServices::Install(nullptr);
    try {
        HeroServices::Get().CountAttackSinceHalting();
        // Reached only if Get handed something out instead of throwing.
        ADD_FAILURE() << "asked without an implementation";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("HeroServices"), std::string::npos) << error.what();
    }
    // Has to come before the calls below, as Get throws while nothing is installed.
    HeroServices::Install(installed);
    // The start-up's own: no potion slot missing, and a skill counter asked outside a fight
    // answers as a hero without skills, said once.
    EXPECT_NE(HeroServices::Get().CreatePotionSlot(), nullptr);
    // Capturing starts here, so the single error counted below comes from the two queries that
    // follow.
    engine::LogCapture log;
    HeroServices::Get().IncreaseCountIfPlayerHasIt(game::SkillID::BeeSting);
    HeroServices::Get().IncreaseCountIfPlayerHasIt(game::SkillID::BeeSting);
    EXPECT_EQ(log.Count("Skill query outside a running fight", engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace startuptest
