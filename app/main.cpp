// The ashroad executable: opens the window (or runs headless), starts the game at its splash
// scene, runs the frame loop and, on request, writes the last frame to a PNG. Scripted runs go
// from the start-up straight into a fight, optionally played by the autoplay.
#include <SDL.h>
#include <SDL_ttf.h>

#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererChoice.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "game/hero/SaveHandler.h"
#include "game/startup/Autoplay.h"
#include "game/hero/SceneLoader.h"
#include "game/startup/Scenes.h"
#include "game/startup/ScriptedRun.h"
#include "game/startup/StartupGame.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/storage/Preferences.h"
#ifdef ASHROAD_DEV_TOOLS
#include "game/devtools/DevTools.h"
#endif

namespace {

// Reads the command line into one Options value and brings the process up from it, in an order the
// later steps rely on: the data folder's lock, the window, sound, clock and random seed, the
// scripted-run requests, the engine's systems, then the first scene. A window that cannot open
// turns a screenshot run headless, so those later steps follow main's own headless flag and not
// the option. The frame loop's result becomes the exit code. On the way out pending saves are
// waited for, the window goes, and Shutdown takes down the rest, SDL last.
constexpr const char* kUsage =
    "Usage: ashroad [options]\n"
    "  --headless          run without a window or sound device\n"
    "  --frames N          quit after N frames\n"
    "  --screenshot PATH   write the last frame to a PNG (with --frames; one frame without it);\n"
    "                      works without a display\n"
    "  --accept-terms      accept the privacy policy and terms when asked (scripted runs)\n"
    "  --fight LOCATION    after the start-up, enter the fight at LOCATION (1001, or Fight_1_1)\n"
    "                      instead of the world; a profile without a hero gets the starting hero\n"
    "  --autoplay          play for the player, printing one summary line per fight: the fight\n"
    "                      of --fight, else the map's next fights; quits after the last run\n"
    "  --runs N            fights the autoplay plays (1 with --fight, else 3)\n"
    "  --seed N            seed the random generator, so a headless run repeats exactly\n"
    "  --renderer MODE     how the window draws: auto (the default: the graphics card, or the\n"
    "                      engine's own rasteriser where only a software driver is there), gpu\n"
    "                      (always SDL's renderer) or raster (always the rasteriser)\n"
#ifdef ASHROAD_DEV_TOOLS
    "  --devtool NAME      a developer tool on a copy of the profile: screenshots (F5-F8 in the\n"
    "                      world), skilltext, colors or icons\n"
#endif
    "  --help              show this help\n";

// The optional members tell "not given" apart from a value: 0 is a seed like any other, and the
// default for runs depends on whether a fight was named.
struct Options {
    bool headless = false;
    // 0 stands for "no --frames given"; Parse refuses 0 and below, so the two cannot be confused.
    int frames = 0;
    std::string screenshot;
    bool acceptTerms = false;
    bool help = false;
    std::optional<game::LocationID> fight;
    bool autoplay = false;
    std::optional<int> runs;
    std::optional<int32_t> seed;
    engine::RendererMode renderer = engine::RendererMode::Auto;
    std::string devtool;
};

// A whole number in the range of T, nothing else.
template <class T>
std::optional<T> ParseNumber(std::string_view s) {
    T n{};
    // from_chars stops at the first character that does not fit, so "12x" leaves end short of the
    // string's end and is refused. An empty string, a leading space or plus sign, and a number too
    // large for T are refused as well.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

// Gives nullopt at the first mistake, after printing what was wrong; main then adds the usage
// text. An option given twice keeps its last value.
std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves i on past the value, so the loop does not read it as an option. The next argument
        // is taken whatever it starts with, which is what lets "--seed -5" through.
        auto value = [&](std::string_view name) -> const char* {
            if (i + 1 >= argc) {
                // A string_view carries its length and no promise of a closing zero, hence the
                // explicit precision, which printf wants as an int.
                std::fprintf(stderr, "ashroad: %.*s needs a value\n", static_cast<int>(name.size()),
                             name.data());
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--accept-terms") {
            o.acceptTerms = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            auto frames = ParseNumber<int>(v);
            // A negative number parses well as an int, so the range needs a check of its own.
            if (!frames || *frames <= 0) {
                std::fprintf(stderr, "ashroad: --frames needs a whole number above zero, not '%s'\n", v);
                return std::nullopt;
            }
            o.frames = *frames;
        } else if (a == "--screenshot") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--fight") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            o.fight = game::ScriptedRun::ParseLocation(v);
            if (!o.fight) {
                std::fprintf(stderr, "ashroad: --fight needs a location such as 1001 or Fight_1_1, not '%s'\n", v);
                return std::nullopt;
            }
#ifdef ASHROAD_DEV_TOOLS
        } else if (a == "--devtool") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            if (!game::DevTools::IsTool(v)) {
                std::fprintf(stderr, "ashroad: no developer tool '%s'\n", v);
                return std::nullopt;
            }
            o.devtool = v;
#endif
        } else if (a == "--renderer") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            const auto mode = engine::ParseRendererMode(v);
            if (!mode) {
                std::fprintf(stderr, "ashroad: --renderer is auto, gpu or raster, not '%s'\n", v);
                return std::nullopt;
            }
            o.renderer = *mode;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--runs") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            auto runs = ParseNumber<int>(v);
            if (!runs || *runs <= 0) {
                std::fprintf(stderr, "ashroad: --runs needs a whole number above zero, not '%s'\n", v);
                return std::nullopt;
            }
            o.runs = *runs;
        } else if (a == "--seed") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            o.seed = ParseNumber<int32_t>(v);
            if (!o.seed) {
                std::fprintf(stderr, "ashroad: --seed needs a whole number, not '%s'\n", v);
                return std::nullopt;
            }
        } else {
            std::fprintf(stderr, "ashroad: unknown option '%s'\n", argv[i]);
            return std::nullopt;
        }
    }
    // A screenshot needs a last frame to write: without a count the run is that one frame.
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 1;
    // Checked after the loop, so --runs may come before or after --autoplay.
    if (o.runs && !o.autoplay) {
        std::fprintf(stderr, "ashroad: --runs counts the autoplay's fights: give --autoplay too\n");
        return std::nullopt;
    }
    return o;
}

