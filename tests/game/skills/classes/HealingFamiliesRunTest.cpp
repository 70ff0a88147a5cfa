// A whole run of the first fight with every on-sight, healing, potion, maximum-HP, level-up and
// skill-gain skill on the hero from the first frame, each level-up offer picked at once: it plays
// to its end (the end chest or the hero's death) without an error in the log.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleServices.h"
#include "game/battle/FightController.h"
#include "game/battle/Potion.h"
#include "game/levels/LevelLocation.h"
#include "game/skills/BattleLevelUp.h"
#include "game/skills/SkillFactory.h"
#include "game/skills/SkillsManager.h"
#include "tests/game/skills/classes/SkillFamilies.h"
#include "tests/support/FightScenario.h"

namespace {

using game::SkillID;

std::vector<SkillID> TheThreeFamilies() {
    std::vector<SkillID> all;
    for (const auto* family : {&skillfight::kSightSkills, &skillfight::kHealingSkills, &skillfight::kLevelUpSkills})
        all.insert(all.end(), family->begin(), family->end());
    return all;
}

class HealingFamiliesRun : public testsupport::FightScenarioTest {};

TEST_F(HealingFamiliesRun, TheFirstFightPlaysToItsEndWithEverySkillOnTheHero) {
    const std::vector<SkillID> skills = TheThreeFamilies();
    ASSERT_EQ(skills.size(), 59u);
    ASSERT_TRUE(fight.Start({}));
    game::FightController* controller = fight.Controller();
    game::BattleCharacter* hero = game::BattleCharacter::Hero();
    ASSERT_NE(hero, nullptr);
    // The offers wait here for their pick, as on the level-up panel.
    std::deque<std::shared_ptr<game::BattleLevelUp>> offers;
    game::BattleServices::Get().ShowLevelUpUI = [&](std::shared_ptr<game::BattleLevelUp> offer) {
        offers.push_back(std::move(offer));
    };
    for (SkillID id : skills) hero->ActivateSkill(game::SkillFactory::GetSkill(id), true);
    game::SkillsManager* manager = game::SkillsManagerBackend::BoundManager();
    ASSERT_NE(manager, nullptr);
    for (SkillID id : skills) EXPECT_TRUE(manager->HasSkill(id)) << engine::EnumName(id);
    fight.Log().Clear();

    // Rage enough for a level-up every few seconds; the first skill of each offer is picked; the
    // player presses "continue" at every stop and drinks a potion when low.
    int picks = 0;
    double nextLevelUp = fight.FightTime() + 3.0;
    game::HealingPotion potion(game::PotionType::MediumHealing);
    const bool ended = fight.RunUntil(
        [&] {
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
            if (controller->IsRunDone() || !hero->IsAlive()) return true;
            if (fight.FightTime() >= nextLevelUp) {
                nextLevelUp += 3.0;
                hero->AddRage(game::GameBalancer::GetNextRageXPRequirement(hero->BattleLevel) - hero->rage,
                              SkillID::None);
            }
            if (hero->hp * 3 < hero->GetMaxHP() && !potion.HasBeenUsed) potion.Drink(nullptr);
            game::LevelLocation* stop = controller->activeLeveLocationEvent.Get();
            if (controller->IsStoppedAtLocation && !controller->OpponentInFront() && stop) stop->OnPressContinue();
            return false;
        },
        900.0);
    EXPECT_TRUE(ended) << "the run is still going after 15 minutes, the hero at x "
                       << hero->transform().position().x;
    EXPECT_GT(picks, 3);
    std::vector<std::string> errors;
    for (const auto& line : fight.Log().Lines()) {
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    }
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << (errors.empty() ? "" : errors[0]);
}

}  // namespace
