#pragma once
// The skill tree's shape, read from "templates/skilltree.json": the nodes (each one unlock of the
// catalogue, by its LevelUnlockID name, with its place and the nodes any one of which opens it)
// and the lines drawn between nodes. Places are in the tree's own units, the origin at its top
// left and y down; "size" is the whole tree's width and height.
//
//   {"size": {"width": 2220, "height": 1674},
//    "nodes": [{"id": "MaxHP1", "x": 70, "y": 60, "prerequisites": []}, ...],
//    "lines": [{"from": "MaxHP1", "to": "MaxHP2"}, ...]}
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "game/balancing/LevelUnlock.h"

namespace game {

struct SkillTreeData {
    static constexpr const char* kFile = "templates/skilltree.json";

    struct Node {
        LevelUnlockID id = LevelUnlockID::Reward;
        engine::Vec2 position;
        std::vector<LevelUnlockID> prerequisites;
    };
    struct Line {
        LevelUnlockID from = LevelUnlockID::Reward;
        LevelUnlockID to = LevelUnlockID::Reward;
    };

    engine::Vec2 size;
    std::vector<Node> nodes;
    std::vector<Line> lines;

    // The packaged tree; nothing (logged) when the file is missing or unreadable.
    static std::optional<SkillTreeData> Load();
    // Nothing, with what is wrong in `error`, for text that is no tree: not JSON, a node or line
    // without its fields, a name that is no unlock.
    static std::optional<SkillTreeData> Parse(std::string_view text, std::string* error = nullptr);

    const Node* FindNode(LevelUnlockID id) const;

    // Everything wrong with the tree against the catalogue's skill-point costs (id, cost): a node
    // without a cost row, none without prerequisites, a prerequisite or line end that is no node, a
    // prerequisite without its line, a node twice or on top of another, a node no chain of
    // prerequisites reaches from a root, or one whose cheapest chain from a root costs more than
    // `points` (what the hero earns by the level the tree is tuned for).
    static std::vector<std::string> Check(const SkillTreeData& tree,
                                          const std::vector<std::pair<LevelUnlockID, int>>& costs, int points);
    // Check of the shipped tree against the shipped "levelupdata" costs and the points of a hero
    // of kTunedForLevel: each problem one line, the file's own fault (missing, no tree) included.
    static std::vector<std::string> CheckShipped();
    // The skill points a hero of the level has earned from his levels.
    static int PointsAtLevel(int level);
    // The level the tree's costs are kept in reach of.
    static constexpr int kTunedForLevel = 50;
    // The widest and highest a tree may be, in its own units.
    static constexpr float kMostExtent = 16384.0f;
    // Nodes closer than this (centre to centre) overlap on screen.
    static constexpr float kNodeSpacing = 80.0f;
};

}  // namespace game
