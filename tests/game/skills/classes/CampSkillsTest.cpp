// The camp and road-stop skills as the stops call them (with the context each stop fills), one
// row per skill and situation: the hero at 60 of 100 HP, with armor set for the row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/battle/BattleActs.h"
#include "tests/game/skills/classes/SkillFightFixture.h"

namespace skillfight {
namespace {

// Calls skills directly through SkillChecker, as a stop on the road would, and compares the hero's
// HP, armor and accumulated bonuses afterwards. The fixture hooks into the battle UI and records
// which skills each displayed heal or repair is credited to, so a row checks the display along
// with the numbers. The table covers skills that need one call from a given state of armor. Two
// separate tests call a skill repeatedly, one for bonuses that add up and one for charges that are
// used up.
class StopSkillFight : public SkillFightTest {
public:
    // The base class prepares the fight before the hooks are set. Both hooks capture this and
    // write into the vectors of the running test, so they must not be called once the fixture is
    // gone.
    void SetUp() override {
        SkillFightTest::SetUp();
        heals.clear();
        repairs.clear();
        auto& services = testsupport::BattleUi().on;
        services.ShowHealNumber = [this](const game::Heal& heal, game::Being&) {
            heals.push_back(heal.GetSkillsAffecting());
        };
        services.ShowRepairNumber = [this](const game::Repair& repair, game::Being&) {
            repairs.push_back(repair.GetSkillsAffecting());
        };
    }
    // The maximum is set before the armor, so that the armor never stands above it in between.
    void Armor(int armor, int maxArmor) {
        hero->baseMaxArmor = maxArmor;
        hero->Armor = armor;
    }
    // Holds one entry per heal shown, in order. A heal without a credit adds an empty list, which
    // is why the loot chest row expects {{}} and not {}: the heal appeared, but no skill was
    // named.
    std::vector<game::SkillList> heals;
    std::vector<game::SkillList> repairs;
};

// The rows fill this by position, so the order of the fields must match the columns of the table.
// The two lists at the end may be left out, and the row then demands that no heal or repair was
// shown.
struct StopRow {
    const char* name;
    SkillID id;
    // Fractions are dropped, not rounded: the rows with 2.9 expect 2 points of damage, healing or
    // repair.
    float value;
    // Armor and maximum armor before the call.
    int armor;
    int maxArmor;
    // The context the stop passes: its amount, and a heal of that amount as its act.
    int intData;
    // Afterwards.
    int hp;
    int armorAfter;
    int maxDamage;
    // The maximum HP gained during the fight, not the hero's total, so it is 0 where nothing was
    // added.
    int maxHP;
    // The credits of the heal and the repair shown, in order.
    std::vector<game::SkillList> heals = {};
    std::vector<game::SkillList> repairs = {};
};

// GoogleTest finds this function through the namespace of StopRow and uses it to print the row in
// messages. Without it, it would dump the bytes of the struct.
void PrintTo(const StopRow& row, std::ostream* os) {
    *os << row.name;
}

// Adds the row parameter to the fixture, while the TEST_F cases below use the same hooks without
// one.
class StopSkillRows : public StopSkillFight, public ::testing::WithParamInterface<StopRow> {};

TEST_P(StopSkillRows, WhenTheStopCalls) {
    const StopRow& row = GetParam();
    Armor(row.armor, row.maxArmor);
    Give(row.id, row.value, 0.0f);
    // The context only points to this heal, so it has to live until the call is over. It is not
    // applied here: the fountain rows with an amount of 8 leave the hero at 60 HP.
    game::Heal fountainHeal(row.intData, false);
    game::BattleContext context;
    context.IntData = row.intData;
    context.battleAct = &fountainHeal;
    game::SkillChecker::PerformSkillIfPlayerHasIt(row.id, context);

    EXPECT_EQ(hero->hp, row.hp);
    EXPECT_EQ(hero->Armor, row.armorAfter);
    EXPECT_EQ(hero->AccumalatedMaxDMG, row.maxDamage);
    EXPECT_EQ(hero->GetAccumaledtedMaxHP(), row.maxHP);
    EXPECT_EQ(heals, row.heals);
    EXPECT_EQ(repairs, row.repairs);
}

const SkillID k187 = SkillID::RepairAllArmorAtCamp;
// Heals by the armor the hero has, without using it up: 7 armor bring 60 HP to 67. With 0 armor no
// heal is shown at all, not even one of 0.
const SkillID k80 = SkillID::HealingArmorAtCamp;
// The rows fit armor >= maximum / 2 in whole numbers. For 7 the limit is 3, so 3 passes and 2 does
// not; exactly half, 5 of 10, is enough; and 0 of 0 passes too.
const SkillID k267 = SkillID::MoreThanHalfArmorAtCampGiveDmg;
// Needs armor that is really there: 10 of 10 heals to 100 and 9 of 10 does nothing, but 0 of 0
// does not count as full, unlike in the half-armor skill above.
const SkillID k239 = SkillID::ReachingFountainWithFullArmorHealsFully;
const SkillID k180 = SkillID::SkillLocationFullyHealAndRepair;

// clang-format off
const std::vector<StopRow> kRows = {
    //  name                                   id                                  V     armor max data  hp  armor dmg maxHP
    {"RaiseMaxDmgAtCamp",                    SkillID::RaiseMaxDmgAtCamp,         2.9f,  0, 10,  0,  60,  0,   2,  0},
    {"RepairAllArmorAtCamp",                 k187,                               0.0f,  3, 10,  0,  60, 10,   0,  0, {}, {{k187}}},
    {"HealingArmorAtCamp",                   k80,                                0.0f,  7, 10,  0,  67,  7,   0,  0, {{k80}}},
    {"HealingArmorAtCampWithoutArmor",       k80,                                0.0f,  0, 10,  0,  60,  0,   0,  0},
    {"GiveDmgIfArmorAtCamp",                 SkillID::GiveDmgIfArmorAtCamp,      1.0f,  1, 10,  0,  60,  1,   1,  0},
    {"GiveDmgIfArmorAtCampWithoutArmor",     SkillID::GiveDmgIfArmorAtCamp,      1.0f,  0, 10,  0,  60,  0,   0,  0},
    {"MoreThanHalfArmorNothingOfNothing",    k267,                               2.0f,  0,  0,  0,  60,  0,   2,  0},
    {"MoreThanHalfArmorThreeOfSeven",        k267,                               2.0f,  3,  7,  0,  60,  3,   2,  0},
    {"MoreThanHalfArmorTwoOfSeven",          k267,                               2.0f,  2,  7,  0,  60,  2,   0,  0},
    {"MoreThanHalfArmorFiveOfTen",           k267,                               2.0f,  5, 10,  0,  60,  5,   2,  0},
    {"MoreThanHalfArmorFourOfTen",           k267,                               2.0f,  4, 10,  0,  60,  4,   0,  0},
    {"StoppingHeals",                        SkillID::StoppingHeals,             2.9f,  0, 10,  0,  62,  0,   0,  0, {{SkillID::StoppingHeals}}},
    {"StoppingRepairs",                      SkillID::StoppingRepairs,           2.9f,  0, 10,  0,  60,  2,   0,  0, {}, {{SkillID::StoppingRepairs}}},
    {"FountainsIncreasesMaxHPByTheHeal",     SkillID::FountainsIncreasesMaxHP,   0.0f,  0, 10,  8,  60,  0,   0,  8},
    {"FountainsRepairByTheAmount",           SkillID::FountainsRepair,           0.0f,  0, 10,  8,  60,  8,   0,  0, {}, {{SkillID::FountainsRepair}}},
    {"FullArmorAtAFountainHealsFully",       k239,                               0.0f, 10, 10,  0, 100, 10,   0,  0, {{k239}}},
    {"AlmostFullArmorAtAFountain",           k239,                               0.0f,  9, 10,  0,  60,  9,   0,  0},
    {"NoArmorToFillAtAFountain",             k239,                               0.0f,  0,  0,  0,  60,  0,   0,  0},
    {"SkillLocationFullyHealAndRepair",      k180,                               0.0f,  2, 10,  0, 100, 10,   0,  0, {{k180}}, {{k180}}},
    // The chest's gold heals, not credited; its rage orbs come with the loot.
    {"LootChestsWillHealAndGiveRage",        SkillID::LootChestsWillHealAndGiveRage, 0.0f, 0, 10, 5, 65, 0,  0,  0, {{}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Rows, StopSkillRows, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<StopRow>& info) { return std::string(info.param.name); });

TEST_F(StopSkillFight, EachStopIncreasesDodgeAndCritAddsUpOverTheFight) {
    std::vector<float> dodgeShown;
    std::vector<float> criticalShown;
    auto& services = testsupport::BattleUi().on;
    services.ShowIncreaseMeleeDodge = [&](game::Being&, float v, const game::SkillList& s) {
        dodgeShown.push_back(v);
        EXPECT_EQ(s, game::SkillList{SkillID::EachStopIncreasesDodgeAndCrit});
    };
    services.ShowIncreasedCriticalChance = [&](game::Being&, float v, const game::SkillList& s) {
        criticalShown.push_back(v);
        EXPECT_EQ(s, game::SkillList{SkillID::EachStopIncreasesDodgeAndCrit});
    };
    Give(SkillID::EachStopIncreasesDodgeAndCrit, 1.5f, 0.0f);
    // The skill is called without a context, since it needs only its own value.
    for (int stop = 0; stop < 5; ++stop) game::SkillChecker::PerformSkillIfPlayerHasIt(SkillID::EachStopIncreasesDodgeAndCrit);
    // Five calls of 1.5 add up to 7.5. The ranged dodge checked below stays at 0, because only the
    // melee side grows.
    EXPECT_FLOAT_EQ(hero->GetAccumaledtedMeleeDodge(), 7.5f);
    EXPECT_FLOAT_EQ(hero->GetAccumaledtedCriticalChance(), 7.5f);
    EXPECT_FLOAT_EQ(hero->GetAccumaledtedRangedDodge(), 0.0f);
    // Each call shows its own step of 1.5, not the running total. The exact comparison of floats
    // holds because 1.5 is stored without rounding.
    EXPECT_EQ(dodgeShown, std::vector<float>(5, 1.5f));
    EXPECT_EQ(criticalShown, std::vector<float>(5, 1.5f));
}

TEST_F(StopSkillFight, TurnNextFountainIntoaCampHasOneChargePerGain) {
    game::Skill& skill = Gain(SkillID::TurnNextFountainIntoaCamp);
    EXPECT_EQ(skill.Count, 1);
    hero->ActivateSkill(skill, false);
    EXPECT_EQ(skill.Count, 1) << "a skill owned already is not gained again";
    // Uses up the only charge. The second call finds none, and the counter stays at 0 instead of
    // going negative.
    game::SkillChecker::PerformSkillIfPlayerHasIt(SkillID::TurnNextFountainIntoaCamp);
    EXPECT_EQ(skill.Count, 0);
    game::SkillChecker::PerformSkillIfPlayerHasIt(SkillID::TurnNextFountainIntoaCamp);
    EXPECT_EQ(skill.Count, 0) << "the fountain after stays a fountain";
    // Charges are put back by hand, because a counter already at 0 could not show that the reset
    // clears it.
    skill.Count = 3;
    skill.ResetSkillAtStart();
    EXPECT_EQ(skill.Count, 0) << "charges end with the fight";
}

}  // namespace
}  // namespace skillfight
