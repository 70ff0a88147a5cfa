#include "engine/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Png.h"

namespace engine {
namespace {

SDL_Color ToSdl(const Color& c) {
    Color32 b = Color32::FromColor(c);
    return {b.r, b.g, b.b, b.a};
}

int Round(float v) { return static_cast<int>(std::lround(v)); }

// Counter-clockwise as seen on screen (y down).
Vec2 Turn(Vec2 v, float degrees) {
    float r = degrees * mathf::kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c + v.y * s, -v.x * s + v.y * c};
}

struct SpriteRef {
    std::shared_ptr<const Pixmap> pixels;
    uint64_t id = 0;
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
};

struct Command {
    enum Kind : uint8_t { Fill, SpriteDrawing, Geometry, Text, Line, Push, Pop } kind = Fill;
    Rect rect;
    Color color;
    SpriteDraw options;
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

    void Reset(const Color& c) {
        clear = c;
        complete = false;
        commands.clear();
        sprites.clear();
        vertices.clear();
        indices.clear();
        text.clear();
    }
    int AddSprite(const Sprite& s) {
        sprites.push_back({s.pixels, s.id, s.borderLeft, s.borderBottom, s.borderRight, s.borderTop});
        return static_cast<int>(sprites.size()) - 1;
    }
};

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
struct TextEntry {
    TextKey key;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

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
                if (n) r = sr / n, g = sg / n, b = sb / n;
            }
            out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    return out;
}

}  // namespace

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
    Letterbox box;
    if (outputWidth <= 0 || outputHeight <= 0) return box;
    box.scale = std::min(outputWidth / Renderer::kLogicalWidth, outputHeight / Renderer::kLogicalHeight);
    box.offset = {(outputWidth - Renderer::kLogicalWidth * box.scale) * 0.5f,
                  (outputHeight - Renderer::kLogicalHeight * box.scale) * 0.5f};
    return box;
}

struct SdlRenderer::Impl {
    SDL_Renderer* renderer = nullptr;
    SDL_Window* window = nullptr;    // not owned
    SDL_Surface* surface = nullptr;  // off-screen target, owned
    float fixedScale = 1.0f;
    Letterbox box;
    int outW = 0, outH = 0;

    bool inFrame = false;
    int calls = 0, lastCalls = 0;
    uint64_t frame = 0;
    std::vector<SDL_Rect> clips;
    SDL_Rect viewport{0, 0, 0, 0};
    bool warnedClipBalance = false;
    bool warnedIndices = false;

    struct Texture {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Pixmap> source;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<uint64_t, Texture> textures;
    std::list<TextEntry> lru;
    std::unordered_map<TextKey, std::list<TextEntry>::iterator, TextHash, TextEq> textIndex;
    size_t textCapacity = 1024;

    FrameRecord recording, last;
    std::vector<SDL_Vertex> sdlVertices;
    std::vector<int> sdlIndices;

