// The skills that act once, when the hero gains them: one row per skill and situation, the hero
// (60 of 100 HP, 0 of 10 armor) gaining the skill before enemies placed for the row.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/battle/BattleActs.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/Potion.h"
#include "game/battle/PotionManager.h"
#include "game/battle/PauseGame.h"
#include "tests/support/FakeStartupServices.h"
#include "tests/game/skills/classes/RoadSkillFamilies.h"
#include "tests/game/skills/classes/SkillFightFixture.h"

namespace skillfight {
namespace {

using game::EnemyKind;
using game::PotionType;
using game::StatusEffectType;

// Enemies beyond this stand in the level but out of the hero's sight.
constexpr float kOutOfSight = 20.0f;

// Adds to the shared skill fight what a gain can be judged by: the credits of each heal and repair
// shown, a count of the new-slot texts, and helpers that place enemies and read back their HP and
// effects. The table rows further down hold a setup, a check made right after the gain and an
// optional check made six seconds later, and one parameterised test runs them in that order.
// Skills that work on a schedule, and the guard against a second activation, have separate tests
// on the same base. A last table test compares the skills covered with the list of instant skills.
class GainFight : public SkillFightTest {
public:
    // The handlers installed here capture this fixture and write into its members, so they are
    // good only for as long as the fixture lives. The records are cleared first, so a test counts
    // nothing but its own events.
    void SetUp() override {
        SkillFightTest::SetUp();
        heals.clear();
        repairs.clear();
        newPotionSlotTexts = 0;
        auto& services = testsupport::BattleUi().on;
        // Keeps the skills credited with the heal, not the amount; the rows check the amount
        // through the hero's HP.
        services.ShowHealNumber = [this](const game::Heal& heal, game::Being&) {
            heals.push_back(heal.GetSkillsAffecting());
        };
        services.ShowRepairNumber = [this](const game::Repair& repair, game::Being&) {
            repairs.push_back(repair.GetSkillsAffecting());
        };
        // Counts the announcements, not the slots. The two differ when no button is free: the text
        // still comes, but no slot is added.
        services.AddNewPotionSlot = [this](game::Being&, const game::SkillList&) { ++newPotionSlotTexts; };
    }

    // Enemies at these places, registered in this order.
    void Place(const std::vector<float>& xs, EnemyKind kind = EnemyKind::Enemy) {
        // The 50 is the starting HP that the expected values are worked out from, so 47 means that
        // 3 damage landed. Calling Place again appends, which lets a row mix melee enemies and
        // archers.
        for (float x : xs) AddEnemy(x, 50, kind);
        Hold();
    }
    // Lists the HP in registration order, so one comparison covers the enemies that must be hit
    // and those that must be left alone.
    std::vector<int> HPs() const {
        std::vector<int> hp;
        for (const game::Enemy* enemy : enemies) hp.push_back(enemy->hp);
        return hp;
    }
    // Has one flag per enemy in registration order, for rows where it matters which enemy got the
    // effect.
    std::vector<bool> With(StatusEffectType type) const {
        std::vector<bool> has;
        for (const game::Enemy* enemy : enemies) has.push_back(enemy->beingStatusEffects->HasEffect(type));
        return has;
    }
    // For rows that fix how many enemies get the effect but not which ones.
    int CountWith(StatusEffectType type) const {
        int n = 0;
        for (bool b : With(type)) n += b ? 1 : 0;
        return n;
    }
    // The hero's unlocked potion slots, the first `used` of them drunk.
    void Potions(int slots, int used) {
        // The lambda outlives this call, so it takes the slot count by value. The answer is in
        // place before Init runs, so Init can already see this row's count.
        testsupport::HeroAnswers().on.GetPotionUnlockCount = [slots] { return slots; };
        game::PotionManager::Instance()->Init();
        auto all = game::PotionManager::Instance()->GetAllPotions();
        // The index is not checked, so used must not exceed the number of slots. The list holds
        // pointers, so marking a potion here changes the manager's own potion.
        for (int i = 0; i < used; ++i) all[static_cast<size_t>(i)]->potion->HasBeenUsed = true;
    }
    // Gives the types in slot order, so a row can tell an upgraded slot from one that kept its
    // type.
    std::vector<PotionType> PotionTypes() const {
        std::vector<PotionType> types;
        for (const auto& slot : game::PotionManager::Instance()->GetAllPotions()) types.push_back(slot->potion->PotionType);
        return types;
    }

