/*
 * Implements the life of a status effect and builds the concrete kinds. StartEffect hands the
 * effect to TimedActionsHelper, whose callback runs RemoveEffect; StopTimer and StopFX serve
 * effects taken off before that. The kinds are mostly constructors that choose type, sprite,
 * duration and particle, and a duration of 0 makes the effect untimed. Fear and the deflects also
 * override ModifyIncomingDamage, where they rewrite the hit in place and note their skill on it.
 */
#include "game/battle/StatusEffect.h"

#include <utility>

#include "game/battle/BattleActs.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleParticleManager.h"
#include "game/battle/Being.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/SkillHelper.h"
#include "game/common/TimedActionsHelper.h"
#include "game/battle/SkillChecker.h"

namespace game {
namespace {

// Uses the existing helper or creates one on its own game object, so a countdown can start where
// there is none yet.
TimedActionsHelper& TimerHelper() {
    if (auto* helper = TimedActionsHelper::Instance()) return *helper;
    return *engine::GameObject::Create("TimedActionsHelper")->AddComponent<TimedActionsHelper>();
}

}  // namespace

// The parameters spell out game:: because the fields StatusEffectType and ParticleType hide the
// types of the same names inside the class.
StatusEffect::StatusEffect(game::StatusEffectType type, std::string sprite, int duration,
                           game::ParticleType particle, bool useOneConsistentFX)
    : StatusEffectType(type),
      Sprite(std::move(sprite)),
      Duration(duration),
      ParticleType(particle),
      UseOneConsistentFX(useOneConsistentFX) {}

void StatusEffect::ModifyIncomingDamage(Damage&) {}

void StatusEffect::PlayFX(Being& target) {
    if (ParticleType == game::ParticleType::None) return;
    FxObject = battlefx::Particle(ParticleType, &target);
}

// The effect must already be held by a shared_ptr, since shared_from_this throws otherwise.
void StatusEffect::StartEffect(Being& target) {
    CurrenDurationActiveEffect = Duration;
    // The callback holds only a weak reference to the effect and an engine reference to the
    // bearer, and checks both, so either may be gone when the time is up.
    engine::Ref<Being> owner = &target;
    std::weak_ptr<StatusEffect> self = weak_from_this();
    TimedActionsHelper& helper = TimerHelper();
    // Kept so that StopTimer goes to the helper that started this countdown and can tell when it
    // no longer exists.
    timerOwner_ = &helper;
    timer_ = helper.DoDelayedAction(shared_from_this(), [owner, self] {
        auto effect = self.lock();
        if (!effect) return;
        // The countdown is over: nothing is left to stop.
        effect->timer_ = {};
        if (Being* being = owner.Get()) effect->RemoveEffect(*being);
    });
}

void StatusEffect::RemoveEffect(Being& target) {
    // Only the effect the target carries now: an old countdown never cuts a new effect short.
    if (!target.beingStatusEffects || target.beingStatusEffects->Find(StatusEffectType) != this) return;
    // Without the flag the particle is left alone here.
    if (UseOneConsistentFX) StopFX();
    timer_ = {};
    SkillHelper::RemoveEffect(target, StatusEffectType);
    // Comes after the removal, so the target reacts once the effect has been taken off.
    target.OnRemoveEffect(StatusEffectType);
}

// Can be called twice or on an untimed effect: the empty handle skips the work, and a helper that
// is gone is not asked.
void StatusEffect::StopTimer() {
    if (timer_) {
        if (auto* helper = timerOwner_.Get()) helper->StopRoutine(timer_);
        timer_ = {};
    }
}

void StatusEffect::StopFX() {
    if (FxObject) BattleParticleManager::StopAndHide(FxObject.Get());
    // Dropping the reference makes a second call do nothing.
    FxObject = nullptr;
}

namespace effects {

FearStatusEffect::FearStatusEffect(float damageIncrease, std::string sprite, SkillID id)
    : StatusEffect(StatusEffectType::Fearful, std::move(sprite), 0, ParticleType::VulnerableFX),
      DamageIncrease(damageIncrease),
      ID(id) {}

// Multiplies, so a DamageIncrease of 1.5 turns a hit of 10 into 15, and 1 would leave it
// unchanged.
void FearStatusEffect::ModifyIncomingDamage(Damage& damage) {
    damage.Amount *= DamageIncrease;
    damage.AddSkillsAffecting(ID);
}

DeflectEffect::DeflectEffect(game::StatusEffectType type, std::string sprite, int duration, SkillID skill)
    : StatusEffect(type, std::move(sprite), duration, ParticleType::Deflect, true), Skill(skill) {}

// Zeroes the amount but keeps the hit itself, which goes on with the skill noted on it.
void DeflectEffect::ModifyIncomingDamage(Damage& damage) {
    damage.Amount = 0.0f;
    damage.AddSkillsAffecting(Skill);
}

FrenzyStatusEffect::FrenzyStatusEffect() : StatusEffect(StatusEffectType::Frenzy, "Skill_Frenzy") {}

HighDodgeWhenLowHP::HighDodgeWhenLowHP()
    : StatusEffect(StatusEffectType::HighDodgeWhenLowHP, "Skill_HighDodgeWhenLowHP", 0,
                   ParticleType::DodgeBuff) {}

FullArmorDodge::FullArmorDodge()
    : StatusEffect(StatusEffectType::FullArmorDodge, "Skill_FullArmorDodge", 0, ParticleType::DodgeBuff) {}

// The duration is read once, at construction; a skill value of 2.5 gives 2 seconds, as halves
// round to the even number.
DeflectAfterLevelUp::DeflectAfterLevelUp()
    : DeflectEffect(StatusEffectType::DeflectAfterLevelUp, "Skill_DeflectAfterLevelUp",
                    SkillChecker::GetSkillValueAsInt(SkillID::DeflectAfterLevelUp, nullptr, 0.0f),
                    SkillID::DeflectAfterLevelUp) {}

EnemyDamageBuff::EnemyDamageBuff(int damageIncrease)
    : StatusEffect(StatusEffectType::EnemyDamageBuff, "Skill_Muscle") {
    IsStackable = true;
    StackValue = damageIncrease;
}

// Shares its type with EnemyDamageBuff, so an enemy holds one or the other, and leaves IsStackable
// false.
EnemyBerserk::EnemyBerserk(int damageIncrease)
    : StatusEffect(StatusEffectType::EnemyDamageBuff, "EnemyBuff_Berserk") {
    StackValue = damageIncrease;
}

// The duration comes from the chance, which is answered even while the skill is inactive; the
// deflects read the value, which then falls back to 0 and gives an untimed effect.
IncreaseDmgAfterKill::IncreaseDmgAfterKill()
    : StatusEffect(StatusEffectType::IncreaseDmgAfterKill, "Skill_IncreaseDmgAfterKillingEnemy",
                   SkillChecker::GetSkillChanceAsInt(SkillID::IncreaseDmgAfterKillingEnemy)) {}

StunEffect::StunEffect(int duration) : StatusEffect(StatusEffectType::Stun, "stun_effect", duration) {}

ArmorIncreaseDamage::ArmorIncreaseDamage()
    : StatusEffect(StatusEffectType::ArmorIncreaseDamage, "Skill_HavingArmorIncreasesDamage") {}

ArmorIncreaseDodge::ArmorIncreaseDodge()
    : StatusEffect(StatusEffectType::ArmorIncreaseDodge, "Skill_HavingArmorIncreasesDodge", 0,
                   ParticleType::DodgeBuff) {}

HavingSkillsGiveDoubleMaxHP::HavingSkillsGiveDoubleMaxHP()
    : StatusEffect(StatusEffectType::HavingSkillsGiveDoubleMaxHP, "Skill_HavingSkillsGiveDoubleMaxHP", 0,
                   ParticleType::MaxHpBuff) {}

NoArmorIncreasesCritical::NoArmorIncreasesCritical()
    : StatusEffect(StatusEffectType::NoArmorIncreasesCritical, "Skill_HavingNoArmorRaisesCrit", 0,
                   ParticleType::CriticalChanceBuff) {}

NoArmorIncreasesDodge::NoArmorIncreasesDodge()
    : StatusEffect(StatusEffectType::NoArmorIncreasesDodge, "Skill_HavingNoArmorRaisesDodge", 0,
                   ParticleType::DodgeBuff) {}

NoArmorIncreasesDamage::NoArmorIncreasesDamage()
    : StatusEffect(StatusEffectType::NoArmorIncreasesDamage, "Skill_NoArmorIncreaseDmg") {}

NoArmorIncreasesCriticalDamage::NoArmorIncreasesCriticalDamage()
    : StatusEffect(StatusEffectType::NoArmorIncreasesCriticalDamage, "Skill_HavingNoArmorIncreasesCritDmg", 0,
                   ParticleType::CriticalDamageBuff) {}

ExplodeOnDeath::ExplodeOnDeath()
    : StatusEffect(StatusEffectType::ExplodeOnDeath, "Skill_OnSightCanMarkEnemyForExplosion") {}

DeflectAfterKill::DeflectAfterKill()
    : DeflectEffect(StatusEffectType::DeflectAfterKill, "Skill_DeflectAfterKill",
                    SkillChecker::GetSkillValueAsInt(SkillID::DeflectAfterKill, nullptr, 0.0f),
                    SkillID::DeflectAfterKill) {}

DeflectWhenDrinkingPotion::DeflectWhenDrinkingPotion()
    : DeflectEffect(StatusEffectType::DeflectWhenDrinkingPotion, "Skill_DrinkingPotionWillDeflect",
                    SkillChecker::GetSkillValueAsInt(SkillID::DrinkingPotionWillDeflect, nullptr, 0.0f),
                    SkillID::DrinkingPotionWillDeflect) {}

Undodgeable::Undodgeable() : StatusEffect(StatusEffectType::Undodgeable, "Skill_Undodgeable") {}

}  // namespace effects
}  // namespace game
