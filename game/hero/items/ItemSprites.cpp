/*
 * Paints inventory pictures of items from simple vector shapes instead of loading image files.
 * Register hooks MakeItemSprite into the sprite library for a list of folders; from then on a
 * sprite path is parsed into category, part name and colours, and ItemSprite wraps them in a
 * sprite that calls PaintItem when its pixels are needed. Set pieces and some capes take their
 * colours from the catalogues, other paths carry them or need none. DisplaySprite is the entry for
 * views: it registers first, loads by path and falls back to painting straight from the item.
 */
#include "game/hero/items/ItemSprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/render/VectorArt.h"
#include "engine/ui/Image.h"
#include "game/common/HelperMethods.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/CapeFactory.h"
#include "game/hero/items/Item.h"
#include "game/hero/items/ItemConversions.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/hero/items/SetItemsFactory.h"
#include "platform/rig/RigPartIndex.h"

namespace game::ItemSprites {
namespace {

using engine::Color;
using engine::Color32;
using engine::Vec2;
namespace art = engine::art;

// Scales the brightness; the clamp keeps factors above 1 in range, and the result is opaque
// whatever the input's alpha.
Color Shade(Color c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), 1.0f};
}
// 0 keeps the colour and 1 gives white.
Color Lighten(Color c, float towardWhite) {
    return Color::Lerp(c, Color::White(), towardWhite);
}

// Trinkets carry no colours of their own: their metal and stone follow the part number.
constexpr std::array<Color32, 3> kMetals = {Color32(212, 175, 55), Color32(192, 192, 200),
                                            Color32(184, 115, 51)};
// Six stones against three metals: Ring and Amulet pick the metal with detail % 3 and the stone
// with (detail / 3) % 6, so the 18 pairs can all occur.
constexpr std::array<Color32, 6> kStones = {Color32(200, 30, 60),  Color32(40, 120, 220),
                                            Color32(40, 170, 90),  Color32(150, 60, 200),
                                            Color32(240, 190, 40), Color32(230, 240, 250)};

// substr cuts at the end of a short text, so a text shorter than the prefix simply compares
// unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Small details differ from part to part.
uint32_t Detail(std::string_view partName) {
    return engine::StableHashU32(partName);
}

// Shapes use coordinates from 0 to 1 with y growing downward. The order of the layers matters here
// and in the painters below: the body comes first and the trim is laid over it.
std::vector<art::Layer> Chest(Color c1, Color c2, Color c3, uint32_t detail) {
    std::vector<art::Layer> layers;
    layers.push_back({art::Polygon({{0.22f, 0.18f},
                                    {0.40f, 0.12f},
                                    {0.60f, 0.12f},
                                    {0.78f, 0.18f},
                                    {0.90f, 0.50f},
                                    {0.76f, 0.54f},
                                    {0.72f, 0.88f},
                                    {0.28f, 0.88f},
                                    {0.24f, 0.54f},
                                    {0.10f, 0.50f}}),
                      c1});
    // The triangle shares its upper corners with the neck edge of the body, so the collar meets
    // the outline without a gap.
    layers.push_back({art::Polygon({{0.40f, 0.12f}, {0.50f, 0.30f}, {0.60f, 0.12f}}), c3});
    layers.push_back({art::Box({0.5f, 0.72f}, {0.23f, 0.045f}, 0.01f), c2});
    // No, one or two buttons, at heights 0.40 and 0.50, depending on the part.
    for (uint32_t i = 0; i < detail % 3; ++i) {
        layers.push_back({art::Circle({0.5f, 0.40f + 0.1f * static_cast<float>(i)}, 0.025f), c3});
    }
    return layers;
}

std::vector<art::Layer> Helmet(Color c1, Color c2, Color c3, uint32_t detail) {
    std::vector<art::Layer> layers;
    layers.push_back({art::Union({art::Intersect(art::Circle({0.5f, 0.56f}, 0.36f),
                                                 art::Box({0.5f, 0.40f}, {0.40f, 0.36f})),
                                  art::Box({0.5f, 0.68f}, {0.36f, 0.09f}, 0.03f)}),
                      c1});
    // The visor slit is the main colour at 30 percent brightness, so it follows the helmet's tint
    // without using up one of the two trim colours.
    layers.push_back({art::Box({0.5f, 0.64f}, {0.22f, 0.035f}, 0.01f), Shade(c1, 0.3f)});
    layers.push_back({art::Box({0.5f, 0.78f}, {0.38f, 0.03f}, 0.01f), c2});
    // The crest appears on parts with an even hash.
    if (detail % 2 == 0) layers.push_back({art::Capsule({0.5f, 0.12f}, {0.5f, 0.28f}, 0.04f), c3});
    return layers;
}

