#pragma once
// The enemy catalogue: one EnemyBuilder per row of "enemydata", in table order, read once by the
// start-up and only read afterwards (level building draws its enemies from it).
//
// The table is checked whole before anything is kept: a missing column, a cell of the wrong type,
// an unknown name or a kind outside the catalogue fails the load with every problem named by row
// and column, and the catalogue stays as it was. The game never runs on part of a table.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/common/CSVReader.h"
#include "game/levels/EnemyBuilder.h"

namespace game {

// The table could not be read; what() lists every problem, one per line.
class EnemyTableError : public std::runtime_error {
public:
    explicit EnemyTableError(std::vector<std::string> problems);
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::vector<std::string> problems_;
};

class EnemyFactory {
public:
    // Every column the table must have.
    static const std::vector<std::string>& Columns();

    // One record per row, in row order, in place of what was loaded before. Raises
    // EnemyTableError (and changes nothing) when any row is faulty.
    static void CreateEnemies(const BalancingTable& rows);
    // The records of the rows, or nothing with `problems` filled ("row 3, column \"HP\": ...",
    // rows counted from 1 below the header). Touches no state: the table checker uses it.
    static std::optional<std::vector<EnemyBuilder>> ReadRows(const BalancingTable& rows,
                                                             std::vector<std::string>& problems);

    static const std::vector<EnemyBuilder>& GetEnemies() { return enemies; }
    // Every record whose kind is in the list, in table order; a kind listed twice adds nothing.
    static std::vector<EnemyBuilder> GetEnemyOfPrefabTypes(const std::vector<EnemyPrefab>& kinds);
    // The first record of the kind, or nothing.
    static std::optional<EnemyBuilder> GetEnemyOfPrefabType(EnemyPrefab kind);

    static void ResetForTests() { enemies.clear(); }

private:
    static inline std::vector<EnemyBuilder> enemies;
};

}  // namespace game
