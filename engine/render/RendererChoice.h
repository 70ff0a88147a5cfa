#pragma once
// How the window draws. Two ways: SDL's renderer on the graphics card, one call per sprite,
// text run and fill; or the engine's own rasteriser (the one behind off-screen pictures), which
// draws the whole frame on the processor and shows it with one copy to the window a frame.
// Where the "accelerated" renderer is really a software OpenGL driver (llvmpipe, softpipe,
// swrast: a machine or virtual display without a graphics card), SDL's thousands of small calls
// cost several cores, while the rasteriser draws the same frame in a few milliseconds; so does
// SDL's own software renderer. `Auto` therefore takes the rasteriser there and the card where
// there is one.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class RendererMode { Auto, Gpu, Raster };

// "auto", "gpu" or "raster"; nothing for anything else.
std::optional<RendererMode> ParseRendererMode(std::string_view text);
std::string_view RendererModeName(RendererMode mode);

// What SDL tells of the renderer it made for a window.
struct RendererFacts {
    std::string name;         // SDL_RendererInfo::name: "opengl", "opengles2", "software", ...
    bool accelerated = false;  // SDL_RENDERER_ACCELERATED
    std::string glRenderer;   // GL_RENDERER of its OpenGL context; empty for other renderers
};

// Whether the renderer draws on the processor: SDL's software renderer, one not accelerated,
// or an OpenGL driver that rasterises in software.
bool DrawsInSoftware(const RendererFacts& facts);

// Raster when asked for; in Auto also when SDL made no renderer (no facts) or one that draws in
// software; otherwise the renderer SDL made.
RendererMode ChooseRenderer(RendererMode asked, const std::optional<RendererFacts>& gpu);

}  // namespace engine
