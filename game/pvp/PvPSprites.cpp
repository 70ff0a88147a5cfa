/*
 * Draws the league pictures as layered vector shapes whenever the sprite library asks for one.
 * Register ties two name prefixes to generators; a generator checks the whole name, picks the
 * colours, builds a picture and passes it to Finish, which paints it into a pixmap. A name that
 * does not fit yields nullopt. Positions are fractions of the square with y growing downwards, and
 * a later layer covers an earlier one.
 */
#include "game/pvp/PvPSprites.h"

#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/VectorArt.h"

namespace game::PvPSprites {

namespace {

namespace art = engine::art;
using engine::Color;

// Side of the square pixmap in pixels. The shapes are given as fractions, so a change here alters
// sharpness and sprite size but not the layout.
constexpr int kSize = 128;

engine::Sprite Finish(std::string_view name, const art::Picture& picture) {
    engine::Pixmap pixels(kSize, kSize);
    art::Paint(pixels, picture);
    engine::Sprite sprite;
    sprite.name = std::string(name);
    sprite.pixels = std::make_shared<engine::Pixmap>(std::move(pixels));
    sprite.pixelsPerUnit = 100.0f;
    sprite.id = engine::SpriteLibrary::NextId();
    return sprite;
}

// Scales the colour and keeps alpha: 0.75 turns a red of 0.62 into 0.465. Nothing is clamped, so a
// factor above 1 can push a channel past 1.
Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

art::Picture Chest(Color league, bool open) {
    art::Picture p;
    const Color wood = Shade(league, 0.75f);
    const Color band = Shade(league, 0.45f);
    const Color gold{1.0f, 0.82f, 0.3f, 1.0f};
    // The body.
    p.layers.push_back({art::Box({0.5f, 0.66f}, {0.38f, 0.2f}, 0.04f), wood});
    p.layers.push_back({art::Box({0.5f, 0.66f}, {0.38f, 0.035f}), band});
    if (open) {
        // The lid thrown back, and the glow of what lies inside.
        p.layers.push_back({art::Box({0.5f, 0.47f}, {0.34f, 0.03f}, 0.02f), {1.0f, 0.93f, 0.55f, 1.0f}});
        p.layers.push_back({art::Box({0.5f, 0.24f}, {0.38f, 0.12f}, 0.05f, -8.0f), Shade(league, 0.9f)});
        p.layers.push_back({art::Circle({0.5f, 0.44f}, 0.08f), gold});
    } else {
        p.layers.push_back({art::Box({0.5f, 0.38f}, {0.4f, 0.12f}, 0.08f), Shade(league, 0.95f)});
        p.layers.push_back({art::Box({0.5f, 0.46f}, {0.4f, 0.03f}), band});
        p.layers.push_back({art::Box({0.5f, 0.52f}, {0.06f, 0.08f}, 0.02f), gold});
    }
    // The two straps come last in both states so that they lie over the body and the lid.
    p.layers.push_back({art::Box({0.2f, 0.62f}, {0.035f, 0.24f}), band});
    p.layers.push_back({art::Box({0.8f, 0.62f}, {0.035f, 0.24f}), band});
    return p;
}

art::Picture Crown(Color color) {
    art::Picture p;
    p.layers.push_back({art::Polygon({{0.12f, 0.78f}, {0.12f, 0.3f}, {0.32f, 0.52f}, {0.5f, 0.22f}, {0.68f, 0.52f},
                                      {0.88f, 0.3f}, {0.88f, 0.78f}}),
                        color});
    p.layers.push_back({art::Circle({0.5f, 0.6f}, 0.07f), {1.0f, 1.0f, 1.0f, 0.9f}});
    return p;
}

art::Picture Grave() {
    art::Picture p;
    const Color stone{0.55f, 0.56f, 0.6f, 1.0f};
    p.layers.push_back({art::Box({0.5f, 0.9f}, {0.36f, 0.06f}, 0.03f), {0.35f, 0.3f, 0.25f, 1.0f}});
    p.layers.push_back({art::Box({0.5f, 0.58f}, {0.24f, 0.3f}, 0.2f), stone});
    p.layers.push_back({art::Box({0.5f, 0.52f}, {0.03f, 0.14f}), Shade(stone, 0.6f)});
    p.layers.push_back({art::Box({0.5f, 0.47f}, {0.1f, 0.03f}), Shade(stone, 0.6f)});
    return p;
}

std::optional<engine::Sprite> MakeChest(std::string_view name) {
    // "PVPChest_N" or "PVPChest_N_Open".
    constexpr std::string_view prefix = "PVPChest_";
    // The length test guards the index below: the bare prefix has no digit to read.
    if (!name.starts_with(prefix) || name.size() < prefix.size() + 1) return std::nullopt;
    const char digit = name[prefix.size()];
    if (digit < '1' || digit > '8') return std::nullopt;
    const std::string_view rest = name.substr(prefix.size() + 1);
    // Whatever follows the digit must be nothing or exactly "_Open", so "PVPChest_12" leaves "2"
    // and is refused.
    if (!rest.empty() && rest != "_Open") return std::nullopt;
    // Names count from 1 and the enum from 0: "PVPChest_3_Open" gives value 2 and an open chest.
    const auto league = static_cast<PvPLeagueType>(digit - '1');
    return Finish(name, Chest(LeagueColor(league), !rest.empty()));
}

std::optional<engine::Sprite> MakeOther(std::string_view name) {
    if (name == kGrave) return Finish(name, Grave());
    constexpr std::string_view crown = "PvP/Crown";
    // Just one character may follow the prefix, so "PvP/Crown12" gets no picture.
    if (name.starts_with(crown) && name.size() == crown.size() + 1) {
        // This may be any character at this point; the range check below refuses what is no tier,
        // such as 'A', which gives 17.
        const int tier = name.back() - '0';
        static constexpr Color kTiers[5] = {{0.8f, 0.5f, 0.25f, 1.0f},
                                            {0.78f, 0.8f, 0.85f, 1.0f},
                                            {1.0f, 0.8f, 0.2f, 1.0f},
                                            {0.3f, 0.55f, 1.0f, 1.0f},
                                            {0.62f, 0.3f, 0.85f, 1.0f}};
        // Tiers start at 1 and the table at 0, so tier 5 reads the last entry.
        if (tier >= 1 && tier <= 5) return Finish(name, Crown(kTiers[tier - 1]));
    }
    return std::nullopt;
}

}  // namespace

void Register() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::SpriteLibrary::RegisterGenerator("PVPChest_", MakeChest);
    engine::SpriteLibrary::RegisterGenerator("PvP/", MakeOther);
}

