// Whole runs, in-process, the way `ashroad --headless --fight L --autoplay --seed N` plays them:
// the start-up from its splash scene, the fight, the fight-done view, on the fixed 1/60 s step.
//
//   BM_AutoplayRun      the autoplay run of 1001; `speed` is the run's game seconds over the
//                       wall-clock seconds of the whole process loop (start-up included),
//                       `per_cpu_s` over the processor seconds the process spent on it (worker
//                       threads included), and `peak_rss_mb` the process's peak resident memory
//   BM_HeadlessProcess  `ashroad --headless --accept-terms --fight 1001 --autoplay --seed 1` run
//                       as a process on a fresh data folder: `per_cpu_s` is its frames at 60 a
//                       second over the processor seconds it used, from exec to exit
//   BM_FightFrame       one frame of a real fight scene with 30 enemies awake in front of the
//                       hero, 20 arrows in flight and the full fight interface: game and engine
//                       work only (no drawing)
//   BM_FightFrame_Drawn the same frame drawn by the SDL renderer off-screen at 1280x720
//
//   ASHROAD_ASSETS=assets bench_fight_run
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/ArrowHandler.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Enemy.h"
#include "game/fight/FightController.h"
#include "game/battle/InSight.h"
#include "game/battle/LoadArrow.h"
#include "game/startup/Autoplay.h"
#include "game/startup/ProcessState.h"
#include "game/hero/SceneLoader.h"
#include "game/startup/Scenes.h"
#include "game/startup/ScriptedRun.h"
#include "platform/common/Worker.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/SaveStore.h"
#include "platform/translation/Translations.h"

namespace {

using namespace game;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kEnemies = 30;
constexpr int kArrows = 20;
constexpr int kSeed = 1;

// A fresh process on an empty data folder of its own, as a first start of the executable.
class Process {
public:
    Process() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ashroad-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) folder = pattern;
        engine::Clock::UseManual();
        engine::Application::ResetForTests();
        engine::SceneManager::Reset();
        engine::Templates::Clear();
        engine::MainThread::MarkCurrentThreadAsMain();
        engine::Audio::UseNullBackend();
        platform::DataFolder::SetForTests(folder);
        Forget();
        engine::Input::Install();
        engine::EventSystem::Install();
        engine::RenderSystem::Install();
        engine::RenderSystem::SetDrawEachFrame(false);
        Scenes::RegisterAll();
    }

    ~Process() {
        platform::Worker::WaitIdle(5.0);
        Autoplay::Stop();
        engine::Application::ResetForTests();
        engine::SceneManager::Reset();
        engine::Templates::Clear();
        Forget();
        platform::DataFolder::SetForTests({});
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }

    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The fight asked for on the command line, entered once the start-up is through.
    static void Begin(LocationID location, const Autoplay::Settings& autoplay) {
        engine::Random::Shared().InitState(kSeed);
        ScriptedRun::RequestFight(location, kSeed);
        Autoplay::Start(autoplay);
        engine::SceneManager::LoadScene(SceneLoader::kSplashScene);
    }

private:
    static void Forget() {
        platform::Preferences::ResetSharedForTests();
        platform::SaveStore::ResetSharedForTests();
        platform::Translations::ResetSharedForTests();
        ResetProcessStateForTests();
    }

    std::filesystem::path folder;
};

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_AutoplayRun(benchmark::State& state) {
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    int frames = 0;
    for (auto _ : state) {
        Process process;
        Autoplay::Settings settings;
        settings.printSummary = false;
        Process::Begin(LocationID::Fight_1_1, settings);
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ProcessCpuSeconds();
        ScriptedRun::RunFixedStepFrames(0);
        cpuSeconds += ProcessCpuSeconds() - cpuStart;
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const auto& summary = Autoplay::Summary();
        if (!summary || summary->stuck) {
            state.SkipWithError("the run did not reach its fight-done view");
            return;
        }
        gameSeconds += summary->gameSeconds;
        frames = summary->frames;
    }
    state.counters["speed"] = gameSeconds / wallSeconds;
    state.counters["per_cpu_s"] = gameSeconds / cpuSeconds;
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["frames"] = frames;
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}
BENCHMARK(BM_AutoplayRun)->Unit(benchmark::kMillisecond)->Iterations(3);

// The frames of the summary line the run prints: "..., frames N".
int FramesOf(const std::string& output) {
    const auto at = output.rfind("frames ");
    return at == std::string::npos ? 0 : std::atoi(output.c_str() + at + 7);
}

