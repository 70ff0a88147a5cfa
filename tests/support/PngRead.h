#pragma once
// Reads back the PNGs the engine writes (8-bit RGBA, unfiltered rows, stored deflate blocks), for
// the screenshot tests' pixel checks.
#include <filesystem>
#include <optional>

#include "engine/render/Sprite.h"

namespace testsupport {

// Nothing when the file is missing or not a PNG of that form.
std::optional<engine::Pixmap> ReadPng(const std::filesystem::path& path);

}  // namespace testsupport
