// The account-level unlock catalogue read from "levelupdata": entries, level rewards, the unlock
// and value queries, what a level brings and the texts.
#include <string>

#include "engine/core/Log.h"
#include "tests/support/FakeStartupServices.h"
#include "game/hero/items/Item.h"
#include "game/hero/items/ItemSeedController.h"
#include "tests/game/skills/SkillsFixture.h"

namespace skillstest {
namespace {

using game::CharacterLevelUpManager;
using game::LevelUnlock;
using ID = game::LevelUnlockID;

// Loads small unlock tables written in the tests and checks what the static
// CharacterLevelUpManager answers from them. Init reads the rows under this header; unlock entries
// and level rewards are then queried apart, and the unlock queries also look at the profile's
// purchases and the hero's level. The catalogue is shared static state, so a test that loads
// several tables resets it in between. The last tests check the packaged table for completeness
// and the enumerations for stable names and numbers.
const std::string kHeader =
    "ID,Level,Value,IsBigUnlock,ResourceName,Cost,RewardType,RewardData,RewardData2\n";

class CharacterLevelUpManagerTest : public SkillsTest {
protected:
    // Puts the header in front, so a test writes data rows alone. The header is not counted: the
    // first data row is row 1 in an error message.
    static void Init(const std::string& rows) {
        CharacterLevelUpManager::Init(game::CSVReader::ReadFromString(kHeader + rows));
    }
};

TEST_F(CharacterLevelUpManagerTest, RowsBecomeEntriesAndRewardsInTableOrder) {
    // The rows follow neither level nor id and spell the flag as 0, 1, true and FALSE, so that the
    // kept table order and the reading of each spelling both show.
    Init(
        "MaxHP2,5,2.5,0,MaxHP,3,,,\n"
        "BetterBrewingPotion2,20,0,true,BetterBrewingPotion2,0,,,\n"
        "Reward,4,0,1,,0,Gold,120,\n"
        "MaxHP1,1,1,FALSE,MaxHP,1,,,\n"
        "Reward,4,2,1,,0,Item,400001000,Gloves\n"
        "Reward,5,0,0,,0,Ruby,7,\n");
    const auto entries = CharacterLevelUpManager::GetAllNonRewardUnlocks();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].ID, ID::MaxHP2);
    // The 5 in the Level column gives way to the marker because the row costs 3.
    // BetterBrewingPotion2 costs 0 and keeps its level 20.
    EXPECT_EQ(entries[0].UnlocksAtLevel, LevelUnlock::kBoughtOnlyLevel) << "a cost makes it a purchase";
    EXPECT_EQ(entries[0].CostToUnlock, 3);
    EXPECT_EQ(entries[0].Value, 2.5f);
    EXPECT_EQ(entries[0].ResourceName, "MaxHP");
    EXPECT_EQ(entries[1].UnlocksAtLevel, 20);
    EXPECT_TRUE(entries[1].IsBigUnlock);
    EXPECT_FALSE(entries[2].IsBigUnlock);
    EXPECT_EQ(
        CharacterLevelUpManager::GetNonRewardUnlockCosts(),
        (std::vector<std::pair<ID, int>>{{ID::MaxHP2, 3}, {ID::BetterBrewingPotion2, 0}, {ID::MaxHP1, 1}}));

