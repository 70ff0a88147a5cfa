#pragma once
// The pictures the fight's interface asks for by name, drawn from code: the rage bar's fill, the
// level-up cards and their glow by rarity, the angel-of-death indicator, the stun icon, the icons
// beside floating numbers (armor piercing, rage, card pieces, obsidian points) and the enemies'
// buff icons. Registered once per process; asking again changes nothing.
namespace game::battleui {

void RegisterSprites();

}  // namespace game::battleui
