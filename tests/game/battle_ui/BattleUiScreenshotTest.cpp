// The fight's interface drawn off-screen by the SDL renderer: the HUD over a road with the hero
// and three enemies, their bars and floating numbers, then the level-up panel open on an offer and
// its keyword legend. Checked at a few pixels whose places come from the widgets' rectangles.
// Set ASHROAD_SCREENSHOT_DIR to keep the pictures.
#include <cstdlib>
#include <filesystem>

#include "engine/render/Png.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/StatusEffect.h"
#include "game/battle_ui/BattleSkillDisplayUI.h"
#include "game/battle_ui/BeingUI.h"
#include "game/battle_ui/DistanceBar.h"
#include "game/battle_ui/DmgNumberManager.h"
#include "game/battle_ui/HUD.h"
#include "game/battle_ui/LegendHandler.h"
#include "tests/game/battle_ui/BattleUiFixture.h"
#include "tests/support/OffscreenRendering.h"
#include "tests/support/TestSupport.h"

namespace battleuitest {
namespace {

class BattleUiPicture : public testsupport::WithOffscreenRenderer<BattleUiTest> {
protected:

    // A body and a bit of ground, so the bars and numbers have something to float over.
    static void Dress(game::Being& being, engine::Color color, float height) {
        auto* body = engine::GameObject::Create("Body", &being.gameObject());
        body->transform().SetLocalPosition({0.0f, height / 2.0f, 0.0f});
        body->transform().SetLocalScale({0.8f, height, 1.0f});
        body->AddComponent<engine::SpriteRenderer>("Shape/RoundedSquare")->color = color;
    }

    void Road() {
        auto* ground = engine::GameObject::Create("Ground");
        ground->transform().SetPosition({3.0f, -3.0f, 0.0f});
        ground->transform().SetLocalScale({30.0f, 6.0f, 1.0f});
        ground->AddComponent<engine::SpriteRenderer>("Shape/Square")->color = {0.36f, 0.3f, 0.22f, 1.0f};
        Dress(*heroBeing, {0.25f, 0.4f, 0.75f, 1.0f}, 1.5f);
        heroBeing->hp = 41;
        heroBeing->Armor = 6;
        game::BattleInterface::Get().InitBeingUI(*heroBeing);
        const float xs[] = {2.6f, 4.4f, 6.2f};
        for (int i = 0; i < 3; ++i) enemies.push_back(AddBeing("Enemy" + std::to_string(i), xs[i], true, 30));
        Step();
        for (int i = 0; i < 3; ++i) enemies[static_cast<size_t>(i)]->hp = 30 - 9 * i;
        for (RoadBeing* enemy : enemies) Dress(*enemy, {0.55f, 0.22f, 0.2f, 1.0f}, 1.4f);
        enemies[0]->beingUi->SetLvl(3);
        enemies[1]->beingUi->SetLvl(7);
        enemies[2]->beingUi->SetLvl(11);
        game::effects::StunEffect stun(3);
        enemies[0]->beingUi->AddStatusEffect(stun);
        auto berserk = game::StatusEffect(game::StatusEffectType::EnemyDamageBuff, "EnemyBuff_Berserk");
        berserk.IsStackable = true;
        enemies[1]->beingUi->AddStatusEffect(berserk);
    }

    engine::Pixmap Shoot(const char* name) {
        Step();
        engine::Pixmap pm = renderer_->CaptureLastFrame();
        if (const char* dir = std::getenv("ASHROAD_SCREENSHOT_DIR")) {
            engine::png::Write(std::filesystem::path(dir) / name, pm);
        }
        return pm;
    }

    static engine::Rect Box(const engine::Component& c) {
        return c.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
    }

