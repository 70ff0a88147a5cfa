#pragma once
// The hero as a fighting being for one run. His stats come from the profile's hero and equipment
// when the fight starts; his overrides carry the hero's rules (maximum HP and armor with their
// skill terms, the damage roll with its skill additions, critical hits, dodge capped at 80,
// heals, repairs, drains) and the hooks through which skills react to his dodges, hits and
// death. Rage, level-ups, rerolls and the run's currencies live here too.
//
// Death is intercepted by an automatic potion, a chance to revive and the angel-of-death buff;
// each rescue leaves him alive with at least 1 HP, or he dies for real: never alive at 0 HP.
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Object.h"
#include "game/battle/Being.h"
#include "game/hero/CharacterLevelStats.h"
#include "game/hero/Party.h"
#include "game/balancing/SkillID.h"

namespace engine {
class Transform;
}

namespace game {

class Character;
class CharacterBehaviour;
class SkillsManager;
class Skill;
class BattleLevelUp;
enum class AchievementID : int;

#define ASHROAD_BUFF_TYPE_LIST(X) X(AngelOfDeath, 0)
ASHROAD_ENUM(BuffType, int, ASHROAD_BUFF_TYPE_LIST)
#undef ASHROAD_BUFF_TYPE_LIST

class Buff {
public:
    explicit Buff(game::BuffType type) : BuffType(type) {}
    virtual ~Buff() = default;
    game::BuffType BuffType;
};

class AngelOfDeathBuff : public Buff {
public:
    AngelOfDeathBuff() : Buff(game::BuffType::AngelOfDeath) {}
};

class BattleCharacter : public Being {
public:
    static constexpr float kHeroAttackSpeedBase = 0.385f;
    static constexpr float kArcherAttackSpeedBase = 4.0f;
    static constexpr int kSight = 10;

    BattleCharacter();
    ~BattleCharacter() override;

    // ---- overrides of Being, in slot order ----
    void OnUpdate() override;
    int GetMaxHP() override;
    void Init() override;
    void Heal(game::Heal heal, bool isHealFully) override;
    void Repair(game::Repair repair) override;
    int GetMaxArmor() override;
    void OnHPChange() override;
    void OnGainArmorChange(int valueBeforeChance, int valueAfterChange, game::Repair* repair) override;
    void OnLoseArmorChange(Being* attacker, int valueBeforeChance, int valueAfterChange) override;
    Damage GetDamage(Being* enemy, AttackData& attackData) override;
    int GetMinDamage() override;
    int GetMaxDamage() override;
    void ModifyIncomingDamage(Damage& damage) override;
    void SkillCheckDodge(Damage& damage, DamageResult& dr) override;
    void OnDodge(Damage& damageDodged) override;
    void OnRangedDodge(Damage& damageDodged) override;
    void OnMeleeDodge(Damage& damageDodged) override;
    void OnBeforeTakeDamage(DamageResult& damageResult, Damage& damageToCharacter) override;
    void OnAfterTakeDamage(DamageResult& damageResult, Damage& damageToCharacter) override;
    void OnGiveDamage(Damage& damageToCharacter, Being& beingAttacked) override;
    float GetRangedDodgeChance() override;
    float GetMeleeDodgeChance() override;
    void Die(DamageResult& damageResult) override;

    // ---- the hero's own operations ----
    void OnOneSecondPass();
    void InitSkillsManager(std::shared_ptr<SkillsManager> manager) { skillsManager = std::move(manager); }
    float GetCriticalHitChance(Being* enemy);
    float GetCriticalDamageModifer(Damage& damage);
    void CreateCriticalHit(Damage& damage);
    // Seconds of cooldown after an attack.
    float GetAttackSpeed();
    float GetBaseSpeed() const;
    bool HasSkill(SkillID id) const;
    bool RollForSkill(SkillID id) const;
    bool IsFullyHealed() { return hp == GetMaxHP(); }
    bool IsArmorFull() { return Armor == GetMaxArmor() && GetMaxArmor() > 0; }
    // Queues an undodgeable drain hit on the enemy; the hero heals what it took.
    void DrainHpFromEnemy(Being* enemy, float amount, SkillID ID);
    void AddAccumalatedMinDMG(int amount, SkillID id);
    void AddAccumalatedMaxDMG(int amount, SkillID id);
    void AddBuff(std::shared_ptr<Buff> buff);
    bool HasBuff(BuffType type) const;
    void RemoveBuff(BuffType type);
    // x is at or before the hero's activator marker.
    bool IsWithinBattleActivator(float x) const;
    game::CharacterType GetCharacterType() const { return CharacterType; }
    void SetRootReference();
    void Flip();
    // A second after a real death: the hero's floating texts and world interface go, the run ends.
    void ShowUI();
    // Revives with the angel of death's heal, showing the skills' icons.
    void DoAngelOfDeath(const SkillList& skills);