    // Rewards are looked up by level, and several rows for one level keep their order: the gold
    // first, then the gloves.
    const auto level4 = CharacterLevelUpManager::GetRewardUnlocksForLevel(4);
    ASSERT_EQ(level4.size(), 2u);
    ASSERT_TRUE(level4[0].Resource.has_value());
    EXPECT_EQ(level4[0].Resource->Type, game::ResourceType::Gold);
    EXPECT_EQ(level4[0].Resource->Amount, 120);
    EXPECT_EQ(level4[0].ID, ID::Reward);
    // An item reward reads the columns in its own way: RewardData is the seed, RewardData2 the
    // category and Value, here 2, the item level. For gold and rubies RewardData is the amount.
    ASSERT_NE(level4[1].Item, nullptr);
    EXPECT_EQ(level4[1].Item->Seed, 400001000);
    EXPECT_EQ(level4[1].Item->ItemCategory, game::ItemCategory::Gloves);
    EXPECT_EQ(level4[1].Item->ItemLevel, 2);
    EXPECT_EQ(level4[1].Item->ItemRarity, game::ItemRarity::Common);
    // The seed has to match exactly; the next number, 400001001, does not count as a level-up
    // item.
    EXPECT_TRUE(CharacterLevelUpManager::IsItemFromLevelup(400001000));
    EXPECT_FALSE(CharacterLevelUpManager::IsItemFromLevelup(400001001));
    EXPECT_EQ(CharacterLevelUpManager::GetRewardUnlocksForLevel(5).at(0).Resource->Type,
              game::ResourceType::Ruby);
    EXPECT_TRUE(CharacterLevelUpManager::GetRewardUnlocksForLevel(6).empty());

    CharacterLevelUpManager::RemoveAllRewards();
    EXPECT_TRUE(CharacterLevelUpManager::GetRewardUnlocksForLevel(4).empty());
}

TEST_F(CharacterLevelUpManagerTest, ABadRowStopsTheLoadNamingRowAndColumnAndKeepsTheRowsBefore) {
    // A valid first row makes the row under test number 2 and leaves something to keep when that
    // one fails.
    const std::string good = "MaxHP1,1,1,0,MaxHP,1,,,\n";
    struct Case {
        std::string row;
        std::string named;
    };
    // Ids are matched by case, so MaxHp2 is not MaxHP2. A row that is too short fails at the
    // column it lacks: the last one ends after ResourceName, so Cost is named.
    const std::vector<Case> cases = {
        {"MaxHp2,1,1,0,MaxHP,1,,,\n", "column \"ID\": \"MaxHp2\" is no unlock id"},
        {"MaxHP1,1,1,0,MaxHP,1,,,\n", "column \"ID\": a second row for MaxHP1"},
        {"Reward,3,0,0,,0,,50,\n", "column \"RewardType\": \"\" is no reward type"},
        {"Reward,3,0,0,,0,Rubies,50,\n", "column \"RewardType\": \"Rubies\""},
        {"Reward,3,1,0,,0,Item,400001005,Glove\n", "column \"RewardData2\": \"Glove\" is no item category"},
        {"Reward,3,1,0,,0,Item,400001005,None\n", "column \"RewardData2\": an item reward needs a category"},
        {"Reward,3,0,0,,0,Gold,many,\n", "column \"RewardData\""},
        {"MaxHP2,five,1,0,MaxHP,1,,,\n", "column \"Level\": \"five\" is no whole number"},
        {"MaxHP2,1,x,0,MaxHP,1,,,\n", "column \"Value\""},
        {"MaxHP2,1,1,maybe,MaxHP,1,,,\n", "column \"IsBigUnlock\""},
        {"MaxHP2,1,1,0,MaxHP\n", "column \"Cost\": the column is missing"},
    };
    for (const Case& c : cases) {
        // The catalogue is static and still holds the good row of the previous case. Starting
        // empty makes the single entry counted below belong to this case.
        CharacterLevelUpManager::ResetForTests();
        try {
            Init(good + c.row);
            ADD_FAILURE() << c.row << "was accepted";
        } catch (const game::LevelUpTableError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("levelupdata row 2"), std::string::npos) << message;
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
        }
        EXPECT_EQ(CharacterLevelUpManager::GetAllNonRewardUnlocks().size(), 1u) << c.row;
        // The faulty reward rows are for level 3, so an empty level 3 shows that no half-read
        // reward was stored.
        EXPECT_TRUE(CharacterLevelUpManager::GetRewardUnlocksForLevel(3).empty()) << c.row;
    }
}

