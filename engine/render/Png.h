#pragma once
// PNG files of RGBA pixmaps: 8-bit RGBA, no filtering, zlib stream of stored (uncompressed)
// deflate blocks. Big files, but no compression library is needed and writing is fast.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine::png {

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);
uint32_t Adler32(std::span<const uint8_t> bytes, uint32_t adler = 1);

std::vector<uint8_t> Encode(const Pixmap& pixmap);
// Creates missing parent folders; false (logged) when the file cannot be written.
bool Write(const std::filesystem::path& path, const Pixmap& pixmap);

}  // namespace engine::png
