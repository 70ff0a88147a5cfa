#pragma once
// The fight's particle effects. A value's name is also the name of the effect's template.
#include "engine/core/Enum.h"

namespace game {

// clang-format off
#define ASHROAD_PARTICLE_TYPE_LIST(X) \
    X(None, 0) X(HealOnce) X(LevelUp) X(AngelOfDeath) X(SkillLocation) X(CollectXP) X(Repair) \
    X(Buff) X(BloodExplosion) X(IsStunned) X(BloodExplosionRound) X(ShadowExplosionDrain) \
    X(CriticalDamageBuff) X(CriticalChanceBuff) X(DodgeBuff) X(HealBuff) X(HealFully) \
    X(AttackSpeedBuff) X(MaxHpBuff) X(Execute) X(HitNextEnemyMedium) X(RotateArrow) \
    X(UpgradePotion) X(BloodSplatHuge) X(GetStun) X(BloodSplatSmall) X(DamageBuff) X(MarkEnemy) \
    X(ExplodeMarked) X(HealDamage) X(Dodge) X(CampFx) X(InTheBackBuff) X(SkillReroll) X(ThornFX) \
    X(Counter) X(GenericBuff) X(ExplosionDot) X(VulnerableFX) X(RoundHitYellow) X(Fury) X(Deflect) \
    X(SoftBodySlam) X(SoftPunchMediumHitBehind) X(MaxArmorBuff) X(SmallDeflect) X(Reflect) \
    X(GoldBuff) X(Reduce) X(HitAll) X(FailedArcherShot) X(HighDamage) X(GoldBlinkies) X(DieDust) \
    X(CardBlinkies) X(CardOrb)
// clang-format on
ASHROAD_ENUM(ParticleType, int, ASHROAD_PARTICLE_TYPE_LIST)
#undef ASHROAD_PARTICLE_TYPE_LIST

}  // namespace game
