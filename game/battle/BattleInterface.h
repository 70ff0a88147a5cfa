#pragma once
// What the battle engine and the skills show through the fight's interface: floating numbers, the
// bars over beings, the hero's bars and level-up panel, the HUD, the skill list. The battle
// interface (game/battle_ui, BattleUIScene::Answers) implements it; the fight scene installs it
// when it is built, and asking before that fails, naming it. Rules tests install a fake
// (tests/support/FakeFightSeams.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/balancing/SkillID.h"
#include "game/battle/BattleActs.h"
#include "game/battle/StatusEffectType.h"
#include "game/common/Installed.h"

namespace game {

class Being;
class StatusEffect;
class BattleLevelUp;
class Skill;
enum class BuffType : int;

// An icon beside a floating text: its sprite, drawn in a frame or not, counted as an obsidian
// skill point or not.
struct TextIcon {
    std::string sprite;
    bool showFrame = false;
    bool obsidianPoint = false;
};

class BattleInterface : public InstalledInterface<BattleInterface> {
public:
    static constexpr const char* kInterfaceName = "BattleInterface";
    virtual ~BattleInterface() = default;

    // ---- floating numbers ----
    virtual void ShowDmgNumber(const Damage& damage, Being& being, bool isOnlyArmor) = 0;
    virtual void ShowDodgeText(const std::string& text, Being& being, const SkillList& skills) = 0;
    virtual void ShowHealNumber(const Heal& heal, Being& being) = 0;
    virtual void ShowStunText(Being& being, const SkillList& skills) = 0;
    virtual void ShowMarkedText(Being& being, const SkillList& skills) = 0;
    virtual void ShowExplodeText(Being& being, const SkillList& skills) = 0;
    virtual void ShowIncreaseMaxHP(Being& being, int value, const SkillList& skills) = 0;
    virtual void ShowIncreaseMaxArmor(Being& being, int value, const SkillList& skills) = 0;
    virtual void ShowIncreaseMeleeDodge(Being& being, float value, const SkillList& skills) = 0;
    virtual void ShowIncreaseRangedDodge(Being& being, float value, const SkillList& skills) = 0;
    virtual void ShowIncreasedCriticalChance(Being& being, float value, const SkillList& skills) = 0;
    // The critical multiplier rose by `value`.
    virtual void ShowIncreasedCriticalDamage(Being& being, float value, const SkillList& skills) = 0;
    // The attacks became `percent` % faster.
    virtual void ShowIncreaseAttackSpeed(Being& being, int percent, const SkillList& skills) = 0;
    // The execution of an enemy, with the icons of the skills behind it.
    virtual void ShowExecuteText(Being& being, const SkillList& skills) = 0;
    // A text with an icon over the being's head, following him or staying where it started.
    virtual void ShowIconTextOverHead(Being& being, const std::string& text, engine::Color color, float fontSize,
                                      bool followCharacter, const TextIcon& icon) = 0;

    // ---- the bar over a being ----
    virtual void InitBeingUI(Being& being) = 0;
    virtual void AddStatusEffect(Being& being, const StatusEffect& effect) = 0;
    virtual void UpdateStatusEffect(Being& being, const StatusEffect& effect) = 0;
    virtual void RemoveStatusEffect(Being& being, StatusEffectType type) = 0;
    // The bar of a being: HP against its maximum.
    virtual void UpdateHPSlider(Being& being, int hp, int maxHP) = 0;
    // The bar shown or hidden with the being's figure.
    virtual void SetBeingUIActive(Being& being, bool active) = 0;

    // ---- the hero's interface (bars, rage slider, level-up panel) ----
    virtual void SetArmorLabel(int armor, int maxArmor) = 0;
    virtual void SetRageLevel(int level) = 0;
    // The rage slider at `value` of `max`, at once or animated.
    virtual void UpdateRageSlider(float value, float max, bool instantly) = 0;
    virtual void ResetRage() = 0;
    virtual void HideLevelUpPanel() = 0;
    // Queues the offer on the level-up panel (which pauses the fight while one is open).
    virtual void ShowLevelUpUI(std::shared_ptr<BattleLevelUp> offer) = 0;
    // The skills of the level-up offers still waiting for a pick.
    virtual std::vector<Skill*> GetSkillsPendingLevelUp() = 0;
    // The battle skill grid gains the skill.
    virtual void AddSkillToUI(SkillID skill) = 0;
    // The battle skill list: every counter label again.
    virtual void UpdateTextCountAll() = 0;
    // The floating numbers' parent and the world-space interface.
    virtual void SetVisablityWorldCanvasUI(bool visible) = 0;
    virtual void DoNewSkillTutorial() = 0;

    // ---- the HUD ----
    virtual void AddBattleHudIndicator(BuffType type) = 0;
    virtual void RemoveBattleHudIndicator(BuffType type) = 0;
    virtual void SetGoldLabel(int gold) = 0;
    virtual void AddGoldJustCollected(int amount) = 0;
    virtual void SetRubyLabel(int rubies) = 0;
    virtual void AddRubiesJustCollected(int amount) = 0;
    virtual void AddHudMessage(SkillID skill) = 0;
    virtual void TryMoveBestRecordToCurrentArrow() = 0;
    virtual void HideInteractButton() = 0;
    // The hero runs on past the end chest to a scripted stop: the distance bar, the potions, the
    // rage bar, the hero's interface and the skill list go.
    virtual void HideFightInterface() = 0;

    // ---- floating texts of the hero ----
    virtual void ShowDmgIncreaseNumbers(Being& being, int value, bool isMax, const SkillList& skills) = 0;
    virtual void ShowRepairNumber(const Repair& repair, Being& being) = 0;
    virtual void ShowAngelOfDeathText(Being& being, const SkillList& skills) = 0;
    virtual void ShowRerollText(Being& being, int value, const SkillList& skills) = 0;
    // A text over the being's head in a colour and font size.
    virtual void ShowTextOverHead(Being& being, const std::string& text, engine::Color color, int fontSize) = 0;
    virtual void ShowUpgradePotionsMessage(Being& being, const SkillList& skills) = 0;
    virtual void ShowRefillPotionText(Being& being, const SkillList& skills) = 0;
    virtual void AddNewPotionSlot(Being& being, const SkillList& skills) = 0;
    // The chance of kills to drop gold rose by `points` percentage points.
    virtual void ShowGoldBuffText(Being& being, float points) = 0;
};

}  // namespace game