// The tier is not checked here: 6 gives "PvP/Crown6", a name that MakeOther turns down.
std::string CrownName(int tier) { return "PvP/Crown" + std::to_string(tier); }

// The base colour that Chest darkens for its wood and bands, and that ToColorString uses for the
// league's name. A value without a case gets a neutral grey.
Color LeagueColor(PvPLeagueType league) {
    switch (league) {
        case PvPLeagueType::Wooden: return {0.62f, 0.42f, 0.24f, 1.0f};
        case PvPLeagueType::Stone: return {0.6f, 0.6f, 0.62f, 1.0f};
        case PvPLeagueType::Copper: return {0.85f, 0.5f, 0.3f, 1.0f};
        case PvPLeagueType::Iron: return {0.5f, 0.55f, 0.62f, 1.0f};
        case PvPLeagueType::Silver: return {0.85f, 0.88f, 0.92f, 1.0f};
        case PvPLeagueType::Gold: return {1.0f, 0.8f, 0.22f, 1.0f};
        case PvPLeagueType::Sapphire: return {0.25f, 0.5f, 1.0f, 1.0f};
        case PvPLeagueType::Obsidian: return {0.55f, 0.3f, 0.8f, 1.0f};
        default: return {0.7f, 0.7f, 0.7f, 1.0f};
    }
}

}  // namespace game::PvPSprites
