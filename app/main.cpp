// The ashroad executable: opens the window (or runs headless), starts the game at its splash
// scene, runs the frame loop and, on request, writes the last frame to a PNG.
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
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Window.h"
#include "game/hero/SaveHandler.h"
#include "game/startup/SceneLoader.h"
#include "game/startup/Scenes.h"
#include "game/startup/StartupGame.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"

namespace {

constexpr const char* kUsage =
    "Usage: ashroad [options]\n"
    "  --headless          run without a window or sound device\n"
    "  --frames N          quit after N frames\n"
    "  --screenshot PATH   write the last frame to a PNG (with --frames; one frame without it);\n"
    "                      works without a display\n"
    "  --accept-terms      accept the privacy policy and terms when asked (scripted runs)\n"
    "  --help              show this help\n";

struct Options {
    bool headless = false;
    int frames = 0;
    std::string screenshot;
    bool acceptTerms = false;
    bool help = false;
};

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string_view name) -> const char* {
            if (i + 1 >= argc) {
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
            std::string_view s = v;
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), o.frames);
            if (ec != std::errc() || end != s.data() + s.size() || o.frames <= 0) {
                std::fprintf(stderr, "ashroad: --frames needs a whole number above zero, not '%s'\n", v);
                return std::nullopt;
            }
        } else if (a == "--screenshot") {
            const char* v = value(a);
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else {
            std::fprintf(stderr, "ashroad: unknown option '%s'\n", argv[i]);
            return std::nullopt;
        }
    }
    if (!o.screenshot.empty() && o.frames == 0) o.frames = 1;
    return o;
}

// For scripted runs: presses the terms panel's accept button as soon as the panel shows, as a
// player would. Without it a first start waits on the panel like any other.
void AcceptTermsWhenAsked() {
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

void SelectAudio(bool headless) {
    if (headless) {
        engine::Audio::UseNullBackend();
    } else {
        engine::Audio::UseDeviceBackend();
    }
}

void Shutdown() {
    engine::World::Get().DestroyAll();
    engine::Renderer::Install(nullptr);
    engine::Font::ClearCache();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
}

}  // namespace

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
    // One game per data folder: a second one would break the first one's saves.
    const auto folderLock = platform::DataFolderLock::TryAcquire(platform::DataFolder::Path());
    if (!folderLock) {
        const std::string message = "The game is already running with the data folder " +
                                    platform::DataFolder::Path().string() +
                                    ".\nClose it first, or set ASHROAD_DATA_DIR to play with another folder.";
        std::fprintf(stderr, "ashroad: %s\n", message.c_str());
        if (!options->headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Ashroad", message.c_str(), nullptr);
        return 1;
    }
    engine::Log::SetFile(platform::DataFolder::Path() / "ashroad.log");

    std::unique_ptr<engine::Window> window;
    bool headless = options->headless;
    if (!headless) {
        std::string why;
        window = engine::Window::Open({}, &why);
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
    engine::Input::Install();
    engine::RenderSystem::Install();
    engine::Application::SetTargetFrameRate(60);
    if (options->acceptTerms) AcceptTermsWhenAsked();
    game::Scenes::RegisterAll();
    // Through the engine, not SceneLoader: the current-scene record starts as the world scene.
    engine::SceneManager::LoadScene(game::SceneLoader::kSplashScene);

    int code = 0;
    if (options->screenshot.empty()) {
        code = engine::Application::Run(options->frames);
    } else {
        if (options->frames > 1) code = engine::Application::Run(options->frames - 1);
        // Headless frames draw nothing, so the last one is drawn off-screen; a window keeps its
        // renderer, which redraws its last frame off-screen when saving.
        if (engine::Renderer::Current().IsHeadless()) {
            if (auto offscreen = engine::SdlRenderer::CreateOffscreen(1.0f))
                engine::Renderer::Install(std::move(offscreen));
        }
        if (!engine::Application::IsQuitting()) code = engine::Application::Run(1);
        if (!engine::Renderer::Current().SaveScreenshot(options->screenshot)) {
            std::fprintf(stderr, "ashroad: could not write %s\n", options->screenshot.c_str());
            code = code ? code : 1;
        }
    }
    // Quitting waits for the saves on their way to the disk.
    game::SaveHandler::Instance().WaitForWrites();
    window.reset();
    Shutdown();
    return code;
}
