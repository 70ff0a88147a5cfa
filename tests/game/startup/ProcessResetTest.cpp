// The process as a test, a benchmark or a second start finds it: catalogues that a second load
// replaces, and one reset that takes every manager back to its start.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/hero/SaveDataSerilizing.h"
#include "game/meta/Shop.h"
#include "tests/game/startup/StartupFixture.h"

namespace startuptest {
namespace {

// Everything a save keeps, as text, without the moment it was taken.
nlohmann::json SavedState() {
    auto json = nlohmann::json::parse(game::SaveHandler::Instance().GetSaveData().ToJson());
    json.erase("localTimeAtSave");
    return json;
}

TEST_F(StartupTest, LoadingTheTablesAgainReplacesTheCataloguesInsteadOfGrowingThem) {
    LoadItemWorld();
    const auto itemRows = game::ItemsFactory::GetItemLevelBalancing().size();
    const auto swords = game::ItemsNameFactory::swordNames.namesLow.size();
    const auto levels = game::GameBalancer::GetLevelData().size();
    const auto requirements = game::GameBalancer::GetLevelUpRequirements();
    const auto sets = game::SetItemsFactory::GetNormalSetItems().size();
    ASSERT_GT(itemRows, 0u);
    ASSERT_GT(swords, 0u);

    engine::LogCapture log;
    LoadItemWorld();
    EXPECT_EQ(game::ItemsFactory::GetItemLevelBalancing().size(), itemRows);
    EXPECT_EQ(game::ItemsNameFactory::swordNames.namesLow.size(), swords);
    EXPECT_EQ(game::GameBalancer::GetLevelData().size(), levels);
    EXPECT_EQ(game::GameBalancer::GetLevelUpRequirements(), requirements);
    EXPECT_EQ(game::SetItemsFactory::GetNormalSetItems().size(), sets);
    EXPECT_EQ(log.Count("", engine::LogLevel::Error), 0) << "a second load reports nothing";
}

// The one reset reaches every manager a start and some play fill, so what the next save would
// keep is what it was before the first start.
TEST_F(StartupTest, OneResetTakesEveryManagerBackToItsStart) {
    LoadItemWorld();
    const nlohmann::json untouched = SavedState();
    ResetProcessState();
    game::StartupGame::ConnectServices();

    platform::Preferences::Shared().SetInt(game::StartupGame::kAcceptedTermsKey, 1);
    LaunchAndStart();
    ASSERT_TRUE(RunUntilScene("IntroScene", 10.0));
    game::Party& party = game::Party::Instance();
    party.AddGold(500, false);
    party.AddNumberOfTry(game::LocationID::Fight_1_2);
    party.AddLevelLocationCount(game::LevelLocationType::Camp);
    game::Shop::Instance().CreateItemInStore(1, game::ItemCategory::Chest, game::ItemRarity::Common, 2);
    game::SceneHandOver::SetCurrentWorld(game::WorldID::World5);
    ASSERT_TRUE(game::SaveHandler::Instance().SaveToFile(true));
    game::SaveDataSerilizing::HoldBackWrites("the test holds them back");
    ASSERT_NE(SavedState(), untouched);

    ResetProcessState();
    LoadItemWorld();
    EXPECT_EQ(SavedState(), untouched);
    EXPECT_FALSE(game::SaveDataSerilizing::WritesHeldBack());
    EXPECT_EQ(game::SaveHandler::SaveCount, 0);
    EXPECT_FALSE(game::StartupGame::Initilized);
    EXPECT_EQ(game::SceneLoader::CurrentScene, game::CurrentScene::WorldScene);
}

}  // namespace
}  // namespace startuptest