    ~Impl() {
        for (auto& [id, t] : textures) SDL_DestroyTexture(t.texture);
        for (auto& e : lru) SDL_DestroyTexture(e.texture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    float X(float x) const { return box.offset.x + x * box.scale; }
    float Y(float y) const { return box.offset.y + y * box.scale; }
    SDL_FPoint P(Vec2 p) const { return {X(p.x), Y(p.y)}; }

    bool ClippedAway() const { return !clips.empty() && (clips.back().w <= 0 || clips.back().h <= 0); }

    void ApplyClip() {
        if (clips.empty()) {
            if (window) SDL_RenderSetClipRect(renderer, &viewport);
            else SDL_RenderSetClipRect(renderer, nullptr);
        } else if (!ClippedAway()) {
            SDL_RenderSetClipRect(renderer, &clips.back());
        }
    }

    SDL_Texture* TextureFor(const Sprite& sprite) {
        if (!sprite.pixels || sprite.width() <= 0 || sprite.height() <= 0) return nullptr;
        auto it = textures.find(sprite.id);
        if (it != textures.end() && it->second.source.lock() == sprite.pixels) {
            it->second.lastUsed = frame;
            return it->second.texture;
        }
        if (it != textures.end()) {
            SDL_DestroyTexture(it->second.texture);
            textures.erase(it);
        }
        const Pixmap& pm = *sprite.pixels;
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, pm.width, pm.height);
        if (!t) {
            Log::Error(std::string("Could not make a texture for sprite '") + sprite.name + "': " + SDL_GetError());
            return nullptr;
        }
        std::vector<uint32_t> argb = ToArgbWithBleed(pm);
        SDL_UpdateTexture(t, nullptr, argb.data(), pm.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        textures[sprite.id] = {t, sprite.pixels, frame};
        return t;
    }

    const TextEntry* TextFor(int size, FontStyle style, std::string_view utf8, TTF_Font* font) {
        TextKeyView view{size, StyleBits(style), utf8};
        if (auto it = textIndex.find(view); it != textIndex.end()) {
            lru.splice(lru.begin(), lru, it->second);
            return &*it->second;
        }
        std::string text(utf8);
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        int w = s->w, h = s->h;
        SDL_FreeSurface(s);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        lru.push_front({TextKey{size, StyleBits(style), std::move(text)}, t, w, h});
        textIndex.emplace(lru.front().key, lru.begin());
        while (lru.size() > textCapacity) {
            textIndex.erase(lru.back().key);
            SDL_DestroyTexture(lru.back().texture);
            lru.pop_back();
        }
        return &lru.front();
    }

    void EvictUnused() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.source.expired() || frame - it->second.lastUsed > 1800) {
                SDL_DestroyTexture(it->second.texture);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Geometry(SDL_Texture* texture, int vertexCount, const int* indices, int indexCount) {
        if (texture) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(renderer, texture, sdlVertices.data(), vertexCount, indices, indexCount);
    }

    // Nine pieces: corners at their size (times borderScale), edges and middle stretched.
    void NineSlice(SDL_Texture* t, const Sprite& sprite, const Rect& dst, const SpriteDraw& o, SDL_Color tint) {
        const float tw = static_cast<float>(sprite.width()), th = static_cast<float>(sprite.height());
        float L = sprite.borderLeft, R = sprite.borderRight, T = sprite.borderTop, B = sprite.borderBottom;
        float dw = std::fabs(dst.width) * box.scale, dh = std::fabs(dst.height) * box.scale;
        float k = o.borderScale * box.scale;
        float dl = L * k, dr = R * k, dt = T * k, db = B * k;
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
                Vec2 p = pivot + Turn(Vec2{xs[i], ys[j]} - pivot, o.rotation);
                float u = o.flipX ? 1.0f - us[i] : us[i];
                float v = o.flipY ? 1.0f - vs[j] : vs[j];
                sdlVertices.push_back({{p.x, p.y}, tint, {u, v}});
            }
        sdlIndices.clear();
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                int a = j * 4 + i;
                sdlIndices.insert(sdlIndices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
            }
        SDL_RenderGeometry(renderer, t, sdlVertices.data(), static_cast<int>(sdlVertices.size()), sdlIndices.data(),
                           static_cast<int>(sdlIndices.size()));
    }

    Pixmap ReadSurface() const {
        Pixmap pm(surface->w, surface->h);
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y) {
            auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
            uint8_t* out = pm.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(surface->w) * 4;
            for (int x = 0; x < surface->w; ++x) {
                uint32_t p = row[x];
                out[x * 4 + 0] = static_cast<uint8_t>(p >> 16);
                out[x * 4 + 1] = static_cast<uint8_t>(p >> 8);
                out[x * 4 + 2] = static_cast<uint8_t>(p);
                out[x * 4 + 3] = static_cast<uint8_t>(p >> 24);
            }
        }
        SDL_UnlockSurface(surface);
        return pm;
    }
};

namespace {

void Replay(SdlRenderer& target, const FrameRecord& rec) {
    target.BeginFrame(rec.clear);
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
SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(float scale) {
    scale = std::clamp(scale, 0.05f, 8.0f);
    auto impl = std::make_unique<Impl>();
    impl->fixedScale = scale;
    impl->outW = std::max(1, Round(kLogicalWidth * scale));
    impl->outH = std::max(1, Round(kLogicalHeight * scale));
    impl->box = {scale, {0, 0}};
    // A software renderer on a memory surface needs no video driver at all.
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, impl->outW, impl->outH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->surface) {
        Log::Error(std::string("Off-screen drawing unavailable: ") + SDL_GetError());
        return nullptr;
    }
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) {
        Log::Error(std::string("Off-screen drawing unavailable: ") + SDL_GetError());
        return nullptr;
    }
    impl->viewport = {0, 0, impl->outW, impl->outH};
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, bool vsync) {
    if (!window) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->window = window;
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
    impl->renderer = SDL_CreateRenderer(window, -1, flags);
    if (!impl->renderer) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
        impl->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->renderer) {
        Log::Error(std::string("Could not make a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GetRendererOutputSize(impl->renderer, &impl->outW, &impl->outH);
    impl->box = Letterbox::Fit(impl->outW, impl->outH);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

bool SdlRenderer::IsOffscreen() const { return impl_->surface != nullptr; }
Letterbox SdlRenderer::OutputTransform() const { return impl_->box; }
int SdlRenderer::DrawCallCount() const { return impl_->lastCalls; }
size_t SdlRenderer::CachedTextureCount() const { return impl_->textures.size(); }
size_t SdlRenderer::CachedTextCount() const { return impl_->lru.size(); }

void SdlRenderer::SetTextCacheCapacity(size_t runs) { impl_->textCapacity = std::max<size_t>(1, runs); }

Vec2 SdlRenderer::WindowToLogical(Vec2 p) const {
    auto& m = *impl_;
    if (!m.window) return p / m.fixedScale;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(m.window, &ww, &wh);
    SDL_GetRendererOutputSize(m.renderer, &ow, &oh);
    // High-density displays report the mouse in points and render in pixels.
    Vec2 pixels{ww > 0 ? p.x * ow / ww : p.x, wh > 0 ? p.y * oh / wh : p.y};
    return Letterbox::Fit(ow, oh).ToLogical(pixels);
}

void SdlRenderer::BeginFrame(const Color& clear) {
    auto& m = *impl_;
    m.inFrame = true;
    m.calls = 0;
    m.clips.clear();
    m.recording.Reset(clear);
    SDL_Color c = ToSdl(clear);
    if (m.window) {
        SDL_GetRendererOutputSize(m.renderer, &m.outW, &m.outH);
        m.box = Letterbox::Fit(m.outW, m.outH);
        m.viewport = {Round(m.box.offset.x), Round(m.box.offset.y), Round(kLogicalWidth * m.box.scale),
                      Round(kLogicalHeight * m.box.scale)};
        SDL_RenderSetClipRect(m.renderer, nullptr);
        SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
        SDL_RenderClear(m.renderer);
        SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m.renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(m.renderer, &m.viewport);
    } else {
        SDL_RenderSetClipRect(m.renderer, nullptr);
        SDL_SetRenderDrawColor(m.renderer, c.r, c.g, c.b, c.a);
        SDL_RenderClear(m.renderer);
    }
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    m.ApplyClip();
}

void SdlRenderer::EndFrame() {
    auto& m = *impl_;
    if (!m.clips.empty()) {
        if (!m.warnedClipBalance) Log::Warning("A frame ended with clips still pushed");
        m.warnedClipBalance = true;
        m.clips.clear();
    }
    if (m.window) SDL_RenderPresent(m.renderer);
    else SDL_RenderFlush(m.renderer);
    m.lastCalls = m.calls;
    m.recording.complete = true;
    std::swap(m.last, m.recording);
    m.inFrame = false;
    if (++m.frame % 300 == 0) m.EvictUnused();
}

void SdlRenderer::FillRect(const Rect& rect, const Color& color) {
    auto& m = *impl_;
    Command cmd = Command::Of(Command::Fill);
    cmd.rect = rect;
    cmd.color = color;
    m.recording.commands.push_back(cmd);
    ++m.calls;
    if (color.a <= 0.0f || m.ClippedAway()) return;
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(m.renderer, c.r, c.g, c.b, c.a);
    // Whole output pixels, so neighbouring fills meet without seams or overlaps.
    int x0 = Round(m.X(rect.x)), y0 = Round(m.Y(rect.y));
    int x1 = Round(m.X(rect.XMax())), y1 = Round(m.Y(rect.YMax()));
    SDL_Rect r{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    if (r.w > 0 && r.h > 0) SDL_RenderFillRect(m.renderer, &r);
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const Rect& destination, const Color& tint, const SpriteDraw& o) {
    auto& m = *impl_;
    Command cmd = Command::Of(Command::SpriteDrawing);
    cmd.rect = destination;
    cmd.color = tint;
    cmd.options = o;
    cmd.sprite = m.recording.AddSprite(sprite);
    m.recording.commands.push_back(cmd);
    ++m.calls;
    if (tint.a <= 0.0f || destination.width == 0.0f || destination.height == 0.0f || m.ClippedAway()) return;
    SDL_Texture* t = m.TextureFor(sprite);
    if (!t) return;
    SDL_Color c = ToSdl(tint);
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
    SDL_Rect src{Round(o.uv.x * tw), Round(o.uv.y * th), Round(o.uv.width * tw), Round(o.uv.height * th)};
    SDL_FRect d{m.X(dst.x), m.Y(dst.y), dst.width * m.box.scale, dst.height * m.box.scale};
    if (opt.rotation == 0.0f && !opt.flipX && !opt.flipY) {
        SDL_RenderCopyF(m.renderer, t, &src, &d);
        return;
    }
    SDL_FPoint center{opt.pivot.x * d.w, opt.pivot.y * d.h};
    int flip = (opt.flipX ? static_cast<int>(SDL_FLIP_HORIZONTAL) : 0) | (opt.flipY ? static_cast<int>(SDL_FLIP_VERTICAL) : 0);
    SDL_RenderCopyExF(m.renderer, t, &src, &d, -opt.rotation, &center, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderer::DrawGeometry(const Sprite* sprite, std::span<const Vertex> vertices, std::span<const int> indices) {
    auto& m = *impl_;
    Command cmd = Command::Of(Command::Geometry);
    cmd.sprite = sprite ? m.recording.AddSprite(*sprite) : -1;
    cmd.first = static_cast<uint32_t>(m.recording.vertices.size());
    cmd.count = static_cast<uint32_t>(vertices.size());
    cmd.firstIndex = static_cast<uint32_t>(m.recording.indices.size());
    cmd.indexCount = static_cast<uint32_t>(indices.size());
    m.recording.vertices.insert(m.recording.vertices.end(), vertices.begin(), vertices.end());
    m.recording.indices.insert(m.recording.indices.end(), indices.begin(), indices.end());
    m.recording.commands.push_back(cmd);
    ++m.calls;
    if (vertices.empty() || m.ClippedAway()) return;
    for (int i : indices) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
            if (!m.warnedIndices) Log::Error("Geometry with an index outside its vertices was not drawn");
            m.warnedIndices = true;
            return;
        }
    }
    SDL_Texture* t = sprite ? m.TextureFor(*sprite) : nullptr;
    m.sdlVertices.clear();
    for (const Vertex& v : vertices) m.sdlVertices.push_back({m.P(v.position), ToSdl(v.color), {v.uv.x, v.uv.y}});
    m.Geometry(t, static_cast<int>(vertices.size()), indices.empty() ? nullptr : indices.data(),
               static_cast<int>(indices.size()));
}

void SdlRenderer::DrawText(const Font& font, std::string_view utf8, Vec2 topLeft, const Color& color) {
    auto& m = *impl_;
    Command cmd = Command::Of(Command::Text);
    cmd.first = static_cast<uint32_t>(m.recording.text.size());
    cmd.count = static_cast<uint32_t>(utf8.size());
    cmd.a = topLeft;
    cmd.color = color;
    cmd.fontSize = font.pixelSize();
    cmd.style = font.style();
    m.recording.text.append(utf8);
    m.recording.commands.push_back(cmd);
    ++m.calls;
    if (utf8.empty() || color.a <= 0.0f || m.ClippedAway()) return;
    // The face at the output size, so text is rasterised sharp rather than scaled.
    int size = std::max(1, Round(static_cast<float>(font.pixelSize()) * m.box.scale));
    const Font& face = size == font.pixelSize() && font.NativeHandle() ? font : Font::Get(size, font.style());
    auto* ttf = static_cast<TTF_Font*>(face.NativeHandle());
    if (!ttf) return;
    const TextEntry* e = m.TextFor(size, font.style(), utf8, ttf);
    if (!e) return;
    SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e->texture, c.a);
    SDL_Rect d{Round(m.X(topLeft.x)), Round(m.Y(topLeft.y)), e->width, e->height};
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
    if (color.a <= 0.0f || m.ClippedAway()) return;
    SDL_Color c = ToSdl(color);
    float w = width * m.box.scale;
    if (w <= 1.5f) {
        SDL_SetRenderDrawColor(m.renderer, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLineF(m.renderer, m.X(from.x), m.Y(from.y), m.X(to.x), m.Y(to.y));
        return;
    }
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
    int x0 = Round(m.X(rect.x)), y0 = Round(m.Y(rect.y));
    int x1 = Round(m.X(rect.XMax())), y1 = Round(m.Y(rect.YMax()));
    SDL_Rect below = m.clips.empty() ? m.viewport : m.clips.back();
    int ax = std::max(std::min(x0, x1), below.x), ay = std::max(std::min(y0, y1), below.y);
    int bx = std::min(std::max(x0, x1), below.x + below.w), by = std::min(std::max(y0, y1), below.y + below.h);
    m.clips.push_back({ax, ay, std::max(0, bx - ax), std::max(0, by - ay)});
    m.ApplyClip();
}

void SdlRenderer::PopClip() {
    auto& m = *impl_;
    m.recording.commands.push_back(Command::Of(Command::Pop));
    if (m.clips.empty()) {
        if (!m.warnedClipBalance) Log::Warning("PopClip without a matching PushClip");
        m.warnedClipBalance = true;
        return;
    }
    m.clips.pop_back();
    m.ApplyClip();
}

Pixmap SdlRenderer::CaptureLastFrame(float scale) const {
    auto& m = *impl_;
    if (!m.last.complete) return {};
    if (m.surface && !m.inFrame && std::fabs(scale - m.fixedScale) < 1e-4f) return m.ReadSurface();
    auto redraw = CreateOffscreen(scale);
    if (!redraw) return {};
    Replay(*redraw, m.last);
    return redraw->impl_->ReadSurface();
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
