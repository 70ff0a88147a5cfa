/*
 * Unpacks a PNG by hand: one pass over the chunks gathers the size and the joined IDAT data, a
 * second strips the deflate block headers, and the last copies the rows into a pixmap. Checksums
 * are passed over, not verified.
 */
#include "tests/support/PngRead.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/SdlRenderer.h"
#include "tests/support/TestSupport.h"

namespace testsupport {
namespace {

// PNG numbers have the high byte first: 00 00 05 00 reads as 1280.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

}  // namespace

std::optional<engine::Pixmap> ReadPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 8 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return std::nullopt;
    int width = 0, height = 0;
    std::vector<uint8_t> z;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes is
    // the smallest.
    for (size_t at = 8; at + 12 <= b.size();) {
        const uint32_t len = Be32(b, at);
        const std::string type(b.begin() + static_cast<long>(at) + 4, b.begin() + static_cast<long>(at) + 8);
        const size_t data = at + 8;
        if (data + len + 4 > b.size()) return std::nullopt;
        if (type == "IHDR") {
            width = static_cast<int>(Be32(b, data));
            height = static_cast<int>(Be32(b, data + 4));
        } else if (type == "IDAT") {
            z.insert(z.end(), b.begin() + static_cast<long>(data), b.begin() + static_cast<long>(data + len));
        }
        at = data + len + 4;
    }
    std::vector<uint8_t> raw;
    // Starts at 2 to skip the zlib header. Each stored block has five bytes in front: flags, the
    // length low byte first, and its complement.
    for (size_t at = 2; at + 5 <= z.size();) {
        const uint8_t head = z[at];
        // These two bits are the block type; anything but zero is compressed data, which this
        // reader does not inflate.
        if ((head & 0x06) != 0) return std::nullopt;
        const size_t len = z[at + 1] | (size_t{z[at + 2]} << 8);
        raw.insert(raw.end(), z.begin() + static_cast<long>(at + 5),
                   z.begin() + static_cast<long>(at + 5 + len));
        at += 5 + len;
        if (head & 1) break;
    }
    // Each row has one filter byte before its pixels: a 2x3 image has rows of 9 bytes, 27 in all.
    const size_t row = static_cast<size_t>(width) * 4 + 1;
    if (width <= 0 || raw.size() != static_cast<size_t>(height) * row) return std::nullopt;
    engine::Pixmap pm(width, height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = &raw[static_cast<size_t>(y) * row];
        std::copy(src + 1, src + row, pm.rgba.begin() + static_cast<long>(y) * width * 4);
    }
    return pm;
}

engine::Pixmap ShootFrame(engine::SdlRenderer& renderer, const std::string& name) {
    TempDir dir;
    const auto path = dir.Path() / (name + ".png");
    EXPECT_TRUE(renderer.SaveScreenshot(path));
    // Copied now because the temporary folder goes when this function returns. The copy throws on
    // failure, so the folder named must already exist.
    if (const char* keep = std::getenv("ASHROAD_SCREENSHOT_DIR")) {
        std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return renderer.CaptureLastFrame(1.0f);
}

}  // namespace testsupport
