// What keeps the attack, damage, critical and miss skills from crediting twice, looping or
// showing one number while using another: the order of special attacks, deaths processed once,
// skills that do not set themselves off again, queued hits on enemies that died meanwhile, and
// the numbers of the descriptions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/skills/classes/SkillActions.h"
#include "tests/game/skills/classes/SkillFightFixture.h"

namespace skillfight {
namespace {

using game::AttackType;

// Pits skills that could set each other off, count twice or fire after a death against one another
// in a real fight. A test gives the hero skills with stated values, chances and counts, lines up
// enemies, then plays a strike or a hand-built damage record and compares HP, armor, skill counts
// and the recorded hits. Tests that loop over cases tear the fight down and set it up again, so
// nothing of one case reaches the next through the hero or the enemies. The counting skill belongs
// to the fixture and outlasts those rounds.
class SkillGuards : public SkillFightTest {
protected:
    // A stand-in for a kill skill that counts how often an enemy's death runs its kill hooks.
    class CountingKillSkill : public game::Skill {
    public:
        CountingKillSkill() : Skill(SkillID::TrippleRageEveryFourthEnemy) {}
        void PerformSkill(game::BattleContext&) override { ++deaths; }
        int deaths = 0;
    };

    CountingKillSkill& CountDeaths() {
        // The loop variable is a reference to the pointer in the list, so the assignment swaps the
        // catalogue entry itself. The swap comes before AddActiveSkill, so the id already leads to
        // the counting skill in AllSkills when it is made active.
        for (game::Skill*& skill : manager->AllSkills) {
            if (skill->ID == SkillID::TrippleRageEveryFourthEnemy) skill = &kills;
        }
        manager->AddActiveSkill(SkillID::TrippleRageEveryFourthEnemy, true);
        // The counter is a fixture member that SetUp does not touch. Without this reset the second
        // case of a looping test would start at the first case's 1 and end at 2.
        kills.deaths = 0;
        return kills;
    }

