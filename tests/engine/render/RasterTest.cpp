// The software rasteriser's blending: a translucent fill lands on every pixel of its rows the
// same way, whether a pixel falls in a run of four or in the remainder.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/render/Raster.h"

namespace {

using engine::raster::Box;
using engine::raster::Image;

// s + d * (255 - alpha of s) / 255, rounded, channel by channel.
uint32_t Over(uint32_t d, uint32_t s) {
    const uint32_t keep = 255 - (s >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t dc = (d >> shift) & 255, sc = (s >> shift) & 255;
        out |= (sc + (dc * keep + 127) / 255) << shift;
    }
    return out;
}

TEST(Raster, ATranslucentFillBlendsEveryPixelAlike) {
    // Rows of 11 pixels of many shades; the fill covers 1..10, odd on both ends.
    Image image(11, 3);
    for (std::size_t i = 0; i < image.px.size(); ++i) {
        const uint32_t v = static_cast<uint32_t>(i * 23 % 256);
        image.px[i] = 0xFF000000u | (v << 16) | ((255 - v) << 8) | (v / 2);
    }
    const Image before = image;
    const uint32_t colour = engine::raster::Premultiply(engine::Color32(40, 200, 90, 100));
    engine::raster::Fill(image, {0, 0, 11, 3}, Box{1, 0, 10, 3}, colour);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 11; ++x) {
            const uint32_t was = before.Row(y)[x];
            const uint32_t expected = x >= 1 && x < 10 ? Over(was, colour) : was;
            EXPECT_EQ(image.Row(y)[x], expected) << x << "," << y;
        }
    }
}

}  // namespace
