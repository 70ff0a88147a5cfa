#pragma once
// What every view and sprite draws through. Coordinates are logical pixels of a 1280x720
// screen, origin top left, y down; the window backend scales and letterboxes them.
// Two backends: SDL2 (window or off-screen) and null (headless, draws nothing).
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct Sprite;
class Font;

struct SpriteDraw {
    float rotation = 0.0f;     // degrees, counter-clockwise on screen, around `pivot`
    Vec2 pivot{0.5f, 0.5f};    // 0..1 of the destination rectangle, from its top left
    bool flipX = false;
    bool flipY = false;
    Rect uv{0, 0, 1, 1};       // part of the sprite to draw, 0..1, from the top left
    bool nineSlice = false;    // stretch the middle, keep the borders
    float borderScale = 1.0f;  // logical pixels per sprite pixel of the nine-slice borders
};

struct Vertex {
    Vec2 position;  // logical pixels
    Color color;
    Vec2 uv;        // 0..1 of the sprite, from the top left
};

class Renderer {
public:
    static constexpr float kLogicalWidth = 1280.0f;
    static constexpr float kLogicalHeight = 720.0f;

    // The renderer in use; a null renderer until a backend is installed.
    static Renderer& Current();
    static void Install(std::unique_ptr<Renderer> renderer);

    virtual ~Renderer() = default;
    virtual bool IsHeadless() const = 0;
    Vec2 LogicalSize() const { return {kLogicalWidth, kLogicalHeight}; }

    virtual void BeginFrame(const Color& clear) = 0;
    virtual void EndFrame() = 0;

    virtual void FillRect(const Rect& rect, const Color& color) = 0;
    virtual void DrawSprite(const Sprite& sprite, const Rect& destination, const Color& tint,
                            const SpriteDraw& options = {}) = 0;
    // Triangles, textured by the sprite or flat when it is null.
    virtual void DrawGeometry(const Sprite* sprite, std::span<const Vertex> vertices, std::span<const int> indices) = 0;
    // One run of text in one font and colour; `topLeft` is the top of the line box.
    virtual void DrawText(const Font& font, std::string_view utf8, Vec2 topLeft, const Color& color) = 0;
    virtual void DrawLine(Vec2 from, Vec2 to, const Color& color, float width = 1.0f) = 0;

    // Clips nest: each clip is intersected with the one below it.
    virtual void PushClip(const Rect& rect) = 0;
    virtual void PopClip() = 0;

    // Writes the last finished frame to a PNG at `scale` times the logical size.
    virtual bool SaveScreenshot(const std::filesystem::path& path, float scale = 1.0f) = 0;

    // Draw calls in the last finished frame (tests and benchmarks).
    virtual int DrawCallCount() const = 0;
};

}  // namespace engine
