// The skills of running time, the loot of kills, the hero's death and enemy blows, in a test
// fight: the hero (60 of 100 HP, 0 of 10 armor) and enemies placed for each case.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleActs.h"
#include "game/battle/Potion.h"
#include "game/battle/PotionManager.h"
#include "tests/support/FakeStartupServices.h"
#include "tests/game/skills/classes/SkillFightFixture.h"

namespace skillfight {
namespace {

// Shared fixture for the tests below, which reach the skills in two ways. TickAt sets the running
// clock by hand and fires one second tick directly, so exact clock readings can be tested without
// playing frames. Run plays the fight itself, for ticks that must come from its frames and for
// queued hits that need time to land.
class RunningFight : public SkillFightTest {
public:
    // One tick of the hero's second with the running clock at `clock`.
    void TickAt(float clock) {
        // The clock is assigned, not advanced, so a case can hold it still or let it jump between
        // two ticks.
        hero->CharacterBehaviour->TotalTimeSpentRunning = clock;
        hero->OnOneSecondPass();
    }
    game::Enemy* EnemyAt(float x) {
        game::Enemy* enemy = AddEnemy(x);
        Hold();
        return enemy;
    }
};

// ---- running time ----------------------------------------------------------------------------

struct RunningCase {
    // Becomes the suffix of the generated test name, so it must be unique in the suite and hold no
    // spaces or punctuation.
    const char* name;
    SkillID id;
    // The running clock at each tick and the hero's HP and armor after it.
    struct Tick {
        float clock;
        int hp;
        int armor;
    };
    // Played in order on one hero, so the HP and armor of a tick include what the earlier ticks
    // gave.
    std::vector<Tick> ticks;
};

class RunningSkillTicks : public RunningFight, public ::testing::WithParamInterface<RunningCase> {};

// Value 2.7 heals (or repairs) 2 each time the hero has run 5 more seconds (Chance).
TEST_P(RunningSkillTicks, ActEveryChanceSecondsOfRunning) {
    // In kHealTicks the clock reading 2 is the baseline. At 6.9 just 4.9 seconds have passed; at 7
    // it is 5, and HP goes from 60 to 62. The repeated 7s add nothing, 11 is 4 seconds on, and
    // 12.5 is 5.5 past the last heal, giving 64.
    const RunningCase& c = GetParam();
    Give(c.id, 2.7f, 5.0f);
    int i = 0;
    for (const RunningCase::Tick& tick : c.ticks) {
        TickAt(tick.clock);
        // A failed expectation does not stop the loop, so one wrong tick can make the later ones
        // fail too; the first tick reported is the one to look at.
        EXPECT_EQ(hero->hp, tick.hp) << "tick " << i << " at " << tick.clock;
        EXPECT_EQ(hero->Armor, tick.armor) << "tick " << i << " at " << tick.clock;
        ++i;
    }
}

// The first ticks: he has not run yet (the clock unset), then the first clock reading is the
// baseline; standing still at stops does not move the clock.
const std::vector<RunningCase::Tick> kHealTicks = {{0, 60, 0},  {0, 60, 0},  {2, 60, 0},  {6.9f, 60, 0},
                                                   {7, 62, 0},  {7, 62, 0},  {7, 62, 0},  {11, 62, 0},
                                                   {12.5f, 64, 0}};
// The baseline is 2, so the first repair falls at 7 and the next at 12. HP stays at 60 throughout,
// which shows that the skill repairs without healing.
const std::vector<RunningCase::Tick> kRepairTicks = {{0, 60, 0}, {2, 60, 0}, {6.9f, 60, 0}, {7, 60, 2},
                                                     {11, 60, 2}, {12, 60, 4}};

INSTANTIATE_TEST_SUITE_P(Rows, RunningSkillTicks,
                         ::testing::Values(RunningCase{"HealWhenRunning", SkillID::HealWhenRunning, kHealTicks},
                                           RunningCase{"HealMoreWhenRunning", SkillID::HealMoreWhenRunning,
                                                       kHealTicks},
                                           RunningCase{"RepairArmorWhenRunning", SkillID::RepairArmorWhenRunning,
                                                       kRepairTicks}),
                         [](const ::testing::TestParamInfo<RunningCase>& info) { return std::string(info.param.name); });

TEST_F(RunningFight, TheHealIsCreditedAndNotAPotionHeal) {
    std::vector<game::Heal> heals;
    testsupport::BattleUi().on.ShowHealNumber = [&heals](const game::Heal& heal, game::Being&) {
        heals.push_back(heal);
    };
    Give(SkillID::HealWhenRunning, 3.0f, 5.0f);
    // The tick at 1 sets the baseline and heals nothing; the tick at 6 is five seconds later, so
    // exactly one heal is expected.
    TickAt(1);
    TickAt(6);
    // Stops the test on a wrong count, because heals[0] on an empty vector would be undefined.
    ASSERT_EQ(heals.size(), 1u);
    EXPECT_EQ(heals[0].GetSkillsAffecting(), game::SkillList{SkillID::HealWhenRunning});
    EXPECT_FALSE(heals[0].IsPotionOrAngelOfDeathHeal);
}

TEST_F(RunningFight, TheNextFightStartsItsOwnBaseline) {
    // Held by reference: resetting a copy would leave the baseline of the skill in play unchanged.
    game::Skill& skill = Give(SkillID::HealWhenRunning, 3.0f, 5.0f);
    TickAt(1);
    // 39 seconds after the baseline the hero still gains a single 3, from 60 to 63: a tick heals
    // at most once, however many intervals have gone by.
    TickAt(40);
    ASSERT_EQ(hero->hp, 63);
    // A new fight in the same process: the catalogue skill is reset and the clock starts again.
    skill.ResetSkillAtStart();
    // Now 3 is the baseline, so 7.5 is half a second short and 8 heals to 66. With 40 still in
    // force, 8 would be far too early.
    TickAt(3);
    EXPECT_EQ(hero->hp, 63) << "the earlier fight's baseline of 40 plays no part";
    TickAt(7.5f);
    EXPECT_EQ(hero->hp, 63);
    TickAt(8);
    EXPECT_EQ(hero->hp, 66);
}

TEST_F(RunningFight, TheTickComesFromTheFramesOfALivingHero) {
    Give(SkillID::DrainHPEveryXSecond, 3.0f, 0.0f);
    // The extra 0.05 seconds keeps the third tick clear of the end of the run.
    Run(3.05);
    EXPECT_EQ(Count(SkillID::DrainHPEveryXSecond), 3);
    hero->hp = 0;
    Run(3.0);
    EXPECT_EQ(Count(SkillID::DrainHPEveryXSecond), 3) << "no tick while the hero is dead";
}

// The hero's own second ticks, from the frames of the fight.
TEST_F(RunningFight, DrainHPEveryXSecondWaitsForSomeoneInSight) {
    // Starts the hero's second from zero, so that 9.5 seconds of frames hold nine ticks and the
    // checks fall midway between two ticks.
    hero->time = 0.0f;
    game::Skill& skill = Gain(SkillID::DrainHPEveryXSecond, 3.9f, 0.0f);
    EXPECT_EQ(skill.Count, 0);
    game::Enemy* far = EnemyAt(20.0f);
    Run(9.5);
    EXPECT_EQ(skill.Count, 9);
    Run(2.0);
    EXPECT_EQ(skill.Count, 11) << "nobody in sight at the tenth second: it tries again";
    EXPECT_EQ(far->hp, 50);

    game::Enemy* near = EnemyAt(2.0f);
    // The twelfth tick finds the near enemy. The value 3.9 counts as 3: the enemy drops from 50 to
    // 47, the hero rises from 60 to 63, and the count restarts at zero.
    Run(1.0);
    EXPECT_EQ(skill.Count, 0);
    EXPECT_EQ(near->hp, 47);
    EXPECT_EQ(hero->hp, 63);
    Run(9.0);
    EXPECT_EQ(skill.Count, 9);
    EXPECT_EQ(near->hp, 47) << "ten seconds again before the next drain";
    Run(1.0);
    EXPECT_EQ(near->hp, 44);
}

// ---- loot ------------------------------------------------------------------------------------

TEST_F(RunningFight, GoldDropHealsHealsItsValue) {
    std::vector<game::SkillList> heals;
    testsupport::BattleUi().on.ShowHealNumber = [&heals](const game::Heal& heal, game::Being&) {
        heals.push_back(heal.GetSkillsAffecting());
    };
    Give(SkillID::GoldDropHeals, 2.6f, 0.0f);
    // Performs the skill directly, so no kill or gold roll is needed. The value 2.6 is cut to 2,
    // not rounded to 3.
    game::SkillChecker::PerformSkillIfPlayerHasIt(SkillID::GoldDropHeals);
    EXPECT_EQ(hero->hp, 62);
    EXPECT_EQ(heals, std::vector<game::SkillList>{{SkillID::GoldDropHeals}});
}

TEST_F(RunningFight, GoldDropHurtsOneEnemyInSight) {
    Give(SkillID::GoldDropHurts, 2.6f, 0.0f);
    game::Enemy* near = EnemyAt(2.0f);
    game::Enemy* far = EnemyAt(20.0f);
    game::SkillChecker::PerformSkillIfPlayerHasIt(SkillID::GoldDropHurts);
    // The hit is queued, so frames must pass before the enemy's HP shows it.
    Run(1.0);
    EXPECT_EQ(near->hp, 48);
    EXPECT_EQ(far->hp, 50);
    ASSERT_EQ(HitsOn(near).size(), 1u);
    EXPECT_TRUE(HitsOn(near)[0].CreditedTo(SkillID::GoldDropHurts));
}

TEST_F(RunningFight, GoldDropHurtsWithNobodyInSightDoesNothing) {
    Give(SkillID::GoldDropHurts, 2.0f, 0.0f);
    game::Enemy* far = EnemyAt(20.0f);
    game::SkillChecker::PerformSkillIfPlayerHasIt(SkillID::GoldDropHurts);
    Run(1.0);
    EXPECT_EQ(far->hp, 50);
}

TEST_F(RunningFight, IncreaseGoldDropAddsItsValueToTheDropChanceAndShowsIt) {
    float shown = -1.0f;
    testsupport::BattleUi().on.ShowGoldBuffText = [&shown](game::Being&, float points) { shown = points; };
    // Read before the skill is gained, so the test checks the difference and holds for any base
    // chance.
    const int without = game::GameBalancer::ChanceForGoldDropEnemy();
    // Value and chance differ on purpose: using 3 in place of 12 would fail both expectations.
    Gain(SkillID::IncreaseGoldDrop, 12.0f, 3.0f);
    EXPECT_EQ(game::GameBalancer::ChanceForGoldDropEnemy(), without + 12);
    EXPECT_FLOAT_EQ(shown, 12.0f) << "the number shown is the one added";
}

// ---- enemy blows -----------------------------------------------------------------------------

TEST_F(RunningFight, WeakenAllEnemiesLowersEveryBlowButNotBelowNothing) {
    struct Case {
        float value;
        int blow;
        int dealt;
    };
    // A blow of 2 less 3 stops at 0 instead of going to -1; 5 less 1.5 ends as 3 after the cast to
    // int; a value of 0 leaves 4 untouched.
    for (const Case c : {Case{3.0f, 2, 0}, Case{1.5f, 5, 3}, Case{0.0f, 4, 4}}) {
        // Each round must replace the previous value: 3 and 1.5 added together would leave nothing
        // of the blow of 5.
        Give(SkillID::WeakenAllEnemies, c.value, 0.0f);
        game::Enemy* enemy = AddEnemy(2.0f);
        // Equal minimum and maximum take the spread out of the base damage.
        enemy->SetBaseDamage(c.blow, c.blow);
        game::AttackData data;
        const game::Damage blow = enemy->GetDamage(hero, data);
        EXPECT_EQ(static_cast<int>(blow.Amount), c.dealt) << c.value << " against " << c.blow;
        if (c.value > 0.0f) {
            bool credited = false;
            for (SkillID id : blow.GetSkillsAffecting()) credited |= id == SkillID::WeakenAllEnemies;
            EXPECT_TRUE(credited) << c.value;
        }
    }
}

// ---- death -----------------------------------------------------------------------------------

struct DeathCase {
    const char* name;
    // Potions shown and how many of them are drunk already.
    int potions;
    // Must not exceed the number of potions shown, as the test indexes them without a check.
    int potionsUsed;
    bool automaticDrink;
    // AngelOfDeathChance's chance (none: the skill is not owned).
    float angelChance;
    bool extraAngel;
    // Angel-of-death buffs received before the deaths.
    int angelBuffs;
    // Deaths in a row and what follows.
    int deaths;
    bool alive;
    int buffsLeft;
    int potionsLeft;
    // Compared just when the hero ends alive. An empty list stands for a rescue that credits no
    // skill, as in the rows where a buff saves him.
    game::SkillList lastRescue;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DeathCase; failure messages then show the row's name instead of raw bytes.
void PrintTo(const DeathCase& c, std::ostream* os) {
    *os << c.name;
}

class DeathOrder : public RunningFight, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathOrder, RescuesInTheirOrder) {
    const DeathCase& c = GetParam();
    // Starts with None so that a rescue crediting no skill can be told from no rescue at all.
    game::SkillList rescue{SkillID::None};
    auto& services = testsupport::BattleUi().on;
    services.ShowHealNumber = [&rescue](const game::Heal& heal, game::Being&) {
        // Ordinary heals are ignored, and each revival overwrites the one before, leaving the
        // last.
        if (heal.shouldRevive) rescue = heal.GetSkillsAffecting();
    };
    testsupport::HeroAnswers().on.GetPotionUnlockCount = [&c] { return c.potions; };
    game::PotionManager::Instance()->Init();
    auto shown = game::PotionManager::Instance()->GetAllPotions();
    for (int i = 0; i < c.potionsUsed; ++i) shown[static_cast<size_t>(i)]->potion->HasBeenUsed = true;
    if (c.automaticDrink) Give(SkillID::AutomaticallyDrinkWhenReachingZero);
    if (c.angelChance >= 0.0f) Give(SkillID::AngelOfDeathChance, 0.0f, c.angelChance);
    if (c.extraAngel) Give(SkillID::ExtraAngelOfDeath);
    for (int i = 0; i < c.angelBuffs; ++i) hero->AddBuff(std::make_shared<game::AngelOfDeathBuff>());

