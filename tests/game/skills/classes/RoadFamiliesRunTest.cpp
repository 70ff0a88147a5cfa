// A whole run of the first fight with every skill that acts at once, at camps and road stops, and
// on running time, loot and death on the hero from the first frame (the instant ones acting as
// the fight starts), each level-up offer picked as it comes: it plays to its end (the end chest
// or the hero's death) without an error in the log.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "tests/support/FightSeamsForTests.h"
#include "game/skills/BattleLevelUp.h"
#include "tests/game/skills/classes/FamiliesRun.h"
#include "tests/game/skills/classes/RoadSkillFamilies.h"

namespace skillfight {
namespace {

class RoadFamiliesRun : public testsupport::FightScenarioTest {};

TEST_F(RoadFamiliesRun, TheFirstFightPlaysToItsEndWithEverySkillOnTheHero) {
    const auto skills = Together({&kInstantSkills, &kCampAndStopSkills, &kRunningLootAndDeathSkills});
    ASSERT_EQ(skills.size(), 56u);
    std::deque<std::shared_ptr<game::BattleLevelUp>> offers;
    auto waitForPicks = [&] {
        testsupport::WatchFightSeams();
        testsupport::BattleUi().on.ShowLevelUpUI = [&](std::shared_ptr<game::BattleLevelUp> offer) {
            offers.push_back(std::move(offer));
        };
    };
    // The last card of each offer, as a player who reads them all.
    auto player = [&] {
        game::BattleCharacter* hero = game::BattleCharacter::Hero();
        while (!offers.empty() && hero->IsAlive()) {
            std::shared_ptr<game::BattleLevelUp> offer = offers.front();
            offers.pop_front();
            if (offer->availableSkills.empty()) continue;
            game::Skill& pick = *offer->availableSkills.back();
            hero->PerformPendingLevelUpSkillOnPickUp(*offer, pick);
            if (pick.ID == SkillID::RerollThisOne) continue;
            if (!game::SkillsManagerBackend::BoundManager()->HasSkill(pick.ID)) hero->ActivateSkill(pick, true);
            hero->OnLevelUpDone(offer->availableSkills);
        }
    };
    PlayTheFirstFightToItsEnd(fight, skills, waitForPicks, player);
}

}  // namespace
}  // namespace skillfight
