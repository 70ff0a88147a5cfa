/*
 * Stands in for a real renderer in tests: text, fill, sprite, geometry and clip calls are copied
 * into a list per kind, and no pixels are made. Within a list the calls keep their order, but the
 * order between lists is not kept. The lists grow until Clear, so a test calls it before the pass
 * it wants to inspect.
 */
#pragma once
// A renderer that keeps what it was asked to draw, so tests can read the runs of text, the
// fills and the clips a canvas produced.
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace uitest {

class RecordingRenderer : public engine::Renderer {
public:
    struct Text {
        // Owned copy: DrawText receives a string_view, whose characters may be gone by the time a
        // test reads them.
        std::string text;
        engine::Vec2 topLeft;
        engine::Color color;
        int pixelSize;
    };
    struct Fill {
        engine::Rect rect;
        engine::Color color;
    };
    struct SpriteCall {
        std::string name;
        engine::Rect rect;
        engine::Color color;
        engine::SpriteDraw options;
    };
    std::vector<Text> texts;
    std::vector<Fill> fills;
    std::vector<SpriteCall> sprites;
    std::vector<engine::Rect> clips;  // every clip pushed
    std::vector<std::vector<engine::Vertex>> geometry;
    // Back at zero after a pass when the pushes and pops balance; the clips list keeps its entries
    // after a pop.
    int clipDepth = 0;

    // Assigning a fresh object empties the lists and resets clipDepth together, so a member added
    // later is covered too.
    void Clear() { *this = RecordingRenderer(); }
    // Joins the runs in drawing order with nothing between them, so text split by tags reads as
    // one string.
    std::string AllText() const {
        std::string s;
        for (auto& t : texts) s += t.text;
        return s;
    }

    bool IsHeadless() const override { return true; }
    void BeginFrame(const engine::Color&) override {}
    void EndFrame() override {}
    void FillRect(const engine::Rect& r, const engine::Color& c) override { fills.push_back({r, c}); }
    void DrawSprite(const engine::Sprite& s, const engine::Rect& r, const engine::Color& c,
                    const engine::SpriteDraw& o) override {
        sprites.push_back({s.name, r, c, o});
    }
    void DrawGeometry(const engine::Sprite*, std::span<const engine::Vertex> v,
                      std::span<const int>) override {
        // Copies the vertices, since the span just points at the caller's data. The sprite and the
        // indices are not kept.
        geometry.emplace_back(v.begin(), v.end());
    }
    void DrawText(const engine::Font& f, std::string_view s, engine::Vec2 p,
                  const engine::Color& c) override {
        texts.push_back({std::string(s), p, c, f.pixelSize()});
    }
    void DrawLine(engine::Vec2, engine::Vec2, const engine::Color&, float) override {}
    void PushClip(const engine::Rect& r) override {
        clips.push_back(r);
        ++clipDepth;
    }
    void PopClip() override { --clipDepth; }
    // There are no pixels to save, so a screenshot reports failure.
    bool SaveScreenshot(const std::filesystem::path&, float) override { return false; }
    int DrawCallCount() const override {
        // The sum of text, fill and sprite calls; geometry and clips are not part of it.
        return static_cast<int>(texts.size() + fills.size() + sprites.size());
    }
};

}  // namespace uitest
