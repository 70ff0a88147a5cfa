/*
 * Turns the skill tree's JSON text into nodes and lines, and audits a parsed tree for design
 * mistakes. The two jobs are separate: Parse stops at the first thing it cannot read and gives no
 * tree, while Check takes a tree that did parse and gathers its problems as one text each. Load is
 * how the tree reaches the screen; CheckShipped runs the cost table, the file, Parse and Check in
 * a row, and an empty list from it means that nothing was found. No state is kept between calls.
 */
#include "game/world/SkillTreeData.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/CSVReader.h"
#include "game/hero/CharacterLevelUpManager.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Reads one JSON value as an unlock. On failure `error` begins with `where`, so that the message
// points at the entry; on success `error` is left alone. A text such as "12" is refused even if
// EnumParse yields a value for it, because that value written out as a number gives the same text
// again.
std::optional<LevelUnlockID> Id(const Json& value, const std::string& where, std::string& error) {
    if (!value.is_string()) {
        error = where + " names no unlock";
        return std::nullopt;
    }
    const std::string name = value.get<std::string>();
    auto id = engine::EnumParse<LevelUnlockID>(name);
    // Numbers are not names: the file names every unlock.
    if (!id || std::to_string(static_cast<int>(*id)) == name) {
        error = where + ": \"" + name + "\" is no unlock";
        return std::nullopt;
    }
    return id;
}

std::string Name(LevelUnlockID id) { return engine::EnumToString(id); }

}  // namespace

std::optional<SkillTreeData> SkillTreeData::Load() {
    const auto text = engine::Assets::LoadText(kFile);
    if (!text) return std::nullopt;
    std::string error;
    auto tree = Parse(*text, &error);
    // Parse knows no file name, so it is put in front of the message here.
    if (!tree) engine::Log::Error(std::string(kFile) + ": " + error);
    return tree;
}

// Tests shape and ranges entry by entry, but not how entries relate: a node listed twice, a
// prerequisite that is no node or a line to an absent node still parses and is left to Check. Two
// empty lists make a valid, empty tree.
std::optional<SkillTreeData> SkillTreeData::Parse(std::string_view text, std::string* errorOut) {
    std::string error;
    // The message is collected locally because the caller may pass null; `errorOut` is written on
    // failure only.
    const auto fail = [&]() -> std::optional<SkillTreeData> {
        if (errorOut) *errorOut = error;
        return std::nullopt;
    };
    // Without a callback and with exceptions off, broken text comes back as a discarded value. The
    // object test has to precede the value() calls below, which throw on anything that is no
    // object.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return fail();
    }
    SkillTreeData tree;
    const Json& size = doc.value("size", Json::object());
    // The null default makes an absent field and one of the wrong type fail the same number test.
    // Once it passes, both keys exist, which operator[] on a const object relies on.
    if (!size.is_object() || !size.value("width", Json()).is_number() || !size.value("height", Json()).is_number()) {
        error = "\"size\" needs a width and a height";
        return fail();
    }
    tree.size = {size["width"].get<float>(), size["height"].get<float>()};
    // A tree of no size, or one larger than any picture can be, is a typing error.
    const auto fits = [](float v, float most) { return std::isfinite(v) && v >= 0.0f && v <= most; };
    // `fits` lets 0 through because node places use it too, so the lower bound of 1 is tested
    // apart. A side of exactly kMostExtent passes.
    if (!fits(tree.size.x, kMostExtent) || !fits(tree.size.y, kMostExtent) || tree.size.x < 1.0f || tree.size.y < 1.0f) {
        error = "\"size\" must lie between 1 and " + std::to_string(static_cast<int>(kMostExtent));
        return fail();
    }
    const Json& nodes = doc.value("nodes", Json());
    const Json& lines = doc.value("lines", Json());
    if (!nodes.is_array() || !lines.is_array()) {
        error = "\"nodes\" and \"lines\" must be lists";
        return fail();
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Json& entry = nodes[i];
        const std::string where = "node " + std::to_string(i + 1);
        if (!entry.is_object() || !entry.value("x", Json()).is_number() || !entry.value("y", Json()).is_number()) {
            error = where + " needs an id, x and y";
            return fail();
        }
        Node node;
        auto id = Id(entry.value("id", Json()), where, error);
        if (!id) return fail();
        node.id = *id;
        node.position = {entry["x"].get<float>(), entry["y"].get<float>()};
        // Only the centre is tested, and the edge counts as inside: in a tree of 2220 by 1674,
        // (2220, 0) passes and (2221, 0) does not.
        if (!fits(node.position.x, tree.size.x) || !fits(node.position.y, tree.size.y)) {
            error = where + " lies outside the tree's size";
            return fail();
        }
        // The list may be left out: the empty default then makes the node a root, open from the
        // start.
        const Json& prerequisites = entry.value("requires", Json::array());
        if (!prerequisites.is_array()) {
            error = where + ": \"requires\" must be a list";
            return fail();
        }
        for (const Json& prerequisite : prerequisites) {
            auto required = Id(prerequisite, where + " requires", error);
            if (!required) return fail();
            node.prerequisites.push_back(*required);
        }
        tree.nodes.push_back(std::move(node));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Json& entry = lines[i];
        const std::string where = "line " + std::to_string(i + 1);
        if (!entry.is_object()) {
            error = where + " needs from and to";
            return fail();
        }
        auto from = Id(entry.value("from", Json()), where + " from", error);
        if (!from) return fail();
        auto to = Id(entry.value("to", Json()), where + " to", error);
        if (!to) return fail();
        tree.lines.push_back({*from, *to});
    }
    return tree;
}

