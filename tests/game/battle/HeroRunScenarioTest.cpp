// The hero in a real fight scene: he runs along the built road, engages the first enemy, fights
// it until it falls and runs on.
#include <gtest/gtest.h>

#include "game/battle/BattleCharacter.h"
#include "game/battle/CharacterBehaviour.h"
#include "game/battle/Enemy.h"
#include "game/fight/FightController.h"
#include "tests/support/FightPanels.h"
#include "tests/support/FightScenario.h"

namespace {

class HeroRun : public testsupport::FightScenarioTest {};

TEST_F(HeroRun, TheHeroRunsFightsTheFirstEnemyAndRunsOn) {
    testsupport::FightOptions options;
    options.location = game::LocationID::Fight_1_1;
    ASSERT_TRUE(fight.Start(options));
    game::BattleCharacter* hero = game::BattleCharacter::Hero();
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(hero->IsAlive());
    const float start = hero->transform().position().x;

    ASSERT_TRUE(
        fight.RunUntil([] { return testsupport::FightScenario::Controller()->OpponentInFront(); }, 30.0));
    game::Enemy* first = fight.Controller()->GetFightingOpponent();
    ASSERT_NE(first, nullptr);
    EXPECT_GT(hero->transform().position().x, start);

    engine::Ref<game::Enemy> engaged = first;
    ASSERT_TRUE(fight.RunUntil([&] { return !engaged || !engaged->IsAlive(); }, 60.0));
    EXPECT_GT(first->NumberOfLandedAttacksOnEnemy, 0);
    const float atKill = hero->transform().position().x;
    // The kill's rage may open a level-up offer, which holds the fight until it is answered.
    fight.RunUntil([] {
        testsupport::AnswerFightPanels();
        return false;
    }, 2.0);
    if (!fight.Controller()->OpponentInFront() && !fight.Controller()->IsStoppedAtLocation) {
        EXPECT_GT(hero->transform().position().x, atKill);
    }
    // Every arrow and effect the fight asked for had its template.
    EXPECT_FALSE(fight.Log().Contains("Could not load: Arrow"));
    EXPECT_FALSE(fight.Log().Contains("No effect template"));
    EXPECT_FALSE(fight.Log().Contains("no blood splashes"));
}

}  // namespace
