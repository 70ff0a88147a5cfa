// A whole run of the first fight with every on-sight, healing, potion, maximum-HP, level-up and
// skill-gain skill on the hero from the first frame, a level-up every few seconds with each offer
// picked at once and a potion drunk with each: it plays to its end (the end chest or the hero's
// death) without an error in the log.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "tests/support/FightSeamsForTests.h"
#include "game/battle/Potion.h"
#include "game/skills/BattleLevelUp.h"
#include "tests/game/skills/classes/FamiliesRun.h"
#include "tests/game/skills/classes/SkillFamilies.h"

namespace skillfight {
namespace {

class HealingFamiliesRun : public testsupport::FightScenarioTest {};

TEST_F(HealingFamiliesRun, TheFirstFightPlaysToItsEndWithEverySkillOnTheHero) {
    const auto skills = Together({&kSightSkills, &kHealingSkills, &kLevelUpSkills});
    ASSERT_EQ(skills.size(), 59u);
    // The offers wait here for their pick, as on the level-up panel.
    std::deque<std::shared_ptr<game::BattleLevelUp>> offers;
    auto waitForPicks = [&] {
        testsupport::WatchFightSeams();
        testsupport::BattleUi().on.ShowLevelUpUI = [&](std::shared_ptr<game::BattleLevelUp> offer) {
            offers.push_back(std::move(offer));
        };
    };
    // Rage enough for a level-up and a potion every few seconds, the first skill of each offer
    // picked.
    int picks = 0;
    int potions = 0;
    double nextLevelUp = 3.0;
    auto player = [&] {
        game::BattleCharacter* hero = game::BattleCharacter::Hero();
        game::SkillsManager* manager = game::SkillsManagerBackend::BoundManager();
        while (!offers.empty() && hero->IsAlive()) {
            std::shared_ptr<game::BattleLevelUp> offer = offers.front();
            offers.pop_front();
            if (offer->availableSkills.empty()) continue;
            game::Skill& pick = *offer->availableSkills.front();
            hero->PerformPendingLevelUpSkillOnPickUp(*offer, pick);
            if (pick.ID == SkillID::RerollThisOne) continue;
            if (!manager->HasSkill(pick.ID)) hero->ActivateSkill(pick, true);
            hero->OnLevelUpDone(offer->availableSkills);
            ++picks;
        }
        if (fight.FightTime() >= nextLevelUp) {
            nextLevelUp += 3.0;
            hero->AddRage(game::GameBalancer::GetNextRageXPRequirement(hero->BattleLevel) - hero->rage, SkillID::None);
            game::HealingPotion(game::PotionType::MediumHealing).Drink(nullptr);
            ++potions;
        }
    };
    PlayTheFirstFightToItsEnd(fight, skills, waitForPicks, player);
    EXPECT_GT(picks, 3);
    EXPECT_GT(potions, 3);
}

}  // namespace
}  // namespace skillfight
