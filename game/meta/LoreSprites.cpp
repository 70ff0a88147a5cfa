/*
 * Draws the scenery pictures of the lore secrets in code, on request by name. Register ties Make
 * to the sprite library for names that begin with "LoreProp/"; Make picks the shapes by the rest
 * of the name, stacks them as coloured layers and paints them into a square pixmap for the sprite.
 * Coordinates are fractions of the picture's side with y growing downwards, so the layouts do not
 * depend on kSide.
 */
#include "game/meta/LoreSprites.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/VectorArt.h"

namespace game::LoreSprites {
namespace {

namespace art = engine::art;
using engine::Color;

constexpr int kSide = 128;
constexpr Color kWood{0.52f, 0.34f, 0.18f, 1};
constexpr Color kWoodDark{0.34f, 0.21f, 0.11f, 1};
constexpr Color kStone{0.62f, 0.60f, 0.58f, 1};
constexpr Color kStoneDark{0.40f, 0.38f, 0.38f, 1};
constexpr Color kGold{0.96f, 0.76f, 0.20f, 1};

std::optional<engine::Sprite> Make(std::string_view name) {
    // The name must begin with the prefix, as it is cut off by length without a comparison; a name
    // shorter than it would make substr throw.
    const std::string_view kind = name.substr(std::string_view("LoreProp/").size());
    art::Picture p;
    const auto add = [&p](art::Shape s, Color c) { p.layers.push_back({std::move(s), c}); };
    if (kind == "MountainTop") {
        add(art::Polygon({{0.06f, 0.92f}, {0.5f, 0.10f}, {0.94f, 0.92f}}), kStoneDark);
        // The snow cap's outer corners lie on the mountain's slopes: at y 0.36 the right edge is
        // at 0.5 + 0.44 * 0.26 / 0.82, about 0.64.
        add(art::Polygon({{0.36f, 0.36f}, {0.5f, 0.10f}, {0.64f, 0.36f}, {0.56f, 0.32f}, {0.5f, 0.38f}, {0.44f, 0.32f}}),
            {0.96f, 0.97f, 1.0f, 1});
    } else if (kind == "Wagon") {
        add(art::Box({0.5f, 0.52f}, {0.36f, 0.16f}, 0.03f), kWood);
        add(art::Box({0.5f, 0.40f}, {0.36f, 0.03f}), kWoodDark);
        for (float x : {0.28f, 0.72f}) {
            add(art::Ring({x, 0.74f}, 0.12f, 0.04f), kWoodDark);
            add(art::Circle({x, 0.74f}, 0.03f), kWoodDark);
        }
    } else if (kind == "Tower") {
        add(art::Box({0.5f, 0.58f}, {0.16f, 0.36f}), kStone);
        add(art::Polygon({{0.28f, 0.26f}, {0.5f, 0.04f}, {0.72f, 0.26f}}), {0.62f, 0.20f, 0.18f, 1});
        add(art::Box({0.5f, 0.46f}, {0.04f, 0.07f}, 0.03f), {0.16f, 0.14f, 0.18f, 1});
        add(art::Box({0.5f, 0.86f}, {0.06f, 0.08f}, 0.04f), kWoodDark);
    } else if (kind == "Storm") {
        for (auto [x, y, r] : {std::tuple{0.32f, 0.34f, 0.18f}, std::tuple{0.56f, 0.26f, 0.22f}, std::tuple{0.72f, 0.38f, 0.16f}})
            add(art::Circle({x, y}, r), {0.36f, 0.38f, 0.46f, 1});
        // The bolt starts at y 0.44, inside the middle cloud, which reaches down to 0.26 + 0.22 =
        // 0.48, so no gap shows between them.
        add(art::Polygon({{0.52f, 0.44f}, {0.40f, 0.70f}, {0.50f, 0.70f}, {0.42f, 0.94f}, {0.64f, 0.62f}, {0.54f, 0.62f}, {0.62f, 0.44f}}),
            {1.0f, 0.92f, 0.30f, 1});
    } else if (kind == "Door") {
        add(art::Box({0.5f, 0.58f}, {0.26f, 0.36f}, 0.12f), kStoneDark);
        add(art::Box({0.5f, 0.62f}, {0.19f, 0.30f}, 0.09f), kWood);
        add(art::Box({0.5f, 0.62f}, {0.012f, 0.30f}), kWoodDark);
        add(art::Circle({0.60f, 0.64f}, 0.03f), kGold);
    } else if (kind == "Throne") {
        add(art::Box({0.5f, 0.40f}, {0.20f, 0.30f}, 0.05f), {0.56f, 0.12f, 0.16f, 1});
        add(art::Box({0.5f, 0.74f}, {0.28f, 0.08f}, 0.03f), kGold);
        add(art::Box({0.5f, 0.88f}, {0.24f, 0.06f}), kGold);
        add(art::Star({0.5f, 0.16f}, 0.10f, 0.05f, 5), kGold);
    } else if (kind == "Banner") {
        add(art::Box({0.30f, 0.52f}, {0.025f, 0.42f}), kWoodDark);
        add(art::Polygon({{0.32f, 0.14f}, {0.86f, 0.24f}, {0.32f, 0.42f}}), {0.86f, 0.16f, 0.14f, 1});
    } else {
        // An unknown kind leaves before a pixmap is made or a sprite id is used up.
        return std::nullopt;
    }
    engine::Pixmap pixels(kSide, kSide);
    art::Paint(pixels, p);
    engine::Sprite sprite;
    sprite.name = std::string(name);
    sprite.pixels = std::make_shared<engine::Pixmap>(std::move(pixels));
    // At 100 pixels per unit the 128 pixel picture is 1.28 world units wide and high.
    sprite.pixelsPerUnit = 100.0f;
    sprite.id = engine::SpriteLibrary::NextId();
    return sprite;
}

}  // namespace

void Register() {
    // Later calls return at once, so the generator is registered a single time.
    static bool done = false;
    if (done) return;
    done = true;
    engine::SpriteLibrary::RegisterGenerator("LoreProp/", Make);
}

}  // namespace game::LoreSprites
