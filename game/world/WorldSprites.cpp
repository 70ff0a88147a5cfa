/*
 * Draws the world hub's pictures from code instead of loading them. Register ties names and name
 * prefixes to the Make functions; each of these checks the name it is asked for, stacks coloured
 * shapes in a Pic and passes it to FinishSquare, or returns nothing for a name it doesn't know.
 * The painting itself waits in a closure inside the sprite, so whatever a painter needs must be
 * held by it or live for the whole run. Backdrops take their own path: their painter fills the
 * ground pixel by pixel, lays the shapes over it and darkens the edges last. Positions that look
 * random come from hashes of fixed seeds, so a name gives the same picture in every run.
 */
#include "game/meta/LoreSprites.h"
#include "game/world/WorldSprites.h"

#include <functional>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Hash.h"
#include "game/balancing/LevelExtensions.h"
#include "game/battle/BattleSprites.h"
#include "game/battle_ui/BattleUiSprites.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorArt.h"
#include "game/world/WorldData.h"

namespace game::WorldSprites {
namespace {

using engine::Color;
using engine::Vec2;
namespace art = engine::art;

// ---- helpers ----

struct Pic {
    // Coordinates run from 0 to 1 across the picture with y pointing down, so subtracting from y
    // moves a shape up.
    art::Picture picture;
    explicit Pic(float outline = 0.035f) { picture.outline = outline; }
    // Layers are kept in the order they are added and later ones cover earlier ones, so shadows
    // and backs must be added first.
    Pic& Add(art::Shape shape, Color color) {
        picture.layers.push_back({std::move(shape), color});
        return *this;
    }
    Pic& Cut(art::Shape shape) {
        picture.layers.push_back({std::move(shape), {}, true});
        return *this;
    }
};

// The sprite knows its size at once and paints the first time it is drawn (a headless game
// never does).
engine::Sprite Finish(std::string_view name, int width, int height, engine::SpritePixels::Painter paint) {
    // Every call takes a new id, even for a name already finished once. At 100 pixels per unit a
    // 640 pixel backdrop is 6.4 units wide.
    engine::Sprite sprite;
    sprite.name = std::string(name);
    sprite.pixels = engine::SpritePixels(width, height, std::move(paint));
    sprite.pixelsPerUnit = 100.0f;
    sprite.id = engine::SpriteLibrary::NextId();
    return sprite;
}

// The picture in a square of `size` pixels; `after` then works on the painted pixels.
engine::Sprite FinishSquare(std::string_view name, Pic pic, int size,
                            std::function<void(engine::Pixmap&)> after = nullptr) {
    // The picture and the extra step are moved into the closure because it runs after the caller's
    // Pic is gone.
    return Finish(name, size, size, [pic = std::move(pic), after = std::move(after)](engine::Pixmap& pixels) {
        art::Paint(pixels, pic.picture);
        if (after) after(pixels);
    });
}

// Greys a picture: the colour drained, a little darker, so a location out of play reads as such.
void Desaturate(engine::Pixmap& pm, float keep, float brightness) {
    // Four bytes make a pixel and the fourth, alpha, is left as it is, so the outline of the
    // picture stays the same.
    for (size_t i = 0; i + 3 < pm.rgba.size(); i += 4) {
        const float r = pm.rgba[i], g = pm.rgba[i + 1], b = pm.rgba[i + 2];
        // The usual luma weights: green counts most and blue least, close to how bright the eye
        // finds them.
        const float l = 0.299f * r + 0.587f * g + 0.114f * b;
        const auto mix = [&](float c) {
            // Pulls each channel towards the grey value, then darkens it. With keep 0.08 and
            // brightness 0.82, pure red has a grey value of about 76, so its red channel ends at
            // 74 and the other two at 57. The clamp comes before the cast because a float outside
            // the byte's range has no defined result.
            return static_cast<uint8_t>(std::clamp((l + (c - l) * keep) * brightness, 0.0f, 255.0f));
        };
        pm.rgba[i] = mix(r);
        pm.rgba[i + 1] = mix(g);
        pm.rgba[i + 2] = mix(b);
    }
}

// A soft edge: alpha falls off towards the border of the square.
void Feather(engine::Pixmap& pm, float from) {
    // Distances are measured in half sizes from the centre: 1 at the middle of a side and about
    // 1.41 in a corner.
    const float cx = pm.width * 0.5f, cy = pm.height * 0.5f;
    for (int y = 0; y < pm.height; ++y) {
        for (int x = 0; x < pm.width; ++x) {
            const float dx = (x + 0.5f - cx) / cx, dy = (y + 0.5f - cy) / cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d <= from) continue;
            // Full alpha up to `from`, none from 1 outwards, and a straight ramp between. With
            // `from` at 0.78, a pixel at distance 0.89 keeps half of its alpha, and the corners
            // vanish entirely.
            const float keep = std::clamp(1.0f - (d - from) / (1.0f - from), 0.0f, 1.0f);
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(pm.width) + static_cast<size_t>(x)) * 4 + 3;
            pm.rgba[i] = static_cast<uint8_t>(pm.rgba[i] * keep);
        }
    }
}

