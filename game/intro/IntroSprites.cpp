/*
 * Paints the intro's pictures in code when they are asked for by name. Register ties the "Intro/"
 * names to Make, which picks the function that paints a pixmap, and Finish wraps the pixels as a
 * sprite with its scale and pivot. The landscapes are painted pixel by pixel from back to front,
 * the throne and the body signs from vector shapes. Scattered details come from fixed seeds, so a
 * picture comes out the same each time. Lord stands apart: it is called directly and draws an
 * enemy's rig.
 */
#include "game/intro/IntroSprites.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/VectorArt.h"
#include "game/hero/RigPicture.h"
#include "game/levels/EnemyTemplates.h"

namespace game::IntroSprites {
namespace {

using engine::Color;
using engine::Vec2;
namespace art = engine::art;

constexpr float kTau = 6.28318530718f;

// Draws straight into a pixmap, y down from the top, with soft edges.
struct Painter {
    // Borrowed, not owned: the painter must not be used once the pixmap has been moved into
    // Finish.
    engine::Pixmap& pixmap;

    int W() const { return pixmap.width; }
    int H() const { return pixmap.height; }
    void Dot(int x, int y, Color c, float coverage = 1.0f) {
        // Clipping here lets the shapes below run over the picture's edges without checks of their
        // own.
        if (x < 0 || y < 0 || x >= W() || y >= H() || coverage <= 0.0f) return;
        art::BlendPixel(pixmap, x, y, c, std::min(coverage, 1.0f));
    }
    // Rows from `from` to `to` (fractions of the height) shaded through the stops, evenly spread.
    void Rows(float from, float to, std::initializer_list<Color> stops) {
        const std::vector<Color> s(stops);
        const int y0 = static_cast<int>(from * H());
        const int y1 = static_cast<int>(to * H());
        for (int y = y0; y < y1; ++y) {
            // The row at y1 is left out, so dividing by one less than the row count makes the last
            // row reach t = 1; the max avoids a division by zero for a single row.
            const float t = static_cast<float>(y - y0) / static_cast<float>(std::max(1, y1 - y0 - 1));
            const float at = t * static_cast<float>(s.size() - 1);
            // With four stops, t = 0.5 gives 1.5, halfway between stops 1 and 2. The cap at size -
            // 2 keeps i + 1 inside the list on the last row, where the position is 3. At least two
            // stops are needed, as the subtraction would wrap around with one.
            const std::size_t i = std::min(s.size() - 2, static_cast<std::size_t>(at));
            const Color row = Color::Lerp(s[i], s[i + 1], at - static_cast<float>(i));
            for (int x = 0; x < W(); ++x) Dot(x, y, row);
        }
    }
    // A round light fading from its centre.
    void Glow(float cx, float cy, float radius, Color c) {
        for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y) {
            for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
                // Measured from the pixel's centre, hence the 0.5. The squared falloff leaves a
                // quarter of the strength at half the radius, and the radius must be above zero.
                const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / radius;
                if (d < 1.0f) Dot(x, y, c, (1.0f - d) * (1.0f - d));
            }
        }
    }
    void Disc(float cx, float cy, float r, Color c) {
        for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y) {
            for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
                // The edge fades over one pixel: with r = 19 the coverage is 1 at distance 18.5,
                // 0.5 at 19 and 0 at 19.5. The loops reach one pixel further out to take this in.
                Dot(x, y, c, std::clamp(r - std::hypot(x + 0.5f - cx, y + 0.5f - cy) + 0.5f, 0.0f, 1.0f));
            }
        }
    }
    // Everything below the edge (a height from the top per column), shaded downwards.
    template <class Edge>
    void Land(Edge edge, Color top, Color bottom, float to = 1.0f) {
        // The land stops at this row, so a nearer layer can take over below it.
        const int last = static_cast<int>(to * H());
        for (int x = 0; x < W(); ++x) {
            const float e = edge(static_cast<float>(x));
            for (int y = std::max(0, static_cast<int>(e)); y < last; ++y) {
                const float t = std::clamp((y - e) / std::max(1.0f, last - e), 0.0f, 1.0f);
                // The first row is covered only as far as the edge leaves it: an edge at 176.3
                // paints row 176 with 0.7, which smooths the slope.
                Dot(x, y, Color::Lerp(top, bottom, t), y == static_cast<int>(e) ? 1.0f - (e - std::floor(e)) : 1.0f);
            }
        }
    }
};