std::vector<art::Layer> Legs(Color c1, Color c2, Color c3, uint32_t detail) {
    std::vector<art::Layer> layers;
    // The inner point at (0.50, 0.40) cuts the notch that separates the two legs.
    layers.push_back({art::Polygon({{0.26f, 0.12f},
                                    {0.74f, 0.12f},
                                    {0.78f, 0.90f},
                                    {0.56f, 0.90f},
                                    {0.50f, 0.40f},
                                    {0.44f, 0.90f},
                                    {0.22f, 0.90f}}),
                      c1});
    layers.push_back({art::Box({0.5f, 0.16f}, {0.25f, 0.045f}, 0.01f), c2});
    if (detail % 2 == 1) {
        layers.push_back({art::Box({0.33f, 0.62f}, {0.07f, 0.05f}, 0.02f), c3});
        layers.push_back({art::Box({0.67f, 0.62f}, {0.07f, 0.05f}, 0.02f), c3});
    }
    return layers;
}

std::vector<art::Layer> Boots(Color c1, Color c2, Color c3, uint32_t detail) {
    std::vector<art::Layer> layers;
    // Both boots use the same shapes moved sideways. The foot is shifted 0.07 to the right of the
    // shaft, so both toes point the same way.
    for (float x : {0.30f, 0.66f}) {
        layers.push_back({art::Union({art::Box({x, 0.46f}, {0.12f, 0.26f}, 0.04f),
                                      art::Box({x + 0.07f, 0.78f}, {0.19f, 0.08f}, 0.05f)}),
                          c1});
        layers.push_back({art::Box({x, 0.24f}, {0.13f, 0.04f}, 0.01f), c2});
        if (detail % 2 == 0) layers.push_back({art::Box({x + 0.07f, 0.86f}, {0.19f, 0.025f}), c3});
    }
    return layers;
}

// Takes the hash like the other painters but does not use it: gloves differ by colour alone.
std::vector<art::Layer> Gloves(Color c1, Color c2, Color c3, uint32_t /*detail*/) {
    std::vector<art::Layer> layers;
    // Palm, thumb and fingers are collected and joined into one shape, so the hand is painted as a
    // single layer in one colour.
    std::vector<art::Shape> hand = {art::Box({0.5f, 0.58f}, {0.19f, 0.20f}, 0.06f),
                                    art::Capsule({0.30f, 0.56f}, {0.18f, 0.40f}, 0.06f)};
    for (int i = 0; i < 4; ++i) {
        const float x = 0.37f + 0.087f * static_cast<float>(i);
        // The outer two fingers end at height 0.25 and the middle two at 0.20, which makes them a
        // little shorter.
        hand.push_back(art::Capsule({x, 0.42f}, {x, 0.20f + (i == 0 || i == 3 ? 0.05f : 0.0f)}, 0.045f));
    }
    layers.push_back({art::Union(std::move(hand)), c1});
    layers.push_back({art::Box({0.5f, 0.82f}, {0.22f, 0.07f}, 0.02f), c2});
    layers.push_back({art::Box({0.5f, 0.82f}, {0.22f, 0.015f}), c3});
    return layers;
}

