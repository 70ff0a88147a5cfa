// The camp view drawn off-screen over a fight frame: the forest road with the hero at the lit
// camp, the dimmed fight behind the view, the three choice cards in their colours with their
// amounts, and the note of the skill that triples them.

#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle_ui/CampView.h"
#include "game/hero/RigPicture.h"
#include "game/levels/Camp.h"
#include "game/levels/LevelBackgrounds.h"
#include "game/skills/SkillFactory.h"
#include "tests/game/levels/StopsFixture.h"
#include "tests/support/PngRead.h"
#include "tests/support/TestSupport.h"

namespace stopstest {
namespace {

class CampViewScreenshotTest : public StopsTest {
public:
    void SetUp() override {
        StopsTest::SetUp();
        auto renderer = engine::SdlRenderer::CreateOffscreen(1.0f);
        ASSERT_NE(renderer, nullptr);
        renderer_ = renderer.get();
        engine::Renderer::Install(std::move(renderer));
        game::LevelBackgrounds::RegisterTemplates();
    }
    void TearDown() override {
        engine::Renderer::Install(nullptr);
        StopsTest::TearDown();
    }

    // The frame, also kept in ASHROAD_SCREENSHOT_DIR when that is set (to look at it).
    engine::Pixmap Shoot(const std::string& name) {
        engine::RenderSystem::RenderFrame();
        return testsupport::ShootFrame(*renderer_, name);
    }

    // The hero's figure on the road, drawn from a rig as the fight dresses him.
    void DressHero() {
        platform::CharacterRig rig;
        rig.SetBodyType(platform::BodyType::Male);
        rig.SetSkinColor({0.88f, 0.68f, 0.52f, 1.0f});
        rig.EquipPart(platform::SlotCategory::Hair, "03");
        rig.EquipPart(platform::SlotCategory::Eyes, "00");
        rig.EquipPart(platform::SlotCategory::Armor, "Fantasy 03 Male");
        rig.SetPartColors(platform::SlotCategory::Armor, {0.25f, 0.38f, 0.62f, 1}, {0.55f, 0.42f, 0.25f, 1},
                          {0.8f, 0.8f, 0.8f, 1});
        rig.EquipPart(platform::SlotCategory::Pants, "Fantasy 03 Male");
        rig.EquipPart(platform::SlotCategory::Boots, "Fantasy 02");
        rig.EquipPart(platform::SlotCategory::MainHand, "Sword 01");
        engine::Sprite figure = game::RigPicture::MakeSprite(rig, 192);
        figure.pixelsPerUnit = 192.0f / 2.2f;
        figure.pivot = {0.5f, 0.06f};
        auto* picture = engine::GameObject::Create("HeroFigure", &hero->gameObject());
        auto* renderer = picture->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(figure);
        renderer->sortingOrder = 8;
    }

    engine::SdlRenderer* renderer_ = nullptr;
};

TEST_F(CampViewScreenshotTest, TheCampViewOverTheFight) {
    if (auto rows = game::CSVReader::Read("skillsdata")) game::SkillFactory::CreateSkills(*rows);
    Unlock(game::LevelUnlockID::UnlockMoneyFromCamps, 1.0f);
    skills->Give(SkillID::TrippleAllRewardsAtCamp);

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform().SetPosition({1.5f, 1.0f, -10.0f});
    engine::GameObject* background = engine::Templates::Instantiate("Background_Forest");
    ASSERT_NE(background, nullptr);
    background->transform().SetPosition({-20.0f, 0.64f, 0.0f});
    DressHero();
    auto* camp = Place<game::Camp>("Camp", 0, 2.6f);
    ASSERT_NE(camp, nullptr);
    Start();
    Reach(*camp);
    StepSeconds(3.5);
    auto* view = View<game::CampView>(game::ViewType::Camp);
    ASSERT_TRUE(view->ChoicesOpen());

    const engine::Pixmap frame = Shoot("camp_view");
    ASSERT_EQ(frame.width, 1280);
    ASSERT_EQ(frame.height, 720);
    auto centre = [&frame](const engine::GameObject* object) {
        const engine::Rect r = object->GetComponent<engine::RectTransform>()->ScreenRect();
        return frame.At(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height - 14));
    };
    // The cards read as heal (green), gold (gold) and rage (red).
    const engine::Color32 heal = centre(view->potionGo);
    EXPECT_GT(heal.g, heal.r + 40);
    const engine::Color32 gold = centre(view->goldGo);
    EXPECT_GT(gold.r, gold.b + 60);
    EXPECT_GT(gold.g, gold.b + 30);
    const engine::Color32 rage = centre(view->xpGo);
    EXPECT_GT(rage.r, rage.g + 60);
    // The fire burns at the camp behind the view: warm, bright pixels around it.
    int warm = 0;
    for (int y = 300; y < 620; ++y) {
        for (int x = 200; x < 900; ++x) {
            const engine::Color32 p = frame.At(x, y);
            if (p.r > 150 && p.r > p.b + 80 && p.g > 50) ++warm;
        }
    }
    EXPECT_GT(warm, 200);
    EXPECT_EQ(view->gold->text(), "+45");
}

}  // namespace
}  // namespace stopstest
