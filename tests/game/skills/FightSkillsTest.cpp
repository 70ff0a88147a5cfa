// A fight started the way the game starts it answers its skill queries from the real skills
// manager over the whole catalogue, and stops answering once the fight scene is gone.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "game/fight/FightInitialization.h"
#include "game/levels/Level.h"
#include "game/battle/SkillChecker.h"
#include "game/skills/SkillFactory.h"
#include "game/skills/SkillsManager.h"
#include "tests/support/FightScenario.h"

namespace {

using game::SkillID;

class FightSkills : public testsupport::FightScenarioTest {};

TEST_F(FightSkills, TheFightsSkillQueriesGoToItsSkillsManager) {
    // A bare level: the road itself plays no part here.
    engine::Templates::Register("Level_1001",
                                [](engine::GameObject& root) { root.AddComponent<game::Level>(); });
    ASSERT_TRUE(fight.Start({}));
    EXPECT_FALSE(fight.Log().Contains("Could not load: skillsdata"));
    EXPECT_FALSE(fight.Log().Contains("Could not load: levelupdata"));

    game::SkillsManager* manager = game::SkillsManagerBackend::BoundManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->AllSkills.size(), game::SkillFactory::Count());
    EXPECT_EQ(manager->AllSkills.size(), 300u);
    EXPECT_FALSE(game::SkillChecker::HasSkill(SkillID::KillHeal));
    manager->AddActiveSkill(SkillID::KillHeal, true);
    EXPECT_TRUE(game::SkillChecker::HasSkill(SkillID::KillHeal));
    EXPECT_EQ(game::SkillChecker::GetSkillValue(SkillID::KillHeal, nullptr, 0.0f),
              game::SkillFactory::GetSkill(SkillID::KillHeal).BaseValue);

    engine::GameObject::Destroy(&testsupport::FightScenario::Initialization()->gameObject());
    fight.StepFrames(1);
    EXPECT_FALSE(game::SkillChecker::IsBound());
}

}  // namespace
