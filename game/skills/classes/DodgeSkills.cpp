/*
 * Implements what happens around the hero's dodges. Most PerformSkill methods answer a dodge that
 * has already happened: they heal, repair, stun, drain, fire an arrow or hit back, mostly through
 * the shared skillactions helpers. DodgeNextAttacksSkill works the other way round and turns a hit
 * into a dodge by writing to the damage result. Skills that need several dodges keep their
 * progress in their own Count, so two of them never share a tally. The classes with nothing but a
 * constructor supply numbers to the dodge chances or to status effects.
 */
#include "game/skills/classes/DodgeSkills.h"

#include "game/battle/BattleActs.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/CharacterBehaviour.h"
#include "game/battle/Enemy.h"
#include "game/battle/Battlefield.h"
#include "game/battle/PotionManager.h"
#include "game/common/RandomHelper.h"
#include "game/battle/EnemyRegistry.h"
#include "game/battle/SkillChecker.h"
#include "game/skills/classes/SkillActions.h"

namespace game {
namespace {

using namespace skillactions;

// Counts a dodge in the skill's counter; true (and the counter back at 0) on the `every`-th.
bool CountTo(Skill& skill, int every) {
    // The count is raised before the test, so the current dodge is included. With `every` at 2,
    // the first call leaves 1 and returns false, the second reaches 2, resets to 0 and returns
    // true, and the third starts again at 1. Testing with < means a count already past the limit
    // still pays out.
    skill.AddCount(1);
    if (skill.Count < every) return false;
    skill.ResetCount();
    return true;
}

}  // namespace

DodgeSkill::DodgeSkill() : Skill(SkillID::Dodge) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::DodgeBuff;
}

CounterAttackSkill::CounterAttackSkill() : Skill(SkillID::CounterAttack) {}
std::string CounterAttackSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void CounterAttackSkill::PerformSkill(BattleContext&) {
    ArmCounterAttack(ID, Value);
}

RangedDodgeSkill::RangedDodgeSkill() : Skill(SkillID::RangedDodge) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::DodgeBuff;
}
void RangedDodgeSkill::OnActivateSkill() {
    // Shows the gain on screen and changes no chance. Value goes out as it stands, without the
    // WholePercent step that AttackSpeedSkill uses.
    if (BattleCharacter* hero = Hero())
        BattleInterface::Get().ShowIncreaseRangedDodge(*hero, Value, SkillList{ID});
}

MeleeDodgeSkill::MeleeDodgeSkill() : Skill(SkillID::MeleeDodge) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::DodgeBuff;
}
void MeleeDodgeSkill::OnActivateSkill() {
    if (BattleCharacter* hero = Hero())
        BattleInterface::Get().ShowIncreaseMeleeDodge(*hero, Value, SkillList{ID});
}

DodgeSeveralTimesWillHealSkill::DodgeSeveralTimesWillHealSkill() : Skill(SkillID::DodgeSeveralTimesWillHeal) {
    UseSkillDisplayTextCounter = true;
}
void DodgeSeveralTimesWillHealSkill::PerformSkill(BattleContext&) {
    // Heals on each second counted dodge. This code does not look at hits taken in between.
    if (CountTo(*this, 2)) HealHero(GetValueAsInt(), ID);
}

DodgeWillHitEnemyBehindSkill::DodgeWillHitEnemyBehindSkill() : Skill(SkillID::DodgeWillHitEnemyBehind) {}
// The id is added before the damage is passed on, so the next enemy receives a hit already marked
// with this skill. The mark is made on the context's own damage object, and it stays there even
// when there is no battlefield.
void DodgeWillHitEnemyBehindSkill::PerformSkill(BattleContext& context) {
    if (!context.damage) return;
    // The enemy's own hit, with its amount of now, goes on to the next enemy.
    context.damage->AddSkillsAffecting(ID);
    if (Battlefield* fight = Fight()) fight->DealDamageToEnemyBehindEnemyWeAreFighting(*context.damage);
}

DodgeFirstAttackSkill::DodgeFirstAttackSkill() : Skill(SkillID::DodgeFirstAttack) {}

DodgeHealsSkill::DodgeHealsSkill() : Skill(SkillID::DodgeHeal) {}
void DodgeHealsSkill::PerformSkill(BattleContext&) {
    HealHero(GetValueAsInt(), ID);
}

HighDodgeWhenLowHpSkill::HighDodgeWhenLowHpSkill() : Skill(SkillID::HighDodgeWhenLowHP) {}

DodgingPotionRefillSkill::DodgingPotionRefillSkill() : Skill(SkillID::DodgingPotionRefill) {}
void DodgingPotionRefillSkill::PerformSkill(BattleContext&) {
    // The roll goes through SkillChecker by id instead of using Chance directly as
    // DodgeCanExplodeEnemySkill does.
    if (!SkillChecker::RollForSkill(ID)) return;
    if (PotionManager* potions = PotionManager::Instance()) potions->RefillRandomPotion({ID}, false);
}

FullArmorDodgeSkill::FullArmorDodgeSkill() : Skill(SkillID::FullArmorDodge) {}

DodgingHitsAllSkill::DodgingHitsAllSkill() : Skill(SkillID::DodgingHitsAll) {}
void DodgingHitsAllSkill::PerformSkill(BattleContext&) {
    const EnemyRegistry* registry = EnemyRegistry::Current();
    if (!registry) return;
    for (Enemy* enemy : registry->GetEnemiesWithinDistanceInBehind()) {
        // Builds a new hit for each enemy, so the enemies do not share one damage object. The hits
        // are queued instead of being dealt inside the loop.
        enemy->QueueTakeDamage(HeroHit(DamageType::Normal, Value, ID), PlayOnTarget({ParticleType::HitAll}));
    }
}

