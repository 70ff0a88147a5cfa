#pragma once
// The region family of an enemy kind, kept on its "enemydata" row.
#include "engine/core/Enum.h"

namespace game {

#define ASHROAD_ENEMY_TYPE_LIST(X) \
    X(Standard, 0) X(Oriental) X(Giant) X(Zombie) X(Mountain) X(Snow) X(Ruins) X(Throneland) X(TreasureGuard)
ASHROAD_ENUM(EnemyType, int, ASHROAD_ENEMY_TYPE_LIST)
#undef ASHROAD_ENEMY_TYPE_LIST

}  // namespace game
