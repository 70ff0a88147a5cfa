#pragma once
// Validation of the tables "leveldata" and "miscdata", for the table checker and its tests. Each
// problem is one readable line; no line means the table is sound.
#include <string>
#include <vector>

#include "game/common/CSVReader.h"

namespace game::LevelTablesCheck {

// Every location id but None exactly once, with the type its range stands for; "EndChestValue"
// and "GoldDropOffset" whole numbers, not negative; along the story fights, the hard-mode copies,
// the obsidian levels and the league levels the end chest rises and the gold-drop offset never
// falls; a hard-mode copy pays at least what its normal level pays.
std::vector<std::string> CheckLevelData(const BalancingTable& rows);

// One "LevelReq" row per level below the level cap (rows 0 .. MaxLevel - 1, so no hero passes the
// cap), whole numbers, not negative, each total above the one before.
std::vector<std::string> CheckMiscData(const BalancingTable& rows);

}  // namespace game::LevelTablesCheck
