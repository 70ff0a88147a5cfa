/*
 * Paints the scrolling backdrops of the levels in code and keeps them under the camera. An area
 * and a layer are coded in a sprite name; the generator registered here parses that name back and
 * answers a sprite whose pixels are painted later from the area's colours and shapes. Building a
 * background makes two tiles per layer that use these names, and each late update shifts the tiles
 * so that the layers scroll at different speeds. The pictures must join at their left and right
 * edges, so the painters wrap x and use waves that repeat a whole number of times.
 */
#include "game/levels/LevelBackgrounds.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace game {
namespace {

using engine::Color;
// One full turn in radians, so Wave completes k whole cycles over the width.
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
// Starts every generated sprite name; LayerSprites writes it and MakeLayerSprite strips it, so
// both must use this constant.
constexpr const char* kPrefix = "LevelBackground/";

// Where each layer sits in the world (its bottom edge and height), how much of the camera's
// movement it follows, and how it is drawn back to front.
struct LayerSpec {
    const char* name;
    float bottom;
    float height;
    // The share of the camera's x the layer moves by: 0 stays fixed in the world, while 0.95
    // drifts only 0.05 units across the view per unit of camera travel.
    float parallax;
    int order;
};
// Far and Near start at -1.7, just under the ground's top edge at -6.5 + 5.0 = -1.5. The ground
// has the highest order, so the 0.2 units of overlap hide their lower edges.
constexpr std::array<LayerSpec, 4> kLayers{{
    {"Sky", -6.0f, 14.0f, 0.95f, -400},
    {"Far", -1.7f, 6.5f, 0.75f, -300},
    {"Near", -1.7f, 5.0f, 0.45f, -200},
    {"Ground", -6.5f, 5.0f, 0.0f, -100},
}};

// LookOf fills this by position, so the order of the fields is part of the contract: moving one
// silently swaps colours in every area.
struct AreaLook {
    Color skyTop, skyHorizon;
    Color far, farShade;
    Color near, nearShade;
    Color groundTop, ground, groundDark;
    // What stands in the near layer and how the far skyline is shaped.
    enum class Prop { Trees, Cacti, DeadTrees, Rocks, Stones, Pillars, Pines, Spikes } prop;
    enum class Skyline { Hills, Dunes, Peaks } skyline;
    // Chooses the dark sky with stars in PaintSky and turns off the snow in PaintFar; only the
    // AshCliffs look sets it.
    bool stars = false;
};

// Gives the palette and shapes of an area. The values follow the field order of AreaLook: two sky
// colours, two far, two near, three ground, then prop, skyline and, optionally, stars.
AreaLook LookOf(Background area) {
    using P = AreaLook::Prop;
    using S = AreaLook::Skyline;
    switch (area) {
        case Background::Background_Desert:
            return {{0.93f, 0.72f, 0.45f}, {1.0f, 0.90f, 0.70f}, {0.88f, 0.68f, 0.44f}, {0.80f, 0.58f, 0.38f},
                    {0.55f, 0.55f, 0.28f}, {0.42f, 0.44f, 0.22f}, {0.90f, 0.74f, 0.48f}, {0.80f, 0.62f, 0.38f},
                    {0.66f, 0.50f, 0.30f}, P::Cacti, S::Dunes};
        case Background::Background_Swamp:
            return {{0.36f, 0.44f, 0.38f}, {0.66f, 0.70f, 0.56f}, {0.34f, 0.42f, 0.34f}, {0.28f, 0.35f, 0.28f},
                    {0.22f, 0.28f, 0.20f}, {0.16f, 0.20f, 0.15f}, {0.32f, 0.38f, 0.22f}, {0.26f, 0.23f, 0.15f},
                    {0.18f, 0.16f, 0.11f}, P::DeadTrees, S::Hills};
        case Background::Background_Cliffs:
            return {{0.50f, 0.66f, 0.84f}, {0.86f, 0.89f, 0.92f}, {0.54f, 0.56f, 0.64f}, {0.44f, 0.46f, 0.54f},
                    {0.44f, 0.39f, 0.36f}, {0.33f, 0.29f, 0.27f}, {0.46f, 0.52f, 0.34f}, {0.42f, 0.37f, 0.32f},
                    {0.30f, 0.26f, 0.23f}, P::Rocks, S::Peaks};
        case Background::Background_StonyFields:
            return {{0.66f, 0.70f, 0.78f}, {0.90f, 0.88f, 0.84f}, {0.56f, 0.62f, 0.46f}, {0.48f, 0.54f, 0.40f},
                    {0.52f, 0.52f, 0.52f}, {0.40f, 0.40f, 0.42f}, {0.50f, 0.56f, 0.36f}, {0.45f, 0.46f, 0.34f},
                    {0.33f, 0.34f, 0.25f}, P::Stones, S::Hills};
        case Background::Background_DesertRuins:
            return {{0.80f, 0.50f, 0.38f}, {0.98f, 0.80f, 0.60f}, {0.74f, 0.54f, 0.40f}, {0.66f, 0.46f, 0.34f},
                    {0.66f, 0.52f, 0.40f}, {0.52f, 0.40f, 0.30f}, {0.82f, 0.66f, 0.46f}, {0.72f, 0.57f, 0.40f},
                    {0.56f, 0.43f, 0.30f}, P::Pillars, S::Dunes};
        case Background::Background_Snow:
            return {{0.62f, 0.74f, 0.90f}, {0.92f, 0.95f, 1.0f}, {0.84f, 0.88f, 0.95f}, {0.70f, 0.76f, 0.86f},
                    {0.22f, 0.36f, 0.38f}, {0.15f, 0.26f, 0.28f}, {0.96f, 0.97f, 1.0f}, {0.86f, 0.89f, 0.95f},
                    {0.68f, 0.72f, 0.80f}, P::Pines, S::Peaks};
        case Background::Background_AshCliffs:
            return {{0.16f, 0.08f, 0.10f}, {0.56f, 0.26f, 0.18f}, {0.24f, 0.16f, 0.16f}, {0.18f, 0.12f, 0.12f},
                    {0.14f, 0.11f, 0.11f}, {0.09f, 0.07f, 0.07f}, {0.30f, 0.26f, 0.25f}, {0.22f, 0.20f, 0.20f},
                    {0.14f, 0.12f, 0.12f}, P::Spikes, S::Peaks, true};
        case Background::Background_Forest:
        // An area without a case of its own gets the forest look, so a new enum value still yields
        // a complete background.
        default:
            return {{0.42f, 0.66f, 0.90f}, {0.82f, 0.91f, 0.96f}, {0.46f, 0.63f, 0.56f}, {0.38f, 0.54f, 0.48f},
                    {0.20f, 0.42f, 0.25f}, {0.13f, 0.30f, 0.17f}, {0.34f, 0.58f, 0.27f}, {0.36f, 0.27f, 0.17f},
                    {0.25f, 0.18f, 0.11f}, P::Trees, S::Hills};
    }
}

// Drops everything up to the first underscore: Background_Forest becomes Forest. A name without
// one comes back whole, because npos + 1 wraps to 0. MakeLayerSprite puts the Background_ part
// back before parsing.
std::string AreaName(Background area) {
    std::string name(engine::EnumName(area));
    return name.substr(name.find('_') + 1);
}

// A picture that repeats seamlessly left to right: everything periodic in x over the width.
struct Canvas {
    engine::Pixmap pixmap;
    int w, h;
    explicit Canvas(int width, int height) : pixmap(width, height), w(width), h(height) {}

