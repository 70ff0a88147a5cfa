/*
 * Shows and hides an offer button and runs its bob. Showing and hiding both go through StopBob
 * first, which puts the moving part back at restY, so the next Show measures its rest height from
 * a still object. isShowing holds the owner's wish apart from the object's active state, which
 * lets a travelling map hide the button and later bring it back.
 */
#include "game/views/AdButton.h"

#include "engine/core/GameObject.h"
#include "game/common/TextExtensions.h"
#include "game/views/ViewManagerWorld.h"

namespace game {

engine::Transform* AdButton::BobTarget() {
    if (engine::GameObject* part = alternativeTweenTarget.Get()) return &part->transform();
    return &transform();
}

void AdButton::StopBob() {
    // Back to rest before anything else moves, so repeated shows neither stack nor creep.
    engine::Transform* target = BobTarget();
    if (target) {
        engine::Tween::KillAll(*target);
        if (!resting) {
            engine::Vec3 at = target->localPosition();
            at.y = restY;
            target->SetLocalPosition(at);
        }
    }
    bob.Kill();
    resting = true;
}

void AdButton::Show(engine::Vec3 position) {
    // Stopped before the move: if the button itself bobs, the StopBob inside Show() would
    // otherwise write the old restY over the new height, say 100 over 250.
    StopBob();
    transform().SetLocalPosition(position);
    Show();
}

void AdButton::Show() {
    StopBob();
    gameObject().SetActive(true);
    isShowing = true;
    SetButton();
    engine::Transform* target = BobTarget();
    if (!target) return;
    restY = target->localPosition().y;
    resting = false;
    const bool world = alternativeTweenTarget.Get() != nullptr;
    // With restY 100, a button that bobs itself swings between 100 and 108.
    bob = engine::Tween::LocalMoveY(*target, restY + (world ? kWorldBobHeight : kBobHeight),
                                    world ? kWorldBobSeconds : kBobSeconds)
              .SetLoops(-1, engine::LoopType::Yoyo);
}

void AdButton::SetButton() {
    if (!rewardLabel) return;
    ExtensionMethods::SetTranslatedText(*rewardLabel, ExtensionMethods::ToCurrencyString(goldReward ? goldReward() : 0));
}

void AdButton::Hide() {
    StopBob();
    gameObject().SetActive(false);
    isShowing = false;
}

void AdButton::HideWhileMoving() {
    StopBob();
    gameObject().SetActive(false);
}

void AdButton::ShowIfShouldBeVisible(int) {
    if (!isShowing) return;
    if (positionForAdButton) {
        Show(positionForAdButton());
    } else {
        Show();
    }
}

void AdButton::OnTap() {
    const ViewManagerWorld* views = ViewManagerWorld::Instance();
    // Without a view manager the tap still goes through.
    if (views && views->AnyViewActive()) return;
    if (pressAdsButton) pressAdsButton();
}

void AdButton::OnDestroy() { bob.Kill(); }

}  // namespace game