TEST_F(CharacterLevelUpManagerTest, WhatIsUnlockedAndWhatItAdds) {
    // One row of each kind: a purchase with a value, an entry that comes free with level 20, and a
    // potion bought for 1.
    Init(
        "UpgradeBountyChest1,1,12.5,0,Bounty,3,,,\n"
        "BetterBrewingPotion2,20,0,0,Brew,0,,,\n"
        "Potion1,1,0,1,Potion,1,,,\n");
    struct Case {
        const char* what;
        ID id;
        bool buy;
        int heroLevel;
        bool unlocked;
        float value;  // with default -1
    };
    // IsUnlocked and GetValue go by different things. An entry with a cost is unlocked by buying
    // it, even at hero level 1; one without a cost by the hero's level, so buying the brew at 19
    // does not open it. GetValue goes by the purchase: the brew at level 20 gives the default -1,
    // but bought at 19 it gives its table value 0.
    const std::vector<Case> cases = {
        {"not bought", ID::UpgradeBountyChest1, false, 60, false, -1.0f},
        {"bought", ID::UpgradeBountyChest1, true, 1, true, 12.5f},
        {"brew below its level", ID::BetterBrewingPotion2, false, 19, false, -1.0f},
        {"brew at its level", ID::BetterBrewingPotion2, false, 20, true, -1.0f},
        {"brew bought below its level", ID::BetterBrewingPotion2, true, 19, false, 0.0f},
        {"skill point", ID::SkillPoint, true, 60, false, -1.0f},
        {"a bought id without a row", ID::MaxHP7, true, 60, false, -1.0f},
        {"reward", ID::Reward, false, 60, false, -1.0f},
    };
    for (const Case& c : cases) {
        // Purchases stay on the profile, so without this a case would inherit those made before
        // it.
        Profile().ClearAllTreeSkills();
        if (c.buy) Profile().UnlockTreeSkill(c.id);
        Hero().Level = c.heroLevel;
        EXPECT_EQ(CharacterLevelUpManager::IsUnlocked(c.id), c.unlocked) << c.what;
        // -1 is no value in this table, which tells the default apart from the brew's real 0.
        EXPECT_EQ(CharacterLevelUpManager::GetValue(c.id, -1.0f), c.value) << c.what;
    }
    // GetUnlock throws for an id without a row, where IsUnlocked answers false and GetValue the
    // default.
    EXPECT_THROW(CharacterLevelUpManager::GetUnlock(ID::MaxHP7), game::LevelUnlockNotFound);
    EXPECT_EQ(CharacterLevelUpManager::GetUnlock(ID::Potion1).CostToUnlock, 1);

    Profile().ClearAllTreeSkills();
    // A potion row in the table is not enough; the count goes by what was bought.
    EXPECT_EQ(CharacterLevelUpManager::GetPotionUnlockCount(), 0);
    EXPECT_FALSE(CharacterLevelUpManager::HasUnlockedAnyPotion());
    Profile().UnlockTreeSkill(ID::Potion1);
    EXPECT_EQ(CharacterLevelUpManager::GetPotionUnlockCount(), 1);
    EXPECT_TRUE(CharacterLevelUpManager::HasUnlockedAnyPotion());
}

TEST_F(CharacterLevelUpManagerTest, WhatALevelBringsEndsWithTheSkillPointLine) {
    // Three rows name level 5, but MaxHP1 costs 3, which makes it a purchase that reaching a level
    // does not bring.
    Init(
        "MaxHP1,5,1,0,MaxHP,3,,,\n"
        "BetterBrewingPotion1,5,0,0,BetterBrewingPotion1,0,,,\n"
        "Reward,5,0,0,,0,Gold,80,\n");
    const auto five = CharacterLevelUpManager::GetUnlocksForLevel(5);
    ASSERT_EQ(five.size(), 3u) << "the bought-only entry of level 5 is not among them";
    EXPECT_EQ(five[0].ID, ID::BetterBrewingPotion1);
    EXPECT_EQ(five[1].ID, ID::Reward);
    EXPECT_TRUE(five[2].IsSkillPoint);
    // Level 9 has no row, so the skill point line stands alone: the manager adds it without a
    // table entry. Its level is the marker kSkillPointLevel, not 9.
    const auto nine = CharacterLevelUpManager::GetUnlocksForLevel(9);
    ASSERT_EQ(nine.size(), 1u);
    EXPECT_EQ(nine[0].ID, ID::SkillPoint);
    EXPECT_EQ(nine[0].Value, 4.0f);
    EXPECT_EQ(nine[0].UnlocksAtLevel, LevelUnlock::kSkillPointLevel);
    EXPECT_EQ(nine[0].ResourceName, "SkillPoint");
    EXPECT_EQ(nine[0].CostToUnlock, 0);
}

