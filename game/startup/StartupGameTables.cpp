/*
 * Loads the game's balancing tables. Each loader only picks a table name and leaves the choice of
 * source to Load, which reads by that name or parses text it is handed. No result is kept here, so
 * every call goes back to the reader.
 */
#include "game/startup/StartupGame.h"

namespace game {

std::optional<BalancingTable> StartupGame::Load(std::string_view name, std::string_view keyGameSettings,
                                                bool useLocalBalancing) {
    // The flag wins: when it is set, even filled settings text is ignored in favour of the named
    // table.
    if (useLocalBalancing || keyGameSettings.empty()) return CSVReader::Read(name);
    return CSVReader::ReadFromString(keyGameSettings);
}

std::optional<BalancingTable> StartupGame::LoadEnemyBalancing(bool useLocalBalancing) {
    return Load("enemydata", "", useLocalBalancing);
}

std::optional<BalancingTable> StartupGame::LoadLevelUpBalancing(bool useLocalBalancing) {
    return Load("levelupdata", "", useLocalBalancing);
}

std::optional<BalancingTable> StartupGame::LoadSkillsBalancing(bool useLocalBalancing) {
    return Load("skillsdata", "", useLocalBalancing);
}

std::optional<BalancingTable> StartupGame::LoadContractBalancing(bool useLocalBalancing) {
    return Load("contractsdata", "", useLocalBalancing);
}

std::optional<BalancingTable> StartupGame::FetchLocalIAPConfig(bool useLocalBalancing) {
    return Load("iapdata", "", useLocalBalancing);
}

}  // namespace game