    game::Enemy* enemy = AddEnemy(2.0f);
    for (int i = 0; i < c.deaths && hero->IsAlive(); ++i) {
        // 1000 is far above the hero's 100 HP, so each blow is deadly without a rescue.
        hero->TakeDamage(game::Damage(enemy, game::DamageType::Normal, 1000.0f));
        Run(0.5);
    }
    EXPECT_EQ(hero->IsAlive(), c.alive);
    int buffs = 0;
    for (const auto& buff : hero->buffs) buffs += buff->BuffType == game::BuffType::AngelOfDeath ? 1 : 0;
    EXPECT_EQ(buffs, c.buffsLeft);
    // The sizes are unsigned, so both are cast before the subtraction.
    EXPECT_EQ(static_cast<int>(shown.size()) - static_cast<int>(game::PotionManager::Instance()->GetAllUsedPotions().size()),
              c.potionsLeft);
    if (c.alive) {
        EXPECT_EQ(rescue, c.lastRescue);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, DeathOrder, ::testing::Values(
    DeathCase{"NoRescue", 1, 0, false, -1.0f, false, 0, 1, false, 0, 1, {}},
    DeathCase{"ThePotionFirst", 2, 0, true, 100.0f, false, 1, 1, true, 1, 1,
              {SkillID::AutomaticallyDrinkWhenReachingZero}},
    DeathCase{"NoPotionLeftThenTheAngelsChance", 1, 1, true, 100.0f, false, 1, 1, true, 1, 0,
              {SkillID::AngelOfDeathChance}},
    DeathCase{"AFailedChanceUsesTheBuff", 1, 1, true, 0.0f, false, 1, 1, true, 0, 0, {}},
    DeathCase{"AllUsedUpTheHeroDies", 1, 1, true, 0.0f, false, 0, 1, false, 0, 0, {}},
    DeathCase{"ExtraAngelOfDeathSavesTwice", 0, 0, false, -1.0f, true, 1, 2, true, 0, 0, {}},
    DeathCase{"ExtraAngelOfDeathSavesNoThirdTime", 0, 0, false, -1.0f, true, 1, 3, false, 0, 0, {}},
    DeathCase{"ABuffSavesOnceWithout", 0, 0, false, -1.0f, false, 1, 2, false, 0, 0, {}}));
// clang-format on

}  // namespace
}  // namespace skillfight
