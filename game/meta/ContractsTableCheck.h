#pragma once
// The checks of "contractsdata" the game cannot make while it runs: every row has every column,
// its ID and Type name values, its goal is above 0 and its reward and order are integers; every id
// a hook feeds has exactly one row; and both contract types (Daily and Weekly) have rows, at least
// as many as one draw takes.
#include <string>
#include <vector>

#include "game/common/CSVReader.h"

namespace game::ContractsTableCheck {

std::vector<std::string> Check(const BalancingTable& rows);

}  // namespace game::ContractsTableCheck
