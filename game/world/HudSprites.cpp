/*
 * Paints the HUD's menu panels, red dot, smoke and mist pixel by pixel, so they need no image
 * files. Register ties two name prefixes to MakeMenuPanel and MakeHudPart; these read the
 * requested name, pick a painter and let Finish wrap its pixmap as a sprite. An unknown name gives
 * nullopt. The painters test each pixel by distance, and one outside the shape is skipped and
 * keeps the new pixmap's value.
 */
#include "game/world/HudSprites.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace game::HudSprites {
namespace {

using engine::Color32;
using engine::Pixmap;

engine::Sprite Finish(std::string_view name, Pixmap pixels) {
    engine::Sprite sprite;
    sprite.name = std::string(name);
    sprite.pixels = std::make_shared<Pixmap>(std::move(pixels));
    sprite.pixelsPerUnit = 100.0f;
    sprite.id = engine::SpriteLibrary::NextId();
    return sprite;
}

// Distance outside a rounded rectangle of the pixmap's size inset by `inset` (negative inside).
float RoundedBoxDistance(float x, float y, float w, float h, float inset, float radius) {
    // hx and hy reach to the centres of the corner arcs. For w 100, inset 1 and radius 22, hx is
    // 27; at x 99 on the middle line dx is 22, so the result is 0, the edge. Deep inside, both
    // parts clamp to 0 and the result stops at -22.
    const float hx = w / 2.0f - inset - radius, hy = h / 2.0f - inset - radius;
    const float dx = std::max(std::abs(x - w / 2.0f) - hx, 0.0f);
    const float dy = std::max(std::abs(y - h / 2.0f) - hy, 0.0f);
    return std::sqrt(dx * dx + dy * dy) - radius;
}

// The added half rounds to the nearest value: 0.5 becomes 128, not 127.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A dark stone plate with a gold rim, one place per menu button.
Pixmap MenuPanel(int count) {
    const int w = static_cast<int>(kMenuSlot * static_cast<float>(count) + kMenuPadding);
    const int h = static_cast<int>(kMenuHeight);
    Pixmap pm(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            const float d = RoundedBoxDistance(fx, fy, static_cast<float>(w), static_cast<float>(h), 1.0f, 22.0f);
            if (d > 1.0f) continue;
            const float edge = std::clamp(1.0f - d, 0.0f, 1.0f);
            // Byte(0.94) is 240, the same alpha as the wells below. edge drops below 1 just
            // between d 0 and d 1, where it softens the rim.
            Color32 c{38, 32, 44, Byte(edge * 0.94f)};
            if (d > -5.0f) c = Color32{196, 156, 72, Byte(edge)};  // the rim
            // A slightly lighter well behind each button.
            const float slot = (fx - kMenuPadding / 2.0f) / kMenuSlot;
            // The whole part of slot names the button and the fraction the position within it: 2.5
            // is the middle of the third. The wells leave 6 percent free on either side.
            const float inSlot = slot - std::floor(slot);
            if (d < -8.0f && slot >= 0.0f && slot < static_cast<float>(count) && inSlot > 0.06f && inSlot < 0.94f &&
                std::abs(fy - static_cast<float>(h) / 2.0f) < 48.0f)
                c = Color32{54, 46, 62, 240};
            pm.Set(x, y, c);
        }
    }
    return pm;
}

// A round red dot with a light rim and a highlight.
Pixmap RedDot() {
    constexpr int kSide = 64;
    Pixmap pm(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - kSide / 2.0f, dy = static_cast<float>(y) + 0.5f - kSide / 2.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r > 31.0f) continue;
            // Fades the outermost pixel: r 30.5 gives half alpha.
            const float alpha = std::clamp(31.0f - r, 0.0f, 1.0f);
            Color32 c = r > 25.0f ? Color32{255, 236, 220, Byte(alpha)} : Color32{222, 30, 36, 255};
            const float hx = dx + 8.0f, hy = dy + 8.0f;
            if (r <= 25.0f && std::sqrt(hx * hx + hy * hy) < 7.0f) c = Color32{255, 120, 110, 255};
            pm.Set(x, y, c);
        }
    }
    return pm;
}

// Soft grey puffs: the smoke wall's plate and the hard-mode button's mist.
Pixmap Smoke(int w, int h, Color32 tint) {
    Pixmap pm(w, h);
    constexpr int kPuffs = 9;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float density = 0.0f;
            for (int i = 0; i < kPuffs; ++i) {
                const float cx = (static_cast<float>(i) + 0.5f) / kPuffs * static_cast<float>(w);
                const float cy = static_cast<float>(h) * (0.45f + 0.12f * std::sin(static_cast<float>(i) * 2.1f));
                const float rad = static_cast<float>(h) * (0.38f + 0.08f * std::cos(static_cast<float>(i) * 1.7f));
                const float dx = (static_cast<float>(x) - cx) / rad, dy = (static_cast<float>(y) - cy) / rad;
                // This is 1 at a puff's centre and 0 at its radius. Taking the maximum instead of
                // a sum keeps overlaps from growing denser than a single puff.
                density = std::max(density, 1.0f - (dx * dx + dy * dy));
            }
            if (density <= 0.0f) continue;
            const float shade = 0.75f + 0.25f * density;
            // Alpha reaches the tint's own value from density 0.625 on, as 0.625 * 1.6 is 1, so
            // the fade is confined to the outer part of a puff.
            pm.Set(x, y, Color32{Byte(tint.r / 255.0f * shade), Byte(tint.g / 255.0f * shade),
                                 Byte(tint.b / 255.0f * shade), Byte(std::min(1.0f, density * 1.6f) * tint.a / 255.0f)});
        }
    }
    return pm;
}

std::optional<engine::Sprite> MakeMenuPanel(std::string_view name) {
    constexpr std::string_view kPrefix = "Button_Panel_Container_";
    // One digit may follow the prefix: ending in 3 gives three places, while 0, 6, a letter or a
    // two-digit number gives no sprite.
    if (name.size() != kPrefix.size() + 1) return std::nullopt;
    const int count = name.back() - '0';
    if (count < 1 || count > 5) return std::nullopt;
    return Finish(name, MenuPanel(count));
}

std::optional<engine::Sprite> MakeHudPart(std::string_view name) {
    if (name == "Hud/RedDot") return Finish(name, RedDot());
    if (name == "Hud/Smoke") return Finish(name, Smoke(320, 96, Color32{92, 88, 96, 235}));
    if (name == "Hud/Mist") return Finish(name, Smoke(128, 64, Color32{176, 120, 220, 200}));
    return std::nullopt;
}

}  // namespace

void Register() {
    // Lets a repeated call return without registering the generators twice.
    static bool done = false;
    if (done) return;
    done = true;
    engine::SpriteLibrary::RegisterGenerator("Button_Panel_Container_", MakeMenuPanel);
    engine::SpriteLibrary::RegisterGenerator("Hud/", MakeHudPart);
}

}  // namespace game::HudSprites
