// Stun, explosion marks and explosions of a being.
#include <memory>

#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleParticleManager.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/EnemyRegistry.h"
#include "game/battle/Being.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/BeingStatusEffects.h"

namespace game {

void Being::StunEnemy(int seconds, SkillID ID, bool playSound) {
    // A dead being gets no sound, text or effect either.
    if (!IsAlive()) return;
    if (playSound) battlefx::Sound(AudioClipID::Stun, 0.25f);
    battlefx::Particle(ParticleType::GetStun, this);
    // Head first, then the blood point, then the being itself, so an anchor exists on every rig.
    engine::GameObject* anchor = head ? head.Get() : (bloodPosition ? bloodPosition.Get() : &gameObject());
    // The kept effect went back to its pool when the last stun ended; the pool may since have
    // handed it to another being, which then shows it: that one keeps it.
    const bool keptIsFree = stunEffect && (!stunEffect->activeSelf() || stunEffect->transform().parent() == &anchor->transform());
    if (!keptIsFree) {
        stunEffect = battlefx::Particle(ParticleType::IsStunned, this);
    } else {
        // Reattached and moved back to the anchor's origin, since the pooled effect may have been
        // elsewhere in between.
        stunEffect->transform().SetParent(&anchor->transform(), false);
        stunEffect->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        stunEffect->SetActive(true);
        if (auto* system = stunEffect->GetComponentInChildren<engine::ParticleSystem>(true)) system->Play();
    }
    BattleInterface::Get().ShowStunText(*this, SkillList{ID});
    // This replaces the pose on screen but does not cancel an attack's pending callback, which
    // still arrives on time.
    if (beingAnimationController) beingAnimationController->PlayIdleRelaxedAnimation();
    beingStatusEffects->AddEffect(std::make_shared<effects::StunEffect>(seconds));
}

void Being::MarkForExplosion(SkillID id, bool playSfx) {
    // The mark is nothing but this status effect; Explode looks it up later.
    beingStatusEffects->AddEffect(std::make_shared<effects::ExplodeOnDeath>());
    BattleInterface::Get().ShowMarkedText(*this, SkillList{id});
    battlefx::Particle(ParticleType::MarkEnemy, this);
    if (playSfx) battlefx::Sound(AudioClipID::Marked, 1.0f);
}

void Being::Explode(SkillID id) {
    // A being already dead or dying is only exploded, not killed a second time.
    if (!IsDeadOrDying()) InstaDie(id, false, false);
    // Read after the kill, so death has to leave the effect list intact for a marked being to show
    // this particle.
    if (beingStatusEffects->HasEffect(StatusEffectType::ExplodeOnDeath)) {
        battlefx::Particle(ParticleType::ExplodeMarked, this);
    }
    battlefx::Sound(AudioClipID::BodyExplode, 0.2f);
    battlefx::Particle(ParticleType::BloodExplosion, this);
    BattleInterface::Get().ShowExplodeText(*this, SkillList{id});
    // Explode returns at once; the damage to another enemy follows a second later.
    StartCoroutine(DelayedExplodeDamage(id));
}

engine::Routine Being::DelayedExplodeDamage(SkillID id) {
    engine::Ref<engine::GameObject> dot = battlefx::Particle(ParticleType::ExplosionDot, this);

    const EnemyRegistry* registry = EnemyRegistry::Current();
    // The target is chosen when the explosion starts. An enemy within sight is preferred, and a
    // living one from this being's group is the fallback.
    engine::Ref<Being> target = registry != nullptr ? registry->GetRandomEnemyWithinSight() : nullptr;
    if (!target && registry != nullptr) target = registry->GetRandomLivingInGroup(*this);
    if (!target) {
        BattleParticleManager::StopAndHide(dot.Get());
        co_return;
    }

    // Without a dot only the flight is skipped; the hit still lands.
    if (dot) {
        engine::GameObject* point =
            target->bloodPosition ? target->bloodPosition.Get() : &target->gameObject();
        // Flies to where the target stands now and does not follow it afterwards.
        engine::Tween::Move(dot->transform(), point->transform().position(), 1.0f);
    }
    // Equals the flight time above; change both together or the hit and the dot's arrival drift
    // apart.
    co_await engine::WaitForSeconds(1.0f);
    BattleParticleManager::StopAndHide(dot.Get());

    Damage damage(battlefx::Hero(), DamageType::Normal, 0.0f);
    // The exploding being's own maximum is the damage: one with 120 HP deals 120, before the
    // target's effects and armor.
    damage.Amount = static_cast<float>(GetMaxHP());
    // Skips the target's whole dodge stage, including the skills handled there.
    damage.IsUndodgeAble = true;
    battlefx::Tag(damage, id);
    // Checked again because the target may have died or gone during the second of flight; then
    // there is no hit, sound or blood.
    if (target && !target->IsDeadOrDying()) {
        target->TakeDamage(damage);
        battlefx::Sound(AudioClipID::BodyExplode, 0.4f);
        battlefx::Particle(ParticleType::BloodExplosionRound, target.Get());
    }
}

}  // namespace game
