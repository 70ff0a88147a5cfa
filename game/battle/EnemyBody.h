#pragma once
// What every enemy's body is made of, whatever its kind: the kind's component on the root, the
// rig figure under the child "Root" (with the head bone path every being has), the animator with
// the rig's states and its pose controller, the hit squash, a trigger body the hero's areas
// meet, the point where blood and numbers appear and, for archers, where their arrows start.
//
// An enemy template of an EnemyPrefab builds its root with BuildEnemy and its kind, then dresses
// the rig.
#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"

namespace game {

class Enemy;

// clang-format off
#define ASHROAD_ENEMY_KIND_LIST(X) \
    X(Enemy, 0) X(Archer) X(Berserker) X(BerserkerLeader) X(BuffEnemy) X(Exploder) X(Healer)
// clang-format on
ASHROAD_ENUM(EnemyKind, int, ASHROAD_ENEMY_KIND_LIST)
#undef ASHROAD_ENEMY_KIND_LIST

namespace EnemyBody {

// Size of an enemy's body in world units; it stands on its root's position.
inline constexpr float kBodyWidth = 0.9f;
inline constexpr float kBodyHeight = 1.8f;

Enemy* BuildEnemy(engine::GameObject& root, EnemyKind kind);

}  // namespace EnemyBody
}  // namespace game
