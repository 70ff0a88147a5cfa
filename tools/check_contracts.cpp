// Validates "contractsdata": every cell parses, every id a hook feeds has one row, and both
// contract types have rows. Prints every problem and exits with 1 when there is any.
//
//     ASHROAD_ASSETS=assets build/asan/tools/check_contracts
#include <cstdio>

#include "engine/core/Assets.h"
#include "game/common/CSVReader.h"
#include "game/meta/ContractsTableCheck.h"

int main() {
    std::printf("Checking contracts in %s\n", engine::Assets::Root().string().c_str());
    const auto rows = game::CSVReader::Read("contractsdata");
    if (!rows) {
        std::fprintf(stderr, "contractsdata: the table is missing (assets/tables/contractsdata.csv)\n");
        return 1;
    }
    const auto problems = game::ContractsTableCheck::Check(*rows);
    for (const auto& problem : problems) std::fprintf(stderr, "contractsdata: %s\n", problem.c_str());
    if (!problems.empty()) {
        std::fprintf(stderr, "%zu problem(s) found\n", problems.size());
        return 1;
    }
    std::printf("contractsdata is valid (%zu rows)\n", rows->size());
    return 0;
}
