// What opens when: shop tiers, buildings, potions, bounty chests, the PvP chest and PvP itself,
// and the league numbers of the race.
#include "game/balancing/PvPGameBalancer.h"
#include "tests/game/balancing/BalancingFixture.h"

namespace balancingtest {
namespace {

using game::GameBalancer;
using game::PvPGameBalancer;
using game::PvPLeagueType;
using ID = game::LevelUnlockID;

using game::ViewType;

// Asks the gates what is open for a given set of won fights, tried fights, bought unlocks and hero
// level, and checks the tables of leagues, trophies and chest rewards. The gates read the shared
// profile, which tests change through Win, Buy and AddNumberOfTry; the closed state is checked
// before the step that opens it, so the order of steps matters. The league tables work on their
// arguments alone and run without the fixture, except for the player's race level, which depends
// on the trophies in the profile.
class UnlockGatesTest : public BalancingTest {
protected:
    // Compared as one value, so a case states which tiers must stay shut as well as which must
    // open.
    struct Tiers {
        bool t1, t2, t3, t4, t5;
        bool operator==(const Tiers&) const = default;
    };
    static Tiers StoreTiers() {
        // The results fill the members by position, so the calls must stay in the order t1 to t5.
        return {GameBalancer::IsStoreTier1Unlocked(), GameBalancer::IsStoreTier2Unlocked(),
                GameBalancer::IsStoreTier3Unlocked(), GameBalancer::IsStoreTier4Unlocked(),
                GameBalancer::IsStoreTier5Unlocked()};
    }
};

TEST_F(UnlockGatesTest, ShopTiersByTheFightsWon) {
    struct Case {
        std::vector<int> won;
        Tiers tiers;
    };
    // Tiers do not build on one another: winning only 1012 opens tier 3 while tier 2 stays shut.
    // Tier 3 opens with 1008 or 1012, tier 5 with 1030 or 1034, and tier 1 is open with no win.
    // The hard copies 4002 and 4012 open nothing further.
    for (const Case& c :
         {Case{{}, {true, false, false, false, false}}, Case{{1002}, {true, true, false, false, false}},
          Case{{1012}, {true, false, true, false, false}}, Case{{1008}, {true, false, true, false, false}},
          Case{{1020}, {true, false, false, true, false}}, Case{{1034}, {true, false, false, false, true}},
          Case{{1030}, {true, false, false, false, true}},
          Case{{4002, 4012}, {true, false, false, false, false}}}) {
        // Wins add up in the profile. Without the reset, the tier 2 opened by 1002 would still be
        // open in the case for 1012.
        Profile().ResetForTests();
        for (int id : c.won) Win(id);
        // Calling front() on an empty vector is undefined, so the case without wins is labelled 0.
        EXPECT_EQ(StoreTiers(), c.tiers) << (c.won.empty() ? 0 : c.won.front());
    }
}

TEST_F(UnlockGatesTest, StoreButtonAndPvPOpenWithTheFirstTryOfTheFirstBoss) {
    EXPECT_FALSE(GameBalancer::IsStoreButtonUnlocked());
    EXPECT_FALSE(PvPGameBalancer::CanDoPvP());
    // A try of another fight must not open the gates, so 1001 comes first and the button is
    // checked again before 1002 is tried.
    Profile().AddNumberOfTry(Loc(1001));
    EXPECT_FALSE(GameBalancer::IsStoreButtonUnlocked());
    Profile().AddNumberOfTry(Loc(1002));
    EXPECT_TRUE(GameBalancer::IsStoreButtonUnlocked()) << "a lost try of 1002 is enough";
    EXPECT_TRUE(PvPGameBalancer::CanDoPvP());

    // The try recorded above would keep both gates open, so it is cleared to show that a win opens
    // them without a separate call to AddNumberOfTry.
    Profile().ResetForTests();
    Win(1002);
    EXPECT_TRUE(GameBalancer::IsStoreButtonUnlocked());
    EXPECT_TRUE(PvPGameBalancer::CanDoPvP());
}

TEST_F(UnlockGatesTest, BuildingsAndTheFightsThatOpenThem) {
    struct Case {
        ViewType view;
        int fight;
    };
    // Shop and None also answer 1001, like the buildings that open with that fight.
    for (const Case& c :
         {Case{ViewType::Contracts, 1001}, Case{ViewType::Achievement, 1001},
          Case{ViewType::BlackMarket, 1025}, Case{ViewType::StartUpIAP, 1001}, Case{ViewType::Chest, 1002},
          Case{ViewType::Shop, 1001}, Case{ViewType::None, 1001}}) {
        EXPECT_EQ(GameBalancer::GetFightThatUnlocksBuilding(c.view), Loc(c.fight)) << c.view;
    }
    // Several views name 1001 as their fight, so the way back has to choose one. The two lookups
    // are therefore no exact inverses: Achievement leads to 1001, but 1001 leads to Contracts.
    EXPECT_EQ(GameBalancer::GetBuildingUnlockedByFight(Loc(1001)), ViewType::Contracts)
        << "the first entry: Contracts";
    EXPECT_EQ(GameBalancer::GetBuildingUnlockedByFight(Loc(1002)), ViewType::Chest);
    EXPECT_EQ(GameBalancer::GetBuildingUnlockedByFight(Loc(1025)), ViewType::BlackMarket);
    EXPECT_EQ(GameBalancer::GetBuildingUnlockedByFight(Loc(1003)), ViewType::None);

    EXPECT_FALSE(GameBalancer::HasFinishedMissionToUnlock(ViewType::Contracts));
    EXPECT_FALSE(GameBalancer::HasFinishedMissionToUnlockCapeui());
    Win(1001);
    EXPECT_TRUE(GameBalancer::HasFinishedMissionToUnlock(ViewType::Contracts));
    EXPECT_TRUE(GameBalancer::HasFinishedMissionToUnlock(ViewType::StartUpIAP));
    // One win opens only the buildings tied to that fight; Chest still waits for 1002 and
    // BlackMarket for 1025.
    EXPECT_FALSE(GameBalancer::HasFinishedMissionToUnlock(ViewType::Chest));
    EXPECT_FALSE(GameBalancer::HasFinishedMissionToUnlock(ViewType::BlackMarket));
    Win(1025);
    EXPECT_TRUE(GameBalancer::HasFinishedMissionToUnlock(ViewType::BlackMarket));
    EXPECT_TRUE(GameBalancer::HasFinishedMissionToUnlockCapeui());
}

TEST_F(UnlockGatesTest, PotionsBrewingAndBountyChests) {
    EXPECT_FALSE(GameBalancer::ShowStartFightView());
    Buy(ID::Potion3);
    EXPECT_TRUE(GameBalancer::ShowStartFightView());

    // The better brews open with the hero's level.
    game::CharacterLevelUpManager::AddLevelUnlock({ID::BetterBrewingPotion1, 0, 0.0f, 5});
    // The last field is the hero level from which the entry is open. The three brews are put in
    // the catalogue but never bought, so the level alone has to open them.
    game::CharacterLevelUpManager::AddLevelUnlock({ID::BetterBrewingPotion2, 0, 0.0f, 10});
    game::CharacterLevelUpManager::AddLevelUnlock({ID::BetterBrewingPotion3, 0, 0.0f, 20});
    struct Case {
        int heroLevel;
        std::vector<bool> byType;  // None, SmallHealing .. EnourmousHealingPlusPlus
    };
    // Types 1 and 2 are open from the start, and the levels 5, 10 and 20 add types 3, 4 and 5. At
    // level 19 the first two thresholds are passed and the third is not, so type 5 stays shut.
    // Types 6 and 7 are closed even at level 60.
    for (const Case& c : {Case{1, {false, true, true, false, false, false, false, false}},
                          Case{5, {false, true, true, true, false, false, false, false}},
                          Case{19, {false, true, true, true, true, false, false, false}},
                          Case{60, {false, true, true, true, true, true, false, false}}}) {
        Hero().Level = c.heroLevel;
        for (int type = 0; type < 8; ++type) {
            EXPECT_EQ(GameBalancer::IsBrewingPotionTypeUnlocked(static_cast<game::PotionType>(type)),
                      c.byType[static_cast<std::size_t>(type)])
                << "level " << c.heroLevel << " type " << type;
        }
    }

    EXPECT_FALSE(GameBalancer::IsBountyChestUnlocked());
    Buy(ID::UnlockBountyChests);
    EXPECT_TRUE(GameBalancer::IsBountyChestUnlocked());
}

TEST_F(UnlockGatesTest, TheUnlockCatalogueFromItsTable) {
    // The columns are matched to the same catalogue that the other tests fill by hand. The two
    // bounty entries have a cost and wait for a purchase, while the brew costs 0 and waits for
    // level 8.
    game::CharacterLevelUpManager::Init(game::CSVReader::ReadFromString(
        "ID,Level,Value,IsBigUnlock,ResourceName,Cost,RewardType,RewardData,RewardData2\n"
        "UnlockBountyChests,1,1,0,Bounty,2,,,\n"
        "UpgradeBountyChest1,1,12.5,0,Bounty,1,,,\n"
        "BetterBrewingPotion1,8,0,1,Brew,0,,,\n"
        "Reward,3,0,0,Gold,0,Gold,100,\n"));
    EXPECT_FALSE(GameBalancer::IsBountyChestUnlocked());
    // The second argument is returned while the entry is not bought; -1 cannot be confused with
    // the table's 12.5, which comes back after the purchase.
    EXPECT_EQ(game::CharacterLevelUpManager::GetValue(ID::UpgradeBountyChest1, -1.0f), -1.0f) << "not bought";
    Profile().UnlockTreeSkill(ID::UnlockBountyChests);
    Profile().UnlockTreeSkill(ID::UpgradeBountyChest1);
    EXPECT_TRUE(GameBalancer::IsBountyChestUnlocked());
    EXPECT_EQ(game::CharacterLevelUpManager::GetValue(ID::UpgradeBountyChest1, -1.0f), 12.5f);
    // A bought entry the catalogue lacks has no value.
    Profile().UnlockTreeSkill(ID::UpgradeBountyChest2);
    EXPECT_EQ(game::CharacterLevelUpManager::GetValue(ID::UpgradeBountyChest2, 0.0f), 0.0f);

    Hero().Level = 7;
    // Nothing is bought for this entry. It is shut at level 7 and open at level 8, the Level given
    // in its row.
    EXPECT_FALSE(game::CharacterLevelUpManager::IsUnlocked(ID::BetterBrewingPotion1));
    Hero().Level = 8;
    EXPECT_TRUE(game::CharacterLevelUpManager::IsUnlocked(ID::BetterBrewingPotion1));
    // SkillPoint has no row in the table, so marking it as bought in the profile is not enough to
    // make it unlocked.
    Profile().UnlockTreeSkill(ID::SkillPoint);
    EXPECT_FALSE(game::CharacterLevelUpManager::IsUnlocked(ID::SkillPoint));
}

TEST_F(UnlockGatesTest, PvPChestOpensWithTrophiesOrAfterTheFirstRace) {
    EXPECT_FALSE(GameBalancer::CanOpenPvPChest(0));
    EXPECT_TRUE(GameBalancer::CanOpenPvPChest(1));
    // The trophy count must be above zero, so a negative one keeps the chest shut just as 0 does.
    EXPECT_FALSE(GameBalancer::CanOpenPvPChest(-4));
    Profile().AddNumberOfTry(Loc(3001));
    EXPECT_FALSE(GameBalancer::CanOpenPvPChest(0)) << "only the first league level counts";
    Profile().AddNumberOfTry(Loc(3000));
    // Once 3000 has been tried, the chest opens even with no trophies.
    EXPECT_TRUE(GameBalancer::CanOpenPvPChest(0));
}

// --- Leagues -------------------------------------------------------------------------------------

TEST(PvPBalancerTest, TrophiesByFinishingPlace) {
    // Indexed by finishing place, so the first and last entries stand for the places 0 and 12,
    // which lie outside the ranking and give 0. Places 1 to 6 gain trophies and places 7 to 11
    // lose them, with the sign changing between 1 for sixth and -1 for seventh.
    const int byPlace[] = {0, 15, 10, 6, 4, 2, 1, -1, -2, -4, -6, -8, 0};
    for (int place = 0; place <= 12; ++place) {
        EXPECT_EQ(PvPGameBalancer::GetTrophyFromRanking(place), byPlace[place]) << place;
    }
    EXPECT_EQ(PvPGameBalancer::GetTrophyFromRanking(-1), 0);
}

TEST(PvPBalancerTest, LeaguesByTrophyCount) {
    struct Case {
        int trophies;
        PvPLeagueType league;
    };
    // A league begins exactly at its lower bound: 19 is still Wooden and 20 is Stone, 179 is
    // Silver and 180 is Gold. A negative count falls into the lowest league, and there is no upper
    // end to the highest.
    for (const Case& c :
         {Case{-5, PvPLeagueType::Wooden}, Case{0, PvPLeagueType::Wooden}, Case{19, PvPLeagueType::Wooden},
          Case{20, PvPLeagueType::Stone}, Case{49, PvPLeagueType::Stone}, Case{50, PvPLeagueType::Copper},
          Case{80, PvPLeagueType::Iron}, Case{120, PvPLeagueType::Silver}, Case{179, PvPLeagueType::Silver},
          Case{180, PvPLeagueType::Gold}, Case{230, PvPLeagueType::Sapphire},
          Case{299, PvPLeagueType::Sapphire}, Case{300, PvPLeagueType::Obsidian},
          Case{5000, PvPLeagueType::Obsidian}}) {
        EXPECT_EQ(PvPGameBalancer::GetLeagueFromTrophyCount(c.trophies), c.league) << c.trophies;
    }
}

TEST(PvPBalancerTest, LeagueTable) {
    struct Case {
        PvPLeagueType league;
        int startsAt;
        int nextAt;
        int chestTrophies;
        int chestRubies;
        int chestGold;
        int chestCards;  // Obsidian: with a season gain of 300
    };
    // The end of one league is the start of the next, for example 50 for Stone and Copper, so both
    // thresholds must be changed together. Obsidian has no league above it and answers 2000. None
    // and the out-of-range 8 get a start of 10000 and empty chests.
    const Case cases[] = {
        {PvPLeagueType::Wooden, 0, 20, 0, 10, 300, 0},
        {PvPLeagueType::Stone, 20, 50, 10, 25, 800, 5},
        {PvPLeagueType::Copper, 50, 80, 30, 40, 1500, 10},
        {PvPLeagueType::Iron, 80, 120, 45, 50, 2800, 15},
        {PvPLeagueType::Silver, 120, 180, 70, 60, 4000, 20},
        {PvPLeagueType::Gold, 180, 230, 95, 70, 6000, 25},
        {PvPLeagueType::Sapphire, 230, 300, 130, 80, 8000, 30},
        {PvPLeagueType::Obsidian, 300, 2000, 180, 100, 10000, 35},
        {PvPLeagueType::None, 10000, 2000, 0, 0, 0, 0},
        {static_cast<PvPLeagueType>(8), 10000, 2000, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PvPGameBalancer::GetCountRequiredForPrevious(c.league), c.startsAt) << c.league;
        EXPECT_EQ(PvPGameBalancer::GetCountRequiredForNext(c.league), c.nextAt) << c.league;
        EXPECT_EQ(PvPGameBalancer::GetTrophiesRewardPvPChest(c.league), c.chestTrophies) << c.league;
        EXPECT_EQ(PvPGameBalancer::GetRubyRewardPvPChest(c.league), c.chestRubies) << c.league;
        EXPECT_EQ(PvPGameBalancer::GetGoldRewardPvPChest(c.league), c.chestGold) << c.league;
        EXPECT_EQ(PvPGameBalancer::GetCardRewardPvPChest(c.league, 300), c.chestCards) << c.league;
    }
}

TEST(PvPBalancerTest, ObsidianCardsBySeasonGain) {
    struct Case {
        int gain;
        int cards;
    };
    // The pairs around a bound show that it belongs to the higher step: 399 gives 35 cards and 400
    // gives 40. The steps are uneven, with 599 giving 45 and 600 giving 55, and 1199 giving 80 and
    // 1200 giving 95. From 1700 on the number stays at 120.
    for (const Case& c : {Case{0, 35}, Case{250, 35}, Case{399, 35}, Case{400, 40}, Case{599, 45},
                          Case{600, 55}, Case{700, 60}, Case{1199, 80}, Case{1200, 95}, Case{1300, 100},
                          Case{1699, 115}, Case{1700, 120}, Case{9000, 120}}) {
        EXPECT_EQ(PvPGameBalancer::GetCardRewardPvPChest(PvPLeagueType::Obsidian, c.gain), c.cards) << c.gain;
    }
    // The gain matters for Obsidian; Sapphire keeps its 30 cards however large it is.
    EXPECT_EQ(PvPGameBalancer::GetCardRewardPvPChest(PvPLeagueType::Sapphire, 9000), 30);
}

// Uses the fixture because the league comes from the trophies held in the profile and not from an
// argument.
class PvPLevelTest : public BalancingTest {};

TEST_F(PvPLevelTest, ThePlayerRacesOnTheLevelOfHisLeague) {
    struct Case {
        int trophies;
        int level;
    };
    for (const Case& c : {Case{0, 3000}, Case{19, 3000}, Case{20, 3001}, Case{180, 3005}, Case{300, 3007},
                          Case{4000, 3007}}) {
        // AddTrophies adds to what is already there. Without the reset, the case for 20 would run
        // with 0 + 19 + 20 = 39 trophies.
        Profile().ResetTrophies();
        Profile().AddTrophies(c.trophies);
        // The level is 3000 plus the number of the league: 300 trophies make Obsidian, which is 7,
        // so the race runs on 3007.
        EXPECT_EQ(PvPGameBalancer::GetLevelFromLeague(), Loc(c.level)) << c.trophies;
    }
}

}  // namespace
}  // namespace balancingtest