// For scripted runs: presses the terms panel's accept button as soon as the panel shows, as a
// player would. Without it a first start waits on the panel like any other.
void AcceptTermsWhenAsked() {
    // The system runs every frame and looks the start-up object up afresh, as it may not exist yet
    // or may be gone with its scene. It presses nothing until the panel is active in the
    // hierarchy.
    engine::Application::AddSystem(engine::Application::Phase::AfterUpdate, [] {
        // Once accepted (or never needed) there is nothing to look for in the frames after.
        if (game::StartupGame::ConfirmedPPAndTos) return;
        auto* startup = engine::FindFirstObjectOfType<game::StartupGame>();
        if (!startup) return;
        auto* panel = startup->ppAndTosPanel.Get();
        if (panel && panel->activeInHierarchy()) {
            engine::Log::Info("Terms accepted for this scripted run (--accept-terms)");
            startup->OnPressAcceptPPandTos();
        }
    });
}

// Called before the first scene loads, with main's headless flag, so a screenshot run that found
// no display stays silent too.
void SelectAudio(bool headless) {
    if (headless) {
        engine::Audio::UseNullBackend();
    } else {
        engine::Audio::UseDeviceBackend();
    }
}

// Headless frames do not wait for the display: a fixed 1/60 s each, as fast as the machine goes.
int RunFrames(bool fixedStep, int maxFrames) {
    // Either way the result is an exit code that main hands back.
    return fixedStep ? game::ScriptedRun::RunFixedStepFrames(maxFrames) : engine::Application::Run(maxFrames);
}

// The order matters: objects go first, while the renderer and fonts they may use still exist, and
// cached fonts must be closed before TTF_Quit. The TTF_WasInit check covers the early exit, where
// the window failed to open and the font library may not be up.
void Shutdown() {
    engine::World::Get().DestroyAll();
    engine::Renderer::Install(nullptr);
    engine::Font::ClearCache();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}

}  // namespace

