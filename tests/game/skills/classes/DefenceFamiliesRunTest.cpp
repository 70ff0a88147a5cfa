// A whole run of the first fight with every kill, dodge, armour and arrow skill on the hero from
// the first frame: it plays to its end (the end chest or the hero's death) without an error in
// the log.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/skills/classes/DefenceFamilies.h"
#include "tests/game/skills/classes/WholeRun.h"

namespace {

class DefenceFamiliesRun : public testsupport::FightScenarioTest {};

TEST_F(DefenceFamiliesRun, TheFirstFightPlaysToItsEndWithEverySkillOnTheHero) {
    const std::vector<game::SkillID> skills = skillfight::Joined(
        {&skillfight::kKillSkills, &skillfight::kDodgeSkills, &skillfight::kArmourSkills, &skillfight::kArrowSkills});
    ASSERT_EQ(skills.size(), 95u);
    skillfight::PlayTheFirstFightToItsEnd(fight, skills);
}

}  // namespace
