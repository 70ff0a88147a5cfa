#pragma once
// The entity that fights: the hero's battle character and every enemy. It has attack rates,
// dodge chances, damage, armor, fight-long stat bonuses, status effects and a bar over its head,
// and the virtual hooks through which one hit is processed (`TakeDamage`). The hero and the
// enemies only override the hooks; the road of a hit stays here.
//
// A being dies once. Every death goes through `DieOnce`, which runs the virtual `Die` only for
// the first death: a hook that hits the same target again inside a hit, an explosion or an
// execution of a being already dying do not repeat kill hooks, loot, kill progress or a run end.
// A being revived (its HP raised from 0 again, the hero's angel of death or reviving potion) can
// die again. Overrides of `InstaDie` call `DieOnce`, never `Die` directly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/audio/AudioClipID.h"
#include "game/battle/BattleActs.h"
#include "game/battle/Entity.h"
#include "game/battle/StatusEffectType.h"

namespace engine {
class FeedbackPlayer;
class Transform;
}  // namespace engine

namespace game {

class BeingAnimationController;
class BeingStatusEffects;
class BeingUI;
class CharacterViewer;

class Being : public Entity {
public:
    // Called by the damage queue after a queued hit landed.
    using OnTakeDamage = std::function<void(DamageResult& result, Being& target)>;

    // Where the rig's head sits under every being.
    static constexpr const char* kHeadPath =
        "Root/Pos_Hip/Bone_Hip/Pos_Body/Bone_Body/Pos_Neck/Bone_Neck/Pos_Head/Bone_Head/Head";
    // The layer dead beings move to.
    static constexpr const char* kDeadLayer = "DeadEnemy";

    Being();
    ~Being() override;

    // Init, then the bar over the being.
    void Start() override;

    // ---- virtual operations added to Entity's, in order ----
    virtual void Init();
    // An enemy strikes itself; nothing for other beings.
    virtual void HitSelf(SkillID id);
    // (The type is written game::Heal inside classes of beings: the member hides its name.)
    virtual void Heal(game::Heal heal, bool isHealFully);
    // Only the hero has armor that can be repaired.
    virtual void Repair(game::Repair repair);
    virtual bool IsEnemy() { return false; }
    // After a status effect ran out.
    virtual void OnRemoveEffect(StatusEffectType effectType);
    virtual int GetMaxArmor() { return baseMaxArmor; }
    // After every change of hp through AddHP, ReduceHp and AddAccumaledtedMaxHP.
    virtual void OnHPChange() {}
    // `repair` is the act that gave the armor, or null.
    virtual void OnGainArmorChange(int valueBeforeChance, int valueAfterChange, game::Repair* repair);
    // `attacker` may be null (armor lost to no one in particular).
    virtual void OnLoseArmorChange(Being* attacker, int valueBeforeChance, int valueAfterChange);
    // A hit of a random amount in the base range.
    virtual Damage GetDamage(Being* beingToAttack, AttackData& data);
    virtual int GetMinDamage() { return minBaseDamage; }
    virtual int GetMaxDamage() { return maxBaseDamage; }
    // Lets every status effect of the being change an incoming hit.
    virtual void ModifyIncomingDamage(Damage& damage);
    virtual void SkillCheckDodge(Damage& damage, DamageResult& dr);
    // OnRangedDodge for a ranged hit, else OnMeleeDodge.
    virtual void OnDodge(Damage& damageDodged);
    virtual void OnRangedDodge(Damage& damageDodged);
    virtual void OnMeleeDodge(Damage& damageDodged);
    virtual void OnBeforeTakeDamage(DamageResult& damageResult, Damage& damageToCharacter);
    virtual void OnAfterTakeDamage(DamageResult& damageResult, Damage& damageToCharacter);
    // Called on the attacker when its hit got past the target's dodge.
    virtual void OnGiveDamage(Damage& damageToCharacter, Being& beingAttacked);
    virtual float GetRangedDodgeChance() { return dodgeChanceRanged; }
    virtual float GetMeleeDodgeChance() { return dodgeChanceMelee; }
    // The death itself: dust after 0.38 s, then KillMe. Reached only through DieOnce.
    virtual void Die(DamageResult& damageResult);

    // ---- hit points and armor ----
    bool IsAlive() const { return hp > 0; }
    // Dying: the death is being processed (an execution may still hold HP until KillMe).
    bool IsDying() const { return dying_; }
    // What explosions, executions and the damage queue mean by "not alive".
    bool IsDeadOrDying() const { return hp <= 0 || dying_; }
    // Runs Die for the first death only (see the top of this file).
    void DieOnce(DamageResult& damageResult);

    // hp += amount (a negative amount counts as 0), capped at GetMaxHP(); OnHPChange.
    void AddHP(int amount);
    // hp -= amount (a negative amount counts as 0), not below 0; OnHPChange. Outside a hit a
    // being brought to 0 dies here; inside one the hit lets it die at its own step.
    void ReduceHp(int amount);
    // Lowers hp to the value; never raises it and never revives a dead being.
    void SetHpTo(int value);
    // Armor += amount, capped at GetMaxArmor(); OnGainArmorChange.
    void AddArmor(int amount, game::Repair* repair);
    // Armor -= amount, not below 0; OnLoseArmorChange when armor was actually lost.
    void ReduceArmor(Being* attacker, int amount);
    void SetBaseDamage(int min, int max) {
        minBaseDamage = min;
        maxBaseDamage = max;
    }
    void HealFully(SkillID id);
    void RepairFully(SkillID id);

