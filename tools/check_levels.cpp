// Validates the run levels' data: the enemy table "enemydata" read whole, every level template in
// assets/levels and every name it uses (enemy kinds with their rows and templates, backgrounds,
// stops), the enemy look tables, and every location the game can start built the way a fight
// builds it, for a new player and for one with every stop open. Prints every problem and exits
// with 1 when there is any, so broken level data fails the build's tests.
//
//     ASHROAD_ASSETS=assets build/asan/tools/check_levels
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/CSVReader.h"
#include "game/common/RemoteConfigValues.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/levels/EnemyFactory.h"
#include "game/levels/LevelAssets.h"
#include "game/levels/LevelDataCheck.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/startup/InstallSeams.h"
#include "tests/support/FakeFightSeams.h"

namespace {

int Report(const char* what, const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) std::fprintf(stderr, "%s: %s\n", what, problem.c_str());
    return static_cast<int>(problems.size());
}

// A player far into the game: every story fight won, cards open, every road stop bought.
void OpenEverything() {
    game::Party& party = game::Party::Instance();
    for (int id = 1001; id <= 1034; ++id) party.GetHeroCharacter().AddFisihedMission(static_cast<game::LocationID>(id));
    using ID = game::LevelUnlockID;
    for (ID id : {ID::UnlockSkillLocations, ID::UnlockAngelOfDeath, ID::UnlockSmithLocation,
                  ID::UnlockRefillPotionLocation, ID::FullRestorationLocation, ID::InstantLevelUpLocation,
                  ID::RageToXpLocation, ID::UnlockBountyChests, ID::GoldenEnemy}) {
        party.UnlockTreeSkill(id);
    }
}

}  // namespace

int main() {
    std::printf("Checking the level data in %s\n", engine::Assets::Root().string().c_str());
    engine::Clock::UseManual();
    // The levels are built without a fight scene: nothing is shown, nobody plays.
    game::InstallSeams();
    testsupport::InstallFakeFightSeamsForPrograms();
    int problems = 0;

    if (auto levels = game::CSVReader::Read("leveldata")) game::GameBalancer::LoadLevelData(*levels);
    // The unlock values behind the stop odds (their reward items need the item tables).
    game::GraphicalItemsFactory::Init();
    if (auto rows = game::CSVReader::Read("itemsdata")) game::ItemsFactory::LoadBalancing(*rows);
    if (auto rows = game::CSVReader::Read("itemnames")) game::ItemsNameFactory::Init(*rows);
    try {
        if (auto unlocks = game::CSVReader::Read("levelupdata")) game::CharacterLevelUpManager::Init(*unlocks);
    } catch (const game::LevelUpTableError& error) {
        std::fprintf(stderr, "levelupdata: %s (the stop odds stay closed)\n", error.what());
    }
    const auto enemies = game::CSVReader::Read("enemydata");
    if (!enemies) {
        std::fprintf(stderr, "enemydata: the table is missing (assets/tables/enemydata.csv)\n");
        return 1;
    }
    problems += Report("enemydata", game::LevelDataCheck::CheckEnemyTable(*enemies));
    if (problems == 0) game::EnemyFactory::CreateEnemies(*enemies);

    game::RemoteConfigValues::Instance().SetupDefaultValues();
    game::Party::Instance().Init();
    game::LevelAssets::RegisterTemplates();
    problems += Report("templates", game::LevelDataCheck::CheckTemplates());
    problems += Report("looks", game::LevelDataCheck::CheckLooks());
    problems += Report("new player", game::LevelDataCheck::CheckBuilds());
    engine::Application::Step(1.0 / 60.0);
    OpenEverything();
    problems += Report("every stop open", game::LevelDataCheck::CheckBuilds(false));
    engine::Application::Step(1.0 / 60.0);

    if (problems > 0) {
        std::fprintf(stderr, "%d problem(s) found\n", problems);
        return 1;
    }
    std::printf("enemydata, the level templates and the enemy looks are valid; every level builds\n");
    return 0;
}