    // ---- rage, level-ups and run rewards ----
    void AddRage(int amount, SkillID skillAffecting);
    int GetRage() const { return rage; }
    void ClearRage() { rage = 0; }
    // The table stops rising at its top: the level-ups stop there too.
    static bool ShouldLevelUp(int currentXP, int currentLevel);
    void UpdateXpSlider(bool instantly);
    // Builds one offer and hands it to the level-up panel.
    void DoLevelUp();
    void AddForcedLevelUpRarity(SkillRarity rarity) { forcedSkillRarities.push_back(rarity); }
    void PerformPendingLevelUpSkillOnPickUp(BattleLevelUp& levelUp, Skill& picked);
    void ActivateSkill(Skill& skill, bool isFromLevelUp);
    void OnLevelUpDone(const std::vector<Skill*>& offered);
    void OnLevelUp();
    // The floating reroll text and effect only when `showFx`.
    void AddLevelUpReRoll(int value, SkillID skillID, bool showFx);
    void AddLevelUpReRoll(int value) { LevelUpRerolls += value; }
    void RemoveReroll() { LevelUpRerolls = LevelUpRerolls > 0 ? LevelUpRerolls - 1 : 0; }
    void AddStatueXpBonus(float bonus);
    float GetXPBonusFromStatue() const { return statueXPBonus; }
    void AddBattleGold(int amount, bool skipSound);
    void RemoveBattleGold(int amount) { battleGold -= amount; }
    void AddBattleRuby(int amount);
    void RemoveBattleRuby(int amount) { battleRuby -= amount; }
    void AddBattleCard(int amount);
    int GetBattleCards() const { return cards; }
    void ResetBattleCards() { cards = 0; }
    int GetBattleGold() const { return battleGold; }
    int GetBattleRuby() const { return battleRuby; }

    // The hero of the running fight: the fight controller's first battle character, or null.
    static BattleCharacter* Hero();
    // The running fight's hero's halting counters (nothing outside a fight): stopping clears
    // both, an attack counts one.
    static void ResetHeroHaltingCounters();
    static void CountHeroAttackSinceHalting();
    // A skill became active: its place in the skill list, the status effects that depend on
    // skills checked again, the HP bar redrawn.
    static void OnSkillAdded(SkillID id);

    // ---- fields ----
    std::shared_ptr<SkillsManager> skillsManager;
    CharacterLevelStatsManager characterLevelStatsManager;
    game::CharacterBehaviour* CharacterBehaviour = nullptr;
    std::vector<std::shared_ptr<Buff>> buffs;
    std::deque<SkillRarity> forcedSkillRarities;
    int BattleLevel = 0;
    float criticalHitChanceBase = 0.0f;
    float criticalHitDamageModiferBase = 0.0f;
    int sight = kSight;
    game::CharacterType CharacterType = game::CharacterType::Hero;
    bool didBeatLevel = false;
    std::vector<SkillID> SkillsThatWillAffectNextLevelUp;
    int LevelUpRerolls = 0;
    bool didOpenObsidianChest = false;
    int numberOfInSightSinceHalting = 0;
    int numberOfAttacksSinceHalting = 0;
    engine::Transform* detectors = nullptr;
    engine::Transform* activatorDetector = nullptr;
    int battleGold = 0;
    int battleRuby = 0;
    int rage = 0;
    int cards = 0;
    int baseMaxHp = 0;
    int AccumalatedMaxDMG = 0;
    int AccumalatedMinDMG = 0;
    Character* character = nullptr;
    float statueXPBonus = 0.0f;
    float time = 0.0f;

private:
    // 80 with low HP, the full-armor value with full armor; nothing otherwise.
    std::optional<float> DodgeSetByEffect();
    // The skill terms both dodge chances share, with the kind's own skill.
    float DodgeFromSkills(SkillID kindSkill);
    // A rescue that left him at 0 HP did not save him.
    bool Rescued() const { return hp > 0; }
    void RealDeath(DamageResult& damageResult);
};

}  // namespace game