// Returns 2 for a command line that cannot be read, 1 when the game cannot start or the screenshot
// cannot be written, 0 for --help, and otherwise the frame loop's code.
int main(int argc, char** argv) {
    auto options = Parse(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
#ifdef ASHROAD_DEV_TOOLS
    if (!options->devtool.empty()) {
        std::string why;
        // Done before the lock is asked for, so the folder that gets locked is the one in place
        // after this call.
        auto copy = game::DevTools::UseProfileCopy(why);
        if (!copy) {
            std::fprintf(stderr, "ashroad: %s\n", why.c_str());
            return 1;
        }
        std::fprintf(stderr, "ashroad: the developer tools work on a copy of the profile in %s\n", copy->c_str());
    }
#endif
    // One game per data folder: a second one would break the first one's saves.
    const auto folderLock = platform::DataFolderLock::TryAcquire(platform::DataFolder::Path());
    // Two outcomes are told apart: no lock object means another game holds the folder, while an
    // object that is not Held means the folder cannot be written. The object stays in scope until
    // main returns, past the wait for the last saves.
    if (!folderLock) {
        const std::string message = "The game is already running with the data folder " +
                                    platform::DataFolder::Path().string() +
                                    ".\nClose it first, or set ASHROAD_DATA_DIR to play with another folder.";
        std::fprintf(stderr, "ashroad: %s\n", message.c_str());
        // SDL allows a message box before SDL_Init. A headless run skips it, since nobody may be
        // there to close it.
        if (!options->headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Ashroad", message.c_str(), nullptr);
        return 1;
    }
    if (!folderLock->Held()) {
        // Nothing can be written there (a read-only folder): the game plays, without saving, and
        // says so once instead of a save-failed box at every save moment.
        const std::string message = "The data folder " + platform::DataFolder::Path().string() +
                                    " cannot be written (" + folderLock->Problem() +
                                    "): the game runs, but nothing is saved.\nSet ASHROAD_DATA_DIR to a "
                                    "writable folder to keep your progress.";
        std::fprintf(stderr, "ashroad: %s\n", message.c_str());
        // Hero saves, preferences and the data folder are switched off separately, before any
        // scene runs. The log file is left out on this path, as it would lie in the same folder.
        game::SaveHandler::Instance().TurnOffSaving("the data folder cannot be written (" + folderLock->Problem() + ")");
        platform::Preferences::SetWritesOff(true);
        platform::DataFolder::SetUnwritable(true);
        if (!options->headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Ashroad", message.c_str(), nullptr);
    } else {
        engine::Log::SetFile(platform::DataFolder::Path() / "ashroad.log");
    }

    std::unique_ptr<engine::Window> window;
    // A copy, because it may still turn true below; everything after the window step reads this
    // and not the option.
    bool headless = options->headless;
    if (!headless) {
        std::string why;
        engine::Window::Options windowOptions;
        windowOptions.renderer = options->renderer;
        window = engine::Window::Open(windowOptions, &why);
        // Without a screenshot to deliver there is nothing useful to do without a window, so the
        // run ends here.
        if (!window && options->screenshot.empty()) {
            std::fprintf(stderr,
                         "ashroad: cannot open the game window: %s.\n"
                         "Run with --headless to play without a display.\n",
                         why.c_str());
            Shutdown();
            return 1;
        }
        if (!window) {
            // A screenshot is drawn off-screen anyway; it needs no display.
            std::fprintf(stderr, "ashroad: %s; drawing the screenshot off-screen.\n", why.c_str());
            headless = true;
        }
    }
    SelectAudio(headless);
    if (headless) {
        // With a seed the calendar is fixed too, so the run is the same on every day and machine.
        if (options->seed) {
            engine::Clock::UseManual();
        } else {
            // Without a seed the manual clock starts at the present moment, so the game sees
            // today's date.
            engine::Clock::UseManual(engine::Clock::UnixMilliseconds());
        }
    }
    // Seeded before any scene is built, so the draws made while loading come from the seeded
    // sequence as well.
    if (options->seed) engine::Random::Shared().InitState(*options->seed);
    if (options->fight) game::ScriptedRun::RequestFight(*options->fight, options->seed);
    if (options->autoplay) {
        game::Autoplay::Settings settings;
        // "--autoplay" alone plays 3 fights, "--autoplay --fight 1001" plays 1, and adding "--runs
        // 5" makes it 5 in both cases.
        settings.runs = options->runs.value_or(options->fight ? 1 : 3);
        game::Autoplay::Start(settings);
    }
    engine::Input::Install();
    engine::RenderSystem::Install();
    // Headless frames show nothing: only a screenshot's frame is drawn.
    if (headless) engine::RenderSystem::SetDrawEachFrame(false);
    engine::Application::SetTargetFrameRate(60);
    if (options->acceptTerms) AcceptTermsWhenAsked();
    // Must come before LoadScene, which finds its scene by name.
    game::Scenes::RegisterAll();
    std::string firstScene = game::SceneLoader::kSplashScene;
#ifdef ASHROAD_DEV_TOOLS
    if (!options->devtool.empty()) {
        game::DevTools::Install(options->devtool);
        // A tool without a scene of its own gives an empty name, and the game then starts at the
        // splash scene as usual.
        if (std::string tool = game::DevTools::SceneOf(options->devtool); !tool.empty()) firstScene = tool;
    }
#endif
    // Through the engine, not SceneLoader: the current-scene record starts as the world scene.
    engine::SceneManager::LoadScene(firstScene);

    int code = 0;
    if (options->screenshot.empty()) {
        code = RunFrames(headless, options->frames);
    } else {
        // The run is split so the last frame can be drawn differently: "--frames 120" runs 119
        // frames here and 1 below. With a count of 1 this call is skipped, because passing 0 would
        // be the same as giving no count.
        if (options->frames > 1) code = RunFrames(headless, options->frames - 1);
        // Headless frames draw nothing, so the last one is drawn off-screen; a window keeps its
        // renderer, which redraws its last frame off-screen when saving.
        if (engine::Renderer::Current().IsHeadless()) {
            // Created this late so that the earlier frames cost no drawing. If it cannot be
            // created, the current renderer stays and the result of SaveScreenshot decides how the
            // run ends.
            if (auto offscreen = engine::SdlRenderer::CreateOffscreen(1.0f))
                engine::Renderer::Install(std::move(offscreen));
        }
        engine::RenderSystem::SetDrawEachFrame(true);
        // A game that quit during the earlier frames gets no further one; its code is kept and the
        // screenshot is still attempted.
        if (!engine::Application::IsQuitting()) code = RunFrames(headless, 1);
        if (!engine::Renderer::Current().SaveScreenshot(options->screenshot)) {
            std::fprintf(stderr, "ashroad: could not write %s\n", options->screenshot.c_str());
            // A failure code from the frame loop outranks the failed screenshot.
            code = code ? code : 1;
        }
    }
    // Quitting waits for the saves on their way to the disk.
    game::SaveHandler::Instance().WaitForWrites();
    // Reset by hand: left to the end of main, the window would be destroyed after SDL_Quit.
    window.reset();
    Shutdown();
    return code;
}
