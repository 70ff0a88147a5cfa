// One busy screen drawn off-screen: 300 sprites and nine-slice panels and 100 text runs, per
// frame after the first (textures and text runs are cached by then).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteGenerators.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

// Builds a fixed set of sprites and text runs by index arithmetic, so that each run and each
// benchmark has the same content. One benchmark draws it straight to an off-screen renderer, one
// sends its sprites and texts through the render system, and one captures a finished frame. Each
// draws a frame before its timed loop, which keeps first-use work out of the figures. Screen owns
// its texts but only points to sprites and fonts, which must outlive it.
struct Screen {
    struct Item {
        const Sprite* sprite;
        Rect rect;
        Color tint;
        bool nine;
    };
    std::vector<Item> items;
    struct Run {
        const Font* font;
        std::string text;
        Vec2 at;
        Color color;
    };
    std::vector<Run> runs;

    Screen() {
        const char* panels[] = {"Panel/dark", "Panel/bordered", "Panel/button", "Panel/light", "Rarity/epic/Panel"};
        const auto& icons = IconNames();
        for (int i = 0; i < 300; ++i) {
            // The steps share no factor with the ranges, so the positions scatter without
            // repeating: i = 13 gives x = 1261 % 1200 = 61 and y = 689 % 660 = 29.
            float x = static_cast<float>((i * 97) % 1200), y = static_cast<float>((i * 53) % 660);
            // Even indices become panels and odd ones icons, 150 of each. Even numbers modulo 5
            // still reach all five panel names.
            if (i % 2 == 0) {
                items.push_back({&SpriteLibrary::Get(panels[i % 5]), {x, y, 90.0f + static_cast<float>(i % 7) * 20, 60},
                                 Color::White(), true});
            } else {
                items.push_back({&SpriteLibrary::Get("Icon/" + icons[static_cast<size_t>(i) % icons.size()]), {x, y, 48, 48},
                                 Color{1, 1, 1, i % 3 == 0 ? 0.8f : 1.0f}, false});
            }
        }
        const Font* fonts[] = {&Font::Get(16), &Font::Get(22, {true, false}), &Font::Get(30)};
        for (int i = 0; i < 100; ++i) {
            // The number differs in every run, so no two runs share a text: i = 1 gives "Gold 1037
            // / Level".
            runs.push_back({fonts[i % 3], "Gold " + std::to_string(1000 + i * 37) + (i % 2 ? " / Level" : ""),
                            {static_cast<float>((i * 131) % 1150), static_cast<float>((i * 71) % 690)},
                            i % 4 == 0 ? Color::Yellow() : Color::White()});
        }
    }

    void Draw(Renderer& r) const {
        SpriteDraw nine;
        nine.nineSlice = true;
        // Sprites go first and texts after them, so the texts land on top.
        for (const Item& it : items) r.DrawSprite(*it.sprite, it.rect, it.tint, it.nine ? nine : SpriteDraw{});
        for (const Run& run : runs) r.DrawText(*run.font, run.text, run.at, run.color);
    }
};

void BM_OffscreenFrame(benchmark::State& state) {
    Screen screen;
    // The argument is a percentage: 200 asks for a scale of 2.0.
    auto renderer = SdlRenderer::CreateOffscreen(static_cast<float>(state.range(0)) / 100.0f);
    auto frame = [&] {
        renderer->BeginFrame(Color{0.1f, 0.12f, 0.18f, 1});
        screen.Draw(*renderer);
        renderer->EndFrame();
    };
    frame();  // the first frame uploads textures and renders the text runs
    for (auto _ : state) frame();
    state.counters["draw_calls"] = renderer->DrawCallCount();
}
BENCHMARK(BM_OffscreenFrame)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// The same amount through the render system: 300 world sprites under the camera, 100 text runs
// from an overlay drawer.
void BM_RenderSystemFrame(benchmark::State& state) {
    Screen screen;
    {
        ConstructionScope scope;
        GameObject::Create("Camera")->AddComponent<Camera>();
        for (size_t i = 0; i < screen.items.size(); ++i) {
            auto* go = GameObject::Create("Sprite");
            // Twenty columns by fifteen rows. The row uses integer division: item 25 is in column
            // 5, row 1, at x = -4.0 and y = -3.9.
            go->transform().SetPosition({static_cast<float>(i % 20) * 0.8f - 8.0f, static_cast<float>(i / 20) * 0.6f - 4.5f, 0});
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->SetSprite(*screen.items[i].sprite);
            // Neighbours get different orders from 0 to 4, so creation order is not already the
            // sorted order.
            sr->sortingOrder = static_cast<int>(i % 5);
        }
    }
    // The drawer holds a reference to screen, so it must be removed before this function returns.
    int overlay = RenderSystem::AddDrawer(RenderSystem::Pass::Overlay, [] { return SortKey{}; }, [&](Renderer& r) {
        for (const auto& run : screen.runs) r.DrawText(*run.font, run.text, run.at, run.color);
    });
    // With argument 0 no renderer is installed, which shows the render system's own cost without
    // SDL drawing.
    const bool headless = state.range(0) == 0;
    if (!headless) Renderer::Install(SdlRenderer::CreateOffscreen(1.0f));
    RenderSystem::RenderFrame();
    for (auto _ : state) RenderSystem::RenderFrame();
    // Read before the renderer is uninstalled below.
    state.counters["draw_calls"] = Renderer::Current().DrawCallCount();
    state.SetLabel(headless ? "null renderer" : "off-screen");
    RenderSystem::RemoveDrawer(overlay);
    Renderer::Install(nullptr);
    Application::ResetForTests();
}
BENCHMARK(BM_RenderSystemFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Screenshot(benchmark::State& state) {
    Screen screen;
    auto renderer = SdlRenderer::CreateOffscreen(1.0f);
    // The captures all read this one finished frame, so drawing is not part of the time.
    renderer->BeginFrame(Color::Black());
    screen.Draw(*renderer);
    renderer->EndFrame();
    for (auto _ : state) benchmark::DoNotOptimize(renderer->CaptureLastFrame(static_cast<float>(state.range(0)) / 100.0f));
}
BENCHMARK(BM_Screenshot)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
