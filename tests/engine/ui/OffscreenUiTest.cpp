// A small UI scene drawn by the SDL renderer off-screen, saved as a PNG and read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/render/SdlRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace engine;

namespace {

// PNG stores its numbers with the high byte first. The bytes are widened to unsigned before
// shifting, since a byte of 0x80 or more shifted by 24 would not fit a signed int. The caller must
// make sure that four bytes are there.
uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Reads the PNGs our writer makes: 8-bit RGBA, unfiltered rows, stored deflate blocks.
std::optional<Pixmap> ReadPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 8 || !std::equal(signature, signature + 8, b.begin())) return std::nullopt;
    int width = 0, height = 0;
    std::vector<uint8_t> z;
    // A chunk has at least 12 bytes: length, type and checksum of 4 each, with the data between
    // type and checksum. The loop ends when fewer remain.
    for (size_t at = 8; at + 12 <= b.size();) {
        uint32_t len = Be32(b, at);
        std::string type(b.begin() + static_cast<long>(at) + 4, b.begin() + static_cast<long>(at) + 8);
        size_t data = at + 8;
        // A chunk that claims more data than the file holds makes the whole read fail.
        if (data + len + 4 > b.size()) return std::nullopt;
        if (type == "IHDR") {
            width = static_cast<int>(Be32(b, data));
            height = static_cast<int>(Be32(b, data + 4));
            // Bit depth 8 and colour type 6, which is RGBA; the row size below depends on both.
            if (b[data + 8] != 8 || b[data + 9] != 6) return std::nullopt;
        } else if (type == "IDAT") {
            // The IDAT chunks together form one zlib stream, and a block may run across a chunk
            // boundary, so they are joined before being parsed.
            z.insert(z.end(), b.begin() + static_cast<long>(data), b.begin() + static_cast<long>(data + len));
        }
        at = data + len + 4;
    }
    std::vector<uint8_t> raw;
    for (size_t at = 2; at + 5 <= z.size();) {  // skip the zlib header
        uint8_t head = z[at];
        // Bit 0 marks the last block and bits 1 and 2 hold the type, where zero means stored.
        if ((head & 0x06) != 0) return std::nullopt;  // only stored blocks
        // Unlike the chunk lengths, this one has its low byte first. Two more bytes with its
        // complement follow, so the data starts 5 bytes into the block.
        size_t len = z[at + 1] | (size_t{z[at + 2]} << 8);
        raw.insert(raw.end(), z.begin() + static_cast<long>(at + 5),
                   z.begin() + static_cast<long>(at + 5 + len));
        at += 5 + len;
        if (head & 1) break;
    }
    // A row is one filter byte plus four bytes per pixel: 1280 by 720 must give 720 * 5121 =
    // 3687120 bytes.
    if (width <= 0 || raw.size() != static_cast<size_t>(height) * (static_cast<size_t>(width) * 4 + 1))
        return std::nullopt;
    Pixmap pm(width, height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = &raw[static_cast<size_t>(y) * (static_cast<size_t>(width) * 4 + 1)];
        // Filter 0 means the bytes are the pixels themselves; other filters store differences from
        // neighbouring pixels.
        if (row[0] != 0) return std::nullopt;
        std::copy(row + 1, row + 1 + width * 4, pm.rgba.begin() + static_cast<long>(y) * width * 4);
    }
    return pm;
}

// Alpha is left out. The tolerance absorbs rounding, such as 127 against 128 for white at half
// alpha.
bool Near(Color32 a, Color32 e, int tolerance = 4) {
    return std::abs(a.r - e.r) <= tolerance && std::abs(a.g - e.g) <= tolerance &&
           std::abs(a.b - e.b) <= tolerance;
}

