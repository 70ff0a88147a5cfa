// The fight of the first location, started as the game starts it and left to play by itself:
// the hero runs, meets every enemy in level order, never passes a living enemy that is fighting
// him, takes what every stop on the road offers, and ends the run at the end chest.
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/BattleCharacter.h"
#include "game/battle/Enemy.h"
#include "game/fight/FightController.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/fight/FightSeams.h"
#include "tests/support/FakeFightSeams.h"
#include "tests/support/ScopedInstall.h"
#include "tests/support/FightPanels.h"
#include "tests/support/FightScenario.h"

namespace {

using testsupport::FightOptions;
using testsupport::FightScenario;

class WholeFight : public testsupport::FightScenarioTest {};

TEST_F(WholeFight, TheFirstFightPlaysFromTheFirstEnemyToTheEndChest) {
    FightOptions options;
    options.location = game::LocationID::Fight_1_1;
    options.seed = 3;
    ASSERT_TRUE(fight.Start(options));
    game::FightController* controller = fight.Controller();
    game::BattleCharacter* hero = controller->GetHeroBattleCharacter();
    ASSERT_NE(hero, nullptr);
    // A sturdy hero: the road, not the balance, is what this test is about.
    hero->baseMaxHp = 1000;
    hero->AddHP(1000);
    const std::vector<game::Enemy*> enemies = FightScenario::Enemies();
    ASSERT_GE(enemies.size(), 3u);

    // The player: the first card of every level-up offer, a tap through the rage tutorial, a
    // choice at each camp, then the continue button, and the chest button over a secret chest,
    // whenever one shows.
    bool continueShown = false;
    bool chestShown = false;
    testsupport::FakeStopServices stops;
    stops.forward = &game::FightSeams::Stops();
    stops.on.ShowContinueButton = [&continueShown] { continueShown = true; };
    stops.on.ShowChestButton = [&chestShown](engine::Vec3) { chestShown = true; };
    testsupport::ScopedInstall<game::StopServices> watching(stops);
    auto pressWhatShows = [&] {
        testsupport::AnswerFightPanels();
        if (std::exchange(continueShown, false)) controller->OnPressInteractButton();
        if (std::exchange(chestShown, false)) controller->OpenActiveChestEvent();
    };

    std::vector<int> engagedInOrder;
    const game::Enemy* last = nullptr;
    int passedFighting = 0;
    const bool ended = fight.RunUntil(
        [&] {
            pressWhatShows();
            const game::Enemy* engaged = controller->GetFightingOpponent();
            if (engaged != nullptr && engaged != last) engagedInOrder.push_back(engaged->OrderInLevel);
            last = engaged;
            const float heroX = hero->transform().position().x;
            for (const game::Enemy* enemy : enemies) {
                if (enemy->IsAlive() && enemy->IsAttackingCharacter && enemy->transform().position().x < heroX - 1.0f)
                    ++passedFighting;
            }
            return controller->IsRunDone();
        },
        240.0);

    ASSERT_TRUE(ended) << "the run ends on its own";
    EXPECT_TRUE(hero->IsAlive());
    EXPECT_TRUE(hero->didBeatLevel);
    EXPECT_TRUE(controller->IsFightDoneViewRequested());
    for (const game::Enemy* enemy : enemies) EXPECT_FALSE(enemy->IsAlive()) << enemy->OrderInLevel;
    std::vector<int> levelOrder;
    for (const game::Enemy* enemy : enemies) levelOrder.push_back(enemy->OrderInLevel);
    EXPECT_EQ(engagedInOrder, levelOrder) << "each enemy in turn, none twice, none missed";
    EXPECT_EQ(passedFighting, 0) << "the hero never runs past a living enemy that fights him";
    for (const char* fault : {"Already Fighting!", "did not finish within", "HP IS 0"})
        EXPECT_EQ(fight.Log().Count(fault), 0) << fault;
}

}  // namespace