const SkillTreeData::Node* SkillTreeData::FindNode(LevelUnlockID id) const {
    for (const Node& node : nodes)
        if (node.id == id) return &node;
    return nullptr;
}

// Table first, then file: whichever fails first ends the check with its one message, since there
// is nothing left to compare.
std::vector<std::string> SkillTreeData::CheckShipped() {
    const auto rows = CSVReader::Read("levelupdata");
    if (!rows) return {"levelupdata: the table is missing"};
    // Only the costs matter here: the rows are read, the reward items are not made.
    std::vector<std::pair<LevelUnlockID, int>> costs;
    try {
        for (std::size_t i = 0; i < rows->size(); ++i) {
            // Row numbers handed to ReadRow start at 1. Reward rows are dropped, so a tree node
            // with the id Reward is reported by Check as having no cost.
            const LevelUpRow row = CharacterLevelUpManager::ReadRow((*rows)[i], i + 1);
            if (row.ID != LevelUnlockID::Reward) costs.emplace_back(row.ID, row.Cost);
        }
    } catch (const std::exception& e) {
        return {std::string("levelupdata: ") + e.what()};
    }
    const auto text = engine::Assets::LoadText(kFile);
    if (!text) return {std::string(kFile) + ": missing or unreadable"};
    std::string error;
    const auto tree = Parse(*text, &error);
    if (!tree) return {std::string(kFile) + ": " + error};
    return Check(*tree, costs, PointsAtLevel(kTunedForLevel));
}

// Level 1 has earned nothing, so level 50 counts 49 times SkillPointsPerLevel. Levels of 0 and
// below are held at 0 points instead of going negative.
int SkillTreeData::PointsAtLevel(int level) {
    return GameBalancer::SkillPointsPerLevel * std::max(0, level - 1);
}

