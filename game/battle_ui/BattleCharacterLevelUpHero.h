/*
 * Declares the adapter between a BattleCharacter and the LevelUpHero interface. It refers to the
 * hero without owning him and keeps a list of its own, so the method that returns a reference
 * still has something to refer to once he is gone.
 */
#pragma once
// The fight's hero battle character as the level-up panel's hero.
#include "engine/core/Object.h"
#include "game/battle_ui/LevelUpHero.h"

namespace game {

class BattleCharacter;

class BattleCharacterLevelUpHero : public LevelUpHero {
public:
    explicit BattleCharacterLevelUpHero(BattleCharacter& hero);

    Being* GetBeing() override;
    bool IsAlive() const override;
    int BattleLevel() const override;
    int LevelUpRerolls() const override;
    void RemoveReroll() override;
    std::vector<SkillID>& SkillsThatWillAffectNextLevelUp() override;
    void PerformPendingLevelUpSkillOnPickUp(BattleLevelUp& offer, Skill& picked) override;
    bool HasSkill(SkillID id) const override;
    void PerformSkillIfHeHasIt(SkillID id) override;
    void ActivateSkill(Skill& skill, bool isFromLevelUp) override;
    void OnLevelUpDone(const std::vector<Skill*>& offeredSkills) override;
    void DoLevelUp() override;
    std::vector<std::string> StatsLines(const DisplayCharacterStats& snapshot) const override;

private:
    // Can turn null during the adapter's life, so the methods check it before use.
    engine::Ref<BattleCharacter> hero_;
    // Answers while the hero is gone (the scene ending).
    std::vector<SkillID> none_;
};

}  // namespace game
