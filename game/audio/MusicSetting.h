#pragma once
// An ambience and the loudness it plays at.
#include "game/audio/MusicClipID.h"

namespace game {

struct MusicSetting {
    MusicSetting(MusicClipID id, float volume) : ID(id), Volume(volume) {}

    MusicClipID ID;
    float Volume;  // 0..1
};

}  // namespace game
