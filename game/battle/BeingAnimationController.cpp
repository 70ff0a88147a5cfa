/*
 * Plays a figure's poses by state name on a single Animator. AddRigStates supplies the names, and
 * the pose methods look them up through PlayState or PlayAndWaitForAnim. The first just starts a
 * pose; the second also starts a countdown over the pose's length and then runs the caller's
 * callback. The countdown is independent of what the animator shows later, so attack loops keep
 * going when another pose cuts in.
 */
#include "game/battle/BeingAnimationController.h"

#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/render/Animator.h"

namespace game {

// The strings here are the contract with the Play methods below: a name changed on one side only
// leaves that pose without a state.
void BeingAnimationController::AddRigStates(engine::Animator& animator) {
    // Base layer: the first state added is where a figure starts.
    animator.AddState("Idle", 1.0f, true);
    animator.AddState("Run", 0.6f, true);
    animator.AddState("Attack Main Hand 2", 0.5f);
    animator.AddState("Attack Main Hand 3", 0.5f);
    animator.AddState("Attack Two Handed 2", 0.6f);
    animator.AddState("Cast 1", 0.8f);
    animator.AddState("Aim Bow", 0.4f, true);
    animator.AddState("Die", 0.7f);
    animator.AddState("Shield Ready", 1.0f, true);
    animator.AddState("Talk 3", 1.2f, true);
    animator.AddState("Idle Wide", 1.0f, true);
    animator.AddState("Idle Narrow", 1.0f, true);
    animator.AddState("Idle Relaxed", 1.4f, true);
    animator.AddState("Idle Swim", 0.8f, true);
    animator.AddState("Idle Straight", 1.0f, true);
    animator.AddState("Crouch", 0.5f);
    animator.AddState("Crouch Interact", 0.8f, true);
    animator.AddState("Default", 1.0f, true);
    animator.AddState("Hit", 0.3f);
    animator.AddState("Jump", 0.5f);
    animator.AddState("Move", 0.6f, true);
    animator.AddState("Look", 1.0f, true);
    // Reuses an aim layer the animator already has, so a second one is not added.
    const int aim = animator.GetLayerIndex(kAimLayer) >= 0 ? animator.GetLayerIndex(kAimLayer)
                                                           : animator.AddLayer(kAimLayer);
    animator.AddState("Rest", 1.0f, true, aim);
    animator.AddState("Shot Bow", 0.35f, false, aim);
}

void BeingAnimationController::Awake() {
    // An animator assigned beforehand is kept.
    if (!animator) animator = GetComponent<engine::Animator>();
}

void BeingAnimationController::PlayState(const char* state) {
    if (animator) animator->Play(state);
}

void BeingAnimationController::PlayAndWaitForAnim(const char* state, OnFinish onFinish) {
    if (!animator) return;
    animator->Play(state);
    if (!onFinish) return;
    // Read straight after Play, so it describes the new pose. Layer 0 is enough because the poses
    // that wait here are all added to the base layer.
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    if (!info.IsName(state)) {
        // A pose the figure lacks never plays: the animator's safety time-out still calls back.
        animator->OnComplete(state, std::move(onFinish));
        return;
    }
    // A length of 0.5 s at speed 2 waits 0.25 s, and speed -2 gives the same. Near speed 0 the
    // plain length is used, which avoids dividing by zero. The speed is read once, so a later
    // change does not alter a wait already running.
    const float rate = std::fabs(animator->speed);
    StartCoroutine(WaitForAnim(rate > 1e-3f ? info.length / rate : info.length, std::move(onFinish)));
}

// The callback is taken by value, so the coroutine owns it across frames. Because the test is <=,
// even a length of 0 waits one frame. With 0.5 s and frames of 0.25 s it waits at 0, 0.25 and 0.5,
// then calls back at 0.75.
engine::Routine BeingAnimationController::WaitForAnim(float seconds, OnFinish onFinish) {
    // Counted from the frame the pose began: a pose that takes over meanwhile (the idle of a new
    // engagement, a stun) does not hold the callback back.
    for (float counter = 0.0f; counter <= seconds; counter += engine::Time::deltaTime()) co_await engine::NextFrame();
    onFinish();
}

void BeingAnimationController::PlayIdleAnimation() {
    PlayState("Idle");
}
void BeingAnimationController::PlayRunAnitmation() {
    PlayState("Run");
}
void BeingAnimationController::PlayAttackAnimation(OnFinish onFinish) {
    PlayAndWaitForAnim("Attack Main Hand 2", std::move(onFinish));
}
void BeingAnimationController::PlayAttackAnimation3(OnFinish onFinish) {
    PlayAndWaitForAnim("Attack Main Hand 3", std::move(onFinish));
}
// The kick borrows the two-handed attack. Its 0.6 s make the callback come later than the 0.5 s of
// the two main-hand attacks.
void BeingAnimationController::PlayKickAnimation(OnFinish onFinish) {
    PlayAndWaitForAnim("Attack Two Handed 2", std::move(onFinish));
}
void BeingAnimationController::PlayCastAnimation(OnFinish onFinish) {
    PlayAndWaitForAnim("Cast 1", std::move(onFinish));
}
void BeingAnimationController::PlayRangedAttack(OnFinish onFinish) {
    PlayState("Shot Bow");
    // Runs inside this call, not after the shot's 0.35 s, so the caller must be ready for it
    // before it returns here.
    if (onFinish) onFinish();
}
void BeingAnimationController::PlayAimRangedAttack() {
    PlayState("Aim Bow");
}
void BeingAnimationController::PlayDeathAnimation() {
    // Takes no callback: Being::Die times the dust on its own.
    PlayState("Die");
}
void BeingAnimationController::PlaySheildAnimation() {
    PlayState("Shield Ready");
}
void BeingAnimationController::PlayTalkAnimation() {
    PlayState("Talk 3");
}
void BeingAnimationController::PlayIdleWide() {
    PlayState("Idle Wide");
}
void BeingAnimationController::PlayChargeAnimation() {
    // Shares its state with PlayIdleWide, so a change to that state shows in both.
    PlayState("Idle Wide");
}
void BeingAnimationController::PlayIdleNarrow() {
    PlayState("Idle Narrow");
}
void BeingAnimationController::PlayIdleRelaxedAnimation() {
    PlayState("Idle Relaxed");
}
void BeingAnimationController::PlayIdleSwim() {
    PlayState("Idle Swim");
}
void BeingAnimationController::PlayIdleStraight() {
    PlayState("Idle Straight");
}
void BeingAnimationController::PlayCrouchAnimation() {
    PlayState("Crouch");
}
void BeingAnimationController::PlayCrouchInteractAnimation() {
    PlayState("Crouch Interact");
}
void BeingAnimationController::PlayDefault() {
    PlayState("Default");
}
void BeingAnimationController::PlayHitAnimation() {
    PlayState("Hit");
}
void BeingAnimationController::SetAnimationSpeed(float speed) {
    // Waits started from now on are measured with the new speed.
    if (animator) animator->SetSpeed(speed);
}

}  // namespace game
