#pragma once
// What the skill model asks of the running fight: the hero battle character and the level being
// played. The fight (game/fight) implements it and installs it when the fight scene is built;
// asking before that fails, naming it. What the skills show goes through the battle's
// BattleInterface.
#include "game/balancing/SkillID.h"
#include "game/battle/ParticleType.h"
#include "game/common/Installed.h"

namespace game {

class SkillServices : public InstalledInterface<SkillServices> {
public:
    static constexpr const char* kInterfaceName = "SkillServices";
    virtual ~SkillServices() = default;

    // The hero battle character (0 without one).
    virtual int GetHeroBaseMaxArmor() = 0;
    virtual int GetHeroLevelUpRerolls() = 0;
    // Seconds the hero has run in this fight.
    virtual float GetHeroTotalTimeSpentRunning() = 0;
    virtual void PlayParticleEffectOnHero(ParticleType type) = 0;
    // A skill became active: the hero's HP bar and skill list are redrawn and the status effects
    // that depend on skills are checked again.
    virtual void OnSkillAdded(SkillID skill) = 0;

    // The level being played placed at least one ranged enemy.
    virtual bool LevelHasRangedEnemies() = 0;
};

}  // namespace game
