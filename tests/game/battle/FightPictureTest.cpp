// A fight frame drawn by the SDL renderer off-screen and read back: the hero and an enemy stand
// on the road, an arrow flies between them and blood splashes; each shows where it stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/SdlRenderer.h"
#include "game/battle/ArrowHandler.h"
#include "game/battle/BloodManager.h"
#include "game/battle/CharacterViewer.h"
#include "game/battle/LoadArrow.h"
#include "tests/game/battle/HeroFixture.h"
#include "tests/support/PngRead.h"
#include "tests/support/TestSupport.h"

namespace herofight {
namespace {

// Puts a real off-screen renderer in place before the fight is built and takes it away only after
// the fight is torn down, so the scene has a renderer for its whole life.
class FightPictureTest : public HeroFightTest {
protected:
    void SetUp() override {
        auto renderer = engine::SdlRenderer::CreateOffscreen(1.0f);
        ASSERT_NE(renderer, nullptr);
        // Install takes over ownership, so the plain pointer is kept first; it is good only until
        // TearDown installs null.
        renderer_ = renderer.get();
        engine::Renderer::Install(std::move(renderer));
        HeroFightTest::SetUp();
    }
    void TearDown() override {
        HeroFightTest::TearDown();
        engine::Renderer::Install(nullptr);
    }
    engine::SdlRenderer* renderer_ = nullptr;
};

// Pixels in the box that differ clearly from the background.
int Drawn(const engine::Pixmap& png, engine::Rect box, engine::Color32 background) {
    int count = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
            // A box may reach past the edge of the picture; pixels outside it are not read and do
            // not count.
            if (x < 0 || y < 0 || x >= png.width || y >= png.height) continue;
            const engine::Color32 p = png.At(x, y);
            // Sums the differences of the three channels: 20 in each makes 60 and still counts as
            // background, 61 counts as drawn.
            if (std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) >
                60)
                ++count;
        }
    }
    return count;
}

TEST_F(FightPictureTest, TheHeroAnEnemyAnArrowAndBloodAreDrawnWhereTheyAre) {
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 3.0f;
    camera->backgroundColor = {0.55f, 0.75f, 0.9f, 1.0f};
    // The camera stands at 2.5, halfway between the hero at 0 and the enemy at 5.
    cameraObject->transform().SetPosition({2.5f, 1.8f, -10.0f});

    game::Enemy* enemy = AddEnemy(5.0f, 1000);
    if (auto* viewer = enemy->characterViewer) {
        // About 115, 153, 102 in bytes, this skin passes neither the wood test nor the blood test
        // below, so the figure itself cannot satisfy them.
        viewer->rig.SetSkinColor({0.45f, 0.6f, 0.4f, 1.0f});
        viewer->Refresh();
    }
    game::LoadArrow load;
    game::ArrowHandler::Instance()->FireArrow(game::Damage(enemy, game::DamageType::Normal, 1.0f), enemy,
                                              {4.3f, 1.1f, 0.0f}, load, game::ArrowParticleEffect::None);
    Step();
    game::Damage big(hero, game::DamageType::Normal, 100.0f);
    // Played after the arrow's first step, so one more step shows the fresh splash while the arrow
    // is still in flight.
    game::BloodManager::Instance()->PlayEffectAtPoint({5.0f, 1.0f, 0.0f}, big);
    Step();

    testsupport::TempDir dir;
    const auto path = dir.Path() / "fight.png";
    ASSERT_TRUE(renderer_->SaveScreenshot(path));
    // When the variable names a directory, the picture is copied there. The directory has to exist
    // already, or copy_file throws and the test fails.
    if (const char* keep = std::getenv("ASHROAD_KEEP_SCREENSHOTS")) {
        std::filesystem::copy_file(path, std::filesystem::path(keep) / "fight.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const std::optional<engine::Pixmap> png = testsupport::ReadPng(path);
    ASSERT_TRUE(png.has_value());
    const engine::Color32 background = engine::Color32::FromColor(camera->backgroundColor);

    auto figureBox = [&](engine::Vec3 feet) {
        // Screen y grows downwards, so the head has the smaller y: it gives the top of the box,
        // and feet minus head gives the height. The box is 60 pixels wide around the feet.
        const engine::Vec2 bottom = camera->WorldToScreenPoint(feet);
        const engine::Vec2 top = camera->WorldToScreenPoint(feet + engine::Vec3{0.0f, 1.8f, 0.0f});
        return engine::Rect{bottom.x - 30.0f, top.y, 60.0f, bottom.y - top.y};
    };
    EXPECT_GT(Drawn(*png, figureBox(hero->transform().position()), background), 800);
    EXPECT_GT(Drawn(*png, figureBox(enemy->transform().position()), background), 800);

    // The arrow's wooden shaft, somewhere along its flight line.
    int wood = 0;
    const engine::Vec2 left = camera->WorldToScreenPoint({1.5f, 1.1f, 0.0f});
    const engine::Vec2 right = camera->WorldToScreenPoint({4.5f, 1.1f, 0.0f});
    for (int x = static_cast<int>(left.x); x < static_cast<int>(right.x); ++x) {
        // Searches six pixels above and below the line, because the shaft is thin and need not
        // fall on one exact row.
        for (int dy = -6; dy <= 6; ++dy) {
            const engine::Color32 p = png->At(x, static_cast<int>(left.y) + dy);
            // Wood is warm and not too bright: red and green both above blue. The sky, about 140,
            // 191, 230, fails because its blue is the highest.
            if (p.r > p.b + 40 && p.g > p.b + 10 && p.r < 200) ++wood;
        }
    }
    EXPECT_GT(wood, 20);

    // Red blood over the enemy.
    int red = 0;
    const engine::Vec2 splash = camera->WorldToScreenPoint({5.0f, 1.0f, 0.0f});
    for (int y = -40; y <= 40; ++y) {
        for (int x = -40; x <= 40; ++x) {
            const engine::Color32 p = png->At(static_cast<int>(splash.x) + x, static_cast<int>(splash.y) + y);
            // Strong red with hardly any green or blue, counted in a square of 81 by 81 pixels
            // around the point where the effect was played.
            if (p.r > 120 && p.g < 60 && p.b < 60) ++red;
        }
    }
    EXPECT_GT(red, 100);
}

}  // namespace
}  // namespace herofight
