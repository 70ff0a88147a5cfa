#pragma once
// The world map's pictures, drawn from code by name:
//   "1 Forest" .. "8 Dark-Ash-Cliffs"     the areas' backdrops (also the loading view's picture)
//   "WorldLocation/<Kind>_Red|_Grey"       a fight location, playable or not
//   "WorldProp/<Name>"                     decorations and landscape objects
//   "WorldArrow/Left|Right"                the stone signs between areas
//   "Floating Sword", "Floating Sword_red", "ObsidianLevelFist"   the icons over a location
//   "Portrait_<boss>" (+ "_Grey_feathered")                      the bosses' portraits
//   "World/Parchment", "World/Mist", "World/RedEyes", "World/HardModeMark", "World/PortraitFrame",
//   "World/Plate", "World/PotionSlot", "World/PotionSlot_red", "World/PotionSlot_grey"
namespace game::WorldSprites {

// Registers the generators (once; a second call does nothing).
void Register();

}  // namespace game::WorldSprites
