/*
 * Moves an audio source's volume to a target in a straight line over time, one step a frame, after
 * an optional wait. The source is tested again after each suspension, since it may be destroyed in
 * between.
 */
#include "game/audio/StartFade.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace game::ExtensionMethods {

namespace {

// Holds the source by handle: the routine may outlive it.
engine::Routine Fade(engine::Ref<engine::AudioSource> source, float duration, float targetVolume,
                     float waitUntilStart, bool disableOnDone) {
    co_await engine::WaitForSeconds(waitUntilStart);
    if (!source) co_return;
    // Read after the wait, so the fade starts from the volume at that moment.
    const float start = source->volume();
    float currentTime = 0.0f;
    while (currentTime < duration) {
        currentTime += engine::Time::deltaTime();
        // The clamp keeps the last step from passing the target: 0.61 of 0.6 seconds counts as 1.
        source->SetVolume(start + std::clamp(currentTime / duration, 0.0f, 1.0f) * (targetVolume - start));
        co_await engine::NextFrame();
        if (!source) co_return;
    }
    if (disableOnDone) source->SetEnabled(false);
}

}  // namespace

engine::Routine StartFade(engine::AudioSource& audioSource, float duration, float targetVolume,
                          float waitUntilStart, bool disableOnDone) {
    return Fade(engine::Ref<engine::AudioSource>(&audioSource), duration, targetVolume, waitUntilStart,
                disableOnDone);
}

}  // namespace game::ExtensionMethods
