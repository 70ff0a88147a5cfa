#pragma once
// The small objects one side of a fight hands to a being: a hit (`Damage`), a heal and an armor
// repair, all kinds of `BattleAct`; what a hit did (`DamageResult`), an attacker's attack mode
// (`AttackData`) and the argument bag of every skill hook (`BattleContext`).
//
// An act's list of affecting skills is shared: a `DamageResult` shows the very list of its hit,
// and the list constructor of `Damage` uses the caller's list, so ids added later show up in
// every holder (the floating numbers draw their icons from it). A C++ copy of an act (its copy
// constructor) is a full, independent clone with its own list holding the same ids; the narrower
// copy a skill makes to send the same hit elsewhere is `Damage::CopyOf`.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "game/battle/ParticleType.h"
#include "game/balancing/SkillID.h"

namespace game {

class Being;
class Arrow;
class HealingPotion;
class BattleLevelUp;
class Entity;
class LevelLocation;

// clang-format off
#define ASHROAD_DAMAGE_TYPE_LIST(X) X(Normal, 0) X(Thorns) X(FromHealing) X(FromPotion) X(Exploding)
#define ASHROAD_ATTACK_TYPE_LIST(X) X(Normal, 0) X(StabAttack) X(FuryAttack) X(Ranged)
#define ASHROAD_ARMOR_DAMAGE_RESULT_LIST(X) X(HadNoArmor, 0) X(AbsorbedSomeDamage) X(AbsorbedAllDamage)
// clang-format on
ASHROAD_ENUM(DamageType, int, ASHROAD_DAMAGE_TYPE_LIST)
ASHROAD_ENUM(AttackType, int, ASHROAD_ATTACK_TYPE_LIST)
ASHROAD_ENUM(ArmorDamageResult, int, ASHROAD_ARMOR_DAMAGE_RESULT_LIST)
#undef ASHROAD_DAMAGE_TYPE_LIST
#undef ASHROAD_ATTACK_TYPE_LIST
#undef ASHROAD_ARMOR_DAMAGE_RESULT_LIST

using SkillList = std::vector<SkillID>;
using SharedSkillList = std::shared_ptr<SkillList>;

class BattleAct {
public:
    BattleAct() : skillsAffecting(std::make_shared<SkillList>()) {}
    explicit BattleAct(float amount) : Amount(amount), skillsAffecting(std::make_shared<SkillList>()) {}
    BattleAct(float amount, SharedSkillList list)
        : Amount(amount), skillsAffecting(list ? std::move(list) : std::make_shared<SkillList>()) {}
    // A clone: same amount, its own list with the same ids.
    BattleAct(const BattleAct& other)
        : Amount(other.Amount), skillsAffecting(std::make_shared<SkillList>(*other.skillsAffecting)) {}
    BattleAct& operator=(const BattleAct& other) {
        if (this != &other) {
            Amount = other.Amount;
            skillsAffecting = std::make_shared<SkillList>(*other.skillsAffecting);
        }
        return *this;
    }
    BattleAct(BattleAct&&) noexcept = default;
    BattleAct& operator=(BattleAct&&) noexcept = default;
    virtual ~BattleAct() = default;

    void AddSkillsAffecting(SkillID skillID) { skillsAffecting->push_back(skillID); }
    void AddSkillsAffecting(const SkillList& skillIDs) {
        skillsAffecting->insert(skillsAffecting->end(), skillIDs.begin(), skillIDs.end());
    }
    // The list itself, not a copy.
    SkillList& GetSkillsAffecting() const { return *skillsAffecting; }
    const SharedSkillList& GetSharedSkillsAffecting() const { return skillsAffecting; }
    bool IsAffectedBy(SkillID id) const;

    // Points of the act; may carry fractions while the pipeline multiplies it.
    float Amount = 0.0f;

protected:
    SharedSkillList skillsAffecting;
};

class Damage : public BattleAct {
public:
    Damage(Being* attacker, game::DamageType damageType, float amount = 0.0f);
    Damage(Being* attacker, game::DamageType damageType, float amount, SkillID skillAffecting);
    // Uses the given list object (shared with the caller, not copied).
    Damage(Being* attacker, game::DamageType damageType, float amount, SharedSkillList skillList);
    Damage(const Damage&) = default;
    Damage& operator=(const Damage&) = default;
    Damage(Damage&&) noexcept = default;
    Damage& operator=(Damage&&) noexcept = default;