class OffscreenUiTest : public uitest::UiTest {
protected:
    // Install takes ownership of the renderer, so the raw pointer is kept first; SaveScreenshot is
    // called through it. It is valid until TearDown installs null.
    void SetUp() override {
        UiTest::SetUp();
        auto r = SdlRenderer::CreateOffscreen(1.0f);
        ASSERT_NE(r, nullptr);
        renderer_ = r.get();
        Renderer::Install(std::move(r));
    }
    // Undoes SetUp in reverse: the renderer goes before the base fixture is torn down.
    void TearDown() override {
        Renderer::Install(nullptr);
        UiTest::TearDown();
    }
    SdlRenderer* renderer_ = nullptr;
};

TEST_F(OffscreenUiTest, SceneLandsOnThePixelsOfThePng) {
    const Color32 black{0, 0, 0, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255};
    Canvas* canvas = MakeCanvas();
    MakeImage(canvas, "Filled", {100, 100, 200, 100}, Color::Red());
    Image* bar = MakeImage(canvas, "Bar", {400, 100, 200, 100}, Color::Green());
    bar->SetType(Image::Type::Filled);
    // Half of 400 to 600 is filled, so the edge is at x = 500, between the probes at 450 and 560.
    bar->SetFillAmount(0.5f);
    Label* label = MakeLabel(canvas, "Label", {100, 300, 400, 80}, "HHHH", 48);

    // A scroll view whose tall yellow content reaches far below its viewport.
    Image* view = MakeImage(canvas, "View", {700, 300, 200, 150}, {0, 0, 0.5f, 1});
    // The viewport covers y from 300 to 450 and the content 320 to 920. The probes at 310, 400 and
    // 520 therefore hit the bare viewport, the content, and content that the mask cuts off.
    view->gameObject().AddComponent<RectMask2D>();
    view->gameObject().AddComponent<ScrollRect>();
    MakeImage(view, "Content", {0, 20, 200, 600}, Color::Yellow());

    RectTransform* faded = MakeRect(canvas, "Faded", {1000, 100, 100, 100});
    // The group sits on the parent, so the white image gets its alpha by inheritance and blends
    // with black to about 128.
    faded->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    MakeImage(faded, "White", {0, 0, 100, 100});

    Step();
    testsupport::TempDir dir;
    auto path = dir.Path() / "ui.png";
    ASSERT_TRUE(renderer_->SaveScreenshot(path));
    std::optional<Pixmap> png = ReadPng(path);
    ASSERT_TRUE(png.has_value());
    // The probes use fixed pixel positions, so a picture of another size must stop the test here.
    ASSERT_EQ(png->width, 1280);
    ASSERT_EQ(png->height, 720);

    struct Probe {
        int x, y;
        Color32 expected;
        const char* what;
    } probes[] = {
        {150, 150, red, "inside the filled image"},
        {310, 150, black, "right of it"},
        {450, 150, green, "the filled half of the bar"},
        {560, 150, black, "the empty half of the bar"},
        {800, 310, {0, 0, 128, 255}, "the viewport above its content"},
        {800, 400, Color32::FromColor(Color::Yellow()), "content inside the viewport"},
        {800, 520, black, "content below the viewport is clipped"},
        {1050, 150, {128, 128, 128, 255}, "white at half alpha"},
    };
    for (const Probe& p : probes) EXPECT_TRUE(Near(png->At(p.x, p.y), p.expected)) << p.what;

    // The label's glyphs: bright pixels inside the text's box, none beside it.
    Rect text = label->TextBounds();
    int bright = 0;
    for (int y = 300; y < 300 + static_cast<int>(text.height); ++y)
        for (int x = 100; x < 100 + static_cast<int>(text.width); ++x)
            if (png->At(x, y).r > 200) ++bright;
    EXPECT_GT(bright, 200);
    // Starts 10 pixels past the text and samples every seventh column up to the box's right edge.
    // The assert stops at the first stray pixel instead of reporting hundreds.
    for (int y = 300; y < 380; ++y)
        for (int x = 110 + static_cast<int>(text.width); x < 500; x += 7)
            ASSERT_TRUE(Near(png->At(x, y), black)) << x << "," << y;
}

}  // namespace
