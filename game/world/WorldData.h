#pragma once
// The world map as data ("templates/world.json"): the eight areas with their place in the world
// and their drawn backdrop, the fight locations on them, the decorations that vanish once a fight
// is won, the arrows between areas, the spots of the treasure sign and of the world-gold advert,
// and the landscape objects that sound when tapped.
//
// Positions inside an area are canvas units of the 1280x720 screen the area fills, measured from
// its centre, y up; an area's own place is in world units. The scene is built from this data once
// per world start (WorldScene), and the checker (WorldDataCheck) holds the data to its rules.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/meta/LoreClickableManager.h"
#include "engine/core/Math.h"
#include "game/audio/AudioClipID.h"
#include "game/balancing/LocationID.h"
#include "game/common/WorldID.h"
#include "game/world/FloatingIconType.h"

namespace game {

struct WorldAreaData {
    WorldID id = WorldID::None;
    // The centre of the area in the world; the camera jumps there.
    engine::Vec2 position;
    // The drawn backdrop ("1 Forest" .. "8 Dark-Ash-Cliffs").
    std::string backdrop;
    // Where the hero figure stands.
    engine::Vec2 hero;
};

struct WorldLocationData {
    LocationID id = LocationID::None;
    WorldID area = WorldID::None;
    engine::Vec2 position;
    engine::Vec2 size{150.0f, 120.0f};
    // The picture's base name: "<sprite>_Red" while it can be played, "<sprite>_Grey" otherwise.
    std::string sprite;
    std::vector<LocationID> lockingLocations;
    bool requireOne = false;
    FloatingIconType icon = FloatingIconType::None;
    // The name plate's centre, from the location's centre.
    engine::Vec2 plate{0.0f, -82.0f};
};

// A scenery object of a lore secret; `banner` is the picture shown beside it once solved (the
// mountain top's), empty for none.
struct WorldLoreData {
    WorldID area = WorldID::None;
    LoreClickableLocation location = LoreClickableLocation::None;
    engine::Vec2 position;
    engine::Vec2 size{110.0f, 110.0f};
    std::string sprite;
    std::string banner;
};

struct WorldRemovableData {
    WorldID area = WorldID::None;
    engine::Vec2 position;
    engine::Vec2 size{120.0f, 90.0f};
    std::string sprite;
    // Won once, the decoration is gone (the normal-mode location, as written).
    LocationID location = LocationID::None;
};

struct WorldArrowData {
    WorldID area = WorldID::None;
    WorldID target = WorldID::None;
    LocationID requirement = LocationID::None;
    engine::Vec2 position;
};

struct WorldSoundData {
    WorldID area = WorldID::None;
    engine::Vec2 position;
    engine::Vec2 size{110.0f, 110.0f};
    // The drawn landscape object that sounds.
    std::string sprite;
    std::vector<AudioClipID> sounds;
};

struct WorldSpots {
    WorldID area = WorldID::None;
    std::vector<engine::Vec2> spots;
};

struct WorldData {
    static constexpr const char* kFile = "templates/world.json";
    // Canvas units of an area per world unit: the map's camera shows 10 units of height on the
    // 720 units of the screen.
    static constexpr float kPixelsPerUnit = 72.0f;
    static constexpr float kCameraSize = 5.0f;

    std::vector<WorldAreaData> areas;
    std::vector<WorldLocationData> locations;
    std::vector<WorldRemovableData> removables;
    std::vector<WorldArrowData> arrows;
    std::vector<WorldSoundData> sounds;
    std::vector<WorldLoreData> lore;
    std::vector<WorldSpots> treasureSpots;
    std::vector<WorldSpots> advertSpots;

    // Reads the data; a malformed entry is named in `problems` and left out, the rest stays.
    static std::optional<WorldData> Parse(std::string_view json, std::vector<std::string>& problems);
    // The packaged data, read once (its problems logged); empty when the file is missing.
    static const WorldData& Get();
    // Reads the packaged file again (tests that change the asset root).
    static void Reload();

    const WorldAreaData* FindArea(WorldID id) const;
    const WorldLocationData* FindLocation(LocationID id) const;
    // The area's spots in world units (the area's place plus each spot); empty for a missing list.
    std::vector<engine::Vec3> WorldSpotsOf(const std::vector<WorldSpots>& lists, WorldID area) const;
};

}  // namespace game
