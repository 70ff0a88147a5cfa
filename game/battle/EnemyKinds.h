#pragma once
// The enemy kinds that change how the attack loop winds up and strikes. A template decides the
// kind; the enemy table's row gives ArrowsPerAttack and CastValue.
//
//   Archer           fires volleys of ArrowsPerAttack arrows, 0.3 s apart, after aiming
//   Berserker        once at 60% of its maximum HP or below, berserks: + CastValue damage
//   BerserkerLeader  berserks itself, then gives every other enemy in sight CastValue / 2
//   BuffEnemy        stacks + CastValue damage on another enemy in sight (itself when alone)
//   Exploder         after a fuse of ContinuesAttackRateMin seconds blows itself up: its HP
//                    at the hero, a third to a half of it at the enemies in sight
//   Healer           heals every injured enemy in sight by CastValue, itself included
//
// The archer and the casters notice the hero from a distance (the hero's range area starts
// their loop); the melee kinds start when he reaches them.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/battle/Enemy.h"
#include "game/battle/LoadArrow.h"

namespace game {

enum class ArrowParticleEffect : int;

class Archer : public Enemy {
public:
    // Where its arrows start.
    engine::Ref<engine::GameObject> shotStartPosition;

    bool IsRanged() override { return true; }
    bool ShouldDetectPlayerWhenOnDistance() override { return true; }
    void OnSight() override;
    void OnBeforeTakeDamage(DamageResult& damageResult, Damage& damageToCharacter) override;
    void DoPrepareAttackAnimation() override {}
    engine::Routine DoAttackAnimation(OnFinish onFinish) override;
    void DealMeleeAttackDamage() override {}

    // One arrow at the hero (skills may turn it). A dead archer fires only when allowed.
    void FireArrow(LoadArrow loadArrow, ArrowParticleEffect ape, bool allowFireDead);
};

class Berserker : public Enemy {
public:
    bool berserkPerformed = false;

    void OnAfterTakeDamage(DamageResult& damageResult, Damage& damageToCharacter) override;
    virtual void PerformBerserk();
};

class BerserkerLeader : public Berserker {
public:
    void PerformBerserk() override;
};

class BuffEnemy : public Enemy {
public:
    bool IsBuffer() override { return true; }
    bool ShouldDetectPlayerWhenOnDistance() override { return true; }
    bool IsReadyToPrepareAttack() override;
    engine::Routine DoAttackAnimation(OnFinish onFinish) override;
    void DealMeleeAttackDamage() override {}

    void OnCast();
    // A random enemy in sight that is no buffer, else any other in sight, else itself (alive).
    Enemy* GetBuffTargets();
};

class Exploder : public Enemy {
public:
    bool ShouldDetectPlayerWhenOnDistance() override { return true; }
    void DoIdlePose() override;
    void DoPrepareAttackAnimation() override {}
    engine::Routine DoAttackAnimation(OnFinish onFinish) override;
    void DealMeleeAttackDamage() override {}

    void OnCast();
};

class Healer : public Enemy {
public:
    bool IsHealer() override { return true; }
    bool ShouldDetectPlayerWhenOnDistance() override { return true; }
    bool IsReadyToPrepareAttack() override;
    engine::Routine DoAttackAnimation(OnFinish onFinish) override;
    void DealMeleeAttackDamage() override {}

    void OnCast();
    // The enemies in sight below their maximum HP, the healer included.
    std::vector<Enemy*> GetHealTargets();
};

}  // namespace game