// A small deterministic generator for scattering stars and ash.
struct Scatter {
    uint32_t state;
    float Next() {
        // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on every
        // platform.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, and dividing by 2 to the 24th gives a value from
        // 0 up to but not including 1.
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// An offset between -a and a with k whole waves across the width. Callers add two with different k
// to make a slope look less regular.
float Ridge(float x, float width, float a, int k, float phase) { return a * std::sin(kTau * k * x / width + phase); }

// Takes the pixmap over and freezes it as shared const pixels, so all painting must be done
// before. Each call draws a new id from the library.
engine::Sprite Finish(const char* name, engine::Pixmap pixmap, float pixelsPerUnit, Vec2 pivot) {
    engine::Sprite sprite;
    sprite.name = name;
    sprite.pixels = std::make_shared<const engine::Pixmap>(std::move(pixmap));
    sprite.pixelsPerUnit = pixelsPerUnit;
    sprite.pivot = pivot;
    sprite.id = engine::SpriteLibrary::NextId();
    return sprite;
}

// Dusk over ash-grey hills, and a flat stone where the new hero stands (left third).
engine::Sprite CreateBackground() {
    engine::Pixmap pixmap(640, 360);
    Painter p{pixmap};
    p.Rows(0.0f, 0.66f, {{0.09f, 0.07f, 0.16f}, {0.25f, 0.14f, 0.26f}, {0.55f, 0.27f, 0.24f}, {0.80f, 0.45f, 0.25f}});
    // Painted before the hills, which therefore cover whatever part of the light lies below their
    // edges.
    p.Glow(180.0f, 236.0f, 170.0f, {1.0f, 0.62f, 0.30f, 0.55f});
    p.Disc(180.0f, 236.0f, 26.0f, {1.0f, 0.80f, 0.52f, 0.9f});
    const float w = static_cast<float>(p.W());
    // The three lands go from far to near and overlap so that no row stays empty. The sky ends at
    // row 237, and this edge is never lower than 176 + 26 + 11 = 213. This land runs to row 288,
    // and the nearest one starts at 287 at the latest.
    p.Land([&](float x) { return 176.0f + Ridge(x, w, 26.0f, 2, 0.6f) + Ridge(x, w, 11.0f, 7, 1.9f); },
           {0.30f, 0.19f, 0.30f}, {0.22f, 0.15f, 0.24f}, 0.8f);
    p.Land([&](float x) { return 226.0f + Ridge(x, w, 14.0f, 3, 2.4f) + Ridge(x, w, 6.0f, 9, 0.3f); },
           {0.18f, 0.12f, 0.19f}, {0.13f, 0.10f, 0.15f}, 0.9f);
    p.Land([&](float x) { return 282.0f + Ridge(x, w, 5.0f, 2, 1.0f); }, {0.14f, 0.11f, 0.15f},
           {0.07f, 0.06f, 0.08f});
    // The road the hero will walk, running off towards the sun.
    for (int y = 282; y < 360; ++y) {
        // Runs from 0 at the far end to almost 1 at the bottom. On row 321 it is 0.5, which puts
        // the road's centre near column 245 with 23.5 pixels to each side and an alpha of 0.65.
        const float t = static_cast<float>(y - 282) / 78.0f;
        const float centre = 300.0f - 170.0f * t + 30.0f * std::sin(t * 3.0f);
        const float half = 6.0f + 70.0f * t * t;
        for (int x = static_cast<int>(centre - half); x <= static_cast<int>(centre + half); ++x)
            p.Dot(x, y, {0.42f, 0.38f, 0.40f, 0.5f + 0.3f * t});
    }
    // The stone the figure stands on, lit from the sun.
    for (int y = 300; y < 336; ++y) {
        for (int x = 80; x < 312; ++x) {
            // Distances in units of the ellipse's half axes, 108 and 14, so d below 1 is inside.
            // The loops cover a box slightly larger than that. Above dy = -0.2 the lighter colour
            // makes the lit top.
            const float dx = (x + 0.5f - 196.0f) / 108.0f, dy = (y + 0.5f - 318.0f) / 14.0f;
            const float d = dx * dx + dy * dy;
            if (d < 1.0f) p.Dot(x, y, dy < -0.2f ? Color{0.50f, 0.42f, 0.44f} : Color{0.30f, 0.25f, 0.30f}, 1.0f);
        }
    }
    // Ash drifting in the air.
    Scatter ash{17u};
    for (int i = 0; i < 220; ++i) {
        // The three draws happen in this order; adding or swapping one changes all the ash after
        // it.
        const float x = ash.Next() * w, y = ash.Next() * 300.0f, a = 0.25f + 0.5f * ash.Next();
        p.Dot(static_cast<int>(x), static_cast<int>(y), {0.85f, 0.80f, 0.78f, a});
    }
    // At half a pixel per unit the picture covers 1280 by 720 units, and 720 is twice the camera's
    // orthographic size.
    return Finish(kCreateBackground, std::move(pixmap), 0.5f, {0.5f, 0.5f});
}

// Stars over a dark sea with the moon and its path on the water; the sky deepens upwards, where
// the lords and the throne will appear.
engine::Sprite NightSky() {
    constexpr float kPixelsPerUnit = 0.5f;
    const int height = static_cast<int>(kSkyHeight * kPixelsPerUnit);
    engine::Pixmap pixmap(640, height);
    Painter p{pixmap};
    // Rows count down from the top and world heights up from kSkyBottom, so the horizon's distance
    // from the bottom is turned into pixels and taken off the height.
    const float horizon = static_cast<float>(height) - (kHorizon - kSkyBottom) * kPixelsPerUnit;
    const float h = static_cast<float>(height);
    p.Rows(0.0f, horizon / h,
           {{0.01f, 0.01f, 0.04f}, {0.02f, 0.03f, 0.09f}, {0.04f, 0.07f, 0.16f}, {0.10f, 0.17f, 0.28f}});
    // A faint band of far stars across the upper sky.
    for (int i = 0; i < 40; ++i) {
        const float t = static_cast<float>(i) / 39.0f;
        // The lights are about 16 pixels apart with a radius of 70, so they merge into one band,
        // which sinks 120 pixels from left to right.
        p.Glow(640.0f * t, h * 0.18f + 120.0f * t, 70.0f, {0.35f, 0.38f, 0.60f, 0.10f});
    }
    Scatter stars{7u};
    for (int i = 0; i < 900; ++i) {
        // Each star takes exactly four draws, for place, brightness and size, whichever way it is
        // painted below.
        const float x = stars.Next() * 640.0f;
        // More stars higher up, none below the horizon.
        const float y = horizon * std::pow(stars.Next(), 1.6f);
        const float bright = 0.35f + 0.65f * stars.Next();
        const float size = stars.Next();
        const Color c{0.85f + 0.15f * size, 0.88f, 1.0f, bright};
        // About one star in 25 gets a glow and a disc; the others are single pixels, the smaller
        // ones fainter.
        if (size > 0.96f) {
            p.Glow(x, y, 4.0f, c);
            p.Disc(x, y, 1.0f, c);
        } else {
            p.Dot(static_cast<int>(x), static_cast<int>(y), c, size > 0.6f ? 1.0f : 0.6f);
        }
    }
    const float moonX = 505.0f, moonY = horizon - 150.0f;
    p.Glow(moonX, moonY, 60.0f, {0.75f, 0.80f, 0.95f, 0.35f});
    p.Disc(moonX, moonY, 19.0f, {0.93f, 0.92f, 0.86f});
    // A second, translucent disc set off to the upper right shades the moon's face.
    p.Disc(moonX + 7.0f, moonY - 5.0f, 16.0f, {0.80f, 0.80f, 0.76f, 0.35f});
    // The sea and a low coast far away on the left.
    p.Land([&](float x) { return horizon - std::max(0.0f, 14.0f - std::abs(x - 110.0f) * 0.12f); },
           {0.03f, 0.05f, 0.09f}, {0.03f, 0.05f, 0.09f}, horizon / h + 0.002f);
    // Painted after the coast, which runs slightly past the horizon; the sea covers that overhang
    // and leaves a straight waterline.
    p.Rows(horizon / h, 1.0f, {{0.06f, 0.10f, 0.18f}, {0.03f, 0.05f, 0.10f}, {0.01f, 0.02f, 0.05f}});
    Scatter glints{11u};
    for (int i = 0; i < 160; ++i) {
        // 0 at the horizon and 1 at the bottom edge, so the moon's path widens as it comes nearer.
        // At 0.5 a glint lies within 31 pixels of the moon's column, is 3 + 4 = 7 pixels long and
        // has an alpha of 0.4.
        const float depth = glints.Next();
        const float y = horizon + 2.0f + depth * (h - horizon - 4.0f);
        const float spread = 8.0f + depth * 46.0f;
        const float x = moonX + (glints.Next() - 0.5f) * 2.0f * spread;
        const int length = 3 + static_cast<int>(depth * 9.0f);
        for (int k = 0; k < length; ++k)
            p.Dot(static_cast<int>(x) + k, static_cast<int>(y), {0.80f, 0.84f, 0.95f, 0.55f - 0.3f * depth});
    }
    // The pivot is the middle of the bottom edge, the point the layout places at kSkyBottom.
    return Finish(kNightSky, std::move(pixmap), kPixelsPerUnit, {0.5f, 0.0f});
}

// A tall stone throne with a pointed back, a crown of spikes and a gem: pale, for it is only
// ever seen faintly against the night.
engine::Sprite Throne() {
    const Color stone{0.86f, 0.84f, 0.80f}, shade{0.66f, 0.64f, 0.62f}, gold{1.0f, 0.84f, 0.42f};
    art::Picture picture;
    picture.outline = 0.01f;
    // Layers are added from back to front: the crown before the back, the shaded panel over the
    // back, the gem over the panel. Coordinates are fractions of the picture, with y down from the
    // top.
    auto add = [&](art::Shape shape, Color c) { picture.layers.push_back({std::move(shape), c}); };
    add(art::Polygon({{0.28f, 0.14f}, {0.36f, 0.04f}, {0.42f, 0.12f}, {0.50f, 0.0f}, {0.58f, 0.12f}, {0.64f, 0.04f},
                      {0.72f, 0.14f}}),
        gold);
    add(art::Union({art::Box({0.50f, 0.40f}, {0.22f, 0.26f}, 0.02f),
                    art::Polygon({{0.28f, 0.16f}, {0.50f, 0.06f}, {0.72f, 0.16f}})}),
        stone);
    add(art::Box({0.50f, 0.40f}, {0.14f, 0.20f}, 0.06f), shade);
    add(art::Circle({0.50f, 0.24f}, 0.035f), {0.55f, 0.80f, 1.0f});
    add(art::Union({art::Box({0.24f, 0.62f}, {0.06f, 0.05f}, 0.02f), art::Box({0.76f, 0.62f}, {0.06f, 0.05f}, 0.02f)}),
        stone);
    add(art::Box({0.50f, 0.70f}, {0.24f, 0.05f}, 0.02f), stone);
    add(art::Union({art::Box({0.30f, 0.82f}, {0.04f, 0.08f}), art::Box({0.70f, 0.82f}, {0.04f, 0.08f})}), shade);
    add(art::Box({0.50f, 0.93f}, {0.36f, 0.035f}, 0.01f), shade);
    add(art::Box({0.50f, 0.975f}, {0.44f, 0.025f}, 0.01f), stone);
    engine::Pixmap pixmap(256, 256);
    art::Paint(pixmap, picture);
    // 256 pixels at this scale stand 340 units high, and the pivot at the bottom centre puts the
    // throne's foot at its position.
    return Finish(kThrone, std::move(pixmap), 256.0f / 340.0f, {0.5f, 0.0f});
}

// The Mars and Venus signs: a ring with an arrow up and to the right, or with a cross below.
engine::Sprite BodySymbol(const char* name, bool male, bool chosen) {
    const Color c = chosen ? Color{1.0f, 0.80f, 0.0f} : Color{0.78f, 0.78f, 0.82f};
    art::Picture picture;
    picture.outline = 0.03f;
    if (male) {
        // The shaft starts on the ring: 0.42 + 0.22 times 0.707 is about 0.58, and the same step
        // up from 0.58 gives 0.42. In the other sign 0.36 + 0.22 = 0.58 does this straight down,
        // so moving a ring means moving its shaft.
        picture.layers.push_back({art::Union({art::Ring({0.42f, 0.58f}, 0.22f, 0.075f),
                                              art::Capsule({0.58f, 0.42f}, {0.80f, 0.20f}, 0.04f),
                                              art::Polygon({{0.86f, 0.14f}, {0.86f, 0.40f}, {0.60f, 0.14f}})}),
                                  c});
    } else {
        picture.layers.push_back({art::Union({art::Ring({0.50f, 0.36f}, 0.22f, 0.075f),
                                              art::Capsule({0.50f, 0.58f}, {0.50f, 0.90f}, 0.04f),
                                              art::Capsule({0.36f, 0.76f}, {0.64f, 0.76f}, 0.04f)}),
                                  c});
    }
    engine::Pixmap pixmap(128, 128);
    art::Paint(pixmap, picture);
    return Finish(name, std::move(pixmap), 100.0f, {0.5f, 0.5f});
}

// Passes on the constants and not the name it was given, because Finish takes a C string and a
// string_view need not end in a null. An unknown name gives no sprite.
std::optional<engine::Sprite> Make(std::string_view name) {
    if (name == kCreateBackground) return CreateBackground();
    if (name == kNightSky) return NightSky();
    if (name == kThrone) return Throne();
    if (name == kMaleSymbol) return BodySymbol(kMaleSymbol, true, false);
    if (name == kMaleSymbolChosen) return BodySymbol(kMaleSymbolChosen, true, true);
    if (name == kFemaleSymbol) return BodySymbol(kFemaleSymbol, false, false);
    if (name == kFemaleSymbolChosen) return BodySymbol(kFemaleSymbolChosen, false, true);
    return std::nullopt;
}

}  // namespace

void Register() {
    // The static's initialiser runs once per process, so each build of the scene can call Register
    // without adding the generator again.
    static const bool registered = [] {
        engine::SpriteLibrary::RegisterGenerator("Intro/", Make);
        return true;
    }();
    (void)registered;
}

engine::Sprite Lord(EnemyPrefab kind, float height) {
    platform::CharacterRig rig;
    float scale = 1.0f;
    // A kind without a look keeps the default rig and scale 1.
    if (const EnemyLook* look = EnemyTemplates::Find(kind)) {
        look->DressRig(rig);
        scale = look->scale;
    }
    engine::Sprite sprite = RigPicture::MakeSprite(rig, 256);
    sprite.pivot = {0.5f, 0.0f};
    // Makes the picture height times scale units wide, which is also its height if it is square.
    // At 256 pixels wide, height 170 and scale 1 this is about 1.51 pixels per unit; scale 1.5
    // lowers it to about 1.0, for 255 units.
    sprite.pixelsPerUnit = static_cast<float>(sprite.width()) / (height * scale);
    return sprite;
}

}  // namespace game::IntroSprites
