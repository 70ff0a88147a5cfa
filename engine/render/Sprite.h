#pragma once
// Sprites are drawn from code: a generator makes the sprite for a name the first time it is
// asked for, and the library keeps the result. A generated sprite knows its size at once and
// paints its pixels only when something needs them (SpritePixels): a renderer drawing it, or a
// generator deriving another picture from it. The headless game, which draws nothing, paints
// nothing. Renderers turn pixels into textures on demand.
//
// Sprite names that come with the engine (the part after the prefix ignores case, spaces,
// '_' and '-': "Icon/Arrow_Left" is "Icon/arrowleft"):
//
//   Shape/<shape>       white, 128 px, 1 world unit (pixelsPerUnit 128), anti-aliased; tint
//                       them. Circle, Square, RoundedSquare, Triangle, Diamond, Star, Heart,
//                       Ring, Hexagon, Capsule; GradientV (opaque top to clear bottom),
//                       GradientH (opaque left to clear right), GradientRadial (soft round
//                       glow; also Glow, SoftCircle; the particles' default).
//   Panel/<style>       48 px nine-slice panels with rounded corners and 16 px borders (draw
//                       with SpriteDraw::nineSlice): plain (white), bordered (white, dark edge),
//                       dark, light (parchment), button and buttonpressed (white with shading:
//                       tint them), outline (the edge only), shadow (soft, for under panels).
//   Rarity/<rarity>/Panel, Rarity/<rarity>/Frame   nine-slice, in the rarity's colour
//   Rarity/<rarity>/Gem                            a 128 px faceted gem
//                       rarities: common, uncommon, rare, epic, set, legendary
//                       (RarityColor in SpriteGenerators.h gives the colours).
//   Icon/<name>         128 px coloured glyph icons with a dark edge: coin, ruby, gem, key,
//                       heart, sword, shield, bow, potion, skull, star, lock, arrowleft,
//                       arrowright, arrowup, arrowdown, close, check, gear, chest, scroll, crown,
//                       trophy, lightning, flame, snowflake, clock, plus, minus, question,
//                       exclamation, card. Aliases: gold, coins, health, hp, settings, cog,
//                       time, timer, x, cross, tick, ok, fire, ice, frost, bolt, death, cup,
//                       treasure, quest, left, right, up, down, add, remove, help, warning,
//                       alert, diamond, crystal. IconNames() lists them.
//   Glyph/<name>        the same icons as white masks (shading kept as greys) for tinting.
//   Badge/<anything>, Skill_<anything>
//                       a distinct badge for any name: a colour and an icon picked by the
//                       name's hash, with its initials ("Skill_DoubleStrike" shows "DS"), so
//                       every skill icon draws something. More prefixes can use it:
//                       SpriteLibrary::RegisterGenerator("EnemyBuff_", MakeBadgeSprite).
//   White()             a plain white square for flat fills.
//
// Any other name (or an unknown shape, style, rarity or icon) draws a magenta and black
// checker and is logged once per name. Game code adds its own generators for its own prefixes
// (the character rig registers its parts), or Register()s finished sprites.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Straight (not premultiplied) RGBA, 8 bits per channel, rows top to bottom.
struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4

    Pixmap() = default;
    Pixmap(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0) {}
    Color32 At(int x, int y) const;
    void Set(int x, int y, Color32 c);
};

// A sprite's pixels: either a finished picture, or a size and a painter run the first time the
// pixels are read (through *, -> or Get; never by width, height or a test for emptiness).
// Copies share the picture, painted once. Main thread only, like all drawing.
class SpritePixels {
public:
    // Paints into a clear width x height picture.
    using Painter = std::function<void(Pixmap&)>;

    SpritePixels() = default;
    SpritePixels(std::nullptr_t) {}  // NOLINT: no pixels
    template <class P>
        requires std::is_convertible_v<P*, const Pixmap*>
    SpritePixels(std::shared_ptr<P> painted) : painted_(std::move(painted)) {}  // NOLINT: a picture converts
    SpritePixels(int width, int height, Painter paint);

    explicit operator bool() const { return painted_ || lazy_; }
    int width() const;
    int height() const;
    // Whether the pixels exist yet (tests, and code that must not paint).
    bool IsPainted() const;
    // The picture, painted now if it was not: null only when there are no pixels.
    const std::shared_ptr<const Pixmap>& Get() const;
    const Pixmap& operator*() const { return *Get(); }
    const Pixmap* operator->() const { return Get().get(); }
    // The same pixels: the same painter's picture, or the same finished picture.
    bool operator==(const SpritePixels& other) const;
    bool operator==(std::nullptr_t) const { return !*this; }

    // Pictures painted by painters so far in this process.
    static uint64_t PaintCount();

private:
    struct Lazy;
    std::shared_ptr<const Pixmap> painted_;
    std::shared_ptr<Lazy> lazy_;
};

struct Sprite {
    std::string name;
    SpritePixels pixels;
    Vec2 pivot{0.5f, 0.5f};     // 0..1 of the size, from the bottom left
    float pixelsPerUnit = 100;  // world size = pixel size / pixelsPerUnit
    // Nine-slice borders in pixels (left, bottom, right, top); all zero for a plain sprite.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    uint64_t id = 0;  // unique per sprite, the renderers' texture cache key

    int width() const { return pixels.width(); }
    int height() const { return pixels.height(); }
    bool HasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
    Vec2 WorldSize() const { return {width() / pixelsPerUnit, height() / pixelsPerUnit}; }
};

class SpriteLibrary {
public:
    // Makes a sprite for a name, or nothing when the generator does not know it.
    using Generator = std::function<std::optional<Sprite>(std::string_view name)>;

    // Names starting with `prefix` go to this generator (the longest matching prefix wins).
    static void RegisterGenerator(const std::string& prefix, Generator generator);
    static void Register(Sprite sprite);
    // The sprite for a name; an unknown name answers a visible placeholder and is logged once.
    // The reference stays valid until Clear() (or a Register of the same name); keep a copy of
    // the Sprite (cheap: the pixels are shared) to hold it longer.
    static const Sprite& Get(std::string_view name);
    static const Sprite* Find(std::string_view name);  // null when unknown, without logging
    static bool IsPlaceholder(const Sprite& sprite);
    static const Sprite& White();  // a plain white square, for flat fills
    static void Clear();           // drops generated sprites (not generators)
    static uint64_t NextId();
};

}  // namespace engine
