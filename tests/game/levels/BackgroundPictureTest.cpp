// The road's backgrounds drawn off-screen: every area paints its own sky, scenery and ground, the
// tiles keep covering the view as the camera runs along the road, and enemies stand on the ground.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Enum.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hero/RigPicture.h"
#include "game/levels/EnemyTemplates.h"
#include "game/levels/LevelBackgrounds.h"
#include "tests/game/levels/LevelsFixture.h"
#include "tests/support/OffscreenRendering.h"
#include "tests/support/PngRead.h"
#include "tests/support/TestSupport.h"

namespace game {
namespace {

using levelstest::LevelsTest;

class BackgroundPictureTest : public testsupport::WithOffscreenRenderer<LevelsTest> {
protected:
    void SetUp() override {
        WithOffscreenRenderer::SetUp();
        LevelBackgrounds::RegisterTemplates();
        EnemyTemplates::RegisterTemplates();
    }
    void TearDown() override {
        EnemyTemplates::ResetForTests();
        WithOffscreenRenderer::TearDown();
    }

    // The frame, also kept in ASHROAD_SCREENSHOT_DIR when that is set (to look at it).
    engine::Pixmap Shoot(const std::string& name) {
        return testsupport::ShootFrame(*renderer_, name);
    }

};

// A figure of the kind standing on the road, drawn from its template's look.
engine::GameObject* StandEnemy(EnemyPrefab kind, float x) {
    platform::CharacterRig rig;
    EnemyTemplates::Find(kind)->DressRig(rig);
    engine::GameObject* figure = engine::GameObject::Create(std::string(engine::EnumName(kind)));
    engine::Sprite sprite = RigPicture::MakeSprite(rig, 128);
    sprite.pixelsPerUnit = 128.0f / 2.2f;
    sprite.pivot = {0.5f, 0.06f};
    figure->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    figure->transform().SetPosition({x, -1.45f, 0.0f});
    return figure;
}

TEST_F(BackgroundPictureTest, EveryAreaPaintsSkySceneryAndGround) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    std::vector<engine::Color32> skies;
    for (Background area : engine::EnumValues<Background>()) {
        SCOPED_TRACE(engine::EnumName(area));
        for (const std::string& sprite : LevelBackgrounds::LayerSprites(area)) {
            EXPECT_FALSE(engine::SpriteLibrary::IsPlaceholder(engine::SpriteLibrary::Get(sprite))) << sprite;
        }
        engine::GameObject* background = engine::Templates::Instantiate(std::string(engine::EnumName(area)));
        ASSERT_NE(background, nullptr);
        background->transform().SetPosition({-20.0f, 0.64f, 0.0f});
        // Far along the road: the tiles follow the camera.
        const float x = 137.0f + 11.0f * static_cast<float>(area);
        cameraObject->transform().SetPosition({x, 1.0f, -10.0f});
        engine::GameObject* soldier = StandEnemy(EnemyPrefab::StandardSoldier2, x - 3.0f);
        engine::GameObject* giant = StandEnemy(EnemyPrefab::Giant2, x + 2.0f);
        Step();
        engine::RenderSystem::RenderFrame();
        const engine::Pixmap frame = Shoot(std::string(engine::EnumName(area)));
        ASSERT_EQ(frame.width, 1280);
        // Nothing of the clear colour shows: the layers cover the whole view at both edges.
        const engine::Color32 clear = engine::Color32::FromColor(cameraObject->GetComponent<engine::Camera>()->backgroundColor);
        for (int px : {2, 640, 1277}) {
            for (int py : {2, 360, 717}) EXPECT_NE(frame.At(px, py), clear) << px << "," << py;
        }
        // The ground below the road is darker than the sky above it.
        const engine::Color32 sky = frame.At(200, 20);
        const engine::Color32 ground = frame.At(200, 700);
        EXPECT_LT(ground.r + ground.g + ground.b, sky.r + sky.g + sky.b);
        skies.push_back(sky);
        engine::GameObject::Destroy(background);
        engine::GameObject::Destroy(soldier);
        engine::GameObject::Destroy(giant);
        Step();
    }
    // Each area has a sky of its own.
    for (std::size_t i = 0; i < skies.size(); ++i) {
        for (std::size_t j = i + 1; j < skies.size(); ++j) EXPECT_NE(skies[i], skies[j]) << i << " " << j;
    }
}

}  // namespace
}  // namespace game
