// A whole run of the first fight with every attack, damage, critical-hit and miss skill on the
// hero from the first frame: it plays to its end (the end chest or the hero's death) without an
// error in the log.
#include <gtest/gtest.h>

#include "tests/game/skills/classes/FamiliesRun.h"
#include "tests/game/skills/classes/SkillFamilies.h"

namespace skillfight {
namespace {

class AttackFamiliesRun : public testsupport::FightScenarioTest {};

TEST_F(AttackFamiliesRun, TheFirstFightPlaysToItsEndWithEverySkillOnTheHero) {
    const auto skills = Together({&kAttackCycleSkills, &kDamageSkills, &kCriticalHitSkills, &kMissAndHitTakenSkills});
    ASSERT_EQ(skills.size(), 90u);
    PlayTheFirstFightToItsEnd(fight, skills);
}

}  // namespace
}  // namespace skillfight
