/*
 * Works out how a fight looks (loading picture, background template and dust colour) from the
 * level and area held in the shared static fields, and sets or clears the fight's part of those
 * fields. The getters only read. The loading picture asks the level first and the area second; the
 * other two looks ask the area alone.
 */
#include "game/common/SceneHandOver.h"

#include <array>

namespace game {
namespace {

// League levels run without gaps, so the level minus 3000 is the index into the eight league
// pictures; raising the last level needs a longer table too.
constexpr int kFirstLeagueLevel = 3000;
constexpr int kLastLeagueLevel = 3007;

const std::array<const std::string*, 8>& AreaPictures() {
    static const std::array<const std::string*, 8> pictures = {
        &SceneHandOver::level1name, &SceneHandOver::level2name, &SceneHandOver::level3name,
        &SceneHandOver::level4name, &SceneHandOver::level5name, &SceneHandOver::level6name,
        &SceneHandOver::level7name, &SceneHandOver::level8name};
    return pictures;
}

// The third and fourth leagues show each other's area pictures; players know them that way.
const std::array<const std::string*, 8>& LeaguePictures() {
    static const std::array<const std::string*, 8> pictures = {
        &SceneHandOver::level1name, &SceneHandOver::level2name, &SceneHandOver::level4name,
        &SceneHandOver::level3name, &SceneHandOver::level5name, &SceneHandOver::level6name,
        &SceneHandOver::level7name, &SceneHandOver::level8name};
    return pictures;
}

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
    // The area's number is itself the index, so this one range test guards all lookups by area.
    const int world = static_cast<int>(SceneHandOver::CurrentWorld);
    return world >= 0 && world < 8 ? world : -1;
}

}  // namespace

void SceneHandOver::SetData(int level) {
    Level = level;
    // A win left from the previous fight must not count for the new one, so SetDidBeatLevel has to
    // come after SetData.
    DidBeatLevel = false;
}

void SceneHandOver::SetDidBeatLevel(bool didWin) {
    DidBeatLevel = didWin;
}

void SceneHandOver::Reset() {
    Level = 0;
    DidBeatLevel = false;
    PvPTrophyResult = 0;
}

std::string SceneHandOver::GetBackground() {
    // A league level wins over the area: 3002 gives index 2, "4 Cliff", whatever the map shows.
    if (Level >= kFirstLeagueLevel && Level <= kLastLeagueLevel)
        return *LeaguePictures()[Level - kFirstLeagueLevel];
    if (const int area = AreaIndex(); area >= 0) return *AreaPictures()[area];
    return {};
}

std::string SceneHandOver::GetBackgroundPrefab() {
    const int area = AreaIndex();
    return area >= 0 ? kBackgroundPrefabs[area] : std::string();
}

engine::Color32 SceneHandOver::GetDustColor() {
    const int area = AreaIndex();
    return area >= 0 ? kDustColors[area] : engine::Color32{255, 255, 255, 255};
}

}  // namespace game
