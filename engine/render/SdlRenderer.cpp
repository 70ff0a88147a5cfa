/*
 * Draws frames of fills, sprites, triangles, text and lines, either through SDL's renderer into a
 * window or with the engine's own rasteriser into a canvas. Drawing calls are recorded as commands
 * between BeginFrame and EndFrame in both modes; with SDL they are also drawn at once, while the
 * raster mode draws the whole record in EndFrame. The finished record is kept, so a screenshot can
 * replay it at another scale on a temporary off-screen renderer. Textures, rendered text and
 * resampled sprites are cached between frames, and sprite textures unused for long are dropped at
 * intervals.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Png.h"
#include "engine/render/Raster.h"

namespace engine {
namespace {

// GL_RENDERER of the current OpenGL context, through SDL's loader (no GL headers needed).
std::string GlRendererString() {
    using GetString = const unsigned char* (*)(unsigned int);
    // glGetString needs a current OpenGL context, so without one the answer is an empty string,
    // which DrawsInSoftware matches against none of its driver names.
    if (!SDL_GL_GetCurrentContext()) return {};
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString(kGlRenderer);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

SDL_Color ToSdl(const Color& c) {
    Color32 b = Color32::FromColor(c);
    return {b.r, b.g, b.b, b.a};
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3. Edges and sizes go through this one
// rule, so that values computed in different places agree on the pixel.
int Round(float v) { return static_cast<int>(std::lround(v)); }

// Counter-clockwise as seen on screen (y down).
Vec2 Turn(Vec2 v, float degrees) {
    // With y pointing down, the usual rotation formula has its sine signs swapped. Turning (1, 0)
    // by 90 degrees gives (0, -1), which points up on screen.
    float r = degrees * mathf::kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

// The part of a sprite that a recorded command still needs when it is drawn later, at EndFrame or
// in a replay, when the caller's Sprite may have changed or gone. The id finds the texture in the
// cache, the pixels make it when it is not there.
struct SpriteRef {
    SpritePixels pixels;  // painted when the frame is drawn
    uint64_t id = 0;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
};

// One flat record for all kinds of drawing; which fields count depends on the kind. `first` and
// `count` are a range of vertices for Geometry and a range of bytes in the frame's text for Text.
// `a` is the top left corner of a text or the start of a line. Positions and sizes stay in logical
// pixels, so the same command can be drawn at any scale.
struct Command {
    enum Kind : uint8_t { Fill, SpriteDrawing, Geometry, Text, Line, Push, Pop } kind = Fill;
    Rect rect;
    Color color;
    SpriteDraw options;
    // Index into the frame's sprites; -1 means no sprite, which Geometry draws flat.
    int sprite = -1;
    uint32_t first = 0, count = 0, firstIndex = 0, indexCount = 0;
    Vec2 a, b;
    float width = 1.0f;
    int fontSize = 0;
    FontStyle style;

    static Command Of(Kind k) {
        Command c;
        c.kind = k;
        return c;
    }
};

// One frame as draw commands, kept so it can be drawn again at another scale.
struct FrameRecord {
    Color clear;
    bool complete = false;
    std::vector<Command> commands;
    std::vector<SpriteRef> sprites;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::string text;

    // Clearing a vector keeps its memory, so once the frames have reached their usual size,
    // recording allocates little.
    void Reset(const Color& c) {
        clear = c;
        complete = false;
        commands.clear();
        sprites.clear();
        vertices.clear();
        indices.clear();
        text.clear();
    }
    // Adds an entry per call, also for a sprite already in the list; the index returned holds
    // until Reset.
    int AddSprite(const Sprite& s) {
        sprites.push_back({s.pixels, s.id, s.borderLeft, s.borderBottom, s.borderRight, s.borderTop});
        return static_cast<int>(sprites.size()) - 1;
    }
};

// The same key as TextKey without owning the text. Lookups use this form, so finding a text
// already in the cache does not build a string.
struct TextKeyView {
    int size;
    int style;
    std::string_view text;
};
struct TextKey {
    int size;
    int style;
    std::string text;
};
// `is_transparent` here and in TextEq lets the map search with a TextKeyView although it stores
// TextKey. Both forms must hash alike for equal text, which is why the owning key is hashed
// through the view.
struct TextHash {
    using is_transparent = void;
    size_t operator()(const TextKeyView& k) const {
        return std::hash<std::string_view>{}(k.text) ^ (static_cast<size_t>(k.size) * 0x9E3779B97F4A7C15ull) ^
               static_cast<size_t>(k.style);
    }
    size_t operator()(const TextKey& k) const { return (*this)(TextKeyView{k.size, k.style, k.text}); }
};
struct TextEq {
    using is_transparent = void;
    static TextKeyView V(const TextKey& k) { return {k.size, k.style, k.text}; }
    static TextKeyView V(const TextKeyView& k) { return k; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        TextKeyView x = V(a), y = V(b);
        return x.size == y.size && x.style == y.style && x.text == y.text;
    }
};
// One rendered piece of text, white, at output size. Either the texture or the mask is filled,
// depending on the mode. The key is repeated here so that an entry dropped from the end of the
// list can also be found in the index.
struct TextEntry {
    TextKey key;
    SDL_Texture* texture = nullptr;  // window
    std::vector<uint8_t> mask;       // off-screen: coverage, width * height
    int width = 0;
    int height = 0;
};

// A sprite as drawn at one pixel size (off-screen): resampled once, then copied 1:1.
struct SizedKey {
    uint64_t texture;  // Texture::serial: new pixels under the same sprite id make new sizes
    int sx, sy, sw, sh;  // source part, sixteenths of a pixel
    int w, h;
    int nine;  // 0: plain; else the border scale in thousandths
    bool operator==(const SizedKey&) const = default;
};
struct SizedHash {
    size_t operator()(const SizedKey& k) const {
        uint64_t h = k.texture * 0x9E3779B97F4A7C15ull;
        // Each field is mixed in before a multiplication, so the order matters and 20 x 30 does
        // not hash like 30 x 20 by design.
        for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h, k.nine}) h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
        return static_cast<size_t>(h);
    }
};
struct SizedEntry {
    SizedKey key;
    raster::Image image;
    raster::Runs runs;
    // What the entry holds, bookkeeping included, so many tiny entries still count.
    size_t Bytes() const { return image.Bytes() + runs.Bytes() + 160; }
};

// Bold is 1, italic is 2 and both together are 3, so every style has its own number in the text
// key.
int StyleBits(FontStyle s) { return (s.bold ? 1 : 0) | (s.italic ? 2 : 0); }

// Straight alpha is filtered with the colour of transparent pixels, so those take the colour of
// their visible neighbours: edges of scaled sprites do not go dark.
std::vector<uint32_t> ToArgbWithBleed(const Pixmap& pm) {
    const int w = pm.width, h = pm.height;
    std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    const uint8_t* px = pm.rgba.data();
    auto at = [&](int x, int y) { return px + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = at(x, y);
            uint32_t r = p[0], g = p[1], b = p[2], a = p[3];
            // Only fully transparent pixels change colour, and their alpha stays 0, so they remain
            // invisible. The average is taken over the visible ones among the 3 x 3 pixels around:
            // one with red 255 and one with red 0 give 127. Reading goes to the source and not to
            // `out`, so colour spreads by exactly one pixel.
            if (a == 0) {
                uint32_t sr = 0, sg = 0, sb = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const uint8_t* q = at(nx, ny);
                        if (q[3] == 0) continue;
                        sr += q[0];
                        sg += q[1];
                        sb += q[2];
                        ++n;
                    }
                // Without a visible neighbour the pixel keeps the colour it had; this also avoids
                // dividing by zero.
                if (n) r = sr / n, g = sg / n, b = sb / n;
            }
            // Packed as alpha, red, green, blue from the highest byte down, the layout of
            // SDL_PIXELFORMAT_ARGB8888. Opaque (255, 128, 0) becomes 0xFFFF8000.
            out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return out;
}

}  // namespace

// The smaller of the two ratios makes the whole logical screen fit, and the space left over is
// split evenly between both sides. An output of 1920 x 1200 gives min(1.5, 1.667) = 1.5 and an
// offset of (0, 60). An output without area gives the default Letterbox and avoids a scale of
// zero.
Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
    Letterbox box;
    if (outputWidth <= 0 || outputHeight <= 0) return box;
    box.scale = std::min(outputWidth / Renderer::kLogicalWidth, outputHeight / Renderer::kLogicalHeight);
    box.offset = {(outputWidth - Renderer::kLogicalWidth * box.scale) * 0.5f,
                  (outputHeight - Renderer::kLogicalHeight * box.scale) * 0.5f};
    return box;
}

// The state behind all drawing calls. `soft` selects the mode, and `window` tells a raster window
// from a true off-screen canvas. `box` maps logical to output pixels and must be up to date before
// anything is placed; `viewport` and `clips` are in output pixels. In the raster mode `clips` is
// used only while Execute runs, because recording merely counts the depth.
struct SdlRenderer::Impl {
    // Window: SDL's renderer draws into the window. Off-screen: our rasteriser draws into
    // `canvas`, much faster than SDL's software renderer and needing no video driver.
    SDL_Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;  // not owned
    bool soft = false;
    raster::Image canvas;
    // The scale the canvas is drawn at; CaptureLastFrame compares with it to see whether the
    // canvas can be copied as it is.
    float fixedScale = 1.0f;
    // In the raster mode the offset is zero even in a window, since the canvas holds the picture
    // without its bars.
    Letterbox box;
    int outW = 0, outH = 0;

    bool inFrame = false;
    int calls = 0, lastCalls = 0;
    // Counts finished frames; the textures' `lastUsed` is measured against it.
    uint64_t frame = 0;
    // Every box is already cut to the one below it, so the last one alone is the clip in force.
    std::vector<raster::Box> clips;
    // The clip when none is pushed: the letterboxed picture with SDL, the whole canvas in the
    // raster mode, and just the current band while Execute draws.
    raster::Box viewport;
    // This and the two flags after it keep a fault that returns every frame from filling the log.
    bool warnedClipBalance = false;
    bool warnedIndices = false;
    bool warnedSurface = false;

    struct Texture {
        // Weak, so the cache does not keep pixels alive. It also shows when the sprite's pixmap
        // has been replaced or is gone.
        std::weak_ptr<const Pixmap> source;
        uint64_t serial = 0;  // unique per texture made, the sized images' key
        uint64_t lastUsed = 0;
        SDL_Texture* texture = nullptr;    // window
        std::vector<raster::Image> levels;  // off-screen: the image, then halves of it
        std::optional<raster::Runs> runs;   // off-screen: of the image, once drawn at its size
    };
    std::unordered_map<uint64_t, Texture> textures;
    // Most recently used first. List iterators survive moves within the list and changes to other
    // entries, so the index can hold them.
    std::list<TextEntry> lru;
    std::unordered_map<TextKey, std::list<TextEntry>::iterator, TextHash, TextEq> textIndex;
    // Counted in entries, not in bytes.
    size_t textCapacity = 1024;

    // Ordered like the text list, with the latest use in front, but limited by bytes.
    std::list<SizedEntry> sized;
    std::unordered_map<SizedKey, std::list<SizedEntry>::iterator, SizedHash> sizedIndex;
    size_t sizedBytes = 0;
    // 64 MiB. TrimSized lets a single image exceed it.
    size_t sizedBudget = 64u << 20;
    // Runs pay off on big images (backgrounds, panels), whose rows would otherwise stream from
    // memory; small ones stay in the processor's cache and copy as fast pixel by pixel.
    static constexpr size_t kRunsWorthIt = 256 * 256;
    // Goes up for each texture made and is not reused, so a sized image cannot be taken for one
    // made from other pixels.
    uint64_t textureSerial = 0;

    // Drawing calls fill `recording`; EndFrame swaps it into `last`, which stays whole for
    // screenshots while the next frame is recorded.
    FrameRecord recording, last;
    // Work buffers for SDL_RenderGeometry, kept to save an allocation per call. A call fills them
    // anew, so nothing may rely on their contents afterwards.
    std::vector<SDL_Vertex> sdlVertices;
    std::vector<int> sdlIndices;

    // Textures go first, because SDL_DestroyRenderer frees the textures that belong to it and
    // their pointers would then be stale. The window is left to its owner.
    ~Impl() {
        for (auto& [id, t] : textures)
            if (t.texture) SDL_DestroyTexture(t.texture);
        for (auto& e : lru)
            if (e.texture) SDL_DestroyTexture(e.texture);
        if (renderer) SDL_DestroyRenderer(renderer);
    }

    // Logical to output pixels: with scale 1.5 and a vertical offset of 60, y = 100 lands at 210.
    float X(float x) const { return box.offset.x + x * box.scale; }
    float Y(float y) const { return box.offset.y + y * box.scale; }
    SDL_FPoint P(Vec2 p) const { return {X(p.x), Y(p.y)}; }
    // Whole output pixels, so neighbouring fills meet without seams or overlaps.
    raster::Box PixelBox(const Rect& r) const {
        // The edges are rounded, not the size, so widths may differ by a pixel while neighbours
        // share an edge. At scale 1.5 a rectangle from 1 to 2 covers pixels 2 to 3 and its
        // neighbour from 2 to 3 covers 3 to 5. The min and max below put negative sizes in order.
        int x0 = Round(X(r.x)), y0 = Round(Y(r.y)), x1 = Round(X(r.XMax())), y1 = Round(Y(r.YMax()));
        return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
    }
    const raster::Box& Clip() const { return clips.empty() ? viewport : clips.back(); }
    bool ClippedAway() const { return Clip().Empty(); }

    void ApplyClip() {
        // The raster functions take the clip as an argument, so only SDL has to be told.
        if (soft) return;
        const raster::Box& c = Clip();
        SDL_Rect r{c.x0, c.y0, std::max(0, c.x1 - c.x0), std::max(0, c.y1 - c.y0)};
        SDL_RenderSetClipRect(renderer, &r);
    }

    Texture* TextureFor(const Sprite& sprite) { return TextureFor(sprite.id, sprite.pixels, sprite.name); }
    // A sprite's texture; drawing it is what paints a sprite drawn from code.
    Texture* TextureFor(uint64_t id, const SpritePixels& lazy, std::string_view name = {}) {
        // The size is checked before Get, so a sprite without area is turned away without asking
        // for its pixels.
        if (!lazy || lazy.width() <= 0 || lazy.height() <= 0) return nullptr;
        const std::shared_ptr<const Pixmap>& pixels = lazy.Get();
        if (!pixels || pixels->width <= 0 || pixels->height <= 0) return nullptr;
        auto it = textures.find(id);
        // The id alone is not enough: the entry counts only while its source is still the very
        // pixmap the sprite has now. An expired source locks to null and so never matches.
        if (it != textures.end() && it->second.source.lock() == pixels) {
            it->second.lastUsed = frame;
            return &it->second;
        }
        if (it != textures.end()) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            // The serial is copied before the erase, because the sized images made from the old
            // pixels are dropped by it afterwards.
            const uint64_t serial = it->second.serial;
            textures.erase(it);
            DropTextures(std::span(&serial, 1));
        }
        const Pixmap& pm = *pixels;
        Texture t;
        t.source = pixels;
        t.serial = ++textureSerial;
        t.lastUsed = frame;
        // The raster mode starts with the full image; Level adds the smaller ones when triangles
        // ask for them.
        if (soft) {
            t.levels.push_back(raster::FromPixmap(pm));
        } else {
            t.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pm.width, pm.height);
            // Nothing is stored on failure, so the next draw of the sprite tries again.
            if (!t.texture) {
                Log::Error("Could not make a texture for sprite '" + std::string(name) + "': " + SDL_GetError());
                return nullptr;
            }
            // SDL filters straight alpha here, so transparent pixels need a sensible colour first.
            // Rows are packed, four bytes to a pixel.
            std::vector<uint32_t> argb = ToArgbWithBleed(pm);
            SDL_UpdateTexture(t.texture, nullptr, argb.data(), pm.width * 4);
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
        }
        // The pointer stays good when the map grows, since unordered_map does not move its
        // elements, but not after the entry is replaced or evicted.
        return &(textures[id] = std::move(t));
    }

    // Raster window: the canvas is the letterboxed picture at the window's pixel size.
    void FitRasterWindow() {
        // Called at creation and at each BeginFrame, so a resized window takes effect with the
        // next frame. The sizes are raised to at least 1, which keeps the scale above zero for a
        // window without area.
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window, &w, &h);
        const Letterbox fit = Letterbox::Fit(std::max(1, w), std::max(1, h));
        const int cw = std::max(1, Round(kLogicalWidth * fit.scale)), ch = std::max(1, Round(kLogicalHeight * fit.scale));
        // The canvas is made anew only when its size changes. A 1920 x 1200 window gets a canvas
        // of 1920 x 1080; the bars are left to PresentRaster.
        if (cw != outW || ch != outH) {
            outW = cw;
            outH = ch;
            canvas = raster::Image(outW, outH);
        }
        fixedScale = fit.scale;
        box = {fit.scale, {0, 0}};
        viewport = {0, 0, outW, outH};
    }

    // Raster window: the finished canvas to the window, centred, the bars black; one copy.
    void PresentRaster() {
        // Asked for each frame, because SDL invalidates the surface when the window is resized.
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface) {
            if (!warnedSurface) Log::Error(std::string("Could not draw into the window: ") + SDL_GetError());
            warnedSurface = true;
            return;
        }
        // Centres the canvas, and cuts it where the surface is smaller. For a 1920 x 1080 canvas
        // on a 1920 x 1200 surface, y is 60 and h is 1080, so the top and bottom bars are 60 rows
        // each and the side bars have no width.
        const int x = std::max(0, (surface->w - outW) / 2), y = std::max(0, (surface->h - outH) / 2);
        const int w = std::min(outW, surface->w - x), h = std::min(outH, surface->h - y);
        const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
        const SDL_Rect bars[4] = {{0, 0, surface->w, y},
                                  {0, y + h, surface->w, surface->h - y - h},
                                  {0, y, x, h},
                                  {x + w, y, surface->w - x - w, h}};
        for (const SDL_Rect& bar : bars)
            if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
        if (w > 0 && h > 0) {
            // Some surfaces give access to their pixels only while locked, so the address is
            // worked out after this.
            if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
            auto* dst = static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch) +
                        static_cast<size_t>(x) * surface->format->BytesPerPixel;
            // The frame is opaque (drawn over an opaque clear), so premultiplied is plain ARGB.
            SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, canvas.px.data(), outW * 4, surface->format->format, dst,
                              surface->pitch);
            if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        }
        SDL_UpdateWindowSurface(window);
    }

    // Off-screen: the texture at about `texelsPerPixel` times smaller, for sampling triangles.
    const raster::Image& Level(Texture& t, float texelsPerPixel) {
        // Each level halves the size, so the base 2 logarithm picks it: 5 texels per pixel gives
        // 2.32, rounded down to level 2, a quarter of the width. At one texel per pixel or less
        // the full image is used.
        int want = texelsPerPixel > 1.0f ? static_cast<int>(std::floor(std::log2(texelsPerPixel))) : 0;
        want = std::min(want, 8);
        // Levels are made on first need, each from the one before. Resample finishes before
        // push_back can move the vector, so `prev` is still valid while it is read.
        while (static_cast<int>(t.levels.size()) <= want) {
            const raster::Image& prev = t.levels.back();
            if (prev.width <= 1 && prev.height <= 1) break;
            int w = std::max(1, prev.width / 2), h = std::max(1, prev.height / 2);
            t.levels.push_back(raster::Resample(prev, 0, 0, static_cast<float>(prev.width), static_cast<float>(prev.height), w, h));
        }
        // A small texture can run out of levels before `want`: 64 x 64 ends at 1 x 1 with level 6,
        // and that one is then taken.
        return t.levels[static_cast<size_t>(std::min<int>(want, static_cast<int>(t.levels.size()) - 1))];
    }

    // A texture going away takes its sized images with it (in one sweep for many textures).
    void DropTextures(std::span<const uint64_t> serials) {
        if (serials.empty()) return;
        // With a set, one walk through the list serves any number of textures.
        std::unordered_set<uint64_t> gone(serials.begin(), serials.end());
        for (auto it = sized.begin(); it != sized.end();) {
            if (!gone.contains(it->key.texture)) {
                ++it;
                continue;
            }
            // The size and the key are read from the entry, so the total and the index must be
            // updated before the entry is erased.
            sizedBytes -= it->Bytes();
            sizedIndex.erase(it->key);
            it = sized.erase(it);
        }
    }

    // Drops the images unused for longest until the budget is met. The front one is always kept,
    // even if it alone is over the budget, because Sized calls this just before returning it.
    void TrimSized() {
        while (sizedBytes > sizedBudget && sized.size() > 1) {
            sizedBytes -= sized.back().Bytes();
            sizedIndex.erase(sized.back().key);
            sized.pop_back();
        }
    }

    // Off-screen: the sprite's part (uv) or its nine-slice made at w x h pixels, cached.
    const SizedEntry* Sized(const SpriteRef& sprite, Texture& t, const Rect& uv, int w, int h, float nineScale) {
        const float tw = static_cast<float>(sprite.pixels->width), th = static_cast<float>(sprite.pixels->height);
        // Rounding to sixteenths makes parts that differ by less share one image. For a nine-slice
        // the last field is at least 1, so a tiny border scale is not mistaken for the plain case,
        // which is 0.
        SizedKey key{t.serial, Round(uv.x * tw * 16), Round(uv.y * th * 16), Round(uv.width * tw * 16),
                     Round(uv.height * th * 16), w, h, nineScale > 0 ? std::max(1, Round(nineScale * 1000)) : 0};
        // A hit moves to the front, which protects it from TrimSized; the iterator in the index
        // stays valid through the splice.
        if (auto it = sizedIndex.find(key); it != sizedIndex.end()) {
            sized.splice(sized.begin(), sized, it->second);
            return &*it->second;
        }
        const raster::Image& src = t.levels.front();
        raster::Image img;
        if (nineScale > 0) {
            img = NineSliceImage(sprite, src, w, h, nineScale);
        } else {
            img = raster::Resample(src, uv.x * tw, uv.y * th, uv.width * tw, uv.height * th, w, h);
        }
        // Found once with the image, since both FindHiddenRows and the run copy need them on each
        // later frame.
        raster::Runs runs = raster::FindRuns(img);
        sized.push_front({key, std::move(img), std::move(runs)});
        sizedIndex.emplace(key, sized.begin());
        sizedBytes += sized.front().Bytes();
        // Trimming comes after the insertion, so the new entry is at the front and survives. The
        // pointer returned is meant for use at once: a later call may drop the entry.
        TrimSized();
        return &sized.front();
    }

    // Builds the image from a 3 x 3 grid of pieces, each resampled on its own. `k` is the number
    // of output pixels per sprite pixel in the borders.
    static raster::Image NineSliceImage(const SpriteRef& sprite, const raster::Image& src, int w, int h, float k) {
        const float tw = static_cast<float>(src.width), th = static_cast<float>(src.height);
        const float L = sprite.borderLeft, R = sprite.borderRight, T = sprite.borderTop, B = sprite.borderBottom;
        float dl = L * k, dr = R * k, dt = T * k, db = B * k;
        // Borders wider than the whole image shrink in proportion: 20 and 40 in a width of 30 are
        // multiplied by 0.5 and become 10 and 20. The second test keeps zero borders out of the
        // division.
        if (dl + dr > static_cast<float>(w) && dl + dr > 0) {
            float f = static_cast<float>(w) / (dl + dr);
            dl *= f;
            dr *= f;
        }
        if (dt + db > static_cast<float>(h) && dt + db > 0) {
            float f = static_cast<float>(h) / (dt + db);
            dt *= f;
            db *= f;
        }
        // Cuts in the output, with the matching cuts in the source below. Borders of 10 at k = 1.5
        // in a width of 100 give 0, 15, 85, 100.
        const int xs[4] = {0, Round(dl), w - Round(dr), w};
        const int ys[4] = {0, Round(dt), h - Round(db), h};
        const float us[4] = {0, L, tw - R, tw};
        const float vs[4] = {0, T, th - B, th};
        raster::Image out(w, h);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                int pw = xs[i + 1] - xs[i], ph = ys[j + 1] - ys[j];
                float sw = us[i + 1] - us[i], sh = vs[j + 1] - vs[j];
                // Missing borders give empty pieces. Rounding can also make the cuts cross by a
                // pixel: 2.5 and 2.5 in a width of 5 give cuts at 3 and 2, and the middle piece is
                // left out.
                if (pw <= 0 || ph <= 0 || sw <= 0 || sh <= 0) continue;
                raster::Image piece = raster::Resample(src, us[i], vs[j], sw, sh, pw, ph);
                for (int y = 0; y < ph; ++y) std::copy(piece.Row(y), piece.Row(y) + pw, out.Row(ys[j] + y) + xs[i]);
            }
        return out;
    }

    // Finds or renders a text for the given font size, which is the size in output pixels. The
    // pointer returned holds until the entry is evicted by later new texts.
    const TextEntry* TextFor(int size, FontStyle style, std::string_view utf8, TTF_Font* font) {
        TextKeyView view{size, StyleBits(style), utf8};
        if (auto it = textIndex.find(view); it != textIndex.end()) {
            lru.splice(lru.begin(), lru, it->second);
            return &*it->second;
        }
        // SDL_ttf wants a string ending in zero, which a view does not promise; the copy then
        // becomes the key.
        std::string text(utf8);
        // Rendered in white, so one entry serves every colour: the tint is applied when it is
        // drawn.
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        TextEntry e{TextKey{size, StyleBits(style), std::move(text)}, nullptr, {}, s->w, s->h};
        if (soft) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                e.mask.resize(static_cast<size_t>(e.width) * static_cast<size_t>(e.height));
                SDL_LockSurface(argb);
                for (int y = 0; y < e.height; ++y) {
                    // Rows of the surface may be padded, so each is found through the pitch, while
                    // the mask is packed without gaps. Only the alpha is kept, as it holds the
                    // coverage of the glyphs.
                    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
                    for (int x = 0; x < e.width; ++x)
                        e.mask[static_cast<size_t>(y) * static_cast<size_t>(e.width) + static_cast<size_t>(x)] =
                            static_cast<uint8_t>(row[x] >> 24);
                }
                SDL_UnlockSurface(argb);
                SDL_FreeSurface(argb);
            }
        } else {
            e.texture = SDL_CreateTextureFromSurface(renderer, s);
            if (e.texture) SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
        SDL_FreeSurface(s);
        // A text that yielded neither form is not cached, so the next draw tries again.
        if (!e.texture && e.mask.empty()) return nullptr;
        lru.push_front(std::move(e));
        textIndex.emplace(lru.front().key, lru.begin());
        // The capacity is at least 1, so the entry just added at the front is never the one
        // dropped. As in the other caches, the index entry goes before the list entry that holds
        // its key.
        while (lru.size() > textCapacity) {
            textIndex.erase(lru.back().key);
            if (lru.back().texture) SDL_DestroyTexture(lru.back().texture);
            lru.pop_back();
        }
        return &lru.front();
    }

    void EvictUnused() {
        std::vector<uint64_t> gone;
        for (auto it = textures.begin(); it != textures.end();) {
            // A texture goes when its pixmap no longer exists, or when it was not drawn for more
            // than 1800 frames, which is 30 seconds at 60 frames a second.
            if (it->second.source.expired() || frame - it->second.lastUsed > 1800) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                gone.push_back(it->second.serial);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        // The sized images of all dropped textures are removed in one pass; they could not be
        // found again, as their serials are not reused.
        DropTextures(gone);
    }

    // Draws from `sdlVertices`, which the caller must have filled. Without indices, SDL takes the
    // vertices three at a time.
    void Geometry(SDL_Texture* texture, int vertexCount, const int* indices, int indexCount) {
        if (texture) {
            // DrawSprite leaves its tint on the shared texture; here the colour comes from the
            // vertices, so the texture goes back to neutral.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(renderer, texture, sdlVertices.data(), vertexCount, indices, indexCount);
    }

    // Window: nine pieces, corners at their size (times borderScale), edges and middle stretched.
    void NineSlice(SDL_Texture* t, const Sprite& sprite, const Rect& dst, const SpriteDraw& o, SDL_Color tint) {
        const float tw = static_cast<float>(sprite.width()), th = static_cast<float>(sprite.height());
        float L = sprite.borderLeft, R = sprite.borderRight, T = sprite.borderTop, B = sprite.borderBottom;
        // Sizes are taken without sign, and the left and top edges below are the smaller ones, so
        // a rectangle with negative size covers the same area.
        float dw = std::fabs(dst.width) * box.scale, dh = std::fabs(dst.height) * box.scale;
        // Border thickness in output pixels: 10 sprite pixels with borderScale 2 on a window at
        // scale 1.5 are 30 wide.
        float k = o.borderScale * box.scale;
        float dl = L * k, dr = R * k, dt = T * k, db = B * k;
        // Keeps opposite borders from overlapping by shrinking both with the same factor, as
        // NineSliceImage does.
        if (dl + dr > dw && dl + dr > 0) {
            float f = dw / (dl + dr);
            dl *= f;
            dr *= f;
        }
        if (dt + db > dh && dt + db > 0) {
            float f = dh / (dt + db);
            dt *= f;
            db *= f;
        }
        const float x0 = X(std::min(dst.x, dst.x + dst.width)), y0 = Y(std::min(dst.y, dst.y + dst.height));
        const float xs[4] = {x0, x0 + dl, x0 + dw - dr, x0 + dw};
        const float ys[4] = {y0, y0 + dt, y0 + dh - db, y0 + dh};
        const float us[4] = {0, L / tw, (tw - R) / tw, 1};
        const float vs[4] = {0, T / th, (th - B) / th, 1};
        // Upright sprites are plain copies between whole pixels. The pieces share the rounded
        // cuts, so no gap shows between them. The tint is the one DrawSprite has already set on
        // the texture.
        if (o.rotation == 0.0f && !o.flipX && !o.flipY) {
            const int sx[4] = {0, Round(L), Round(tw - R), Round(tw)};
            const int sy[4] = {0, Round(T), Round(th - B), Round(th)};
            int ix[4], iy[4];
            for (int i = 0; i < 4; ++i) {
                ix[i] = Round(xs[i]);
                iy[i] = Round(ys[i]);
            }
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    SDL_Rect s{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
                    SDL_Rect d{ix[i], iy[j], ix[i + 1] - ix[i], iy[j + 1] - iy[j]};
                    if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
                    SDL_RenderCopy(renderer, t, &s, &d);
                }
            return;
        }
        // Turned or mirrored: the same grid as triangles.
        Vec2 pivot{x0 + o.pivot.x * dw, y0 + o.pivot.y * dh};
        sdlVertices.clear();
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                // The 16 grid points are turned one by one around the pivot, so neighbouring cells
                // still share their corners exactly.
                Vec2 p = pivot + Turn(Vec2{xs[i], ys[j]} - pivot, o.rotation);
                float u = o.flipX ? 1.0f - us[i] : us[i];
                float v = o.flipY ? 1.0f - vs[j] : vs[j];
                sdlVertices.push_back({{p.x, p.y}, tint, {u, v}});
            }
        sdlIndices.clear();
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                int a = j * 4 + i;
                // Two triangles per cell; a row of the grid has 4 points, so a + 4 is the point
                // below. Cell (1, 1) has a = 5 and gives 5, 6, 10 and 5, 10, 9.
                sdlIndices.insert(sdlIndices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
            }
        SDL_RenderGeometry(renderer, t, sdlVertices.data(), static_cast<int>(sdlVertices.size()), sdlIndices.data(),
                           static_cast<int>(sdlIndices.size()));
    }

    // Where and how an off-screen sprite lands: an image copied 1:1 into `box` (with its runs
    // when it has them), or an image turned into the parallelogram origin + u ax + v ay.
    struct Placement {
        const raster::Image* image = nullptr;
        const raster::Runs* runs = nullptr;  // for the whole image
        raster::Box box;
        int sx = 0, sy = 0;  // the part of `image` copied, from its top left
        bool flipX = false, flipY = false;
        bool turned = false;
        Vec2 origin, ax, ay;
    };

    // Resampled to its pixel size once, then copied (or turned) each frame.
    bool Place(const SpriteRef& sprite, Rect dst, SpriteDraw o, Placement& out) {
        // Goes through the cache each time, even when a sized image exists, and thereby marks the
        // texture as used in this frame.
        Texture* t = TextureFor(sprite.id, sprite.pixels);
        if (!t) return false;
        const bool nine = o.nineSlice && (sprite.borderLeft > 0 || sprite.borderBottom > 0 || sprite.borderRight > 0 ||
                                          sprite.borderTop > 0);
        // A negative size means mirrored: x = 100 with width -40 becomes x = 60 with width 40, and
        // the flip is toggled, so an explicit flip cancels it.
        if (dst.width < 0) {
            dst.x += dst.width;
            dst.width = -dst.width;
            o.flipX = !o.flipX;
        }
        if (dst.height < 0) {
            dst.y += dst.height;
            dst.height = -dst.height;
            o.flipY = !o.flipY;
        }
        out.flipX = o.flipX;
        out.flipY = o.flipY;
        // A nine-slice takes the whole sprite and ignores the uv part of the options.
        const Rect uv = nine ? Rect{0, 0, 1, 1} : o.uv;
        const float nineScale = nine ? o.borderScale * box.scale : 0.0f;
        // Full turns count as none, so 360 or -720 degrees also take the path of straight copies.
        if (std::fmod(o.rotation, 360.0f) == 0.0f) {
            raster::Box b = PixelBox(dst);
            int w = b.x1 - b.x0, h = b.y1 - b.y0;
            // Less than half a pixel can round to nothing; such a sprite is not drawn in this
            // frame.
            if (w <= 0 || h <= 0) return false;
            out.box = b;
            const raster::Image& base = t->levels.front();
            // The straight copy needs a source part that starts on a whole pixel and has just the
            // size of the target; otherwise the sprite goes through Sized.
            const float sx = uv.x * static_cast<float>(base.width), sy = uv.y * static_cast<float>(base.height);
            // Drawn at its own size: straight from the texture.
            if (!nine && w == Round(uv.width * static_cast<float>(base.width)) &&
                h == Round(uv.height * static_cast<float>(base.height)) && sx == std::floor(sx) && sy == std::floor(sy)) {
                out.image = &base;
                out.sx = static_cast<int>(sx);
                out.sy = static_cast<int>(sy);
                // Runs describe a whole image, so they are used only if all of it is drawn. They
                // are found once and stay with the texture. For a part of the image `runs` stays
                // null, which the callers must allow for.
                if (out.sx == 0 && out.sy == 0 && w == base.width && h == base.height) {
                    if (!t->runs) t->runs = raster::FindRuns(base);
                    out.runs = &*t->runs;
                }
                return true;
            }
            const SizedEntry* e = Sized(sprite, *t, uv, w, h, nineScale);
            out.image = &e->image;
            out.runs = &e->runs;
            return true;
        }
        const float fw = dst.width * box.scale, fh = dst.height * box.scale;
        // A turned image is resampled at its upright size first and turned afterwards, so a
        // spinning sprite needs one cached image and not one per angle.
        int w = std::max(1, Round(fw)), h = std::max(1, Round(fh));
        const SizedEntry* e = Sized(sprite, *t, uv, w, h, nineScale);
        out.image = &e->image;
        out.runs = &e->runs;
        out.turned = true;
        Vec2 origin{X(dst.x), Y(dst.y)};
        Vec2 pivot = origin + Vec2{o.pivot.x * fw, o.pivot.y * fh};
        // The two edges of the rectangle are turned as directions, its top left corner around the
        // pivot. Together they describe the parallelogram.
        out.ax = Turn({fw, 0}, o.rotation);
        out.ay = Turn({0, fh}, o.rotation);
        out.origin = pivot + Turn(origin - pivot, o.rotation);
        // Mirroring starts from the opposite edge and walks back: origin (0, 0) with ax (10, 0)
        // becomes origin (10, 0) with ax (-10, 0). The area covered stays the same.
        if (o.flipX) {
            out.origin += out.ax;
            out.ax = -out.ax;
        }
        if (o.flipY) {
            out.origin += out.ay;
            out.ay = -out.ay;
        }
        return true;
    }

    void SoftSprite(const SpriteRef& sprite, const Rect& dst, const Color& tint, const SpriteDraw& o) {
        Placement at;
        if (!Place(sprite, dst, o, at)) return;
        const uint32_t color = raster::Premultiply(tint);
        // Turned placements come from Sized, which supplies runs, so `runs` is set here.
        if (at.turned) {
            raster::BlitTransformed(canvas, Clip(), *at.image, at.origin, at.ax, at.ay, color, &at.runs->content);
        } else if (at.runs && at.image->px.size() >= kRunsWorthIt) {
            // Skips through the image by its runs. The whole image is copied here, so no source
            // part is passed; Place leaves `runs` null for parts, which take the plain copy below.
            raster::BlitRuns(canvas, Clip(), *at.image, *at.runs, at.box.x0, at.box.y0, color, at.flipX, at.flipY);
        } else {
            raster::Blit(canvas, Clip(), *at.image, at.sx, at.sy, at.box.x1 - at.box.x0, at.box.y1 - at.box.y0, at.box.x0,
                         at.box.y0, color, at.flipX, at.flipY);
        }
    }

    // Off-screen triangles. Axis-aligned quads of one colour (particles, image fills) take the
    // fast sprite path; the rest are rasterised.
    void SoftGeometry(const SpriteRef* sprite, std::span<const Vertex> v, std::span<const int> indices) {
        Texture* t = sprite ? TextureFor(sprite->id, sprite->pixels) : nullptr;
        // Without indices the vertices are used in their order.
        auto index = [&](size_t i) { return indices.empty() ? static_cast<int>(i) : indices[i]; };
        // An incomplete last triangle is left out: 8 vertices make 6 usable ones.
        const size_t count = indices.empty() ? v.size() - v.size() % 3 : indices.size() - indices.size() % 3;
        for (size_t i = 0; i < count;) {
            if (i + 6 <= count && TryQuad(sprite, t, v, index(i), index(i + 1), index(i + 2), index(i + 3),
                                          index(i + 4), index(i + 5))) {
                i += 6;
                continue;
            }
            SoftTriangle(t, v[static_cast<size_t>(index(i))], v[static_cast<size_t>(index(i + 1))],
                         v[static_cast<size_t>(index(i + 2))]);
            i += 3;
        }
    }

    bool TryQuad(const SpriteRef* sprite, Texture* t, std::span<const Vertex> v, int i0, int i1, int i2, int i3, int i4,
                 int i5) {
        // Two triangles a b c and a c d over one rectangle.
        if (i3 != i0 || i4 != i2) return false;
        const Vertex& a = v[static_cast<size_t>(i0)];
        const Vertex& b = v[static_cast<size_t>(i1)];
        const Vertex& c = v[static_cast<size_t>(i2)];
        const Vertex& d = v[static_cast<size_t>(i5)];
        // Only one tint can be handed to the sprite path, so all four colours must be exactly
        // equal.
        if (!(a.color == b.color && a.color == c.color && a.color == d.color)) return false;
        // a and c are opposite corners; b and d each share x with one of them and y with the
        // other, and u follows x, v follows y (no turn in the texture).
        auto corner = [&](const Vertex& p) {
            // For a = (0, 0) and c = (10, 10), the point (10, 0) passes with x from c and y from
            // a. Its uv has to follow the same corners, otherwise the texture is turned or skewed
            // and the triangles are drawn as such.
            bool xa = p.position.x == a.position.x && p.uv.x == a.uv.x;
            bool xc = p.position.x == c.position.x && p.uv.x == c.uv.x;
            bool ya = p.position.y == a.position.y && p.uv.y == a.uv.y;
            bool yc = p.position.y == c.position.y && p.uv.y == c.uv.y;
            return (xa && yc) || (xc && ya);
        };
        // If b and d were the same corner, the two triangles would cover the same half and not a
        // rectangle.
        if (!corner(b) || !corner(d) || (b.position == d.position)) return false;
        float x0 = std::min(a.position.x, c.position.x), x1 = std::max(a.position.x, c.position.x);
        float y0 = std::min(a.position.y, c.position.y), y1 = std::max(a.position.y, c.position.y);
        // The uv at the left, top corner decides mirroring.
        bool flipX = (a.position.x < c.position.x) != (a.uv.x < c.uv.x);
        bool flipY = (a.position.y < c.position.y) != (a.uv.y < c.uv.y);
        Rect uv{std::min(a.uv.x, c.uv.x), std::min(a.uv.y, c.uv.y), std::fabs(c.uv.x - a.uv.x), std::fabs(c.uv.y - a.uv.y)};
        Rect dst{(x0 - box.offset.x) / box.scale, (y0 - box.offset.y) / box.scale, (x1 - x0) / box.scale,
                 (y1 - y0) / box.scale};
        // Without a texture the quad is one flat colour, so a fill will do.
        if (!sprite || !t) {
            raster::Fill(canvas, Clip(), PixelBox(dst), raster::Premultiply(a.color));
            return true;
        }
        SpriteDraw o;
        o.uv = uv;
        o.flipX = flipX;
        o.flipY = flipY;
        SoftSprite(*sprite, dst, a.color, o);
        return true;
    }

    void SoftTriangle(Texture* t, const Vertex& a, const Vertex& b, const Vertex& c) {
        // Colours are clamped and multiplied by their alpha, so the values blended between the
        // corners are premultiplied ones.
        auto convert = [&](const Vertex& v) {
            float al = std::clamp(v.color.a, 0.0f, 1.0f);
            return raster::Vertex{X(v.position.x), Y(v.position.y), v.uv.x, v.uv.y,
                                  std::clamp(v.color.r, 0.0f, 1.0f) * al, std::clamp(v.color.g, 0.0f, 1.0f) * al,
                                  std::clamp(v.color.b, 0.0f, 1.0f) * al, al};
        };
        raster::Vertex ra = convert(a), rb = convert(b), rc = convert(c);
        const raster::Image* tex = nullptr;
        if (t) {
            // Sample a level near one texel per pixel, so small triangles do not sparkle.
            const raster::Image& base = t->levels.front();
            // Twice the area of the triangle on screen, then the same in texels; the root of their
            // ratio is texels per pixel along one side. With 100 on screen and 1600 in the texture
            // that is 4, which Level turns into level 2. A triangle without area takes the full
            // image.
            float screen = std::fabs((rb.x - ra.x) * (rc.y - ra.y) - (rb.y - ra.y) * (rc.x - ra.x));
            float texels = std::fabs((rb.u - ra.u) * (rc.v - ra.v) - (rb.v - ra.v) * (rc.u - ra.u)) *
                           static_cast<float>(base.width) * static_cast<float>(base.height);
            tex = &Level(*t, screen > 0 ? std::sqrt(texels / screen) : 1.0f);
        }
        raster::Triangle(canvas, Clip(), tex, ra, rb, rc);
    }

    // ---- off-screen frames: recorded while drawing, rasterised at the end ----

    std::vector<raster::Box> bounds, scratchClips;
    // When off, FindHiddenRows is not run and each row is drawn from the clear colour up.
    bool skipPaintedOver = true;

    // Clips open in the recording. The `clips` stack is rebuilt only in Execute, so this is what
    // PopClip and EndFrame check the balance with in the raster mode.
    int recordDepth = 0;

    // A box in output pixels that the command stays within. It may be too large but not too small,
    // since Execute skips the command wherever the box does not reach. The extra pixel on each
    // side allows for rounding.
    raster::Box BoundsOf(const FrameRecord& rec, const Command& c) {
        auto around = [](float x0, float y0, float x1, float y1) {
            return raster::Box{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                               static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
        };
        switch (c.kind) {
            case Command::Fill: return PixelBox(c.rect);
            case Command::SpriteDrawing: {
                float x0 = X(std::min(c.rect.x, c.rect.XMax())), x1 = X(std::max(c.rect.x, c.rect.XMax()));
                float y0 = Y(std::min(c.rect.y, c.rect.YMax())), y1 = Y(std::max(c.rect.y, c.rect.YMax()));
                if (std::fmod(c.options.rotation, 360.0f) == 0.0f) return around(x0, y0, x1, y1);
                // Turned: whatever the turn, it stays within this circle round the pivot.
                Vec2 pivot{x0 + c.options.pivot.x * (x1 - x0), y0 + c.options.pivot.y * (y1 - y0)};
                float r = 0;
                // The farthest corner sets the radius: a 30 x 40 rectangle turned around its
                // middle stays within 25 pixels of it.
                for (Vec2 p : {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x0, y1}, Vec2{x1, y1}}) r = std::max(r, (p - pivot).Length());
                return around(pivot.x - r, pivot.y - r, pivot.x + r, pivot.y + r);
            }
            case Command::Geometry: {
                if (c.count == 0) return {};
                float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
                for (uint32_t i = 0; i < c.count; ++i) {
                    const Vertex& v = rec.vertices[c.first + i];
                    x0 = std::min(x0, X(v.position.x));
                    x1 = std::max(x1, X(v.position.x));
                    y0 = std::min(y0, Y(v.position.y));
                    y1 = std::max(y1, Y(v.position.y));
                }
                return around(x0, y0, x1, y1);
            }
            case Command::Text: {
                // The size of a text is known only once it is rendered, so this already fills the
                // text cache that Run reads.
                const TextEntry* e = TextOf(rec, c);
                if (!e) return {};
                int x = Round(X(c.a.x)), y = Round(Y(c.a.y));
                return {x, y, x + e->width, y + e->height};
            }
            case Command::Line: {
                // The same minimum thickness as in SoftLine; the full width is added on each side
                // although half would reach.
                float w = std::max(1.0f, c.width * box.scale);
                return around(std::min(X(c.a.x), X(c.b.x)) - w, std::min(Y(c.a.y), Y(c.b.y)) - w,
                              std::max(X(c.a.x), X(c.b.x)) + w, std::max(Y(c.a.y), Y(c.b.y)) + w);
            }
            case Command::Push:
            case Command::Pop: return {};
        }
        return {};
    }

    const TextEntry* TextOf(const FrameRecord& rec, const Command& c) {
        // The face is chosen at output size, so text is sharp at each scale: 20 logical pixels at
        // 1.5 are rendered with size 30. It never goes below 1.
        int size = std::max(1, Round(static_cast<float>(c.fontSize) * box.scale));
        auto* ttf = static_cast<TTF_Font*>(Font::Get(size, c.style).NativeHandle());
        if (!ttf) return nullptr;
        return TextFor(size, c.style, std::string_view(rec.text).substr(c.first, c.count), ttf);
    }

    // Draws one command inside the current clip. Execute has to set `viewport` and `clips` for the
    // band or rows before calling it.
    void Run(const FrameRecord& rec, const Command& c) {
        switch (c.kind) {
            case Command::Fill: raster::Fill(canvas, Clip(), PixelBox(c.rect), raster::Premultiply(c.color)); break;
            case Command::SpriteDrawing:
                SoftSprite(rec.sprites[static_cast<size_t>(c.sprite)], c.rect, c.color, c.options);
                break;
            case Command::Geometry:
                SoftGeometry(c.sprite >= 0 ? &rec.sprites[static_cast<size_t>(c.sprite)] : nullptr,
                             std::span<const Vertex>(rec.vertices.data() + c.first, c.count),
                             std::span<const int>(rec.indices.data() + c.firstIndex, c.indexCount));
                break;
            case Command::Text: {
                const TextEntry* e = TextOf(rec, c);
                if (e) {
                    // The mask is packed, so its width is also its row length. The position is
                    // rounded as in BoundsOf, which keeps the text inside the box computed there.
                    raster::BlitMask(canvas, Clip(), e->mask.data(), e->width, e->width, e->height, Round(X(c.a.x)),
                                     Round(Y(c.a.y)), raster::Premultiply(c.color));
                }
                break;
            }
            case Command::Line: SoftLine(c.a, c.b, c.color, c.width); break;
            // Execute handles clips itself and does not pass them here.
            case Command::Push:
            case Command::Pop: break;
        }
    }

    void SoftLine(Vec2 from, Vec2 to, const Color& color, float width) {
        // Thin lines are kept at one pixel, so they do not fade away at small scales.
        float w = std::max(1.0f, width * box.scale);
        Vec2 a{X(from.x), Y(from.y)}, b{X(to.x), Y(to.y)};
        Vec2 d = b - a;
        float len = d.Length();
        if (len <= 0.0f) return;
        // Half the thickness at a right angle to the line. From (0, 0) to (10, 0) with w = 4 this
        // is (0, 2), and the corners lie 2 pixels above and below. A line without length has no
        // direction and was left out above.
        Vec2 n = Vec2{-d.y, d.x} * (w * 0.5f / len);
        const Vec2 corners[4] = {a + n, b + n, b - n, a - n};
        float al = std::clamp(color.a, 0.0f, 1.0f);
        raster::Vertex q[4];
        for (int i = 0; i < 4; ++i) q[i] = {corners[i].x, corners[i].y, 0, 0, color.r * al, color.g * al, color.b * al, al};
        raster::Triangle(canvas, Clip(), nullptr, q[0], q[1], q[2]);
        raster::Triangle(canvas, Clip(), nullptr, q[0], q[2], q[3]);
    }

    void ReplayClip(const Command& c) {
        if (c.kind == Command::Pop) {
            // PopClip records its command before it checks the balance, so the record can hold a
            // Pop with nothing to pop.
            if (!clips.empty()) clips.pop_back();
            return;
        }
        // Met with the clip in force, which is the current band when nothing is pushed, so a clip
        // never lets drawing out of the band.
        raster::Box b = PixelBox(c.rect).Meet(Clip());
        // Boxes that do not meet come out with their edges reversed; raising the far edge makes
        // that a plain empty box.
        b.x1 = std::max(b.x1, b.x0);
        b.y1 = std::max(b.y1, b.y0);
        clips.push_back(b);
    }

    // ---- overdraw: rows that later opaque drawing paints over wholly ----

    // hiddenBefore[y]: the commands before this index (and the clear) are painted over on output
    // row y by opaque pixels drawn from it on, so they are not drawn there; -1 where nothing
    // covers the whole row. Opaque fills and opaque stretches of untinted-alpha sprites count.
    std::vector<int> hiddenBefore;
    std::vector<std::vector<std::pair<int, int>>> covered;  // per row, sorted, disjoint, half-open

    // Adds [x0, x1) to row y's cover; true once the row is covered from edge to edge.
    bool Cover(int y, int x0, int x1) {
        // With [0, 100) and [200, 300) in the row, adding [100, 200) finds the first interval,
        // since its end touches 100, swallows both and leaves [0, 300). On a canvas 300 wide the
        // row is then covered.
        auto& row = covered[static_cast<size_t>(y)];
        if (x0 < x1) {
            auto it = std::lower_bound(row.begin(), row.end(), std::pair{x0, x0},
                                       [](const auto& a, const auto& b) { return a.second < b.first; });
            // `it` is the first interval that touches or follows [x0, x1); merge all that touch.
            auto last = it;
            while (last != row.end() && last->first <= x1) {
                x0 = std::min(x0, last->first);
                x1 = std::max(x1, last->second);
                ++last;
            }
            it = row.erase(it, last);
            row.insert(it, {x0, x1});
        }
        // Touching intervals are always merged, so a fully covered row holds exactly one.
        return row.size() == 1 && row[0].first <= 0 && row[0].second >= outW;
    }

    // Walks the commands from last to first and collects for each row what opaque drawing covers.
    // The command that completes a row is recorded for it; whatever came earlier cannot be seen
    // there. `bounds` must be filled for this record before, and `viewport` must be the whole
    // canvas.
    void FindHiddenRows(const FrameRecord& rec) {
        const size_t n = rec.commands.size();
        hiddenBefore.assign(static_cast<size_t>(outH), -1);
        covered.resize(static_cast<size_t>(outH));
        for (auto& row : covered) row.clear();
        // The clip each command draws in.
        std::vector<raster::Box>& clipOf = scratchClips;
        clipOf.resize(n);
        clips.clear();
        // Clips depend on the pushes and pops before a command, so they are worked out in a
        // forward pass before the backward one.
        for (size_t i = 0; i < n; ++i) {
            const Command& c = rec.commands[i];
            if (c.kind == Command::Push || c.kind == Command::Pop) ReplayClip(c);
            clipOf[i] = Clip();
        }
        clips.clear();
        // Rows not yet covered; at zero nothing more can be gained and the walk ends.
        int open = outH;
        for (size_t k = n; k-- > 0 && open > 0;) {
            const Command& c = rec.commands[k];
            if (c.kind != Command::Fill && c.kind != Command::SpriteDrawing) continue;
            // A tint that is not fully opaque lets the drawing below show through.
            if ((raster::Premultiply(c.color) >> 24) != 255) continue;
            const raster::Box clip = clipOf[k].Meet(bounds[k]);
            if (clip.Empty()) continue;
            auto close = [&](int y) {
                // The command itself still has to be drawn, hence "before this index" is hidden
                // and not the index itself.
                hiddenBefore[static_cast<size_t>(y)] = static_cast<int>(k);
                --open;
            };
            if (c.kind == Command::Fill) {
                const raster::Box b = PixelBox(c.rect).Meet(clip);
                for (int y = b.y0; y < b.y1; ++y)
                    if (hiddenBefore[static_cast<size_t>(y)] < 0 && Cover(y, b.x0, b.x1)) close(y);
                continue;
            }
            // Only wide drawings cover rows edge to edge (with a few others); the rest are not
            // worth looking at.
            if (clip.x1 - clip.x0 < outW / 4) continue;
            Placement at;
            // Turned sprites have no straight rows to count, and parts of a texture come without
            // runs. Place also makes the sized image that Run will need.
            if (!Place(rec.sprites[static_cast<size_t>(c.sprite)], c.rect, c.options, at) || at.turned || !at.runs) continue;
            const raster::Box b = at.box.Meet(clip);
            const int w = at.image->width, h = at.image->height;
            for (int y = b.y0; y < b.y1; ++y) {
                if (hiddenBefore[static_cast<size_t>(y)] >= 0) continue;
                // A sprite flipped vertically shows its rows in reverse order: row 0 of the box
                // comes from row h - 1.
                const int srcY = at.flipY ? h - 1 - (y - at.box.y0) : y - at.box.y0;
                const auto [from, to] = at.runs->widestOpaque[static_cast<size_t>(srcY)];
                if (from >= to) continue;
                // In a mirrored image the stretch lies on the other side: 10 to 60 in a width of
                // 100 lands at 40 to 90. The result is cut to the visible box.
                const int x0 = std::max(b.x0, at.flipX ? at.box.x0 + w - to : at.box.x0 + from);
                const int x1 = std::min(b.x1, at.flipX ? at.box.x0 + w - from : at.box.x0 + to);
                if (x0 < x1 && Cover(y, x0, x1)) close(y);
            }
        }
    }

    // Band by band, so the rows being drawn stay in the processor's cache; each command is
    // skipped quickly in the bands it does not touch, and in the rows painted over later.
    void Execute(const FrameRecord& rec) {
        const size_t n = rec.commands.size();
        bounds.resize(n);
        // Comes before FindHiddenRows, which reads the boxes; they hold for all bands.
        for (size_t i = 0; i < n; ++i) bounds[i] = BoundsOf(rec, rec.commands[i]);
        if (skipPaintedOver) FindHiddenRows(rec);
        else hiddenBefore.assign(static_cast<size_t>(outH), -1);
        // About 131072 pixels per band, 512 KiB at four bytes each: 102 rows at a width of 1280,
        // 68 at 1920. Very wide canvases still get 16 rows.
        const int bandRows = std::clamp(131072 / std::max(1, outW), 16, std::max(16, outH));
        const uint32_t clear = raster::Premultiply(rec.clear);
        for (int y0 = 0; y0 < outH; y0 += bandRows) {
            const int y1 = std::min(outH, y0 + bandRows);
            // With no clip pushed, Clip() returns this box, so making it the band confines all
            // drawing to these rows.
            viewport = {0, y0, outW, y1};
            int mostHidden = 0;
            for (int y = y0; y < y1; ++y) {
                const int hidden = hiddenBefore[static_cast<size_t>(y)];
                // The highest index that any row of the band starts from. Commands from there on
                // are visible in the whole band and can be drawn in one go.
                mostHidden = std::max(mostHidden, hidden);
                // Rows that are painted over wholly need no clear colour either.
                if (hidden < 0) std::fill(canvas.Row(y), canvas.Row(y) + outW, clear);
            }
            clips.clear();
            for (size_t i = 0; i < n; ++i) {
                const Command& c = rec.commands[i];
                // Pushes and pops are replayed in each band, even where nothing is drawn, or later
                // commands would get the wrong clip.
                if (c.kind == Command::Push || c.kind == Command::Pop) {
                    ReplayClip(c);
                    continue;
                }
                // Geometry carries its colours in the vertices, so the command's own colour says
                // nothing about it.
                if (c.color.a <= 0.0f && c.kind != Command::Geometry) continue;
                const raster::Box area = bounds[i].Meet(Clip());
                if (ClippedAway() || area.Empty()) continue;
                if (static_cast<int>(i) >= mostHidden) {
                    Run(rec, c);
                    continue;
                }
                // Drawn only in the runs of rows where nothing later paints it over.
                for (int y = area.y0; y < area.y1;) {
                    while (y < area.y1 && static_cast<int>(i) < hiddenBefore[static_cast<size_t>(y)]) ++y;
                    // If rows 0 to 9 are not covered and rows 10 to 19 start from command 7,
                    // command 3 is drawn in rows 0 to 9 only. The loop collects such stretches, so
                    // each needs one Run.
                    const int from = y;
                    while (y < area.y1 && static_cast<int>(i) >= hiddenBefore[static_cast<size_t>(y)]) ++y;
                    if (from == y) continue;
                    raster::Box rows = Clip();
                    rows.y0 = std::max(rows.y0, from);
                    rows.y1 = std::min(rows.y1, y);
                    // A clip for just these rows, taken away again at once, because the clips of
                    // the record must be back for the next command.
                    clips.push_back(rows);
                    Run(rec, c);
                    clips.pop_back();
                }
            }
        }
        // Back to the whole canvas: the next FindHiddenRows depends on it, and BeginFrame does not
        // set it for an off-screen renderer.
        viewport = {0, 0, outW, outH};
        clips.clear();
    }
};

namespace {

// Plays a record through the public drawing calls of another renderer, which then applies its own
// scale and fills its own caches. This works because the commands hold logical pixels.
void Replay(SdlRenderer& target, const FrameRecord& rec) {
    target.BeginFrame(rec.clear);
    // Makes a temporary Sprite with what drawing needs: pixels, id and borders. The target copies
    // these into its own record during the call.
    auto spriteOf = [&](int index) {
        Sprite s;
        const SpriteRef& r = rec.sprites[static_cast<size_t>(index)];
        s.pixels = r.pixels;
        s.id = r.id;
        s.borderLeft = r.borderLeft;
        s.borderBottom = r.borderBottom;
        s.borderRight = r.borderRight;
        s.borderTop = r.borderTop;
        return s;
    };
    for (const Command& c : rec.commands) {
        switch (c.kind) {
            case Command::Fill: target.FillRect(c.rect, c.color); break;
            case Command::SpriteDrawing: target.DrawSprite(spriteOf(c.sprite), c.rect, c.color, c.options); break;
            case Command::Geometry: {
                Sprite s;
                if (c.sprite >= 0) s = spriteOf(c.sprite);
                target.DrawGeometry(c.sprite >= 0 ? &s : nullptr,
                                    std::span<const Vertex>(rec.vertices.data() + c.first, c.count),
                                    std::span<const int>(rec.indices.data() + c.firstIndex, c.indexCount));
                break;
            }
            case Command::Text:
                // The font is looked up at its logical size; the target picks the face for its own
                // scale.
                target.DrawText(Font::Get(c.fontSize, c.style), std::string_view(rec.text).substr(c.first, c.count), c.a,
                                c.color);
                break;
            case Command::Line: target.DrawLine(c.a, c.b, c.color, c.width); break;
            case Command::Push: target.PushClip(c.rect); break;
            case Command::Pop: target.PopClip(); break;
        }
    }
    target.EndFrame();
}

}  // namespace

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(float scale) {
    // Bounds the canvas to between 64 x 36 and 10240 x 5760 pixels.
    scale = std::clamp(scale, 0.05f, 8.0f);
    auto impl = std::make_unique<Impl>();
    impl->soft = true;
    impl->fixedScale = scale;
    impl->outW = std::max(1, Round(kLogicalWidth * scale));
    impl->outH = std::max(1, Round(kLogicalHeight * scale));
    // The canvas has exactly the shape of the logical screen apart from rounding, so there are no
    // bars and no offset.
    impl->box = {scale, {0, 0}};
    impl->canvas = raster::Image(impl->outW, impl->outH);
    impl->viewport = {0, 0, impl->outW, impl->outH};
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, bool vsync) {
    if (!window) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->window = window;
    // Vertical sync is asked for with the accelerated renderer only; the software fallback below
    // is made without it.
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    impl->renderer = SDL_CreateRenderer(window, -1, flags);
    if (!impl->renderer) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    // Without any renderer the caller gets null, and Impl cleans up with nothing to destroy.
    if (!impl->renderer) {
        Log::Error(std::string("Could not make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GetRendererOutputSize(impl->renderer, &impl->outW, &impl->outH);
    impl->box = Letterbox::Fit(impl->outW, impl->outH);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateRasterForWindow(SDL_Window* window) {
    if (!window) return nullptr;
    // SDL would otherwise show the surface through a renderer of its own (OpenGL: the software
    // driver we are avoiding); the window system's own copy (shared memory on X11) is cheapest.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Tried here once, so failure shows at creation and not in the first frame. SDL does not allow
    // a renderer on a window drawn through its surface, so this mode makes none.
    if (!SDL_GetWindowSurface(window)) {
        Log::Error(std::string("Could not get the window's surface to draw into: ") + SDL_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->soft = true;
    impl->window = window;
    impl->FitRasterWindow();
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

// A raster window uses the rasteriser too; what makes a renderer off-screen is having no window.
bool SdlRenderer::IsOffscreen() const { return impl_->soft && !impl_->window; }
bool SdlRenderer::IsRaster() const { return impl_->soft; }

RendererFacts SdlRenderer::Facts() const {
    RendererFacts facts;
    // `accelerated` stays false here, so DrawsInSoftware answers true for this renderer.
    if (impl_->soft || !impl_->renderer) {
        facts.name = "raster";
        return facts;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(impl_->renderer, &info) == 0) {
        facts.name = info.name ? info.name : "";
        facts.accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    }
    // Also matches "opengles2". The driver's name is asked for only with these, as others have no
    // OpenGL context.
    if (facts.name.starts_with("opengl")) facts.glRenderer = GlRendererString();
    return facts;
}
Letterbox SdlRenderer::OutputTransform() const { return impl_->box; }
// From the last finished frame; the count of the frame in progress is not shown.
int SdlRenderer::DrawCallCount() const { return impl_->lastCalls; }
size_t SdlRenderer::CachedTextureCount() const { return impl_->textures.size(); }
size_t SdlRenderer::CachedTextCount() const { return impl_->lru.size(); }

// At least 1, because TextFor returns the front entry after trimming and must not have dropped it.
// A smaller capacity takes effect when the next new text is added.
void SdlRenderer::SetTextCacheCapacity(size_t runs) { impl_->textCapacity = std::max<size_t>(1, runs); }
size_t SdlRenderer::CachedSizedBytes() const { return impl_->sizedBytes; }
void SdlRenderer::SetSizedCacheBudget(size_t bytes) {
    impl_->sizedBudget = bytes;
    // Applied at once, unlike the text capacity; the latest image stays even with a budget of 0.
    impl_->TrimSized();
}
void SdlRenderer::SetSkipPaintedOver(bool skip) { impl_->skipPaintedOver = skip; }

Vec2 SdlRenderer::WindowToLogical(Vec2 p) const {
    auto& m = *impl_;
    // Off-screen there is no window to scale from, so the point is taken in canvas pixels.
    if (!m.window) return p / m.fixedScale;
    // On a window of 1280 x 720 points with 2560 x 1440 pixels, the point (640, 360) becomes pixel
    // (1280, 720), and the scale of 2 brings it back to (640, 360).
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(m.window, &ww, &wh);
    if (m.renderer)
        SDL_GetRendererOutputSize(m.renderer, &ow, &oh);
    else
        SDL_GetWindowSizeInPixels(m.window, &ow, &oh);
    // High-density displays report the mouse in points and render in pixels.
    Vec2 pixels{ww > 0 ? p.x * static_cast<float>(ow) / static_cast<float>(ww) : p.x,
                wh > 0 ? p.y * static_cast<float>(oh) / static_cast<float>(wh) : p.y};
    // Fitted anew and not taken from `box`, whose offset is zero for a raster window although the
    // picture is centred with bars.
    return Letterbox::Fit(ow, oh).ToLogical(pixels);
}

void SdlRenderer::BeginFrame(const Color& clear) {
    auto& m = *impl_;
    m.inFrame = true;
    m.calls = 0;
    m.clips.clear();
    // Recorded in both modes, since CaptureLastFrame needs the record of a window frame too.
    m.recording.Reset(clear);
    m.recordDepth = 0;
    if (m.soft) {
        if (m.window) m.FitRasterWindow();
        return;  // drawn at EndFrame
    }
    SDL_Color c = ToSdl(clear);
    // Read each frame, so a resized window is followed without an event.
    SDL_GetRendererOutputSize(m.renderer, &m.outW, &m.outH);
    m.box = Letterbox::Fit(m.outW, m.outH);
    int vx = Round(m.box.offset.x), vy = Round(m.box.offset.y);
    // The part of the output that shows the logical screen. It is also the lowest clip, so drawing
    // past the edge of the screen does not reach the bars.
    m.viewport = {vx, vy, vx + Round(kLogicalWidth * m.box.scale), vy + Round(kLogicalHeight * m.box.scale)};
    // The clip of the previous frame is still set and would cut the background fill below.
    SDL_RenderSetClipRect(m.renderer, nullptr);
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    // Without blending the clear colour replaces the black as it is; blending is turned back on
    // for the frame's own drawing.
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m.renderer, c.r, c.g, c.b, c.a);
    SDL_Rect vp{m.viewport.x0, m.viewport.y0, m.viewport.x1 - m.viewport.x0, m.viewport.y1 - m.viewport.y0};
    SDL_RenderFillRect(m.renderer, &vp);
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    m.ApplyClip();
}

void SdlRenderer::EndFrame() {
    auto& m = *impl_;
    // Clips still open are counted in `recordDepth` in the raster mode and on the `clips` stack
    // with SDL.
    if (!m.clips.empty() || m.recordDepth > 0) {
        if (!m.warnedClipBalance) Log::Warning("A frame ended with clips still pushed");
        m.warnedClipBalance = true;
        m.clips.clear();
    }
    if (m.soft) {
        // All drawing of the raster mode happens here, so it must come before the record is
        // swapped away.
        m.Execute(m.recording);
        if (m.window) m.PresentRaster();
    } else {
        SDL_RenderPresent(m.renderer);
    }
    m.lastCalls = m.calls;
    m.recording.complete = true;
    // The finished frame becomes `last`, and the memory of the one before is reused for the next
    // recording.
    std::swap(m.last, m.recording);
    m.inFrame = false;
    // Looking through the caches now and then is enough, as textures are kept for many frames
    // anyway.
    if (++m.frame % 300 == 0) m.EvictUnused();
}

void SdlRenderer::FillRect(const Rect& rect, const Color& color) {
    auto& m = *impl_;
    Command cmd = Command::Of(Command::Fill);
    cmd.rect = rect;
    cmd.color = color;
    // Recorded and counted before the early return, so a replay and the call count do not depend
    // on what was visible.
    m.recording.commands.push_back(cmd);
    ++m.calls;
    if (m.soft || color.a <= 0.0f || m.ClippedAway()) return;
    raster::Box b = m.PixelBox(rect);
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(m.renderer, c.r, c.g, c.b, c.a);
    SDL_Rect r{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    if (r.w > 0 && r.h > 0) SDL_RenderFillRect(m.renderer, &r);
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const Rect& destination, const Color& tint, const SpriteDraw& o) {
    auto& m = *impl_;
    Command cmd = Command::Of(Command::SpriteDrawing);
    cmd.rect = destination;
    cmd.color = tint;
    cmd.options = o;
    // Copies what drawing needs, so the caller's sprite is not needed after this call.
    cmd.sprite = m.recording.AddSprite(sprite);
    m.recording.commands.push_back(cmd);
    ++m.calls;
    if (m.soft || tint.a <= 0.0f || destination.width == 0.0f || destination.height == 0.0f || m.ClippedAway()) return;
    Impl::Texture* tex = m.TextureFor(sprite);
    if (!tex) return;
    SDL_Texture* t = tex->texture;
    SDL_Color c = ToSdl(tint);
    // Sprites with the same id share a texture, so the tint is set before each draw and not reset
    // after it.
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    if (o.nineSlice && sprite.HasBorder()) {
        m.NineSlice(t, sprite, destination, o, c);
        return;
    }
    SpriteDraw opt = o;
    Rect dst = destination;
    // A negative size mirrors.
    if (dst.width < 0) {
        dst.x += dst.width;
        dst.width = -dst.width;
        opt.flipX = !opt.flipX;
    }
    if (dst.height < 0) {
        dst.y += dst.height;
        dst.height = -dst.height;
        opt.flipY = !opt.flipY;
    }
    const float tw = static_cast<float>(sprite.width()), th = static_cast<float>(sprite.height());
    // The source part is rounded to whole texture pixels, while the target keeps its fractions, so
    // slow movement stays smooth.
    SDL_Rect src{Round(o.uv.x * tw), Round(o.uv.y * th), Round(o.uv.width * tw), Round(o.uv.height * th)};
    SDL_FRect d{m.X(dst.x), m.Y(dst.y), dst.width * m.box.scale, dst.height * m.box.scale};
    if (opt.rotation == 0.0f && !opt.flipX && !opt.flipY) {
        SDL_RenderCopyF(m.renderer, t, &src, &d);
        return;
    }
    // SDL wants the pivot in output pixels from the target's top left corner.
    SDL_FPoint center{opt.pivot.x * d.w, opt.pivot.y * d.h};
    int flip = (opt.flipX ? static_cast<int>(SDL_FLIP_HORIZONTAL) : 0) | (opt.flipY ? static_cast<int>(SDL_FLIP_VERTICAL) : 0);
    // SDL turns clockwise and SpriteDraw counter-clockwise, hence the minus sign.
    SDL_RenderCopyExF(m.renderer, t, &src, &d, -opt.rotation, &center, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawGeometry(const Sprite* sprite, std::span<const Vertex> vertices, std::span<const int> indices) {
    auto& m = *impl_;
    ++m.calls;
    // Checked before anything is recorded, so SoftGeometry and Replay can use the indices as they
    // are. One bad index drops the whole call, though it still counts as a draw call.
    for (int i : indices) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            if (!m.warnedIndices) Log::Error("Geometry with an index outside its vertices was not drawn");
            m.warnedIndices = true;
            return;
        }
    }
    Command cmd = Command::Of(Command::Geometry);
    cmd.sprite = sprite ? m.recording.AddSprite(*sprite) : -1;
    // The ranges start where the shared arrays end now. The indices are stored unchanged and count
    // from the command's own first vertex, which is why they are always used with a span starting
    // at `first`.
    cmd.first = static_cast<uint32_t>(m.recording.vertices.size());
    cmd.count = static_cast<uint32_t>(vertices.size());
    cmd.firstIndex = static_cast<uint32_t>(m.recording.indices.size());
    cmd.indexCount = static_cast<uint32_t>(indices.size());
    m.recording.vertices.insert(m.recording.vertices.end(), vertices.begin(), vertices.end());
    m.recording.indices.insert(m.recording.indices.end(), indices.begin(), indices.end());
    m.recording.commands.push_back(cmd);
    if (m.soft || vertices.empty() || m.ClippedAway()) return;
    Impl::Texture* tex = sprite ? m.TextureFor(*sprite) : nullptr;
    m.sdlVertices.clear();
    for (const Vertex& v : vertices) m.sdlVertices.push_back({m.P(v.position), ToSdl(v.color), {v.uv.x, v.uv.y}});
    m.Geometry(tex ? tex->texture : nullptr, static_cast<int>(vertices.size()), indices.empty() ? nullptr : indices.data(),
               static_cast<int>(indices.size()));
}

void SdlRenderer::DrawText(const Font& font, std::string_view utf8, Vec2 topLeft, const Color& color) {
    auto& m = *impl_;
    Command cmd = Command::Of(Command::Text);
    cmd.first = static_cast<uint32_t>(m.recording.text.size());
    cmd.count = static_cast<uint32_t>(utf8.size());
    cmd.a = topLeft;
    cmd.color = color;
    // The logical size and the style are stored, not the face, so the raster mode and replays can
    // choose one for their scale.
    cmd.fontSize = font.pixelSize();
    cmd.style = font.style();
    m.recording.text.append(utf8);
    m.recording.commands.push_back(cmd);
    ++m.calls;
    if (m.soft || utf8.empty() || color.a <= 0.0f || m.ClippedAway()) return;
    // The face at the output size, so text is rasterised sharp rather than scaled.
    int size = std::max(1, Round(static_cast<float>(font.pixelSize()) * m.box.scale));
    // The font passed in serves when it already has the output size and a usable handle; otherwise
    // one of the right size is looked up.
    const Font& face = size == font.pixelSize() && font.NativeHandle() ? font : Font::Get(size, font.style());
    auto* ttf = static_cast<TTF_Font*>(face.NativeHandle());
    if (!ttf) return;
    const TextEntry* e = m.TextFor(size, font.style(), utf8, ttf);
    if (!e) return;
    // On whole pixels the rendered glyphs are copied one to one and stay sharp.
    int x = Round(m.X(topLeft.x)), y = Round(m.Y(topLeft.y));
    SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->texture, c.a);
    SDL_Rect d{x, y, e->width, e->height};
    SDL_RenderCopy(m.renderer, e->texture, nullptr, &d);
}

void SdlRenderer::DrawLine(Vec2 from, Vec2 to, const Color& color, float width) {
    auto& m = *impl_;
    Command cmd = Command::Of(Command::Line);
    cmd.a = from;
    cmd.b = to;
    cmd.color = color;
    cmd.width = width;
    m.recording.commands.push_back(cmd);
    ++m.calls;
    if (m.soft || color.a <= 0.0f || m.ClippedAway()) return;
    SDL_Color c = ToSdl(color);
    float w = std::max(1.0f, width * m.box.scale);
    // Up to 1.5 output pixels SDL's own line is used, which has no thickness; wider ones become
    // two triangles. A width of 2 at scale 1.5 is 3 pixels and takes the second way.
    if (w <= 1.5f) {
        SDL_SetRenderDrawColor(m.renderer, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLineF(m.renderer, m.X(from.x), m.Y(from.y), m.X(to.x), m.Y(to.y));
        return;
    }
    // A quad along the line.
    Vec2 a{m.X(from.x), m.Y(from.y)}, b{m.X(to.x), m.Y(to.y)};
    Vec2 d = b - a;
    float len = d.Length();
    if (len <= 0.0f) return;
    Vec2 n = Vec2{-d.y, d.x} * (w * 0.5f / len);
    m.sdlVertices.clear();
    for (Vec2 p : {a + n, b + n, b - n, a - n}) m.sdlVertices.push_back({{p.x, p.y}, c, {0, 0}});
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    m.Geometry(nullptr, 4, kQuad, 6);
}

void SdlRenderer::PushClip(const Rect& rect) {
    auto& m = *impl_;
    Command cmd = Command::Of(Command::Push);
    cmd.rect = rect;
    m.recording.commands.push_back(cmd);
    // The boxes are computed in Execute, band by band, so only the depth is counted now.
    if (m.soft) {
        ++m.recordDepth;
        return;
    }
    // Cut to the clip below it, or to the viewport for the first, so the top box alone is enough
    // for ApplyClip.
    raster::Box b = m.PixelBox(rect).Meet(m.Clip());
    b.x1 = std::max(b.x1, b.x0);
    b.y1 = std::max(b.y1, b.y0);
    m.clips.push_back(b);
    m.ApplyClip();
}

void SdlRenderer::PopClip() {
    auto& m = *impl_;
    m.recording.commands.push_back(Command::Of(Command::Pop));
    // An unmatched pop warns once and changes nothing, so the viewport remains as the lowest clip.
    if (m.soft ? m.recordDepth == 0 : m.clips.empty()) {
        if (!m.warnedClipBalance) Log::Warning("PopClip without a matching PushClip");
        m.warnedClipBalance = true;
        return;
    }
    if (m.soft) {
        --m.recordDepth;
        return;
    }
    m.clips.pop_back();
    m.ApplyClip();
}

Pixmap SdlRenderer::CaptureLastFrame(float scale) const {
    auto& m = *impl_;
    // No frame has been finished yet, so the caller gets an empty Pixmap, which SaveScreenshot
    // recognises by its width of 0.
    if (!m.last.complete) return {};
    // Off-screen, the canvas only changes at EndFrame: it is the last finished frame.
    if (m.soft && std::fabs(scale - m.fixedScale) < 1e-4f) return raster::ToPixmap(m.canvas);
    // At any other scale, and for a window drawn by SDL, the recorded frame is drawn again from
    // its commands, so text and shapes are made for that size and not stretched. CreateOffscreen
    // limits the scale to 0.05 to 8.
    auto redraw = CreateOffscreen(scale);
    if (!redraw) return {};
    Replay(*redraw, m.last);
    return raster::ToPixmap(redraw->impl_->canvas);
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& path, float scale) {
    Pixmap pm = CaptureLastFrame(scale);
    if (pm.width == 0) {
        Log::Warning("No finished frame to save as " + path.string());
        return false;
    }
    return png::Write(path, pm);
}

}  // namespace engine
