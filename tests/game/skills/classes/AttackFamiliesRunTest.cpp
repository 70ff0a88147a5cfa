// A whole run of the first fight with every attack, damage, critical-hit and miss skill on the
// hero from the first frame: it plays to its end (the end chest or the hero's death) without an
// error in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/FightController.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLocation.h"
#include "game/skills/SkillFactory.h"
#include "game/skills/SkillsManager.h"
#include "tests/support/FightScenario.h"

namespace {

using game::SkillID;

// The skills of the four families.
const std::vector<SkillID> kFamilies = {
    // the attack cycle
    SkillID::FuryAttack, SkillID::CritHitsNextOpponent, SkillID::HitCarriesToNext, SkillID::EarlyFury,
    SkillID::KillingBlowHitsNext, SkillID::CritHitsAllOpponents, SkillID::HitDoesSmallDamageToBehind,
    SkillID::RandomHitInTheBack, SkillID::RandomAttack, SkillID::AttacksWithoutCritical,
    SkillID::FirstAttackAfterStopHitsThreeEnemies, SkillID::FirstAttackAlsoHitsNext, SkillID::KillingStrikeHitsAll,
    SkillID::MagicalArrowWhenReachingOpponent, SkillID::HittingEnemyBeforeTheyAttackHeals,
    SkillID::FirstAttackAfterStopHeals, SkillID::FirstAttackAfterStopRepairs, SkillID::EachHitCanHitNextEnemy,
    SkillID::KillingAttackHitsTwo, SkillID::Every10thHitHitsAll, SkillID::Every4thHitHitsAll,
    SkillID::AttackAfterStopAlsoHitsNext, SkillID::RiposteAfterAttack, SkillID::RiposteOnLowLifeEnemies,
    SkillID::RiposteFirstAttack, SkillID::ExecuteArcherAfterStopping, SkillID::AttackHitsAllOthersInstead,
    SkillID::Every5thAttackIsRiposte, SkillID::CriticalDmgAlsoHitsAnotherEnemy,
    SkillID::AttacksWitoutMissingWillDoThorns, SkillID::EveryXAttackHitsNextInstead,
    // damage
    SkillID::AttackSpeed, SkillID::DamageToBehindTheLine, SkillID::Undodgeable, SkillID::Frenzy, SkillID::BeeSting,
    SkillID::FirstBlowDamage, SkillID::Brawn, SkillID::DealArmorAsDamage, SkillID::FirstAttackAfterLevelLocation,
    SkillID::ImprovedHitEnemyBehindLines, SkillID::MissedAttackWillIncreaseDmgNext,
    SkillID::ConsecutiveAttacksDealMoreDamage, SkillID::ExtraDamageAfterPotion,
    SkillID::HavingArmorIncreasesDamage, SkillID::IncreaseMaxDMG2, SkillID::IncreaseMaxDMG3,
    SkillID::MinDamageEqualMaxDamage, SkillID::DrainWhenHittingInTheBack, SkillID::StunInTheBack,
    SkillID::NoArmorIncreaseDmg, SkillID::OwnedSkillGiveDmg, SkillID::DamageToEnemiesInBackDoubled,
    SkillID::DamageDrainsFromRandomInBack,
    // critical hits
    SkillID::CritChance, SkillID::CritDamage, SkillID::FirstBlowCrit, SkillID::MassiveBlow, SkillID::HealingCrits,
    SkillID::EnoughIsEnough, SkillID::CriticalHitHealsArmor, SkillID::CriticalHitDamageDoubled,
    SkillID::CriticalPotionRefill, SkillID::CritInRowWillHeal, SkillID::CritHitAlsoDealsArmorAsDamage,
    SkillID::AttackAfterCritIsHigherCritChance, SkillID::CriticalHitInstaKill, SkillID::FirstAttackIsCritical,
    SkillID::AlwaysCritAfterDodge, SkillID::MagicalArrowWhenCritical, SkillID::CriticalHitStuns,
    SkillID::NextHitsAreCritical, SkillID::HavingNoArmorRaisesCrit, SkillID::CriticalHitHasChanceToExplodeEnemy,
    SkillID::HavingNoArmorIncreasesCritDmg, SkillID::InstaKillCritical, SkillID::CriticalHitsStunAllEnemies,
    SkillID::CriticalHitsAddArmorAsDamageTimes2, SkillID::EveryThirdCiriticalDoesExtraDamage,
    SkillID::IncreaseCritChanceOnArchers, SkillID::CriticalHitsCanIncreaseMaxHp,
    // misses and hits taken
    SkillID::ThornWhenMissingEnemy, SkillID::MissingAttackWillCritBehindLines, SkillID::MissesHitsNextEnemy,
    SkillID::FailingToDodgeArrowsHealAll, SkillID::MissEnemyRepairs, SkillID::MissingDoesCounterAttack,
    SkillID::IfAttackKillsItCanHitEnemyInstead, SkillID::EveryFourthHitTakenRepairs,
    SkillID::EveryFifthHitTakenHeals};

class AttackFamiliesRun : public testsupport::FightScenarioTest {};

TEST_F(AttackFamiliesRun, TheFirstFightPlaysToItsEndWithEverySkillOnTheHero) {
    ASSERT_EQ(kFamilies.size(), 90u);
    ASSERT_TRUE(fight.Start({}));
    game::FightController* controller = fight.Controller();
    game::BattleCharacter* hero = game::BattleCharacter::Hero();
    ASSERT_NE(hero, nullptr);
    for (SkillID id : kFamilies) hero->ActivateSkill(game::SkillFactory::GetSkill(id), true);
    ASSERT_EQ(game::SkillsManagerBackend::BoundManager()->GetAllActiveSkills().size(), kFamilies.size());
    const engine::GameObject* chest = fight.ActiveLevel()->EndChest.Get();
    ASSERT_NE(chest, nullptr);
    const float roadEnd = chest->transform().position().x;
    fight.Log().Clear();

    // The player presses "continue" at every stop.
    const bool ended = fight.RunUntil(
        [&] {
            if (controller->IsRunDone() || !hero->IsAlive()) return true;
            if (hero->transform().position().x > roadEnd + 1.0f) return true;
            game::LevelLocation* stop = controller->activeLeveLocationEvent.Get();
            if (controller->IsStoppedAtLocation && !controller->OpponentInFront() && stop) stop->OnPressContinue();
            return false;
        },
        900.0);
    EXPECT_TRUE(ended) << "the run is still going after 15 minutes, the hero at x "
                       << hero->transform().position().x;
    std::vector<std::string> errors;
    for (const auto& line : fight.Log().Lines()) {
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    }
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << (errors.empty() ? "" : errors[0]);
}

}  // namespace
