#pragma once
// Every foe on the road. The level builder makes each enemy from its template and a row of the
// enemy table and fills its stats; when its object starts it dresses itself (appearance variant,
// golden or card looks, hard-mode eyes), fills its bar and waits until the hero reaches it. Then
// its attack loop strikes the hero at its own rhythm: wait, wind up, strike, wait again; stuns
// pause it. The special kinds (Archer, Berserker, BuffEnemy, Exploder, Healer) replace the wind-up
// and the strike through the loop's virtual operations.
//
// The loop resumes through animation callbacks; the animator's safety time-out calls them even
// when another pose cut the animation short, and a figure without an animator calls them at
// once, so a loop never waits forever. An enemy dies once (Being::DieOnce): executions and
// explosions of an enemy already dead or dying do nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/battle/BattleActs.h"
#include "game/balancing/LocationID.h"
#include "game/battle/Being.h"

namespace engine {
class Collider2D;
}

namespace game {

class StatusEffect;
class Arrow;

class Enemy : public Being {
public:
    using OnFinish = std::function<void()>;

    Enemy();

    // Made in the constructor: every hit of the enemy is a Normal attack.
    AttackData attackData{AttackType::Normal};
    // The level on its bar.
    int Level = 0;
    // True while the wind-up (cast) animation of an attack runs.
    bool IsPreparingAttack = false;
    int ArrowsPerAttack = 0;
    // The buff, heal or berserk amount of the caster kinds.
    int CastValue = 0;
    bool IsGoldenEnemy = false;
    bool IsCardEnemy = false;
    // 1-based place in the level's build order; 0 for an enemy the builder did not place.
    int OrderInLevel = 0;
    // A melee enemy with a long delay shows the shield-ready pose before striking.
    bool UsePrepareAnimaton = false;
    // Counts as standing in the line for the behind-the-line test; cleared 0.17 s after death.
    bool IsRegistredAliveForBehindEnemyLinesCheck = false;
    // Effect objects of the enemy's looks, put away when it dies.
    std::vector<engine::Ref<engine::GameObject>> destoryOnDeath;
    // An effect of the template hidden when the enemy dies; may be empty.
    engine::Ref<engine::GameObject> ghostFx;

    // Starts as a being, then hides an enemy of a later group with its bar.
    void Start() override;

    // ---- overrides of Entity and Being, in slot order ----
    void TriggerOnCharacterEnterBehaviour() override;
    void ActivateVisableObjects() override;
    void OnSight() override;
    void InstaDie(SkillID skillId, bool playExecuteFx, bool showDmgNumbers) override;
    int GetMaxHP() override;
    void Init() override;
    void HitSelf(SkillID id) override;
    bool IsEnemy() override { return true; }
    void OnRemoveEffect(StatusEffectType effectType) override;
    void OnHPChange() override;
    Damage GetDamage(Being* beingToAttack, AttackData& data) override;
    int GetMinDamage() override;
    int GetMaxDamage() override;
    void ModifyIncomingDamage(Damage& damage) override;
    void OnBeforeTakeDamage(DamageResult& damageResult, Damage& damageToCharacter) override;
    float GetMeleeDodgeChance() override;
    void Die(DamageResult& damageResult) override;

    // An arrow entering the enemy (a trigger tagged "Projectile").
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void HandleArrow(Arrow& arrow);

    // ---- the attack loop's own operations, in order ----
    virtual void DealMeleeAttackDamage();
    virtual void DoIdlePose();
    virtual bool IsReadyToPrepareAttack() { return true; }
    virtual void DoPrepareAttackAnimation();
    virtual engine::Routine DoAttackAnimation(OnFinish onFinish);

    // One cycle of the loop: idle, wait out stuns and the delay, wind up, strike.
    engine::Routine AttackBehaviour(float delay);
    // The end of an attack animation (or of a kind's cast): the next cycle.
    void OnAttackDone();
    // Waits while the enemy is stunned, a second at a time.
    engine::Routine WaitOutTheStun();
    bool IsStunned() const;

    // The card and golden looks and the behind-the-line registration.
    bool IsWorldBoss() const;
    void SetRegistredAliveForBehindEnemyTo() { IsRegistredAliveForBehindEnemyLinesCheck = false; }
    // A buff with its particle and number.
    void Buff(std::shared_ptr<StatusEffect> effect);
    // The berserk buff (one, not stacking) and the red "Berserk" text over the head.
    void BecomeBerserked(int buffValue);

protected:
    // The death of a hero's kill, by a hit of the enemy's current HP outside the pipeline. Also
    // for an enemy that set its own HP to 0 first (the exploder).
    void KillByHero(SkillID skillId, bool playExecuteFx, bool showDmgNumbers);
    // The skill hook with the context fields the call site names.
    static void Perform(SkillID id, Being* enemy = nullptr, Damage* damage = nullptr,
                        DamageResult* damageResult = nullptr);
    // The hero battle character of the fight, or null.
    static Being* Hero();
    static bool HeroIsDead();
    // An animator to play poses and call back; without one the loop goes on at once.
    bool HasAnimator() const;

private:
    void InvokedPlayRelax();
    void OnCastDone() { IsPreparingAttack = false; }
    void ApplySpecialLooks(LocationID level);
    // The rig's root and the bar over the enemy: an enemy of a later group keeps both hidden
    // until the hero's front activator reaches it.
    void SetVisualsActive(bool active);
    void ShowOnBar();
};

}  // namespace game
