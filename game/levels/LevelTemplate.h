#pragma once
// A level template as data (assets/levels/Level_<id>.json): the background, the enemy groups, the
// road-stop slots and the fixed stops, each with its place on the road. One loader reads them all;
// the object tree of a level copy is built from this record (LevelTemplates).
//
//     {
//       "Background": "Background_Forest",
//       "EnemyPositions": [
//         {"x": 14, "EligibleGroupLenghtMax": 2, "MaxTotalLevel": 3,
//          "forcedPool": ["StandardSoldier1", "Archer1"], "guranteeEnemyFromPool": ["Archer1"]},
//         {"x": 30, "forcedEnemies": ["StandardSoldier2", "None"], "forcedPool": ["Archer1"]}
//       ],
//       "LevelLocations": [{"x": 22, "LevelLocationRank": 1}],
//       "StaticLocations": [{"template": "Camp", "x": 60}, {"template": "EndChest", "x": 150}]
//     }
//
// Optional keys: "name" and "rotation" (degrees) on every entry, "y" on fixed stops (kept by the
// closing stops; the build moves camps and the end chest to their own heights), and the group
// fields a group does not use. Groups and slots are listed in road order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/Background.h"
#include "game/balancing/EnemyPrefab.h"

namespace game {

struct EnemyGroupTemplate {
    std::string name;
    float x = 0.0f;
    float rotation = 0.0f;
    int EligibleGroupLenghtMax = 0;
    int MaxTotalLevel = 0;
    std::vector<EnemyPrefab> forcedEnemies;
    std::vector<EnemyPrefab> forcedPool;
    std::vector<EnemyPrefab> guranteeEnemyFromPool;
};

struct LevelLocationSlotTemplate {
    std::string name;
    float x = 0.0f;
    float rotation = 0.0f;
    int LevelLocationRank = 0;
};

struct StaticLocationTemplate {
    std::string templateName;
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
};

struct LevelTemplate {
    std::string name;
    game::Background Background = game::Background::Background_Forest;
    std::vector<EnemyGroupTemplate> EnemyPositions;
    std::vector<LevelLocationSlotTemplate> LevelLocations;
    std::vector<StaticLocationTemplate> StaticLocations;

    // The fixed-stop templates a level may hold: camps, the end chest and the closing stops.
    static const std::vector<std::string>& StaticTemplateNames();

    // Parses and checks the text: keys, types, kind and background names, road order, one end
    // chest. Nothing, with every problem in `problems` (prefixed with the name), when anything is
    // wrong.
    static std::optional<LevelTemplate> Parse(std::string_view name, std::string_view json,
                                              std::vector<std::string>& problems);
};

}  // namespace game
