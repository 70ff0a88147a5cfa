#pragma once
// A whole run of the first fight with a list of skills on the hero from the first frame, the
// player pressing "continue" at every stop, until the end chest or the hero's death.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/FightController.h"
#include "game/levels/LevelLocation.h"
#include "game/skills/SkillFactory.h"
#include "game/skills/SkillsManager.h"
#include "tests/support/FightScenario.h"

namespace skillfight {

// The skills of several families, one list.
inline std::vector<game::SkillID> Joined(std::initializer_list<const std::vector<game::SkillID>*> families) {
    std::vector<game::SkillID> all;
    for (const auto* family : families) all.insert(all.end(), family->begin(), family->end());
    return all;
}

// Plays the run and checks it reached its end without an error in the log.
inline void PlayTheFirstFightToItsEnd(testsupport::FightScenario& fight, const std::vector<game::SkillID>& skills) {
    ASSERT_TRUE(fight.Start({}));
    game::FightController* controller = fight.Controller();
    game::BattleCharacter* hero = game::BattleCharacter::Hero();
    ASSERT_NE(hero, nullptr);
    for (game::SkillID id : skills) hero->ActivateSkill(game::SkillFactory::GetSkill(id), true);
    ASSERT_EQ(game::SkillsManagerBackend::BoundManager()->GetAllActiveSkills().size(), skills.size());
    fight.Log().Clear();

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

}  // namespace skillfight