    // Lays a colour over the pixel with ordinary alpha blending, where coverage scales the
    // colour's alpha for soft edges. The stored colour is not premultiplied, hence the division by
    // the resulting alpha. Half-opaque white over opaque black gives 0.5, stored as 128.
    void Blend(int x, int y, Color c, float coverage = 1.0f) {
        // Wraps x on both sides, so -1 lands on w - 1. A shape that crosses one edge continues at
        // the other, which keeps the tile seamless; the extra + w is needed because % keeps the
        // sign of a negative x.
        x = ((x % w) + w) % w;
        // Rows do not wrap: what reaches above or below the picture is cut off, so painters may
        // draw past the top and bottom.
        if (y < 0 || y >= h || coverage <= 0.0f) return;
        const engine::Color32 old = pixmap.At(x, y);
        const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        const float oldA = old.a / 255.0f;
        const float outA = a + oldA * (1.0f - a);
        auto channel = [&](float src, uint8_t dst) {
            // A fully transparent result has no colour to recover, so it stores 0 instead of
            // dividing by zero.
            const float value = outA > 0.0f ? (src * a + (dst / 255.0f) * oldA * (1.0f - a)) / outA : 0.0f;
            return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        pixmap.Set(x, y, {channel(c.r, old.r), channel(c.g, old.g), channel(c.b, old.b),
                          static_cast<uint8_t>(outA * 255.0f + 0.5f)});
    }
    // Fills below a skyline (y measured from the top, in pixels), shaded from top to bottom.
    template <class Height>
    void Silhouette(Height height, Color top, Color bottom) {
        for (int x = 0; x < w; ++x) {
            // The height function must give the same value at 0 and at w, or the skyline jumps
            // where two tiles meet.
            const float edge = height(static_cast<float>(x));
            for (int y = std::max(0, static_cast<int>(edge)); y < h; ++y) {
                // The divisor is at least 1 so that an edge close to the bottom cannot blow up the
                // shade.
                const float t = static_cast<float>(y - edge) / static_cast<float>(std::max(1.0f, h - edge));
                // The row that holds the edge is only partly covered: for an edge at 10.25, row 10
                // gets 0.75 and row 11 onward is full. In that first row t is slightly negative,
                // hence the clamp.
                Blend(x, y, Color::Lerp(top, bottom, std::clamp(t, 0.0f, 1.0f)), y == static_cast<int>(edge) ? 1.0f - (edge - std::floor(edge)) : 1.0f);
            }
        }
    }
    // Fades over one pixel at the rim, measured from pixel centres: with r = 14, a distance of
    // 13.5 is full, 14 is half and 14.5 is nothing. The loops reach one pixel further out to
    // include that rim.
    void Disc(float cx, float cy, float r, Color c) {
        for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y) {
            for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                Blend(x, y, c, std::clamp(r - d + 0.5f, 0.0f, 1.0f));
            }
        }
    }
    // Fills whole pixels without soft edges; the end is rounded up and exclusive, so x from 2.6 to
    // 5.2 fills columns 2 to 5.
    void Rect(float x0, float y0, float x1, float y1, Color c) {
        for (int y = static_cast<int>(y0); y < static_cast<int>(std::ceil(y1)); ++y) {
            for (int x = static_cast<int>(x0); x < static_cast<int>(std::ceil(x1)); ++x) Blend(x, y, c);
        }
    }
    // A triangle standing on (cx, base) with its tip `height` pixels up.
    void Spire(float cx, float base, float halfWidth, float height, Color c) {
        for (int y = static_cast<int>(base - height); y <= static_cast<int>(base); ++y) {
            // Runs from 0 at the base to 1 at the tip, and the half width shrinks with it. The
            // height must not be zero.
            const float t = (base - static_cast<float>(y)) / height;
            const float half = halfWidth * (1.0f - t);
            for (int x = static_cast<int>(cx - half - 1); x <= static_cast<int>(cx + half + 1); ++x) {
                const float inside = half - std::abs(x + 0.5f - cx) + 0.5f;
                Blend(x, y, c, std::clamp(inside, 0.0f, 1.0f));
            }
        }
    }
};

