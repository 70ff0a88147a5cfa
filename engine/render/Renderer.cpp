#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/NullRenderer.h"

namespace engine {
namespace {

// Never destroyed at exit: the owner of a backend uninstalls it while SDL is still up.
std::unique_ptr<Renderer>& Slot() {
    static auto* slot = new std::unique_ptr<Renderer>(std::make_unique<NullRenderer>());
    return *slot;
}

}  // namespace

Renderer& Renderer::Current() { return *Slot(); }

void Renderer::Install(std::unique_ptr<Renderer> renderer) {
    Slot() = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void NullRenderer::BeginFrame(const Color&) {
    calls_ = 0;
    clipDepth_ = 0;
}

void NullRenderer::EndFrame() {
    lastCalls_ = calls_;
    ++frames_;
}

void NullRenderer::PopClip() {
    if (clipDepth_ > 0) --clipDepth_;
}

bool NullRenderer::SaveScreenshot(const std::filesystem::path& path, float) {
    Log::Warning("No picture for " + path.string() + ": the headless renderer draws nothing");
    return false;
}

}  // namespace engine
