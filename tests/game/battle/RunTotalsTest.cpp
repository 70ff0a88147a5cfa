// What a kill and the end chest pay, followed from the fight scene to the run's totals and on to
// the profile when the fight-done view takes the run over.
#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/EndChest.h"
#include "game/battle/Enemy.h"
#include "game/fight/FightController.h"
#include "game/common/CSVReader.h"
#include "game/hero/Party.h"
#include "game/meta/AchievementManager.h"
#include "game/views/ViewManagerWorld.h"
#include "tests/support/FightPanels.h"
#include "tests/support/FightScenario.h"

namespace {

using game::AchievementID;
using game::LocationID;
using testsupport::FightOptions;
using testsupport::FightScenario;

class RunTotals : public testsupport::FightScenarioTest {
public:
    void SetUp() override {
        FightOptions options;
        options.location = LocationID::Fight_1_1;
        ASSERT_TRUE(fight.Start(options));
        controller = fight.Controller();
        hero = controller->GetHeroBattleCharacter();
        ASSERT_NE(hero, nullptr);
        // The hero stays where he is: nothing but what the test does pays him.
        controller->IsStoppedAtLocation = true;
        // The records a kill and a finished level count on.
        game::AchievementManager::Instance().Init(game::CSVReader::ReadFromString(
            "ID,Type,ProgressToReach,Reward,OrderInUI\n"
            "KillEnemyProgress,Progress,100,5,1\nFinishLevelsProgress,Progress,10,5,2\n"));
    }
    static int Progress(AchievementID id) {
        const auto achievement = game::AchievementManager::Instance().FindAchievement(id);
        return achievement != nullptr ? achievement->CurrentProgress : -1;
    }
    // Steps (answering the panels a kill may open) until the condition holds.
    bool RunUntil(const std::function<bool()>& condition, double seconds) {
        return fight.RunUntil(
            [&] {
                testsupport::AnswerFightPanels();
                return condition();
            },
            seconds);
    }

    game::FightController* controller = nullptr;
    game::BattleCharacter* hero = nullptr;
};

TEST_F(RunTotals, AKillPaysItsGoldRageAndCardsIntoTheRunAndCountsTheKill) {
    const std::vector<game::Enemy*> enemies = FightScenario::Enemies();
    ASSERT_FALSE(enemies.empty());
    game::Enemy* first = enemies.front();
    ASSERT_EQ(first->OrderInLevel, 1) << "the first of a level gives its rage without a bonus roll";
    first->IsGoldenEnemy = true;
    first->IsCardEnemy = true;
    game::Party& party = game::Party::Instance();
    const int piecesBefore = party.GetNumberOfCardPieces();
    const int rageBefore = hero->GetRage();
    const int killsBefore = Progress(AchievementID::KillEnemyProgress);

    first->InstaDie(game::SkillID::None, false, false);

    const int pieces = party.GetNumberOfCardPieces() - piecesBefore;
    EXPECT_GE(pieces, 1) << "a card enemy's pieces go to the profile at once";
    EXPECT_EQ(hero->GetBattleCards(), pieces) << "and show among the run's cards";
    EXPECT_EQ(Progress(AchievementID::KillEnemyProgress), killsBefore + 1);

    // The coins and orbs fly to the hero; each spill pays when its first pickup arrives.
    ASSERT_TRUE(RunUntil([&] { return hero->GetBattleGold() > 0; }, 10.0));
    fight.StepSeconds(2.0);
    // A golden enemy drops five times an ordinary drop of its level (level - 1 to level + 2).
    const int gold = hero->GetBattleGold();
    EXPECT_EQ(gold % 5, 0) << gold;
    EXPECT_GE(gold, 5 * std::max(first->Level - 1, 1));
    EXPECT_LE(gold, 5 * (first->Level + 2));
    fight.StepSeconds(2.0);
    EXPECT_EQ(hero->GetBattleGold(), gold) << "paid once";
    EXPECT_EQ(hero->GetRage() - rageBefore, first->Level) << "one rage per level of the enemy";
}

TEST_F(RunTotals, TheEndChestsGoldIsInTheRunWhenTheFightDoneViewPaysItIntoTheProfile) {
    const auto chests = engine::FindObjectsOfType<game::EndChest>(true);
    ASSERT_EQ(chests.size(), 1u);
    game::EndChest* chest = chests.front();
    // The chest stands where the hero is, as when he reaches it.
    const engine::Vec3 at = hero->transform().position();
    chest->transform().SetPosition({at.x + 1.0f, at.y, at.z});
    const int chestGold = game::GameBalancer::GetGoldForEndChest(LocationID::Fight_1_1);
    ASSERT_GT(chestGold, 0);
    game::Party& party = game::Party::Instance();
    const int goldBefore = party.GetGold();
    const int finishedBefore = Progress(AchievementID::FinishLevelsProgress);

    chest->TriggerOnCharacterEnterBehaviour();
    EXPECT_EQ(Progress(AchievementID::FinishLevelsProgress), finishedBefore + 1);
    EXPECT_EQ(hero->GetBattleGold(), 0) << "the coins are still on their way";

    game::ViewManagerWorld* views = game::ViewManagerWorld::Instance();
    ASSERT_NE(views, nullptr);
    ASSERT_TRUE(RunUntil([&] { return views->IsActive(game::ViewType::FightDone); }, 6.0));
    EXPECT_EQ(hero->GetBattleGold(), chestGold);
    EXPECT_EQ(party.GetGold(), goldBefore + chestGold) << "the whole chest is paid with the run";
    fight.StepSeconds(3.0);
    EXPECT_EQ(party.GetGold(), goldBefore + chestGold) << "and only once";
}

}  // namespace
