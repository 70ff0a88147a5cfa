#pragma once
// The hero's side of the fight scene, made in code: the hero figure (rig, animator, poses, hit
// squash, body, movement, footsteps and dust, his trigger areas) and the fight's shared services
// (arrows, effects, blood, the damage queue, effect countdowns, potions, the camera's follow).
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game {

class BattleCharacter;

namespace HeroSetup {

// Size of the hero's body in world units; he stands on his root's position.
inline constexpr float kBodyWidth = 0.9f;
inline constexpr float kBodyHeight = 1.8f;
// Reach of his areas, from his position.
inline constexpr float kFightReach = 1.6f;
inline constexpr float kRangeReach = 7.0f;
inline constexpr float kSightReach = 10.0f;

// The hero figure at the position, listed first among the fight controller's battle characters.
BattleCharacter* CreateHero(engine::Vec3 position);
// The services every fight scene holds, and the camera's follow of the hero.
void CreateFightServices();
// The potion buttons at the bottom left of the screen, one per slot the hero can hold in a fight,
// listed in the potion manager; keys Q to U drink them in order.
void CreatePotionBar();
// The road the hero walks on (a solid strip at y = 0).
engine::GameObject* CreateGround();

}  // namespace HeroSetup
}  // namespace game
