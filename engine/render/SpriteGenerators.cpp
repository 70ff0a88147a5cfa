/*
 * Draws the built-in shapes, panels, icons and badges from vector art. Each generator works in two
 * stages: it resolves the name at once, answering nothing for an unknown one, and returns a sprite
 * of fixed size whose painter builds and fills the shapes later, when the pixels are first read.
 * Art is laid out in a unit square with y growing downwards, whatever the pixel size. The lookup
 * tables are built on first use and never freed, so painters may keep pointers into them.
 */
#include "engine/render/SpriteGenerators.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/core/Hash.h"
#include "engine/render/Font.h"
#include "engine/render/VectorArt.h"

namespace engine {
namespace {

using art::Layer;
using art::Picture;
using art::Shape;

constexpr int kShapeSize = 128;
constexpr int kIconSize = 128;
constexpr int kPanelSize = 48;
// Must stay wider than the 12 px corner radius in PaintPanel, or stretching would deform the
// corners. With 48 px panels it leaves a 16 px middle that stretches.
constexpr float kPanelBorder = 16.0f;

// Takes the hue in degrees, any value, and s, v and a from 0 to 1. The strongest channel gets v,
// the weakest v - v * s, and the third lies between by its place in the 60 degree sector. Hue 30
// with s 0.6 and v 0.78 has c 0.468, x 0.234 and m 0.312, giving 0.78, 0.546, 0.312.
Color Hsv(float h, float s, float v, float a = 1.0f) {
    h = std::fmod(h, 360.0f);
    // fmod keeps the sign of its input, so -30 stays -30 and needs a turn added to become 330.
    if (h < 0) h += 360.0f;
    float c = v * s;
    float x = c * (1.0f - std::fabs(std::fmod(h / 60.0f, 2.0f) - 1.0f));
    float m = v - c;
    float r = 0, g = 0, b = 0;
    if (h < 60) r = c, g = x;
    else if (h < 120) r = x, g = c;
    else if (h < 180) g = c, b = x;
    else if (h < 240) g = x, b = c;
    else if (h < 300) r = x, b = c;
    else r = c, b = x;
    return {r + m, g + m, b + m, a};
}

// Scales the colour but not its alpha. A factor above 1 brightens until a channel clamps, which
// can shift the hue.
Color Shade(Color c, float factor) {
    return {std::clamp(c.r * factor, 0.0f, 1.0f), std::clamp(c.g * factor, 0.0f, 1.0f),
            std::clamp(c.b * factor, 0.0f, 1.0f), c.a};
}

// The white end takes c's own alpha, so tinting leaves the opacity alone.
Color Tint(Color c, float towardWhite) { return Color::Lerp(c, Color{1, 1, 1, c.a}, towardWhite); }

// What comes after the generator's prefix.
std::string_view After(std::string_view name, std::string_view prefix) {
    // The prefix itself is not checked, as the library has already matched it. A name that is only
    // the prefix gives an empty view; otherwise the result points into name and must not outlive
    // it.
    return name.size() > prefix.size() ? name.substr(prefix.size()) : std::string_view{};
}

// ---- shapes ----

const Vec2 kC{0.5f, 0.5f};

using Painter = SpritePixels::Painter;

// A sprite of w x h pixels, painted the first time it is drawn.
Sprite Deferred(int w, int h, float pixelsPerUnit, Painter paint) {
    // The painter runs long after the generator has returned, so it may capture only copies or
    // pointers into the permanent tables. A string_view of the name would dangle by then.
    Sprite s;
    s.pixels = SpritePixels(w, h, std::move(paint));
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

template <class MakeShape>
Painter FillWhite(MakeShape make) {
    // make runs at paint time, so filling the table of painters builds no shapes.
    return [make](Pixmap& pm) { art::Fill(pm, make(), Color::White()); };
}

template <class AlphaAt>
Painter WhiteGradient(AlphaAt alphaAt) {
    return [alphaAt](Pixmap& pm) {
        for (int y = 0; y < pm.height; ++y)
            for (int x = 0; x < pm.width; ++x) {
                // Samples at pixel centres, so u and v never reach 0 or 1: at 128 px they run from
                // about 0.004 to 0.996, and GradientV's top row is just short of opaque.
                float u = (x + 0.5f) / pm.width, v = (y + 0.5f) / pm.height;
                // Clear pixels stay white rather than black, because with straight alpha a scaled
                // edge mixes in the colour of its clear neighbours and would darken.
                pm.Set(x, y, {255, 255, 255, Color32::ChannelFromFloat(alphaAt(u, v))});
            }
    };
}

const std::map<std::string, Painter>& ShapePainters() {
    static const auto* table = [] {
        const Painter radial = WhiteGradient([](float u, float v) {
            // r is 0 at the centre, 1 at the middle of each side and more in the corners, which
            // the clamp makes fully clear. The smoothstep flattens both ends: three quarters of
            // the way out t is 0.25 and the alpha about 0.16, while halfway out it is 0.5.
            float r = Vec2(u - 0.5f, v - 0.5f).Length() / 0.5f;
            float t = std::clamp(1.0f - r, 0.0f, 1.0f);
            return t * t * (3.0f - 2.0f * t);
        });
        // Keys must be in the form CanonicalSpriteKey returns, lower-case letters and digits only,
        // or MakeShape can never find them.
        return new std::map<std::string, Painter>{
            {"circle", FillWhite([] { return art::Circle(kC, 0.5f); })},
            {"square", FillWhite([] { return art::Box(kC, {0.5f, 0.5f}); })},
            {"roundedsquare", FillWhite([] { return art::Box(kC, {0.5f, 0.5f}, 0.16f); })},
            {"triangle", FillWhite([] { return art::Polygon({{0.5f, 0.02f}, {0.98f, 0.94f}, {0.02f, 0.94f}}); })},
            {"diamond",
             FillWhite([] { return art::Polygon({{0.5f, 0.0f}, {1.0f, 0.5f}, {0.5f, 1.0f}, {0.0f, 0.5f}}); })},
            {"star", FillWhite([] { return art::Star({0.5f, 0.53f}, 0.49f, 0.2f, 5); })},
            {"heart", FillWhite([] { return art::Heart({0.5f, 0.52f}, 1.0f); })},
            {"ring", FillWhite([] { return art::Ring(kC, 0.44f, 0.11f); })},
            {"hexagon", FillWhite([] { return art::RegularPolygon(kC, 0.5f, 6, 30.0f); })},
            {"capsule", FillWhite([] { return art::Capsule({0.25f, 0.5f}, {0.75f, 0.5f}, 0.25f); })},
            {"gradientv", WhiteGradient([](float, float v) { return 1.0f - v; })},
            {"gradienth", WhiteGradient([](float u, float) { return 1.0f - u; })},
            {"gradientradial", radial},
            {"glow", radial},
            {"softcircle", radial},
        };
    }();
    return *table;
}

std::optional<Sprite> MakeShape(std::string_view name) {
    // Shape/Rounded_Square and Shape/roundedsquare both look up "roundedsquare", though the
    // library caches them apart.
    auto it = ShapePainters().find(CanonicalSpriteKey(After(name, "Shape/")));
    if (it == ShapePainters().end()) return std::nullopt;
    return Deferred(kShapeSize, kShapeSize, static_cast<float>(kShapeSize), it->second);
}

// ---- panels (nine-slice) ----

float Px(float pixels) { return pixels / kPanelSize; }

// A centred rounded box whose sides lie insetPixels inside the picture, moved down by dyPixels (up
// when negative). An inset of 3 gives a half size of 0.5 - 3/48 = 0.4375, so the box runs from
// pixel 3 to pixel 45. Callers shrink the radius along with the inset so nested corners stay
// roughly parallel.
Shape PanelBox(float insetPixels, float radiusPixels, float dyPixels = 0.0f) {
    float h = 0.5f - Px(insetPixels);
    return art::Box({0.5f, 0.5f + Px(dyPixels)}, {h, h}, Px(radiusPixels));
}

Sprite NineSlice(Painter paint) {
    Sprite s = Deferred(kPanelSize, kPanelSize, 100.0f, std::move(paint));
    // Renderers read these to keep the corners unscaled; the painter has to keep its corner detail
    // inside them.
    s.borderLeft = s.borderBottom = s.borderRight = s.borderTop = kPanelBorder;
    return s;
}

std::function<Color(Vec2)> VerticalGradient(Color top, Color bottom) {
    // The colours are captured by value, since the function is called after the caller's own are
    // gone.
    return [=](Vec2 u) { return Color::Lerp(top, bottom, std::clamp(u.y, 0.0f, 1.0f)); };
}

// Has to agree with the branches in PaintPanel. The answer is needed at lookup, while an unknown
// style can still become a placeholder; a style accepted here without a branch there would come
// out as an empty picture. The rarity styles and the plain ones are separate sets, and an empty
// rarity style means its panel.
bool IsPanel(const std::string& key, bool rarity) {
    if (rarity) return key == "frame" || key == "panel" || key.empty();
    static const std::set<std::string, std::less<>> styles{"plain", "bordered", "dark", "light", "button",
                                                           "buttonpressed", "outline", "shadow"};
    return styles.contains(key);
}

// One of the styles IsPanel knows.
void PaintPanel(Pixmap& p, const std::string& key, std::optional<Color> rarity) {
    const float r = 12.0f;
    if (rarity) {
        Color c = *rarity;
        if (key == "frame") {
            // Subtracting the box inset by 4 leaves a 4 px band with a clear middle. The next fill
            // adds a lighter 2 px line just inside it, from inset 4 to 6.
            art::Fill(p, art::Subtract(PanelBox(0, r), PanelBox(4, r - 3)), c);
            art::Fill(p, art::Subtract(PanelBox(4, r - 3), PanelBox(6, r - 5)), Tint(c, 0.55f).WithAlpha(0.8f));
        } else if (key == "panel" || key.empty()) {
            // Fills go from back to front: the whole box in the edge colour, then the face 3 px
            // in, so what still shows of the first is the border.
            art::Fill(p, PanelBox(0, r), Shade(c, 0.75f));
            art::Fill(p, PanelBox(3, r - 2), VerticalGradient(Shade(c, 0.55f), Shade(c, 0.3f)));
            // The inner box sits 1 px lower, which makes the highlight lopsided. The outer one
            // spans 3 to 45 and the inner 5 to 45 vertically, so the light line is 2 px at the
            // top, 1 px at the sides and nothing at the bottom.
            art::Fill(p, art::Subtract(PanelBox(3, r - 2), PanelBox(4, r - 3, 1)), Tint(c, 0.4f).WithAlpha(0.6f));
        }
        return;
    }
    if (key == "plain") {
        art::Fill(p, PanelBox(0, r), Color::White());
    } else if (key == "bordered") {
        art::Fill(p, PanelBox(0, r), Color{0.22f, 0.22f, 0.25f, 1});
        art::Fill(p, PanelBox(3, r - 2), Color::White());
    } else if (key == "dark") {
        art::Fill(p, PanelBox(0, r), Color{0.42f, 0.47f, 0.58f, 1});
        art::Fill(p, PanelBox(2, r - 1.5f), Color{0.11f, 0.13f, 0.18f, 0.94f});
    } else if (key == "light") {
        art::Fill(p, PanelBox(0, r), Color{0.55f, 0.40f, 0.25f, 1});
        art::Fill(p, PanelBox(3, r - 2), VerticalGradient({0.98f, 0.95f, 0.86f, 1}, {0.92f, 0.87f, 0.76f, 1}));
    } else if (key == "button") {
        // White with shading, so a tint gives the button its colour; the darker lip below reads as depth.
        art::Fill(p, PanelBox(0, r), Color{0.45f, 0.45f, 0.48f, 1});
        // Inset by 2 and raised by 2, the face spans rows 0 to 44, which leaves the darker base
        // showing as a 4 px lip below and 2 px at each side.
        art::Fill(p, PanelBox(2, r - 1.5f, -2), VerticalGradient({1, 1, 1, 1}, {0.82f, 0.82f, 0.85f, 1}));
        // The same trick as in the rarity panel: the cut-out spans rows 3 to 44 against the face's
        // 0 to 44, so the highlight is 3 px thick on top and absent at the bottom.
        art::Fill(p, art::Subtract(PanelBox(2, r - 1.5f, -2), PanelBox(3.5f, r - 2.5f, -0.5f)),
                  Color{1, 1, 1, 0.7f});
    } else if (key == "buttonpressed") {
        art::Fill(p, PanelBox(0, r), Color{0.45f, 0.45f, 0.48f, 1});
        // Lowered by 1 instead of raised by 2, the face spans rows 3 to 47. It moves down 3 px
        // against the button and the lip shrinks from 4 px to 1, while the gradient is now darker
        // at the top.
        art::Fill(p, PanelBox(2, r - 1.5f, 1), VerticalGradient({0.8f, 0.8f, 0.83f, 1}, {0.95f, 0.95f, 0.97f, 1}));
    } else if (key == "outline") {
        art::Fill(p, art::Subtract(PanelBox(0, r), PanelBox(3, r - 2)), Color::White());
    } else if (key == "shadow") {
        Shape box = PanelBox(6, r);
        for (int y = 0; y < kPanelSize; ++y)
            for (int x = 0; x < kPanelSize; ++x) {
                // The distance is negative inside the box and is scaled from unit coordinates to
                // pixels.
                float d = box.sdf({(x + 0.5f) / kPanelSize, (y + 0.5f) / kPanelSize}) * kPanelSize;
                // Full strength up to 2 px inside the box edge, fading to nothing 6 px outside it.
                // As the box is inset by 6, the fade ends where the picture does and is not cut
                // off along the sides. On the edge itself a is 0.75, so the alpha is 0.5625 * 0.6,
                // about 0.34.
                float a = std::clamp(1.0f - (d + 2.0f) / 8.0f, 0.0f, 1.0f);
                p.Set(x, y, {0, 0, 0, Color32::ChannelFromFloat(a * a * 0.6f)});
            }
    }
}

std::optional<Sprite> PanelOf(std::string_view style, std::optional<Color> rarity) {
    std::string key = CanonicalSpriteKey(style);
    if (!IsPanel(key, rarity.has_value())) return std::nullopt;
    // key is an owned copy, unlike style, so it stays valid until the panel is painted.
    return NineSlice([key, rarity](Pixmap& p) { PaintPanel(p, key, rarity); });
}

// ---- icons ----

Shape Gem(Vec2 c, float s) {
    // Maps points designed in the unit square into a square of side s centred on c; with kC and 1
    // they stay where they are.
    auto at = [&](float x, float y) { return Vec2{c.x + (x - 0.5f) * s, c.y + (y - 0.5f) * s}; };
    return art::Polygon({at(0.3f, 0.18f), at(0.7f, 0.18f), at(0.9f, 0.4f), at(0.5f, 0.88f), at(0.1f, 0.4f)});
}

// The facets reuse the outline's corner points for a gem of size 1 at the centre, so changing one
// means changing the other. The middle triangle has no facet of its own and shows the base colour.
Picture GemPicture(Color c) {
    return {{{Gem(kC, 1.0f), c},
             {art::Polygon({{0.3f, 0.18f}, {0.7f, 0.18f}, {0.62f, 0.4f}, {0.38f, 0.4f}}), Tint(c, 0.45f)},
             {art::Polygon({{0.1f, 0.4f}, {0.38f, 0.4f}, {0.5f, 0.88f}}), Shade(c, 0.72f)},
             {art::Polygon({{0.9f, 0.4f}, {0.62f, 0.4f}, {0.5f, 0.88f}}), Shade(c, 0.86f)},
             {art::Circle({0.4f, 0.27f}, 0.03f), Color{1, 1, 1, 0.85f}}}};
}

Shape Teardrop(Vec2 tip, Vec2 center, float radius) {
    // A circle and the two tangents from the tip: a smooth flame or drop.
    float d = Vec2::Distance(tip, center);
    // The angle at the centre between the tip and a tangent point, whose cosine is radius / d. The
    // tangent points below assume the tip is straight above the centre. For the flame, d is 0.58
    // and radius 0.27, so they land near (0.74, 0.51) and (0.26, 0.51). The clamp keeps acos
    // defined when the tip is inside the circle.
    float beta = std::acos(std::clamp(radius / d, -1.0f, 1.0f));
    float sb = std::sin(beta) * radius, cb = std::cos(beta) * radius;
    return art::Union({art::Circle(center, radius),
                       art::Polygon({tip, {center.x + sb, center.y - cb}, center, {center.x - sb, center.y - cb}})});
}

Shape ShieldOutline() {
    std::vector<Vec2> pts{{0.16f, 0.14f}, {0.84f, 0.14f}, {0.84f, 0.46f}};
    // Quadratic curve from the side down to the point, then mirrored.
    for (int i = 1; i <= 10; ++i) {
        // The curve starts at the last listed corner (0.84, 0.46), bends towards (0.84, 0.76) and
        // ends at (0.5, 0.92); i starts at 1 because that corner is already in the list. Halfway,
        // at t 0.5, the point is (0.755, 0.725).
        float t = i / 10.0f, a = 1 - t;
        pts.push_back({a * a * 0.84f + 2 * a * t * 0.84f + t * t * 0.5f, a * a * 0.46f + 2 * a * t * 0.76f + t * t * 0.92f});
    }
    // Runs backwards from 9, since the tip at i = 10 is already there, and keeps the points in
    // order around the outline. It ends at (0.16, 0.46), from where the polygon closes up the left
    // side.
    for (int i = 9; i >= 0; --i) {
        float t = i / 10.0f, a = 1 - t;
        pts.push_back({a * a * 0.16f + 2 * a * t * 0.16f + t * t * 0.5f, a * a * 0.46f + 2 * a * t * 0.76f + t * t * 0.92f});
    }
    return art::Polygon(std::move(pts));
}

Vec2 Polar(Vec2 c, float radius, float degrees) {
    float a = degrees * mathf::kDeg2Rad;
    // Sine is subtracted because y grows downwards, so 90 degrees points up: radius 0.4 from the
    // centre gives (0.5, 0.1).
    return {c.x + radius * std::cos(a), c.y - radius * std::sin(a)};
}

const Color kGold{1.0f, 0.8f, 0.22f, 1};
const Color kDarkGold{0.85f, 0.58f, 0.12f, 1};
const Color kSteel{0.8f, 0.84f, 0.9f, 1};
const Color kWood{0.62f, 0.38f, 0.18f, 1};
const Color kBone{0.95f, 0.93f, 0.86f, 1};
const Color kWhite{0.97f, 0.97f, 0.97f, 1};

// One arrow drawn pointing right serves all four directions; positive angles turn it anticlockwise
// on screen, so 90 is up and -90 is down.
Picture ArrowPicture(float degrees) {
    Shape right = art::Polygon({{0.12f, 0.4f}, {0.52f, 0.4f}, {0.52f, 0.18f}, {0.9f, 0.5f}, {0.52f, 0.82f}, {0.52f, 0.6f},
                                {0.12f, 0.6f}});
    return {{{art::Rotate(right, degrees), kWhite}}};
}

using IconMaker = std::function<Picture()>;

// Badges pick an entry by hash modulo the table's size, so adding, removing or moving an icon
// changes which one existing badges show. Names must be canonical keys. MakeIcon's painters keep
// pointers to the makers, so the vector must not change once built.
const std::vector<std::pair<std::string, IconMaker>>& IconTable() {
    static const auto* table = new std::vector<std::pair<std::string, IconMaker>>{
        {"coin",
         [] {
             return Picture{{{art::Circle(kC, 0.42f), kGold},
                             {art::Ring(kC, 0.33f, 0.04f), kDarkGold},
                             {art::Box(kC, {0.05f, 0.17f}, 0.03f), kDarkGold},
                             {art::Circle({0.35f, 0.33f}, 0.06f), Color{1, 0.96f, 0.75f, 0.85f}}}};
         }},
        {"ruby", [] { return GemPicture({0.88f, 0.12f, 0.25f, 1}); }},
        {"gem", [] { return GemPicture({0.2f, 0.7f, 0.95f, 1}); }},
        {"key",
         [] {
             // The shaft runs along y = x + 0.02. Both teeth start on that line and go up and to
             // the right, at a right angle to it.
             return Picture{{{art::Ring({0.32f, 0.34f}, 0.15f, 0.08f), kGold},
                             {art::Capsule({0.43f, 0.45f}, {0.82f, 0.84f}, 0.045f), kGold},
                             {art::Capsule({0.72f, 0.74f}, {0.79f, 0.67f}, 0.035f), kGold},
                             {art::Capsule({0.62f, 0.64f}, {0.69f, 0.57f}, 0.035f), kGold}}};
         }},
        {"heart",
         [] {
             return Picture{{{art::Heart({0.5f, 0.52f}, 0.84f), {0.92f, 0.18f, 0.28f, 1}},
                             {art::Circle({0.33f, 0.35f}, 0.07f), Color{1, 0.65f, 0.7f, 0.9f}}}};
         }},
        {"sword",
         [] {
             // The parts are laid out as an upright sword and all go through this one turn, so
             // they can be edited upright and still line up.
             auto r = [](Shape s) { return art::Rotate(std::move(s), -45.0f); };
             return Picture{{{r(art::Polygon({{0.5f, 0.05f}, {0.565f, 0.14f}, {0.565f, 0.62f}, {0.435f, 0.62f},
                                               {0.435f, 0.14f}})),
                              kSteel},
                             {r(art::Box({0.5f, 0.38f}, {0.012f, 0.22f})), {0.6f, 0.66f, 0.76f, 1}},
                             {r(art::Box({0.5f, 0.655f}, {0.17f, 0.035f}, 0.02f)), kDarkGold},
                             {r(art::Box({0.5f, 0.77f}, {0.038f, 0.08f}, 0.01f)), {0.45f, 0.27f, 0.14f, 1}},
                             {r(art::Circle({0.5f, 0.88f}, 0.055f)), kGold}}};
         }},
        {"shield",
         [] {
             Shape outer = ShieldOutline();
             Shape inner = art::Offset(outer, -0.06f);
             // The gold bars are intersected with the inner shape so they stop at the rim instead
             // of crossing it.
             return Picture{{{outer, {0.75f, 0.78f, 0.84f, 1}},
                             {inner, {0.22f, 0.42f, 0.82f, 1}},
                             {art::Intersect(inner, art::Box({0.5f, 0.5f}, {0.06f, 0.5f})), kGold},
                             {art::Intersect(inner, art::Box({0.5f, 0.38f}, {0.5f, 0.055f})), kGold}}};
         }},
        {"bow",
         [] {
             // The box keeps only the part of the ring right of x = 0.3, where the string stands.
             // There the ring's middle line is at y 0.11 and 0.89, which are the string's ends;
             // moving the ring or its radius means moving the string.
             return Picture{{{art::Capsule({0.3f, 0.11f}, {0.3f, 0.89f}, 0.012f), {0.95f, 0.95f, 0.9f, 1}},
                             {art::Intersect(art::Ring({0.22f, 0.5f}, 0.4f, 0.07f), art::Box({0.75f, 0.5f}, {0.45f, 0.5f})),
                              kWood},
                             {art::Capsule({0.16f, 0.5f}, {0.78f, 0.5f}, 0.022f), {0.55f, 0.4f, 0.25f, 1}},
                             {art::Polygon({{0.92f, 0.5f}, {0.76f, 0.41f}, {0.76f, 0.59f}}), kSteel},
                             {art::Polygon({{0.12f, 0.5f}, {0.06f, 0.42f}, {0.18f, 0.42f}, {0.24f, 0.5f}, {0.18f, 0.58f},
                                            {0.06f, 0.58f}}),
                              {0.9f, 0.25f, 0.25f, 1}}}};
         }},
        {"potion",
         [] {
             // Body and neck are joined into one shape so the translucent glass is laid down once
             // and their overlap is no denser than the rest.
             Shape glass = art::Union({art::Circle({0.5f, 0.64f}, 0.27f), art::Box({0.5f, 0.32f}, {0.085f, 0.14f}, 0.02f)});
             return Picture{{{glass, {0.8f, 0.9f, 1.0f, 0.6f}},
                             {art::Intersect(art::Circle({0.5f, 0.64f}, 0.22f), art::Box({0.5f, 0.8f}, {0.4f, 0.22f})),
                              {0.9f, 0.2f, 0.35f, 1}},
                             {art::Circle({0.42f, 0.7f}, 0.035f), {1, 0.7f, 0.75f, 1}},
                             {art::Capsule({0.36f, 0.55f}, {0.34f, 0.65f}, 0.025f), Color{1, 1, 1, 0.75f}},
                             {art::Box({0.5f, 0.15f}, {0.11f, 0.055f}, 0.02f), {0.62f, 0.42f, 0.25f, 1}}}};
         }},
        {"skull",
         [] {
             return Picture{{{art::Circle({0.5f, 0.42f}, 0.33f), kBone},
                             {art::Box({0.5f, 0.72f}, {0.19f, 0.13f}, 0.05f), kBone},
                             {art::Circle({0.37f, 0.46f}, 0.085f), {}, true},
                             {art::Circle({0.63f, 0.46f}, 0.085f), {}, true},
                             {art::Polygon({{0.5f, 0.56f}, {0.45f, 0.65f}, {0.55f, 0.65f}}), {}, true},
                             {art::Box({0.44f, 0.81f}, {0.013f, 0.06f}), {}, true},
                             {art::Box({0.5f, 0.81f}, {0.013f, 0.06f}), {}, true},
                             {art::Box({0.56f, 0.81f}, {0.013f, 0.06f}), {}, true}}};
         }},
        {"star",
         [] {
             return Picture{{{art::Star({0.5f, 0.53f}, 0.44f, 0.19f, 5), {1, 0.82f, 0.2f, 1}},
                             {art::Star({0.5f, 0.53f}, 0.24f, 0.1f, 5), {1, 0.93f, 0.55f, 1}}}};
         }},
        {"lock",
         [] {
             // The straight legs stand at x 0.31 and 0.69, the ring's radius of 0.19 either side
             // of its centre, with half the ring's width as their own radius. They and the cut
             // ring end at y 0.5, hidden behind the body that starts at 0.45.
             return Picture{{{art::Intersect(art::Ring({0.5f, 0.38f}, 0.19f, 0.075f), art::Box({0.5f, 0.3f}, {0.4f, 0.2f})),
                              {0.7f, 0.72f, 0.78f, 1}},
                             {art::Capsule({0.31f, 0.38f}, {0.31f, 0.5f}, 0.0375f), {0.7f, 0.72f, 0.78f, 1}},
                             {art::Capsule({0.69f, 0.38f}, {0.69f, 0.5f}, 0.0375f), {0.7f, 0.72f, 0.78f, 1}},
                             {art::Box({0.5f, 0.66f}, {0.28f, 0.21f}, 0.06f), {0.95f, 0.72f, 0.2f, 1}},
                             {art::Circle({0.5f, 0.62f}, 0.055f), {}, true},
                             {art::Box({0.5f, 0.71f}, {0.025f, 0.07f}), {}, true}}};
         }},
        {"arrowright", [] { return ArrowPicture(0.0f); }},
        {"arrowup", [] { return ArrowPicture(90.0f); }},
        {"arrowleft", [] { return ArrowPicture(180.0f); }},
        {"arrowdown", [] { return ArrowPicture(-90.0f); }},
        {"close",
         [] {
             Color red{0.92f, 0.26f, 0.24f, 1};
             return Picture{{{art::Capsule({0.24f, 0.24f}, {0.76f, 0.76f}, 0.085f), red},
                             {art::Capsule({0.76f, 0.24f}, {0.24f, 0.76f}, 0.085f), red}}};
         }},
        {"check",
         [] {
             Color green{0.3f, 0.82f, 0.35f, 1};
             return Picture{{{art::Capsule({0.2f, 0.54f}, {0.42f, 0.76f}, 0.085f), green},
                             {art::Capsule({0.42f, 0.76f}, {0.82f, 0.28f}, 0.085f), green}}};
         }},
        {"gear",
         [] {
             std::vector<Shape> parts{art::Circle(kC, 0.3f)};
             for (int i = 0; i < 8; ++i) {
                 float a = 45.0f * static_cast<float>(i);
                 // Each tooth is turned by its own angle so it points outwards. It reaches from
                 // 0.265 to 0.435 along the radius, so its root is sunk in the 0.3 disc and leaves
                 // no gap.
                 parts.push_back(art::Box(Polar(kC, 0.35f, a), {0.085f, 0.065f}, 0.02f, a));
             }
             // The hole is cut after the union, as cutting only the disc would depend on no tooth
             // reaching the middle.
             Shape body = art::Subtract(art::Union(std::move(parts)), art::Circle(kC, 0.12f));
             return Picture{{{body, {0.65f, 0.68f, 0.74f, 1}}, {art::Ring(kC, 0.2f, 0.04f), {0.5f, 0.53f, 0.6f, 1}}}};
         }},
        {"chest",
         [] {
             return Picture{{{art::Box({0.5f, 0.64f}, {0.38f, 0.22f}, 0.04f), kWood},
                             {art::Box({0.5f, 0.38f}, {0.38f, 0.13f}, 0.09f), {0.74f, 0.47f, 0.23f, 1}},
                             {art::Box({0.5f, 0.51f}, {0.38f, 0.012f}), {0.4f, 0.23f, 0.1f, 1}},
                             {art::Box({0.28f, 0.56f}, {0.04f, 0.31f}), kGold},
                             {art::Box({0.72f, 0.56f}, {0.04f, 0.31f}), kGold},
                             {art::Box({0.5f, 0.53f}, {0.075f, 0.085f}, 0.02f), kGold},
                             {art::Circle({0.5f, 0.53f}, 0.022f), {}, true}}};
         }},
        {"scroll",
         [] {
             Color ink{0.55f, 0.4f, 0.25f, 1};
             return Picture{{{art::Box(kC, {0.28f, 0.3f}, 0.02f), {0.95f, 0.88f, 0.7f, 1}},
                             {art::Capsule({0.18f, 0.2f}, {0.82f, 0.2f}, 0.075f), {0.85f, 0.72f, 0.5f, 1}},
                             {art::Capsule({0.18f, 0.8f}, {0.82f, 0.8f}, 0.075f), {0.85f, 0.72f, 0.5f, 1}},
                             {art::Box({0.5f, 0.38f}, {0.17f, 0.018f}), ink},
                             {art::Box({0.48f, 0.49f}, {0.15f, 0.018f}), ink},
                             {art::Box({0.45f, 0.6f}, {0.12f, 0.018f}), ink}}};
         }},
        {"crown",
         [] {
             return Picture{{{art::Polygon({{0.12f, 0.78f}, {0.12f, 0.34f}, {0.31f, 0.52f}, {0.5f, 0.22f}, {0.69f, 0.52f},
                                            {0.88f, 0.34f}, {0.88f, 0.78f}}),
                              kGold},
                             {art::Box({0.5f, 0.73f}, {0.38f, 0.06f}), kDarkGold},
                             {art::Circle({0.12f, 0.32f}, 0.05f), kGold},
                             {art::Circle({0.5f, 0.2f}, 0.05f), kGold},
                             {art::Circle({0.88f, 0.32f}, 0.05f), kGold},
                             {art::Circle({0.5f, 0.6f}, 0.055f), {0.9f, 0.15f, 0.25f, 1}},
                             {art::Circle({0.3f, 0.63f}, 0.04f), {0.25f, 0.5f, 0.95f, 1}},
                             {art::Circle({0.7f, 0.63f}, 0.04f), {0.25f, 0.5f, 0.95f, 1}}}};
         }},
        {"trophy",
         [] {
             Shape cup = art::Polygon({{0.24f, 0.14f}, {0.76f, 0.14f}, {0.74f, 0.34f}, {0.66f, 0.48f}, {0.56f, 0.56f},
                                       {0.44f, 0.56f}, {0.34f, 0.48f}, {0.26f, 0.34f}});
             // Each box keeps the outer half of its ring as a handle. The cup comes later in the
             // list and covers the cut ends.
             return Picture{{{art::Intersect(art::Ring({0.24f, 0.3f}, 0.11f, 0.05f), art::Box({0.1f, 0.3f}, {0.15f, 0.2f})),
                              kGold},
                             {art::Intersect(art::Ring({0.76f, 0.3f}, 0.11f, 0.05f), art::Box({0.9f, 0.3f}, {0.15f, 0.2f})),
                              kGold},
                             {cup, kGold},
                             {art::Box({0.5f, 0.64f}, {0.045f, 0.09f}), kDarkGold},
                             {art::Box({0.5f, 0.74f}, {0.14f, 0.03f}, 0.01f), kDarkGold},
                             {art::Box({0.5f, 0.82f}, {0.22f, 0.06f}, 0.02f), {0.5f, 0.32f, 0.16f, 1}},
                             {art::Capsule({0.34f, 0.22f}, {0.38f, 0.38f}, 0.025f), Color{1, 0.96f, 0.75f, 0.9f}}}};
         }},
        {"lightning",
         [] {
             return Picture{{{art::Polygon({{0.58f, 0.06f}, {0.22f, 0.56f}, {0.46f, 0.56f}, {0.38f, 0.94f}, {0.8f, 0.4f},
                                            {0.54f, 0.4f}, {0.66f, 0.06f}}),
                              {1, 0.86f, 0.2f, 1}}}};
         }},
        {"flame",
         [] {
             Shape outer = Teardrop({0.5f, 0.06f}, {0.5f, 0.64f}, 0.27f);
             Shape inner = art::Transform(outer, {0.0f, 0.12f}, 0.55f, {0.5f, 0.7f});
             return Picture{{{outer, {1, 0.48f, 0.12f, 1}}, {inner, {1, 0.86f, 0.3f, 1}}}};
         }},
        {"snowflake",
         [] {
             std::vector<Shape> parts;
             for (int i = 0; i < 6; ++i) {
                 // Starting at 90 degrees makes one arm point straight up. The twigs branch off at
                 // 0.25 of the arm's 0.4 length, 45 degrees to either side of it.
                 float a = 90.0f + 60.0f * static_cast<float>(i);
                 parts.push_back(art::Capsule(kC, Polar(kC, 0.4f, a), 0.035f));
                 Vec2 at = Polar(kC, 0.25f, a);
                 parts.push_back(art::Capsule(at, Polar(at, 0.12f, a + 45.0f), 0.028f));
                 parts.push_back(art::Capsule(at, Polar(at, 0.12f, a - 45.0f), 0.028f));
             }
             return Picture{{{art::Union(std::move(parts)), {0.72f, 0.9f, 1.0f, 1}}}};
         }},
        {"clock",
         [] {
             Color dark{0.2f, 0.22f, 0.3f, 1};
             Picture p{{{art::Circle(kC, 0.42f), {0.3f, 0.45f, 0.7f, 1}}, {art::Circle(kC, 0.34f), {0.96f, 0.96f, 0.98f, 1}}}};
             for (int i = 0; i < 4; ++i) {
                 float a = 90.0f * static_cast<float>(i);
                 // With its round end a mark reaches 0.32 from the centre, inside the 0.34 face.
                 p.layers.push_back({art::Capsule(Polar(kC, 0.26f, a), Polar(kC, 0.3f, a), 0.02f), dark});
             }
             p.layers.push_back({art::Capsule(kC, {0.5f, 0.24f}, 0.03f), dark});
             p.layers.push_back({art::Capsule(kC, {0.67f, 0.58f}, 0.03f), dark});
             p.layers.push_back({art::Circle(kC, 0.045f), dark});
             return p;
         }},
        {"plus",
         [] {
             Color green{0.3f, 0.8f, 0.35f, 1};
             return Picture{{{art::Union({art::Box(kC, {0.36f, 0.1f}, 0.03f), art::Box(kC, {0.1f, 0.36f}, 0.03f)}), green}}};
         }},
        {"minus", [] { return Picture{{{art::Box(kC, {0.36f, 0.1f}, 0.03f), {0.9f, 0.3f, 0.3f, 1}}}}; }},
        {"question",
         [] {
             Color blue{0.45f, 0.75f, 1.0f, 1};
             // The box covers x 0 to 0.5 and y 0.34 to 0.66, so it removes the lower left quarter
             // of the ring. The circle below rounds off the cut end at (0.32, 0.34), and the stem
             // starts at the ring's bottom, y 0.52.
             Shape arc = art::Subtract(art::Ring({0.5f, 0.34f}, 0.18f, 0.1f), art::Box({0.25f, 0.5f}, {0.25f, 0.16f}));
             return Picture{{{arc, blue},
                             {art::Circle({0.32f, 0.34f}, 0.05f), blue},
                             {art::Capsule({0.5f, 0.52f}, {0.5f, 0.63f}, 0.05f), blue},
                             {art::Circle({0.5f, 0.82f}, 0.065f), blue}}};
         }},
        {"exclamation",
         [] {
             Color amber{1, 0.75f, 0.15f, 1};
             return Picture{{{art::Capsule({0.5f, 0.17f}, {0.5f, 0.6f}, 0.08f), amber},
                             {art::Circle({0.5f, 0.83f}, 0.08f), amber}}};
         }},
        {"card",
         [] {
             return Picture{{{art::Box(kC, {0.27f, 0.37f}, 0.05f, -10.0f), {0.97f, 0.95f, 0.9f, 1}},
                             {art::Box(kC, {0.21f, 0.31f}, 0.03f, -10.0f), {0.3f, 0.5f, 0.9f, 1}},
                             {art::Star(kC, 0.14f, 0.06f, 5, -10.0f), {1, 0.85f, 0.3f, 1}}}};
         }},
    };
    return *table;
}

const std::map<std::string, std::string>& IconAliases() {
    // Values must be names in IconTable, not other aliases, because FindIcon follows one step
    // only.
    static const auto* aliases = new std::map<std::string, std::string>{
        {"gold", "coin"},        {"coins", "coin"},       {"health", "heart"},     {"hp", "heart"},
        {"settings", "gear"},    {"cog", "gear"},         {"time", "clock"},       {"timer", "clock"},
        {"x", "close"},          {"cross", "close"},      {"tick", "check"},       {"ok", "check"},
        {"fire", "flame"},       {"ice", "snowflake"},    {"frost", "snowflake"},  {"bolt", "lightning"},
        {"death", "skull"},      {"cup", "trophy"},       {"treasure", "chest"},   {"quest", "scroll"},
        {"left", "arrowleft"},   {"right", "arrowright"}, {"up", "arrowup"},       {"down", "arrowdown"},
        {"add", "plus"},         {"remove", "minus"},     {"help", "question"},    {"warning", "exclamation"},
        {"alert", "exclamation"}, {"diamond", "gem"},     {"crystal", "gem"},
    };
    return *aliases;
}

const IconMaker* FindIcon(std::string_view rawName) {
    std::string key = CanonicalSpriteKey(rawName);
    // Aliases are tried before the table, so an alias spelled like an icon would hide that icon.
    if (auto it = IconAliases().find(key); it != IconAliases().end()) key = it->second;
    for (auto& [name, maker] : IconTable())
        if (name == key) return &maker;
    return nullptr;
}

std::optional<Sprite> MakeIcon(std::string_view name, std::string_view prefix, bool whiteMask) {
    const IconMaker* maker = FindIcon(After(name, prefix));
    if (!maker) return std::nullopt;
    // maker points into the permanent table, so it is still valid when the painter runs. The
    // picture itself is built only then.
    return Deferred(kIconSize, kIconSize, static_cast<float>(kIconSize),
                    [maker, whiteMask](Pixmap& pm) { art::Paint(pm, (*maker)(), whiteMask); });
}

// ---- rarity ----

std::optional<Sprite> MakeRarity(std::string_view name) {
    std::string_view rest = After(name, "Rarity/");
    // For Rarity/epic/Panel this gives "epic" and "Panel". Without a second slash find answers
    // npos, so the whole rest is the rarity and the part is empty, which draws the panel:
    // Rarity/epic equals Rarity/epic/Panel in looks.
    std::string_view rarity = rest.substr(0, rest.find('/'));
    std::string_view part = rest.size() > rarity.size() ? rest.substr(rarity.size() + 1) : std::string_view{};
    std::optional<Color> color = RarityColor(rarity);
    if (!color) return std::nullopt;
    // Handled before PanelOf because a gem is an icon-sized picture without nine-slice borders.
    if (CanonicalSpriteKey(part) == "gem") {
        return Deferred(kIconSize, kIconSize, static_cast<float>(kIconSize),
                        [c = *color](Pixmap& pm) { art::Paint(pm, GemPicture(c)); });
    }
    return PanelOf(part, color);
}

// ---- badges ----

std::string Initials(std::string_view name) {
    std::string_view rest = name;
    // Cuts up to the first separator, so Skill_DoubleStrike is read as DoubleStrike. A name that
    // ends with that separator keeps everything, or there would be no letters left.
    if (auto cut = rest.find_first_of("/_"); cut != std::string_view::npos && cut + 1 < rest.size())
        rest = rest.substr(cut + 1);
    std::string out;
    bool wordStart = true;
    char prev = 0;
    for (char ch : rest) {
        unsigned char c = static_cast<unsigned char>(ch);
        bool alnum = std::isalnum(c) != 0;
        // Takes the first character of each word, any capital, and the first digit of a run:
        // DoubleStrike gives DS, and FireBall12 gives FB1.
        bool take = alnum && (wordStart || std::isupper(c) || (std::isdigit(c) && !std::isdigit(static_cast<unsigned char>(prev))));
        if (take && out.size() < 3) out.push_back(static_cast<char>(std::toupper(c)));
        wordStart = !alnum;
        prev = ch;
    }
    // Three characters are kept only when the last is a digit, so Fire_Ball2 stays FB2 while
    // BigRedDog drops from BRD to BR.
    if (out.size() > 2 && !std::isdigit(static_cast<unsigned char>(out.back()))) out.resize(2);
    return out;
}

// Draws white text with a soft shadow, centred on `center` (pixels), through SDL_ttf.
void DrawLabel(Pixmap& pm, const std::string& text, int pixelSize, Vec2 center) {
    if (text.empty()) return;
    auto* font = static_cast<TTF_Font*>(Font::Get(pixelSize, {true, false}).NativeHandle());
    if (!font) return;
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return;
    // RGBA32 means the bytes are R, G, B, A in memory on any machine, which is what lets the loop
    // read alpha at offset 3. The first surface is freed at once, so every later return has at
    // most the converted one to release.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return;
    int ox = static_cast<int>(std::lround(center.x - s->w * 0.5f));
    int oy = static_cast<int>(std::lround(center.y - s->h * 0.5f));
    SDL_LockSurface(s);
    auto* px = static_cast<const uint8_t*>(s->pixels);
    // The shadow pass must come first, 2 px down and to the right, so the white text lies over it.
    for (int pass = 0; pass < 2; ++pass) {
        int shift = pass == 0 ? 2 : 0;
        Color c = pass == 0 ? Color{0, 0, 0, 0.55f} : Color::White();
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                // Rows are stepped by pitch, not by width, because SDL may pad them. Only the
                // coverage is used; the colour comes from the pass.
                uint8_t a = px[y * s->pitch + x * 4 + 3];
                if (a) art::BlendPixel(pm, ox + x + shift, oy + y + shift, c, a / 255.0f);
            }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

}  // namespace

// Drops everything but letters and digits, so Arrow_Left, "arrow left" and ARROW-LEFT all become
// arrowleft. Slashes go as well, so a caller that needs the parts of a name must split it first.
std::string CanonicalSpriteKey(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (char ch : name) {
        // The cast matters: isalnum and tolower are undefined for the negative values a plain char
        // may hold.
        unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c)) out.push_back(static_cast<char>(std::tolower(c)));
    }
    return out;
}

std::optional<Color> RarityColor(std::string_view rarity) {
    std::string key = CanonicalSpriteKey(rarity);
    if (key == "common") return Color{0.62f, 0.65f, 0.7f, 1};
    if (key == "uncommon") return Color{0.36f, 0.76f, 0.32f, 1};
    if (key == "rare") return Color{0.25f, 0.55f, 0.96f, 1};
    if (key == "epic") return Color{0.66f, 0.32f, 0.92f, 1};
    if (key == "set") return Color{0.16f, 0.8f, 0.66f, 1};
    if (key == "legendary") return Color{1.0f, 0.62f, 0.1f, 1};
    return std::nullopt;
}

const std::vector<std::string>& IconNames() {
    static const auto* names = [] {
        auto* v = new std::vector<std::string>();
        // Table order, without the aliases.
        for (auto& [name, maker] : IconTable()) v->push_back(name);
        return v;
    }();
    return *names;
}

// Accepts any name, so its prefixes never lead to a placeholder. The painter owns a copy of the
// name, which it needs for both the hash and the initials.
std::optional<Sprite> MakeBadgeSprite(std::string_view name) {
    const float size = static_cast<float>(kIconSize);
    return Deferred(kIconSize, kIconSize, size, [name = std::string(name)](Pixmap& pm) {
        const uint32_t h = StableHashU32(name);
        // Hue and icon come from the same hash: for h = 100000 the hue is 100000 % 360 = 280, and
        // with 32 icons the index is (100000 >> 9) % 32 = 195 % 32 = 3, the key.
        const float hue = static_cast<float>(h % 360u);
        const Color base = Hsv(hue, 0.6f, 0.78f);
        Shape outer = art::Box(kC, {0.47f, 0.47f}, 0.15f);
        Shape inner = art::Box(kC, {0.42f, 0.42f}, 0.12f);
        art::Fill(pm, outer, Hsv(hue, 0.35f, 1.0f));
        art::Fill(pm, inner, VerticalGradient(Hsv(hue, 0.55f, 0.9f), Shade(base, 0.62f)));
        const auto& table = IconTable();
        const auto& maker = table[(h >> 9) % table.size()].second;
        Picture glyph = maker();
        glyph.outline = 0.03f;
        const float s = static_cast<float>(pm.width);
        // On a 128 px badge the glyph fills a square of about 72 px from row 13 to row 84, leaving
        // the space below for the label centred at row 102.
        art::PaintInto(pm, glyph, {0.22f * s, 0.1f * s, 0.56f * s, 0.56f * s}, true, Color::White());
        DrawLabel(pm, Initials(name), static_cast<int>(s * 0.24f), {0.5f * s, 0.8f * s});
    });
}

// Runs once, on the library's first use. Calling it again would replace whatever generators had
// since been registered for these prefixes.
void RegisterBuiltinSpriteGenerators() {
    SpriteLibrary::RegisterGenerator("Shape/", MakeShape);
    SpriteLibrary::RegisterGenerator("Panel/", [](std::string_view n) { return PanelOf(After(n, "Panel/"), std::nullopt); });
    SpriteLibrary::RegisterGenerator("Rarity/", MakeRarity);
    SpriteLibrary::RegisterGenerator("Icon/", [](std::string_view n) { return MakeIcon(n, "Icon/", false); });
    SpriteLibrary::RegisterGenerator("Glyph/", [](std::string_view n) { return MakeIcon(n, "Glyph/", true); });
    SpriteLibrary::RegisterGenerator("Badge/", MakeBadgeSprite);
    SpriteLibrary::RegisterGenerator("Skill_", MakeBadgeSprite);
}

}  // namespace engine