// A deterministic number in [0, 1) for the i-th thing of a layer.
float Noise(std::string_view layer, int i) {
    // Hashing the text instead of drawing from a random generator gives the same picture on every
    // paint. Callers pass the full sprite name, so areas differ, and add an offset to i to get
    // separate values for one thing, such as its x, y and radius.
    const uint32_t hash = engine::StableHashU32(std::string(layer) + "#" + std::to_string(i));
    return static_cast<float>(hash % 10000) / 10000.0f;
}

// k must be a whole number for the wave to meet itself at x = width; the phase can be anything.
float Wave(float x, float width, int k, float phase) { return std::sin(kTau * static_cast<float>(k) * x / width + phase); }
// A triangle wave with period 1: 0 at whole numbers, 0.5 at 0.25 and 1 at 0.5. It tiles when t
// advances by a whole number across the width.
float Tri(float t) { return 1.0f - 2.0f * std::abs(t - std::floor(t) - 0.5f); }

void PaintSky(Canvas& c, const AreaLook& look, std::string_view name) {
    for (int y = 0; y < c.h; ++y) {
        const float t = std::pow(static_cast<float>(y) / static_cast<float>(c.h - 1), 0.8f);
        // The factor 1.35 reaches the horizon colour early, about 69% of the way down; the rows
        // below keep it.
        const Color row = Color::Lerp(look.skyTop, look.skyHorizon, std::min(1.0f, t * 1.35f));
        for (int x = 0; x < c.w; ++x) c.Blend(x, y, row);
    }
    if (look.stars) {
        for (int i = 0; i < 60; ++i) {
            // Three index offsets give each star its own x, y and radius; the stars stay in the
            // upper half with radii from 1 to 2 pixels.
            c.Disc(Noise(name, i) * c.w, Noise(name, i + 100) * c.h * 0.5f, 1.0f + Noise(name, i + 200),
                   Color(1.0f, 0.85f, 0.7f, 0.6f));
        }
        c.Disc(c.w * 0.7f, c.h * 0.18f, 22.0f, Color(0.95f, 0.45f, 0.25f, 0.8f));
        // Leaves before the pale sun and the clouds, which belong to the other skies.
        return;
    }
    c.Disc(c.w * 0.72f, c.h * 0.16f, 20.0f, Color(1.0f, 0.97f, 0.85f, 0.9f));
    for (int i = 0; i < 5; ++i) {
        const float cx = Noise(name, i) * c.w;
        const float cy = c.h * (0.12f + 0.22f * Noise(name, i + 10));
        // A cloud is four overlapping discs 16 pixels apart, every second one raised by 7, with
        // radii 14, 12, 10 and 14. One that runs off the right edge goes on at the left.
        for (int p = 0; p < 4; ++p) c.Disc(cx + p * 16.0f, cy - (p % 2) * 7.0f, 14.0f - p % 3 * 2.0f, Color(1, 1, 1, 0.75f));
    }
}

