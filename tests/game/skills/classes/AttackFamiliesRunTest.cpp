// A whole run of the first fight with every attack, damage, critical-hit and miss skill on the
// hero from the first frame: it plays to its end (the end chest or the hero's death) without an
// error in the log.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/skills/classes/SkillFamilies.h"
#include "tests/game/skills/classes/WholeRun.h"

namespace {

class AttackFamiliesRun : public testsupport::FightScenarioTest {};

TEST_F(AttackFamiliesRun, TheFirstFightPlaysToItsEndWithEverySkillOnTheHero) {
    const std::vector<game::SkillID> skills =
        skillfight::Joined({&skillfight::kAttackCycleSkills, &skillfight::kDamageSkills,
                            &skillfight::kCriticalHitSkills, &skillfight::kMissAndHitTakenSkills});
    ASSERT_EQ(skills.size(), 90u);
    skillfight::PlayTheFirstFightToItsEnd(fight, skills);
}

}  // namespace