    // AllSkills holds the bare address of this object after CountDeaths, so it has to be a member
    // and not a local of that method.
    CountingKillSkill kills;
};

// When several special attacks are due on one strike, the last one applied decides type and
// modifier, and the bonuses do not add up: 10 damage with modifier 1 makes 20, so 50 HP become 30
// and 24 become 4. With both bonuses added it would be 30 damage. The ids do add up, in the order
// the skills were applied.
TEST_F(SkillGuards, SpecialAttacksOverwriteEachOtherInOrderAndEveryIdStaysOnTheHit) {
    struct Case {
        const char* name;
        std::vector<SkillID> owned;
        std::function<void(SkillGuards&)> prepare;
        AttackType type;
        float modifier;
        int opponentHP;
        game::SkillList credited;
    };
    const std::vector<Case> cases = {
        {"the fifth attack of both: the riposte, after the fury, wins",
         {SkillID::FuryAttack, SkillID::Every5thAttackIsRiposte},
         [](SkillGuards& f) {
             // Four attacks already counted make the coming strike the fifth for both skills at
             // once.
             f.Catalogue(SkillID::FuryAttack).Count = 4;
             f.Catalogue(SkillID::Every5thAttackIsRiposte).Count = 4;
         },
         AttackType::StabAttack,
         1.0f,
         30,
         {SkillID::FuryAttack, SkillID::Every5thAttackIsRiposte}},
        {"a low-life riposte replaces an early fury",
         {SkillID::EarlyFury, SkillID::RiposteOnLowLifeEnemies},
         [](SkillGuards& f) { f.enemies[0]->hp = 24; },
         AttackType::StabAttack,
         1.0f,
         4,
         {SkillID::EarlyFury, SkillID::RiposteOnLowLifeEnemies}},
        {"a fury replaces an armed counter",
         {SkillID::FuryAttack, SkillID::RiposteAfterAttack},
         [](SkillGuards& f) {
             f.Catalogue(SkillID::FuryAttack).Count = 4;
             // The counter is armed before the strike, which is why its id stands first in the
             // credited list although the fury then overwrites the attack type.
             f.hero->CharacterBehaviour->DoStabAttack(SkillID::RiposteAfterAttack, 1.0f);
             f.hero->CharacterBehaviour->OnAttackDone();
             f.Hold();
         },
         AttackType::FuryAttack,
         1.0f,
         30,
         {SkillID::RiposteAfterAttack, SkillID::FuryAttack}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each case closes the open fight before it
        // starts its own. The TearDown after the test closes the last one.
        TearDown();
        SetUp();
        for (SkillID id : c.owned) Give(id, 1.0f, 100.0f);
        // The counter of the last case must not arm a second one.
        Catalogue(SkillID::RiposteAfterAttack).Chance = 0.0f;
        Line(1);
        // Has to follow Line, because the low-life case writes the HP of enemies[0].
        c.prepare(*this);
        const game::AttackData used = Strike();
        EXPECT_EQ(used.AttackType, c.type);
        EXPECT_FLOAT_EQ(used.specialAttackModifier, c.modifier);
        EXPECT_EQ(enemies[0]->hp, c.opponentHP);
        const auto on = HitsOn(enemies[0]);
        // Stops the test before on[0] is read from an empty list, and shows that two due skills
        // still make a single hit.
        ASSERT_EQ(on.size(), 1u);
        EXPECT_EQ(on[0].skills, c.credited);
    }
}

// Asks a separate archer behaviour for its special attack without any damage being dealt. Both
// skills are due, yet the data keeps type Ranged and modifier 1 and carries no id. The fury's
// count stays at 4, so the attack is not even counted towards the next fury.
TEST_F(SkillGuards, TheArcherHeroMakesNoFuryNorStab) {
    Give(SkillID::FuryAttack, 1.0f).Count = 4;
    Give(SkillID::EarlyFury, 1.0f, 100.0f);
    game::Enemy* opponent = Line(0);
    game::ArcherCharacterBehaviour archer;
    game::AttackData data;
    archer.SetSpecialAttackData(data, opponent);
    EXPECT_EQ(data.AttackType, AttackType::Ranged);
    EXPECT_FLOAT_EQ(data.specialAttackModifier, 1.0f);
    EXPECT_TRUE(data.skillIdsInUse.empty());
    EXPECT_EQ(Count(SkillID::FuryAttack), 4);
}

// The skill kills the enemy while the hit that set it off is still being worked through, so the
// death could be processed by both. The opponent stands alone, which means that any count above 1
// is the same death seen twice.
TEST_F(SkillGuards, AnEnemyKilledInsideAHitDiesOnce) {
    struct Case {
        const char* name;
        SkillID id;
        int count;
    };
    for (const Case& c : {Case{"executed by a critical hit", SkillID::CriticalHitInstaKill, 0},
                          Case{"exploded by a critical hit", SkillID::CriticalHitHasChanceToExplodeEnemy, 0},
                          Case{"the eighth critical hit takes all its HP", SkillID::InstaKillCritical, 7}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        CountingKillSkill& counted = CountDeaths();
        // A count of 7 makes this strike's critical hit the eighth. The other two skills start at
        // 0 and rely on the chance of 100.
        Give(c.id, 0.0f, 100.0f).Count = c.count;
        hero->criticalHitChanceBase = 100.0f;
        game::Enemy* opponent = Line(0);
        Strike();
        // Strike has already run two seconds; two more give a late second death time to show up in
        // the count.
        Run(2.0);
        EXPECT_FALSE(opponent->IsAlive());
        EXPECT_EQ(counted.deaths, 1);
    }
}

// Calls the skill directly with a hit that carries the skill's own id, as one of its extra hits
// would. The skill has to recognise the id and send nothing, or each kill by an extra hit could
// send further ones down the line.
TEST_F(SkillGuards, AKillingAttackThatTheSkillSentItselfSendsNoMore) {
    Give(SkillID::KillingAttackHitsTwo);
    game::Enemy* opponent = Line(2);
    // Sets the HP directly, so the opponent counts as killed without a strike that would bring
    // skills of its own into play.
    opponent->hp = 0;
    game::Damage sent(hero, game::DamageType::Normal, 10.0f, SkillID::KillingAttackHitsTwo);
    game::DamageResult result(sent);
    game::BattleContext context;
    context.enemy = opponent;
    context.damage = &sent;
    context.damageResult = &result;
    game::SkillChecker::PerformSkillIfPlayerHasIt(SkillID::KillingAttackHitsTwo, context);
    Run(2.0);
    EXPECT_EQ(enemies[1]->hp, 50);
    EXPECT_EQ(enemies[2]->hp, 50);
}

// Two bonuses of 1 are added to the base and not multiplied with each other: 10 x (1 + 1 + 1) =
// 30, which leaves 20 of 50 HP. Doubling twice would leave 10.
TEST_F(SkillGuards, AHitMultipliedBehindTheLineIsNotMultipliedAgain) {
    Give(SkillID::DamageToBehindTheLine, 1.0f);
    Give(SkillID::ImprovedHitEnemyBehindLines, 1.0f);
    Line(2);
    game::Damage fresh(hero, game::DamageType::Normal, 10.0f);
    enemies[1]->TakeDamage(fresh);
    EXPECT_EQ(enemies[1]->hp, 20);
    // The same record passes on to the next enemy behind the line, its ids on it.
    game::Damage passedOn = game::Damage::CopyOf(fresh);
    // Puts the amount back to 10, so the 40 HP left below can only mean that no bonus was applied
    // to a record already carrying the ids.
    passedOn.Amount = 10.0f;
    enemies[2]->TakeDamage(passedOn);
    EXPECT_EQ(enemies[2]->hp, 40);
}

TEST_F(SkillGuards, ADrainDoesNotDrainAgainAndDrainsSettingEachOtherOffComeToAnEnd) {
    Give(SkillID::DrainWhenHittingInTheBack, 1.0f);
    Line(2);
    StrikeAt(*enemies[1]);
    int drains = 0;
    // Counts over the hits on all enemies, because a repeated drain could land on a different one
    // than the first.
    for (const LandedHit& hit : hits) drains += hit.CreditedTo(SkillID::DrainWhenHittingInTheBack) ? 1 : 0;
    EXPECT_EQ(drains, 1) << "the drain of an enemy behind the line drains nobody else";
    EXPECT_EQ(hero->hp, 61);

    // Each skill's drain sets the other off; every drain takes a point, so the chain ends at the
    // latest when the enemies run out.
    Give(SkillID::DamageDrainsFromRandomInBack, 1.0f, 100.0f);
    // The fourth enemy brings the line to 4 x 6 = 24 HP, which bounds how many one-point drains
    // can follow each other.
    AddEnemy(4.0f);
    for (game::Enemy* enemy : enemies) enemy->hp = 6;
    // DoDamage alone leaves the chain in the queue for DrainQueue to watch. Its limit of 120
    // seconds turns an endless chain into a failed test instead of a hang.
    hero->CharacterBehaviour->DoDamage(*enemies[1]);
    EXPECT_TRUE(DrainQueue(120.0));
}

// The carried hit waits in the queue when its target dies. When its turn comes it must neither
// land nor raise the enemy's number of landed attacks.
TEST_F(SkillGuards, AQueuedHitOnAnEnemyThatDiedMeanwhileIsDroppedWithItsEffect) {
    Give(SkillID::HitCarriesToNext, 0.0f, 100.0f);
    game::Enemy* opponent = Line(1);
    game::Enemy* behind = enemies[1];
    // Strike would run two seconds and let the carried hit land before the next line can kill its
    // target.
    hero->CharacterBehaviour->DoDamage(*opponent);
    behind->ReduceHp(50);
    Run(2.0);
    EXPECT_TRUE(HitsOn(behind).empty());
    EXPECT_EQ(behind->NumberOfLandedAttacksOnEnemy, 0);
}

// The opponent's dodge doubles the 10 damage for the next enemy, and the carrying skill then works
// with that doubled amount: 50 - 20 - 20 = 10. Had it kept the original 10, 20 HP would be left.
TEST_F(SkillGuards, AMissedHitDoubledByTheMissIsWhatTheRestOfTheAttackSees) {
    Give(SkillID::MissesHitsNextEnemy);
    Give(SkillID::HitCarriesToNext, 0.0f, 100.0f);
    Line(1);
    enemies[0]->dodgeChanceMelee = 100.0f;
    Strike();
    // 20 from the miss itself and 20 carried by the attack after it.
    EXPECT_EQ(enemies[0]->hp, 50);
    EXPECT_EQ(enemies[1]->hp, 10);
}

// AddEnemy sets the dodge chances to 0, so the miss comes from the skill alone. The other enemy
// takes the 10 damage, and the missed opponent still takes the 3 of the thorn skill.
TEST_F(SkillGuards, AForcedMissIsAMissForTheMissSkills) {
    Give(SkillID::AttackHitsAllOthersInstead, 0.0f, 100.0f);
    Give(SkillID::ThornWhenMissingEnemy, 3.0f);
    Line(1);
    Strike();
    EXPECT_EQ(enemies[0]->hp, 47);
    EXPECT_EQ(enemies[1]->hp, 40);
}

// Every skill given besides the execution would hit the enemies behind if the strike counted as a
// killing blow or a landed attack. The count of 3 puts the fourth hit one landed attack away, so
// staying at 3 shows that none was counted.
TEST_F(SkillGuards, AnExecutedArchersHitKillsNobodyElse) {
    Give(SkillID::ExecuteArcherAfterStopping);
    Give(SkillID::KillingBlowHitsNext);
    Give(SkillID::KillingStrikeHitsAll, 1.0f);
    Give(SkillID::KillingAttackHitsTwo);
    Give(SkillID::Every4thHitHitsAll).Count = 3;
    Line(2, 50, game::EnemyKind::Archer);
    Strike();
    EXPECT_FALSE(enemies[0]->IsAlive());
    EXPECT_EQ(enemies[1]->hp, 50);
    EXPECT_EQ(enemies[2]->hp, 50);
    EXPECT_EQ(Count(SkillID::Every4thHitHitsAll), 3) << "no landed attack";
}

// After 19 hits the counters stand at 19 mod 4 = 3 and 19 mod 5 = 4, so the twentieth completes
// both. Each skill turns the 7 damage into its own gain, HP 60 to 67 and armor 0 to 7, and both
// counters start again at 0.
TEST_F(SkillGuards, OnTheTwentiethMeleeHitTheHeroHealsAndRepairsAndTakesNothing) {
    Give(SkillID::EveryFourthHitTakenRepairs).Count = 3;
    Give(SkillID::EveryFifthHitTakenHeals).Count = 4;
    Line(0);
    game::Damage hit(enemies[0], game::DamageType::Normal, 7.0f);
    hero->TakeDamage(hit);
    EXPECT_EQ(hero->hp, 67);
    EXPECT_EQ(hero->Armor, 7);
    EXPECT_EQ(Count(SkillID::EveryFourthHitTakenRepairs), 0);
    EXPECT_EQ(Count(SkillID::EveryFifthHitTakenHeals), 0);
}

// Both counters are one hit short and 7 damage is lethal at 5 HP, so all three skills would act on
// an ordinary hit. The undodgeable flag keeps them out: the hero dies, the attacker keeps its HP
// and the counts stay.
TEST_F(SkillGuards, AnUndodgeableHitOnTheHeroIsNeitherCountedNorRedirected) {
    Give(SkillID::EveryFourthHitTakenRepairs).Count = 3;
    Give(SkillID::EveryFifthHitTakenHeals).Count = 4;
    Give(SkillID::IfAttackKillsItCanHitEnemyInstead, 0.0f, 100.0f);
    Line(0);
    hero->hp = 5;
    game::Damage hit(enemies[0], game::DamageType::Normal, 7.0f);
    hit.IsUndodgeAble = true;
    hero->TakeDamage(hit);
    Run(2.0);
    EXPECT_FALSE(hero->IsAlive());
    EXPECT_EQ(enemies[0]->hp, 50);
    EXPECT_EQ(Count(SkillID::EveryFourthHitTakenRepairs), 3);
    EXPECT_EQ(Count(SkillID::EveryFifthHitTakenHeals), 4);
}

TEST_F(SkillGuards, ALethalHitWithNobodyInSightStillSparesTheHero) {
    Give(SkillID::IfAttackKillsItCanHitEnemyInstead, 0.0f, 100.0f);
    Line(0);
    hero->hp = 5;
    game::Enemy* attacker = enemies[0];
    // Moves the only enemy out of sight, so the redirected hit has no target. The hero is spared
    // all the same, and the hit does not fall back on the attacker.
    attacker->transform().SetPosition({50.0f, 0.0f, 0.0f});
    game::Damage hit(attacker, game::DamageType::Normal, 7.0f);
    hero->TakeDamage(hit);
    Run(2.0);
    EXPECT_EQ(hero->hp, 5);
    EXPECT_EQ(attacker->hp, 50);
}

TEST(SkillNumbers, ThePercentShownIsThePercentUsed) {
    struct Case {
        float fraction;
        int percent;
    };
    // 0.29f and 0.57f are stored slightly below their decimal values, so simply cutting off the
    // product with 100 could show 28 and 56. Half a percent still gives 0.
    for (const Case& c : {Case{0.1f, 10}, Case{0.14f, 14}, Case{0.16f, 16}, Case{0.29f, 29}, Case{0.57f, 57},
                          Case{0.1f + 0.02f * 3.0f, 16}, Case{1.0f, 100}, Case{0.005f, 0}}) {
        EXPECT_EQ(game::skillactions::WholePercent(c.fraction), c.percent) << c.fraction;
    }
    // The amount is widened to double, which keeps the float's small error in the product: 20 x
    // 0.35f is just under 7 and must still count as 7. A real fraction is dropped, so 3 x 0.5
    // gives 1.
    for (const auto& [amount, fraction, part] : {std::tuple{20.0f, 0.35f, 7}, std::tuple{10.0f, 0.7f, 7},
                                                 std::tuple{10.0f, 2.2f, 22}, std::tuple{3.0f, 0.5f, 1}}) {
        EXPECT_EQ(game::skillactions::WholePart(static_cast<double>(amount) * fraction), part)
            << amount << " x " << fraction;
    }
    struct Share {
        float percent;
        int whole;
        int part;
    };
    // Parts are cut down to whole numbers: 10 percent of 33 is 3.3 and gives 3.
    for (const Share& s : {Share{12.0f, 50, 6}, Share{70.0f, 10, 7}, Share{10.0f, 33, 3},
                           Share{14.0f, 150, 21}, Share{0.0f, 80, 0}}) {
        EXPECT_EQ(game::skillactions::PercentOf(s.percent, s.whole), s.part)
            << s.percent << " of " << s.whole;
    }
}

// Builds the value of each level from base and upgrade and compares two conversions of it, the
// percent of the shared helper and the text of the description. No attack is played.
TEST_F(SkillGuards, TheAttackSpeedTextShowsTheDescriptionsNumberAtEveryCardLevel) {
    game::Skill& skill = Catalogue(SkillID::AttackSpeed);
    for (int level = 0; level <= 5; ++level) {
        skill.Value = skill.BaseValue + skill.UpgradeValue * static_cast<float>(level);
        EXPECT_EQ(std::to_string(game::skillactions::WholePercent(skill.Value)),
                  skill.GetValueForDescription())
            << level;
    }
}

}  // namespace
}  // namespace skillfight
