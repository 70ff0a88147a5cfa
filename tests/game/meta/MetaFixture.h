#pragma once
// The meta progression on a fresh process state (the fight scenario's set-up: the real tables,
// the running game's seams, a temporary data folder), with the game clock set by the test.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "game/common/CSVReader.h"
#include "game/common/TimeHandler.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/MetaRedDots.h"
#include "tests/support/FightScenario.h"
#include "tests/support/FakeStartupServices.h"

namespace metatest {

using game::Achievement;
using game::AchievementID;
using game::AchievementManager;
using game::AchievementType;

// What the meta progression's tests ask of the profile, the records and the clock.
struct MetaHelpers {
    static AchievementManager& Manager() { return AchievementManager::Instance(); }
    static game::Party& Profile() { return game::Party::Instance(); }
    static game::Character& Hero() { return game::Party::Instance().GetHeroCharacter(); }
    static std::shared_ptr<Achievement> Record(AchievementID id) { return Manager().FindAchievement(id); }
    static int Progress(AchievementID id) {
        const auto record = Record(id);
        return record ? record->CurrentProgress : -1;
    }

    // A catalogue of the given CSV rows (after the header).
    static void Catalogue(const std::string& rows) {
        Manager().Init(game::CSVReader::ReadFromString("ID,Type,ProgressToReach,Reward,Name,Description,OrderInUI\n" + rows));
    }
    // The hero holds exactly these contracts.
    static void Hold(const std::vector<AchievementID>& ids) {
        std::vector<std::shared_ptr<Achievement>> daily;
        std::vector<std::shared_ptr<Achievement>> weekly;
        for (AchievementID id : ids) {
            auto record = Record(id);
            (record->Type == AchievementType::Weekly ? weekly : daily).push_back(record);
        }
        Hero().WriteOverContracts(daily, AchievementType::Daily);
        Hero().WriteOverContracts(weekly, AchievementType::Weekly);
    }
    // Every contract of the catalogue held.
    static void HoldAll() {
        std::vector<std::shared_ptr<Achievement>> daily;
        std::vector<std::shared_ptr<Achievement>> weekly;
        for (const auto& record : Manager().GetAllAchievements()) {
            if (record->Type == AchievementType::Daily) daily.push_back(record);
            if (record->Type == AchievementType::Weekly) weekly.push_back(record);
        }
        Hero().WriteOverContracts(daily, AchievementType::Daily);
        Hero().WriteOverContracts(weekly, AchievementType::Weekly);
    }

    // The game clock answers `now` (its server time, in the device's standard offset).
    static void SetNow(engine::DateTime now) {
        game::TimeHandler* clock = game::TimeHandler::Instance();
        if (!clock) clock = engine::GameObject::Create("TimeHandler")->AddComponent<game::TimeHandler>();
        clock->SetCachedServerTime(now - engine::DateTime::StandardUtcOffset());
    }
    static engine::DateTime Now() {
        return game::TimeHandler::Instance()->GetTimeNow(game::TimeSource::CachedServer, false);
    }
};

// A fresh process with a new hero, no scene loaded.
class MetaTest : public ::testing::Test, public MetaHelpers {
protected:
    testsupport::FightScenario scene;

    void SetUp() override {
        game::Party& party = game::Party::Instance();
        party.Init();
        party.GetHeroCharacter().SetupNewCharacter();
    }
};

}  // namespace metatest
