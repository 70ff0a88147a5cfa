#pragma once
// The backdrop of a level. A value's name is the name of its background template, one per world
// area in map order.
#include "engine/core/Enum.h"

namespace game {

// clang-format off
#define ASHROAD_BACKGROUND_LIST(X) \
    X(Background_Forest, 0) X(Background_Desert) X(Background_Swamp) X(Background_Cliffs) \
    X(Background_StonyFields) X(Background_DesertRuins) X(Background_Snow) X(Background_AshCliffs)
// clang-format on
ASHROAD_ENUM(Background, int, ASHROAD_BACKGROUND_LIST)
#undef ASHROAD_BACKGROUND_LIST

}  // namespace game
