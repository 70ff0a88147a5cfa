/*
 * Draws the stops' pictures as stacks of coloured vector shapes and serves them to the sprite
 * library by name. Register hooks Make to the prefix; Make looks the rest of the name up in the
 * table of makers and returns a sprite whose pixels come from a deferred call to the maker. The
 * shape functions share one canvas, with x and y from 0 to 1 and y growing downwards, and list
 * their layers from back to front. Names walks the same table, so a new entry becomes drawable and
 * listed at once.
 */
#include "game/levels/StopSprites.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/SpriteGenerators.h"
#include "engine/render/VectorArt.h"

namespace game::StopSprites {
namespace {

using engine::Color;
using engine::Vec2;
using engine::art::Layer;
using engine::art::Picture;
namespace art = engine::art;

// Pixels along both sides of the square canvas. Make divides this by the world width, so changing
// it alters sharpness and leaves the drawn size alone.
constexpr int kSize = 256;

// Stone, wood and metal of the road's stops.
constexpr Color kStone{0.66f, 0.66f, 0.62f, 1};
constexpr Color kStoneDark{0.45f, 0.45f, 0.43f, 1};
constexpr Color kStoneLight{0.80f, 0.79f, 0.74f, 1};
constexpr Color kWood{0.52f, 0.32f, 0.16f, 1};
constexpr Color kWoodLight{0.70f, 0.46f, 0.24f, 1};
constexpr Color kWoodDark{0.34f, 0.20f, 0.10f, 1};
constexpr Color kGold{0.98f, 0.78f, 0.20f, 1};
constexpr Color kDarkGold{0.72f, 0.52f, 0.10f, 1};
constexpr Color kIron{0.30f, 0.31f, 0.34f, 1};
constexpr Color kIronLight{0.48f, 0.50f, 0.54f, 1};
constexpr Color kHealWater{0.30f, 0.86f, 0.62f, 1};
constexpr Color kRageWater{0.93f, 0.26f, 0.12f, 1};
constexpr Color kEmpty{0.28f, 0.27f, 0.26f, 1};
constexpr Color kObsidian{0.20f, 0.16f, 0.26f, 1};
constexpr Color kObsidianLight{0.33f, 0.27f, 0.42f, 1};
constexpr Color kRune{0.72f, 0.45f, 1.0f, 1};

// A chest standing on the ground; open shows its lid up and the treasure inside.
Picture Chest(Color body, Color lid, Color band, bool open, Color treasure) {
    // Sizes are half extents from the centre: the body at y 0.74 with 0.19 spans 0.55 to 0.93, and
    // the closed lid at 0.47 with 0.12 ends at 0.59, overlapping the body so no gap shows between
    // them.
    Picture p;
    p.layers.push_back({art::Box({0.5f, 0.74f}, {0.38f, 0.19f}, 0.03f), body});
    p.layers.push_back({art::Box({0.5f, 0.62f}, {0.38f, 0.015f}), band});
    if (open) {
        // The dark inside comes first, then the treasure discs over it, and the raised lid
        // afterwards. The lid and its band share a centre and the same -8 tilt, so change them
        // together.
        p.layers.push_back({art::Box({0.5f, 0.555f}, {0.34f, 0.05f}, 0.02f), {0.12f, 0.08f, 0.05f, 1}});
        for (Vec2 at : {Vec2{0.36f, 0.53f}, Vec2{0.5f, 0.50f}, Vec2{0.64f, 0.535f}, Vec2{0.43f, 0.48f}, Vec2{0.57f, 0.47f}}) {
            p.layers.push_back({art::Circle(at, 0.06f), treasure});
        }
        p.layers.push_back({art::Box({0.5f, 0.33f}, {0.38f, 0.1f}, 0.08f, -8.0f), lid});
        p.layers.push_back({art::Box({0.5f, 0.33f}, {0.38f, 0.015f}, 0.0f, -8.0f), band});
    } else {
        p.layers.push_back({art::Box({0.5f, 0.47f}, {0.38f, 0.12f}, 0.09f), lid});
        p.layers.push_back({art::Box({0.5f, 0.53f}, {0.07f, 0.08f}, 0.02f), band});
        p.layers.push_back({art::Circle({0.5f, 0.53f}, 0.02f), {}, true});
    }
    // Added last in both states, so the straps lie over the body and over whichever lid was drawn;
    // they reach from y 0.51 to 0.93, the body's bottom edge.
    p.layers.push_back({art::Box({0.25f, 0.72f}, {0.035f, 0.21f}), band});
    p.layers.push_back({art::Box({0.75f, 0.72f}, {0.035f, 0.21f}), band});
    return p;
}

// A two-tier stone fountain; `water` fills both bowls, a used one shows dry stone.
Picture Fountain(Color stone, Color stoneDark, Color water, bool full) {
    Picture p;
    p.layers.push_back({art::Box({0.5f, 0.9f}, {0.2f, 0.06f}, 0.02f), stoneDark});
    p.layers.push_back({art::Box({0.5f, 0.78f}, {0.09f, 0.1f}), stone});
    p.layers.push_back({art::Box({0.5f, 0.64f}, {0.4f, 0.08f}, 0.08f), stone});
    // The water strip is narrower than its bowl (0.35 against 0.4) and drawn after it, leaving a
    // stone rim. A used fountain keeps the same strip in the dry colour, so the outline of the
    // bowls does not change.
    p.layers.push_back({art::Box({0.5f, 0.585f}, {0.35f, 0.035f}, 0.03f), full ? water : kEmpty});
    p.layers.push_back({art::Box({0.5f, 0.44f}, {0.05f, 0.13f}), stone});
    p.layers.push_back({art::Box({0.5f, 0.3f}, {0.18f, 0.05f}, 0.05f), stone});
    p.layers.push_back({art::Box({0.5f, 0.265f}, {0.14f, 0.02f}, 0.02f), full ? water : kEmpty});
    if (full) {
        p.layers.push_back({art::Capsule({0.5f, 0.2f}, {0.5f, 0.12f}, 0.025f), water.WithAlpha(0.85f)});
        p.layers.push_back({art::Circle({0.35f, 0.42f}, 0.022f), water.WithAlpha(0.8f)});
        p.layers.push_back({art::Circle({0.65f, 0.46f}, 0.022f), water.WithAlpha(0.8f)});
    }
    return p;
}

// The angel of death: a winged stone figure; with the gift its hands hold a pale glowing orb.
Picture Angel(bool withGift) {
    Picture p;
    const Color wing{0.86f, 0.86f, 0.84f, 1};
    // The wings come first so the robe covers their inner edges. The right wing mirrors the left
    // about x 0.5: 0.08 on one side answers 0.92 on the other.
    p.layers.push_back({art::Polygon({{0.44f, 0.36f}, {0.08f, 0.22f}, {0.12f, 0.44f}, {0.2f, 0.6f}, {0.44f, 0.6f}}), wing});
    p.layers.push_back({art::Polygon({{0.56f, 0.36f}, {0.92f, 0.22f}, {0.88f, 0.44f}, {0.8f, 0.6f}, {0.56f, 0.6f}}), wing});
    p.layers.push_back({art::Box({0.5f, 0.93f}, {0.26f, 0.05f}, 0.02f), kStoneDark});
    p.layers.push_back({art::Polygon({{0.5f, 0.3f}, {0.7f, 0.88f}, {0.3f, 0.88f}}), kStone});
    p.layers.push_back({art::Circle({0.5f, 0.24f}, 0.08f), kStoneLight});
    p.layers.push_back({art::Polygon({{0.5f, 0.1f}, {0.62f, 0.22f}, {0.6f, 0.34f}, {0.4f, 0.34f}, {0.38f, 0.22f}}),
                        {0.36f, 0.36f, 0.38f, 1}});
    if (withGift) {
        // The orb goes before the hands, whose inner ends at x 0.44 and 0.56 fall within its
        // radius of 0.085, so the hands overlap it and seem to hold it.
        p.layers.push_back({art::Circle({0.5f, 0.5f}, 0.085f), {0.80f, 0.93f, 1.0f, 1}});
        p.layers.push_back({art::Circle({0.48f, 0.48f}, 0.03f), Color::White()});
        p.layers.push_back({art::Capsule({0.36f, 0.56f}, {0.44f, 0.52f}, 0.03f), kStoneLight});
        p.layers.push_back({art::Capsule({0.64f, 0.56f}, {0.56f, 0.52f}, 0.03f), kStoneLight});
    } else {
        // Empty hands folded over the robe, where the gift was.
        p.layers.push_back({art::Box({0.5f, 0.5f}, {0.11f, 0.1f}, 0.04f), kStone});
        p.layers.push_back({art::Capsule({0.38f, 0.52f}, {0.62f, 0.52f}, 0.035f), kStoneLight});
    }
    return p;
}

// A standing stone with a glyph cut into it, glowing in `glow`.
Picture RuneStone(Color stone, Color glow, const Picture& glyph) {
    Picture p;
    p.layers.push_back({art::Box({0.5f, 0.92f}, {0.3f, 0.05f}, 0.02f), kStoneDark});
    p.layers.push_back({art::Polygon({{0.3f, 0.88f}, {0.34f, 0.18f}, {0.5f, 0.08f}, {0.66f, 0.18f}, {0.7f, 0.88f}}), stone});
    // The halo's centre, y 0.48, is where the glyph's centre ends up after the shift of -0.02
    // below, so the two have to be moved together.
    p.layers.push_back({art::Box({0.5f, 0.48f}, {0.13f, 0.13f}, 0.06f), glow.WithAlpha(0.35f)});
    for (const Layer& layer : glyph.layers) {
        // Glyphs are designed around the centre of the full canvas and shrunk to 0.28 here. Shape
        // and colour are copied and nothing else of a layer, so a glyph has to be made of plain
        // filled layers.
        p.layers.push_back({art::Transform(layer.shape, {0.0f, -0.02f}, 0.28f), layer.color});
    }
    return p;
}

Picture HeartGlyph() { return Picture{{{art::Heart({0.5f, 0.52f}, 0.34f), {0.35f, 0.95f, 0.55f, 1}}}}; }
Picture StarGlyph() { return Picture{{{art::Star({0.5f, 0.5f}, 0.42f, 0.18f, 5), kGold}}}; }
Picture SwirlGlyph() {
    return Picture{{{art::Ring({0.5f, 0.5f}, 0.34f, 0.1f), kRune}, {art::Circle({0.5f, 0.5f}, 0.12f), kRune}}};
}

// The experience statue: a stone warrior on a pedestal, with blue light in its eyes.
Picture Statue() {
    Picture p;
    const Color xp{0.35f, 0.65f, 1.0f, 1};
    p.layers.push_back({art::Box({0.5f, 0.88f}, {0.26f, 0.08f}, 0.02f), kStoneDark});
    p.layers.push_back({art::Box({0.5f, 0.6f}, {0.15f, 0.2f}, 0.05f), kStone});
    p.layers.push_back({art::Capsule({0.34f, 0.46f}, {0.3f, 0.68f}, 0.045f), kStone});
    p.layers.push_back({art::Capsule({0.66f, 0.46f}, {0.74f, 0.3f}, 0.045f), kStone});
    p.layers.push_back({art::Box({0.76f, 0.3f}, {0.015f, 0.24f}), kStoneLight});
    p.layers.push_back({art::Circle({0.5f, 0.3f}, 0.1f), kStoneLight});
    // The eyes follow the head in the list, or it would hide them; they sit 0.04 to either side of
    // the middle.
    p.layers.push_back({art::Circle({0.46f, 0.29f}, 0.017f), xp});
    p.layers.push_back({art::Circle({0.54f, 0.29f}, 0.017f), xp});
    p.layers.push_back({art::Box({0.5f, 0.8f}, {0.2f, 0.012f}), xp.WithAlpha(0.7f)});
    return p;
}

// The cauldron: an iron pot on three legs over embers, its brew bubbling.
Picture Cauldron() {
    Picture p;
    const Color brew{0.45f, 0.9f, 0.35f, 1};
    p.layers.push_back({art::Capsule({0.3f, 0.72f}, {0.22f, 0.92f}, 0.03f), kIron});
    p.layers.push_back({art::Capsule({0.7f, 0.72f}, {0.78f, 0.92f}, 0.03f), kIron});
    // The embers are drawn before the pot: they reach from y 0.82 to 0.98 and the pot's bottom is
    // at 0.89, so the lower part glows out from under it.
    p.layers.push_back({art::Circle({0.5f, 0.9f}, 0.08f), {1.0f, 0.45f, 0.1f, 1}});
    p.layers.push_back({art::Circle({0.5f, 0.62f}, 0.27f), kIron});
    p.layers.push_back({art::Box({0.5f, 0.4f}, {0.3f, 0.05f}, 0.05f), kIronLight});
    p.layers.push_back({art::Box({0.5f, 0.4f}, {0.25f, 0.025f}, 0.025f), brew});
    for (Vec2 at : {Vec2{0.4f, 0.32f}, Vec2{0.55f, 0.27f}, Vec2{0.62f, 0.34f}}) p.layers.push_back({art::Circle(at, 0.035f), brew});
    return p;
}

// The smith's anvil on a stump, a hammer leaning on it.
Picture Anvil() {
    Picture p;
    p.layers.push_back({art::Box({0.5f, 0.82f}, {0.2f, 0.12f}, 0.03f), kWood});
    p.layers.push_back({art::Box({0.5f, 0.7f}, {0.2f, 0.02f}), kWoodDark});
    p.layers.push_back({art::Box({0.5f, 0.63f}, {0.1f, 0.05f}), kIron});
    p.layers.push_back({art::Polygon({{0.2f, 0.5f}, {0.08f, 0.46f}, {0.26f, 0.42f}, {0.78f, 0.42f}, {0.78f, 0.58f}, {0.3f, 0.58f}}),
                        kIronLight});
    p.layers.push_back({art::Capsule({0.82f, 0.92f}, {0.74f, 0.48f}, 0.02f), kWoodLight});
    p.layers.push_back({art::Box({0.74f, 0.46f}, {0.08f, 0.035f}, 0.01f, -10.0f), kIron});
    return p;
}

// The camp: a small tent behind a ring of stones around crossed logs.
Picture Campfire() {
    Picture p;
    const Color cloth{0.28f, 0.55f, 0.58f, 1};
    p.layers.push_back({art::Polygon({{0.62f, 0.2f}, {0.95f, 0.78f}, {0.3f, 0.78f}}), cloth});
    p.layers.push_back({art::Polygon({{0.62f, 0.36f}, {0.72f, 0.78f}, {0.54f, 0.78f}}), {0.12f, 0.2f, 0.22f, 1}});
    // No flames are painted. The logs cross at (0.4, 0.82), and the camp's fire effect is placed
    // near there in the scene, so moving the logs means moving that effect's offset too.
    p.layers.push_back({art::Capsule({0.2f, 0.88f}, {0.6f, 0.76f}, 0.035f), kWood});
    p.layers.push_back({art::Capsule({0.2f, 0.76f}, {0.6f, 0.88f}, 0.035f), kWoodLight});
    for (float x : {0.12f, 0.24f, 0.36f, 0.48f, 0.6f, 0.68f}) p.layers.push_back({art::Circle({x, 0.92f}, 0.045f), kStone});
    return p;
}

using Maker = std::function<Picture()>;

// Keyed without the prefix, and holding functions instead of pictures, so building the table
// paints nothing. The map is allocated once and left alive until the process ends, so destructor
// order at exit cannot take it from a late caller.
const std::map<std::string, Maker>& Makers() {
    static const auto* makers = new std::map<std::string, Maker>{
        {"LootChestClosed", [] { return Chest(kWood, kWoodLight, kDarkGold, false, kGold); }},
        {"LootChestOpen", [] { return Chest(kWood, kWoodLight, kDarkGold, true, kGold); }},
        {"TreasureChestClosed", [] { return Chest(kDarkGold, kGold, kWoodDark, false, kGold); }},
        {"TreasureChestOpen", [] { return Chest(kDarkGold, kGold, kWoodDark, true, {1.0f, 0.9f, 0.4f, 1}); }},
        {"BountyChestClosed", [] { return Chest({0.55f, 0.14f, 0.12f, 1}, {0.7f, 0.2f, 0.16f, 1}, kGold, false, kGold); }},
        {"BountyChestOpen", [] { return Chest({0.55f, 0.14f, 0.12f, 1}, {0.7f, 0.2f, 0.16f, 1}, kGold, true, kGold); }},
        {"SecretChestClosed", [] { return Chest(kObsidian, kObsidianLight, kRune, false, kRune); }},
        {"SecretChestOpen", [] { return Chest(kObsidian, kObsidianLight, kRune, true, kRune); }},
        {"HealFountain", [] { return Fountain(kStone, kStoneDark, kHealWater, true); }},
        {"HealFountainEmpty", [] { return Fountain(kStone, kStoneDark, kHealWater, false); }},
        {"RageFountain", [] { return Fountain(kStoneDark, kIron, kRageWater, true); }},
        {"RageFountainEmpty", [] { return Fountain(kStoneDark, kIron, kRageWater, false); }},
        {"Angel", [] { return Angel(true); }},
        {"AngelEmptyHands", [] { return Angel(false); }},
        {"RestorationShrine", [] { return RuneStone(kStone, {0.35f, 0.95f, 0.55f, 1}, HeartGlyph()); }},
        {"LevelUpShrine", [] { return RuneStone(kStoneLight, kGold, StarGlyph()); }},
        {"SkillShrine", [] { return RuneStone(kObsidianLight, kRune, SwirlGlyph()); }},
        {"XPStatue", [] { return Statue(); }},
        {"Cauldron", [] { return Cauldron(); }},
        {"Anvil", [] { return Anvil(); }},
        {"Campfire", [] { return Campfire(); }},
    };
    return *makers;
}

std::optional<engine::Sprite> Make(std::string_view name) {
    // The name has to carry the prefix: "Stop/Anvil" loses its first 5 characters and looks up
    // "Anvil". A string shorter than the prefix would make substr throw.
    const std::string key(name.substr(kPrefix.size()));
    auto it = Makers().find(key);
    if (it == Makers().end()) return std::nullopt;
    engine::Sprite sprite;
    // Painted the first time it is drawn.
    sprite.pixels = engine::SpritePixels(kSize, kSize, [maker = it->second](engine::Pixmap& pixels) {
        // Runs after Make has returned, which is why the painter holds its own copy of the maker.
        art::Paint(pixels, maker());
    });
    // One world unit and a half across, standing on its bottom edge.
    sprite.pixelsPerUnit = static_cast<float>(kSize) / kWorldSize;
    // The pivot's y counts up from the bottom edge, unlike the painted shapes, whose y grows
    // downwards. With 256 pixels over 1.5 units the sprite has about 170.7 pixels per unit.
    sprite.pivot = {0.5f, 0.0f};
    return sprite;
}

}  // namespace

void Register() {
    // The initialiser of a function-local static runs once, so repeated calls add no second
    // generator.
    static const bool done = [] {
        engine::SpriteLibrary::RegisterGenerator(std::string(kPrefix), Make);
        return true;
    }();
    (void)done;
}

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        // Map order makes the list alphabetical, starting with "Stop/Angel"; the prefix is put
        // back so the names can be passed straight to the sprite library.
        for (const auto& [name, maker] : Makers()) all.push_back(std::string(kPrefix) + name);
        return all;
    }();
    return names;
}

}  // namespace game::StopSprites
