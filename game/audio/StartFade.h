#pragma once
// A volume fade as a timed sequence for the caller to run (music cross-fades): after a wait, the
// volume moves linearly from where it then is to the target over `duration` seconds of frame
// time; the source may be disabled at the end. A source destroyed meanwhile ends the fade.
#include "engine/audio/AudioSource.h"
#include "engine/core/Routine.h"

namespace game::ExtensionMethods {

engine::Routine StartFade(engine::AudioSource& audioSource, float duration, float targetVolume,
                          float waitUntilStart, bool disableOnDone = false);

}  // namespace game::ExtensionMethods
