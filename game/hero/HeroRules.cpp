#include "game/hero/HeroRules.h"

#include "game/hero/Party.h"

namespace game::HeroRules {
namespace {

std::vector<int>& LevelCurve() {
    static std::vector<int> curve;
    return curve;
}

bool InHardMode() { return Party::Instance().GetCurrentHardMode(static_cast<LocationID>(0)) == 1; }

}  // namespace

int StartingHP() { return 10; }
float CriticalHitBaseModifer() { return 2.0f; }
float GetStartingDodgeChanceMelee() { return InHardMode() ? 4.0f : 10.0f; }
float GetStartingDodgeChanceRanged() { return InHardMode() ? 4.0f : 10.0f; }
float GetStartingCritChance() { return InHardMode() ? 4.0f : 10.0f; }
int SkillPointsPerLevel() { return 4; }
int SkillPointsPerObsidianLevel() { return 5; }
int SkillPointsPerBossLevel() { return 2; }
int MidLevelThresHold() { return 4; }
int HighLevelThreshold() { return 6; }

int GetNextLevelXPRequirement(int currentLevel) {
    const auto& curve = LevelCurve();
    if (currentLevel >= 0 && currentLevel < static_cast<int>(curve.size())) {
        return curve[static_cast<std::size_t>(currentLevel)];
    }
    return 1000000000;
}

bool IsMissionLevel(LocationID id) {
    const int value = static_cast<int>(id);
    return (value >= 1001 && value <= 1034) || (value >= 4001 && value <= 4034) || (value >= 5000 && value <= 5003) ||
           (value >= 6000 && value <= 6003);
}

void SetLevelCurveForTests(std::vector<int> levelUpReq) { LevelCurve() = std::move(levelUpReq); }

}  // namespace game::HeroRules
