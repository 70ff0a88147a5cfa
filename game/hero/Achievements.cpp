/*
 * Builds an achievement's translated texts from the name of its id and pays its ruby reward.
 */
#include "game/hero/Achievements.h"

#include "engine/core/Format.h"
#include "game/audio/AudioManager.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Party.h"

namespace game {

std::string Achievement::GetHeader() const {
    return LocalizationManager::Instance().GetTranslation("Achievements." + engine::EnumToString(ID) + ".Header");
}

std::string Achievement::GetDescription() const {
    const std::string pattern =
        LocalizationManager::Instance().GetTranslation("Achievements." + engine::EnumToString(ID) + ".Description");
    return engine::Format(pattern, ExtensionMethods::ToCurrencyString(ProgressToReach));
}

void Achievement::CollectReward() {
    if (RewardCollected) return;
    // Set before the rubies are added, so a call that comes back to this record during the payment
    // returns at once instead of paying twice.
    RewardCollected = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AudioClipID::CollectRuby, 1.0f);
    Party::Instance().AddRuby(RubyReward, true);
}

}  // namespace game
