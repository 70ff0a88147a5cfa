#pragma once
// The sprite generators that come with the engine (see the naming scheme in Sprite.h), and the
// pieces of them that game code reuses: the badge for any name, rarity colours, the icon list.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// Registers "Shape/", "Panel/", "Rarity/", "Icon/", "Glyph/", "Badge/" and "Skill_". The
// library does this by itself the first time it is used.
void RegisterBuiltinSpriteGenerators();

// A distinct badge for any name: a rounded square in a colour picked by the name's hash, an icon
// glyph picked by the hash and the name's initials. Game code registers it for more prefixes:
//   SpriteLibrary::RegisterGenerator("EnemyBuff_", MakeBadgeSprite);
std::optional<Sprite> MakeBadgeSprite(std::string_view name);

// common, uncommon, rare, epic, set, legendary (any case); nothing for other names.
std::optional<Color> RarityColor(std::string_view rarity);

// The names of the built-in icons, as used after "Icon/" and "Glyph/".
const std::vector<std::string>& IconNames();

// Lower case letters and digits only: "Arrow_Left", "arrow-left" and "arrowleft" are one name.
std::string CanonicalSpriteKey(std::string_view name);

}  // namespace engine
