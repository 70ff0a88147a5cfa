#pragma once
// The kinds of red dots, the markers on buttons that tell the player something waits behind them.
// Their numbers are fixed: other screens force the dots of a kind on or off by it.
#include "engine/core/Enum.h"

namespace game {

// clang-format off
#define ASHROAD_RED_DOT_TYPE_LIST(X)                                                                         \
    X(ContractsHUD, 0) X(AchivementsHUD) X(ChestHUD) X(HardModeHUD) X(InventoryBlackMarketHUD)               \
    X(InventoryBlackMarketButton) X(CapeUi) X(UnlockedShield) X(LoreHud) X(LoreBossThorn) X(LoreBossHvespa) \
    X(LoreBossWicthOfCanibales) X(LoreBossGorlak) X(LoreBossMadstone) X(LoreBossAshen) X(LoreBossUlfgar)    \
    X(ThroneBoss) X(Cards)
// clang-format on
ASHROAD_ENUM(RedDotType, int, ASHROAD_RED_DOT_TYPE_LIST)
#undef ASHROAD_RED_DOT_TYPE_LIST

}  // namespace game
