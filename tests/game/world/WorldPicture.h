#pragma once
// One frame of the scene drawn off-screen, saved as "<name>.png" in the scene's data folder (and as
// "world-<name>.png" in $ASHROAD_KEEP_SCREENSHOTS, for a person to look at) and read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "tests/support/FightScenario.h"
#include "tests/support/PngRead.h"

namespace worldtest {

inline engine::Pixmap DrawPicture(const testsupport::FightScenario& scene, const std::string& name) {
    engine::Canvas::ForceUpdateCanvases();
    engine::RenderSystem::RenderFrame();
    const std::filesystem::path path = scene.DataFolder().Path() / (name + ".png");
    EXPECT_TRUE(engine::Renderer::Current().SaveScreenshot(path));
    if (const char* keep = std::getenv("ASHROAD_KEEP_SCREENSHOTS")) {
        std::filesystem::copy_file(path, std::filesystem::path(keep) / ("world-" + name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    std::optional<engine::Pixmap> png = testsupport::ReadPng(path);
    EXPECT_TRUE(png.has_value());
    return png ? *png : engine::Pixmap();
}

}  // namespace worldtest