// Draws the skyline as a height per column. Rows count from the top, so a smaller value means a
// higher summit.
void PaintFar(Canvas& c, const AreaLook& look) {
    const float w = static_cast<float>(c.w);
    const float h = static_cast<float>(c.h);
    c.Silhouette(
        [&](float x) {
            switch (look.skyline) {
                case AreaLook::Skyline::Peaks:
                    // Two triangle waves, with 3 and 7 repeats, make the ridges: summits can rise
                    // to 0.32h and valleys sink to 0.64h.
                    return h * 0.32f + h * 0.22f * (1.0f - Tri(3.0f * x / w + 0.15f)) + h * 0.1f * (1.0f - Tri(7.0f * x / w));
                case AreaLook::Skyline::Dunes:
                    return h * 0.55f - h * 0.07f * Wave(x, w, 2, 0.4f) - h * 0.04f * Wave(x, w, 5, 1.3f);
                case AreaLook::Skyline::Hills:
                default:
                    return h * 0.45f - h * 0.1f * Wave(x, w, 2, 0.0f) - h * 0.05f * Wave(x, w, 5, 2.0f);
            }
        },
        look.far, look.farShade);
    if (look.skyline == AreaLook::Skyline::Peaks) {
        // Snow on the far tops.
        for (int x = 0; x < c.w; ++x) {
            // Repeats the Peaks formula of the silhouette above; change both together, or the snow
            // leaves the ridge.
            const float top = h * 0.32f + h * 0.22f * (1.0f - Tri(3.0f * x / w + 0.15f)) + h * 0.1f * (1.0f - Tri(7.0f * x / w));
            // Only summits above 0.42h get snow; lower ridges stay bare.
            if (top > h * 0.42f) continue;
            // A six-pixel cap along the ridge. With stars set its alpha is 0, so the dark peaks
            // show none.
            for (int y = static_cast<int>(top); y < static_cast<int>(top + 6.0f); ++y) c.Blend(x, y, Color(1, 1, 1, look.stars ? 0.0f : 0.55f));
        }
    }
}

