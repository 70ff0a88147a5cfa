/*
 * Turns the renderer setting to and from text, and settles the automatic choice by checking the
 * facts about SDL's renderer for signs that it draws on the processor.
 */
#include "engine/render/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::optional<RendererMode> ParseRendererMode(std::string_view text) {
    if (text == "auto") return RendererMode::Auto;
    if (text == "gpu") return RendererMode::Gpu;
    if (text == "raster") return RendererMode::Raster;
    return std::nullopt;
}

std::string_view RendererModeName(RendererMode mode) {
    switch (mode) {
        case RendererMode::Gpu: return "gpu";
        case RendererMode::Raster: return "raster";
        case RendererMode::Auto: break;
    }
    return "auto";
}

bool DrawsInSoftware(const RendererFacts& facts) {
    // A renderer that is not accelerated counts as software whatever its name is; the name is
    // compared without regard to case.
    if (!facts.accelerated || Lower(facts.name) == "software") return true;
    // Mesa's software rasterisers and the ones that name themselves so.
    const std::string gl = Lower(facts.glRenderer);
    // A part of the string is enough: "llvmpipe (LLVM, 256 bits)" matches on its first word.
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"}) {
        if (gl.find(soft) != std::string::npos) return true;
    }
    return false;
}

RendererMode ChooseRenderer(RendererMode asked, const std::optional<RendererFacts>& gpu) {
    if (asked != RendererMode::Auto) return asked;
    // With no facts there is no renderer to use, so Auto ends at Raster, as it does for a software
    // one.
    return gpu && !DrawsInSoftware(*gpu) ? RendererMode::Gpu : RendererMode::Raster;
}

}  // namespace engine
