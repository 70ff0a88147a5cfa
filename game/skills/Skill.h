#pragma once
// A skill the hero can gain during a run: one object per skill class, shared by every fight of
// the process (the catalogue, SkillFactory). Its numbers come from "skillsdata" and grow with the
// hero's card level of the skill; its counter and its class's own state are per fight and reset
// when each fight starts. What a skill does lives in the overrides of its class; combat reaches
// them only through SkillChecker.
#include <string>

#include "engine/render/Sprite.h"
#include "game/battle/ParticleType.h"
#include "game/balancing/SkillID.h"

namespace game {

class BattleAct;
class BattleContext;

class Skill {
public:
    explicit Skill(SkillID id) : ID(id) {}
    virtual ~Skill() = default;
    Skill(const Skill&) = delete;
    Skill& operator=(const Skill&) = delete;

    // --- Overridable, in slot order ---------------------------------------------------------
    // "" while Count is 0 or less, else Count.
    virtual std::string GetSkillCountText() const;
    // Value in the general number format.
    virtual std::string GetValueForDescription() const;
    // Chance in the general number format.
    virtual std::string GetChanceForDescription() const;
    // Count back to 0 at the start of every fight.
    virtual void ResetSkillAtStart();
    virtual bool CanOnlyBeGainedFromLevelUp() const { return false; }
    // The skill's effect when one of its hooks fires; nothing by default.
    virtual void PerformSkill(BattleContext& context);
    // Runs when the hero gains the skill; nothing by default.
    virtual void OnActivateSkill() {}
    // Hidden skills are not shown in the battle skill list nor counted as owned.
    virtual bool HideInBattleUI() const { return false; }

    // --- Numbers ----------------------------------------------------------------------------
    // The table's numbers; Value and Chance are untouched.
    void SetValue(float value, float chance, float upgradeValue, float upgradeChance);
    void ResetToBaseValues();
    // Value and Chance of this fight from the base numbers and the card level.
    void ApplyLevelDependantValue();
    // The hero's card level of this skill, at most the highest card tier.
    int GetLevel() const;
    bool CanBeUpgraded() const { return UpgradeChance > 0.0f || UpgradeValue > 0.0f; }
    // With an act, the skill is noted on it first.
    float GetValue(BattleAct* act = nullptr);
    // Value truncated toward zero, with the same bookkeeping.
    int GetValueAsInt(BattleAct* act = nullptr);
    float GetChance() const { return Chance; }

    // --- The per-fight counter --------------------------------------------------------------
    int GetCount() const { return Count; }
    // Sets Count and refreshes every counter label of the battle skill list.
    void SetCountValue(int value);
    void ResetCount() { SetCountValue(0); }
    // Never below 0.
    void AddCount(int n);
    // May go below 0.
    void RemoveCount(int n) { SetCountValue(Count - n); }

    // --- Look and texts ---------------------------------------------------------------------
    // The icon "Skill_" + the id's name, kept in the scene's battle image cache. A missing picture
    // is logged once and a drawn placeholder stands in.
    engine::Sprite GetSprite() const;
    std::string GetName(bool forceEnglish) const;
    std::string GetDescription(bool forceEnglish) const;
    // The description with {0} the value and {1} the chance, the markup tags coloured; with
    // boldValue the numbers that grow with card upgrades are underlined in red; with colorize the
    // whole text takes the rarity's colour.
    std::string GetFormattedDescription(bool colorize, bool forceEnglish, bool boldValue) const;
    // Whether what the skill needs on the account is there, so it may be offered.
    bool CanGiveSkill() const;
    // The skill's particle on the hero, when it has one.
    void PlaySkillFX() const;

    // --- Fields -----------------------------------------------------------------------------
    SkillID ID;
    int OrderInUI = 0;
    SkillRarity Rarity = SkillRarity::Common;
    SkillRequirment Requirment = SkillRequirment::None;
    std::string Name;
    bool IsRangedRelated = false;
    float BaseValue = 0.0f;
    float BaseChance = 0.0f;
    float UpgradeValue = 0.0f;
    float UpgradeChance = 0.0f;
    float Value = 0.0f;
    float Chance = 0.0f;
    int Count = 0;
    // Set by the class's constructor only.
    bool PlayFXOnActivate = false;
    ::game::ParticleType ParticleType = ::game::ParticleType::None;
    bool UseSkillDisplayTextCounter = false;

protected:
    // The value as a percentage, for the skills whose value is a fraction.
    std::string PercentOfValue() const;
};

}  // namespace game