// Draws the low band first and the props over it, working upward from the bottom edge by
// subtracting heights from base.
void PaintNear(Canvas& c, const AreaLook& look, std::string_view name) {
    const float w = static_cast<float>(c.w);
    const float h = static_cast<float>(c.h);
    const float base = h;  // the props stand on the ground line at the bottom edge
    // A low band of bushes or dunes joins the props to the ground.
    c.Silhouette([&](float x) { return h * 0.86f - h * 0.03f * Wave(x, w, 6, 0.7f); }, look.near, look.nearShade);
    const int count = 9;
    for (int i = 0; i < count; ++i) {
        // Each prop has a ninth of the width and stands between 0.2 and 0.8 of it, which looks
        // scattered but keeps neighbouring centres at least 0.4 of a slot apart.
        const float cx = (static_cast<float>(i) + 0.2f + 0.6f * Noise(name, i)) * w / count;
        // Scales a prop between 0.6 and 1.1; the offset of 50 keeps the size independent of the
        // position.
        const float size = 0.6f + 0.5f * Noise(name, i + 50);
        switch (look.prop) {
            case AreaLook::Prop::Trees:
                c.Rect(cx - 4, base - h * 0.35f * size, cx + 4, base, look.nearShade);
                // The crown reaches down to 0.29h, below the trunk's top at 0.35h, so no gap shows
                // between them.
                c.Disc(cx, base - h * 0.45f * size, h * 0.16f * size, look.near);
                c.Disc(cx - h * 0.08f * size, base - h * 0.36f * size, h * 0.12f * size, look.nearShade);
                break;
            case AreaLook::Prop::Pines:
                c.Rect(cx - 3, base - h * 0.2f * size, cx + 3, base, look.nearShade);
                for (int k = 0; k < 3; ++k) {
                    // Three tiers, each 0.16h higher and narrower than the last. A tier is 0.26h
                    // tall, so the next one overlaps it.
                    const float b = base - h * (0.12f + 0.16f * k) * size;
                    c.Spire(cx, b, h * (0.14f - 0.03f * k) * size, h * 0.26f * size, look.near);
                    // The snow cap ends at the tier's own tip, since 0.17 + 0.09 = 0.26.
                    c.Spire(cx, b - h * 0.17f * size, h * (0.05f - 0.01f * k) * size, h * 0.09f * size, Color(0.97f, 0.98f, 1.0f, 0.9f));
                }
                break;
            case AreaLook::Prop::Cacti:
                c.Rect(cx - 5, base - h * 0.4f * size, cx + 5, base, look.near);
                c.Rect(cx - 16, base - h * 0.28f * size, cx - 5, base - h * 0.24f * size, look.near);
                c.Rect(cx - 16, base - h * 0.36f * size, cx - 11, base - h * 0.24f * size, look.near);
                c.Rect(cx + 5, base - h * 0.22f * size, cx + 14, base - h * 0.18f * size, look.nearShade);
                break;
            case AreaLook::Prop::DeadTrees:
                c.Rect(cx - 3, base - h * 0.5f * size, cx + 3, base, look.nearShade);
                c.Spire(cx - 10, base - h * 0.3f * size, 3, h * 0.18f * size, look.nearShade);
                c.Spire(cx + 9, base - h * 0.38f * size, 3, h * 0.14f * size, look.nearShade);
                break;
            case AreaLook::Prop::Rocks:
            case AreaLook::Prop::Stones:
                // Even slots of a stony field get an upright slab with a shaded left side; its odd
                // slots and all slots of a rocky area get a pair of boulders.
                if (look.prop == AreaLook::Prop::Stones && i % 2 == 0) {
                    c.Rect(cx - 8, base - h * 0.34f * size, cx + 8, base, look.near);
                    c.Rect(cx - 8, base - h * 0.34f * size, cx - 3, base, look.nearShade);
                } else {
                    // The centre lies near the bottom edge, so Blend cuts off the lower part and
                    // the boulder looks half buried.
                    c.Disc(cx, base - h * 0.05f, h * 0.13f * size, look.near);
                    c.Disc(cx + h * 0.05f, base - h * 0.02f, h * 0.09f * size, look.nearShade);
                }
                break;
            case AreaLook::Prop::Pillars:
                c.Rect(cx - 10, base - h * 0.55f * size, cx + 10, base, look.near);
                c.Rect(cx - 14, base - h * 0.58f * size, cx + 14, base - h * 0.53f * size, look.nearShade);
                // Slots 0, 3 and 6 also carry a beam 10 pixels thick that rests on the capital and
                // juts out to the right.
                if (i % 3 == 0) c.Rect(cx - 10, base - h * 0.58f * size - 10, cx + 40, base - h * 0.58f * size, look.near);
                break;
            case AreaLook::Prop::Spikes:
                c.Spire(cx, base, h * 0.05f * size, h * 0.6f * size, look.near);
                c.Spire(cx + 18, base, h * 0.035f * size, h * 0.35f * size, look.nearShade);
                // Drawn last so the small glow lies over the foot of the spike.
                c.Disc(cx, base - 2, 3, Color(1.0f, 0.45f, 0.15f, 0.8f));
                break;
        }
    }
}

