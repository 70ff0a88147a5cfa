#include "game/views/AdButton.h"

#include "engine/core/GameObject.h"
#include "game/common/TextExtensions.h"

namespace game {

void AdButton::Show(std::string_view reward) {
    if (rewardLabel != nullptr && !reward.empty()) ExtensionMethods::SetTranslatedText(*rewardLabel, reward);
    if (!restKnown) {
        restY = transform().localPosition().y;
        restKnown = true;
    }
    bob.Kill();
    engine::Vec3 at = transform().localPosition();
    at.y = restY;
    transform().SetLocalPosition(at);
    gameObject().SetActive(true);
    bob = engine::Tween::LocalMoveY(transform(), restY + kBobHeight, kBobSeconds)
              .SetEase(engine::Ease::InOutSine)
              .SetLoops(-1, engine::LoopType::Yoyo);
}

void AdButton::Hide() {
    bob.Kill();
    gameObject().SetActive(false);
}

}  // namespace game
