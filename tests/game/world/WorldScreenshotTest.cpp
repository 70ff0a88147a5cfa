// The map and the pre-fight view drawn by the SDL renderer off-screen and read back: the first
// area for an online player who won 1002 but not 1001 (the backdrop, the hero, the sword and plate
// over 1001, the way on, the treasure sign), and the pre-fight view with its slots and brewery.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "game/world/BossTalkView.h"
#include "game/world/HeroFigure.h"
#include "game/common/SceneHandOver.h"
#include "game/world/TreasureLevel.h"
#include "game/world/WorldHUD.h"
#include "game/world/WorldMapParts.h"
#include "tests/game/world/WorldFixture.h"
#include "tests/game/world/WorldPicture.h"
#include "tests/support/PngRead.h"

namespace {

class WorldPicture : public worldtest::WorldTest {
protected:
    void SetUp() override { ASSERT_TRUE(scene.DrawOffscreen()); }

    engine::Pixmap Draw(const std::string& name) { return worldtest::DrawPicture(scene, name); }
    static engine::Rect Box(const engine::GameObject& o) {
        return o.GetComponent<engine::RectTransform>()->ScreenRect();
    }
    static engine::Rect Box(const engine::Component& c) { return Box(c.gameObject()); }
    static engine::Color32 At(const engine::Pixmap& p, engine::Vec2 at) {
        return p.At(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    static int Brightness(engine::Color32 c) { return c.r + c.g + c.b; }
};

TEST_F(WorldPicture, TheFirstAreaShowsItsBackdropHeroSwordPlateArrowAndTreasureSign) {
    ASSERT_TRUE(StartWorld([](game::Party& p) { Win(p, {1002}); }));
    scene.StepSeconds(0.5);
    const engine::Pixmap png = Draw("area1");
    ASSERT_EQ(png.width, 1280);

    // The forest's green ground away from everything on it (bottom centre, between the trees).
    const engine::Color32 ground = png.At(640, 700);
    EXPECT_GT(ground.g, ground.r);
    EXPECT_GT(ground.g, ground.b);

    // The sword floats over 1001, steel grey, with its name plate under the location.
    game::FightLocation* camp = Location(1001);
    ASSERT_TRUE(camp->IsPlayable());
    const engine::Rect sword = Box(camp->floatingIcon->floatingIcon->gameObject());
    bool steel = false;
    for (float dy = -0.3f; dy <= 0.3f && !steel; dy += 0.05f) {
        const engine::Color32 c = At(png, {sword.Center().x, sword.Center().y + dy * sword.height});
        steel = std::abs(c.r - c.b) < 30 && Brightness(c) > 500;
    }
    EXPECT_TRUE(steel) << "no steel blade at the sword's place";
    const engine::Rect plate = Box(camp->GetComponentInChildren<game::LevelNameWorld>()->gameObject());
    EXPECT_LT(Brightness(png.At(static_cast<int>(plate.x + 6), static_cast<int>(plate.Center().y))), 200)
        << "the plate is dark";
    // The plate's white text somewhere along its middle.
    int light = 0;
    for (float x = plate.x; x < plate.x + plate.width; x += 1.0f)
        light += Brightness(png.At(static_cast<int>(x), static_cast<int>(plate.Center().y))) > 600 ? 1 : 0;
    EXPECT_GT(light, 5);

    // The way on to the second area, and the day's treasure sign.
    game::WorldArrow* forward = nullptr;
    for (auto* arrow : engine::FindObjectsOfType<game::WorldArrow>())
        if (arrow->MoveToWorldId == game::WorldID::World2) forward = arrow;
    ASSERT_NE(forward, nullptr);
    const engine::Color32 stone = At(png, Box(forward->gameObject()).Center());
    EXPECT_NEAR(stone.r, stone.g, 25) << "a grey stone sign";
    game::TreasureLevel* sign = game::WorldHUD::Instance()->TreasureButton.Get();
    ASSERT_TRUE(sign->gameObject().activeSelf());
    const engine::Color32 parchment = At(png, Box(*sign->parchment).Center() + engine::Vec2{-40.0f, -20.0f});
    EXPECT_GT(parchment.r, 180);
    EXPECT_GT(parchment.r, parchment.b + 40) << "a light parchment";

    // The hero stands at the left: not the ground's green where the figure's body is.
    const auto* figure = engine::FindFirstObjectOfType<game::HeroFigure>();
    ASSERT_NE(figure, nullptr);
    const engine::Rect hero = Box(figure->pictures.front()->gameObject());
    int notGround = 0;
    for (float y = hero.y; y < hero.y + hero.height; y += 4.0f) {
        const engine::Color32 c = At(png, {hero.Center().x, y});
        notGround += (c.g <= c.r || c.b > c.g) ? 1 : 0;
    }
    EXPECT_GT(notGround, 5);
}

TEST_F(WorldPicture, ThePreFightViewShowsTheHerosSlotsAndTheBrewerysButtons) {
    ASSERT_TRUE(StartWorld([](game::Party& p) {
        p.UnlockTreeSkill(game::LevelUnlockID::Potion1);
        p.UnlockTreeSkill(game::LevelUnlockID::Potion2);
        p.AddInGameChoices(game::InGameChoices::SeenTutorialStartFightPotion);
        game::BreweryManager& b = game::BreweryManager::Instance();
        b.GetBrewingSlot(0)->StartBrewing(game::PotionType::MediumHealing);
        b.GetBrewingSlot(0)->InstaFinishBrew();
        b.GetBrewingSlot(1)->StartBrewing(game::PotionType::MediumHealing);
    }));
    game::LocationManager::Instance()->OpenStartFightView(game::LocationID::Fight_1_1);
    scene.StepSeconds(0.2);
    game::StartFightView* view = PreFight();
    ASSERT_TRUE(view->IsShowing);
    const engine::Pixmap png = Draw("prefight");

    // Two hero slots on their dark faces, each with its small potion (red glass) in the middle.
    for (size_t i = 0; i < 2; ++i) {
        const engine::Rect slot = Box(view->slotButtons[i]->potionImage->gameObject());
        bool glass = false;
        for (float dx = -0.2f; dx <= 0.2f && !glass; dx += 0.05f) {
            const engine::Color32 c = At(png, {slot.Center().x + dx * slot.width, slot.Center().y + 0.15f * slot.height});
            glass = c.r > c.g + 40;
        }
        EXPECT_TRUE(glass) << "hero slot " << i;
    }
    EXPECT_FALSE(view->slotButtons[2]->gameObject().activeSelf());

    // The ready brewery potion has its red face and the pick-up button; the brewing one its timer.
    const engine::Rect ready = Box(*view->potionsFromBrewery[0]);
    const engine::Color32 readyFace = At(png, {ready.x + 8.0f, ready.Center().y});
    EXPECT_GT(readyFace.r, readyFace.b + 40) << "red face";
    EXPECT_TRUE(view->potionsFromBrewery[0]->pickUpButton->gameObject().activeSelf());
    const engine::Rect brewing = Box(*view->potionsFromBrewery[1]);
    const engine::Color32 brewingFace = At(png, {brewing.x + 8.0f, brewing.Center().y});
    EXPECT_LT(std::abs(brewingFace.r - brewingFace.b), 30) << "grey face";
    EXPECT_FALSE(view->potionsFromBrewery[1]->timerLabel->text().empty());

    // The start button in the accept colour.
    const engine::Color32 start = At(png, Box(*view->startButton).Center() + engine::Vec2{-100.0f, 0.0f});
    EXPECT_GT(start.g, start.r);
}

// The first area's boss: a tap on 1002 opens his talk (portrait, name, the typed line and its OK
// once it is out); the loading view of his fight shows his portrait over the level's backdrop and
// the level's name.
TEST_F(WorldPicture, TheBossTalkAndTheLoadingViewShowTheBossTheTextsAndTheButton) {
    ASSERT_TRUE(StartWorld([](game::Party& p) { Win(p, {1001}); }));
    CloseStartQueue();
    Tap(*Location(1002));
    auto* talk = Views()->GetView<game::BossTalkView>(game::ViewType::BossTalk);
    ASSERT_TRUE(talk->IsShowing);
    ASSERT_TRUE(scene.RunUntil([talk] { return talk->okButton->gameObject().activeSelf(); }, 30.0));
    scene.StepSeconds(0.5);
    const engine::Pixmap png = Draw("bosstalk");
    ASSERT_EQ(png.width, 1280);

    // The portrait is drawn: not one flat colour across its middle row.
    const engine::Rect portrait = Box(*talk->bossPortrait);
    int changes = 0;
    engine::Color32 last = At(png, {portrait.x + 2.0f, portrait.Center().y});
    for (float x = portrait.x; x < portrait.x + portrait.width; x += 4.0f) {
        const engine::Color32 c = At(png, {x, portrait.Center().y});
        changes += std::abs(Brightness(c) - Brightness(last)) > 60 ? 1 : 0;
        last = c;
    }
    EXPECT_GT(changes, 2) << "no figure in the portrait";
    // Light letters of the name and of the line on the dark view.
    for (const engine::Label* label : {talk->bossName.Get(), talk->talkText.Get()}) {
        const engine::Rect box = Box(*label);
        int light = 0;
        for (float y = box.y; y < box.y + box.height; y += 2.0f)
            for (float x = box.x; x < box.x + box.width; x += 3.0f) light += Brightness(At(png, {x, y})) > 600 ? 1 : 0;
        EXPECT_GT(light, 10) << label->gameObject().name();
    }
    const engine::Rect ok = Box(*talk->okButton);
    EXPECT_GT(ok.width, 40.0f);
    EXPECT_NE(Brightness(At(png, ok.Center() + engine::Vec2{-ok.width * 0.35f, 0.0f})), Brightness(At(png, {4.0f, 4.0f})));

    game::SceneHandOver::SetData(1002);
    Views()->CloseAllViews();
    Views()->OpenView(game::ViewType::Loading);
    scene.StepSeconds(0.2);
    const engine::Pixmap loading = Draw("loading");
    auto* view = Views()->GetView<game::LoadingView>(game::ViewType::Loading);
    ASSERT_TRUE(view->enemyPortrait->gameObject().activeSelf());
    const engine::Rect boss = Box(*view->enemyPortrait);
    int differs = 0;
    const engine::Color32 corner = loading.At(4, 4);
    for (float y = boss.y; y < boss.y + boss.height; y += 6.0f)
        differs += std::abs(Brightness(At(loading, {boss.Center().x, y})) - Brightness(corner)) > 60 ? 1 : 0;
    EXPECT_GT(differs, 5) << "the boss stands out of the backdrop";
}

}  // namespace