void PaintGround(Canvas& c, const AreaLook& look, std::string_view name) {
    const float w = static_cast<float>(c.w);
    for (int y = 0; y < c.h; ++y) {
        const float t = static_cast<float>(y) / static_cast<float>(c.h - 1);
        const Color row = Color::Lerp(look.ground, look.groundDark, t);
        for (int x = 0; x < c.w; ++x) c.Blend(x, y, row);
    }
    // The surface the road runs on, with a soft edge.
    for (int x = 0; x < c.w; ++x) {
        // Twelve whole waves keep the surface's lower rim, 3 to 7 pixels deep, continuous across
        // tiles.
        const float edge = 5.0f + 2.0f * Wave(static_cast<float>(x), w, 12, 0.3f);
        for (int y = 0; y < static_cast<int>(edge); ++y) c.Blend(x, y, look.groundTop);
    }
    for (int i = 0; i < 70; ++i) {
        // Scatters 70 specks below the surface band. The offsets are 300 apart, more than the
        // number of specks, so no hash index is used twice.
        c.Disc(Noise(name, i) * w, 14.0f + Noise(name, i + 300) * (c.h - 20.0f), 1.5f + 2.5f * Noise(name, i + 600),
               Color::Lerp(look.groundDark, look.groundTop, Noise(name, i + 900)).WithAlpha(0.6f));
    }
}

// Answers a pointer into the constant table, which stays valid for the painter that captures it,
// or null for an unknown layer.
const LayerSpec* FindSpec(std::string_view layer) {
    for (const LayerSpec& spec : kLayers) {
        if (layer == spec.name) return &spec;
    }
    return nullptr;
}

}  // namespace

void LevelBackground::LateUpdate() {
    // Without a main camera the tiles stay where they are.
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Rect view = camera->ViewRect();
        Follow(view.x + view.width * 0.5f, view.width);
    }
}

// Places the tiles of each layer for a camera centre and view width. It works from these values
// alone, not from the last position, so a camera jump needs no catching up.
void LevelBackground::Follow(float cameraX, float viewWidth) {
    for (Layer& layer : layers) {
        // Also keeps a zero width out of the division below.
        if (layer.tiles.empty() || layer.width <= 0.0f) continue;
        // The layer's origin moves with its share of the camera; the tiles repeat from there so
        // that together they cover the view.
        const float origin = cameraX * layer.parallax;
        const float left = cameraX - viewWidth * 0.5f;
        // Steps from the origin in whole tiles to the last tile start at or before the view's left
        // edge. With width 20, parallax 0.75, camera 100 and view 16, the origin is 75 and the
        // left edge 92, so the tiles span 75 to 115 and cover 92 to 108.
        const float first = origin + std::floor((left - origin) / layer.width) * layer.width;
        for (std::size_t i = 0; i < layer.tiles.size(); ++i) {
            if (auto* tile = layer.tiles[i].Get()) {
                engine::Vec3 p = tile->transform().position();
                // The half tile is there because the sprite's pivot is at its bottom centre.
                p.x = first + (static_cast<float>(i) + 0.5f) * layer.width;
                p.y = layer.bottom;
                tile->transform().SetPosition(p);
            }
        }
    }
}

