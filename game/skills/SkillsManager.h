#pragma once
// The hero's skills in one fight: the catalogue list the fight started with and the skills gained
// so far, picked on level-up offers or gained any other way. One manager per fight, shared by
// every battle character of it; skills are only ever added. Combat asks through SkillChecker,
// whose backend in a fight is this manager (SkillsManagerBackend).
#include <memory>
#include <stdexcept>
#include <vector>

#include "game/skills/Skill.h"
#include "game/battle/SkillChecker.h"

namespace game {

// A skill that cannot be made active, or an active skill asked for that is not active.
class SkillsManagerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SkillsManager {
public:
    explicit SkillsManager(std::vector<Skill*> allSkills) : AllSkills(std::move(allSkills)) {}

    // The per-fight reset of every catalogue skill (its per-fight state, then its numbers for the
    // hero's card levels), then a manager over the catalogue.
    static std::shared_ptr<SkillsManager> CreateForFight();

    // Level-up picks first, then the others, each in the order gained.
    std::vector<Skill*> GetAllActiveSkills() const;
    // Active skills the battle skill list shows.
    int GetNumberOfActiveSkills() const;
    std::vector<Skill*> GetAllNonActiveSkills() const;
    std::vector<Skill*> GetSkillsOnlyForLevelUp() const;

    bool HasSkill(SkillID id) const { return GetSkill(id) != nullptr; }
    // The active skill, or null.
    Skill* GetSkill(SkillID id) const;
    // Throws SkillsManagerError "Player Does not have this skill" when not active.
    Skill& GetActiveSkill(SkillID id) const;
    // Throws SkillsManagerError "Error activating skill" for None or an id the fight's catalogue
    // lacks. A skill already active stays as it is and nothing is refreshed: the answer is false,
    // so the caller runs none of the gaining effects again.
    bool AddActiveSkill(SkillID id, bool isFromLevelUp);

    // defaultValue when not active; otherwise the skill is noted on the act and its Value answered.
    float GetSkillValue(SkillID id, BattleAct* act, float defaultValue) const;
    float GetValueFromActiveSkill(SkillID id) const { return GetActiveSkill(id).Value; }
    // The catalogue chance, active or not; throws SkillsManagerError for an id the catalogue lacks.
    float GetSkillChanceValue(SkillID id) const;
    int GetCount(SkillID id) const;
    void ResetCount(SkillID id);
    void IncreaseCountIfPlayerHasIt(SkillID id);
    // May go below 0.
    void DecreaseCountIfPlayerHasIt(SkillID id);
    // Adds the value to the count.
    void SetCountIfPlayerHasIt(SkillID id, int value);
    void PerformSkillIfPlayerHasIt(SkillID id, BattleContext& context);
    void PerformSkillIfPlayerHasIt(SkillID id);

    // Up to three inactive skills that are not excluded, of the rarity and allowed by their
    // requirements while there are enough of those, else of any rarity (see the offer rules).
    std::vector<Skill*> RollForSkill(int numberOfSkills, const std::vector<Skill*>& skillsToExclude,
                                     SkillRarity rollRarity) const;
    // A rarity drawn by the balancing rules, then RollForSkill.
    std::vector<Skill*> RollForRarityAndSkill(int numberOfSkills, const std::vector<Skill*>& skillsToExclude,
                                              float extraRareChance, float extraEpicChance) const;
    // The skills of the level-up offers still waiting for a pick (the level-up panel's).
    static std::vector<Skill*> GetSkillsPendingLevelUp();
    // RollForSkill excluding the skills of the pending offers: for the places that grant one
    // skill outside an offer (the camp, skills that grant a skill), so no skill is gained twice.
    std::vector<Skill*> RollForSkillExcludingPending(int numberOfSkills, SkillRarity rollRarity) const;

    std::vector<Skill*> ActiveSkillsFromRage;
    std::vector<Skill*> ActiveSkillsFromLevel;
    std::vector<Skill*> AllSkills;

private:
    Skill* FindInAllSkills(SkillID id) const;
};

// The SkillChecker backend of a running fight: every query goes to the fight's manager.
class SkillsManagerBackend : public SkillCheckerBackend {
public:
    explicit SkillsManagerBackend(std::shared_ptr<SkillsManager> manager) : manager_(std::move(manager)) {}

    bool HasSkill(SkillID id) override { return manager_->HasSkill(id); }
    float GetSkillValue(SkillID id, BattleAct* act, float defaultValue) override {
        return manager_->GetSkillValue(id, act, defaultValue);
    }
    float GetSkillChanceValue(SkillID id) override { return manager_->GetSkillChanceValue(id); }
    void PerformSkillIfPlayerHasIt(SkillID id, BattleContext& context) override {
        manager_->PerformSkillIfPlayerHasIt(id, context);
    }
    void IncreaseCountIfPlayerHasIt(SkillID id) override { manager_->IncreaseCountIfPlayerHasIt(id); }
    void DecreaseCountIfPlayerHasIt(SkillID id) override { manager_->DecreaseCountIfPlayerHasIt(id); }
    void SetCountIfPlayerHasIt(SkillID id, int value) override { manager_->SetCountIfPlayerHasIt(id, value); }
    void ResetCountIfPlayerHasIt(SkillID id) override { manager_->ResetCount(id); }
    int GetSkillCount(SkillID id) override { return manager_->GetCount(id); }
    int GetNumberOfActiveSkills() override { return manager_->GetNumberOfActiveSkills(); }

    SkillsManager& Manager() const { return *manager_; }
    const std::shared_ptr<SkillsManager>& SharedManager() const { return manager_; }

    // Binds a manager to SkillChecker for the running fight.
    static void BindToSkillChecker(std::shared_ptr<SkillsManager> manager);
    // The manager SkillChecker answers from, or null outside a fight (or with another backend).
    static SkillsManager* BoundManager();

private:
    std::shared_ptr<SkillsManager> manager_;
};

}  // namespace game
