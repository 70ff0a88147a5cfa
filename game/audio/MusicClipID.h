#pragma once
// The looping ambiences of the world map. Each value name is a packaged clip: "Songs/" + name.
#include "engine/core/Enum.h"

namespace game {

// clang-format off
#define ASHROAD_MUSIC_CLIP_ID_LIST(X)                    \
    X(cave_ambience_loop, 0)                             \
    X(wind_cold_howling_haunted_loop, 1)                 \
    X(swamp_night_frogs_crickets_ducks_loop, 2)          \
    X(rain_light_hard_surface_loop, 3)                   \
    X(wind_general_gusty_high_loop, 4)                   \
    X(Vesperlund__forest_summer_roond, 5)                \
    X(Vesperlund_horror_mud_flats_oosterschelde_calm, 6) \
    X(crickets_chirping_night_ambience_loop, 7)          \
    X(heavenly_harp, 8)
// clang-format on
ASHROAD_ENUM(MusicClipID, int, ASHROAD_MUSIC_CLIP_ID_LIST)
#undef ASHROAD_MUSIC_CLIP_ID_LIST

}  // namespace game
