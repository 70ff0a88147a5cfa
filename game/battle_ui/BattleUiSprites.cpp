/*
 * Builds the fight interface's pictures as sprites that carry a painter, and registers them in the
 * sprite library by name. RegisterSprites is the way in: it makes the fixed pictures through
 * Finish, directly or by way of Icon and Over, then adds two generators that answer for families
 * of names by prefix. Shapes are placed in fractions of the picture with y running down, so one
 * description fits any pixel size. Painters capture what they need by value, because they run
 * after the function that made them has returned.
 */
#include "game/battle_ui/BattleUiSprites.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteGenerators.h"
#include "engine/render/VectorArt.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/Colors.h"

namespace game::battleui {

namespace {

using engine::Color;
using engine::Pixmap;
using engine::Sprite;
using engine::Vec2;
namespace art = engine::art;

// Side in pixels of the square icons, and the size Over falls back on when its base has no pixels.
constexpr int kIcon = 128;

// Painted the first time it is drawn.
Sprite Finish(std::string name, int width, int height, engine::SpritePixels::Painter paint, float border = 0.0f) {
    Sprite sprite;
    sprite.name = std::move(name);
    sprite.pixels = engine::SpritePixels(width, height, std::move(paint));
    // The width in pixels counts as one unit, so the 256x32 rage fill is 1 by 0.125 units.
    sprite.pixelsPerUnit = static_cast<float>(width);
    // One border serves the four sides. Card's 30 of 96 pixels leaves a middle of 36 that
    // stretches while the corners keep their shape.
    sprite.borderLeft = sprite.borderRight = sprite.borderTop = sprite.borderBottom = border;
    sprite.id = engine::SpriteLibrary::NextId();
    return sprite;
}

Sprite Icon(std::string name, const art::Picture& picture) {
    // The picture is copied into the painter, since the argument is a temporary of the caller.
    return Finish(std::move(name), kIcon, kIcon, [picture](Pixmap& pm) { art::Paint(pm, picture); });
}

// A copy of a built-in icon with something painted over it.
Sprite Over(std::string name, std::string_view base, const art::Picture& picture) {
    // The base is looked up right away, so it must be in the library before Over is called.
    // Without pixels the result is a kIcon square with just the overlay.
    const Sprite under = engine::SpriteLibrary::Get(base);
    const int w = under.pixels ? under.width() : kIcon, h = under.pixels ? under.height() : kIcon;
    return Finish(std::move(name), w, h, [under, picture](Pixmap& pm) {
        if (under.pixels) pm = *under.pixels;
        // The overlay is painted on a sheet of its own, the size of the base, and then laid over
        // the base's pixels.
        Pixmap top(pm.width, pm.height);
        art::Paint(top, picture);
        art::Composite(pm, top);
    });
}

Sprite RageFill() {
    return Finish("RageBarFill", 256, 32, [](Pixmap& pm) {
    const Color deep{0.72f, 0.14f, 0.05f, 1.0f};
    const Color bright{1.0f, 0.62f, 0.16f, 1.0f};
    // The box is given by centre and half size, so these values cover the whole picture.
    art::Fill(pm, art::Box({0.5f, 0.5f}, {0.5f, 0.5f}), [&](Vec2 p) {
        Color c = Color::Lerp(deep, bright, p.x);
        // A lighter band along the top makes the bar read as rounded.
        const float shine = p.y < 0.45f ? 0.18f * (1.0f - p.y / 0.45f) : 0.0f;
        // Moves each channel towards white by `shine`, which falls from 0.18 at the top edge to 0
        // at 45% of the height. At the top left, red goes from 0.72 to 0.72 + 0.28 * 0.18 = 0.77.
        return Color{c.r + (1.0f - c.r) * shine, c.g + (1.0f - c.g) * shine, c.b + (1.0f - c.b) * shine,
                     1.0f};
    });
    });
}

Color RarityTint(std::string_view rarity) {
    if (rarity == "Rare") return Colors::RARECOLORRGB.ToColor();
    if (rarity == "Epic") return Colors::EPICCOLORRGB.ToColor();
    // Any other rarity, "Common" included, gets a pale grey.
    return {0.78f, 0.78f, 0.82f, 1.0f};
}

// A dark card with a frame in the rarity's colour and a thin gold line inside it (nine-slice).
Sprite Card(std::string_view rarity) {
    // Worked out before the painter is made, so that the painter keeps a colour and not a view of
    // someone else's text.
    const Color tint = RarityTint(rarity);
    return Finish("LevelUpCard_" + std::string(rarity), 96, 96, [tint](Pixmap& pm) {
    // The frame is what the next, smaller box leaves uncovered: 0.5 - 0.42 = 0.08 of 96 pixels,
    // nearly 8.
    art::Fill(pm, art::Box({0.5f, 0.5f}, {0.5f, 0.5f}, 0.2f), tint);
    art::Fill(pm, art::Box({0.5f, 0.5f}, {0.42f, 0.42f}, 0.15f), [](Vec2 p) {
        const float t = p.y;
        return Color{0.17f - 0.05f * t, 0.15f - 0.05f * t, 0.17f - 0.05f * t, 1.0f};
    });
    // The gold line is the gap between two boxes, 0.015 of 96 or about 1.4 pixels. Its curve ends
    // some 23.5 pixels from the edge, inside the border of 30, so stretching does not bend it.
    art::Fill(pm,
              art::Subtract(art::Box({0.5f, 0.5f}, {0.385f, 0.385f}, 0.13f),
                            art::Box({0.5f, 0.5f}, {0.37f, 0.37f}, 0.12f)),
              Colors::GOLDUICOLOR.ToColor().WithAlpha(0.55f));
    }, 30.0f);
}

// A soft glow in the rarity's colour, for behind the card (nine-slice).
Sprite Highlight(std::string_view rarity) {
    const Color tint = RarityTint(rarity);
    return Finish("LevelUpCardHighlight_" + std::string(rarity), 96, 96, [tint](Pixmap& pm) {
    art::Fill(pm, art::Box({0.5f, 0.5f}, {0.5f, 0.5f}), [&](Vec2 p) {
        // Distance outside a central square of half side 0.12, scaled so that the picture's edge
        // gives 1 (0.5 - 0.12 = 0.38). The fade thus takes about 36.5 pixels and fits in the
        // border of 40.
        const float dx = std::max(0.0f, std::abs(p.x - 0.5f) - 0.12f) / 0.38f;
        const float dy = std::max(0.0f, std::abs(p.y - 0.5f) - 0.12f) / 0.38f;
        // Corners would reach 1.41. Without the clamp the square below would rise again there and
        // leave them faintly lit.
        const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
        return tint.WithAlpha((1.0f - d) * (1.0f - d) * 0.85f);
    });
    }, 40.0f);
}

const Color kWhite{0.97f, 0.96f, 0.92f, 1.0f};
const Color kGold = Colors::GOLDUICOLOR.ToColor();

art::Picture AngelOfDeath() {
    art::Shape leftWing =
        art::Polygon({{0.48f, 0.5f}, {0.12f, 0.3f}, {0.06f, 0.52f}, {0.16f, 0.7f}, {0.46f, 0.72f}});
    // The left wing mirrored, x becoming 1 - x; a change to one wing needs the same in the other.
    art::Shape rightWing =
        art::Polygon({{0.52f, 0.5f}, {0.88f, 0.3f}, {0.94f, 0.52f}, {0.84f, 0.7f}, {0.54f, 0.72f}});
    // Later layers cover earlier ones: wings at the back, then the head, its eyes and the halo.
    return art::Picture{{{art::Union({leftWing, rightWing}), {0.86f, 0.88f, 0.95f, 1.0f}},
                         {art::Circle({0.5f, 0.56f}, 0.17f), kWhite},
                         {art::Circle({0.44f, 0.55f}, 0.04f), {0.1f, 0.1f, 0.12f, 1.0f}},
                         {art::Circle({0.56f, 0.55f}, 0.04f), {0.1f, 0.1f, 0.12f, 1.0f}},
                         {art::Ring({0.5f, 0.25f}, 0.13f, 0.035f), kGold}}};
}

art::Picture Stun() {
    return art::Picture{{{art::Circle({0.5f, 0.5f}, 0.44f), {0.3f, 0.36f, 0.55f, 1.0f}},
                         {art::Star({0.5f, 0.34f}, 0.17f, 0.07f, 5), {1.0f, 0.86f, 0.2f, 1.0f}},
                         {art::Star({0.3f, 0.64f}, 0.13f, 0.055f, 5), {1.0f, 0.86f, 0.2f, 1.0f}},
                         {art::Star({0.7f, 0.64f}, 0.13f, 0.055f, 5), {1.0f, 0.86f, 0.2f, 1.0f}}}};
}

art::Picture Piercing() {
    // A spear through the shield, point to the top right.
    art::Shape shaft = art::Capsule({0.14f, 0.86f}, {0.8f, 0.2f}, 0.035f);
    // The base of the head straddles the shaft's end, so the union shows no gap between them.
    art::Shape head = art::Polygon({{0.92f, 0.08f}, {0.72f, 0.18f}, {0.82f, 0.28f}});
    return art::Picture{{{art::Union({shaft, head}), {0.86f, 0.2f, 0.16f, 1.0f}}}, 0.03f};
}

art::Picture RageSkill() {
    // A circle with a triangle on top makes a flame; the smaller one is painted over it.
    art::Shape outer = art::Union(
        {art::Circle({0.5f, 0.64f}, 0.28f), art::Polygon({{0.5f, 0.06f}, {0.22f, 0.6f}, {0.78f, 0.6f}})});
    art::Shape inner = art::Union(
        {art::Circle({0.5f, 0.7f}, 0.15f), art::Polygon({{0.5f, 0.36f}, {0.35f, 0.68f}, {0.65f, 0.68f}})});
    return art::Picture{{{outer, Colors::RAGECOLORRGB.ToColor()}, {inner, {1.0f, 0.74f, 0.2f, 1.0f}}}};
}

art::Picture CardPiece() {
    // The three layers share the turn of -8, so the card and its star tilt as one.
    return art::Picture{{{art::Box({0.5f, 0.5f}, {0.3f, 0.4f}, 0.06f, -8.0f), Colors::CARDENEMYCOLOR},
                         {art::Box({0.5f, 0.5f}, {0.22f, 0.32f}, 0.04f, -8.0f), {0.98f, 0.94f, 0.82f, 1.0f}},
                         {art::Star({0.5f, 0.5f}, 0.15f, 0.065f, 5, -8.0f), Colors::CARDENEMYCOLOR}}};
}

art::Picture ObsidianFist() {
    const Color stone{0.24f, 0.22f, 0.28f, 1.0f};
    const Color shine{0.55f, 0.5f, 0.68f, 1.0f};
    art::Shape fist = art::Union(
        {art::Box({0.5f, 0.46f}, {0.26f, 0.2f}, 0.08f), art::Box({0.5f, 0.76f}, {0.16f, 0.14f}, 0.04f)});
    art::Picture p{{{fist, stone}}};
    for (int i = 0; i < 4; ++i) {
        // Four strokes at x = 0.3, 0.433, 0.566 and 0.699, inside the fist's 0.24 to 0.76.
        const float x = 0.3f + 0.133f * static_cast<float>(i);
        p.layers.push_back({art::Capsule({x, 0.32f}, {x, 0.42f}, 0.035f), shine});
    }
    p.layers.push_back({art::Capsule({0.28f, 0.56f}, {0.55f, 0.56f}, 0.04f), shine});
    return p;
}

// "BattleUiTint/RRGGBBAA/<sprite>": the sprite's pixels times the colour, same borders and pivot.
std::optional<Sprite> Tinted(std::string_view name) {
    // Needs a name that begins with the prefix, as the generator's registration under that prefix
    // implies.
    std::string_view rest = name.substr(kTintedPrefix.size());
    // Eight digits, the slash and at least one character of a sprite name make 10.
    if (rest.size() < 10 || rest[8] != '/') return std::nullopt;
    unsigned rgba = 0;
    for (int i = 0; i < 8; ++i) {
        const char ch = rest[static_cast<size_t>(i)];
        // Upper-case digits are the accepted form; a lower-case one makes the name unknown.
        const int digit = ch >= '0' && ch <= '9' ? ch - '0' : (ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1);
        if (digit < 0) return std::nullopt;
        // The first pair ends up in the top byte: "FF800040" gives red 255, green 128, blue 0 and
        // alpha 64.
        rgba = rgba * 16 + static_cast<unsigned>(digit);
    }
    const engine::Sprite* base = engine::SpriteLibrary::Find(rest.substr(9));
    if (!base || !base->pixels) return std::nullopt;
    const float r = static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
                g = static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
                b = static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
                a = static_cast<float>(rgba & 0xFF) / 255.0f;
    Sprite sprite = *base;
    sprite.name = std::string(name);
    // Captures the base's pixels and not the pointer to its library entry, as the painting happens
    // later.
    sprite.pixels = engine::SpritePixels(base->width(), base->height(), [under = base->pixels, r, g, b, a](Pixmap& pm) {
        pm = *under;
        for (size_t i = 0; i + 3 < pm.rgba.size(); i += 4) {
            // The factors lie between 0 and 1, so the rounded product fits a byte: 200 * 128 / 255
            // is 100.4 and becomes 100.
            pm.rgba[i] = static_cast<uint8_t>(std::lround(pm.rgba[i] * r));
            pm.rgba[i + 1] = static_cast<uint8_t>(std::lround(pm.rgba[i + 1] * g));
            pm.rgba[i + 2] = static_cast<uint8_t>(std::lround(pm.rgba[i + 2] * b));
            pm.rgba[i + 3] = static_cast<uint8_t>(std::lround(pm.rgba[i + 3] * a));
        }
    });
    // Drops the id copied from the base, whose pixels these no longer are.
    sprite.id = 0;
    return sprite;
}

}  // namespace

void RegisterSprites() {
    // The initialiser of a local static runs on the first call; later calls skip it.
    static const bool once = [] {
        engine::SpriteLibrary::Register(RageFill());
        for (std::string_view rarity : {"Common", "Rare", "Epic"}) {
            engine::SpriteLibrary::Register(Card(rarity));
            engine::SpriteLibrary::Register(Highlight(rarity));
        }
        engine::SpriteLibrary::Register(Icon("LevelUpIcon_AngelOfDeath", AngelOfDeath()));
        engine::SpriteLibrary::Register(Icon("stun_effect", Stun()));
        engine::SpriteLibrary::Register(Over("ArmorPiercing", "Icon/shield", Piercing()));
        engine::SpriteLibrary::Register(Icon("Rage_Skill", RageSkill()));
        engine::SpriteLibrary::Register(Icon("cardicon_inbattle", CardPiece()));
        engine::SpriteLibrary::Register(Icon("Icon_ObsidianFist", ObsidianFist()));
        engine::SpriteLibrary::RegisterGenerator("EnemyBuff_", engine::MakeBadgeSprite);
        engine::SpriteLibrary::RegisterGenerator(std::string(kTintedPrefix), Tinted);
        return true;
    }();
    (void)once;
}

}  // namespace game::battleui
