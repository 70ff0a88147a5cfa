// The intro scene's costs:
//   - one intro frame during a reveal: the text laid out again with the next alpha, and the stage
//     (night sky, seven lords, throne, text and its backdrop) drawn by the SDL renderer off-screen;
//   - the whole intro headless, from the creation screen's Done to the world being asked for, at
//     1/60 s a frame;
//   - one arrow on the creation screen: the figure dressed again and drawn anew.
//
//   bench_intro_frame --benchmark_filter=RevealFrame
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/hero/Party.h"
#include "game/intro/CharacterCreate.h"
#include "game/intro/CharacterCreateToogle.h"
#include "game/intro/Intro.h"
#include "game/intro/IntroAnalytics.h"
#include "game/intro/IntroSceneLayout.h"
#include "game/levels/EnemyTemplates.h"
#include "game/startup/ProcessState.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Reports nothing anywhere: the benchmark measures the scene, not the analytics.
struct Silent : game::IntroAnalytics {
    bool TryTriggerStartFunnel(std::string_view) override { return true; }
    void SendChoosenLanguageAnalytics(std::string_view, std::string_view) override {}
};
Silent silent;

void Load() {
    engine::Clock::UseManual();
    engine::Application::ResetForTests();
    engine::SceneManager::Reset();
    game::ResetProcessStateForTests();
    engine::Audio::UseNullBackend();
    engine::EventSystem::Install();
    game::IntroAnalytics::Install(&silent);
    game::Party::Instance().Init();
    game::EnemyTemplates::RegisterTemplates();
    engine::SceneManager::RegisterScene("IntroScene", game::IntroSceneLayout::Build);
    engine::SceneManager::LoadScene("IntroScene");
    engine::Application::Step(kFrame);
    engine::Application::Step(kFrame);
}

template <class T>
T& Only() {
    return *engine::FindObjectsOfType<T>(true).front();
}

void Run(double seconds) {
    for (double t = 0.0; t < seconds; t += kFrame) engine::Application::Step(kFrame);
}

void BM_IntroRevealFrame(benchmark::State& state) {
    Load();
    Only<game::CharacterCreate>().OnPressDone();
    // Text 1's reveal, the lords not yet in: then the script is held, and every frame shows the
    // next alpha.
    Run(12.5);
    auto renderer = engine::SdlRenderer::CreateOffscreen(1.0f);
    engine::Renderer::Install(std::move(renderer));
    game::Intro& intro = Only<game::Intro>();
    intro.StopAllCoroutines();
    for (const auto& lord : intro.bosses) {
        lord.Get()->gameObject().SetActive(true);
        lord.Get()->color = engine::Color::White().WithAlpha(game::Intro::kStageAlpha);
    }
    engine::Application::Step(kFrame);
    int value = 16;
    for (auto _ : state) {
        intro.SetTextLabelFirst(game::Intro::Hex(value), false);
        engine::Application::Step(kFrame);
        value = value >= 252 ? 16 : value + 4;
    }
    engine::Renderer::Install(nullptr);
}
BENCHMARK(BM_IntroRevealFrame)->Unit(benchmark::kMillisecond);

void BM_WholeIntroHeadless(benchmark::State& state) {
    engine::LogCapture quiet;
    for (auto _ : state) {
        state.PauseTiming();
        Load();
        state.ResumeTiming();
        Only<game::CharacterCreate>().OnPressDone();
        game::Intro& intro = Only<game::Intro>();
        int frames = 0;
        while (!intro.IsEnding() && frames < 6000) {
            engine::Application::Step(kFrame);
            ++frames;
        }
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_WholeIntroHeadless)->Unit(benchmark::kMillisecond);

void BM_CreationArrow(benchmark::State& state) {
    Load();
    game::CharacterCreateToogle& hair = *Only<game::CharacterCreate>().HairToggle.Get();
    // 128 looks in turn, more than the picture cache keeps: every press paints anew.
    int presses = 0;
    for (auto _ : state) {
        hair.PressRight();
        if (++presses % 16 == 0) hair.PressRightColor();
        engine::Application::Step(kFrame);
    }
}
BENCHMARK(BM_CreationArrow)->Unit(benchmark::kMillisecond);

}  // namespace