DodgeTwiceInRowWillHealFullySkill::DodgeTwiceInRowWillHealFullySkill()
    : Skill(SkillID::DodgeTwiceInRowWillHealFully) {
    UseSkillDisplayTextCounter = true;
}
void DodgeTwiceInRowWillHealFullySkill::PerformSkill(BattleContext&) {
    // The counter is back at 0 before the hero is looked up, so the pair of dodges is used up even
    // if there is no hero to heal.
    if (!CountTo(*this, 2)) return;
    if (BattleCharacter* hero = Hero()) hero->HealFully(ID);
}

DodgeNextAttacksSkill::DodgeNextAttacksSkill() : Skill(SkillID::DodgeNextAttacks) {
    UseSkillDisplayTextCounter = true;
}
// All three conditions come before the charge is spent, so a call without damage or result costs
// nothing. The dodge takes effect through WasDodged, which the owner of the result reads
// afterwards.
void DodgeNextAttacksSkill::PerformSkill(BattleContext& context) {
    if (Count <= 0 || !context.damage || !context.damageResult) return;
    // A charge is spent even on a hit another skill dodged already.
    RemoveCount(1);
    context.damageResult->WasDodged = true;
    context.damage->AddSkillsAffecting(ID);
    battlefx::ParticleOnHero(ParticleType::Dodge);
}
void DodgeNextAttacksSkill::OnActivateSkill() {
    // Adds to the charges still left. With a value of 3 the next three hits are dodged and the
    // fourth finds Count at 0; gaining 3 more while one is left gives 4.
    AddCount(GetValueAsInt());
}

HavingArmorIncreasesDodgeSkill::HavingArmorIncreasesDodgeSkill()
    : Skill(SkillID::HavingArmorIncreasesDodge) {}

MagicalArrorWhenDodgeSkill::MagicalArrorWhenDodgeSkill() : Skill(SkillID::MagicalArrorWhenDodge) {}
void MagicalArrorWhenDodgeSkill::PerformSkill(BattleContext&) {
    FireHelpingArrow(ID, 2, GetValueAsInt());
}

DodgeStunsSkill::DodgeStunsSkill() : Skill(SkillID::DodgeStuns) {}
void DodgeStunsSkill::PerformSkill(BattleContext& context) {
    // The attacker can be missing from the context, and then nobody is stunned.
    if (context.enemy) context.enemy->StunEnemy(GetValueAsInt(), ID, true);
}

DodgeDrainsLifeSkill::DodgeDrainsLifeSkill() : Skill(SkillID::DodgeDrainsLife) {}
void DodgeDrainsLifeSkill::PerformSkill(BattleContext& context) {
    // A missing attacker is the drain's own logged error.
    if (BattleCharacter* hero = Hero()) hero->DrainHpFromEnemy(context.enemy, Value, ID);
}

HavingNoArmorRaisesDodgeSkill::HavingNoArmorRaisesDodgeSkill() : Skill(SkillID::HavingNoArmorRaisesDodge) {}

DodgingRangedRepairsSkill::DodgingRangedRepairsSkill() : Skill(SkillID::DodgingRangedRepairs) {}
// Does not test whether the dodge was ranged; that depends on the dodge hook that calls it.
void DodgingRangedRepairsSkill::PerformSkill(BattleContext&) {
    RepairHero(GetValueAsInt(), ID);
}

DoubleBaseRangedDodgeSkill::DoubleBaseRangedDodgeSkill() : Skill(SkillID::DoubleBaseRangedDodge) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::DodgeBuff;
}

EveryxDodgeIncreasesDmgSkill::EveryxDodgeIncreasesDmgSkill() : Skill(SkillID::EveryxDodgeIncreasesDmg) {
    UseSkillDisplayTextCounter = true;
}
void EveryxDodgeIncreasesDmgSkill::PerformSkill(BattleContext&) {
    // Dodges one to five only count. The sixth raises the maximum damage by the value and clears
    // the counter, so the twelfth raises it again and the bonuses add up.
    if (!CountTo(*this, 6)) return;
    if (BattleCharacter* hero = Hero()) hero->AddAccumalatedMaxDMG(GetValueAsInt(), ID);
}

RangedDodgeDoesCounterAttackSkill::RangedDodgeDoesCounterAttackSkill()
    : Skill(SkillID::RangedDodgeDoesCounterAttack) {}
std::string RangedDodgeDoesCounterAttackSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void RangedDodgeDoesCounterAttackSkill::PerformSkill(BattleContext&) {
    BattleCharacter* hero = Hero();
    // A shot can be dodged while the hero is not in a fight, and then no counter attack is armed.
    // The checks run from left to right, so a missing hero or behaviour is caught before
    // isFighting is read.
    if (hero && hero->CharacterBehaviour && hero->CharacterBehaviour->isFighting) ArmCounterAttack(ID, Value);
}

DodgeCanExplodeEnemySkill::DodgeCanExplodeEnemySkill() : Skill(SkillID::DodgeCanExplodeEnemy) {}
void DodgeCanExplodeEnemySkill::PerformSkill(BattleContext& context) {
    // The chance is rolled first, so a roll is made even when the context has no enemy.
    if (RandomHelper::Roll(Chance) && context.enemy) context.enemy->Explode(ID);
}

DodgeIntoDodgeSkill::DodgeIntoDodgeSkill() : Skill(SkillID::DodgeIntoDodge) {}

}  // namespace game