// The start of the part name chooses the weapon's form. A name that begins with none of the known
// words is drawn as a sword, so a new weapon family still gets a picture.
std::vector<art::Layer> Weapon(std::string_view part, Color metal, Color grip, Color accent) {
    std::vector<art::Layer> layers;
    if (StartsWith(part, "Axe")) {
        layers.push_back({art::Capsule({0.30f, 0.88f}, {0.62f, 0.14f}, 0.04f), grip});
        layers.push_back(
            {art::Polygon({{0.55f, 0.16f}, {0.86f, 0.10f}, {0.90f, 0.44f}, {0.62f, 0.36f}, {0.50f, 0.30f}}),
             metal});
        layers.push_back({art::Circle({0.58f, 0.26f}, 0.035f), accent});
    } else if (StartsWith(part, "Scythe")) {
        layers.push_back({art::Capsule({0.26f, 0.92f}, {0.56f, 0.10f}, 0.035f), grip});
        // The blade is a crescent: a slightly smaller circle, moved down and left, is cut out of a
        // larger one.
        layers.push_back(
            {art::Subtract(art::Circle({0.38f, 0.30f}, 0.30f), art::Circle({0.34f, 0.40f}, 0.27f)), metal});
        layers.push_back({art::Box({0.41f, 0.60f}, {0.06f, 0.025f}, 0.01f, -70.0f), accent});
    } else {
        // Dagger and sword share hilt and grip and differ in the tip: the blade spans 0.32 on both
        // axes for a dagger and 0.54 for a sword. Hilt and both tips lie on the same diagonal, x +
        // y = 1, so the blade keeps its angle.
        const bool dagger = StartsWith(part, "Dagger");
        const Vec2 hilt{0.30f, 0.70f};
        const Vec2 tip = dagger ? Vec2{0.62f, 0.38f} : Vec2{0.84f, 0.16f};
        layers.push_back({art::Capsule(hilt, tip, dagger ? 0.05f : 0.055f), metal});
        // A thin lighter line over the blade reads as its shine.
        layers.push_back(
            {art::Capsule({hilt.x - 0.01f, hilt.y - 0.01f}, tip, 0.015f), Lighten(metal, 0.45f)});
        // The guard crosses the blade at a right angle, with its middle exactly on the hilt point
        // (0.30, 0.70). Moving the hilt means moving this, the grip and the pommel as well, as
        // they have fixed coordinates.
        layers.push_back({art::Capsule({0.18f, 0.58f}, {0.42f, 0.82f}, 0.035f), accent});
        layers.push_back({art::Capsule({0.16f, 0.84f}, {0.29f, 0.71f}, 0.045f), grip});
        layers.push_back({art::Circle({0.14f, 0.86f}, 0.05f), accent});
    }
    return layers;
}

std::vector<art::Layer> Shield(Color c1, Color c2, Color c3, uint32_t detail) {
    std::vector<art::Layer> layers;
    // The same outline drawn twice gives the rim: the full one in the third colour, then one inset
    // by 0.05 in the first colour on top.
    const auto outline = [](float inset) {
        return art::Polygon({{0.16f + inset, 0.12f + inset},
                             {0.84f - inset, 0.12f + inset},
                             {0.82f - inset, 0.52f},
                             {0.5f, 0.92f - inset},
                             {0.18f + inset, 0.52f}});
    };
    layers.push_back({outline(0.0f), c3});
    layers.push_back({outline(0.05f), c1});
    if (detail % 2 == 0) {
        layers.push_back({art::Box({0.5f, 0.46f}, {0.04f, 0.30f}), c3});
        layers.push_back({art::Box({0.5f, 0.38f}, {0.26f, 0.04f}), c3});
    }
    // Painted after the cross so that the boss covers the place where its bars meet.
    layers.push_back({art::Circle({0.5f, 0.42f}, 0.09f), c2});
    return layers;
}

// Example: a hash of 7 gives metal 7 % 3 = 1 and stone (7 / 3) % 6 = 2. Dividing first keeps the
// stone independent of the metal; using the hash directly for both would tie them together.
std::vector<art::Layer> Ring(uint32_t detail) {
    const Color metal = kMetals[detail % kMetals.size()].ToColor();
    const Color stone = kStones[(detail / 3) % kStones.size()].ToColor();
    return {{art::Ring({0.5f, 0.58f}, 0.25f, 0.07f), metal},
            {art::RegularPolygon({0.5f, 0.30f}, 0.12f, 6, 30.0f), Shade(metal, 0.7f)},
            {art::RegularPolygon({0.5f, 0.30f}, 0.08f, 6, 30.0f), stone}};
}

// The pendant's corner count uses the same remainder as the metal, so the two go together: the
// first metal has four corners, the second five and the third six. Changing the number of metals
// would break that pairing.
std::vector<art::Layer> Amulet(uint32_t detail) {
    const Color metal = kMetals[detail % kMetals.size()].ToColor();
    const Color stone = kStones[(detail / 3) % kStones.size()].ToColor();
    return {{art::Intersect(art::Ring({0.5f, 0.30f}, 0.30f, 0.03f), art::Box({0.5f, 0.20f}, {0.5f, 0.25f})),
             metal},
            {art::Capsule({0.2f, 0.34f}, {0.44f, 0.58f}, 0.015f), metal},
            {art::Capsule({0.8f, 0.34f}, {0.56f, 0.58f}, 0.015f), metal},
            {art::RegularPolygon({0.5f, 0.70f}, 0.17f, 4 + static_cast<int>(detail % 3)), metal},
            {art::Circle({0.5f, 0.70f}, 0.08f), stone}};
}

