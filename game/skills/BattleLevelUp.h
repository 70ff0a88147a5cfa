#pragma once
// One rage level-up offer: three skills drawn once, when the offer is made, from which the player
// picks on the level-up panel. The first story fight offers fixed lists on its first two tries.
#include <vector>

#include "game/skills/Skill.h"

namespace game {

class SkillsManager;

class BattleLevelUp {
public:
    // The location of the first story fight, whose first tries offer the tutorial lists.
    static constexpr int kTutorialLocation = 1001;

    // Draws from the skills manager of the running fight (none outside a fight: an empty offer,
    // logged). `forced` Common forces nothing.
    BattleLevelUp(int levelUpTo, const std::vector<Skill*>& skillsToExclude, SkillRarity forced);
    BattleLevelUp(SkillsManager& manager, int levelUpTo, const std::vector<Skill*>& skillsToExclude,
                  SkillRarity forced);

    // Throws std::out_of_range outside the offer.
    Skill* GetAvailableSkill(int index) const;

    // The fixed list of the first story fight for that try and battle level; empty for none.
    static std::vector<SkillID> GetTutorialSkills(int numberOfTries, int battleLevel);

    int LevelUpTo = 0;
    std::vector<Skill*> availableSkills;
    SkillRarity forcedRarity = SkillRarity::Common;

private:
    void FillOffer(SkillsManager& manager, const std::vector<Skill*>& skillsToExclude);
    bool TryTutorialOffer(SkillsManager& manager, const std::vector<Skill*>& skillsToExclude);
};

}  // namespace game
