#pragma once
// Which money button an item panel in a store shows: none, the sale (the item's sell value) or
// the purchase (its price).
#include "engine/core/Enum.h"

namespace game {

#define ASHROAD_SELL_BUTTON_STATE_LIST(X) X(None, 0) X(Sell) X(Buy)
ASHROAD_ENUM(SellButtonState, int, ASHROAD_SELL_BUTTON_STATE_LIST)
#undef ASHROAD_SELL_BUTTON_STATE_LIST

}  // namespace game
