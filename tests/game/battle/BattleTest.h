#pragma once
// A fresh test fight per test: a clean engine on a manual clock, a scripted skill set behind
// SkillChecker, the battle services recording what the interface would show, and helpers to put
// stand-in beings on the road.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "tests/support/FightSeamsForTests.h"
#include "game/battle/SkillChecker.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeFight.h"
#include "tests/support/FakeSkillChecker.h"

namespace testsupport {

class BattleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::InstallFakeFightSeams();
        skills = FakeSkillChecker::Bind();
        auto& services = testsupport::BattleUi().on;
        game::Battlefield::StandInHero = [this]() -> game::Being* { return hero; };
        services.ShowDodgeText = [this](const std::string& text, game::Being&, const game::SkillList& ids) {
            shownTexts.push_back(text);
            shownIcons = ids;
        };
        services.ShowDmgNumber = [this](const game::Damage& damage, game::Being&, bool onlyArmor) {
            shownNumbers.push_back(onlyArmor ? -damage.Amount : damage.Amount);
            shownIcons = damage.GetSkillsAffecting();
        };
    }
    void TearDown() override {
        game::SkillChecker::Unbind();
        testsupport::InstallFakeFightSeams();
        engine::Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
    }

    // A stand-in hero (the fight's hero from now on), started.
    FakeBeing* AddHero(int maxHP, int armor = 0) {
        hero = MakeBeing("Hero", maxHP, false);
        hero->log = &log;
        hero->maxArmor = armor;
        Step();
        hero->Armor = armor;
        return hero;
    }
    FakeBeing* AddEnemy(int maxHP, const std::string& name = "Enemy") {
        FakeBeing* enemy = MakeBeing(name, maxHP, true);
        enemy->log = &log;
        Step();
        return enemy;
    }
    // Seconds of scaled game time in frames of 1/60 s.
    static void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) Step(1.0 / 60.0);
    }

    std::shared_ptr<FakeSkillChecker> skills;
    FakeBeing* hero = nullptr;
    std::vector<std::string> log;
    std::vector<std::string> shownTexts;
    std::vector<float> shownNumbers;
    game::SkillList shownIcons;
};

// A seed whose next draws of a percent roll (0..99) are the given numbers.
inline int32_t SeedForRolls(std::vector<int32_t> draws) {
    for (int32_t seed = 1; seed < 50'000'000; ++seed) {
        engine::Random random(seed);
        bool match = true;
        for (int32_t want : draws) {
            if (random.Range(0, 100) != want) {
                match = false;
                break;
            }
        }
        if (match) return seed;
    }
    return 0;
}

inline void ScriptRolls(std::vector<int32_t> draws) {
    engine::Random::Shared().InitState(SeedForRolls(std::move(draws)));
}

}  // namespace testsupport
