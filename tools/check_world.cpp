// Validates the world map's data (templates/world.json): areas, locations, decorations, arrows,
// landscape objects and spots, and that every picture they name is drawn. Prints every problem
// and exits with 1 when there is any.
//
//     ASHROAD_ASSETS=assets build/asan/tools/check_world
#include <cstdio>

#include "engine/core/Assets.h"
#include "engine/core/Clock.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/CSVReader.h"
#include "game/startup/InstallSeams.h"
#include "game/world/WorldDataCheck.h"

int main() {
    std::printf("Checking the world map in %s\n", engine::Assets::Root().string().c_str());
    engine::Clock::UseManual();
    // The rules the check asks read the profile through the start-up's services, as in the game.
    game::InstallSeams();
    if (auto levels = game::CSVReader::Read("leveldata")) game::GameBalancer::LoadLevelData(*levels);
    const auto problems = game::WorldDataCheck::CheckPackaged();
    for (const auto& problem : problems) std::fprintf(stderr, "world: %s\n", problem.c_str());
    std::printf("%zu problem(s)\n", problems.size());
    return problems.empty() ? 0 : 1;
}