    std::vector<RoadBeing*> enemies;
};

TEST_F(BattleUiPicture, TheHudAndThePanelOverAFight) {
    BuildFight(1003);
    for (game::Skill* skill : game::SkillFactory::GetAllSkills()) skill->ApplyLevelDependantValue();
    Road();
    ui.hud->SetGoldLabel(124);
    ui.hud->AddGoldJustCollected(7);
    GivePotion(0, game::PotionType::MediumHealing);
    GivePotion(1, game::PotionType::SmallHealing, true);
    ui.hud->ShowContinueButton();
    ui.hud->AddBattleHudIndicator(game::BuffType::AngelOfDeath);
    Panel().UpdateRageSliderInstantly(5.0f, 7.0f);
    Panel().SetRageLevel(1);
    ui.distanceBar->Init(
        game::DistanceBarRoad{0.0f, 300.0f, {90.0f, 200.0f}, {{250.0f, true}}, false, true, 120.0f, true});
    std::vector<game::Skill*> owned;
    for (SkillID id :
         {SkillID::Muscle, SkillID::KillHeal, SkillID::Frenzy, SkillID::DodgeHeal, SkillID::MassiveBlow}) {
        owned.push_back(&game::SkillFactory::GetSkill(id));
    }
    owned[1]->SetCountValue(2);
    ui.skillList->UpdateUI(owned);

    game::Damage hit(nullptr, game::DamageType::Normal, 12.0f);
    ui.dmgNumberManager->ShowDmgNumber(hit, enemies[0], false);
    game::Damage critical(nullptr, game::DamageType::Normal, 27.0f);
    critical.IsCritical = true;
    ui.dmgNumberManager->ShowDmgNumber(critical, enemies[1], false);
    ui.dmgNumberManager->ShowHealNumber(game::Heal(5, false), heroBeing);
    ui.dmgNumberManager->ShowStunText(enemies[0], {SkillID::OnsightCanStun});
    for (int i = 0; i < 12; ++i) Step();

    const engine::Pixmap fight = Shoot("battle_hud.png");
    ASSERT_EQ(fight.width, 1280);
    // The gold amount: gold glyphs on the dark plate at the top left.
    const engine::Rect gold = Box(*ui.hud->goldLabel);
    int goldPixels = 0;
    for (int y = static_cast<int>(gold.y); y < static_cast<int>(gold.YMax()); ++y)
        for (int x = static_cast<int>(gold.x); x < static_cast<int>(gold.x + 80); ++x) {
            const engine::Color32 p = fight.At(x, y);
            if (p.r > 200 && p.g > 150 && p.b < 90) ++goldPixels;
        }
    EXPECT_GT(goldPixels, 40);
    // The rage bar is filled orange to 5/7 and dark beyond.
    const engine::Rect rage = Box(*Panel().rageXpSlider);
    const float midY = rage.y + rage.height / 2.0f;
    const engine::Color32 filled =
        fight.At(static_cast<int>(rage.x + rage.width * 0.2f), static_cast<int>(midY + 6));
    const engine::Color32 empty =
        fight.At(static_cast<int>(rage.x + rage.width * 0.9f), static_cast<int>(midY));
    EXPECT_GT(filled.r, 150);
    EXPECT_LT(filled.b, 110);
    EXPECT_LT(empty.r, 60);
    // The continue button is green.
    const engine::Rect go = Box(*ui.hud->InteractButtonHUD->GetComponent<engine::Button>());
    const engine::Color32 button =
        fight.At(static_cast<int>(go.x + 12), static_cast<int>(go.y + go.height / 2));
    EXPECT_GT(button.g, button.r + 40);
    // The first enemy's bar under its feet is red.
    const engine::Rect bar = Box(*enemies[0]->beingUi->slider);
    const engine::Color32 hp =
        fight.At(static_cast<int>(bar.x + bar.width * 0.2f), static_cast<int>(bar.y + bar.height / 2.0f));
    EXPECT_GT(hp.r, 150);
    EXPECT_LT(hp.g, 90);

    // The offer: the panel dims the fight and shows three cards of their rarities' colours.
    Panel().ShowLevelUpUI(
        hero.Offer({SkillID::DamageToBehindTheLine, SkillID::MassiveBlow, SkillID::OnsightCanStun}));
    const engine::Pixmap panel = Shoot("battle_levelup.png");
    for (int i = 0; i < 3; ++i) {
        const engine::Rect card = Box(*Panel().Card(i)->CardBackground);
        // The card's frame, just inside its left edge, at mid height.
        const engine::Color32 edge =
            panel.At(static_cast<int>(card.x + 4), static_cast<int>(card.y + card.height * 0.5f));
        const engine::Color32 inside = panel.At(static_cast<int>(card.x + card.width * 0.5f),
                                                static_cast<int>(card.y + card.height * 0.86f));
        if (i == 1) {
            EXPECT_GT(edge.g, edge.r) << "the rare card's green frame";
        }
        EXPECT_LT(inside.r, 80) << "card " << i << " is dark inside";
    }
    // The fight behind is dimmed: the sky is darker than before.
    EXPECT_LT(panel.At(640, 300).b, fight.At(640, 300).b);

    // The legend folds out under the cards: light boxes with dark text.
    ASSERT_TRUE(Panel().legends->LegendButton->activeSelf());
    Tap(*Panel().legends->LegendButton->GetComponent<engine::Button>());
    const engine::Pixmap legend = Shoot("battle_legend.png");
    const engine::Rect box = Box(*Panel().legends->Legend1->background->GetComponent<engine::Image>());
    const engine::Color32 paper =
        legend.At(static_cast<int>(box.x + 8), static_cast<int>(box.y + box.height / 2));
    EXPECT_GT(paper.r, 200);
    EXPECT_GT(paper.g, 190);
    int ink = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.YMax()); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.XMax()); ++x)
            if (legend.At(x, y).r < 90) ++ink;
    EXPECT_GT(ink, 200);
}

}  // namespace
}  // namespace battleuitest
