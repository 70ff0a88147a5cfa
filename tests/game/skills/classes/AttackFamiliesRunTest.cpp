// A whole run of the first fight with every attack, damage, critical-hit and miss skill on the
// hero from the first frame: it plays to its end (the end chest or the hero's death) without an
// error in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/FightController.h"
#include "game/levels/LevelLocation.h"
#include "game/skills/SkillFactory.h"
#include "game/skills/SkillsManager.h"
#include "tests/game/skills/classes/SkillFamilies.h"
#include "tests/support/FightScenario.h"

namespace {

using game::SkillID;

// The skills of the four families.
std::vector<SkillID> AllFourFamilies() {
    std::vector<SkillID> all;
    for (const auto* family : {&skillfight::kAttackCycleSkills, &skillfight::kDamageSkills,
                               &skillfight::kCriticalHitSkills, &skillfight::kMissAndHitTakenSkills}) {
        all.insert(all.end(), family->begin(), family->end());
    }
    return all;
}

class AttackFamiliesRun : public testsupport::FightScenarioTest {};

TEST_F(AttackFamiliesRun, TheFirstFightPlaysToItsEndWithEverySkillOnTheHero) {
    const std::vector<SkillID> skills = AllFourFamilies();
    ASSERT_EQ(skills.size(), 90u);
    ASSERT_TRUE(fight.Start({}));
    game::FightController* controller = fight.Controller();
    game::BattleCharacter* hero = game::BattleCharacter::Hero();
    ASSERT_NE(hero, nullptr);
    for (SkillID id : skills) hero->ActivateSkill(game::SkillFactory::GetSkill(id), true);
    ASSERT_EQ(game::SkillsManagerBackend::BoundManager()->GetAllActiveSkills().size(), skills.size());
    fight.Log().Clear();

    // The player presses "continue" at every stop.
    const bool ended = fight.RunUntil(
        [&] {
            if (controller->IsRunDone() || !hero->IsAlive()) return true;
            game::LevelLocation* stop = controller->activeLeveLocationEvent.Get();
            if (controller->IsStoppedAtLocation && !controller->OpponentInFront() && stop)
                stop->OnPressContinue();
            return false;
        },
        900.0);
    EXPECT_TRUE(ended) << "the run is still going after 15 minutes, the hero at x "
                       << hero->transform().position().x;
    std::vector<std::string> errors;
    for (const auto& line : fight.Log().Lines()) {
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    }
    EXPECT_TRUE(errors.empty()) << errors.size()
                                << " errors, the first: " << (errors.empty() ? "" : errors[0]);
}

}  // namespace
