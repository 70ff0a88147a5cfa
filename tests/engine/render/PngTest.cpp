// The PNG writer: checksums, and files that decode back to the same pixels.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/render/Png.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

namespace {

std::span<const uint8_t> Bytes(std::string_view s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

TEST(Png, ChecksumsMatchTheirPublishedCheckValues) {
    EXPECT_EQ(engine::png::Crc32(Bytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(engine::png::Crc32(Bytes("")), 0u);
    EXPECT_EQ(engine::png::Adler32(Bytes("Wikipedia")), 0x11E60398u);
    EXPECT_EQ(engine::png::Adler32(Bytes("")), 1u);
    // Long input: the running sums must be reduced before they overflow.
    std::vector<uint8_t> ones(1'000'000, 0xFF);
    uint32_t a = 1, b = 0;
    for (uint8_t v : ones) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    EXPECT_EQ(engine::png::Adler32(ones), (b << 16) | a);
}

TEST(Png, DecodesBackToTheSamePixels) {
    // Sizes around the 65535-byte limit of a stored block, and a single pixel.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{127, 129}, std::pair{200, 300}}) {
        engine::Pixmap pm(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pm.Set(x, y, {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 13), static_cast<uint8_t>(x ^ y),
                              static_cast<uint8_t>(255 - x)});
        std::string why;
        auto png = rendertest::DecodePng(engine::png::Encode(pm), &why);
        ASSERT_TRUE(png) << w << "x" << h << ": " << why;
        EXPECT_EQ(png->chunks, 3);
        EXPECT_EQ(png->pixels.width, w);
        EXPECT_EQ(png->pixels.height, h);
        EXPECT_EQ(png->pixels.rgba, pm.rgba) << w << "x" << h;
    }
}

TEST(Png, ADamagedByteFailsItsChecksum) {
    engine::Pixmap pm(4, 4);
    auto bytes = engine::png::Encode(pm);
    bytes[bytes.size() / 2] ^= 0x01;
    EXPECT_FALSE(rendertest::DecodePng(bytes));
}

TEST(Png, WriteCreatesFoldersAndReportsFailure) {
    testsupport::TempDir dir;
    engine::Pixmap pm(2, 2);
    auto path = dir.Path() / "a" / "b" / "c.png";
    ASSERT_TRUE(engine::png::Write(path, pm));
    EXPECT_TRUE(rendertest::DecodePng(rendertest::ReadFile(path)));
    // A folder where the file should go cannot be written over.
    EXPECT_FALSE(engine::png::Write(dir.Path() / "a", pm));
}

}  // namespace
