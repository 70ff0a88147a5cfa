#pragma once
// The pictures of the lore secrets' scenery on the world map, drawn from code: "LoreProp/" +
// MountainTop, Wagon, Tower, Storm, Door, Throne or Banner.
namespace game::LoreSprites {

// Registers the generator (once).
void Register();

}  // namespace game::LoreSprites