TEST_F(CharacterLevelUpManagerTest, AJumpOverSeveralLevelsGivesTheRewardsOfEach) {
    // Lets the hero side's question about a seed be answered from the real catalogue loaded below.
    testsupport::HeroAnswers().on.IsItemFromLevelup = CharacterLevelUpManager::IsItemFromLevelup;
    Init(
        "Reward,3,0,0,,0,Gold,30,\n"
        "Reward,4,0,0,,0,Gold,40,\n"
        "Reward,4,1,1,,0,Item,400001000,Gloves\n"
        "Reward,5,0,0,,0,Ruby,5,\n"
        "Reward,5,1,1,,0,Item,200001000,Boots\n");
    // The boots are owned already (an earlier reward); the same seed is no duplicate.
    engine::LogCapture log;
    // Index 1, because the rewards of a level keep table order: the rubies first, then the boots.
    const auto boots = CharacterLevelUpManager::GetRewardUnlocksForLevel(5).at(1).Item;
    Hero().equipment.AddItem(boots);
    const int gold = Profile().GetGold();
    const int rubies = Profile().GetRubys();
    // Counted after the boots were added, so the growth checked below is the gloves alone.
    const std::size_t items = Hero().equipment.GetAllItems().size();

    // The first level is the one already held and is not paid again; the second is the one
    // reached. From 3 to 5 gives 40 gold, the gloves and 5 rubies, three rewards, without the 30
    // gold of level 3.
    const auto given = CharacterLevelUpManager::GiveRewardsForLevelsReached(3, 5);
    EXPECT_EQ(given.size(), 3u) << "levels 4 and 5, not 3, and not the owned boots";
    EXPECT_EQ(Profile().GetGold(), gold + 40);
    EXPECT_EQ(Profile().GetRubys(), rubies + 5);
    EXPECT_EQ(Hero().equipment.GetAllItems().size(), items + 1);
    EXPECT_TRUE(Hero().equipment.HasItem(400001000));
    // An owned seed has to be noticed before the item is handed to the equipment; a duplicate that
    // got that far would show in the log.
    EXPECT_EQ(log.Count("already existing seed"), 0);

    // Equal levels mean that none was gained, so nothing is paid even though level 5 has rows.
    EXPECT_TRUE(CharacterLevelUpManager::GiveRewardsForLevelsReached(5, 5).empty());
}

TEST_F(CharacterLevelUpManagerTest, Texts) {
    Init(
        "MaxHP1,1,2,0,MaxHP,1,,,\n"
        "Reward,3,0,0,,0,Gold,1500,\n"
        "Reward,3,1,1,,0,Item,400001000,Gloves\n");
    const LevelUnlock& entry = CharacterLevelUpManager::GetUnlock(ID::MaxHP1);
    EXPECT_EQ(entry.GetName(), "Vitality");
    EXPECT_EQ(entry.GetNameWithValues(), "Vitality");
    const std::string description = entry.GetColoredDescriptionWithValues();
    // The two ends are compared and the colour between them is left open, so a new tint does not
    // break the test. The value 2.0 prints as 2, without decimals.
    EXPECT_TRUE(description.starts_with("Your <color=")) << description;
    EXPECT_TRUE(description.ends_with("</color> rises by 2.")) << description;

    const auto rewards = CharacterLevelUpManager::GetRewardUnlocksForLevel(3);
    // A resource reward uses one text, amount and resource, for its name and both descriptions. An
    // item reward has an empty name, and its description carries the item's raw name instead.
    EXPECT_EQ(rewards[0].GetName(), "1500 Gold");
    EXPECT_EQ(rewards[0].GetDescription(), "1500 Gold");
    EXPECT_EQ(rewards[0].GetColoredDescriptionWithValues(), "1500 Gold");
    EXPECT_EQ(rewards[1].GetName(), "");
    EXPECT_EQ(rewards[1].GetColoredDescriptionWithValues(), "New item: " + rewards[1].Item->GetRawName());
    EXPECT_EQ(game::Resource(game::ResourceType::Ruby, 3).ToString(), "3 Rubies");

    // Level 2 has no row here, so the last entry is the skill point line, and the 4 in its text is
    // its Value.
    const LevelUnlock points = CharacterLevelUpManager::GetUnlocksForLevel(2).back();
    EXPECT_EQ(points.GetName(), "Skill Points");
    EXPECT_EQ(points.GetColoredDescriptionWithValues(), "Gain 4 skill points to spend in the skill tree.");
}

