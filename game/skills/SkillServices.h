#pragma once
// What the skill model asks of the running fight: the hero battle character, its interface and
// the level being played. The fight installs its answers when it starts (the hero battle
// character, the battle interface, the level); until then each entry gives the answer of a fight
// without them: nothing happens, 0, false.
#include <functional>
#include <vector>

#include "game/battle/ParticleType.h"
#include "game/common/ServiceTable.h"
#include "game/balancing/SkillID.h"

namespace game {

class Skill;

struct SkillServices : ServiceTable {
    // The hero battle character.
    std::function<int()> GetHeroBaseMaxArmor;
    std::function<int()> GetHeroLevelUpRerolls;
    // Seconds the hero has run in this fight.
    std::function<float()> GetHeroTotalTimeSpentRunning;
    std::function<void(::game::ParticleType)> PlayParticleEffectOnHero;
    // A skill became active: the hero's HP bar and skill list are redrawn and the status effects
    // that depend on skills are checked again.
    std::function<void(SkillID)> OnSkillAdded;

    // The battle skill list: every counter label again.
    std::function<void()> UpdateTextCountAll;

    // The skills of the level-up offers still waiting for a pick.
    std::function<std::vector<Skill*>()> GetSkillsPendingLevelUp;

    // The level being played placed at least one ranged enemy.
    std::function<bool()> LevelHasRangedEnemies;

    static SkillServices& Get();
    // Every entry back to the neutral answer (tests, the end of a fight).
    static void Reset();

};

}  // namespace game