    std::vector<game::SkillList> heals;
    std::vector<game::SkillList> repairs;
    // Setup steps that add slots themselves must set this back to 0, or their texts are counted
    // with those of the gain.
    int newPotionSlotTexts = 0;
};

// The steps run in the order before, gain, now, later. A step may be null and is then skipped, and
// a row that leaves out later gets the null default.
struct GainRow {
    using Step = std::function<void(GainFight&)>;
    // Also becomes part of the test's name, so it must be unique, not empty, and made of letters,
    // digits or underscores.
    const char* name;
    SkillID id;
    // Handed to the skill as it is. Rows use fractions to pin down that they are cut, not rounded:
    // 2.9 raises the maximum damage by 2, and 4.9 takes 4 HP.
    float value;
    // Not a probability for every skill: FireMagicArrowsNow takes its number of arrows from it.
    float chance;
    // Enemies and the hero's state before the gain.
    Step before;
    // Checked at once, before a frame has passed.
    Step now;
    // Checked after the queued hits and the arrows have landed.
    Step later = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of GainRow.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const GainRow& row, std::ostream* os) {
    *os << row.name;
}

// GainFight supplies the fight and WithParamInterface supplies GetParam, which together let TEST_P
// run on this fixture.
class InstantSkillRows : public GainFight, public ::testing::WithParamInterface<GainRow> {};

TEST_P(InstantSkillRows, OnGain) {
    const GainRow& row = GetParam();
    // Calling an empty std::function throws, so each step is tested before it is called.
    if (row.before) row.before(*this);
    Gain(row.id, row.value, row.chance);
    // Must come before Run: several rows check that damage is still queued at this point, or that
    // it has already landed without a frame passing.
    if (row.now) row.now(*this);
    // Six seconds pass even for rows without a later step, so the count below is read after the
    // skill has had time to finish.
    Run(6.0);
    if (row.later) row.later(*this);
    EXPECT_EQ(Count(row.id), 0) << "these skills keep no count";
}

const game::SkillList kNone{};

// clang-format off
const std::vector<GainRow> kRows = {
    {"MuscleRaisesTheMaximumDamage", SkillID::Muscle, 2.9f, 0.0f, nullptr,
     [](GainFight& f) { EXPECT_EQ(f.hero->AccumalatedMaxDMG, 2); }},
    {"RepairNow", SkillID::RepairNow, 0.0f, 0.0f, nullptr,
     [](GainFight& f) {
         // Armor goes from 0 to its full 10 while HP stays at 60, so a repair that also healed
         // would fail here.
         EXPECT_EQ(f.hero->Armor, 10);
         EXPECT_EQ(f.hero->hp, 60);
         // One repair was shown, credited to this skill alone.
         EXPECT_EQ(f.repairs, std::vector<game::SkillList>{{SkillID::RepairNow}});
     }},
    {"HealNow", SkillID::HealNow, 0.0f, 0.0f, nullptr,
     [](GainFight& f) {
         // HP goes from 60 to the maximum of 100, and the next check makes sure that armor stays
         // at 0.
         EXPECT_EQ(f.hero->hp, 100);
         EXPECT_EQ(f.hero->Armor, 0);
         EXPECT_EQ(f.heals, std::vector<game::SkillList>{{SkillID::HealNow}});
     }},
    {"HealHpAndArmorNow", SkillID::HealHpAndArmorNow, 0.0f, 0.0f, nullptr,
     [](GainFight& f) {
         EXPECT_EQ(f.hero->hp, 100);
         EXPECT_EQ(f.hero->Armor, 10);
         // One gain must show a heal and a repair, one of each, both credited to the same skill.
         EXPECT_EQ(f.heals, std::vector<game::SkillList>{{SkillID::HealHpAndArmorNow}});
         EXPECT_EQ(f.repairs, std::vector<game::SkillList>{{SkillID::HealHpAndArmorNow}});
     }},
    {"RefillAllPotionsNow", SkillID::RefillAllPotionsNow, 0.0f, 0.0f, [](GainFight& f) { f.Potions(3, 2); },
     [](GainFight&) { EXPECT_TRUE(game::PotionManager::Instance()->GetAllUsedPotions().empty()); }},
    {"RefillAndUpgradeAllPotionsNowStopsAtTheLastType", SkillID::RefillAndUpgradeAllPotionsNow, 0.0f, 0.0f,
     [](GainFight& f) {
         // The first of three potions is drunk, so the row tests refill and upgrade together.
         f.Potions(3, 1);
         // The third slot starts at the last type, where an upgrade has nowhere to go. Index 2
         // needs the three slots made just before.
         game::PotionManager::Instance()->GetAllPotions()[2]->potion->UpdatePotionType(
             PotionType::EnourmousHealingPlusPlus);
     },
     [](GainFight& f) {
         EXPECT_TRUE(game::PotionManager::Instance()->GetAllUsedPotions().empty());
         // The first two slots move up to MediumHealing, whether drunk or not, and the third keeps
         // its type.
         EXPECT_EQ(f.PotionTypes(), (std::vector<PotionType>{PotionType::MediumHealing, PotionType::MediumHealing,
                                                             PotionType::EnourmousHealingPlusPlus}));
     }},
    {"AddPotionSlot", SkillID::AddPotionSlot, 0.0f, 0.0f, [](GainFight& f) { f.Potions(1, 0); },
     [](GainFight& f) {
         EXPECT_EQ(game::PotionManager::Instance()->GetAllPotions().size(), 2u);
         EXPECT_EQ(f.newPotionSlotTexts, 1);
     }},
    {"AddPotionSlotWithEveryButtonTakenStillSaysSo", SkillID::AddPotionSlot, 0.0f, 0.0f,
     [](GainFight& f) {
         // Five unlocked slots and two added in battle are meant to take up the buttons, so the
         // gain finds none free.
         f.Potions(5, 0);
         game::PotionManager::Instance()->AddPotionSlotDuringBattle(SkillID::None);
         game::PotionManager::Instance()->AddPotionSlotDuringBattle(SkillID::None);
         // Drops the texts raised by the two additions above, leaving only the one the gain itself
         // causes.
         f.newPotionSlotTexts = 0;
     },
     [](GainFight& f) {
         // The size stays at kButtons, yet the text is shown once.
         EXPECT_EQ(game::PotionManager::Instance()->GetAllPotions().size(),
                   static_cast<size_t>(game::PotionManager::kButtons));
         EXPECT_EQ(f.newPotionSlotTexts, 1);
     }},
    {"DealDmgNowHitsTheWholeLevelAtOnce", SkillID::DealDmgNow, 3.0f, 0.0f,
     [](GainFight& f) { f.Place({2, 3, 4, 5, 6, 7, 8, 9, 14, 18, 22, 26}); },
     [](GainFight& f) {
         // All twelve fall from 50 to 47, including those at 22 and 26, which stand beyond
         // kOutOfSight.
         EXPECT_EQ(f.HPs(), std::vector<int>(12, 47));
         // A failed ASSERT leaves only this lambda; OnGain still runs the frames and its closing
         // check.
         ASSERT_EQ(f.hits.size(), 12u);
         for (const LandedHit& hit : f.hits) EXPECT_TRUE(hit.CreditedTo(SkillID::DealDmgNow));
     }},
    {"DealDmgNowCannotBeDodged", SkillID::DealDmgNow, 3.0f, 0.0f,
     [](GainFight& f) {
         f.Place({2});
         // With certain dodging of both kinds, a hit that could be dodged would leave the enemy at
         // 50 instead of 47.
         f.enemies[0]->dodgeChanceMelee = f.enemies[0]->dodgeChanceRanged = 100.0f;
     },
     [](GainFight& f) { EXPECT_EQ(f.HPs(), std::vector<int>{47}); }},
    {"DealDamageToAllEnemiesInSightNow", SkillID::DealDamageToAllEnemiesInSightNow, 4.9f, 0.0f,
     [](GainFight& f) { f.Place({2, 5, kOutOfSight}); },
     [](GainFight& f) { EXPECT_EQ(f.HPs(), (std::vector<int>{50, 50, 50})) << "queued"; },
     [](GainFight& f) { EXPECT_EQ(f.HPs(), (std::vector<int>{46, 46, 50})); }},
    {"StunAllMeleeNow", SkillID::StunAllMeleeNow, 3.0f, 0.0f,
     [](GainFight& f) {
         // The order gives the expected flags: melee in sight, archer, melee out of sight. The
         // third must be stunned too, so sight does not limit the skill.
         f.Place({2});
         f.Place({3}, EnemyKind::Archer);
         f.Place({kOutOfSight});
     },
     [](GainFight& f) { EXPECT_EQ(f.With(StatusEffectType::Stun), (std::vector<bool>{true, false, true})); }},
    {"StunAllRangeNow", SkillID::StunAllRangeNow, 4.0f, 0.0f,
     [](GainFight& f) {
         f.Place({2});
         // One archer stands in sight and one beyond it; both must be stunned and the melee enemy
         // before them must not.
         f.Place({3, kOutOfSight}, EnemyKind::Archer);
     },
     [](GainFight& f) { EXPECT_EQ(f.With(StatusEffectType::Stun), (std::vector<bool>{false, true, true})); }},
    {"StunAllRangeNowWithoutArchers", SkillID::StunAllRangeNow, 4.0f, 0.0f, [](GainFight& f) { f.Place({2, 3}); },
     [](GainFight& f) { EXPECT_EQ(f.CountWith(StatusEffectType::Stun), 0); }},
    {"Every10thEnemyWillInstaDieWithNine", SkillID::Every10thEnemyWillInstaDie, 0.0f, 0.0f,
     [](GainFight& f) { f.Place(std::vector<float>(9, 30.0f)); },
     [](GainFight& f) { EXPECT_EQ(f.HPs(), std::vector<int>(9, 50)); }},
    {"Every10thEnemyWillInstaDieWith25", SkillID::Every10thEnemyWillInstaDie, 0.0f, 0.0f,
     [](GainFight& f) { f.Place(std::vector<float>(25, 30.0f)); },
     [](GainFight& f) {
         std::vector<int> expected(25, 50);
         // The 10th and 20th enemies are at indexes 9 and 19. They are left with 1 HP, not killed,
         // and the last five make no further ten.
         expected[9] = expected[19] = 1;
         EXPECT_EQ(f.HPs(), expected);
     }},
    {"Every10thEnemyWillInstaDieCountsTheLivingOnly", SkillID::Every10thEnemyWillInstaDie, 0.0f, 0.0f,
     [](GainFight& f) {
         f.Place(std::vector<float>(11, 30.0f));
         // Killed before the gain, so the living are indexes 1 to 10.
         f.enemies[0]->KillMe();
     },
     [](GainFight& f) {
         // Index 9 is now only the ninth living enemy and is spared; index 10 is the tenth and
         // drops to 1. Counting the dead one would swap the two.
         EXPECT_EQ(f.enemies[9]->hp, 50);
         EXPECT_EQ(f.enemies[10]->hp, 1);
     }},
    {"FireMagicArrowsNow", SkillID::FireMagicArrowsNow, 3.0f, 5.9f,
     [](GainFight& f) { f.Place({2}); },
     [](GainFight& f) { EXPECT_TRUE(f.hits.empty()); },
     [](GainFight& f) {
         const auto on = f.HitsOn(f.enemies[0]);
         ASSERT_EQ(on.size(), 5u) << "Chance 5.9 fires 5 arrows";
         for (const LandedHit& hit : on) {
             // An arrow may do 2 or 3 damage with a value of 3, so both amounts are accepted.
             EXPECT_TRUE(hit.amount == 2.0f || hit.amount == 3.0f) << hit.amount;
             EXPECT_TRUE(hit.CreditedTo(SkillID::FireMagicArrowsNow));
         }
     }},
    {"DrainHpNow", SkillID::DrainHpNow, 4.0f, 0.0f, [](GainFight& f) { f.Place({2}); }, nullptr,
     [](GainFight& f) {
         // The 4 HP taken from the enemy, 50 to 46, go to the hero, 60 to 64.
         EXPECT_EQ(f.HPs(), std::vector<int>{46});
         EXPECT_EQ(f.hero->hp, 64);
     }},
    {"DrainHpNowWithNobodyInSight", SkillID::DrainHpNow, 4.0f, 0.0f, [](GainFight& f) { f.Place({kOutOfSight}); },
     nullptr,
     [](GainFight& f) {
         // With no target in sight nothing is taken, and the hero must not be healed for free.
         EXPECT_EQ(f.HPs(), std::vector<int>{50});
         EXPECT_EQ(f.hero->hp, 60);
     }},
    {"ExplodeOneRandomEnemyNow", SkillID::ExplodeOneRandomEnemyNow, 0.0f, 0.0f, [](GainFight& f) { f.Place({2}); },
     [](GainFight& f) { EXPECT_TRUE(f.enemies[0]->IsDeadOrDying()); }},
    {"ExplodeOneRandomEnemyNowWithNobodyInSight", SkillID::ExplodeOneRandomEnemyNow, 0.0f, 0.0f,
     [](GainFight& f) { f.Place({kOutOfSight}); }, [](GainFight& f) { EXPECT_TRUE(f.enemies[0]->IsAlive()); }},
    {"Mark2EnemiesForExplosionNowWithOneInSight", SkillID::Mark2EnemiesForExplosionNow, 2.0f, 0.0f,
     [](GainFight& f) { f.Place({2, kOutOfSight}); },
     [](GainFight& f) { EXPECT_EQ(f.With(StatusEffectType::ExplodeOnDeath), (std::vector<bool>{true, false})); }},
    {"Mark2EnemiesForExplosionNowMarksTwoOfThree", SkillID::Mark2EnemiesForExplosionNow, 2.0f, 0.0f,
     [](GainFight& f) { f.Place({2, 3, 4}); },
     [](GainFight& f) { EXPECT_EQ(f.CountWith(StatusEffectType::ExplodeOnDeath), 2); }},
    {"MarkSeveralForExplodeTakesTheWholeLevel", SkillID::MarkSeveralForExplode, 3.0f, 0.0f,
     [](GainFight& f) { f.Place({kOutOfSight, 25, 30}); },
     [](GainFight& f) { EXPECT_EQ(f.CountWith(StatusEffectType::ExplodeOnDeath), 3); }},
    {"MarkSeveralForExplodeMarksItsNumber", SkillID::MarkSeveralForExplode, 3.0f, 0.0f,
     [](GainFight& f) { f.Place({2, 15, 25, 35, 45}); },
     [](GainFight& f) { EXPECT_EQ(f.CountWith(StatusEffectType::ExplodeOnDeath), 3); }},
};
// clang-format on

std::string GainRowName(const ::testing::TestParamInfo<GainRow>& info) {
    // GoogleTest calls this once per row and puts the result at the end of the test's name.
    return info.param.name;
}

// Turns each row into a test of its own, so one can be run or fail alone.
INSTANTIATE_TEST_SUITE_P(Rows, InstantSkillRows, ::testing::ValuesIn(kRows), GainRowName);

// The set folds several rows of one skill into one entry. A skill added to kInstantSkills without
// a row, or a row for a skill outside that list, makes the comparison fail.
TEST(InstantSkillTable, EveryInstantSkillHasItsRows) {
    std::set<SkillID> covered;
    for (const GainRow& row : kRows) covered.insert(row.id);
    // GetGold's coins are tested with the loot.
    covered.insert(SkillID::GetGold);
    // BurstOfArrows's schedule has its own tests.
    covered.insert(SkillID::BurstOfArrows);
    // Seventeen skills have rows, and the two inserted by hand make 19.
    EXPECT_EQ(kInstantSkills.size(), 19u);
    EXPECT_EQ(covered, std::set<SkillID>(kInstantSkills.begin(), kInstantSkills.end()));
}

// ---- the timed parts -------------------------------------------------------------------------

class BurstOfArrowsFight : public GainFight {
public:
    // The pause flag is static and outlives the fixture. Clearing it here keeps a test that
    // stopped while paused from freezing the next one.
    void TearDown() override {
        game::PauseGame::IsGamePaused = false;
        GainFight::TearDown();
    }
    // The level-up pause as the panel holds it: the engine crawls, the game's clock does not.
    static void Pause(bool paused) {
        game::PauseGame::IsGamePaused = paused;
        // The scale is small but not zero, so frames still move engine time a little during the
        // pause.
        engine::Time::SetTimeScale(paused ? 1.0f / game::PauseGame::PauseGameModifer : 1.0f);
    }
    // Looks only at the first enemy, so a test must place one before calling it.
    size_t ArrowsLanded() const { return HitsOn(enemies[0]).size(); }
};

TEST_F(BurstOfArrowsFight, ThreeVolleysOfThreeInGameTimeAfterThePause) {
    Place({2});
    // The maximum is raised first so that the 1000 HP fit under it. Nine arrows of at most 3 take
    // 27, so the target outlives all volleys.
    enemies[0]->SetMaxHP(1000);
    enemies[0]->hp = 1000;
    Pause(true);
    Gain(SkillID::BurstOfArrows, 3.0f, 0.0f);
    // A minute of frames while the level-up panel is open.
    for (int i = 0; i < 3600; ++i) Step(kFrame);
    // If the paused minute counted towards the 5 second wait, arrows would have landed by now.
    EXPECT_EQ(ArrowsLanded(), 0u);
    Pause(false);

    Run(4.5);
    EXPECT_EQ(ArrowsLanded(), 0u) << "the first volley waits 5 seconds of game time";
    // Brings the time since the pause to 7.5 seconds: the volley is due at 5 and its arrows have
    // had time to land.
    Run(3.0);
    EXPECT_EQ(ArrowsLanded(), 3u);
    // The second waits 15 seconds after the first volley's last arrow.
    Run(13.0);
    // At 20.5 seconds the second volley is not yet in. Its 15 seconds run from the last arrow of
    // the first volley, not from the first one.
    EXPECT_EQ(ArrowsLanded(), 3u);
    Run(4.0);
    EXPECT_EQ(ArrowsLanded(), 6u);
    // Ends at 76.5 seconds, long enough for further volleys to show, so 9 also proves that the
    // burst stops after the third.
    Run(52.0);
    EXPECT_EQ(ArrowsLanded(), 9u);
    for (const LandedHit& hit : HitsOn(enemies[0])) {
        EXPECT_TRUE(hit.amount == 2.0f || hit.amount == 3.0f) << hit.amount;
        EXPECT_TRUE(hit.CreditedTo(SkillID::BurstOfArrows));
    }
}

TEST_F(BurstOfArrowsFight, NoArrowIsFiredOnceTheHeroIsDead) {
    Place({2});
    Gain(SkillID::BurstOfArrows, 3.0f, 0.0f);
    hero->hp = 0;
    // Longer than the whole schedule of the test above, so a volley that was merely late would
    // still be caught.
    Run(80.0);
    EXPECT_EQ(ArrowsLanded(), 0u);
}

// ---- guards ----------------------------------------------------------------------------------

TEST_F(GainFight, AnInstantSkillAlreadyOwnedDoesNotActAgain) {
    Gain(SkillID::HealNow);
    ASSERT_EQ(hero->hp, 100);
    // Away from the healed 100, so a second heal would be visible.
    hero->hp = 40;
    hero->ActivateSkill(Catalogue(SkillID::HealNow), false);
    EXPECT_EQ(hero->hp, 40);
}

TEST_F(GainFight, AnInstantSkillGainedOutsideALevelUpActsAsWell) {
    Place({2});
    hero->ActivateSkill(WithNumbers(SkillID::DealDmgNow, 5.0f, 0.0f), false);
    // The hit of 5 has landed with no frame run, the same as for a gain in a level-up.
    EXPECT_EQ(HPs(), std::vector<int>{45});
}

}  // namespace
}  // namespace skillfight
