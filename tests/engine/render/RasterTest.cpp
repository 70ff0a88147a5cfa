// The software rasteriser's blending: a translucent fill lands on every pixel of its rows the
// same way, whether a pixel falls in a run of four or in the remainder; an image drawn through
// its runs lands exactly as drawn pixel by pixel; a turned image told where its content is
// draws the same as one that is not.
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <utility>

#include "engine/render/Raster.h"

namespace {

using engine::raster::Box;
using engine::raster::Image;
using engine::raster::Runs;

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

// Rows of every kind the runs tell apart: clear, one long value (opaque or translucent),
// opaque pixels that differ, mixed pixels, short repeats, and all of these side by side.
Image Patchwork() {
    constexpr int w = 45, h = 9;
    Image image(w, h);
    auto pixel = [](uint32_t a, uint32_t v) {
        const uint32_t c = v * a / 255;
        return (a << 24) | (c << 16) | ((c / 2) << 8) | (a - c / 3);
    };
    for (int y = 0; y < h; ++y) {
        uint32_t* row = image.Row(y);
        for (int x = 0; x < w; ++x) {
            switch (y) {
                case 0: row[x] = 0; break;
                case 1: row[x] = x < 12 ? pixel(255, 90) : x < 20 ? pixel(40 + 9 * x, x * 7) : x < 30 ? pixel(128, 60) : 0; break;
                case 2: row[x] = x >= 3 && x < 24 ? pixel(255, static_cast<uint32_t>(x * 11)) : pixel(255, 200); break;
                case 3: row[x] = pixel(x / 5 % 2 ? 255 : 100, static_cast<uint32_t>(x / 5 * 20)); break;
                case 4: row[x] = x < 5 ? 0 : x < 14 ? pixel(255, 30) : x < 23 ? 0 : pixel(static_cast<uint32_t>(x * 5), 250); break;
                case 5: row[x] = pixel(255, 170); break;
                case 6: row[x] = x % 9 == 0 ? pixel(255, 10) : pixel(200, 140); break;
                case 7: row[x] = x >= 10 && x < 35 ? pixel(255, 77) : 0; break;
                default: row[x] = pixel(static_cast<uint32_t>(x * 5 + 10), static_cast<uint32_t>(255 - x)); break;
            }
        }
    }
    return image;
}

Image Backdrop(int w, int h) {
    Image image(w, h);
    for (std::size_t i = 0; i < image.px.size(); ++i) {
        const uint32_t v = static_cast<uint32_t>(i * 37 % 251);
        image.px[i] = 0xFF000000u | (v << 16) | ((255 - v) << 8) | (v * 3 % 256);
    }
    return image;
}

TEST(Raster, RunsFindWhereAnImageIsClearAndWhereItIsOpaque) {
    for (const Image& image : {Patchwork(), Backdrop(30, 4), Image(7, 3)}) {
        const Runs runs = engine::raster::FindRuns(image);
        ASSERT_EQ(runs.rowStart.size(), static_cast<std::size_t>(image.height) + 1);
        ASSERT_EQ(runs.widestOpaque.size(), static_cast<std::size_t>(image.height));
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const uint32_t p = image.Row(y)[x];
                if (p == 0) continue;
                EXPECT_TRUE(x >= runs.content.x0 && x < runs.content.x1 && y >= runs.content.y0 && y < runs.content.y1)
                    << "pixel " << x << "," << y << " outside the content box";
            }
            // Whatever is under the widest opaque stretch is painted over, so it must be opaque.
            const auto [from, to] = runs.widestOpaque[static_cast<std::size_t>(y)];
            for (int x = from; x < to; ++x) EXPECT_EQ(image.Row(y)[x] >> 24, 255u) << x << "," << y;
        }
    }
    const Runs patch = engine::raster::FindRuns(Patchwork());
    EXPECT_EQ(patch.widestOpaque[2], (std::pair<int32_t, int32_t>{0, 45})) << "opaque stretches of all kinds join";
    EXPECT_EQ(patch.widestOpaque[7], (std::pair<int32_t, int32_t>{10, 35}));
    EXPECT_EQ(patch.widestOpaque[0].first, patch.widestOpaque[0].second) << "a clear row has none";
    EXPECT_TRUE(engine::raster::FindRuns(Image(7, 3)).content.Empty());
}

