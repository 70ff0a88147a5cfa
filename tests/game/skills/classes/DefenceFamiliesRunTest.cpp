// A whole run of the first fight with every kill, dodge, armour and arrow skill on the hero from
// the first frame: it plays to its end (the end chest or the hero's death) without an error in
// the log.
#include <gtest/gtest.h>

#include "tests/game/skills/classes/DefenceFamilies.h"
#include "tests/game/skills/classes/FamiliesRun.h"

namespace skillfight {
namespace {

class DefenceFamiliesRun : public testsupport::FightScenarioTest {};

TEST_F(DefenceFamiliesRun, TheFirstFightPlaysToItsEndWithEverySkillOnTheHero) {
    const auto skills = Together({&kKillSkills, &kDodgeSkills, &kArmourSkills, &kArrowSkills});
    ASSERT_EQ(skills.size(), 95u);
    PlayTheFirstFightToItsEnd(fight, skills);
}

}  // namespace
}  // namespace skillfight