// Takes no part name, so two capes with the same colours look the same.
std::vector<art::Layer> Cape(Color c1, Color c2, Color c3) {
    return {
        {art::Polygon({{0.32f, 0.14f}, {0.68f, 0.14f}, {0.86f, 0.90f}, {0.14f, 0.90f}}), c1},
        {art::Polygon({{0.42f, 0.16f}, {0.58f, 0.16f}, {0.66f, 0.88f}, {0.34f, 0.88f}}), Shade(c2, 0.85f)},
        {art::Box({0.5f, 0.15f}, {0.20f, 0.045f}, 0.02f), c3}};
}

// The number travels in the red channel of the result; the caller reads r from each of the three.
// Text that is no number, or one outside 0 to 255, gives nothing instead of wrapping around.
std::optional<Color32> ParseByte(std::string_view text) {
    const auto value = engine::TryParseInt32(text);
    if (!value || *value < 0 || *value > 255) return std::nullopt;
    return Color32(static_cast<uint8_t>(*value), 0, 0);
}

// The weights add up to 100, so white stays 255 and the sum cannot overflow the byte. Example:
// (64, 64, 129) gives 7115 / 100 = 71.
Color32 Grey(Color32 c) {
    const auto v = static_cast<uint8_t>((c.r * 30 + c.g * 59 + c.b * 11) / 100);
    return {v, v, v};
}

// The item's picture, painted the first time it is drawn.
engine::Sprite ItemSprite(ItemCategory category, std::string_view partName, Color32 color1, Color32 color2,
                          Color32 color3) {
    engine::Sprite sprite;
    // The painter runs after this call has returned, so it owns a copy of the part name; a
    // captured string_view could point at a path that is gone by then.
    sprite.pixels = engine::SpritePixels(
        kPictureSize, kPictureSize,
        [category, part = std::string(partName), color1, color2, color3](engine::Pixmap& pixmap) {
            pixmap = PaintItem(category, part, color1, color2, color3, pixmap.width);
        });
    return sprite;
}

// Rings and amulets live in folders with plural names, so their singular enum names are refused
// below. The other folders are spelled exactly like their category.
std::optional<ItemCategory> FolderCategory(std::string_view folder) {
    if (folder == "Rings") return ItemCategory::Ring;
    if (folder == "Amulets") return ItemCategory::Amulet;
    if (folder == "Cape") return ItemCategory::Cape;
    const auto category = engine::EnumParse<ItemCategory>(folder);
    if (!category || *category == ItemCategory::None || *category == ItemCategory::Ring ||
        *category == ItemCategory::Amulet || *category == ItemCategory::Cape) {
        return std::nullopt;
    }
    return category;
}

std::optional<engine::Sprite> SetPieceSprite(std::string_view rest) {
    // Splits at the last underscore, so a set name may contain underscores itself while the
    // category may not.
    const auto split = rest.rfind('_');
    if (split == std::string_view::npos) return std::nullopt;
    const auto set = engine::EnumParse<SetType>(rest.substr(0, split));
    const auto category = engine::EnumParse<ItemCategory>(rest.substr(split + 1));
    if (!set || !category) return std::nullopt;
    // The first piece that matches both set and category wins, with the normal sets searched
    // first. The colours come from the catalogue piece because the path does not carry them. A
    // pair that exists in neither list gives no sprite.
    for (const auto* list : {&SetItemsFactory::GetNormalSetItems(), &SetItemsFactory::GetTheOndrelSetItems()}) {
        for (const ItemPtr& piece : *list) {
            if (piece->SetType == *set && piece->ItemCategory == *category) {
                const ColorPresets& c = piece->colorPreset;
                return ItemSprite(*category, piece->PrefabPartName, c.Color1, c.Color2, c.Color3);
            }
        }
    }
    return std::nullopt;
}

