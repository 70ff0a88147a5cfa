/*
 * Reads the hero's start and the end chest's x out of each league level's JSON and keeps them by
 * level id. Load runs Parse on the files of 3000 to 3007 and skips a level that fails, so Find
 * gives nothing for it and one bad file does not keep the others out.
 */
#include "server/LeagueLevels.h"

#include <cmath>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "platform/common/OutsideJson.h"
#include "server/LeagueRules.h"

namespace server {

std::optional<LevelBounds> LeagueLevels::Parse(std::string_view json) {
    auto level = platform::ParseOutsideJson(json);
    if (!level || !level->is_object()) return std::nullopt;
    auto stops = level->find("StaticLocations");
    if (stops == level->end() || !stops->is_array()) return std::nullopt;
    for (const auto& stop : *stops) {
        if (!stop.is_object()) continue;
        auto name = stop.find("template");
        auto x = stop.find("x");
        // The first EndChest with a numeric x decides; entries without one are passed over.
        if (name != stop.end() && name->is_string() && *name == "EndChest" && x != stop.end() && x->is_number()) {
            const double chest = x->get<double>();
            // A chest at or left of x 0 leaves no track to run, so the level counts as unreadable.
            if (!std::isfinite(chest) || chest <= kHeroStartX) return std::nullopt;
            return LevelBounds{kHeroStartX, chest};
        }
    }
    return std::nullopt;
}

LeagueLevels LeagueLevels::Load() {
    LeagueLevels levels;
    for (int64_t id = league::kFirstLevel; id <= league::kLastLevel; ++id) {
        const std::string name = "levels/Level_" + std::to_string(id) + ".json";
        auto text = engine::Assets::TryLoadText(name);
        auto bounds = text ? Parse(*text) : std::nullopt;
        if (!bounds) {
            engine::Log::Error("League level " + std::to_string(id) + " has no readable end chest in " + name +
                               ": its races are refused");
            continue;
        }
        levels.levels_[id] = *bounds;
    }
    return levels;
}

std::optional<LevelBounds> LeagueLevels::Find(int64_t levelId) const {
    auto it = levels_.find(levelId);
    if (it == levels_.end()) return std::nullopt;
    return it->second;
}

}  // namespace server
