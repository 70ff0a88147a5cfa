// What each stop draws and gives: the bands by rank, the extra fortune, the account upgrades and
// the skills that change a stop, with the generator scripted where a draw decides.
#include "game/levels/ChestLocations.h"
#include "game/levels/RestoreLocations.h"
#include "game/levels/RewardLocations.h"
#include "tests/game/levels/StopsFixture.h"

namespace stopstest {
namespace {

using game::LevelUnlockID;
using testsupport::Pick;
using testsupport::PickIn;
using testsupport::ScriptDraws;

// Amounts are settled when a stop is placed, because Place runs Init, so each scripted draw and
// each unlock that shapes an amount is set up before Place. The payout is checked separately:
// Start steps the first frame, Reach triggers the stop, stepped frames let delayed effects run,
// and the results are read from the hero's notes and the run record. A second stop in the same
// test stands farther along the road and is reached after PressContinue. The plain draw tables
// need no road objects and are checked through static functions.
class StopRewardsTest : public StopsTest {};

TEST_F(StopRewardsTest, RewardBandsByRankAndDraw) {
    // One row serves three tables: key is a rank for loot and treasure gold, but the draw itself
    // for rubies.
    struct Band {
        int key;
        int min;
        int max;
    };
    auto loot = [](int rank) {
        Band b{rank, 0, 0};
        game::LootLocation::GoldBand(rank, b.min, b.max);
        return b;
    };
    // Ranks 1, 5 and 9 run from rank + 1 to 2 x rank + 3, so rank 5 gives 6 to 13. Rank 10 already
    // ends at 22 instead of 23, and 0, 11 and -3 share the band 12 to 23, so a rank out of range
    // still yields gold.
    for (const Band& want : std::vector<Band>{{0, 12, 23}, {1, 2, 5}, {5, 6, 13}, {9, 10, 21}, {10, 11, 22}, {11, 12, 23}, {-3, 12, 23}}) {
        const Band got = loot(want.key);
        EXPECT_EQ(got.min, want.min) << "rank " << want.key;
        EXPECT_EQ(got.max, want.max) << "rank " << want.key;
    }
    // The rows for ranks 1 to 18 span 100 gold, while 0 and 19 fall back to the narrower 50 to
    // 100. Ranks 3 and 4 sit on either side of a step, from 50 to 75 at the lower end.
    for (const Band& want : std::vector<Band>{{1, 50, 150}, {3, 50, 150}, {4, 75, 175}, {12, 150, 250}, {18, 200, 300}, {19, 50, 100}, {0, 50, 100}}) {
        int min = 0, max = 0;
        game::TreasureLevelChest::GoldBand(want.key, min, max);
        EXPECT_EQ(min, want.min) << "treasure rank " << want.key;
        EXPECT_EQ(max, want.max) << "treasure rank " << want.key;
    }
    for (const Band& want : std::vector<Band>{{95, 0, 0}, {96, 2, 4}, {97, 4, 6}, {98, 6, 8}, {99, 8, 14}, {100, 15, 20}}) {
        int min = 0, max = 0;
        game::LootLocation::RubyBand(want.key, min, max);
        EXPECT_EQ(min, want.min) << "ruby draw " << want.key;
        EXPECT_EQ(max, want.max) << "ruby draw " << want.key;
    }
    int low = 0, high = 0;
    // HealBand reports by its return value whether the rank has a band at all; 0 and 15 lie just
    // outside. The bounds mean something only after a true result, hence the ASSERT for rank 14.
    EXPECT_FALSE(game::HealLocation::HealBand(0, low, high));
    EXPECT_FALSE(game::HealLocation::HealBand(15, low, high));
    ASSERT_TRUE(game::HealLocation::HealBand(14, low, high));
    EXPECT_EQ(low, 6);
    EXPECT_EQ(high, 10);
}

TEST_F(StopRewardsTest, SecretChestDrawsAtTheirBoundaries) {
    using game::ChestViewChestType;
    using Chest = game::SecretChestLocation;
    // Neighbouring draws sit on both sides of each threshold, 24 giving nothing and 25 giving 5,
    // so a comparison that is off by one fails here.
    const std::vector<std::pair<int, int>> rubies{{24, 0}, {25, 5}, {74, 5}, {75, 20}, {89, 20}, {90, 50}, {98, 50}, {99, 100}, {100, 100}};
    for (auto [draw, want] : rubies) EXPECT_EQ(Chest::RubysOfDraw(draw), want) << draw;
    // Unlike the rubies, the amount does not keep rising with the draw: 89 still gives 4 potions,
    // but 90 and 100 give none.
    const std::vector<std::pair<int, int>> potions{{49, 1}, {50, 2}, {74, 2}, {75, 4}, {89, 4}, {90, 0}, {100, 0}};
    for (auto [draw, want] : potions) EXPECT_EQ(Chest::PotionsOfDraw(draw, 4), want) << draw;
    using Keys = std::vector<ChestViewChestType>;
    // An empty list means no key. The highest draw is one of the empty cases: 99 gives a Set key
    // and 100 gives nothing.
    const std::vector<std::pair<int, Keys>> keys{{63, {}},
                                                 {64, {ChestViewChestType::Common}},
                                                 {77, {ChestViewChestType::Common}},
                                                 {78, {ChestViewChestType::Rare}},
                                                 {94, {ChestViewChestType::Rare}},
                                                 {95, {ChestViewChestType::Epic}},
                                                 {97, {ChestViewChestType::Epic}},
                                                 {98, {ChestViewChestType::Set}},
                                                 {99, {ChestViewChestType::Set}},
                                                 {100, {}}};
    for (const auto& [draw, want] : keys) EXPECT_EQ(Chest::KeysOfDraw(draw), want) << draw;
    // The floats are compared exactly, so the function has to return these very values and not
    // ones computed to be close. Loop 0 is as fast as loops 10 and 11, while loop 1 is the slowest
    // listed.
    const std::vector<std::pair<int, float>> speeds{{0, 0.002f}, {1, 0.3f}, {2, 0.2f}, {3, 0.06f}, {8, 0.004f}, {10, 0.002f}, {11, 0.002f}};
    for (auto [loops, want] : speeds) EXPECT_EQ(game::ChestLocationEvent::GetGoldSpeed(loops), want) << loops;
}

TEST_F(StopRewardsTest, ExtraFortuneIsSixTimesTheDrawnGoldAndNeverOnTheFirstLevel) {
    Unlock(LevelUnlockID::MoreGoldLootChests1, 25.0f);
    // Rank 3 draws 4..9: a draw of 6, the roll under 10, an upgrade of 25 % of 6 (1.5 to 2).
    game::SceneHandOver::Level = 1003;
    // The script follows the order in which the chest draws: first the gold within its rank's
    // band, then the roll out of 100 for the extra fortune.
    ScriptDraws({PickIn(6, 4, 9), Pick(9, 100)});
    auto* chest = Place<game::LootLocation>("LootLocation", 3);
    EXPECT_EQ(chest->specialLootChestGold, 36);
    // The extra fortune multiplies the bare draw, 6 x 6 = 36, not the 8 that the upgrade makes of
    // it, which would give 48. The total is 44.
    EXPECT_EQ(chest->gold, 6 + 2 + 36);
    // The roll at 10 misses.
    ScriptDraws({PickIn(6, 4, 9), Pick(10, 100)});
    EXPECT_EQ(Place<game::LootLocation>("LootLocation", 3)->specialLootChestGold, 0);
    // On 1001 a roll that would fire gives nothing extra.
    game::SceneHandOver::Level = 1001;
    ScriptDraws({PickIn(6, 4, 9), Pick(0, 100)});
    auto* first = Place<game::LootLocation>("LootLocation", 3);
    EXPECT_EQ(first->specialLootChestGold, 0);
    // The account upgrade still counts on the first level: 6 + 2 = 8.
    EXPECT_EQ(first->gold, 8);
}

TEST_F(StopRewardsTest, ALootChestHoldsRubiesOnlyWithItsUnlockAndOnTheTopDraws) {
    // Rank 1 draws gold from 2 to 5, so 3 fits, and 50 misses the extra fortune. The last two
    // entries would give rubies if the unlock were held: 97 selects the band 4 to 6 and 6 is drawn
    // from it.
    ScriptDraws({PickIn(3, 2, 5), Pick(50, 100), PickIn(97, 0, 100), PickIn(6, 4, 6)});
    EXPECT_EQ(Place<game::LootLocation>("LootLocation", 1)->rubies, 0) << "no unlock, no draw";
    Unlock(LevelUnlockID::LootChestContainsRubies, 1.0f);
    ScriptDraws({PickIn(3, 2, 5), Pick(50, 100), PickIn(97, 0, 100), PickIn(6, 4, 6)});
    EXPECT_EQ(Place<game::LootLocation>("LootLocation", 1)->rubies, 6);
    // A draw of 95 has the empty ruby band, so no amount is drawn after it and the script ends
    // here.
    ScriptDraws({PickIn(3, 2, 5), Pick(50, 100), PickIn(95, 0, 100)});
    EXPECT_EQ(Place<game::LootLocation>("LootLocation", 1)->rubies, 0);
}

TEST_F(StopRewardsTest, ATreasureChestShowsNoExtraFortuneItDoesNotPay) {
    auto* chest = Place<game::TreasureLevelChest>("TreasureLevelChest", 5);
    chest->specialLootChestGold = 100;  // a template value the chest never adds
    Start();
    Reach(*chest);
    StepSeconds(5.0);
    EXPECT_TRUE(run.floatingTexts.empty());
    // The gold draw is not scripted, so the run is compared with the chest's own field, and that
    // field with the ends of its rank's band.
    EXPECT_EQ(run.gold, chest->gold);
    EXPECT_GE(chest->gold, 75);
    EXPECT_LE(chest->gold, 175);
}

TEST_F(StopRewardsTest, TheAngelsTextShowsItsHealInTheGeneralNumberFormat) {
    Unlock(LevelUnlockID::IncreaseHealAoD1, 10.0f);
    const std::string text = game::AngelOfDeathLocation::HudMessageText(true);
    EXPECT_NE(text.find("Angel of Death x2</b>"), std::string::npos) << text;
    EXPECT_NE(text.find("with 35% of your health"), std::string::npos) << text;
    // The 35 includes the 10 from the unlock and must appear without a decimal part.
    EXPECT_EQ(text.find("35.0"), std::string::npos) << text;
}

TEST_F(StopRewardsTest, FountainsDrawByRankAndAddTheirUnlocks) {
    // Rank 1 with the first unlock worth 1: the draw's bounds meet at 2.
    Unlock(LevelUnlockID::HealingFountain1, 1.0f);
    // The draw is left unscripted and repeated, so a single lucky 2 cannot pass for bounds that
    // really meet.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Place<game::HealLocation>("HealLocation", 1)->healAmount, 2);
    // Outside ranks 1-14 the template's amount stays, with the other unlocks added.
    Unlock(LevelUnlockID::HealingFountain4, 2.0f);
    EXPECT_EQ(Place<game::HealLocation>("HealLocation", 0)->healAmount, 3 + 2);
    // A first unlock that lifts the lower bound past the upper one gives the lower bound.
    Unlock(LevelUnlockID::HealingFountain1, 5.0f);
    // The new value replaces the earlier 1: the lower bound becomes 1 + 5 = 6, above the upper
    // bound of 2. The other unlock then adds its 2 after the draw, giving 8.
    EXPECT_EQ(Place<game::HealLocation>("HealLocation", 1)->healAmount, 6 + 2);

    ScriptDraws({PickIn(15, 5, 15)});
    EXPECT_EQ(Place<game::RageLocation>("RageLocation", 0)->rageAmount, 15);
    // The second draw replaces the first and is not added to it: 28, not 37.
    ScriptDraws({PickIn(9, 5, 15), PickIn(28, 14, 28)});
    EXPECT_EQ(Place<game::RageLocation>("RageLocation", 14)->rageAmount, 28) << "drawn again by rank";
}

TEST_F(StopRewardsTest, BetterFountainsDoublesTheHealButNotItsOrbs) {
    skills->Give(SkillID::BetterFountains);
    skills->Give(SkillID::HealFountainsGiveRage);
    std::vector<int> goldHook;
    // The hook notes the amount handed to the gold skill, which shows whether it sees the plain or
    // the doubled figure.
    skills->OnPerform(SkillID::FountainsAlsoGiveGold, [&goldHook](game::BattleContext& c) { goldHook.push_back(c.IntData); });
    auto* fountain = Place<game::HealLocation>("HealLocation", 0);
    Start();
    Reach(*fountain);
    StepSeconds(4.0);
    ASSERT_EQ(hero->heals.size(), 1u);
    EXPECT_EQ(hero->heals[0].amount, 6.0f);
    EXPECT_EQ(hero->heals[0].skills, game::SkillList{SkillID::BetterFountains});
    EXPECT_EQ(run.rage, 3) << "the orbs follow the fountain's own amount";
    EXPECT_EQ(goldHook, std::vector<int>{6});

    // A rage fountain doubles its amount itself: orbs, gold and repair hooks all get the double.
    goldHook.clear();
    // Totals from the first fountain are cleared so that the numbers below belong to the rage
    // fountain alone.
    run.rage = 0;
    ScriptDraws({PickIn(7, 5, 15)});
    auto* rage = Place<game::RageLocation>("RageLocation", 0, 5.0f);
    PressContinue();
    Reach(*rage);
    StepSeconds(4.0);
    EXPECT_EQ(rage->rageAmount, 14);
    EXPECT_EQ(run.rage, 14);
    EXPECT_EQ(goldHook, std::vector<int>{14});
}

TEST_F(StopRewardsTest, TheSmithRepairsItsUpgradesAndTheSkillsThatChangeIt) {
    Unlock(LevelUnlockID::SmithUpgrade1, 2.0f);
    Unlock(LevelUnlockID::SmithUpgrade3, 3.5f);
    auto* smith = Place<game::SmithLocation>("SmithLocation", 7);
    EXPECT_EQ(smith->repairAmount, 8 + 2 + 3) << "each value cut to a whole number; the rank plays no part";
    // The skills arrive after placement, so repairAmount stays 13 and the doubling to 26 happens
    // when the smith is reached.
    skills->Give(SkillID::SmithRepairsMore, 2.0f);
    skills->Give(SkillID::SmithLocationsHeal);
    hero->maxArmor = 50;
    Start();
    Reach(*smith);
    ASSERT_EQ(hero->repairs.size(), 1u);
    EXPECT_EQ(hero->repairs[0].amount, 26.0f);
    ASSERT_EQ(hero->heals.size(), 1u);
    EXPECT_EQ(hero->heals[0].amount, 26.0f) << "twice the base repair";
}

TEST_F(StopRewardsTest, TheCauldronRefillsEmptySlotsOrHealsAndItsUpgradeNeverLowersTheHeal) {
    Unlock(LevelUnlockID::CauldronHealIfPotionsFull, 50.0f);
    // Half of the base heal of 5 would be 2.5, so the base stands; 200 percent of it gives 10.
    EXPECT_EQ(Place<game::RefillPotionLocation>("RefillPotionLocation")->healIfAllPotionsAreFull, 5);
    Unlock(LevelUnlockID::CauldronHealIfPotionsFull, 200.0f);
    auto* full = Place<game::RefillPotionLocation>("RefillPotionLocation");
    EXPECT_EQ(full->healIfAllPotionsAreFull, 10);

    Unlock(LevelUnlockID::CauldronUpgradesPotion, 1.0f);
    Start();
    Reach(*full);
    ASSERT_EQ(run.refills.size(), 1u);
    EXPECT_TRUE(run.refills[0].second) << "with every slot full the upgrade still tries its luck";
    EXPECT_EQ(hero->Healed(), 10.0f);
    PressContinue();

    run.refills.clear();
    // The recorder never lowers this count after a refill, so the three refills below come from
    // the stop itself: one of its own and one for each upgrade unlock. Only the first tries to
    // upgrade the potion.
    run.usedPotions = 2;
    Unlock(LevelUnlockID::PotionRefillLocationUpgrade1, 1.0f);
    Unlock(LevelUnlockID::PotionRefillLocationUpgrade2, 1.0f);
    auto* used = Place<game::RefillPotionLocation>("RefillPotionLocation", 1, 6.0f);
    Reach(*used);
    ASSERT_EQ(run.refills.size(), 3u);
    EXPECT_TRUE(run.refills[0].second);
    EXPECT_FALSE(run.refills[1].second);
    EXPECT_FALSE(run.refills[2].second);
    EXPECT_EQ(hero->Healed(), 10.0f) << "no heal while a slot was empty";
}

TEST_F(StopRewardsTest, ShrinesAndTheStatueGiveWhatTheirUnlocksSay) {
    Unlock(LevelUnlockID::RageToXpLocation, 50.0f);
    Unlock(LevelUnlockID::IncreaseBonusFromExperinceShrines, 25.0f);
    // The two unlocks are added, 50 + 25 = 75; raising 50 by 25 percent would give 62.5.
    EXPECT_EQ(Place<game::RageToXPLocation>("RageToXPLocation")->statueBonus, 75.0f);

    Unlock(LevelUnlockID::InstantLevelUpHeals1, 10.0f);
    Unlock(LevelUnlockID::InstantLevelUpHeals2, 20.0f);
    run.battleLevel = 5;
    auto* levelUp = Place<game::InstantLevelUpLocation>("InstantLevelUpLocation");
    Start();
    Reach(*levelUp);
    EXPECT_EQ(run.rage, 0) << "the level-up waits for the delayed call";
    StepSeconds(0.25);
    EXPECT_EQ(run.rage, 122 - 78);
    // Both heal unlocks add up, 10 + 20 = 30, which fits within the 60 points the hero lacks after
    // Start.
    EXPECT_EQ(hero->Healed(), 30.0f);
    PressContinue();

    Unlock(LevelUnlockID::FullRestoriationShrineRepairs, 1.0f);
    hero->maxArmor = 12;
    auto* restore = Place<game::FullRestorationLocation>("FullRestorationLocation", 1, 5.0f);
    Reach(*restore);
    ASSERT_EQ(hero->repairs.size(), 1u);
    EXPECT_EQ(hero->repairs[0].amount, 12.0f);
    // No frame is stepped after Reach, so the shrine has to fill hit points and armor at once.
    EXPECT_EQ(hero->hp, 100);
    EXPECT_FALSE(restore->fx->activeSelf());
}

}  // namespace
}  // namespace stopstest