std::optional<engine::Sprite> CapeSprite(std::string_view rest) {
    bool grey = false;
    // The suffix has to go before the name is compared below, so that a cape and its grey picture
    // resolve to the same colours.
    if (rest.ends_with("_grey")) {
        grey = true;
        rest.remove_suffix(5);
    }
    ColorPresets colors;
    // Stays -1 for the capes whose colours come from the table below; only a real seed triggers
    // the catalogue lookup.
    int seed = -1;
    static constexpr std::array<std::array<Color32, 2>, 4> kFever = {
        {{Color32(64, 64, 129), Color32(100, 100, 159)},
         {Color32(40, 40, 40), Color32(85, 85, 85)},
         {Color32(128, 64, 64), Color32(90, 79, 79)},
         {Color32(79, 90, 79), Color32(62, 70, 62)}}};
    if (rest == "CapeOfFullfillment") {
        seed = ItemSeedController::Cape1;
    } else if (rest == "ChampionsCape") {
        seed = ItemSeedController::Cape3;
    } else if (rest.starts_with("FeverDreamCape")) {
        // The number follows the 14 letters of the name: "FeverDreamCape2" takes index 1. A
        // missing, unreadable or out-of-range number takes the last entry, index 3. The table
        // holds two colours per cape, so the second also serves as the third.
        const auto variant = engine::TryParseInt32(rest.substr(14));
        const int index = variant && *variant >= 1 && *variant <= 4 ? *variant - 1 : 3;
        colors = ColorPresets(kFever[static_cast<std::size_t>(index)][0],
                              kFever[static_cast<std::size_t>(index)][1],
                              kFever[static_cast<std::size_t>(index)][1]);
    } else {
        return std::nullopt;
    }
    if (seed >= 0) {
        // If the catalogue has no such cape, the default colours stay and a picture is still made.
        if (const ItemPtr cape = CapeFactory::GetCape(seed)) colors = cape->colorPreset;
    }
    // Applied after the colours are settled, so catalogue and table capes turn grey in the same
    // way.
    if (grey) colors = ColorPresets(Grey(colors.Color1), Grey(colors.Color2), Grey(colors.Color3));
    return ItemSprite(ItemCategory::Cape, rest, colors.Color1, colors.Color2, colors.Color3);
}

}  // namespace

// Paints at once and depends only on its arguments: the same part name and colours give the same
// picture, as the small variations come from a hash of the name and not from a random draw.
engine::Pixmap PaintItem(ItemCategory category, std::string_view partName, Color32 color1, Color32 color2,
                         Color32 color3, int size) {
    // The alpha of the given colours is ignored, so a preset that leaves it unset still paints
    // solid shapes.
    const Color c1 = color1.ToColor().WithAlpha(1.0f);
    const Color c2 = color2.ToColor().WithAlpha(1.0f);
    const Color c3 = color3.ToColor().WithAlpha(1.0f);
    const uint32_t detail = Detail(partName);
    art::Picture picture;
    switch (category) {
        case ItemCategory::Chest:
            picture.layers = Chest(c1, c2, c3, detail);
            break;
        case ItemCategory::Helmet:
            picture.layers = Helmet(c1, c2, c3, detail);
            break;
        case ItemCategory::Legs:
            picture.layers = Legs(c1, c2, c3, detail);
            break;
        case ItemCategory::Boots:
            picture.layers = Boots(c1, c2, c3, detail);
            break;
        case ItemCategory::Gloves:
            picture.layers = Gloves(c1, c2, c3, detail);
            break;
        case ItemCategory::Weapon:
            // The weapon gets the part name itself, since its form depends on the words in it and
            // not on the hash.
            picture.layers = Weapon(partName, c1, c2, c3);
            break;
        case ItemCategory::Shield:
            picture.layers = Shield(c1, c2, c3, detail);
            break;
        case ItemCategory::Ring:
            picture.layers = Ring(detail);
            break;
        case ItemCategory::Amulet:
            picture.layers = Amulet(detail);
            break;
        case ItemCategory::Cape:
            picture.layers = Cape(c1, c2, c3);
            break;
        // A category without a painter leaves the picture without layers; a pixmap of the asked
        // size is still returned.
        default:
            break;
    }
    engine::Pixmap pixmap(size, size);
    art::Paint(pixmap, picture);
    return pixmap;
}