namespace LevelBackgrounds {

// Names look like LevelBackground/Forest/Sky and come in the order of kLayers, which Build relies
// on when it pairs them by index.
std::vector<std::string> LayerSprites(Background background) {
    std::vector<std::string> names;
    for (const LayerSpec& spec : kLayers) names.push_back(kPrefix + AreaName(background) + "/" + spec.name);
    return names;
}

// The reverse of LayerSprites. A wrong prefix, a missing slash, an unknown area or an unknown
// layer answers nothing, so no half-defined sprite is made.
std::optional<engine::Sprite> MakeLayerSprite(std::string_view name) {
    if (!name.starts_with(kPrefix)) return std::nullopt;
    const std::string_view rest = name.substr(std::string_view(kPrefix).size());
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto area = engine::EnumParse<Background>("Background_" + std::string(rest.substr(0, slash)));
    const LayerSpec* spec = FindSpec(rest.substr(slash + 1));
    if (!area || spec == nullptr) return std::nullopt;

    const int width = static_cast<int>(kTileWidth * kPixelsPerUnit);
    const int height = static_cast<int>(spec->height * kPixelsPerUnit);
    engine::Sprite sprite;
    // The painter may run long after this call, so it owns copies of the look and the name instead
    // of holding the name view.
    sprite.name = std::string(name);
    // Painted the first time it is drawn.
    sprite.pixels = engine::SpritePixels(width, height, [look = LookOf(*area), spec, name = sprite.name](engine::Pixmap& out) {
        // Paints on a canvas of the requested size, then moves the finished picture out without
        // copying it.
        Canvas canvas(out.width, out.height);
        const std::string_view layer = spec->name;
        if (layer == "Sky") PaintSky(canvas, look, name);
        else if (layer == "Far") PaintFar(canvas, look);
        else if (layer == "Near") PaintNear(canvas, look, name);
        else PaintGround(canvas, look, name);
        out = std::move(canvas.pixmap);
    });
    sprite.pixelsPerUnit = kPixelsPerUnit;
    // Bottom centre, so a tile's y is the layer's bottom edge and its x the middle of the tile.
    sprite.pivot = {0.5f, 0.0f};
    sprite.id = engine::SpriteLibrary::NextId();
    return sprite;
}

// Adds the component to root and makes the tiles as its children, eight in all: two for each of
// the four layers. The component only refers to their renderers.
LevelBackground* Build(engine::GameObject& root, Background background) {
    auto* component = root.AddComponent<LevelBackground>();
    const auto sprites = LayerSprites(background);
    for (std::size_t i = 0; i < kLayers.size(); ++i) {
        const LayerSpec& spec = kLayers[i];
        LevelBackground::Layer layer;
        layer.sprite = sprites[i];
        layer.parallax = spec.parallax;
        layer.width = kTileWidth;
        layer.bottom = spec.bottom;
        // Two tiles cover any view narrower than a tile.
        for (int t = 0; t < 2; ++t) {
            engine::GameObject* tile = engine::GameObject::Create(std::string(spec.name) + " " + std::to_string(t), &root);
            auto* renderer = tile->AddComponent<engine::SpriteRenderer>(sprites[i]);
            renderer->sortingOrder = spec.order;
            // The first positions put the two tiles side by side, meeting at x = 0, until Follow
            // moves them.
            tile->transform().SetPosition({(static_cast<float>(t) - 0.5f) * kTileWidth, spec.bottom, 0.0f});
            layer.tiles.emplace_back(renderer);
        }
        component->layers.push_back(std::move(layer));
    }
    return component;
}

void RegisterTemplates() {
    // The generator answers for all names under the prefix, so the tiles can name their sprites
    // without any image file.
    engine::SpriteLibrary::RegisterGenerator(kPrefix, MakeLayerSprite);
    for (Background background : engine::EnumValues<Background>()) {
        // The template keeps the full enum name, such as Background_Forest, while the sprite names
        // use the short one.
        engine::Templates::Register(std::string(engine::EnumName(background)),
                                    [background](engine::GameObject& root) { Build(root, background); });
    }
}

}  // namespace LevelBackgrounds
}  // namespace game
