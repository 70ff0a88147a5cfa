#pragma once
// Every floating text of the fight: damage, heals, repairs, dodges, status words, stat gains,
// potion and reroll messages, rage and card drops and the free texts of other systems. They come
// from a fixed pool of DmgNumber widgets reused in ring order; ShowNumbers shows every one of
// them and the entry points below fill in its arguments. Texts of one type over one being stack
// downwards while they play.
//
// Reached as Battlefield::dmgNumberManager, or Instance().
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/battle/BattleActs.h"
#include "game/battle_ui/DmgNumber.h"
#include "game/common/Singleton.h"

namespace game {

class Being;

// The arguments of one floating text (ShowNumbers).
struct DmgNumberText {
    std::string text;
    Being* beingTarget = nullptr;
    // Used when no being is given.
    engine::GameObject* alternativTarget = nullptr;
    // Into the number label; otherwise into the status label.
    bool useDmgLabel = false;
    DmgDisplaySprite* displaySprites = nullptr;
    bool IsCritical = false;
    bool IsDrain = false;
    engine::Color color = engine::Color::White();
    float fontSize = 7.0f;
    float xNudge = 0.0f;
    bool IsArmor = false;
    bool IsHeal = false;
    bool followCharacter = false;
    DmgNumbersType type = DmgNumbersType::None;
};

// How a type of text moves (world units and seconds).
struct DmgNumberMotion {
    float startOffset = 0.0f;  // above the head
    float stackStep = 0.0f;
    float criticalStackStep = 0.0f;
    float rise = 0.0f;
    float riseTime = 0.0f;
    float fadeDelay = 0.0f;
    float fadeTime = 0.0f;
};

class DmgNumberManager : public SceneSingleton<DmgNumberManager> {
public:
    static DmgNumberMotion MotionOf(DmgNumbersType type);

    // The pool, laid out with the scene.
    std::vector<engine::Ref<DmgNumber>> dmgNumbers;
    engine::Color HealColor = engine::Color::White();
    std::string healString;
    int pointer = 0;

    // Lays out a pool of `count` widgets under `parent` (at least one).
    void CreatePool(engine::GameObject& parent, int count);

    void Start() override;

    // Shows one text on the next widget of the pool.
    void ShowNumbers(const DmgNumberText& request);

    // ---- entry points ----
    void ShowDmgNumber(const Damage& damage, Being* target, bool isArmorDamage);
    void ShowDodgeText(const std::string& text, Being* target, const SkillList& skillsAffecting);
    void ShowHealNumber(const Heal& heal, Being* target);
    void ShowRepairNumber(const Repair& repair, Being* target);
    void ShowExplodeText(Being* target, const SkillList& skills);
    void ShowExecuteText(Being* target, const SkillList& skills);
    void ShowMarkedText(Being* target, const SkillList& skills);
    void ShowRefillPotionText(Being* target, const SkillList& skills);
    void ShowUpgradePotionsMessage(Being* target, const SkillList& skills);
    void AddNewPotionSlot(const SkillList& skills);
    void ShowDmgIncreaseNumbers(int value, Being* target, bool isMaxDmg, const SkillList& skills);
    void ShowIncreaseAttackSpeed(int value, Being* target, const SkillList& skills);
    void ShowRerollText(int value, const SkillList& skills);
    void ShowStunText(Being* target, const SkillList& skills);
    void ShowAngelOfDeathText(Being* target, const SkillList& skills);
    void ShowLevelUpText(Being* target, const SkillList& skills);
    void ShowIncreaseMaxHP(Being* target, int amount, const SkillList& skills);
    void ShowIncreaseMaxArmor(Being* target, int amount, const SkillList& skills);
    void ShowIncreaseMeleeDodge(Being* target, float amount, const SkillList& skills);
    void ShowIncreaseRangedDodge(Being* target, float amount, const SkillList& skills);
    void ShowGoldBuffText(Being* target, float amount);
    void ShowIncreasedCriticalChance(Being* target, float amount, const SkillList& skills);
    void ShowIncreasedCriticalDamage(Being* target, float amount, const SkillList& skills);
    void ShowBountyChest(engine::GameObject* target);
    void ShowMiscHappeningText(engine::GameObject* target, const std::string& text, engine::Color color,
                               float fontSize, bool followCharacter, DmgDisplaySprite* icons);
    void ShowExtraXpOnKillNumbers(Being* target, const SkillList& skills);
    void ShowSuperExtraXpOnKillNumbers(Being* target, const SkillList& skills);
    void ShowRageFountainLabel(Being* target, int amount);
    void ShowCardPieceDrop(Being* target, int amount);

private:
    void ShowStatus(std::string_view key, Being* target, const SkillList& skills, engine::Color color,
                    float size, bool follow, DmgNumbersType type);
    // Fills the icon row; a picture that cannot be loaded leaves its slot out.
    void SetIcons(DmgNumber& number, DmgDisplaySprite& icons);
};

}  // namespace game
