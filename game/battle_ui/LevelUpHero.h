#pragma once
// The hero as the level-up panel, the rage bar and the tutorial see him: his rage level, his
// rerolls, the skills that change the next pick, and the steps of a pick that belong to him.
// The fight's hero battle character answers through an adapter; tests script one.
#include <string>
#include <vector>

#include "game/balancing/SkillID.h"

namespace game {

class Being;
class BattleLevelUp;
class DisplayCharacterStats;
class Skill;

class LevelUpHero {
public:
    virtual ~LevelUpHero() = default;

    // The being itself (its HP and armor for the HUD's bar), or null.
    virtual Being* GetBeing() = 0;
    virtual bool IsAlive() const = 0;
    virtual int BattleLevel() const = 0;
    virtual int LevelUpRerolls() const = 0;
    // One reroll fewer, not below 0.
    virtual void RemoveReroll() = 0;
    // GainAllThreeNextOne and PickTwoSkillsNextLevelUP while they wait for the next pick.
    virtual std::vector<SkillID>& SkillsThatWillAffectNextLevelUp() = 0;
    // With GainAllThreeNextOne waiting, every offered skill the hero lacks is gained.
    virtual void PerformPendingLevelUpSkillOnPickUp(BattleLevelUp& offer, Skill& picked) = 0;
    virtual bool HasSkill(SkillID id) const = 0;
    // The skill's effect with an empty context, when he has it.
    virtual void PerformSkillIfHeHasIt(SkillID id) = 0;
    virtual void ActivateSkill(Skill& skill, bool isFromLevelUp) = 0;
    // The heal, repair and level-up skill effects after a completed pick.
    virtual void OnLevelUpDone(const std::vector<Skill*>& offeredSkills) = 0;
    // A new offer for the current battle level, handed to the panel.
    virtual void DoLevelUp() = 0;
    // The seven lines of the stats page against the snapshot: damage, critical chance and
    // damage, max armor, max HP, melee and ranged dodge.
    virtual std::vector<std::string> StatsLines(const DisplayCharacterStats& snapshot) const = 0;
};

}  // namespace game
