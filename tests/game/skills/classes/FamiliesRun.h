#pragma once
// A whole run of the first fight with skills on the hero from the first frame: the player answers
// the level-up offers, the tutorial and the camps and presses "continue" at every stop, and the run plays to its end (the end chest or the hero's death)
// without an error in the log.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/battle/BattleCharacter.h"
#include "game/fight/FightController.h"
#include "game/levels/LevelLocation.h"
#include "game/skills/SkillFactory.h"
#include "game/skills/SkillsManager.h"
#include "tests/support/FightPanels.h"
#include "tests/support/FightScenario.h"

namespace skillfight {

// The skills of the families, in order.
inline std::vector<game::SkillID> Together(std::initializer_list<const std::vector<game::SkillID>*> families) {
    std::vector<game::SkillID> all;
    for (const auto* family : families) all.insert(all.end(), family->begin(), family->end());
    return all;
}

// Starts the fight, gives the hero the skills and plays it out; `beforeStart` runs once the hero
// is there, before the skills are gained; `eachFrame` runs every frame until the end (the player's
// doings beyond "continue").
inline void PlayTheFirstFightToItsEnd(testsupport::FightScenario& fight, const std::vector<game::SkillID>& skills,
                                      const std::function<void()>& beforeStart = nullptr,
                                      const std::function<void()>& eachFrame = nullptr) {
    ASSERT_TRUE(fight.Start({}));
    game::FightController* controller = fight.Controller();
    game::BattleCharacter* hero = game::BattleCharacter::Hero();
    ASSERT_NE(hero, nullptr);
    if (beforeStart) beforeStart();
    for (game::SkillID id : skills) hero->ActivateSkill(game::SkillFactory::GetSkill(id), true);
    game::SkillsManager* manager = game::SkillsManagerBackend::BoundManager();
    ASSERT_NE(manager, nullptr);
    for (game::SkillID id : skills) EXPECT_TRUE(manager->HasSkill(id)) << engine::EnumName(id);
    fight.Log().Clear();

    const bool ended = fight.RunUntil(
        [&] {
            if (controller->IsRunDone() || !hero->IsAlive()) return true;
            if (eachFrame) eachFrame();
            testsupport::AnswerFightPanels();
            game::LevelLocation* stop = controller->activeLeveLocationEvent.Get();
            if (controller->IsStoppedAtLocation && !controller->OpponentInFront() && stop) stop->OnPressContinue();
            return false;
        },
        900.0);
    EXPECT_TRUE(ended) << "the run is still going after 15 minutes, the hero at x "
                       << hero->transform().position().x;
    std::vector<std::string> errors;
    for (const auto& line : fight.Log().Lines()) {
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    }
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors, the first: " << (errors.empty() ? "" : errors[0]);
}

}  // namespace skillfight