    // The copy a skill makes to send the same numbers to another target: attacker, type, amount,
    // critical, undodgeable, ranged, always-miss, critical chance and a new list of the same ids;
    // attack type, armor piercing, drain, insta-kill, forced miss, no-sound and the effects to
    // play start at their defaults.
    static Damage CopyOf(const Damage& damageToCopy);

    // Appends an effect to play on `enemy` when the hit lands (an enemy gone by then is skipped).
    void AddFxToPlay(ParticleType pt, Being* enemy);
    // Runs the queued effects in the order added, then forgets them.
    void PlayFx();
    bool HasFxToPlay() const { return !fxToPlayIfHit.empty(); }

    game::AttackType AttackType = game::AttackType::Normal;
    // Who made the hit; empty once that being is gone.
    engine::Ref<Being> Attacker;
    game::DamageType DamageType = game::DamageType::Normal;
    bool IsCritical = false;
    bool IsUndodgeAble = false;
    bool IsRanged = false;
    bool WillAlwaysMissHero = false;
    float CritChance = 0.0f;
    bool IsArmorPiercing = false;
    bool WillInstaKillEnemyIfHit = false;
    bool IsDrain = false;
    bool ForceMissAttack = false;
    bool SkipSound = false;
    std::vector<std::function<void()>> fxToPlayIfHit;
};

class Heal : public BattleAct {
public:
    Heal(int amount, bool isPotionOrAngelOfDeathHeal)
        : BattleAct(static_cast<float>(amount)), IsPotionOrAngelOfDeathHeal(isPotionOrAngelOfDeathHeal) {}

    // The hero may be healed while at 0 HP (the angel of death, a reviving potion).
    bool shouldRevive = false;
    // Potion and angel-of-death heals, which the healing-boost skills leave alone.
    bool IsPotionOrAngelOfDeathHeal = false;
};

class Repair : public BattleAct {
public:
    explicit Repair(int amount) : BattleAct(static_cast<float>(amount)) {}
};

class DamageResult {
public:
    DamageResult() : SkillsAffected(std::make_shared<SkillList>()) {}
    // Critical from the hit; the skill list is the hit's own list.
    explicit DamageResult(const Damage& damage)
        : SkillsAffected(damage.GetSharedSkillsAffecting()), WasCritical(damage.IsCritical) {}

    const SkillList& GetSkillsAffected() const { return *SkillsAffected; }

    SharedSkillList SkillsAffected;
    bool WasDodged = false;
    bool WasCritical = false;
    float DamageTaken = 0.0f;
    game::ArmorDamageResult ArmorDamageResult = game::ArmorDamageResult::HadNoArmor;
};

class AttackData {
public:
    explicit AttackData(game::AttackType type = game::AttackType::Normal) : AttackType(type) {}

    void SetAttackType(game::AttackType type, float specialDmg) {
        AttackType = type;
        specialAttackModifier = specialDmg;
    }
    // 1 for a normal attack, whatever the modifier holds.
    float GetSpecialAttackDmgModifier() const {
        return AttackType == game::AttackType::Normal ? 1.0f : specialAttackModifier;
    }

    SkillList skillIdsInUse;
    game::AttackType AttackType = game::AttackType::Normal;
    float specialAttackModifier = 1.0f;
};

// The arguments of one skill hook; each hook fills only the fields it names. The pointers are
// valid for the duration of the hook; a skill that keeps a being for later takes an engine::Ref.
class BattleContext {
public:
    BattleContext() = default;

    Being* enemy = nullptr;
    Damage* damage = nullptr;
    DamageResult* damageResult = nullptr;
    Arrow* projectile = nullptr;
    BattleAct* battleAct = nullptr;
    HealingPotion* potion = nullptr;
    BattleLevelUp* battleLevelup = nullptr;
    // The road stop acting (a LevelLocation of the level).
    Entity* levelLocation = nullptr;
    AttackData* attackData = nullptr;
    int IntData = 0;
};

}  // namespace game