TEST(Raster, DrawingThroughRunsLandsAsPixelByPixel) {
    const Image src = Patchwork();
    const Runs runs = engine::raster::FindRuns(src);
    const uint32_t fade = 0x80808080u;
    const uint32_t reddish = engine::raster::Premultiply(engine::Color32(250, 120, 40, 255));
    const uint32_t ghost = engine::raster::Premultiply(engine::Color32(90, 200, 255, 120));
    struct Case {
        const char* what;
        Box clip;
        int dx, dy;
        uint32_t tint;
        bool flipX, flipY;
    } cases[] = {
        {"plain", {0, 0, 60, 14}, 5, 2, 0xFFFFFFFFu, false, false},
        {"mirrored", {0, 0, 60, 14}, 5, 2, 0xFFFFFFFFu, true, false},
        {"upside down", {0, 0, 60, 14}, 5, 2, 0xFFFFFFFFu, false, true},
        {"both ways, faded", {0, 0, 60, 14}, 9, 3, fade, true, true},
        {"tinted", {0, 0, 60, 14}, 5, 2, reddish, false, false},
        {"tinted and translucent, mirrored", {0, 0, 60, 14}, 5, 2, ghost, true, false},
        {"clipped on both sides", {11, 4, 33, 9}, 5, 2, 0xFFFFFFFFu, false, false},
        {"clipped and mirrored", {11, 4, 33, 9}, 5, 2, fade, true, false},
        {"hanging off the top left", {0, 0, 60, 14}, -13, -3, 0xFFFFFFFFu, false, false},
        {"hanging off the right, mirrored", {0, 0, 60, 14}, 40, 8, reddish, true, true},
    };
    for (const Case& c : cases) {
        Image expected = Backdrop(60, 14), actual = expected;
        engine::raster::Blit(expected, c.clip, src, 0, 0, src.width, src.height, c.dx, c.dy, c.tint, c.flipX, c.flipY);
        engine::raster::BlitRuns(actual, c.clip, src, runs, c.dx, c.dy, c.tint, c.flipX, c.flipY);
        int differ = 0;
        for (std::size_t i = 0; i < expected.px.size(); ++i) differ += expected.px[i] != actual.px[i];
        EXPECT_EQ(differ, 0) << c.what;
    }
}

TEST(Raster, ATurnedImageToldItsContentDrawsTheSame) {
    // A blob in the middle of a wide clear margin, as character frames are.
    Image src(40, 30);
    for (int y = 12; y < 19; ++y)
        for (int x = 15; x < 26; ++x) src.Row(y)[x] = x == 15 || y == 18 ? 0x80402010u : 0xFF8040C0u;
    const Runs runs = engine::raster::FindRuns(src);
    for (float degrees : {0.0f, 7.0f, 45.0f, 90.0f, 181.0f, 300.0f}) {
        const float r = degrees * engine::mathf::kDeg2Rad;
        const engine::Vec2 ax{60.0f * std::cos(r), -60.0f * std::sin(r)}, ay{45.0f * std::sin(r), 45.0f * std::cos(r)};
        const engine::Vec2 origin = engine::Vec2{50, 50} - (ax + ay) * 0.5f;
        Image expected = Backdrop(100, 100), actual = expected;
        engine::raster::BlitTransformed(expected, {0, 0, 100, 100}, src, origin, ax, ay, 0xFFFFFFFFu);
        engine::raster::BlitTransformed(actual, {0, 0, 100, 100}, src, origin, ax, ay, 0xFFFFFFFFu, &runs.content);
        int differ = 0;
        for (std::size_t i = 0; i < expected.px.size(); ++i) differ += expected.px[i] != actual.px[i];
        EXPECT_EQ(differ, 0) << degrees << " degrees";
    }
}

}  // namespace
