#pragma once
// The league levels as the server checks runs against them: each level's end-chest x, read from
// its file in the assets (levels/Level_<id>.json); the fight places the hero at x 0 on every level.
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

#include "server/LeagueStore.h"

namespace server {

class LeagueLevels {
public:
    static constexpr double kHeroStartX = 0.0;

    // Every league level whose file can be read; a level that cannot is logged and left out.
    static LeagueLevels Load();
    // One level file's bounds; nothing when it holds no end chest.
    static std::optional<LevelBounds> Parse(std::string_view json);

    std::optional<LevelBounds> Find(int64_t levelId) const;
    std::size_t Count() const { return levels_.size(); }
    void Set(int64_t levelId, LevelBounds bounds) { levels_[levelId] = bounds; }

private:
    std::map<int64_t, LevelBounds> levels_;
};

}  // namespace server
