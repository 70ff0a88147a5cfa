/*
 * Answers yes-or-no questions about a location id, from its level type or from fixed numbers.
 */
#include "game/balancing/LevelExtensions.h"

#include <algorithm>
#include <array>

#include "game/balancing/GameBalancer.h"

namespace game::ExtensionMethods {

bool IsOfLevelType(LocationID id, LevelType levelType) {
    return GameBalancer::GetLevelType(id) == levelType;
}

bool IsBossLevel(LocationID id) {
    static constexpr std::array<int, 8> kBossLevels{1002, 1008, 1012, 1015, 1020, 1025, 1030, 1034};
    int value = static_cast<int>(id);
    // Hard-mode copies lie 3000 above their normal fights, so one list serves both: 4015 is looked
    // up as 1015.
    if (value >= 4001 && value <= 4034) value -= 3000;
    return std::find(kBossLevels.begin(), kBossLevels.end(), value) != kBossLevels.end();
}

bool IsObsidianLevel(LocationID id) {
    const int value = static_cast<int>(id);
    return (value >= 5000 && value <= 5003) || (value >= 6000 && value <= 6003);
}

}  // namespace game::ExtensionMethods
