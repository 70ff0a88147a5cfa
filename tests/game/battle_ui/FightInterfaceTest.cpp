// The interface in the real fight scene of the first story fight: the hero and the enemies get
// their bars, the HUD takes the potion buttons, the distance bar runs to the level's end chest,
// hits float numbers, and the first rage level-up opens the panel over a paused fight, where a
// key picks a skill the hero then owns. Drawn off-screen at the level-up (ASHROAD_SCREENSHOT_DIR
// keeps the picture).
#include <cstdlib>
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/render/Png.h"
#include "engine/render/SdlRenderer.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Enemy.h"
#include "game/fight/FightController.h"
#include "game/battle_ui/CharacterUI.h"
#include "game/battle_ui/DistanceBar.h"
#include "game/battle_ui/DmgNumberManager.h"
#include "game/battle_ui/HUD.h"
#include "game/battle_ui/LevelUpButton.h"
#include "game/battle/PauseGame.h"
#include "game/skills/BattleLevelUp.h"
#include "game/skills/Skill.h"
#include "game/battle/SkillChecker.h"
#include "tests/support/FightScenario.h"
#include "tests/support/OffscreenRendering.h"

namespace {

using FightInterface = testsupport::WithOffscreenRenderer<testsupport::FightScenarioTest>;

TEST_F(FightInterface, TheFirstFightShowsItsInterfaceAndItsFirstLevelUp) {
    ASSERT_TRUE(fight.Start({}));
    game::FightController* controller = fight.Controller();
    ASSERT_NE(controller, nullptr);
    game::CharacterUI* ui = game::CharacterUI::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_FALSE(controller->BattleCharacter.empty());
    game::BattleCharacter* hero = controller->BattleCharacter.front().Get();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->beingUi.Get(), ui);
    ASSERT_NE(ui->hero, nullptr);
    EXPECT_EQ(controller->Hud.Get(), game::HUD::Instance());
    EXPECT_FALSE(controller->Hud->potionButtons.empty());
    EXPECT_GT(controller->distanceBarManager->StripWidth(), 0);

    // Every enemy of the level carries a bar with its level.
    int enemies = 0;
    for (game::Enemy* enemy : engine::FindObjectsOfType<game::Enemy>(true)) {
        ++enemies;
        ASSERT_NE(enemy->beingUi.Get(), nullptr);
        EXPECT_EQ(enemy->beingUi->lvl_txt->text(), std::to_string(enemy->Level));
    }
    EXPECT_GT(enemies, 0);

    // Into the first fight: blows trade and numbers float.
    auto fighting = [controller] { return controller->OpponentInFront(); };
    ASSERT_TRUE(fight.RunUntil(fighting, 40.0));
    auto hitShown = [controller] { return controller->dmgNumberManager->pointer > 0; };
    EXPECT_TRUE(fight.RunUntil(hitShown, 10.0));
    if (const char* dir = std::getenv("ASHROAD_SCREENSHOT_DIR")) {
        // The picture looks at the hero, whatever the camera follows.
        engine::Camera::main()->transform().SetPosition({hero->transform().position().x + 3.0f, 1.2f, -10.0f});
        fight.StepFrames(1);
        engine::png::Write(std::filesystem::path(dir) / "fight_blows.png", renderer_->CaptureLastFrame());
    }

    // The first rage level: the offer opens over the paused fight.
    hero->AddRage(3, game::SkillID::None);
    ASSERT_TRUE(ui->IsPanelOpen());
    EXPECT_TRUE(game::PauseGame::IsPausedBy(game::PauseOwner::LevelUpPanel));
    EXPECT_EQ(ui->RageLevel->text(), "1");
    fight.StepFrames(2);
    if (const char* dir = std::getenv("ASHROAD_SCREENSHOT_DIR")) {
        engine::png::Write(std::filesystem::path(dir) / "fight_levelup.png", renderer_->CaptureLastFrame());
    }
    game::Skill* offered = ui->activeLevelup->availableSkills.at(0);
    fight.PressKey(engine::Key::Num1);
    EXPECT_TRUE(game::SkillChecker::HasSkill(offered->ID));
    EXPECT_FALSE(game::PauseGame::IsGamePaused);
    fight.StepSeconds(1.0);
    if (const char* dir = std::getenv("ASHROAD_SCREENSHOT_DIR")) {
        engine::png::Write(std::filesystem::path(dir) / "fight_after.png", renderer_->CaptureLastFrame());
    }
}

}  // namespace