// Returns nothing for a path it cannot read completely, which lets the caller tell a bad path from
// a picture. The folder before the first slash decides how the rest is read.
std::optional<engine::Sprite> MakeItemSprite(std::string_view path) {
    const auto slash = path.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view folder = path.substr(0, slash);
    const std::string_view rest = path.substr(slash + 1);
    std::optional<engine::Sprite> sprite;
    if (folder == "SetItems") {
        sprite = SetPieceSprite(rest);
    } else if (folder == "Cape") {
        sprite = CapeSprite(rest);
    } else if (const auto category = FolderCategory(folder)) {
        if (*category == ItemCategory::Ring || *category == ItemCategory::Amulet) {
            // Rings and amulets need only a part name: metal and stone come from its hash, so the
            // colours passed on are empty.
            if (rest.empty()) return std::nullopt;
            sprite = ItemSprite(*category, rest, {}, {}, {});
        } else {
            // "<part> <red> <green> <blue>": only colour 1 is in the path; the other two are shades of it.
            const auto parts = engine::Split(rest, " ");
            // At least one word of part name and the three colour numbers. The numbers are taken
            // from the end, because the part name may contain spaces.
            if (parts.size() < 4) return std::nullopt;
            const auto r = ParseByte(parts[parts.size() - 3]);
            const auto g = ParseByte(parts[parts.size() - 2]);
            const auto b = ParseByte(parts[parts.size() - 1]);
            if (!r || !g || !b) return std::nullopt;
            // Cuts the three numbers and the three spaces before them off the end. For "Axe 3 200
            // 100 50" that is 16 - 3 - 3 - 2 - 3 = 5 characters, which leaves "Axe 3".
            const std::string part(rest.substr(0, rest.size() - parts[parts.size() - 3].size() -
                                                      parts[parts.size() - 2].size() -
                                                      parts[parts.size() - 1].size() - 3));
            const Color32 c1(r->r, g->r, b->r);
            // The second colour is 60 percent as bright, the third moves 40 percent toward white:
            // (200, 100, 50) leads to about (120, 60, 30) and (222, 162, 132).
            const Color32 c2 = Color32::FromColor(Shade(c1.ToColor(), 0.6f));
            const Color32 c3 = Color32::FromColor(Lighten(c1.ToColor(), 0.4f));
            sprite = ItemSprite(*category, part, c1, c2, c3);
        }
    }
    // The sprite carries the full path it was asked for, so a grey cape and its coloured twin keep
    // different names although they share the part name.
    if (sprite) sprite->name = std::string(path);
    return sprite;
}

void Register() {
    // Makes repeated calls harmless, which DisplaySprite relies on as it calls this each time.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // A folder has to be listed here and understood by MakeItemSprite; with only one of the two
    // its pictures are not generated.
    for (const char* folder : {"Chest/", "Helmet/", "Legs/", "Boots/", "Gloves/", "Weapon/", "Shield/",
                               "Rings/", "Amulets/", "SetItems/", "Cape/"}) {
        engine::SpriteLibrary::RegisterGenerator(folder, MakeItemSprite);
    }
}

void DisplaySprite(const Item& item, engine::Image& image) {
    // Has to come before the load below, which would otherwise find no generator for the item's
    // path on the first call.
    Register();
    image.gameObject().SetActive(true);
    const std::string path = item.GetSpritePath();
    if (auto sprite = HelperMethods::LoadSpriteFromResources(path)) {
        image.SetSprite(*sprite);
        return;
    }
    engine::Log::Error("Failed to create sprite for item: " + path);
    // The picture of the item's rig part instead, when the rig knows the part.
    const platform::SlotCategory slot = ExtensionMethods::ToSlotCategory(item.ItemCategory);
    // The rig knows chest and leg parts by body, so the lookup uses the name for the hero's body.
    // Painting below uses the plain part name, which keeps the hash and so the details the same
    // for both bodies.
    const std::string part = item.GetPrePartName(Party::Instance().GetHeroCharacter().IsMale);
    // When the rig does not have the part either, the image stays active and keeps the sprite it
    // had.
    if (part.empty() || !platform::RigPartIndex::Shared().Contains(slot, part)) return;
    // Uses the three colours of the item itself, not shades derived from the first one as for a
    // path.
    engine::Sprite sprite = ItemSprite(item.ItemCategory, item.PrefabPartName, item.colorPreset.Color1,
                                               item.colorPreset.Color2, item.colorPreset.Color3);
    // A name of its own, with rig slot and part, marks this picture as the fallback and keeps it
    // apart from the sprite expected under the item's path.
    sprite.name = std::string("RigPart/") + platform::SlotCategoryName(slot) + "/" + part;
    image.SetSprite(sprite);
}

}  // namespace game::ItemSprites