// A broken rule does not stop the later ones, so one call lists the problems together. Costs that
// no node uses go unreported, and a tree without nodes and lines gives an empty list.
std::vector<std::string> SkillTreeData::Check(const SkillTreeData& tree,
                                              const std::vector<std::pair<LevelUnlockID, int>>& costs, int points) {
    std::vector<std::string> problems;
    std::map<LevelUnlockID, int> cost;
    // Costs of zero or less are left out, so their nodes are reported as having none. Of several
    // positive rows for one id, the last counts.
    for (const auto& [id, c] : costs)
        if (c > 0) cost[id] = c;

    std::set<LevelUnlockID> ids;
    // The ids are gathered in full before the prerequisites are looked at, since a node may
    // require one that is listed after it.
    for (const Node& node : tree.nodes) {
        if (!ids.insert(node.id).second) problems.push_back(Name(node.id) + " is in the tree twice");
        if (!cost.contains(node.id)) problems.push_back(Name(node.id) + " has no skill-point cost in \"levelupdata\"");
    }
    bool root = false;
    for (const Node& node : tree.nodes) {
        if (node.prerequisites.empty()) root = true;
        for (LevelUnlockID required : node.prerequisites) {
            // An unknown prerequisite is reported once; going on would add a second message about
            // its line.
            if (!ids.contains(required)) {
                problems.push_back(Name(node.id) + " requires " + Name(required) + ", which is no node");
                continue;
            }
            // The line may be drawn either way round: its direction has no bearing on which node
            // opens which.
            const bool drawn = std::any_of(tree.lines.begin(), tree.lines.end(), [&](const Line& line) {
                return (line.from == required && line.to == node.id) || (line.from == node.id && line.to == required);
            });
            if (!drawn) problems.push_back("no line joins " + Name(required) + " to " + Name(node.id));
        }
    }
    if (!tree.nodes.empty() && !root) problems.push_back("no node is open without prerequisites");
    for (const Line& line : tree.lines) {
        if (!ids.contains(line.from) || !ids.contains(line.to) || line.from == line.to)
            problems.push_back("the line from " + Name(line.from) + " to " + Name(line.to) + " does not join two nodes");
    }
    // Squared distances spare the root, and each pair is compared once. Centres 48 and 64 units
    // apart give 2304 + 4096 = 6400, exactly 80 squared, which is still far enough.
    for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
        for (std::size_t j = i + 1; j < tree.nodes.size(); ++j) {
            const engine::Vec2 d = tree.nodes[i].position - tree.nodes[j].position;
            if (d.x * d.x + d.y * d.y < kNodeSpacing * kNodeSpacing)
                problems.push_back(Name(tree.nodes[i].id) + " and " + Name(tree.nodes[j].id) + " overlap");
        }
    }

    // The cheapest chain of purchases that opens each node: its own cost plus the cheapest of its
    // prerequisites' (any one opens it), relaxed until nothing changes.
    constexpr int kUnreached = std::numeric_limits<int>::max();
    // With A costing 1 and no prerequisites, B costing 2 and requiring A, and C costing 3 and
    // requiring A or B, the totals are A 1, B 1 + 2 = 3 and C min(1, 3) + 3 = 4. If C is listed
    // first it is passed over in the first round and settled in the second, so the order in the
    // file does not matter.
    std::map<LevelUnlockID, int> cheapest;
    for (const Node& node : tree.nodes) cheapest[node.id] = kUnreached;
    for (bool changed = true; changed;) {
        changed = false;
        for (const Node& node : tree.nodes) {
            const int own = cost.contains(node.id) ? cost[node.id] : 0;
            int best = node.prerequisites.empty() ? 0 : kUnreached;
            for (LevelUnlockID required : node.prerequisites) {
                auto it = cheapest.find(required);
                if (it != cheapest.end() && it->second != kUnreached) best = std::min(best, it->second);
            }
            // No prerequisite has a total yet; a later round may supply one. Skipping also keeps
            // the largest int out of the sum below, which would overflow.
            if (best == kUnreached) continue;
            if (best + own < cheapest[node.id]) {
                cheapest[node.id] = best + own;
                changed = true;
            }
        }
    }
    // Two nodes that require nothing but each other stay unreached, as neither gets a first total.
    // A total equal to `points` is still within reach.
    for (const Node& node : tree.nodes) {
        const int needed = cheapest[node.id];
        if (needed == kUnreached) {
            problems.push_back(Name(node.id) + " cannot be reached from a node without prerequisites");
        } else if (needed > points) {
            problems.push_back(Name(node.id) + " needs " + std::to_string(needed) + " skill points, more than the " +
                               std::to_string(points) + " a level-" + std::to_string(kTunedForLevel) +
                               " hero has earned");
        }
    }
    return problems;
}

}  // namespace game
