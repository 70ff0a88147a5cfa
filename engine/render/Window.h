#pragma once
// The desktop window: opens an SDL2 window (resizable, the logical 1280 x 720 screen scaled
// and letterboxed inside it, vsync), installs its SdlRenderer as the current renderer, and
// feeds SDL events into engine::Input at the start of every frame. Closing the window quits the
// application; minimising pauses it (Application::SetPaused) and restoring resumes it. F11 or
// Alt+Enter toggles fullscreen. Closing the Window puts the null renderer back. Options::renderer
// picks how it draws (RendererChoice.h): by default the graphics card where there is one, the
// engine's rasteriser where SDL's renderer would draw in software.
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/RendererChoice.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlRenderer;

class Window {
public:
    struct Options {
        std::string title = "Ashroad";
        int width = 1280;
        int height = 720;
        bool vsync = true;
        bool fullscreen = false;
        RendererMode renderer = RendererMode::Auto;
    };

    // Null when there is no display or SDL fails; `error` then says why.
    static std::unique_ptr<Window> Open(const Options& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const { return fullscreen_; }
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }

    // Drains SDL's queue into HandleEvent (Input::BeginFrame calls it every frame).
    void PumpEvents();
    void HandleEvent(const SDL_Event& event);

    SDL_Window* NativeWindow() const { return window_; }
    SdlRenderer& renderer() const { return *renderer_; }

    // SDL key codes to the engine's keys; Key::Unknown for the rest.
    static Key KeyFromSdl(int keycode);

private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    SdlRenderer* renderer_ = nullptr;  // owned by Renderer::Current while installed
    int eventSource_ = 0;
    bool fullscreen_ = false;
    bool minimised_ = false;
};

}  // namespace engine
