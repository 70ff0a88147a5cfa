/*
 * Supplies the fight's pictures as vector shapes painted from code, looked up by sprite name.
 * Register hands the sprite library two generators, one for names starting with "Battle/" and one
 * for the potions. A generator picks the drawing function, which chooses colours and sizes at once
 * but leaves the painting to a callback stored in the sprite by Finish. Shapes are placed in
 * fractions of the picture, and later fills cover earlier ones.
 */
#include "game/battle/BattleSprites.h"

#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/render/VectorArt.h"

namespace game::BattleSprites {
namespace {

using engine::Color;
using engine::Vec2;
namespace art = engine::art;

// Painted the first time it is drawn.
engine::Sprite Finish(std::string_view name, int width, int height, float pixelsPerUnit,
                      engine::SpritePixels::Painter paint) {
    // The callback runs after the drawing function has returned, so painters must capture what
    // they need by value. The name is copied for the same reason: a string_view does not keep its
    // text alive.
    engine::Sprite sprite;
    sprite.name = std::string(name);
    sprite.pixels = engine::SpritePixels(width, height, std::move(paint));
    sprite.pixelsPerUnit = pixelsPerUnit;
    sprite.id = engine::SpriteLibrary::NextId();
    return sprite;
}

// Points left: the arrowhead at x = 0, the feathers at the right.
engine::Sprite DrawArrow(std::string_view name) {
    // One pixel of the sprite is a hundredth of the world at the arrow's scale of 0.15.
    return Finish(name, 128, 32, 20.0f, [](engine::Pixmap& pixels) {
    const Color wood{0.55f, 0.36f, 0.18f, 1.0f};
    const Color iron{0.78f, 0.8f, 0.85f, 1.0f};
    const Color feather{0.92f, 0.9f, 0.82f, 1.0f};
    // The shaft reaches from x = 0.17 to 0.93 (centre 0.55, half width 0.38), so the head, filled
    // afterwards, hides its front end at 0.2.
    art::Fill(pixels, art::Box({0.55f, 0.5f}, {0.38f, 0.07f}, 0.03f), wood);
    art::Fill(pixels, art::Polygon({{0.02f, 0.5f}, {0.2f, 0.18f}, {0.2f, 0.82f}}), iron);
    art::Fill(pixels, art::Polygon({{0.82f, 0.5f}, {0.98f, 0.12f}, {0.98f, 0.35f}, {0.9f, 0.5f}}), feather);
    art::Fill(pixels, art::Polygon({{0.82f, 0.5f}, {0.98f, 0.88f}, {0.98f, 0.65f}, {0.9f, 0.5f}}), feather);
    });
}

engine::Sprite DrawBlood(std::string_view name, bool critical) {
    return Finish(name, 96, 96, 200.0f, [critical](engine::Pixmap& pixels) {
    const Color red = critical ? Color{0.85f, 0.05f, 0.05f, 0.95f} : Color{0.6f, 0.03f, 0.05f, 0.9f};
    // One united shape, because the red is slightly transparent: filled one by one, overlapping
    // drops would show darker patches.
    art::Fill(pixels,
              art::Union({art::Circle({0.5f, 0.5f}, 0.22f), art::Circle({0.28f, 0.36f}, 0.1f),
                          art::Circle({0.74f, 0.3f}, 0.08f), art::Circle({0.7f, 0.72f}, 0.11f),
                          art::Circle({0.3f, 0.72f}, 0.07f), art::Circle({0.88f, 0.52f}, 0.05f),
                          art::Circle({0.12f, 0.55f}, 0.05f)}),
              red);
    });
}

// A round flask; the liquid's colour and height tell the size, an empty one shows glass only.
engine::Sprite DrawPotion(std::string_view name) {
    const std::string key(name);
    const bool empty = key.find("empty") != std::string::npos;
    Color liquid{0.85f, 0.12f, 0.18f, 1.0f};
    float level = 0.55f;
    // Matched by substring, so "extralarge" must be tested before "large", which it contains. A
    // name that matches none, such as "healingpotion_small", keeps the red and the 0.55 set above.
    if (key.find("medium") != std::string::npos) {
        liquid = {0.9f, 0.2f, 0.35f, 1.0f};
        level = 0.62f;
    } else if (key.find("extralarge") != std::string::npos) {
        liquid = {0.7f, 0.1f, 0.55f, 1.0f};
        level = 0.74f;
    } else if (key.find("large") != std::string::npos) {
        liquid = {0.8f, 0.1f, 0.4f, 1.0f};
        level = 0.68f;
    } else if (key.find("enourmous") != std::string::npos) {
        liquid = {0.55f, 0.12f, 0.75f, 1.0f};
        level = 0.8f;
    }
    return Finish(name, 96, 96, 96.0f, [empty, liquid, level](engine::Pixmap& pixels) {
    const Color glass{0.8f, 0.9f, 0.95f, 0.55f};
    const art::Shape flask =
        art::Union({art::Circle({0.5f, 0.62f}, 0.3f), art::Box({0.5f, 0.24f}, {0.1f, 0.14f}, 0.03f)});
    art::Fill(pixels, flask, glass);
    if (!empty) {
        // y grows downwards: the liquid fills the flask's round body from the bottom up.
        const float bottom = 0.88f;
        // 0.52 is the diameter of the inner circle, so level is the filled share of its height. At
        // 0.55 the surface lies at 0.88 - 0.286 = 0.594, at 0.8 it rises to 0.464.
        const float top = bottom - 0.52f * level;
        art::Fill(pixels,
                  art::Intersect(art::Circle({0.5f, 0.62f}, 0.26f),
                                 art::Box({0.5f, (top + bottom) / 2.0f}, {0.4f, (bottom - top) / 2.0f})),
                  liquid);
    }
    art::Fill(pixels, art::Box({0.5f, 0.09f}, {0.12f, 0.05f}, 0.02f), Color{0.5f, 0.32f, 0.16f, 1.0f});
    art::Fill(pixels, art::Circle({0.4f, 0.52f}, 0.05f), Color{1.0f, 1.0f, 1.0f, 0.6f});
    });
}

}  // namespace

void Register() {
    static bool done = false;
    // Later calls return here, so each generator is registered once.
    if (done) return;
    done = true;
    engine::SpriteLibrary::RegisterGenerator("Battle/",
                                             [](std::string_view name) -> std::optional<engine::Sprite> {
                                                 if (name == kArrow) return DrawArrow(name);
                                                 if (name == kBlood) return DrawBlood(name, false);
                                                 if (name == kCriticalBlood) return DrawBlood(name, true);
                                                 return std::nullopt;
                                             });
    engine::SpriteLibrary::RegisterGenerator(
        "healingpotion_",
        [](std::string_view name) -> std::optional<engine::Sprite> { return DrawPotion(name); });
}

}  // namespace game::BattleSprites
