#pragma once
// Small shared steps of the meta progression's screens: a translated text, a sound of the scene,
// a graphic's alpha, and the game clock's now.
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/ui/Graphic.h"
#include "game/audio/AudioClipID.h"

namespace game::MetaScreens {

std::string T(std::string_view key);
// Plays through the scene's sound effects; nothing without them (a test's bare scene).
void Play(AudioClipID clip, float volume);
// Keeps the colour, changes its alpha.
void SetAlpha(engine::Graphic& graphic, float alpha);
// The game server's time in the device's standard offset (device time before it arrives).
engine::DateTime Now();

}  // namespace game::MetaScreens
