#pragma once
// The pictures the item cells and panels are drawn with: the rarity containers every item sits in
// ("Item_Container_Common", "_Rare", "_Epic", "_Set") and the plain frame the cell templates have
// before an item of a rarity other than common gives them its own.
#include <string_view>

#include "engine/core/Math.h"

namespace engine {
class Image;
}

namespace game {

class Item;

namespace ItemContainerSprite {
inline constexpr std::string_view kPrefix = "Item_Container_";
// The templates' own frame, which a common item keeps in a grid cell.
inline constexpr std::string_view kDefault = "Item_Container_Default";
// An empty grid cell.
inline constexpr std::string_view kEmpty = "Item_Container_Empty";
}  // namespace ItemContainerSprite

namespace GearSprites {
// Registers the generators with the sprite library (once).
void Register();
// A grid cell's look of an item: its picture (rings and amulets at `trinketSize`) and its rarity
// frame, a common item keeping the frame the cell has.
void ShowInCell(const Item& item, engine::Image* picture, engine::Image* frame, engine::Vec2 trinketSize);
}  // namespace GearSprites

}  // namespace game