    // ---- fight-long bonuses ----
    void AddAccumaledtedMaxHP(int value, SkillID id);
    void AddAccumaledtedMaxArmor(int value, SkillID id, bool showDmgNumbers);
    void AddAccumaletedMeleeDodge(float value, SkillID id, bool showDmgNumbers, bool playFX);
    void AddAccumaletedRangedDodge(float value, SkillID id, bool showDmgNumbers, bool playFX);
    void AddAccumaletedCriticalChance(float value, SkillID id, bool showDmgNumbers, bool playFX);
    int GetAccumaledtedMaxHP() const { return accumaltedMaxHP; }
    int GetAccumaledtedMaxArmor() const { return accumaltedMaxArmor; }
    float GetAccumaledtedMeleeDodge() const { return accumalatedMeleeDodge; }
    float GetAccumaledtedRangedDodge() const { return accumalatedRangedDodge; }
    float GetAccumaledtedCriticalChance() const { return accumalatedCriticalChance; }

    bool HasBeenAttacked() const { return NumberOfTimesAttackedByMe > 0; }
    // Another living enemy stands in front of this one (the level's registry answers).
    bool IsBehindTheLine();
    // 1 − the hero's "missed attack" item bonus / 100.
    static float GetReducedDodgeChanceEnemy();

    // ---- hits ----
    // Processes one hit at once.
    DamageResult TakeDamage(Damage& damage);
    DamageResult TakeDamage(Damage&& damage) { return TakeDamage(damage); }
    // Hands a copy of the hit to the fight's damage queue, which lands it later if the being is
    // still alive, then calls the callback.
    void QueueTakeDamage(const Damage& damage, OnTakeDamage callback);
    void QueueTakeDamage(const Damage& damage);
    // The dodge stage; true when the hit stops there.
    bool HandleDodgeAndPreHitStuff(DamageResult& dr, Damage& damage);
    void HandleArmor(Damage& damage, DamageResult& dr);
    // The hit would take all HP and armor.
    bool IsLeathal(const Damage& damage) const { return damage.Amount >= static_cast<float>(hp + Armor); }
    void PlayBloodEffect(Damage& damage);
    void ShowDMGNumbers(Damage& damage, bool isOnlyArmor);

    // ---- stun, explosion marks, explosions ----
    void StunEnemy(int seconds, SkillID ID, bool playSound);
    void MarkForExplosion(SkillID id, bool playSfx);
    void Explode(SkillID id);
    bool IsOnDeathLayer() const;

    // hp to 0, death sound and animation, the dead layer.
    void KillMe();
    void PlayDieDust();
    void SetHeadReference();
    void SetFeedBackScale();

    // ---- fields ----
    bool IsAttackingCharacter = false;
    float StartAttackRate = 1.0f;
    float ContinuesAttackRateMin = 1.0f;
    float ContinuesAttackRateMax = 4.0f;
    float dodgeChanceMelee = 0.0f;
    float dodgeChanceRanged = 0.0f;
    bool HasDealtDamage = false;
    bool HasAttacked = false;
    bool IsArmorPiercer = false;
    bool IsBoss = false;
    bool ShouldEmote = false;
    int NumberOfTimesAttackedByMe = 0;
    int NumberOfLandedAttacksOnEnemy = 0;
    int NumberOfRangedFired = 0;
    int NumberOfMeleeAttacksMade = 0;
    // Where blood and floating numbers appear; without it the being shows no numbers.
    engine::Ref<engine::GameObject> bloodPosition;
    engine::Ref<engine::GameObject> head;
    // Components on this object or its children.
    BeingAnimationController* beingAnimationController = nullptr;
    std::unique_ptr<BeingStatusEffects> beingStatusEffects;
    engine::Ref<BeingUI> beingUi;
    CharacterViewer* characterViewer = nullptr;
    engine::FeedbackPlayer* feedbackScale = nullptr;
    int minBaseDamage = 0;
    int maxBaseDamage = 0;
    int Armor = 0;
    int baseMaxArmor = 0;
    int accumaltedMaxHP = 0;
    int accumaltedMaxArmor = 0;
    float accumalatedRangedDodge = 0.0f;
    float accumalatedMeleeDodge = 0.0f;
    float accumalatedCriticalChance = 0.0f;
    // The looping stunned effect, made on the first stun and replayed later.
    engine::Ref<engine::GameObject> stunEffect;
    GettingHitSoundType gettingHitSoundType = GettingHitSoundType::None;
    // The child named "Root" (the rig's root; the hit squash animates it).
    engine::Transform* Root = nullptr;

private:
    engine::Routine DelayedExplodeDamage(SkillID id);
    void DieIfBroughtToZeroOutsideAHit();

    bool dying_ = false;
    // The frame the hit squash last started in.
    int64_t squashFrame_ = -1;
    // Hits being processed on this being right now (hooks may hit it again inside a hit).
    int hitsInProgress_ = 0;
};

}  // namespace game
