#pragma once
// Validation of the item tables "itemsdata" and "itemnames", for the start-up's data check and
// its tests. Each problem is one readable line naming the row and the column; no line means the
// table is sound.
#include <string>
#include <vector>

#include "game/common/CSVReader.h"

namespace game::ItemTablesCheck {

// One row per item level 0 .. 10; armor, damage and cost whole numbers within what an item can
// carry (the smallest armor not above the largest); the bonus counts a list of whole numbers,
// none above the twelve bonus kinds; the damage lists whole numbers.
std::vector<std::string> CheckItemsData(const BalancingTable& rows);

// The three quality bands of every item kind as columns, every row naming an item in each.
std::vector<std::string> CheckItemNames(const BalancingTable& rows);

}  // namespace game::ItemTablesCheck
