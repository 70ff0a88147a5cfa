#pragma once
// Helpers for the drawing tests: a renderer that records what it is asked to draw, and a
// decoder for the PNG files our writer makes (stored deflate blocks only).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace rendertest {

struct Call {
    enum Kind { Fill, Sprite, Geometry, Text, Line } kind;
    std::string sprite;  // sprite name, when there is one
    engine::Rect rect;
    engine::Color color;
    engine::SpriteDraw options;
    std::vector<engine::Vertex> vertices;
    std::vector<int> indices;
    std::string text;
};

class RecordingRenderer final : public engine::Renderer {
public:
    std::vector<Call> calls;      // this frame
    std::vector<Call> lastFrame;  // the last finished frame
    engine::Color clear;
    int clipDepth = 0;

    bool IsHeadless() const override { return true; }
    void BeginFrame(const engine::Color& c) override {
        calls.clear();
        clear = c;
    }
    void EndFrame() override { lastFrame = calls; }
    void FillRect(const engine::Rect& r, const engine::Color& c) override { calls.push_back({Call::Fill, {}, r, c, {}, {}, {}, {}}); }
    void DrawSprite(const engine::Sprite& s, const engine::Rect& r, const engine::Color& c,
                    const engine::SpriteDraw& o) override {
        calls.push_back({Call::Sprite, s.name, r, c, o, {}, {}, {}});
    }
    void DrawGeometry(const engine::Sprite* s, std::span<const engine::Vertex> v, std::span<const int> i) override {
        calls.push_back({Call::Geometry, s ? s->name : "", {}, {}, {}, {v.begin(), v.end()}, {i.begin(), i.end()}, {}});
    }
    void DrawText(const engine::Font&, std::string_view t, engine::Vec2 p, const engine::Color& c) override {
        calls.push_back({Call::Text, {}, {p.x, p.y, 0, 0}, c, {}, {}, {}, std::string(t)});
    }
    void DrawLine(engine::Vec2 a, engine::Vec2 b, const engine::Color& c, float) override {
        calls.push_back({Call::Line, {}, {a.x, a.y, b.x - a.x, b.y - a.y}, c, {}, {}, {}, {}});
    }
    void PushClip(const engine::Rect&) override { ++clipDepth; }
    void PopClip() override { --clipDepth; }
    bool SaveScreenshot(const std::filesystem::path&, float) override { return false; }
    int DrawCallCount() const override { return static_cast<int>(lastFrame.size()); }
};

// Installs a recording renderer for the scope and puts the null renderer back afterwards.
class RecordingScope {
public:
    RecordingScope();
    ~RecordingScope();
    RecordingRenderer& operator*() const { return *renderer_; }
    RecordingRenderer* operator->() const { return renderer_; }

private:
    RecordingRenderer* renderer_;
};

struct DecodedPng {
    engine::Pixmap pixels;
    int chunks = 0;
};
// Nothing when the file is not a PNG as our writer makes them, or a checksum is wrong; `why`
// says what failed.
std::optional<DecodedPng> DecodePng(const std::vector<uint8_t>& bytes, std::string* why = nullptr);
std::vector<uint8_t> ReadFile(const std::filesystem::path& path);

}  // namespace rendertest
