#pragma once
// The registry of the map's clickable places by location id, the story fights of each area, and
// the one road from anything on the map into a fight (OpenStartFightView).
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/balancing/LocationID.h"
#include "game/common/Singleton.h"
#include "game/common/WorldID.h"

namespace game {

class WorldClickable;

class LocationManager : public SceneSingleton<LocationManager> {
public:
    std::map<LocationID, engine::Ref<WorldClickable>> worldClickables;

    // The story fights of each area, first to last.
    static const std::vector<std::pair<WorldID, std::vector<LocationID>>>& FightWorldConverter();
    // The area a story fight (or its hard-mode copy) lies in; None for any other location.
    static WorldID AreaOfFight(LocationID locationId);

    // A location registered twice keeps its first clickable; the second is logged.
    void RegisterWorldClickable(LocationID locationId, WorldClickable& wc);
    WorldClickable* GetWorldClickable(LocationID locationId) const;

    // The road into a fight: the location becomes the next fight's; without a potion unlocked a
    // story fight starts at once, otherwise (and always for a PvP level) the pre-fight view opens.
    void OpenStartFightView(LocationID locationId);
};

}  // namespace game