TEST_F(CharacterLevelUpManagerTest, ThePackagedTableHasEveryUnlockAndTheFirstGloves) {
    // Started before the table is read, so that errors from reading count as well as those from
    // Init.
    engine::LogCapture log;
    auto rows = game::CSVReader::Read("levelupdata");
    ASSERT_TRUE(rows.has_value());
    CharacterLevelUpManager::Init(*rows);
    EXPECT_EQ(log.Count("", engine::LogLevel::Error), 0);
    // Two ids have no such entry: Reward, whose rows are listed apart, and SkillPoint, which the
    // manager adds itself. Since a second row for an id is refused, the right count means that no
    // other id is missing.
    EXPECT_EQ(CharacterLevelUpManager::GetAllNonRewardUnlocks().size(), engine::EnumCount<ID>() - 2);
    bool gloves = false;
    for (const LevelUnlock& reward : CharacterLevelUpManager::GetRewardUnlocksForLevel(2)) {
        // Item is null for gold and rubies, so it has to be tested before the seed is read.
        gloves |= reward.Item && reward.Item->Seed == game::ItemSeedController::FirstGloveItemFromLevelUp;
    }
    EXPECT_TRUE(gloves);
}

}  // namespace
}  // namespace skillstest

namespace skillstest {
namespace {

// Takes each enumerator through its name and through its number written as text, and back again.
// Tables may use either form, as the skill rows do, so EnumParse has to accept both.
template <class E>
void ExpectNamesRoundTrip() {
    for (E value : engine::EnumValues<E>()) {
        EXPECT_EQ(engine::EnumParse<E>(engine::EnumName(value)), value) << value;
        EXPECT_EQ(engine::EnumParse<E>(std::to_string(static_cast<int>(value))), value) << value;
    }
}

TEST(SkillEnumerations, NamesRoundTripAndSavedNumbersStay) {
    ExpectNamesRoundTrip<game::SkillRequirment>();
    ExpectNamesRoundTrip<game::ResourceType>();
    ExpectNamesRoundTrip<game::LevelUnlockID>();
    struct Case {
        ID id;
        int number;
    };
    // The pins are spread from 4 to 146 so that a shift shows where it began. If a new id without
    // a number of its own went in between 44 and 51, CauldronHealIfPotionsFull would still fit,
    // but UpgradeSkillShrine1 would become 52.
    for (const Case& c : {Case{ID::UnlockMoneyFromCamps, 4}, Case{ID::HealingFountain1, 28},
                          Case{ID::MaxHP4, 30}, Case{ID::SmithUpgrade1, 41},
                          Case{ID::CauldronHealIfPotionsFull, 44}, Case{ID::UpgradeSkillShrine1, 51},
                          Case{ID::LootChestContainsRubies, 85}, Case{ID::UpgradeCampEat10, 91},
                          Case{ID::FullRestoriationShrineRepairs, 111}, Case{ID::SkillPoint, 119},
                          Case{ID::InstantLevelUpHeals4, 135}, Case{ID::GoldenEnemyMoreGold3, 146}}) {
        EXPECT_EQ(static_cast<int>(c.id), c.number) << c.id;
    }
    EXPECT_EQ(static_cast<int>(SkillRequirment::Anvil), 5);
    EXPECT_EQ(static_cast<int>(game::ResourceType::Item), 2);
}

}  // namespace
}  // namespace skillstest