// Brighter (above 1) or darker, alpha kept.
Color Scale(Color c, float k) {
    // Each channel stops at 1 on its own, so a bright colour scaled far up loses some of its hue.
    // There is no lower clamp; the factor is expected to be positive.
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

// Scrambles the bits so that neighbouring seeds give unrelated values, then maps the low 24 bits,
// which a float holds exactly, to 0..1 with both ends possible. The same seed always gives the
// same value, and seed 0 gives exactly 0.
float Hash01(uint32_t seed) {
    seed ^= seed >> 16;
    seed *= 0x7feb352dU;
    seed ^= seed >> 15;
    seed *= 0x846ca68bU;
    seed ^= seed >> 16;
    return static_cast<float>(seed & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise on a lattice of `cell` pixels, 0..1.
float Noise(float x, float y, float cell, uint32_t salt) {
    // Splits the point into its lattice cell and the position inside it. Floor, unlike a plain
    // cast, would keep the cells even for negative coordinates too.
    const float fx = x / cell, fy = y / cell;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - ix, ty = fy - iy;
    const auto at = [salt](int a, int b) {
        // The coordinates become unsigned before the multiplication, where overflow wraps by rule;
        // with signed ints it would be undefined. The salt gives each caller its own pattern.
        return Hash01(static_cast<uint32_t>(a) * 73856093u ^ static_cast<uint32_t>(b) * 19349663u ^ salt);
    };
    // Eases the blend so that its slope is zero at the lattice points: 0.25 becomes about 0.16 and
    // 0.5 stays 0.5. A straight blend would show the cells as creases.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
    // A blend of four values in 0..1 stays in 0..1, which the thresholds in the backdrop rely on.
    return top + (bottom - top) * sy;
}

// ---- area backdrops ----

constexpr int kBackdropWidth = 640;
// Half the area's 1280 by 720 map in each direction, so the map's centre falls on pixel 320, 180.
// The painter works in units of the width, which makes the bottom edge 360 / 640 = 0.5625.
constexpr int kBackdropHeight = 360;

// The shape scattered over an area. Each area has one kind, drawn by AddProp in that area's own
// colours.
enum class Prop { Tree, Cactus, Reed, Boulder, Stone, Pillar, Pine, Spike };

// The palette and scatter settings of one area. A new area needs an entry here, and a new kind of
// prop or accent also needs its case in AddProp or in the backdrop's painter.
struct AreaLook {
    WorldID id;
    // Serves as the sprite's name as well: Register passes it to the library, FindLook compares
    // against it, and its hash seeds the scatter. Renaming an area therefore also moves its props
    // and patches.
    const char* name;
    Color top, bottom;        // the ground's gradient, far to near
    Color mottle;             // patches over the ground
    Color road, roadEdge;
    Color prop, propDark;
    Prop kind;
    // How many props to aim for; fewer appear when too many of the tried spots are taken.
    int props;
    // The spikes take the colour of their glowing line from here too. Areas with neither use leave
    // it empty.
    Color accent;             // water, cracks, dunes
    enum class Accent { None, Dunes, Pools, Cracks, Embers, Drifts } accent_kind;
};

const std::array<AreaLook, 8>& Looks() {
    using A = AreaLook::Accent;
    // Built once and never destroyed before the program ends, so backdrop painters can keep plain
    // pointers to the entries.
    static const std::array<AreaLook, 8> looks{{
        {WorldID::World1, "1 Forest", {0.36f, 0.52f, 0.28f, 1}, {0.26f, 0.44f, 0.20f, 1}, {0.44f, 0.60f, 0.30f, 1},
         {0.62f, 0.48f, 0.30f, 1}, {0.46f, 0.34f, 0.20f, 1}, {0.16f, 0.38f, 0.16f, 1}, {0.10f, 0.26f, 0.11f, 1},
         Prop::Tree, 46, {}, A::None},
        {WorldID::World2, "2 Desert", {0.90f, 0.78f, 0.52f, 1}, {0.82f, 0.66f, 0.40f, 1}, {0.94f, 0.84f, 0.60f, 1},
         {0.74f, 0.58f, 0.36f, 1}, {0.62f, 0.46f, 0.28f, 1}, {0.36f, 0.58f, 0.30f, 1}, {0.24f, 0.42f, 0.20f, 1},
         Prop::Cactus, 22, {0.76f, 0.60f, 0.36f, 1}, A::Dunes},
        {WorldID::World3, "3 Swamp", {0.32f, 0.40f, 0.30f, 1}, {0.24f, 0.32f, 0.22f, 1}, {0.38f, 0.46f, 0.30f, 1},
         {0.44f, 0.38f, 0.26f, 1}, {0.32f, 0.27f, 0.18f, 1}, {0.42f, 0.50f, 0.26f, 1}, {0.26f, 0.34f, 0.18f, 1},
         Prop::Reed, 40, {0.16f, 0.30f, 0.30f, 1}, A::Pools},
        {WorldID::World4, "4 Cliff", {0.52f, 0.50f, 0.44f, 1}, {0.40f, 0.38f, 0.32f, 1}, {0.58f, 0.56f, 0.48f, 1},
         {0.66f, 0.56f, 0.42f, 1}, {0.50f, 0.42f, 0.30f, 1}, {0.46f, 0.44f, 0.40f, 1}, {0.30f, 0.29f, 0.26f, 1},
         Prop::Boulder, 26, {0.26f, 0.24f, 0.22f, 1}, A::Cracks},
        {WorldID::World5, "5 Stoney-Field", {0.60f, 0.64f, 0.48f, 1}, {0.50f, 0.54f, 0.38f, 1}, {0.68f, 0.70f, 0.54f, 1},
         {0.70f, 0.62f, 0.46f, 1}, {0.54f, 0.46f, 0.32f, 1}, {0.62f, 0.62f, 0.58f, 1}, {0.42f, 0.42f, 0.40f, 1},
         Prop::Stone, 50, {}, A::None},
        {WorldID::World6, "6 Desert-Ruins", {0.86f, 0.62f, 0.40f, 1}, {0.74f, 0.50f, 0.30f, 1}, {0.92f, 0.70f, 0.48f, 1},
         {0.66f, 0.50f, 0.34f, 1}, {0.52f, 0.38f, 0.24f, 1}, {0.84f, 0.76f, 0.62f, 1}, {0.62f, 0.54f, 0.42f, 1},
         Prop::Pillar, 18, {0.72f, 0.50f, 0.30f, 1}, A::Dunes},
        {WorldID::World7, "7 Snow", {0.90f, 0.94f, 0.98f, 1}, {0.78f, 0.84f, 0.92f, 1}, {0.96f, 0.98f, 1.0f, 1},
         {0.70f, 0.74f, 0.80f, 1}, {0.58f, 0.62f, 0.70f, 1}, {0.20f, 0.38f, 0.34f, 1}, {0.12f, 0.26f, 0.24f, 1},
         Prop::Pine, 40, {0.82f, 0.88f, 0.96f, 1}, A::Drifts},
        {WorldID::World8, "8 Dark-Ash-Cliffs", {0.26f, 0.24f, 0.25f, 1}, {0.16f, 0.15f, 0.16f, 1},
         {0.32f, 0.29f, 0.29f, 1}, {0.40f, 0.34f, 0.30f, 1}, {0.28f, 0.23f, 0.20f, 1}, {0.20f, 0.18f, 0.18f, 1},
         {0.10f, 0.09f, 0.10f, 1}, Prop::Spike, 30, {0.96f, 0.42f, 0.12f, 1}, A::Embers},
    }};
    return looks;
}

const AreaLook* FindLook(std::string_view name) {
    // The whole name has to match, so a longer name that merely begins with an area's name finds
    // nothing.
    for (const AreaLook& look : Looks())
        if (name == look.name) return &look;
    return nullptr;
}

// A map point (canvas units of the area, centre origin, y up) in the backdrop's unit space.
Vec2 MapToUnit(Vec2 p) { return {(p.x + 640.0f) / 1280.0f, (360.0f - p.y) / 1280.0f}; }

// Adds one prop around the point `at`. Every length is multiplied by `s`, so a prop grows around
// that point and keeps its proportions.
void AddProp(Pic& pic, const AreaLook& look, Vec2 at, float s) {
    switch (look.kind) {
        case Prop::Tree:
            // The trunk goes in first so that the crown covers its upper end.
            pic.Add(art::Box({at.x, at.y + 0.012f * s}, {0.003f * s, 0.012f * s}), {0.34f, 0.22f, 0.12f, 1});
            pic.Add(art::Circle({at.x, at.y - 0.004f * s}, 0.016f * s), look.propDark);
            // The lighter crown sits a little up and to the left of the dark one, which leaves a
            // shaded rim at the lower right.
            pic.Add(art::Circle({at.x - 0.003f * s, at.y - 0.007f * s}, 0.012f * s), look.prop);
            break;
        case Prop::Pine:
            pic.Add(art::Box({at.x, at.y + 0.014f * s}, {0.003f * s, 0.008f * s}), {0.30f, 0.20f, 0.12f, 1});
            pic.Add(art::Polygon({{at.x, at.y - 0.028f * s}, {at.x + 0.014f * s, at.y + 0.008f * s},
                                  {at.x - 0.014f * s, at.y + 0.008f * s}}),
                    look.prop);
            // The snow cap shares the tree's tip but is slightly wider than the tree at that
            // height, 0.007 against about 0.0062, so it hangs over the sides.
            pic.Add(art::Polygon({{at.x, at.y - 0.028f * s}, {at.x + 0.007f * s, at.y - 0.012f * s},
                                  {at.x - 0.007f * s, at.y - 0.012f * s}}),
                    {0.96f, 0.98f, 1.0f, 1});
            break;
        case Prop::Cactus:
            pic.Add(art::Capsule({at.x, at.y + 0.012f * s}, {at.x, at.y - 0.014f * s}, 0.004f * s), look.prop);
            pic.Add(art::Capsule({at.x - 0.008f * s, at.y}, {at.x - 0.008f * s, at.y - 0.008f * s}, 0.0025f * s),
                    look.propDark);
            pic.Add(art::Capsule({at.x + 0.008f * s, at.y + 0.003f * s}, {at.x + 0.008f * s, at.y - 0.005f * s},
                                 0.0025f * s),
                    look.propDark);
            break;
        case Prop::Reed:
            for (float dx : {-0.004f, 0.0f, 0.004f}) {
                // The blades fan out: the outer two stand 0.004 from the middle at the foot and
                // 0.0064 at the tip.
                pic.Add(art::Capsule({at.x + dx * s, at.y + 0.008f * s}, {at.x + dx * 1.6f * s, at.y - 0.012f * s},
                                     0.0012f * s),
                        look.prop);
            }
            pic.Add(art::Capsule({at.x, at.y - 0.010f * s}, {at.x, at.y - 0.016f * s}, 0.0024f * s),
                    {0.40f, 0.28f, 0.16f, 1});
            break;
        case Prop::Boulder:
        case Prop::Stone: {
            // Boulders and stones share one drawing and differ only in size. At scale 1 a
            // boulder's dark base is about 20 backdrop pixels wide and a stone's about 12.
            const float r = (look.kind == Prop::Boulder ? 0.012f : 0.007f) * s;
            pic.Add(art::Box(at, {r * 1.3f, r * 0.8f}, r * 0.7f), look.propDark);
            pic.Add(art::Box({at.x - r * 0.2f, at.y - r * 0.2f}, {r * 1.0f, r * 0.55f}, r * 0.5f), look.prop);
            break;
        }
        case Prop::Pillar:
            pic.Add(art::Box({at.x, at.y}, {0.005f * s, 0.016f * s}), look.prop);
            pic.Add(art::Box({at.x, at.y - 0.016f * s}, {0.008f * s, 0.003f * s}), look.propDark);
            pic.Add(art::Box({at.x, at.y + 0.016f * s}, {0.008f * s, 0.003f * s}), look.propDark);
            break;
        case Prop::Spike:
            pic.Add(art::Polygon({{at.x, at.y - 0.024f * s}, {at.x + 0.009f * s, at.y + 0.01f * s},
                                  {at.x - 0.009f * s, at.y + 0.01f * s}}),
                    look.propDark);
            // The glowing line is laid over the dark rock, so it has to come after the polygon.
            pic.Add(art::Capsule({at.x, at.y - 0.01f * s}, {at.x + 0.003f * s, at.y + 0.006f * s}, 0.0012f * s),
                    look.accent);
            break;
    }
}

std::optional<engine::Sprite> MakeBackdrop(std::string_view name) {
    const AreaLook* look = FindLook(name);
    if (!look) return std::nullopt;
    // A stable hash of the name gives each area its own layout and keeps that layout the same from
    // run to run.
    const uint32_t salt = engine::StableHashU32(name);
    // Only the pointer into the static table and the salt are captured. The map's data is read
    // when the picture is painted, so it has to be in place by then.
    return Finish(name, kBackdropWidth, kBackdropHeight, [look, salt](engine::Pixmap& pm) {
        // The ground: far to near, mottled.
        for (int y = 0; y < pm.height; ++y) {
            // Runs from 0 on the top row to exactly 1 on the bottom row.
            const float t = static_cast<float>(y) / static_cast<float>(pm.height - 1);
            for (int x = 0; x < pm.width; ++x) {
                Color c = Color::Lerp(look->top, look->bottom, t);
                // Broad noise decides where the patches lie and the fine one gives the ground its
                // grain. The shifted salt keeps the two patterns from following each other.
                const float n = Noise(static_cast<float>(x), static_cast<float>(y), 48.0f, salt);
                const float fine = Noise(static_cast<float>(x), static_cast<float>(y), 9.0f, salt + 7);
                // Noise up to 0.55 leaves the ground plain and from 0.8 the patch is full. A value
                // of 0.675 gives 0.5, which then mixes in 30 percent of the mottle colour.
                const float patch = std::clamp((n - 0.55f) * 4.0f, 0.0f, 1.0f);
                c = Color::Lerp(c, look->mottle, patch * 0.6f);
                // The grain varies the brightness by at most 6 percent either way.
                const float shade = 0.94f + 0.12f * fine;
                pm.Set(x, y, engine::Color32::FromColor(Color{c.r * shade, c.g * shade, c.b * shade, 1.0f}));
            }
        }
        const WorldData& data = WorldData::Get();
        // Two lists with different jobs: `keepClear` holds the places where no prop may stand,
        // `route` the points the road passes through.
        std::vector<Vec2> keepClear;
        std::vector<Vec2> route;
        for (const WorldLocationData& l : data.locations) {
            if (l.area != look->id) continue;
            keepClear.push_back(MapToUnit(l.position));
            // Obsidian levels lie off the road but still keep props away. The route follows the
            // order of the map's data, so reordering the locations there redraws the road.
            if (!ExtensionMethods::IsObsidianLevel(l.id)) route.push_back(MapToUnit(l.position));
        }
        for (const WorldArrowData& a : data.arrows) {
            if (a.area != look->id) continue;
            keepClear.push_back(MapToUnit(a.position));
        }
        // Backdrop shapes have no outline; the road gets its border from a wider layer of its own.
        Pic pic(0.0f);
        // Area accents under everything else.
        switch (look->accent_kind) {
            case AreaLook::Accent::Dunes:
                for (int i = 0; i < 9; ++i) {
                    // The dunes lie in nine even rows from 0.06 down to 0.50, just above the
                    // bottom edge. Only their position along the row and a tilt of up to 4 degrees
                    // either way vary.
                    const float y = 0.06f + 0.055f * i;
                    const float x = Hash01(salt + i) * 0.8f + 0.1f;
                    pic.Add(art::Box({x, y}, {0.16f, 0.006f}, 0.006f, (Hash01(salt + 40 + i) - 0.5f) * 8.0f),
                            look->accent.WithAlpha(0.55f));
                }
                break;
            case AreaLook::Accent::Pools:
                for (int i = 0; i < 7; ++i) {
                    // Across and down draw on separate seed ranges, salt + 0..6 and salt + 20..26.
                    // If the ranges overlapped, the position of one pool would repeat in another.
                    const Vec2 at{Hash01(salt + i) * 0.9f + 0.05f, Hash01(salt + 20 + i) * 0.46f + 0.05f};
                    pic.Add(art::Box(at, {0.05f, 0.018f}, 0.018f), look->accent);
                    // A paler, thinner strip a little up and to the left reads as light on the
                    // water.
                    pic.Add(art::Box({at.x - 0.01f, at.y - 0.004f}, {0.03f, 0.006f}, 0.006f),
                            {0.34f, 0.52f, 0.50f, 0.6f});
                }
                break;
            case AreaLook::Accent::Cracks:
            case AreaLook::Accent::Embers:
                // Cracks and embers are the same lines; the area's accent colour alone makes them
                // dark or glowing.
                for (int i = 0; i < 12; ++i) {
                    const Vec2 a{Hash01(salt + i) * 0.96f + 0.02f, Hash01(salt + 30 + i) * 0.5f + 0.03f};
                    // The second end is always 0.02 to 0.05 lower than the first and up to 0.04 to
                    // either side, so the lines run mostly downwards.
                    const Vec2 b{a.x + (Hash01(salt + 60 + i) - 0.5f) * 0.08f,
                                 a.y + 0.02f + Hash01(salt + 90 + i) * 0.03f};
                    pic.Add(art::Capsule(a, b, 0.0018f), look->accent.WithAlpha(0.9f));
                }
                break;
            case AreaLook::Accent::Drifts:
                for (int i = 0; i < 8; ++i) {
                    // Placed like the pools, with the same seed offsets, but wider, flatter and
                    // slightly see-through.
                    const Vec2 at{Hash01(salt + i) * 0.9f + 0.05f, Hash01(salt + 20 + i) * 0.46f + 0.05f};
                    pic.Add(art::Box(at, {0.07f, 0.012f}, 0.012f), look->accent.WithAlpha(0.8f));
                }
                break;
            case AreaLook::Accent::None:
                break;
        }
        // The road from location to location, in story order, and out to the arrows at the sides.
        if (!route.empty()) {
            // The road enters at the left edge and leaves at the right one, both at map height
            // -10, which is 370 / 1280 or about 0.289 in unit space. An area without a location on
            // the route gets no road at all.
            std::vector<Vec2> path;
            path.push_back({0.0f, MapToUnit({0, -10}).y});
            for (Vec2 p : route) path.push_back(p);
            path.push_back({1.0f, MapToUnit({0, -10}).y});
            // The whole border is laid before any of the surface. Doing both segment by segment
            // would draw the next border across the finished surface at each bend. The difference
            // in radius, 0.004, leaves a rim of about 2.5 pixels.
            for (size_t i = 0; i + 1 < path.size(); ++i)
                pic.Add(art::Capsule(path[i], path[i + 1], 0.014f), look->roadEdge);
            for (size_t i = 0; i + 1 < path.size(); ++i)
                pic.Add(art::Capsule(path[i], path[i + 1], 0.010f), look->road);
        }
        // Scattered props, kept off the locations, the arrows and the road's ends.
        int placed = 0;
        // Six tries for each prop wanted, so the forest stops after 276 tries even when fewer than
        // 46 have found room. Without the limit a crowded area could loop for a very long time.
        for (int i = 0; placed < look->props && i < look->props * 6; ++i) {
            // The two seed ranges start 1000 apart and the largest area makes 300 tries, so they
            // never meet. Spots reach from 0.02 to 0.54 down the picture, inside its 0.5625.
            const Vec2 at{Hash01(salt + 1000 + i) * 0.98f + 0.01f, Hash01(salt + 2000 + i) * 0.52f + 0.02f};
            // 0.085 of the width is about 54 backdrop pixels or 109 map units around each kept
            // point.
            const bool nearSomething = std::any_of(keepClear.begin(), keepClear.end(),
                                                   [at](Vec2 p) { return (p - at).Length() < 0.085f; });
            if (nearSomething) continue;
            // Farther up the picture is farther away: smaller.
            AddProp(pic, *look, at, 0.8f + 0.6f * at.y / 0.5625f);
            // Counts only props that were drawn; a refused spot uses up a try. The scale above
            // grows from 0.8 at the top edge to 1.4 at the bottom edge.
            ++placed;
        }
        // The target is a square of the full width although the picture is lower. That keeps
        // circles round, and whatever lies below 0.5625 falls outside the picture.
        art::PaintInto(pm, pic.picture,
                       {0, 0, static_cast<float>(kBackdropWidth), static_cast<float>(kBackdropWidth)}, false,
                       {});
        // A soft vignette keeps the HUD readable at the edges.
        for (int y = 0; y < pm.height; ++y) {
            for (int x = 0; x < pm.width; ++x) {
                const float dx = (x + 0.5f) / pm.width - 0.5f, dy = (y + 0.5f) / pm.height - 0.5f;
                // Nothing changes while the squared distance is below 0.12. The middle of a side
                // is darkened by about 14 percent, and the corners would reach 42 percent but are
                // held at 35.
                const float v = 1.0f - std::clamp((dx * dx + dy * dy - 0.12f) * 1.1f, 0.0f, 0.35f);
                const size_t i =
                    (static_cast<size_t>(y) * static_cast<size_t>(pm.width) + static_cast<size_t>(x)) * 4;
                // Three channels only, so the backdrop stays opaque.
                for (int k = 0; k < 3; ++k) pm.rgba[i + k] = static_cast<uint8_t>(pm.rgba[i + k] * v);
            }
        }
    });
}

// ---- locations ----

constexpr Color kWood{0.52f, 0.32f, 0.16f, 1};
// These colours are shared by the locations, props, arrows, swords and portrait frame, so changing
// one recolours every picture that uses it.
constexpr Color kWoodDark{0.34f, 0.20f, 0.10f, 1};
constexpr Color kStone{0.66f, 0.64f, 0.60f, 1};
constexpr Color kStoneDark{0.44f, 0.43f, 0.41f, 1};
constexpr Color kRoof{0.62f, 0.22f, 0.16f, 1};
constexpr Color kCloth{0.86f, 0.80f, 0.64f, 1};
constexpr Color kFire{1.0f, 0.62f, 0.16f, 1};
constexpr Color kGold{0.98f, 0.78f, 0.22f, 1};
// Mostly transparent, so the ground of the backdrop shows through the shadow.
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.28f};

// Adds the drawing for one kind of location to `p` and returns false for an unknown kind. The
// shadow is already in `p` by then, so the caller has to drop the picture on false.
bool LocationBody(Pic& p, std::string_view kind) {
    // Comes first so that the building stands on it. Most bodies end at about 0.86, the height of
    // the shadow's centre.
    p.Add(art::Box({0.5f, 0.86f}, {0.40f, 0.06f}, 0.06f), kShadow);
    if (kind == "Camp") {
        p.Add(art::Polygon({{0.30f, 0.84f}, {0.46f, 0.40f}, {0.62f, 0.84f}}), kCloth);
        // The dark opening shares the tent's peak line and is laid over the cloth.
        p.Add(art::Polygon({{0.42f, 0.84f}, {0.46f, 0.56f}, {0.50f, 0.84f}}), kWoodDark);
        p.Add(art::Box({0.74f, 0.84f}, {0.09f, 0.02f}, 0.01f), kWood);
        p.Add(art::Polygon({{0.68f, 0.82f}, {0.74f, 0.64f}, {0.80f, 0.82f}}), kFire);
    } else if (kind == "Lair" || kind == "Cave") {
        p.Add(art::Polygon({{0.14f, 0.86f}, {0.32f, 0.40f}, {0.56f, 0.30f}, {0.80f, 0.46f}, {0.88f, 0.86f}}),
              kind == "Lair" ? Color{0.34f, 0.30f, 0.26f, 1} : kStone);
        // A corner radius as large as the half height rounds the mouth of the cave completely.
        p.Add(art::Box({0.52f, 0.76f}, {0.14f, 0.12f}, 0.12f), {0.08f, 0.06f, 0.06f, 1});
        if (kind == "Lair") {
            // The lair is the cave's rock in a darker colour with three thorns standing on the
            // ground line in front.
            for (float x : {0.26f, 0.70f, 0.80f}) {
                p.Add(art::Polygon({{x - 0.04f, 0.86f}, {x, 0.62f}, {x + 0.04f, 0.86f}}), {0.20f, 0.36f, 0.14f, 1});
            }
        }
    } else if (kind == "Ruin") {
        p.Add(art::Box({0.32f, 0.66f}, {0.08f, 0.20f}), kStone);
        p.Add(art::Polygon({{0.48f, 0.86f}, {0.48f, 0.50f}, {0.60f, 0.58f}, {0.66f, 0.86f}}), kStone);
        p.Add(art::Box({0.76f, 0.78f}, {0.08f, 0.08f}), kStoneDark);
        p.Add(art::Box({0.32f, 0.50f}, {0.10f, 0.03f}), kStoneDark);
    } else if (kind == "Field") {
        for (float x : {0.18f, 0.36f, 0.54f, 0.72f}) p.Add(art::Box({x, 0.74f}, {0.015f, 0.10f}), kWood);
        p.Add(art::Box({0.45f, 0.70f}, {0.30f, 0.015f}), kWoodDark);
        p.Add(art::Box({0.66f, 0.66f}, {0.14f, 0.18f}, 0.14f), {0.90f, 0.76f, 0.34f, 1});
    } else if (kind == "Hut" || kind == "Longhouse") {
        // Half the width of the walls. The roof reaches 0.06 beyond them on each side, so a hut's
        // roof spans 0.22 to 0.78 and a longhouse's 0.10 to 0.90.
        const float w = kind == "Hut" ? 0.22f : 0.34f;
        p.Add(art::Box({0.5f, 0.72f}, {w, 0.14f}), kWood);
        p.Add(art::Polygon({{0.5f - w - 0.06f, 0.60f}, {0.5f, 0.32f}, {0.5f + w + 0.06f, 0.60f}}),
              kind == "Hut" ? Color{0.78f, 0.66f, 0.36f, 1} : kRoof);
        p.Add(art::Box({0.5f, 0.78f}, {0.05f, 0.08f}), kWoodDark);
    } else if (kind == "Tower") {
        p.Add(art::Box({0.5f, 0.62f}, {0.12f, 0.26f}), kStone);
        p.Add(art::Polygon({{0.34f, 0.38f}, {0.5f, 0.14f}, {0.66f, 0.38f}}), kRoof);
        p.Add(art::Box({0.5f, 0.56f}, {0.03f, 0.05f}, 0.03f), {0.10f, 0.08f, 0.08f, 1});
    } else if (kind == "Hive") {
        // Each tier is wider than the one above, from 0.14 to 0.26 in half width. They are 0.11
        // apart and 0.12 high, so they overlap slightly and leave no gaps.
        for (int i = 0; i < 4; ++i) p.Add(art::Box({0.5f, 0.40f + 0.11f * i}, {0.14f + 0.04f * i, 0.06f}, 0.06f), {0.86f, 0.64f, 0.20f, 1});
        p.Add(art::Circle({0.5f, 0.70f}, 0.05f), {0.18f, 0.12f, 0.06f, 1});
    } else if (kind == "Cauldron") {
        p.Add(art::Box({0.5f, 0.68f}, {0.24f, 0.16f}, 0.16f), {0.18f, 0.18f, 0.20f, 1});
        p.Add(art::Box({0.5f, 0.54f}, {0.22f, 0.04f}, 0.04f), {0.40f, 0.82f, 0.34f, 1});
        // The higher bubble is smaller and fainter, which makes the two look as if they were
        // rising.
        p.Add(art::Circle({0.44f, 0.40f}, 0.05f), {0.54f, 0.90f, 0.46f, 0.8f});
        p.Add(art::Circle({0.58f, 0.30f}, 0.04f), {0.54f, 0.90f, 0.46f, 0.6f});
    } else if (kind == "Fort" || kind == "Citadel") {
        const Color wall = kind == "Fort" ? kStone : Color{0.30f, 0.27f, 0.28f, 1};
        p.Add(art::Box({0.5f, 0.68f}, {0.32f, 0.18f}), wall);
        for (float x : {0.22f, 0.78f}) p.Add(art::Box({x, 0.56f}, {0.08f, 0.28f}), wall);
        // The battlements reach 0.01 below the top of the wall at 0.50, so they join it without a
        // gap.
        for (float x : {0.30f, 0.42f, 0.54f, 0.66f}) p.Add(art::Box({x, 0.48f}, {0.03f, 0.03f}), wall);
        p.Add(art::Box({0.5f, 0.76f}, {0.07f, 0.10f}, 0.07f), {0.10f, 0.08f, 0.08f, 1});
        // A lit window in the left tower, added after the tower so that it isn't covered.
        if (kind == "Citadel") p.Add(art::Box({0.22f, 0.40f}, {0.03f, 0.03f}, 0.03f), kFire);
    } else if (kind == "Quarry") {
        p.Add(art::Polygon({{0.12f, 0.86f}, {0.30f, 0.50f}, {0.50f, 0.58f}, {0.70f, 0.40f}, {0.88f, 0.86f}}), kStone);
        p.Add(art::Box({0.44f, 0.78f}, {0.10f, 0.05f}), kStoneDark);
        p.Add(art::Box({0.66f, 0.72f}, {0.08f, 0.06f}, 0.02f), kStoneDark);
    } else if (kind == "Throne") {
        p.Add(art::Box({0.5f, 0.80f}, {0.30f, 0.06f}), kStone);
        p.Add(art::Box({0.5f, 0.50f}, {0.14f, 0.26f}, 0.04f), {0.52f, 0.12f, 0.16f, 1});
        p.Add(art::Box({0.5f, 0.66f}, {0.18f, 0.06f}), kGold);
        p.Add(art::Star({0.5f, 0.24f}, 0.08f, 0.04f, 5), kGold);
    } else if (kind == "Obsidian") {
        p.Add(art::Polygon({{0.30f, 0.86f}, {0.40f, 0.30f}, {0.50f, 0.18f}, {0.62f, 0.34f}, {0.72f, 0.86f}}),
              {0.20f, 0.14f, 0.28f, 1});
        // A lighter face inside the dark crystal, so the rock seems to glow from within.
        p.Add(art::Polygon({{0.44f, 0.80f}, {0.50f, 0.30f}, {0.56f, 0.80f}}), {0.60f, 0.40f, 0.92f, 1});
    } else {
        return false;
    }
    return true;
}

std::optional<engine::Sprite> MakeLocation(std::string_view name) {
    constexpr std::string_view kPrefix = "WorldLocation/";
    // Relies on the name being at least as long as the prefix, since substr throws otherwise.
    // Register ties this function to that very prefix.
    std::string_view rest = name.substr(kPrefix.size());
    bool red = false;
    // The ending picks the variant and is cut off to leave the kind: "WorldLocation/Camp_Grey"
    // becomes "Camp". A name with neither ending has no picture.
    if (rest.ends_with("_Red")) {
        red = true;
        rest.remove_suffix(4);
    } else if (rest.ends_with("_Grey")) {
        rest.remove_suffix(5);
    } else {
        return std::nullopt;
    }
    Pic p;
    // An unknown kind ends here, and the picture with nothing but a shadow goes with it.
    if (!LocationBody(p, rest)) return std::nullopt;
    if (red) {
        // A red pennant on a pole marks a fight waiting to be played.
        p.Add(art::Box({0.84f, 0.50f}, {0.012f, 0.34f}), kWoodDark);
        p.Add(art::Polygon({{0.85f, 0.17f}, {0.98f, 0.23f}, {0.85f, 0.29f}}), {0.88f, 0.14f, 0.12f, 1});
    }
    // Red means the pennant and full colours; the building itself is not tinted.
    if (red) return FinishSquare(name, std::move(p), 192);
    // The grey variant is the same drawing with 8 percent of its colour and 82 percent of its
    // brightness left, so a change to a body shows up in both variants.
    return FinishSquare(name, std::move(p), 192, [](engine::Pixmap& pm) { Desaturate(pm, 0.08f, 0.82f); });
}

// ---- props ----

std::optional<engine::Sprite> MakeProp(std::string_view name) {
    // As with locations, the name must carry the prefix. What remains has to match a kind exactly.
    const std::string_view kind = name.substr(std::string_view("WorldProp/").size());
    Pic p;
    if (kind == "Tree") {
        p.Add(art::Box({0.5f, 0.80f}, {0.05f, 0.16f}), kWood);
        p.Add(art::Circle({0.5f, 0.42f}, 0.30f), {0.14f, 0.34f, 0.14f, 1});
        p.Add(art::Circle({0.42f, 0.36f}, 0.18f), {0.22f, 0.46f, 0.20f, 1});
    } else if (kind == "Tent") {
        p.Add(art::Polygon({{0.12f, 0.86f}, {0.5f, 0.20f}, {0.88f, 0.86f}}), {0.72f, 0.30f, 0.22f, 1});
        p.Add(art::Polygon({{0.42f, 0.86f}, {0.5f, 0.50f}, {0.58f, 0.86f}}), kWoodDark);
    } else if (kind == "Windmill") {
        p.Add(art::Polygon({{0.36f, 0.92f}, {0.44f, 0.40f}, {0.56f, 0.40f}, {0.64f, 0.92f}}), kCloth);
        // Two long bars through one centre at right angles make the four sails.
        for (float deg : {20.0f, 110.0f}) p.Add(art::Box({0.5f, 0.36f}, {0.36f, 0.035f}, 0.0f, deg), kWood);
    } else if (kind == "Reeds") {
        for (float x : {0.3f, 0.42f, 0.54f, 0.66f}) {
            // Stalk and head lean to the right by the same 0.04, so the head stays on the tip.
            p.Add(art::Capsule({x, 0.90f}, {x + 0.04f, 0.20f}, 0.018f), {0.46f, 0.56f, 0.26f, 1});
            p.Add(art::Capsule({x + 0.035f, 0.30f}, {x + 0.04f, 0.18f}, 0.03f), {0.44f, 0.30f, 0.16f, 1});
        }
    } else if (kind == "Rock" || kind == "Boulder") {
        // Both names give the same picture.
        p.Add(art::Box({0.5f, 0.66f}, {0.36f, 0.24f}, 0.20f), kStoneDark);
        p.Add(art::Box({0.44f, 0.58f}, {0.24f, 0.14f}, 0.14f), kStone);
    } else if (kind == "Obelisk") {
        p.Add(art::Polygon({{0.40f, 0.92f}, {0.44f, 0.20f}, {0.5f, 0.10f}, {0.56f, 0.20f}, {0.60f, 0.92f}}), kStone);
        p.Add(art::Box({0.5f, 0.40f}, {0.03f, 0.10f}), {0.56f, 0.80f, 0.96f, 1});
    } else if (kind == "Bones") {
        p.Add(art::Capsule({0.24f, 0.74f}, {0.76f, 0.60f}, 0.04f), {0.94f, 0.92f, 0.84f, 1});
        p.Add(art::Circle({0.30f, 0.52f}, 0.14f), {0.94f, 0.92f, 0.84f, 1});
        p.Add(art::Circle({0.26f, 0.50f}, 0.035f), {0.1f, 0.1f, 0.1f, 1});
        p.Add(art::Circle({0.36f, 0.50f}, 0.035f), {0.1f, 0.1f, 0.1f, 1});
    } else if (kind == "Snowman") {
        p.Add(art::Circle({0.5f, 0.72f}, 0.22f), {0.98f, 0.99f, 1.0f, 1});
        p.Add(art::Circle({0.5f, 0.38f}, 0.15f), {0.98f, 0.99f, 1.0f, 1});
        p.Add(art::Polygon({{0.5f, 0.38f}, {0.68f, 0.41f}, {0.5f, 0.43f}}), {1.0f, 0.55f, 0.16f, 1});
    } else if (kind == "Brazier") {
        p.Add(art::Box({0.5f, 0.80f}, {0.06f, 0.14f}), {0.24f, 0.22f, 0.22f, 1});
        p.Add(art::Box({0.5f, 0.60f}, {0.22f, 0.08f}, 0.06f), {0.30f, 0.28f, 0.28f, 1});
        p.Add(art::Polygon({{0.32f, 0.56f}, {0.42f, 0.22f}, {0.5f, 0.40f}, {0.58f, 0.16f}, {0.68f, 0.56f}}), kFire);
    } else if (kind == "FallenTree") {
        p.Add(art::Capsule({0.12f, 0.70f}, {0.88f, 0.60f}, 0.08f), kWood);
        p.Add(art::Circle({0.12f, 0.70f}, 0.08f), {0.76f, 0.58f, 0.36f, 1});
        p.Add(art::Circle({0.78f, 0.46f}, 0.14f), {0.18f, 0.38f, 0.16f, 1});
    } else if (kind == "Bramble") {
        for (int i = 0; i < 6; ++i) {
            // Every other bush sits 0.06 higher, so the row doesn't look like a straight hedge.
            p.Add(art::Circle({0.22f + 0.11f * i, 0.62f - 0.06f * (i % 2)}, 0.16f), {0.14f, 0.28f, 0.12f, 1});
        }
        for (int i = 0; i < 8; ++i) p.Add(art::Circle({0.16f + 0.1f * i, 0.52f + 0.05f * (i % 3)}, 0.02f), {0.62f, 0.10f, 0.12f, 1});
    } else if (kind == "WaspSwarm") {
        for (int i = 0; i < 9; ++i) {
            // The seeds are the plain indexes, not a hash of the name, so the swarm is fixed. Seed
            // 0 hashes to 0, which puts the first wasp at the left limit of 0.2.
            const Vec2 at{0.2f + Hash01(static_cast<uint32_t>(i)) * 0.6f, 0.15f + Hash01(static_cast<uint32_t>(i + 20)) * 0.7f};
            p.Add(art::Box(at, {0.05f, 0.03f}, 0.03f), {0.96f, 0.78f, 0.14f, 1});
            p.Add(art::Box(at, {0.012f, 0.03f}), {0.1f, 0.08f, 0.06f, 1});
        }
    } else if (kind == "Fog") {
        // No outline here or on the sandstorm and embers: a hard rim would turn something soft
        // into a solid object.
        p.picture.outline = 0.0f;
        // The circles are spaced closer than their radius, so half-transparent layers pile up and
        // the middle of the fog is denser than its ends.
        for (int i = 0; i < 5; ++i) p.Add(art::Circle({0.2f + 0.15f * i, 0.5f + 0.08f * (i % 2)}, 0.2f), {0.80f, 0.86f, 0.82f, 0.5f});
    } else if (kind == "Sandstorm") {
        p.picture.outline = 0.0f;
        for (int i = 0; i < 6; ++i) p.Add(art::Box({0.5f, 0.15f + 0.14f * i}, {0.4f, 0.04f}, 0.04f), {0.88f, 0.72f, 0.44f, 0.7f});
    } else if (kind == "Barricade") {
        for (float deg : {-30.0f, 30.0f}) p.Add(art::Box({0.5f, 0.62f}, {0.40f, 0.05f}, 0.0f, deg), kWood);
        // The level beam is added last and holds the two crossed planks together.
        p.Add(art::Box({0.5f, 0.62f}, {0.42f, 0.05f}), kWoodDark);
    } else if (kind == "IceWall") {
        p.Add(art::Polygon({{0.2f, 0.95f}, {0.28f, 0.10f}, {0.5f, 0.04f}, {0.74f, 0.12f}, {0.8f, 0.95f}}), {0.72f, 0.88f, 0.98f, 0.95f});
        p.Add(art::Capsule({0.42f, 0.2f}, {0.36f, 0.8f}, 0.02f), {0.96f, 0.99f, 1.0f, 1});
    } else if (kind == "Embers") {
        p.picture.outline = 0.0f;
        p.Add(art::Box({0.5f, 0.72f}, {0.40f, 0.12f}, 0.12f), {0.26f, 0.12f, 0.08f, 1});
        // The coals lie on the scorched patch below them and alternate in height by 0.04.
        for (int i = 0; i < 7; ++i) p.Add(art::Circle({0.16f + 0.11f * i, 0.66f + 0.04f * (i % 2)}, 0.04f), kFire);
    } else {
        return std::nullopt;
    }
    return FinishSquare(name, std::move(p), 160);
}

// ---- arrows, icons, portraits ----

std::optional<engine::Sprite> MakeArrow(std::string_view name) {
    // Two exact names are accepted; anything else under the prefix has no picture.
    const bool right = name == "WorldArrow/Right";
    if (!right && name != "WorldArrow/Left") return std::nullopt;
    Pic p;
    p.Add(art::Box({0.5f, 0.74f}, {0.05f, 0.22f}), kWoodDark);
    std::vector<Vec2> sign = {{0.12f, 0.30f}, {0.70f, 0.30f}, {0.90f, 0.46f}, {0.70f, 0.62f}, {0.12f, 0.62f}};
    if (!right) {
        // Mirrors the sign around the middle, so the tip at 0.90 moves to 0.10. The post and the
        // bar on the sign are symmetric and serve both directions unchanged.
        for (Vec2& v : sign) v.x = 1.0f - v.x;
    }
    p.Add(art::Polygon(sign), kStone);
    p.Add(art::Box({0.5f, 0.46f}, {0.26f, 0.03f}), kStoneDark);
    return FinishSquare(name, std::move(p), 128);
}

std::optional<engine::Sprite> MakeSword(std::string_view name) {
    // Both variants share one shape and only the blade changes colour.
    const bool red = name == "Floating Sword_red";
    if (!red && name != "Floating Sword") return std::nullopt;
    const Color blade = red ? Color{0.92f, 0.22f, 0.18f, 1} : Color{0.86f, 0.88f, 0.92f, 1};
    Pic p;
    p.Add(art::Polygon({{0.44f, 0.62f}, {0.44f, 0.14f}, {0.5f, 0.04f}, {0.56f, 0.14f}, {0.56f, 0.62f}}), blade);
    // A darker groove, kept inside the blade by ending at 0.60 where the blade ends at 0.62.
    p.Add(art::Box({0.5f, 0.36f}, {0.012f, 0.24f}), Scale(blade, 0.8f));
    p.Add(art::Box({0.5f, 0.66f}, {0.20f, 0.035f}, 0.02f), kGold);
    p.Add(art::Box({0.5f, 0.78f}, {0.035f, 0.10f}), kWoodDark);
    p.Add(art::Circle({0.5f, 0.91f}, 0.05f), kGold);
    return FinishSquare(name, std::move(p), 128);
}

std::optional<engine::Sprite> MakeFist(std::string_view name) {
    if (name != "ObsidianLevelFist") return std::nullopt;
    const Color stone{0.30f, 0.22f, 0.40f, 1};
    const Color glow{0.70f, 0.46f, 1.0f, 1};
    Pic p;
    p.Add(art::Box({0.5f, 0.80f}, {0.16f, 0.14f}, 0.04f), stone);
    p.Add(art::Box({0.5f, 0.50f}, {0.26f, 0.20f}, 0.10f), stone);
    // Four knuckles 0.12 apart and 0.11 wide, which leaves a thin line of the darker hand between
    // them.
    for (int i = 0; i < 4; ++i) p.Add(art::Box({0.32f + 0.12f * i, 0.34f}, {0.055f, 0.08f}, 0.05f), Scale(stone, 1.2f));
    p.Add(art::Box({0.26f, 0.56f}, {0.06f, 0.10f}, 0.05f, 20.0f), Scale(stone, 1.2f));
    // The glowing crack is the last layer, so it runs over the finished hand.
    p.Add(art::Capsule({0.40f, 0.50f}, {0.60f, 0.62f}, 0.012f), glow);
    return FinishSquare(name, std::move(p), 128);
}

// What tells one boss portrait from another; the rest of the face is common to all of them.
struct BossLook {
    const char* key;
    Color skin, hair, accent;
    // The number of horns, where 0 leaves the head bare and 5 is not a count of horns but selects
    // the crown.
    int horns;
};

std::optional<BossLook> FindBoss(std::string_view rest) {
    static const std::array<BossLook, 8> bosses{{
        {"WorldBoss_Thorn", {0.42f, 0.56f, 0.30f, 1}, {0.20f, 0.32f, 0.14f, 1}, {0.60f, 0.12f, 0.12f, 1}, 3},
        {"WorldBoss_Hvespa", {0.94f, 0.76f, 0.22f, 1}, {0.14f, 0.10f, 0.06f, 1}, {0.60f, 0.86f, 0.96f, 1}, 2},
        {"WorldBoss_WitchCanibales", {0.62f, 0.70f, 0.52f, 1}, {0.16f, 0.12f, 0.20f, 1}, {0.46f, 0.86f, 0.36f, 1}, 0},
        {"WorldBoss_Gorlak", {0.58f, 0.52f, 0.46f, 1}, {0.34f, 0.26f, 0.20f, 1}, {0.80f, 0.60f, 0.30f, 1}, 2},
        {"WorldBoss_Madstone", {0.70f, 0.66f, 0.60f, 1}, {0.46f, 0.42f, 0.38f, 1}, {0.96f, 0.50f, 0.14f, 1}, 0},
        {"WorldBoss_Ashen", {0.30f, 0.28f, 0.30f, 1}, {0.12f, 0.10f, 0.12f, 1}, {1.0f, 0.40f, 0.10f, 1}, 4},
        {"WorldBoss_Ulfgar", {0.86f, 0.72f, 0.62f, 1}, {0.86f, 0.84f, 0.82f, 1}, {0.40f, 0.60f, 0.86f, 1}, 2},
        {"Throne", {0.80f, 0.70f, 0.56f, 1}, {0.52f, 0.12f, 0.16f, 1}, {0.98f, 0.78f, 0.22f, 1}, 5},
    }};
    // Returns a copy of the entry. The key must match in full, so any variant ending has to be
    // removed before the call.
    for (const BossLook& b : bosses)
        if (rest == b.key) return b;
    return std::nullopt;
}

std::optional<engine::Sprite> MakePortrait(std::string_view name) {
    std::string_view rest = name.substr(std::string_view("Portrait_").size());
    // "Portrait_WorldBoss_Thorn_Grey_feathered" is cut down to "WorldBoss_Thorn" and painted grey
    // with soft edges. The ending counts only as a whole; a name with just "_Grey" finds no boss.
    const bool feathered = rest.ends_with("_Grey_feathered");
    if (feathered) rest.remove_suffix(std::string_view("_Grey_feathered").size());
    const auto boss = FindBoss(rest);
    if (!boss) return std::nullopt;
    Pic p;
    // The dark disc behind everything gives the portrait its round shape.
    p.Add(art::Circle({0.5f, 0.5f}, 0.48f), {0.16f, 0.13f, 0.16f, 1});
    // Shoulders, head, hair and a crown or horns by the boss.
    p.Add(art::Box({0.5f, 0.92f}, {0.38f, 0.16f}, 0.14f), Scale(boss->accent, 0.7f));
    p.Add(art::Box({0.5f, 0.50f}, {0.20f, 0.25f}, 0.18f), boss->skin);
    p.Add(art::Box({0.5f, 0.30f}, {0.22f, 0.08f}, 0.08f), boss->hair);
    // The crown is a band with five points on it in the accent colour, in place of the evenly
    // spread horns.
    if (boss->horns == 5) {
        p.Add(art::Box({0.5f, 0.22f}, {0.20f, 0.05f}), boss->accent);
        for (int i = 0; i < 5; ++i) p.Add(art::Polygon({{0.32f + 0.09f * i, 0.20f}, {0.36f + 0.09f * i, 0.08f}, {0.40f + 0.09f * i, 0.20f}}), boss->accent);
    } else {
        for (int i = 0; i < boss->horns; ++i) {
            // Spreads the horns evenly from 0.30 to 0.70: three stand at 0.30, 0.50 and 0.70. A
            // single horn is placed in the middle, which also avoids dividing by zero.
            const float x = boss->horns == 1 ? 0.5f : 0.30f + 0.40f * static_cast<float>(i) / static_cast<float>(boss->horns - 1);
            p.Add(art::Polygon({{x - 0.05f, 0.30f}, {x, 0.08f}, {x + 0.05f, 0.30f}}), boss->accent);
        }
    }
    if (rest == "WorldBoss_WitchCanibales") {
        // The pointed hat is in the hair's colour and reaches the top edge of the picture.
        p.Add(art::Polygon({{0.22f, 0.32f}, {0.5f, 0.0f}, {0.78f, 0.32f}}), boss->hair);
    }
    // The face comes after the hat and horns, so they can't cover the eyes.
    p.Add(art::Box({0.42f, 0.50f}, {0.045f, 0.02f}, 0.02f), {0.08f, 0.06f, 0.06f, 1});
    p.Add(art::Box({0.58f, 0.50f}, {0.045f, 0.02f}, 0.02f), {0.08f, 0.06f, 0.06f, 1});
    p.Add(art::Box({0.5f, 0.64f}, {0.07f, 0.015f}, 0.015f), Scale(boss->hair, 0.7f));
    if (!feathered) return FinishSquare(name, std::move(p), 256);
    return FinishSquare(name, std::move(p), 256, [](engine::Pixmap& pm) {
        Desaturate(pm, 0.25f, 0.95f);
        // The disc's rim lies at distance 0.96 in the terms Feather uses, so about 18 percent of
        // its alpha is left and the portrait melts into whatever is behind it.
        Feather(pm, 0.78f);
    });
}

// Collects the hub's remaining single pictures. They share the final call, so a branch only fills
// `p` and changes `size` when 128 pixels are not enough.
std::optional<engine::Sprite> MakeWorldPart(std::string_view name) {
    Pic p;
    int size = 128;
    if (name == "World/Parchment") {
        p.Add(art::Box({0.5f, 0.5f}, {0.40f, 0.30f}, 0.04f), {0.92f, 0.84f, 0.64f, 1});
        // The two rolled ends are taller than the sheet and overlap its sides.
        p.Add(art::Box({0.1f, 0.5f}, {0.05f, 0.33f}, 0.05f), {0.76f, 0.62f, 0.40f, 1});
        p.Add(art::Box({0.9f, 0.5f}, {0.05f, 0.33f}, 0.05f), {0.76f, 0.62f, 0.40f, 1});
        // A little chest on it: the treasure waiting today.
        p.Add(art::Box({0.5f, 0.58f}, {0.16f, 0.09f}, 0.02f), kWood);
        p.Add(art::Box({0.5f, 0.46f}, {0.16f, 0.05f}, 0.04f), kWoodDark);
        p.Add(art::Box({0.5f, 0.55f}, {0.03f, 0.04f}), kGold);
    } else if (name == "World/Mist") {
        p.picture.outline = 0.0f;
        size = 256;
        for (int i = 0; i < 14; ++i) {
            // Centres may fall anywhere in the square, up to its edges, where the border cuts the
            // circle off.
            const Vec2 at{Hash01(static_cast<uint32_t>(i) + 5) , Hash01(static_cast<uint32_t>(i) + 55)};
            // One circle covers only 16 percent, two overlapping ones about 29, so the mist
            // thickens where they gather.
            p.Add(art::Circle(at, 0.16f + 0.1f * Hash01(static_cast<uint32_t>(i) + 99)), {0.62f, 0.10f, 0.12f, 0.16f});
        }
    } else if (name == "World/RedEyes") {
        p.picture.outline = 0.0f;
        // The faint halo goes under the bright slit so that each eye seems to glow.
        p.Add(art::Circle({0.3f, 0.5f}, 0.14f), {1.0f, 0.1f, 0.05f, 0.35f});
        p.Add(art::Circle({0.7f, 0.5f}, 0.14f), {1.0f, 0.1f, 0.05f, 0.35f});
        p.Add(art::Box({0.3f, 0.5f}, {0.08f, 0.035f}, 0.035f), {1.0f, 0.2f, 0.1f, 1});
        p.Add(art::Box({0.7f, 0.5f}, {0.08f, 0.035f}, 0.035f), {1.0f, 0.2f, 0.1f, 1});
    } else if (name == "World/HardModeMark") {
        p.Add(art::Polygon({{0.5f, 0.06f}, {0.74f, 0.46f}, {0.64f, 0.86f}, {0.36f, 0.86f}, {0.26f, 0.46f}}),
              {0.64f, 0.08f, 0.10f, 1});
        p.Add(art::Polygon({{0.5f, 0.34f}, {0.62f, 0.58f}, {0.56f, 0.80f}, {0.44f, 0.80f}, {0.38f, 0.58f}}), kFire);
    } else if (name == "World/PortraitFrame") {
        p.Add(art::Ring({0.5f, 0.5f}, 0.44f, 0.07f), kGold);
    } else if (name.starts_with("World/PotionSlot")) {
        // The prefix test lets in any ending, so the exact names are checked again inside and an
        // unknown ending gives no picture.
        const bool red = name == "World/PotionSlot_red";
        const bool grey = name == "World/PotionSlot_grey";
        if (!red && !grey && name != "World/PotionSlot") return std::nullopt;
        const Color face = red ? Color{0.56f, 0.14f, 0.14f, 1} : grey ? Color{0.32f, 0.32f, 0.34f, 1}
                                                                     : Color{0.22f, 0.20f, 0.26f, 1};
        p.Add(art::Box({0.5f, 0.5f}, {0.46f, 0.46f}, 0.1f), face);
        // The lighter inner square leaves a rim of 0.06 in the darker colour around the slot.
        p.Add(art::Box({0.5f, 0.5f}, {0.40f, 0.40f}, 0.08f), Scale(face, 1.25f));
    } else {
        return std::nullopt;
    }
    return FinishSquare(name, std::move(p), size);
}

}  // namespace

// Must run before a hub sprite is looked up by name. It can be called again: the three calls at
// the top are repeated and the hub's own generators are added only once.
void Register() {
    // The potions and the level's banner are the fight's pictures; the hub shows them too.
    BattleSprites::Register();
    battleui::RegisterSprites();
    LoreSprites::Register();
    static bool done = false;
    if (done) return;
    done = true;
    // Each area is registered under its own name, since the backdrops have no prefix in common.
    for (const AreaLook& look : Looks()) engine::SpriteLibrary::RegisterGenerator(look.name, MakeBackdrop);
    engine::SpriteLibrary::RegisterGenerator("WorldLocation/", MakeLocation);
    engine::SpriteLibrary::RegisterGenerator("WorldProp/", MakeProp);
    engine::SpriteLibrary::RegisterGenerator("WorldArrow/", MakeArrow);
    // One entry serves both "Floating Sword" and "Floating Sword_red"; MakeSword tells them apart.
    engine::SpriteLibrary::RegisterGenerator("Floating Sword", MakeSword);
    engine::SpriteLibrary::RegisterGenerator("ObsidianLevelFist", MakeFist);
    engine::SpriteLibrary::RegisterGenerator("Portrait_", MakePortrait);
    // The slash keeps this entry apart from "WorldLocation/", "WorldProp/" and "WorldArrow/",
    // which start with the same word.
    engine::SpriteLibrary::RegisterGenerator("World/", MakeWorldPart);
}

}  // namespace game::WorldSprites
