/*
 * Opens an SDL window, settles what draws into it and turns SDL events into engine input. Open
 * starts video, creates the window and its renderer, then installs the renderer, the render system
 * and input, and registers an event source and a sleep handler. That source drains SDL's queue
 * through HandleEvent, which uses the renderer to convert mouse positions to logical coordinates.
 * Ownership of the renderer passes to the installed slot and the window keeps a plain pointer, so
 * the renderer must stay installed while events are handled.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

Key Window::KeyFromSdl(int k) {
    // The three ranges rely on letters, digits and function keys being consecutive in both SDL and
    // Key: SDLK_c is 2 past SDLK_a and becomes Key::A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_TAB: return Key::Tab;
        case SDLK_SPACE: return Key::Space;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::Unknown;
    }
}

namespace {

std::string Describe(const RendererFacts& facts) {
    return "'" + facts.name + "'" + (facts.glRenderer.empty() ? std::string() : " on " + facts.glRenderer);
}

// SDL's renderer or the rasteriser, as asked and as the machine allows (RendererChoice.h).
std::unique_ptr<SdlRenderer> MakeRenderer(SDL_Window* window, const Window::Options& options) {
    std::unique_ptr<SdlRenderer> gpu;
    std::optional<RendererFacts> facts;
    // When the rasteriser is asked for, no SDL renderer is created at all and the facts stay
    // empty, just as they do when creation fails.
    if (options.renderer != RendererMode::Raster) {
        gpu = SdlRenderer::CreateForWindow(window, options.vsync);
        if (gpu) facts = gpu->Facts();
    }
    const RendererMode mode = ChooseRenderer(options.renderer, facts);
    // The choice alone is not enough: without a renderer object the code goes on to the
    // rasteriser.
    if (mode == RendererMode::Gpu && gpu) {
        Log::Info("The window draws through SDL's renderer " + Describe(*facts));
        return gpu;
    }
    if (facts) {
        Log::Info("SDL's renderer " + Describe(*facts) + (mode == RendererMode::Gpu ? " failed" : " draws in software") +
                  ": the window draws with the engine's rasteriser");
    }
    // SDL's renderer goes first: the window's surface and a renderer do not mix.
    gpu.reset();
    if (auto raster = SdlRenderer::CreateRasterForWindow(window)) {
        Log::Info("The window draws with the engine's rasteriser");
        return raster;
    }
    // An explicit request for the rasteriser is not swapped for something else; the null makes
    // Open report an error.
    if (options.renderer == RendererMode::Raster) return nullptr;
    // No surface to copy frames to: SDL's renderer, whatever it draws with, beats no picture.
    return SdlRenderer::CreateForWindow(window, options.vsync);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const Options& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why;
        return nullptr;
    };
    // SDL also reads this hint from the environment, so a driver named either way lifts the
    // display checks below.
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool named = asked && *asked;
    auto set = [](const char* var) {
        const char* v = std::getenv(var);
        // A variable that is set but empty counts as not set.
        return v && *v;
    };
    // Probing X11 and Wayland without either prints noise and leaves their libraries' memory
    // behind, so a desktop without a display session is refused at once.
    if (!named && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        return fail("no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no display available (") + SDL_GetError() + ")");
    // Without X11 or Wayland SDL quietly picks a driver that shows nothing; that counts as no
    // display unless someone asked for it by name (tests ask for "dummy").
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string_view d = driver ? driver : "";
    if ((d == "offscreen" || d == "dummy" || d == "evdev") && !named) {
        // Video did start here, so it is shut down again to balance the init.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no display available (neither X11 nor Wayland answered)");
    }
    // The constructor is private, which puts it out of reach of std::make_unique.
    std::unique_ptr<Window> w(new Window());
    // High DPI lets the drawable have more pixels than the window has units, so the two sizes must
    // not be mixed up.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (options.fullscreen ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
    if (!w->window_) {
        // The message is copied at once, because later SDL calls can replace it.
        std::string why = std::string("could not open a window (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    w->fullscreen_ = options.fullscreen;
    SDL_SetWindowMinimumSize(w->window_, 320, 180);
    auto renderer = MakeRenderer(w->window_, options);
    if (!renderer) {
        SDL_DestroyWindow(w->window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("could not draw into the window");
    }
    // The pointer has to be taken before the move, which leaves the local unique_ptr empty.
    w->renderer_ = renderer.get();
    Renderer::Install(std::move(renderer));
    RenderSystem::Install();
    Input::Install();
    Window* self = w.get();
    // The callback holds the window's address. Moving the returned unique_ptr does not move the
    // window itself, so the address stays good until the destructor removes the source.
    w->eventSource_ = Input::AddEventSource([self] { self->PumpEvents(); });
    SDL_StartTextInput();
    // The desktop's screen saver stands for the display's sleep: off while a scene keeps the
    // screen awake, the desktop's own setting otherwise.
    Screen::SetSleepTimeoutHandler([](int timeout) {
        if (timeout == Screen::NeverSleep) {
            SDL_DisableScreenSaver();
        } else {
            SDL_EnableScreenSaver();
        }
    });
    return w;
}

Window::~Window() {
    // The sleep handler and the event source go first, so neither can be called while the window
    // is being taken down.
    Screen::SetSleepTimeoutHandler(nullptr);
    Input::RemoveEventSource(eventSource_);
    SDL_StopTextInput();
    // The renderer goes before the window it draws into.
    if (&Renderer::Current() == static_cast<Renderer*>(renderer_)) Renderer::Install(nullptr);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Could not switch fullscreen: ") + SDL_GetError());
        return;
    }
    // The flag changes only after SDL has agreed, so IsFullscreen and the next toggle start from
    // the real state.
    fullscreen_ = fullscreen;
}

void Window::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void Window::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: Application::Quit(); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    Application::SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    // Restored also arrives when a maximised window returns to its normal size.
                    // The flag limits the resume to a pause that minimising caused, leaving one
                    // set elsewhere alone.
                    if (minimised_) {
                        minimised_ = false;
                        Application::SetPaused(false);
                    }
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            bool down = e.type == SDL_KEYDOWN;
            SDL_Keycode sym = e.key.keysym.sym;
            // Repeats are left out so that holding the keys toggles once. The key press still goes
            // on to the input below.
            if (down && !e.key.repeat &&
                (sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT))))
                ToggleFullscreen();
            // Input gets one press and one release however long the key is held. Repeated
            // characters still arrive as text events.
            if (down && e.key.repeat) break;
            Key k = KeyFromSdl(sym);
            if (k != Key::Unknown) Input::InjectKey(k, down);
            break;
        }
        case SDL_TEXTINPUT: Input::InjectText(e.text.text); break;
        case SDL_MOUSEMOTION:
            Input::InjectMouseMove(renderer_->WindowToLogical({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL numbers the buttons left, middle, right, while the engine's order is 0 left, 1
            // right, 2 middle. Further buttons give -1 and only move the pointer.
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            // The move comes before the button, so the click lands where the event happened even
            // if no motion event came first.
            Input::InjectMouseMove(renderer_->WindowToLogical({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            if (button >= 0) Input::InjectMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_MOUSEWHEEL: {
            float steps = e.wheel.preciseY;
            // A flipped wheel reports its values negated, and turning them round gives the same
            // sign for both settings.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
            Input::InjectScroll(steps);
            break;
        }
        default: break;
    }
}

}  // namespace engine
