/*
 * Replaces the experience curve for tests by writing the requirements as a one-column table and
 * loading it the way balancing text is loaded.
 */
#include "game/hero/HeroRules.h"

#include <string>

#include "game/common/CSVReader.h"
#include "game/balancing/GameBalancer.h"

namespace game::HeroRules {

void SetLevelCurveForTests(const std::vector<int>& levelUpReq) {
    GameBalancer::ResetForTests();
    // {100, 250} becomes the header row followed by the rows 100 and 250.
    std::string table = "LevelReq\n";
    for (int requirement : levelUpReq) table += std::to_string(requirement) + "\n";
    GameBalancer::LoadBalancing(CSVReader::ReadFromString(table));
}

}  // namespace game::HeroRules
