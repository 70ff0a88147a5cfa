/*
 * Turns the JSON text of a level into a checked record, or into a list of everything wrong with
 * it. Parse reads the background first, then the three lists through ReadList, which gives each
 * entry its own reader and hands it to a small function for that kind of entry. Problems go into
 * the caller's list and reading continues past them. Only at the end does Parse compare the list's
 * length with its length at the start to decide whether the record may be used.
 */
#include "game/levels/LevelTemplate.h"

#include <algorithm>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Enum.h"
#include "game/levels/TemplateEntryReader.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Reads one object of the file, reporting wrong types, bad names and keys it does not know.
class EntryReader : public TemplateEntryReader {
public:
    using TemplateEntryReader::TemplateEntryReader;

    // Reads a list of enemy kinds. A missing key gives an empty list without a problem, so callers
    // that need one must check for it themselves. A bad item is reported and left out, and the
    // items after it are still read.
    std::vector<EnemyPrefab> Kinds(const std::string& key, bool allowNone) {
        std::vector<EnemyPrefab> kinds;
        const Json* value = Find(key, false);
        if (value == nullptr) return kinds;
        if (!value->is_array()) {
            Problem("\"" + key + "\" is no list");
            return kinds;
        }
        for (const Json& item : *value) {
            // An item that is no string is turned back into JSON text, so the problem can show it,
            // such as a bare 7.
            const std::string text = item.is_string() ? item.get<std::string>() : item.dump();
            const auto kind = item.is_string() ? engine::EnumParse<EnemyPrefab>(text) : std::nullopt;
            if (!kind || (*kind == EnemyPrefab::None && !allowNone)) {
                Problem("\"" + key + "\" names no enemy kind: " + text);
                continue;
            }
            kinds.push_back(*kind);
        }
        return kinds;
    }
};

template <class T>
void ReadList(const Json& root, const std::string& key, const std::string& prefix,
              std::vector<std::string>& problems, std::vector<T>& out,
              const std::function<T(EntryReader&, std::size_t)>& read) {
    // The key itself is required, though its list may be empty: [] passes here, while leaving the
    // key out is a problem.
    if (!root.contains(key)) {
        problems.push_back(prefix + " has no \"" + key + "\"");
        return;
    }
    const Json& list = root.at(key);
    if (!list.is_array()) {
        problems.push_back(prefix + " \"" + key + "\" is no list");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The label pins problems to one entry, such as "Level_1001 EnemyPositions[0]", counting
        // from zero as the file's list does.
        EntryReader reader(list[i], prefix + " " + key + "[" + std::to_string(i) + "]", problems);
        out.push_back(read(reader, i));
    }
}

// What a template's numbers may be: a road far longer than any level's, groups of a few enemies
// of modest levels, the stops' ranks, and heights near the road.
constexpr double kRoadEnd = 100000.0;
// Applies in both directions, so a fixed stop's y may lie from -100 to 100.
constexpr double kHeight = 100.0;
// Group length and total level start at 1 where they are read, while a rank may be 0.
constexpr int kMaxGroupLength = 10;
constexpr int kMaxTotalLevel = 10000;
constexpr int kMaxRank = 1000;

// The name (or a numbered default), road position and turn every group and slot has.
template <class T>
void ReadPlace(EntryReader& r, std::size_t index, const char* defaultName, T& entry) {
    // Default names count from one, so the entry at index 0 becomes "EnemyGroup (1)", whereas
    // problem labels count from zero.
    entry.name = r.Has("name") ? r.Text("name", false) : std::string(defaultName) + " (" + std::to_string(index + 1) + ")";
    // The position is given no default to fall back on, unlike the rotation, which is 0 when left
    // out.
    entry.x = r.Number("x", std::nullopt, 0.0, kRoadEnd);
    entry.rotation = r.Number("rotation", 0.0f, -360.0, 360.0);
}

template <class T>
void CheckRoadOrder(const std::vector<T>& entries, const std::string& prefix, const std::string& key,
                    std::vector<std::string>& problems) {
    for (std::size_t i = 1; i < entries.size(); ++i) {
        // Equal positions are a problem too: 14 then 30 passes, 14 then 14 does not. Comparing
        // neighbours is enough, because strict order between each pair orders the whole list.
        if (entries[i].x <= entries[i - 1].x) {
            problems.push_back(prefix + " " + key + "[" + std::to_string(i) + "] is not after the entry before it");
        }
    }
}

}  // namespace

const std::vector<std::string>& LevelTemplate::StaticTemplateNames() {
    // Built on the first call and kept, so the returned reference stays valid. A new fixed stop
    // must be added here, or Parse rejects its name.
    static const std::vector<std::string> names{"Camp", "EndChest", "RateLocation", "FinishGameLocation"};
    return names;
}

