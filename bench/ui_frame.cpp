// The cost of one frame of a busy screen: 100 cards in a grid, each a panel image with a
// button, an icon and a rich-text label (300 widgets, 100 labels), laid out and drawn by the
// SDL renderer off-screen. The first frame (text and texture caches filling) is left out.
//
//   bench_ui_frame                                    all of them
//   bench_ui_frame --benchmark_filter=Steady          nothing changes between frames
//   bench_ui_frame --benchmark_filter=TextChanges     ten labels get new text every frame
//   bench_ui_frame --benchmark_filter=Headless        the steady screen without pixels
//   bench_ui_frame --benchmark_filter=Empty           an empty off-screen frame, for comparison
//
// The "layouts" counter is text layouts per frame: zero while nothing changes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Screen {
    std::vector<Label*> labels;
    int Layouts() const {
        int n = 0;
        for (Label* l : labels) n += l->layoutCount();
        return n;
    }
};

Screen Build() {
    Clock::UseManual();
    Application::ResetForTests();
    EventSystem::Install();
    Screen screen;
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* grid = RectTransform::Create("Grid", &canvas->gameObject());
    grid->StretchToParent({20, 20}, {-20, -20});
    auto* layout = grid->gameObject().AddComponent<GridLayoutGroup>();
    layout->SetCellSize({118, 62});
    layout->SetSpacing({6, 6});
    layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(10);
    const char* icons[] = {"Icon/coin", "Icon/ruby", "Icon/sword", "Icon/shield", "Icon/potion"};
    for (int i = 0; i < 100; ++i) {
        RectTransform* card = RectTransform::Create("Card", grid);
        auto* panel = card->gameObject().AddComponent<Image>();
        panel->SetSprite("Panel/bordered");
        card->gameObject().AddComponent<Button>();

        RectTransform* icon = RectTransform::Create("Icon", card);
        icon->SetAnchors({0, 0.5f}, {0, 0.5f});
        icon->SetPivot({0, 0.5f});
        icon->SetSizeDelta({40, 40});
        icon->SetAnchoredPosition({6, 0});
        icon->gameObject().AddComponent<Image>()->SetSprite(icons[i % 5]);

        RectTransform* text = RectTransform::Create("Text", card);
        text->StretchToParent({50, 4}, {-4, -4});
        auto* label = text->gameObject().AddComponent<Label>();
        label->SetFontSize(14);
        label->SetColor(Color::Black());
        label->SetText("<b>Item " + std::to_string(i) + "</b>\n<color=#2FC02C>+" + std::to_string(i * 3) +
                       "</color> power");
        screen.labels.push_back(label);
    }
    return screen;
}

bool InstallOffscreen(benchmark::State& state) {
    auto renderer = SdlRenderer::CreateOffscreen(1.0f);
    if (!renderer) {
        state.SkipWithError("no off-screen renderer");
        return false;
    }
    Renderer::Install(std::move(renderer));
    return true;
}

void BM_UiFrame_Steady(benchmark::State& state) {
    if (!InstallOffscreen(state)) return;
    Screen screen = Build();
    Application::Step(kFrame);  // the first frame fills the caches
    int before = screen.Layouts();
    for (auto _ : state) Application::Step(kFrame);
    state.counters["layouts"] =
        benchmark::Counter(screen.Layouts() - before, benchmark::Counter::kAvgIterations);
    state.counters["draw_calls"] = Renderer::Current().DrawCallCount();
    Application::ResetForTests();
    Renderer::Install(nullptr);
}
BENCHMARK(BM_UiFrame_Steady)->Unit(benchmark::kMillisecond);

void BM_UiFrame_TextChanges(benchmark::State& state) {
    if (!InstallOffscreen(state)) return;
    Screen screen = Build();
    Application::Step(kFrame);
    int before = screen.Layouts();
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < 10; ++i)
            screen.labels[static_cast<size_t>(i)]->SetText("<b>Gold</b>\n" + std::to_string(frame * 10 + i));
        Application::Step(kFrame);
    }
    state.counters["layouts"] =
        benchmark::Counter(screen.Layouts() - before, benchmark::Counter::kAvgIterations);
    Application::ResetForTests();
    Renderer::Install(nullptr);
}
BENCHMARK(BM_UiFrame_TextChanges)->Unit(benchmark::kMillisecond);

// An empty off-screen frame: the floor under the figures above (clearing and finishing the surface).
void BM_UiFrame_EmptyOffscreen(benchmark::State& state) {
    if (!InstallOffscreen(state)) return;
    Clock::UseManual();
    Application::ResetForTests();
    EventSystem::Install();
    Canvas::Create("Canvas");
    Application::Step(kFrame);
    for (auto _ : state) Application::Step(kFrame);
    Application::ResetForTests();
    Renderer::Install(nullptr);
}
BENCHMARK(BM_UiFrame_EmptyOffscreen)->Unit(benchmark::kMillisecond);

// The same screen on the headless renderer: what the UI itself costs (layout checks, the canvas
// walks for pointer hits and drawing, text runs), without any pixels.
void BM_UiFrame_Headless(benchmark::State& state) {
    Renderer::Install(nullptr);
    Screen screen = Build();
    Application::Step(kFrame);
    int before = screen.Layouts();
    for (auto _ : state) Application::Step(kFrame);
    state.counters["layouts"] =
        benchmark::Counter(screen.Layouts() - before, benchmark::Counter::kAvgIterations);
    Application::ResetForTests();
}
BENCHMARK(BM_UiFrame_Headless)->Unit(benchmark::kMillisecond);

}  // namespace
