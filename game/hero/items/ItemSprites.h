#pragma once
// The inventory pictures of items, drawn from code: a flat figure of the item's kind, tinted with
// its colours, its part name choosing small details. The sprite library asks for them by the
// paths of Item::GetSpritePath ("Weapon/Sword 01 120 80 40", "Rings/Ring_3",
// "SetItems/Monocrat_Helmet", "Cape/ChampionsCape"), so no picture has to exist per colour.
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "game/balancing/ItemEnums.h"

namespace engine {
class Image;
}

namespace game {

class Item;

namespace ItemSprites {

inline constexpr int kPictureSize = 96;

// Registers the generators of every item picture folder with the sprite library (once).
void Register();
// The picture for a sprite path; nothing for a path of no item folder or a malformed one.
std::optional<engine::Sprite> MakeItemSprite(std::string_view path);
// The figure of an item kind in its three colours.
engine::Pixmap PaintItem(ItemCategory category, std::string_view partName, engine::Color32 color1,
                         engine::Color32 color2, engine::Color32 color3, int size = kPictureSize);
// Shows the item's picture in the image; a picture that cannot be made is logged ("Failed to
// create sprite for item: " + path) and the image keeps what it showed.
void DisplaySprite(const Item& item, engine::Image& image);

}  // namespace ItemSprites
}  // namespace game
