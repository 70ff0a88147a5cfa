#pragma once
// The objects of the fight scene: the fight's hub and start, the parent of the level, the arrows'
// parent, the hero, the HUD and the black overlay. The start-up's scene builder calls Build after
// the singletons the world and fight scenes share.
namespace game::FightScene {

void Build();
// The dead lie on their own layer, which nothing meets: the hero's areas and arrows pass them.
void SetUpPhysicsLayers();

}  // namespace game::FightScene
