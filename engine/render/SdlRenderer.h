#pragma once
// The SDL2 backend. Three ways to use it:
//  - off-screen: our own software rasteriser (Raster.h) on a memory canvas of (1280 x 720) *
//    scale pixels; needs no display or video driver, so tests and screenshots work anywhere.
//    Sprites are resampled once per pixel size and cached, so a frame is mostly 1:1 copies;
//  - window: draws through SDL's renderer into a window (the Window class makes one), scaled to
//    fit and letterboxed, presented at the end of each frame;
//  - raster window: the rasteriser draws the letterboxed picture at the window's pixel size,
//    and the finished frame is copied to the window's surface once (no SDL renderer at all), for
//    machines whose only renderer draws in software (see RendererChoice.h).
// Coordinates stay logical (1280 x 720); the output transform is a scale and an offset, and text
// is rasterised at the output size so it stays sharp. Sprite textures are cached by Sprite::id,
// text runs in an LRU cache by output font size, style and text (drawn white, tinted per draw).
// Off-screen, the resampled sizes are kept within a byte budget, big ones as runs of rows (a
// flat stretch is filled, a clear one skipped); rows that later opaque drawing paints over from
// edge to edge are not drawn.
// Every frame is also kept as a list of draw commands, so a screenshot can be taken at any
// scale from either mode.
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/Sprite.h"

struct SDL_Window;

namespace engine {

// How the logical screen sits in an output of some pixel size: uniform scale, centred.
struct Letterbox {
    float scale = 1.0f;
    Vec2 offset;  // output pixels of the bar on the left and on the top
    static Letterbox Fit(int outputWidth, int outputHeight);
    Vec2 ToLogical(Vec2 outputPixel) const { return (outputPixel - offset) / scale; }
    Vec2 ToOutput(Vec2 logical) const { return logical * scale + offset; }
};

class SdlRenderer final : public Renderer {
public:
    // Null (logged) when SDL cannot make the surface or renderer.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(float scale = 1.0f);
    // Draws into the window through SDL's renderer (accelerated when there is one, else SDL's
    // software one); the window must outlive the renderer.
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, bool vsync);
    // Draws into the window with the rasteriser and copies each frame to the window's surface.
    // The window must have no SDL renderer, and outlive this one.
    static std::unique_ptr<SdlRenderer> CreateRasterForWindow(SDL_Window* window);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool IsHeadless() const override { return false; }
    void BeginFrame(const Color& clear) override;
    void EndFrame() override;
    void FillRect(const Rect& rect, const Color& color) override;
    void DrawSprite(const Sprite& sprite, const Rect& destination, const Color& tint,
                    const SpriteDraw& options = {}) override;
    void DrawGeometry(const Sprite* sprite, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void DrawText(const Font& font, std::string_view utf8, Vec2 topLeft, const Color& color) override;
    void DrawLine(Vec2 from, Vec2 to, const Color& color, float width = 1.0f) override;
    void PushClip(const Rect& rect) override;
    void PopClip() override;
    bool SaveScreenshot(const std::filesystem::path& path, float scale = 1.0f) override;
    int DrawCallCount() const override;

    bool IsOffscreen() const;
    // Whether the rasteriser draws (off-screen or the raster window).
    bool IsRaster() const;
    // What SDL says of the window's renderer: its name, whether it is accelerated and, for an
    // OpenGL one, the driver's GL_RENDERER. The rasteriser answers "raster".
    RendererFacts Facts() const;
    // The current output transform (the window's size decides it; fixed off-screen).
    Letterbox OutputTransform() const;
    // The last finished frame at `scale` times the logical size; empty before the first frame.
    // Off-screen at its own scale this is the surface itself, otherwise the frame is redrawn.
    Pixmap CaptureLastFrame(float scale = 1.0f) const;
    // Window coordinates (as SDL reports the mouse) to logical pixels.
    Vec2 WindowToLogical(Vec2 windowPoint) const;

    size_t CachedTextureCount() const;
    size_t CachedTextCount() const;
    void SetTextCacheCapacity(size_t runs);
    // Off-screen: the bytes the sprites resampled to their drawn sizes hold, and their bound
    // (64 MB; the newest always stays, whatever its size).
    size_t CachedSizedBytes() const;
    void SetSizedCacheBudget(size_t bytes);
    // Off-screen: leave out what is painted over later (on); off draws every command in full,
    // the reference the skipping must match.
    void SetSkipPaintedOver(bool skip);

private:
    struct Impl;
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
