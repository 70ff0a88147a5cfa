/*
 * Flies a pooled arrow and prepares it for every shot. SetDamage rewrites the hit, flags, speed
 * and facing, Update then moves the arrow along x, and Hide switches it off. An arrow is reused,
 * so whatever one shot changes must be set again by the next SetDamage.
 */
#include "game/battle/Arrow.h"

#include "engine/core/Time.h"
#include "game/battle/BattleFx.h"
#include "game/battle/Being.h"
#include "game/battle/LoadArrow.h"
#include "game/battle/SkillChecker.h"

namespace game {

void Arrow::Start() {
    // Pool arrows start hidden; a fired one (started in the frame it was fired) stays.
    if (!Shooter) gameObject().SetActive(false);
}

void Arrow::Update() {
    // Speed is in units per second: 9 over a frame of 0.02 s moves the arrow 0.18.
    const float step = static_cast<float>(arrowSpeed) * engine::Time::deltaTime();
    transform().Translate({IsGoingRight ? step : -step, 0.0f, 0.0f});
}

void Arrow::SetDamage(const Damage& hit, Being* shooter, LoadArrow& load) {
    // The assignment clones the skill list, so ids added below stay off the caller's hit.
    damage = hit;
    damage.IsCritical = false;
    damage.IsUndodgeAble = false;
    damage.IsRanged = true;

    AvoidHittingSelfIfCanHitEnemy = false;
    IsBlindArcherShot = false;
    IsArrowsPierceEnemySkillShot = false;
    IsGoingRight = load.IsGoingRigth;
    WillPierceEnemies = load.WillPierceEnemy;
    WillBypassPlayer = load.WillBypassPlayer;
    Shooter = shooter;

    engine::Vec3 scale = transform().localScale();
    // The positive x undoes the mirroring RotateArrow left from an earlier shot.
    transform().SetLocalScale({kScale, scale.y == 0.0f ? kScale : scale.y, scale.z});
    arrowSpeed = kEnemyArrowSpeed;
    arrowEffect = ArrowParticleEffect::None;

    if (shooter && shooter->IsEnemy()) {
        if (SkillChecker::RollForSkill(SkillID::BlindArchers)) {
            CanHitEnemy = true;
            load.CanHitEnemy = true;
            IsBlindArcherShot = true;
            damage.IsUndodgeAble = true;
        } else {
            CanHitEnemy = load.CanHitEnemy;
        }
        AvoidHittingSelfIfCanHitEnemy = load.AvoidHittingSelfIfCanHitEnemy;
        // FireArrow raises the count before it calls SetDamage, so 1 means this very shot.
        if (SkillChecker::HasSkill(SkillID::ArchersMissFirstArrow) && shooter->NumberOfRangedFired == 1) {
            damage.AddSkillsAffecting(SkillID::ArchersMissFirstArrow);
            damage.WillAlwaysMissHero = true;
        }
    } else {
        CanHitEnemy = load.CanHitEnemy;
        RotateArrow();
        arrowSpeed = kHeroArrowSpeed;
    }

    if (SkillChecker::HasSkill(SkillID::ArrowsPierceEnemy)) {
        CanHitEnemy = true;
        WillPierceEnemies = true;
        IsArrowsPierceEnemySkillShot = true;
        // FireArrow replaces this when its caller names an effect, so a helping arrow shows
        // AidArrow even when it pierces.
        arrowEffect = ArrowParticleEffect::PierceEnemy;
    }
}

void Arrow::RotateArrow() {
    IsGoingRight = true;
    CanHitEnemy = true;
    battlefx::ParticleOnHero(ParticleType::RotateArrow);
    engine::Vec3 scale = transform().localScale();
    transform().SetLocalScale({-kScale, scale.y, scale.z});
}

void Arrow::Hide() {
    gameObject().SetActive(false);
    IsBlindArcherShot = false;
    WillBypassPlayer = false;
    IsArrowsPierceEnemySkillShot = false;
    AvoidHittingSelfIfCanHitEnemy = false;
    IsGoingRight = false;
    CanHitEnemy = false;
    WillPierceEnemies = false;
}

void Arrow::SetArrowEffect() {
    // All effects go off first, because a reused arrow may still show the one from its last shot.
    for (auto& effect : effects) {
        if (effect) effect->SetActive(false);
    }
    if (arrowEffect == ArrowParticleEffect::None) return;
    const std::string_view name = engine::EnumName(arrowEffect);
    for (auto& effect : effects) {
        if (effect && effect->name() == name) {
            effect->SetActive(true);
            return;
        }
    }
}

}  // namespace game