std::optional<LevelTemplate> LevelTemplate::Parse(std::string_view name, std::string_view json,
                                                  std::vector<std::string>& problems) {
    // The list may already hold problems of other levels. Remembering its length keeps those from
    // failing this one: three on entry and three at the end is a success.
    const std::size_t before = problems.size();
    const std::string prefix(name);
    // With exceptions turned off, broken text comes back as a discarded value, which the next line
    // tests, instead of throwing.
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.push_back(prefix + " is no readable JSON object");
        return std::nullopt;
    }

    LevelTemplate level;
    level.name = prefix;
    {
        EntryReader reader(root, prefix, problems);
        const std::string background = reader.Text("Background", true);
        if (auto value = engine::EnumParse<game::Background>(background)) {
            // On failure the record keeps its default background, which does no harm since the
            // problem reported makes Parse return nothing.
            level.Background = *value;
        } else if (!background.empty()) {
            reader.Problem("names no background: " + background);
        }
        // The lists are read below.
        for (const char* key : {"EnemyPositions", "LevelLocations", "StaticLocations"}) reader.Known(key);
    }

    ReadList<EnemyGroupTemplate>(root, "EnemyPositions", prefix, problems, level.EnemyPositions,
                                 [](EntryReader& r, std::size_t i) {
                                     EnemyGroupTemplate group;
                                     ReadPlace(r, i, "EnemyGroup", group);
                                     group.EligibleGroupLenghtMax = r.Whole("EligibleGroupLenghtMax", 1, kMaxGroupLength);
                                     group.MaxTotalLevel = r.Whole("MaxTotalLevel", 1, kMaxTotalLevel);
                                     // None is accepted among the forced and guaranteed enemies
                                     // but not in the pool below.
                                     group.forcedEnemies = r.Kinds("forcedEnemies", true);
                                     group.forcedPool = r.Kinds("forcedPool", false);
                                     group.guranteeEnemyFromPool = r.Kinds("guranteeEnemyFromPool", true);
                                     // A list holding just "None" is not empty, so it counts as
                                     // forced enemies and needs neither a pool nor the two
                                     // numbers.
                                     if (group.forcedEnemies.empty() && group.forcedPool.empty()) {
                                         r.Problem("has neither forcedEnemies nor forcedPool");
                                     }
                                     // A group drawn from its pool needs its size and its budget.
                                     if (group.forcedEnemies.empty()) {
                                         for (const char* key : {"EligibleGroupLenghtMax", "MaxTotalLevel"}) {
                                             // Asks whether the key is in the file and not what
                                             // number was read, so a missing key is told apart
                                             // from one with a bad value.
                                             if (!r.Has(key)) r.Problem(std::string("draws from its pool without \"") + key + "\"");
                                         }
                                     }
                                     return group;
                                 });
    ReadList<LevelLocationSlotTemplate>(root, "LevelLocations", prefix, problems, level.LevelLocations,
                                        [](EntryReader& r, std::size_t i) {
                                            LevelLocationSlotTemplate slot;
                                            ReadPlace(r, i, "LevelLocation", slot);
                                            slot.LevelLocationRank = r.Whole("LevelLocationRank", 0, kMaxRank);
                                            return slot;
                                        });
    ReadList<StaticLocationTemplate>(root, "StaticLocations", prefix, problems, level.StaticLocations,
                                     [](EntryReader& r, std::size_t) {
                                         StaticLocationTemplate stop;
                                         stop.templateName = r.Text("template", true);
                                         const auto& known = StaticTemplateNames();
                                         // An empty name is not looked up, so it does not also
                                         // raise the unknown-stop problem.
                                         if (!stop.templateName.empty() &&
                                             std::find(known.begin(), known.end(), stop.templateName) == known.end()) {
                                             r.Problem("names no fixed stop: " + stop.templateName);
                                         }
                                         // The fallback carries no number, so two unnamed camps on
                                         // one road are both called "Camp".
                                         stop.name = r.Has("name") ? r.Text("name", false) : stop.templateName;
                                         stop.x = r.Number("x", std::nullopt, 0.0, kRoadEnd);
                                         stop.y = r.Number("y", 0.0f, -kHeight, kHeight);
                                         stop.rotation = r.Number("rotation", 0.0f, -360.0, 360.0);
                                         return stop;
                                     });

    // Fixed stops are not checked for order, so they may be listed in any sequence.
    CheckRoadOrder(level.EnemyPositions, prefix, "EnemyPositions", problems);
    CheckRoadOrder(level.LevelLocations, prefix, "LevelLocations", problems);
    const auto chests = std::count_if(level.StaticLocations.begin(), level.StaticLocations.end(),
                                      [](const StaticLocationTemplate& s) { return s.templateName == "EndChest"; });
    // None and two fail alike.
    if (chests != 1) problems.push_back(prefix + " needs exactly one EndChest, has " + std::to_string(chests));

    // Decided after all checks have run, so the caller sees the whole list of problems at once and
    // never gets a partly valid record.
    if (problems.size() != before) return std::nullopt;
    return level;
}

}  // namespace game
