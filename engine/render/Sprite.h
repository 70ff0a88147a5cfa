#pragma once
// Sprites are drawn from code: a generator makes the pixels for a name the first time it is
// asked for, and the library keeps the result. Renderers turn pixels into textures on demand.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

struct Sprite {
    std::string name;
    std::shared_ptr<const Pixmap> pixels;
    Vec2 pivot{0.5f, 0.5f};     // 0..1 of the size, from the bottom left
    float pixelsPerUnit = 100;  // world size = pixel size / pixelsPerUnit
    // Nine-slice borders in pixels (left, bottom, right, top); all zero for a plain sprite.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    uint64_t id = 0;  // unique per sprite, the renderers' texture cache key

    int width() const { return pixels ? pixels->width : 0; }
    int height() const { return pixels ? pixels->height : 0; }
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
    static const Sprite& Get(std::string_view name);
    static const Sprite* Find(std::string_view name);  // null when unknown, without logging
    static bool IsPlaceholder(const Sprite& sprite);
    static const Sprite& White();  // a plain white square, for flat fills
    static void Clear();           // drops generated sprites (not generators)
    static uint64_t NextId();
};

}  // namespace engine
