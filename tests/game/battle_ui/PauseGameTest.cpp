// The fight's pause belongs to its owners: one owner letting go never resumes a pause another
// holds, and a scene load lets every owner go.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "game/battle_ui/CharacterUI.h"
#include "game/battle_ui/LevelUpHero.h"
#include "game/battle/PauseGame.h"
#include "game/levels/Level.h"
#include "game/skills/BattleLevelUp.h"
#include "game/skills/SkillFactory.h"
#include "game/skills/SkillsManager.h"
#include "game/hero/SceneLoader.h"
#include "tests/support/FightScenario.h"

namespace {

using game::PauseGame;
using game::PauseOwner;

constexpr float kPaused = 1.0f / PauseGame::PauseGameModifer;

TEST(PauseGame, TheFightRunsAgainOnlyWhenTheLastOwnerLetsGo) {
    PauseGame::ReleaseAll();
    int footstepsStopped = 0;
    PauseGame::StopPlayingFootSteps = [&footstepsStopped] { ++footstepsStopped; };

    PauseGame::Pause(PauseOwner::LevelUpPanel);
    EXPECT_TRUE(PauseGame::IsGamePaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), kPaused);
    PauseGame::Pause(PauseOwner::RageTutorial);
    PauseGame::Pause(PauseOwner::RageTutorial);  // taken twice, still one hold
    EXPECT_EQ(footstepsStopped, 1);

    PauseGame::UnPause(PauseOwner::RageTutorial);
    EXPECT_TRUE(PauseGame::IsGamePaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), kPaused);
    PauseGame::UnPause(PauseOwner::Player);  // never held: nothing
    EXPECT_TRUE(PauseGame::IsGamePaused);
    PauseGame::UnPause(PauseOwner::LevelUpPanel);
    EXPECT_FALSE(PauseGame::IsGamePaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    PauseGame::Pause(PauseOwner::Player);
    PauseGame::Pause(PauseOwner::LevelUpPanel);
    PauseGame::ReleaseAll();
    EXPECT_FALSE(PauseGame::IsGamePaused);
    EXPECT_FALSE(PauseGame::IsPausedBy(PauseOwner::Player));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    PauseGame::StopPlayingFootSteps = nullptr;
}

// The real fight scene: an offer left open when the player goes back to the world.
class PauseAcrossScenes : public testsupport::FightScenarioTest {};

TEST_F(PauseAcrossScenes, LeavingTheFightWithAnOfferOpenLeavesNoPauseBehind) {
    // A bare level: this is about the interface, not the road.
    engine::Templates::Register("Level_1001",
                                [](engine::GameObject& root) { root.AddComponent<game::Level>(); });
    ASSERT_TRUE(fight.Start({}));
    game::CharacterUI* ui = game::CharacterUI::Instance();
    ASSERT_NE(ui, nullptr);
    auto manager = std::make_shared<game::SkillsManager>(game::SkillFactory::GetAllSkills());
    auto offer = std::make_shared<game::BattleLevelUp>(*manager, 1, std::vector<game::Skill*>{},
                                                       game::SkillRarity::Common);
    ui->ShowLevelUpUI(offer);
    ASSERT_TRUE(PauseGame::IsGamePaused);
    fight.StepFrames(2);
    EXPECT_TRUE(PauseGame::IsGamePaused);

    game::SceneLoader::LoadWorldScene(true);
    fight.StepFrames(3);
    EXPECT_FALSE(PauseGame::IsGamePaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
