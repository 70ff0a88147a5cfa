/*
 * Draws the item containers in code and dresses a grid cell with an item. Register gives the
 * sprite library MakeContainer as the generator for names with the container prefix; it picks
 * colours from the rest of the name, and Container paints them into a small nine-slice sprite.
 * ShowInCell joins an item's own picture with the frame for its rarity.
 */
#include "game/gear/GearSprites.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/VectorArt.h"
#include "game/battle_ui/BattleUiSprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/common/Colors.h"
#include "game/common/TextExtensions.h"
#include "game/hero/items/Item.h"
#include "game/hero/items/ItemSprites.h"

namespace game {

namespace {

namespace art = engine::art;

constexpr int kSize = 48;
// Borders of 16 on a 48 pixel picture leave a middle of 16 to stretch; the corner radius of 12
// stays inside the border.
constexpr float kBorder = 16.0f;

engine::Color Shade(engine::Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

// Turns pixels into fractions of the picture: an inset of 4 gives a half size of 0.5 - 4/48, about
// 0.417.
art::Shape Box(float inset, float radius) {
    const float half = 0.5f - inset / kSize;
    return art::Box({0.5f, 0.5f}, {half, half}, radius / kSize);
}

// A rounded nine-slice container: a rim in the colour, a dark well lit a little from the top.
engine::Sprite Container(engine::Color rim, engine::Color well, float rimWidth) {
    auto pixmap = std::make_shared<engine::Pixmap>(kSize, kSize);
    art::Fill(*pixmap, Box(0.0f, 12.0f), rim);
    art::Fill(*pixmap, Box(rimWidth, 12.0f - rimWidth * 0.6f), [well](engine::Vec2 p) {
        // The factor falls from 1.35 at y 0 to 0.80 at y 1. Above 1 it can push a channel too far,
        // hence the caps below.
        const float light = 1.35f - 0.55f * std::clamp(p.y, 0.0f, 1.0f);
        return engine::Color{std::min(well.r * light, 1.0f), std::min(well.g * light, 1.0f),
                             std::min(well.b * light, 1.0f), well.a};
    });
    engine::Sprite sprite;
    sprite.pixels = std::move(pixmap);
    sprite.pixelsPerUnit = 100.0f;
    sprite.borderLeft = sprite.borderBottom = sprite.borderRight = sprite.borderTop = kBorder;
    return sprite;
}

std::optional<engine::Sprite> MakeContainer(std::string_view name) {
    // The name must be at least as long as the prefix, or substr throws.
    const std::string_view kind = name.substr(ItemContainerSprite::kPrefix.size());
    engine::Color rim;
    if (kind == "Common") {
        rim = engine::Color32{0xBD, 0xBE, 0xCC, 0xFF}.ToColor();
    } else if (kind == "Rare") {
        rim = Colors::RARECOLORRGB.ToColor();
    } else if (kind == "Epic") {
        rim = Colors::EPICCOLORRGB.ToColor();
    } else if (kind == "Set") {
        rim = Colors::SETCOLORRGB.ToColor();
    } else if (kind == "Default") {
        return Container({0.36f, 0.38f, 0.46f, 1.0f}, {0.13f, 0.14f, 0.19f, 1.0f}, 3.0f);
    } else if (kind == "Empty") {
        return Container({0.22f, 0.23f, 0.29f, 0.9f}, {0.09f, 0.1f, 0.13f, 0.75f}, 2.0f);
    } else {
        return std::nullopt;
    }
    // The well is the rim's colour at 28 percent, so a new rarity needs just a rim.
    return Container(rim, Shade(rim, 0.28f), 4.0f);
}

}  // namespace

void GearSprites::Register() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The tinted copies and icons the panels share with the fight's interface.
    battleui::RegisterSprites();
    engine::SpriteLibrary::RegisterGenerator(std::string(ItemContainerSprite::kPrefix), MakeContainer);
}

void GearSprites::ShowInCell(const Item& item, engine::Image* picture, engine::Image* frame, engine::Vec2 trinketSize) {
    if (picture) {
        ItemSprites::DisplaySprite(item, *picture);
        picture->gameObject().SetActive(true);
        // Other categories leave the picture's size untouched.
        if (item.ItemCategory == ItemCategory::Ring || item.ItemCategory == ItemCategory::Amulet)
            engine::RectTransform::Require(picture->gameObject()).SetSizeDelta(trinketSize);
    }
    if (frame) ExtensionMethods::ToItemContainerBackground(item.ItemRarity, *frame, true);
}

}  // namespace game
