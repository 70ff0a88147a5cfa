/*
 * Keeps the chosen level, its outcome and the current area in static fields that survive a scene
 * change, and derives the look of a fight from them. SetData begins a level, SetDidBeatLevel
 * records how it ended and Reset clears the level, outcome and trophies. The picture name follows
 * the level number for league levels and the area otherwise, while the prefab and the dust colour
 * always follow the area.
 */
#include "game/startup/DataBetweenScenes.h"

#include <array>

namespace game {
namespace {

// Both ends are included, which gives exactly the eight indexes of LeaguePictures(): level 3002
// has index 2 and therefore shows level4name.
constexpr int kFirstLeagueLevel = 3000;
constexpr int kLastLeagueLevel = 3007;

const std::array<const std::string*, 8>& AreaPictures() {
    // Stores addresses, not copies, so a lookup reads the names as they are at that moment.
    static const std::array<const std::string*, 8> pictures = {
        &DataBetweenScenes::level1name, &DataBetweenScenes::level2name, &DataBetweenScenes::level3name,
        &DataBetweenScenes::level4name, &DataBetweenScenes::level5name, &DataBetweenScenes::level6name,
        &DataBetweenScenes::level7name, &DataBetweenScenes::level8name};
    return pictures;
}

// The third and fourth leagues show each other's area pictures; players know them that way.
const std::array<const std::string*, 8>& LeaguePictures() {
    static const std::array<const std::string*, 8> pictures = {
        &DataBetweenScenes::level1name, &DataBetweenScenes::level2name, &DataBetweenScenes::level4name,
        &DataBetweenScenes::level3name, &DataBetweenScenes::level5name, &DataBetweenScenes::level6name,
        &DataBetweenScenes::level7name, &DataBetweenScenes::level8name};
    return pictures;
}

// Shares its index with the dust colours below; a new area needs an entry in both, and a wider
// range in AreaIndex().
constexpr std::array<const char*, 8> kBackgroundPrefabs = {
    "Background_Forest",      "Background_Desert",      "Background_Swamp", "Background_Cliffs",
    "Background_StonyFields", "Background_DesertRuins", "Background_Snow",  "Background_AshCliffs"};

constexpr std::array<engine::Color32, 8> kDustColors = {
    engine::Color32{252, 178, 87, 90},   engine::Color32{185, 118, 80, 215},
    engine::Color32{90, 107, 66, 112},   engine::Color32{183, 154, 66, 193},
    engine::Color32{135, 85, 50, 190},   engine::Color32{203, 112, 62, 179},
    engine::Color32{201, 209, 184, 194}, engine::Color32{80, 83, 89, 192}};

// The area as an index into the tables, or -1 outside the eight areas.
int AreaIndex() {
    const int world = static_cast<int>(DataBetweenScenes::CurrentWorld);
    return world >= 0 && world < 8 ? world : -1;
}

}  // namespace

void DataBetweenScenes::SetData(int level) {
    Level = level;
    // Cleared so that the last level's win is not taken for this one's.
    DidBeatLevel = false;
}

void DataBetweenScenes::SetDidBeatLevel(bool didWin) {
    DidBeatLevel = didWin;
}

void DataBetweenScenes::Reset() {
    // CurrentWorld is not touched, so the area lookups still answer after a reset.
    Level = 0;
    DidBeatLevel = false;
    PvPTrophyResult = 0;
}

std::string DataBetweenScenes::GetBackground() {
    if (Level >= kFirstLeagueLevel && Level <= kLastLeagueLevel)
        return *LeaguePictures()[Level - kFirstLeagueLevel];
    if (const int area = AreaIndex(); area >= 0) return *AreaPictures()[area];
    return {};
}

std::string DataBetweenScenes::GetBackgroundPrefab() {
    const int area = AreaIndex();
    return area >= 0 ? kBackgroundPrefabs[area] : std::string();
}

engine::Color32 DataBetweenScenes::GetDustColor() {
    const int area = AreaIndex();
    return area >= 0 ? kDustColors[area] : engine::Color32{255, 255, 255, 255};
}

}  // namespace game
