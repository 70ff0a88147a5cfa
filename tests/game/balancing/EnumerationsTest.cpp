// The enumerations the rules bring: names round-trip, and the numbers that are stored in saves and
// tables stay where they are.
#include <string>

#include "game/balancing/LocationID.h"
#include "game/balancing/PvPGameBalancer.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/battle/SkillChecker.h"
#include "tests/game/balancing/BalancingFixture.h"

namespace balancingtest {
namespace {

// Turns each value of the listed enumerations into its name and into its number as text, and
// expects the parser to lead back to the same value from both. A second test pins chosen numbers,
// since renumbering an entry would keep the round trip intact and still change the meaning of
// stored data.
template <class E>
void ExpectNamesRoundTrip() {
    for (E value : engine::EnumValues<E>()) {
        EXPECT_EQ(engine::EnumParse<E>(engine::EnumName(value)), value) << value;
        EXPECT_EQ(engine::EnumParse<E>(std::to_string(static_cast<int>(value))), value) << value;
    }
}

TEST(EnumerationsTest, NamesRoundTrip) {
    ExpectNamesRoundTrip<game::LocationID>();
    ExpectNamesRoundTrip<game::WorldID>();
    ExpectNamesRoundTrip<game::LevelType>();
    ExpectNamesRoundTrip<game::PvPLeagueType>();
    ExpectNamesRoundTrip<game::LevelUnlockID>();
    ExpectNamesRoundTrip<game::SkillID>();
    ExpectNamesRoundTrip<game::SkillRarity>();
}

TEST(EnumerationsTest, StoredNumbers) {
    using U = game::LevelUnlockID;
    struct Case {
        U id;
        int value;
    };
    // The numbers of a family have gaps: MaxHP7 is 33, RingSlot2 follows at 34, MaxHP8 resumes at
    // 37 and MaxHP13 is at 70. An entry inserted in the middle would shift the later ones and fail
    // here.
    for (const Case& c :
         {Case{U::Reward, 0}, Case{U::UpgradeCampEat1, 5}, Case{U::EnemyDropMoreGold1, 29},
          Case{U::MaxHP4, 30}, Case{U::MaxHP7, 33}, Case{U::RingSlot2, 34}, Case{U::MaxHP8, 37},
          Case{U::MaxHP11, 40}, Case{U::MaxHP13, 70}, Case{U::MaxHP20, 77}, Case{U::HealAtLevelUp3, 78},
          Case{U::SkillPoint, 119}, Case{U::HealAtLevelUp7, 132}, Case{U::IncreaseHealAoD5, 137},
          Case{U::UnlockBountyChests, 138}, Case{U::GoldenEnemyMoreCommon2, 141}, Case{U::MaxHP21, 145}}) {
        EXPECT_EQ(static_cast<int>(c.id), c.value) << c.id;
    }
    // The count notices an entry added or removed even when none of the sampled numbers moves.
    EXPECT_EQ(engine::EnumCount<U>(), 147u);
    EXPECT_EQ(static_cast<int>(game::SkillID::TrippleAllRewardsAtCamp), 54);
    EXPECT_EQ(static_cast<int>(game::SkillID::IncreaseGoldDrop), 214);
    // None is -1, so a stored 0 does not mean "no league".
    EXPECT_EQ(static_cast<int>(game::PvPLeagueType::None), -1);
    EXPECT_EQ(static_cast<int>(game::PvPLeagueType::Obsidian), 7);
}

}  // namespace
}  // namespace balancingtest
