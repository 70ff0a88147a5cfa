/*
 * Thin wrappers over the translation, audio and clock singletons, in which a missing audio manager
 * means silence and a missing clock means the device's own time.
 */
#include "game/meta/MetaScreens.h"

#include "game/audio/AudioManager.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TimeHandler.h"

namespace game::MetaScreens {

std::string T(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

void Play(AudioClipID clip, float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(clip, volume);
}

void SetAlpha(engine::Graphic& graphic, float alpha) {
    engine::Color c = graphic.color();
    // The colour is a local copy, so the change reaches the graphic only through SetColor.
    c.a = alpha;
    graphic.SetColor(c);
}

engine::DateTime Now() {
    const TimeHandler* clock = TimeHandler::Instance();
    return clock ? clock->GetTimeNow(TimeSource::CachedServer, false) : engine::DateTime::Now();
}

}  // namespace game::MetaScreens
