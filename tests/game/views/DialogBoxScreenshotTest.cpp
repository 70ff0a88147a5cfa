// The message box drawn by the SDL renderer off-screen, written to a PNG and read back: the dimmed
// screen, the dark panel, the tinted buttons and light text where the look puts them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SdlRenderer.h"
#include "game/views/DialogBoxHelper.h"
#include "tests/game/views/ViewsFixture.h"
#include "tests/support/TestSupport.h"

namespace {

uint32_t Be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Reads the engine's PNGs: 8-bit RGBA, unfiltered rows, stored deflate blocks.
std::optional<engine::Pixmap> ReadPng(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 8 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return std::nullopt;
    int width = 0, height = 0;
    std::vector<uint8_t> z;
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
    for (size_t at = 2; at + 5 <= z.size();) {  // past the zlib header
        const uint8_t head = z[at];
        if ((head & 0x06) != 0) return std::nullopt;
        const size_t len = z[at + 1] | (size_t{z[at + 2]} << 8);
        raw.insert(raw.end(), z.begin() + static_cast<long>(at + 5),
                   z.begin() + static_cast<long>(at + 5 + len));
        at += 5 + len;
        if (head & 1) break;
    }
    const size_t row = static_cast<size_t>(width) * 4 + 1;
    if (width <= 0 || raw.size() != static_cast<size_t>(height) * row) return std::nullopt;
    engine::Pixmap pm(width, height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = &raw[static_cast<size_t>(y) * row];
        std::copy(src + 1, src + row, pm.rgba.begin() + static_cast<long>(y) * width * 4);
    }
    return pm;
}

class DialogBoxPicture : public viewstest::ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        auto renderer = engine::SdlRenderer::CreateOffscreen(1.0f);
        ASSERT_NE(renderer, nullptr);
        renderer_ = renderer.get();
        engine::Renderer::Install(std::move(renderer));
    }
    void TearDown() override {
        engine::Renderer::Install(nullptr);
        ViewsTest::TearDown();
    }
    engine::SdlRenderer* renderer_ = nullptr;
};

TEST_F(DialogBoxPicture, BoxOverTheMapDrawsItsPanelButtonsAndText) {
    // A light grey world behind the views, so the dimming shows.
    engine::Canvas* world = game::UiStyle::CreateViewCanvas("World", 0);
    game::UiStyle::Fill(world->gameObject(), "Map")
        ->gameObject()
        .AddComponent<engine::Image>()
        ->SetColor({0.8f, 0.8f, 0.8f, 1.0f});
    auto s = BuildScene();
    game::DialogBoxHelper::CreateNotEnoughRubysDialog();
    Step();

    testsupport::TempDir dir;
    const auto path = dir.Path() / "dialog_box.png";
    ASSERT_TRUE(renderer_->SaveScreenshot(path));
    const std::optional<engine::Pixmap> png = ReadPng(path);
    ASSERT_TRUE(png.has_value());
    ASSERT_EQ(png->width, 1280);
    ASSERT_EQ(png->height, 720);

    // Screen boxes of the parts, from their rectangles (y down).
    auto box = [](const engine::Component* c) {
        return c->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    };
    const engine::Rect panel =
        box(s.box->mainText->transform().parentObject()->GetComponent<engine::RectTransform>());
    const engine::Rect ok = box(s.box->OkButton);
    const engine::Rect store = box(s.box->sendToStoreButton->GetComponent<engine::RectTransform>());
    const engine::Rect text = box(s.box->mainText);
    auto at = [&](float x, float y) { return png->At(static_cast<int>(x), static_cast<int>(y)); };

    // The map outside the panel is dimmed to about 40 % of its grey.
    const engine::Color32 dimmed = at(60, 60);
    EXPECT_NEAR(dimmed.r, 82, 8);
    EXPECT_EQ(dimmed.r, dimmed.b);

    // The panel is dark and cool, between the text and the buttons.
    const engine::Color32 inside = at(panel.x + 40, text.y + text.height + 20);
    EXPECT_LT(inside.r, 60);
    EXPECT_GE(inside.b, inside.r);

    // The OK button is green and the store button blue, beside their labels and icons.
    const engine::Color32 okEdge = at(ok.x + 14, ok.y + ok.height / 2);
    EXPECT_GT(okEdge.g, okEdge.r + 60);
    EXPECT_GT(okEdge.g, okEdge.b);
    const engine::Color32 storeEdge = at(store.x + 6, store.y + store.height / 2);
    EXPECT_GT(storeEdge.b, storeEdge.r + 60);

    // The message: light glyphs on the dark panel.
    int light = 0, dark = 0;
    for (float y = text.y; y < text.y + text.height; y += 1) {
        for (float x = text.x; x < text.x + text.width; x += 1) {
            const engine::Color32 p = at(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++light;
            if (p.r < 60 && p.g < 60) ++dark;
        }
    }
    EXPECT_GT(light, 300);
    EXPECT_GT(dark, light);
}

}  // namespace
