// The world HUD, the settings and the boss gallery drawn off-screen at 1280x720 and read back.
#include <gtest/gtest.h>


#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/world/RedDot.h"
#include "game/world/SettingsView.h"
#include "game/world/TheOndrelView.h"
#include "game/world/WorldHUD.h"
#include "tests/game/world/HubFixture.h"
#include "tests/support/PngRead.h"

namespace {

// These tests start the hub, bring it to the state of interest, draw one frame off-screen and
// probe single pixels of the resulting PNG. Probe positions come from the live widgets' screen
// rectangles, so a layout change moves the probes along with it. Colours are judged by loose
// thresholds and differences between channels, not by exact values. A picture shows only the
// moment it was drawn, so any change to the view needs another Draw before its pixels are read.
class HubPicture : public worldtest::HubTest {
protected:
    // Off-screen drawing is switched on before a test starts the scene. A fatal failure here makes
    // GoogleTest skip the test body.
    void SetUp() override { ASSERT_TRUE(scene.DrawOffscreen()); }

    engine::Pixmap Draw(const std::string& name) {
        // Layout is brought up to date first, so the rectangles used for probing match what the
        // frame shows. The pixels are then read back from the saved file, which tests the
        // screenshot path as well.
        engine::Canvas::ForceUpdateCanvases();
        engine::RenderSystem::RenderFrame();
        const std::filesystem::path path = scene.DataFolder().Path() / (name + ".png");
        EXPECT_TRUE(engine::Renderer::Current().SaveScreenshot(path));
        // The copy is made only when the variable is set. It must name an existing folder, because
        // copy_file throws when it can't write the target.
        if (const char* keep = std::getenv("ASHROAD_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(path, std::filesystem::path(keep) / ("hub-" + name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        std::optional<engine::Pixmap> png = testsupport::ReadPng(path);
        EXPECT_TRUE(png.has_value());
        // An unreadable file has already failed the test without stopping it, so the caller gets
        // an empty picture here.
        return png ? *png : engine::Pixmap();
    }
    static engine::Rect Box(const engine::GameObject& o) { return o.GetComponent<engine::RectTransform>()->ScreenRect(); }
    static engine::Rect Box(const engine::Component& c) { return Box(c.gameObject()); }
    static engine::Color32 At(const engine::Pixmap& p, engine::Vec2 at) {
        return p.At(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    // The sum runs from 0 for black to 765 for white, and the thresholds in these tests are on
    // that scale.
    static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }
    // Light pixels (text) along the middle line of a rectangle.
    static int LightAcross(const engine::Pixmap& p, const engine::Rect& r) {
        // Only one row of pixels is read, at mid-height, where a single line of text crosses it. A
        // pixel counts as light above 450, an average of 150 per channel.
        int light = 0;
        for (float x = r.x; x < r.x + r.width; x += 1.0f) light += Brightness(At(p, {x, r.Center().y})) > 450 ? 1 : 0;
        return light;
    }
    // Touching the border is allowed: a rectangle that ends exactly at 1280 or 720 still counts as
    // inside.
    static bool Inside(const engine::Rect& r) { return r.x >= 0 && r.y >= 0 && r.x + r.width <= 1280 && r.y + r.height <= 720; }
};

TEST_F(HubPicture, TheFirstAreaShowsCountersRegionButtonsSmokeWallAndARedDot) {
    ASSERT_TRUE(StartHub([](game::Party& p) {
        Win(p, {1001, 1002});
        p.AddGold(12345, false);
        p.AddChestKey(game::ChestViewChestType::Common, 1);
    }));
    scene.StepSeconds(0.6);
    const engine::Pixmap png = Draw("area1");
    game::WorldHUD& hud = *game::WorldHUD::Instance();

    // The label groups thousands, so the 12345 added to the profile reads 12,345.
    EXPECT_EQ(hud.goldLabel->text(), "12,345");
    EXPECT_GT(LightAcross(png, Box(*hud.goldLabel)), 10) << "the gold amount is drawn";
    EXPECT_GT(LightAcross(png, Box(*hud.regionLabel)), 10) << "the area's name";
    EXPECT_GT(LightAcross(png, Box(*hud.bossesAlive)), 10) << "the bosses still alive";

    // Every unlocked hub button is on screen, on its tinted face.
    for (const auto* ref : {&hud.inventoryButton, &hud.shopButton, &hud.achivmentButton, &hud.contractsButton,
                            &hud.ChestButton, &hud.SettingsButton, &hud.currencyButton, &hud.pvpButton,
                            &hud.theondrelButton}) {
        game::HUDButton* button = ref->Get();
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << button->gameObject().name();
        const engine::Rect r = Box(*button);
        EXPECT_TRUE(Inside(r)) << button->gameObject().name();
        // The probe sits 6 pixels in from the left edge, on the button's face and away from its
        // centre. Plain white would give 765, so anything below 700 shows a tint.
        EXPECT_LT(Brightness(At(png, {r.x + 6.0f, r.Center().y})), 700) << button->gameObject().name();
    }
    // The chest key's red dot on the chest button.
    game::RedDot* dot = game::RedDotManager::Instance()->GetRedDots(game::RedDotType::ChestHUD).front();
    ASSERT_TRUE(dot->IsShowing());
    // A strong red with little green rules out both a white and a gold pixel, which a test of red
    // alone would let through.
    const engine::Color32 red = At(png, Box(*dot->Dot).Center() + engine::Vec2{2.0f, 2.0f});
    EXPECT_GT(red.r, 180);
    EXPECT_LT(red.g, 90);
    // The bottom-right menu's panel behind its five buttons.
    const engine::Rect menu = Box(*hud.menu[4]);
    EXPECT_TRUE(Inside(menu));
    const engine::Color32 rim = At(png, {menu.x + menu.width / 2.0f, menu.y + 2.0f});
    EXPECT_GT(rim.r, rim.b + 50) << "the menu panel's gold rim";
}

TEST_F(HubPicture, TheSettingsShowTheirControls) {
    ASSERT_TRUE(StartHub([](game::Party& p) { p.SetPvPPlayerId("abcdef12-2222-4333-8444-555555555555"); }));
    Tap(*game::WorldHUD::Instance()->SettingsButton);
    scene.StepSeconds(0.3);
    auto* view = Views()->GetView<game::SettingsView>(game::ViewType::Settings);
    ASSERT_TRUE(view->IsShowing);
    const engine::Pixmap png = Draw("settings");
    // Only the first six characters of the player id are shown: abcdef12-2222 and so on becomes
    // abcdef.
    EXPECT_EQ(view->idLabel->text(), "abcdef");
    for (const engine::Label* label : {view->signInLabel.Get(), view->currentLangauge.Get(), view->languageHeader.Get(),
                                       view->idLabel.Get(), view->versionLabel.Get()}) {
        const engine::Rect r = Box(*label);
        EXPECT_TRUE(Inside(r)) << label->gameObject().name();
        EXPECT_GT(LightAcross(png, r), 4) << label->gameObject().name();
    }
    // The switches are on: their green checks show.
    const engine::Rect check = Box(*view->worldSoundToggle->graphic());
    bool green = false;
    // A tick covers only part of its box, so the scan walks from 30% left of the centre to 30%
    // right in steps of 5% and stops at the first clearly green pixel.
    for (float dx = -0.3f; dx <= 0.3f && !green; dx += 0.05f) {
        const engine::Color32 c = At(png, {check.Center().x + dx * check.width, check.Center().y});
        green = c.g > c.r + 30 && c.g > c.b + 30;
    }
    EXPECT_TRUE(green);

    view->OnPressShowLanguage();
    scene.StepFrames(2);
    // The earlier picture was taken before the language list opened, so the labels in it need a
    // new one.
    const engine::Pixmap picker = Draw("languages");
    for (const auto& entry : view->languageButtons) {
        const engine::Rect r = Box(*entry);
        EXPECT_TRUE(Inside(r)) << entry->gameObject().name();
    }
    EXPECT_GT(LightAcross(picker, Box(*view->languageButtons[0]->label)), 4);
}

TEST_F(HubPicture, TheGalleryShowsColouredCrossedAndGreyPortraits) {
    ASSERT_TRUE(StartHub([](game::Party& p) { Win(p, {1001, 1002, 1008}); }));
    Tap(*game::WorldHUD::Instance()->theondrelButton);
    scene.StepSeconds(0.3);
    auto* view = Views()->GetView<game::TheOndrelView>(game::ViewType::TheOndrelView);
    ASSERT_TRUE(view->IsShowing);
    const engine::Pixmap png = Draw("gallery");
    ASSERT_EQ(view->portraits.size(), 8u);
    for (const auto& portrait : view->portraits) EXPECT_TRUE(Inside(Box(*portrait)));
    // Thorn beaten: its red cross over the portrait; Gorlak not reached: a grey frame.
    const engine::Rect cross = Box(*view->portraits[0]->Cross);
    int redPixels = 0;
    // The scan follows a diagonal, because a horizontal row would meet the cross's arms only
    // briefly. It takes about 31 samples, and more than 5 must have red at least 61 above green,
    // which leaves room for gaps and soft edges.
    for (float d = -0.3f; d <= 0.3f; d += 0.02f) {
        const engine::Color32 c = At(png, {cross.Center().x + d * cross.width, cross.Center().y + d * cross.height});
        redPixels += c.r > c.g + 60 ? 1 : 0;
    }
    EXPECT_GT(redPixels, 5);
    // The profile has no win for this boss, so its cross object must be switched off. That is
    // checked on the object itself, not in the picture.
    EXPECT_FALSE(view->portraits[3]->Cross->activeSelf());
    EXPECT_GT(LightAcross(png, Box(*view->nameLabel)), 6) << "the selected boss's name";
    EXPECT_TRUE(view->TravelButton->activeSelf());
    EXPECT_TRUE(Inside(Box(*view->TravelButton)));
}

}  // namespace
