#pragma once
// One PvP league level's enemy boost, tuned by remote configuration.
#include <cstdint>

namespace game {

struct PvPBalanceConfig {
    double PvPMaxHealthIncrease = 1.0;  // enemy health multiplier
    int32_t PvPMinDamageIncrease = 0;   // added to the enemies' minimum damage
    int32_t PvPMaxDamageIncrease = 0;   // added to their maximum damage
    int32_t LocationId = 0;             // the league level, 3000 .. 3007

    // The remote values are read by RemoteConfigValues; the entry itself reads nothing.
    void TrySetValueFromConfig() {}
};

}  // namespace game
