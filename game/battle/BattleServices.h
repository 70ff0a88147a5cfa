#pragma once
// What the battle engine asks of the fight's other parts: the fight controller (its hero), the
// level's registry of enemies, and the battle interface (floating numbers, the bars over beings).
// Each part installs its answers here when the fight scene starts and clears them with the scene;
// until one does, its entries give the neutral answer: nobody, nothing shown, not behind the
// line. Rules tests install recorders.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/common/ServiceTable.h"

#include "game/battle/BattleActs.h"
#include "game/battle/StatusEffectType.h"

namespace game {

class Being;
class StatusEffect;
class BattleLevelUp;
class Skill;
enum class BuffType : int;

struct BattleServices : ServiceTable {
    // ---- the fight controller ----
    // The hero battle character of the running fight, or null (unset: the fight controller's).
    std::function<Being*()> GetHeroBattleCharacter;

    // ---- the level's registry ----
    // Another living enemy stands in front of this one.
    std::function<bool(const Being& being)> IsBehindTheLine;
    // A random living enemy within the hero's sight, nothing excluded; null when none (unset:
    // the fight's own answer).
    std::function<Being*()> GetRandomEnemyWithinSight;
    // A random living member of the being's enemy group; null when none.
    std::function<Being*(const Being& being)> GetRandomLivingInGroup;

    // ---- floating numbers ----
    std::function<void(const Damage& damage, Being& being, bool isOnlyArmor)> ShowDmgNumber;
    std::function<void(const std::string& text, Being& being, const SkillList& skills)> ShowDodgeText;
    std::function<void(const Heal& heal, Being& being)> ShowHealNumber;
    std::function<void(Being& being, const SkillList& skills)> ShowStunText;
    std::function<void(Being& being, const SkillList& skills)> ShowMarkedText;
    std::function<void(Being& being, const SkillList& skills)> ShowExplodeText;
    std::function<void(Being& being, int value, const SkillList& skills)> ShowIncreaseMaxHP;
    std::function<void(Being& being, int value, const SkillList& skills)> ShowIncreaseMaxArmor;
    std::function<void(Being& being, float value, const SkillList& skills)> ShowIncreaseMeleeDodge;
    std::function<void(Being& being, float value, const SkillList& skills)> ShowIncreaseRangedDodge;
    std::function<void(Being& being, float value, const SkillList& skills)> ShowIncreasedCriticalChance;
    // The critical multiplier rose by `value`.
    std::function<void(Being& being, float value, const SkillList& skills)> ShowIncreasedCriticalDamage;
    // The attacks became `percent` % faster.
    std::function<void(Being& being, int percent, const SkillList& skills)> ShowIncreaseAttackSpeed;

    // ---- the bar over a being ----
    std::function<void(Being& being)> InitBeingUI;
    std::function<void(Being& being, const StatusEffect& effect)> AddStatusEffect;
    std::function<void(Being& being, const StatusEffect& effect)> UpdateStatusEffect;
    std::function<void(Being& being, StatusEffectType type)> RemoveStatusEffect;

    // The bar of a being: HP against its maximum.
    std::function<void(Being& being, int hp, int maxHP)> UpdateHPSlider;

    // ---- the hero's interface (bars, rage slider, level-up panel) ----
    std::function<void(int armor, int maxArmor)> SetArmorLabel;
    std::function<void(int level)> SetRageLevel;
    // The rage slider at `value` of `max`, at once or animated.
    std::function<void(float value, float max, bool instantly)> UpdateRageSlider;
    std::function<void()> ResetRage;
    std::function<void()> HideLevelUpPanel;
    // Queues the offer on the level-up panel (which pauses the fight while one is open).
    std::function<void(std::shared_ptr<BattleLevelUp> offer)> ShowLevelUpUI;
    // The battle skill grid gains the skill.
    std::function<void(SkillID skill)> AddSkillToUI;
    // The floating numbers' parent and the world-space interface.
    std::function<void(bool visible)> SetVisablityWorldCanvasUI;
    std::function<void()> DoNewSkillTutorial;

    // ---- the HUD ----
    std::function<void(BuffType type)> AddBattleHudIndicator;
    std::function<void(BuffType type)> RemoveBattleHudIndicator;
    std::function<void(int gold)> SetGoldLabel;
    std::function<void(int amount)> AddGoldJustCollected;
    std::function<void(int rubies)> SetRubyLabel;
    std::function<void(int amount)> AddRubiesJustCollected;
    std::function<void(SkillID skill)> AddHudMessage;
    std::function<void()> TryMoveBestRecordToCurrentArrow;

    // ---- floating texts of the hero ----
    std::function<void(Being& being, int value, bool isMax, const SkillList& skills)> ShowDmgIncreaseNumbers;
    std::function<void(const Repair& repair, Being& being)> ShowRepairNumber;
    std::function<void(Being& being, const SkillList& skills)> ShowAngelOfDeathText;
    std::function<void(Being& being, int value, const SkillList& skills)> ShowRerollText;
    // A text over the being's head in a colour and font size.
    std::function<void(Being& being, const std::string& text, engine::Color color, int fontSize)>
        ShowTextOverHead;
    std::function<void(Being& being, const SkillList& skills)> ShowUpgradePotionsMessage;
    std::function<void(Being& being, const SkillList& skills)> ShowRefillPotionText;
    std::function<void(Being& being, const SkillList& skills)> AddNewPotionSlot;
    // The chance of kills to drop gold rose by `points` percentage points.
    std::function<void(Being& being, float points)> ShowGoldBuffText;

    static BattleServices& Get();
    // Every entry back to the neutral answer (scene end, tests).
    static void Reset();

};

}  // namespace game
