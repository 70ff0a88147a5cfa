#pragma once
// The headless backend: counts what would be drawn and draws nothing.
#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
public:
    bool IsHeadless() const override { return true; }
    void BeginFrame(const Color& clear) override;
    void EndFrame() override;
    void FillRect(const Rect&, const Color&) override { ++calls_; }
    void DrawSprite(const Sprite&, const Rect&, const Color&, const SpriteDraw&) override { ++calls_; }
    void DrawGeometry(const Sprite*, std::span<const Vertex>, std::span<const int>) override { ++calls_; }
    void DrawText(const Font&, std::string_view, Vec2, const Color&) override { ++calls_; }
    void DrawLine(Vec2, Vec2, const Color&, float) override { ++calls_; }
    void PushClip(const Rect&) override { ++clipDepth_; }
    void PopClip() override;
    // Nothing was drawn, so there is nothing to save: logs and answers false.
    bool SaveScreenshot(const std::filesystem::path& path, float scale) override;
    int DrawCallCount() const override { return lastCalls_; }
    int FrameCount() const { return frames_; }

private:
    int calls_ = 0;
    int lastCalls_ = 0;
    int clipDepth_ = 0;
    int frames_ = 0;
};

}  // namespace engine
