#pragma once
// Reads back the PNGs the engine writes (8-bit RGBA, unfiltered rows, stored deflate blocks), for
// the screenshot tests' pixel checks.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {
class SdlRenderer;
}

namespace testsupport {

// Saves the last frame as "<name>.png" in a temporary folder (also copied to
// ASHROAD_SCREENSHOT_DIR when that is set, to look at it) and answers the frame's pixels.
engine::Pixmap ShootFrame(engine::SdlRenderer& renderer, const std::string& name);

// Nothing when the file is missing or not a PNG of that form.
std::optional<engine::Pixmap> ReadPng(const std::filesystem::path& path);

}  // namespace testsupport
