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
#include "tests/support/OffscreenRendering.h"
#include "tests/support/PngRead.h"
#include "tests/support/TestSupport.h"

namespace {

using DialogBoxPicture = testsupport::WithOffscreenRenderer<viewstest::ViewsTest>;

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
    const std::optional<engine::Pixmap> png = testsupport::ReadPng(path);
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