void BM_HeadlessProcess(benchmark::State& state) {
    double gameSeconds = 0.0;
    double cpuSeconds = 0.0;
    int frames = 0;
    for (auto _ : state) {
        std::string folder = (std::filesystem::temp_directory_path() / "ashroad-bench-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr) {
            state.SkipWithError("no temporary folder");
            return;
        }
        const std::string out = folder + "/out.txt";
        const std::string dataDir = "ASHROAD_DATA_DIR=" + folder + "/data";
        const std::string assets = std::string("ASHROAD_ASSETS=") + ASHROAD_ASSET_DIR;
        std::vector<std::string> args{ASHROAD_EXECUTABLE, "--headless", "--accept-terms", "--fight", "1001",
                                      "--autoplay", "--seed", "1"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env{dataDir, assets, "HOME=" + folder};
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        int status = 0;
        rusage usage{};
        if (spawned != 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the headless run failed");
            return;
        }
        std::ifstream in(out);
        std::stringstream text;
        text << in.rdbuf();
        frames = FramesOf(text.str());
        gameSeconds += frames / 60.0;
        cpuSeconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    state.counters["per_cpu_s"] = gameSeconds / cpuSeconds;
    state.counters["cpu_ms"] = 1000.0 * cpuSeconds / static_cast<double>(state.iterations());
    state.counters["frames"] = frames;
}
BENCHMARK(BM_HeadlessProcess)->Unit(benchmark::kMillisecond)->Iterations(5);

// A busy moment of a real fight: the start-up played by the autoplay up to the fight, then the
// hero (who cannot die) engaged with the first of 30 enemies lined up before him (who cannot die
// either), and 20 arrows far ahead flying at him.
class BusyFight {
public:
    explicit BusyFight(benchmark::State& state) {
        Autoplay::Settings settings;
        settings.printSummary = false;
        settings.quitWhenDone = false;
        Process::Begin(LocationID::Fight_5_5, settings);
        // The start-up's background answers are waited for, as a headless run does.
        for (int i = 0; i < 20 * 60 && !InFight(); ++i) {
            engine::Application::Step(kFrame);
            platform::Worker::WaitIdle(5.0);
        }
        // Two more frames: every object of the scene has started.
        for (int i = 0; i < 2; ++i) engine::Application::Step(kFrame);
        Autoplay::Stop();
        hero = BattleCharacter::Hero();
        std::vector<Enemy*> all = InSight::AllEnemies();
        if (!InFight() || hero == nullptr || all.size() < static_cast<size_t>(kEnemies)) {
            state.SkipWithError("the fight has no hero or fewer than 30 enemies");
            return;
        }
        hero->baseMaxHp = 1'000'000;
        hero->hp = hero->GetMaxHP();
        const engine::Vec3 at = hero->transform().position();
        for (int i = 0; i < kEnemies; ++i) {
            Enemy* enemy = all[static_cast<size_t>(i)];
            enemy->SetMaxHP(1'000'000);
            enemy->transform().SetPosition({at.x + 1.0f + 1.2f * static_cast<float>(i), at.y, at.z});
            enemies.push_back(enemy);
        }
        // Into the fight, past the first moments.
        for (int i = 0; i < 120; ++i) engine::Application::Step(kFrame);
        FireArrows();
        ready = true;
    }

    bool ready = false;

    void Frame(benchmark::State& state, int frame) {
        engine::Application::Step(kFrame);
        if (frame % 300 == 0) {
            state.PauseTiming();
            FireArrows();
            hero->hp = hero->GetMaxHP();
            state.ResumeTiming();
        }
    }

    int AwakeEnemies() const {
        int awake = 0;
        for (Enemy* enemy : enemies) awake += enemy->IsAlive() && enemy->gameObject().activeInHierarchy() ? 1 : 0;
        return awake;
    }

private:
    static bool InFight() { return engine::SceneManager::ActiveSceneName() == SceneLoader::kFightScene; }

    void FireArrows() {
        ArrowHandler* arrows = ArrowHandler::Instance();
        if (arrows == nullptr) return;
        arrows->RemoveAllArrows();
        Enemy* shooter = enemies.back();
        const engine::Vec3 at = hero->transform().position();
        for (int i = 0; i < kArrows; ++i) {
            LoadArrow load;
            arrows->FireArrow(Damage(shooter, DamageType::Normal, 1.0f), shooter,
                              {at.x + 400.0f + static_cast<float>(i), at.y + 1.0f, 0.0f}, load,
                              ArrowParticleEffect::None);
        }
    }

    BattleCharacter* hero = nullptr;
    std::vector<Enemy*> enemies;
};

void RunBusyFight(benchmark::State& state, bool drawn) {
    Process process;
    if (drawn) {
        auto renderer = engine::SdlRenderer::CreateOffscreen(1.0f);
        if (!renderer) {
            state.SkipWithError("no off-screen renderer");
            return;
        }
        engine::Renderer::Install(std::move(renderer));
        engine::RenderSystem::SetDrawEachFrame(true);
    }
    {
        BusyFight fight(state);
        if (fight.ready) {
            int frame = 0;
            for (auto _ : state) fight.Frame(state, ++frame);
            state.counters["enemies_awake"] = fight.AwakeEnemies();
            if (drawn) state.counters["draw_calls"] = engine::Renderer::Current().DrawCallCount();
        }
    }
    engine::RenderSystem::SetDrawEachFrame(false);
    engine::Renderer::Install(nullptr);
}

void BM_FightFrame(benchmark::State& state) { RunBusyFight(state, false); }
BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);

void BM_FightFrame_Drawn(benchmark::State& state) { RunBusyFight(state, true); }
BENCHMARK(BM_FightFrame_Drawn)->Unit(benchmark::kMillisecond);

}  // namespace
