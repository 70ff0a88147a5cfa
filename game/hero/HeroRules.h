#pragma once
// The balancing rules the profile, the hero and the items ask, by the names of the rule holder
// that owns them. Each forwards to that rule; where the rule holder cannot answer yet, the answer
// follows the rule's own definition (constants, the id ranges of the level types) so the hero
// works on his own.
#include <vector>

namespace game {

enum class LocationID : int;

namespace HeroRules {

int StartingHP();
float CriticalHitBaseModifer();
// Percent; 4 in hard mode, else 10.
float GetStartingDodgeChanceMelee();
float GetStartingDodgeChanceRanged();
float GetStartingCritChance();
int SkillPointsPerLevel();
int SkillPointsPerObsidianLevel();
int SkillPointsPerBossLevel();
int MidLevelThresHold();
int HighLevelThreshold();
// The experience at which the level is left for the next one; 1,000,000,000 past the curve.
int GetNextLevelXPRequirement(int currentLevel);
// Levels of type Mission: story fights, obsidian levels and their hard-mode copies.
bool IsMissionLevel(LocationID id);

// The experience curve used until the balancing tables answer (tests).
void SetLevelCurveForTests(std::vector<int> levelUpReq);

}  // namespace HeroRules
}  // namespace game
