#pragma once
// The one number space of every level the hero can enter and the kinds of level (the world
// areas of the map are WorldID, in common/). The value names are data: translation keys
// ("LocationID.Fight_1_1"), analytics events, level template names and table cells use them, so
// they stay exactly as listed.
//
//   1001-1034  story fights, Fight_W_N = fight N of world area W
//   2000       the daily treasure level
//   3000-3007  the PvP league levels, one per league
//   4001-4034  hard-mode copies: 4000 + N copies story fight 1000 + N
//   5000-5003  obsidian levels, 6000-6003 their hard-mode copies
#include "engine/core/Enum.h"
#include "game/common/WorldID.h"

namespace game {

// clang-format off
#define ASHROAD_LOCATION_ID_LIST(X)                                                                     \
    X(None, 0)                                                                                          \
    X(Fight_1_1, 1001) X(Fight_1_2) X(Fight_1_3) X(Fight_2_1) X(Fight_2_2) X(Fight_2_3) X(Fight_2_4)    \
    X(Fight_2_5) X(Fight_3_1) X(Fight_3_2) X(Fight_3_3) X(Fight_3_4) X(Fight_4_1) X(Fight_4_2)          \
    X(Fight_4_3) X(Fight_5_1) X(Fight_5_2) X(Fight_5_3) X(Fight_5_4) X(Fight_5_5) X(Fight_6_1)          \
    X(Fight_6_2) X(Fight_6_3) X(Fight_6_4) X(Fight_6_5) X(Fight_7_1) X(Fight_7_2) X(Fight_7_3)          \
    X(Fight_7_4) X(Fight_7_5) X(Fight_8_1) X(Fight_8_2) X(Fight_8_3) X(Fight_8_4)                       \
    X(TreasureLevel, 2000)                                                                              \
    X(PvPLevel1, 3000) X(PvPLevel2) X(PvPLevel3) X(PvPLevel4) X(PvPLevel5) X(PvPLevel6) X(PvPLevel7)    \
    X(PvPLevel8)                                                                                        \
    X(Fight1Hard1, 4001) X(Fight2Hard1) X(Fight3Hard1) X(Fight4Hard1) X(Fight5Hard1) X(Fight6Hard1)     \
    X(Fight7Hard1) X(Fight8Hard1) X(Fight9Hard1) X(Fight10Hard1) X(Fight11Hard1) X(Fight12Hard1)        \
    X(Fight13Hard1) X(Fight14Hard1) X(Fight15Hard1) X(Fight16Hard1) X(Fight17Hard1) X(Fight18Hard1)     \
    X(Fight19Hard1) X(Fight20Hard1) X(Fight21Hard1) X(Fight22Hard1) X(Fight23Hard1) X(Fight24Hard1)     \
    X(Fight25Hard1) X(Fight26Hard1) X(Fight27Hard1) X(Fight28Hard1) X(Fight29Hard1) X(Fight30Hard1)     \
    X(Fight31Hard1) X(Fight32Hard1) X(Fight33Hard1) X(Fight34Hard1)                                     \
    X(ObsidianLevel1, 5000) X(ObsidianLevel2) X(ObsidianLevel3) X(ObsidianLevel4)                       \
    X(ObsidianLevel1Hard, 6000) X(ObsidianLevel2Hard) X(ObsidianLevel3Hard) X(ObsidianLevel4Hard)
// clang-format on
ASHROAD_ENUM(LocationID, int, ASHROAD_LOCATION_ID_LIST)
#undef ASHROAD_LOCATION_ID_LIST

// Story fights, obsidian levels and all hard-mode copies are Mission levels; only those are
// recorded as finished and only they follow the profile's hard-mode switch. No rule tests Dungeon.
#define ASHROAD_LEVEL_TYPE_LIST(X) X(Mission, 0) X(Treasure, 1) X(Dungeon, 2) X(PvP, 3)
ASHROAD_ENUM(LevelType, int, ASHROAD_LEVEL_TYPE_LIST)
#undef ASHROAD_LEVEL_TYPE_LIST

// What the rules read of a level: its real location and its type. The fight's Level is one.
struct LevelKind {
    // The real location: a hard-mode copy carries 4001-4034 or 6000-6003 although its template
    // is that of the normal level.
    LocationID locationdID = LocationID::None;
    LevelType levelType = LevelType::Mission;
};

}  // namespace game
