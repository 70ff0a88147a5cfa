#pragma once
// A fresh process state per test (profile, catalogues, skill hooks, no fight bound), with helpers
// to build small skill catalogues, enter a fight and make the shared generator draw exactly the
// numbers a test wants.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/fight/FightController.h"
#include "game/common/CSVReader.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/levels/Level.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/skills/Skill.h"
#include "game/battle/SkillChecker.h"
#include "game/skills/SkillFactory.h"
#include "tests/support/FightSeamsForTests.h"
#include "game/skills/SkillsManager.h"
#include "game/startup/ProcessState.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScriptedRandom.h"

namespace skillstest {

using game::Skill;
using game::SkillID;
using game::SkillRarity;
using game::SkillRequirment;

class SkillsTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        if (auto items = game::CSVReader::Read("itemsdata")) game::ItemsFactory::LoadBalancing(*items);
        if (auto names = game::CSVReader::Read("itemnames")) game::ItemsNameFactory::Init(*names);
        game::GraphicalItemsFactory::Init();
        game::Party::Instance().Init();
        Hero().Level = 1;
    }
    void TearDown() override {
        Reset();
        EngineTest::TearDown();
    }
    static void Reset() {
        game::ResetProcessStateForTests();
        game::SkillChecker::Unbind();
        Hero().RageLevelUpsWithOnlyCommon = 0;
    }

    static game::Party& Profile() { return game::Party::Instance(); }
    static game::Character& Hero() { return game::Party::Instance().GetHeroCharacter(); }

    // The packaged skill catalogue, as the start-up builds it.
    static void LoadPackagedSkills() {
        auto rows = game::CSVReader::Read("skillsdata");
        ASSERT_TRUE(rows.has_value());
        game::SkillFactory::CreateSkills(*rows);
    }

    // A plain skill of the rarity, for catalogues made up by a test.
    Skill* MakeSkill(SkillID id, SkillRarity rarity, bool rangedRelated = false,
                     SkillRequirment requirement = SkillRequirment::None) {
        auto skill = std::make_unique<Skill>(id);
        skill->Rarity = rarity;
        skill->IsRangedRelated = rangedRelated;
        skill->Requirment = requirement;
        owned_.push_back(std::move(skill));
        return owned_.back().get();
    }

    // A running fight on the location whose skill checks go to `manager`.
    void EnterFight(int location, std::shared_ptr<game::SkillsManager> manager, bool rangedEnemies = true) {
        auto* level = engine::GameObject::Create("Level")->AddComponent<game::Level>();
        level->locationdID = static_cast<game::LocationID>(location);
        auto* controller =
            engine::GameObject::Create("FightController")->AddComponent<game::FightController>();
        controller->ActiveLevel = level;
        testsupport::SkillAnswers().on.LevelHasRangedEnemies = [rangedEnemies] { return rangedEnemies; };
        game::SkillsManagerBackend::BindToSkillChecker(std::move(manager));
    }

    // The next draws of the shared generator give exactly these words (at most four).
    static void ScriptDraws(std::vector<uint32_t> words) { testsupport::ScriptDraws(std::move(words)); }
    // The word that makes an integer draw from `count` values (Range(0, count)) give `index`.
    static uint32_t Pick(int index, int count) { return testsupport::Pick(index, count); }

private:
    std::vector<std::unique_ptr<Skill>> owned_;
};

inline std::vector<SkillID> Ids(const std::vector<Skill*>& skills) {
    std::vector<SkillID> ids;
    for (const Skill* skill : skills) ids.push_back(skill->ID);
    return ids;
}

}  // namespace skillstest
