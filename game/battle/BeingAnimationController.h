#pragma once
// The poses of a rig figure (the hero, enemies, ghosts, figures at stops), named over the
// engine's animation states. The attack and cast poses call back once their length has passed
// since they began, also when another pose took over meanwhile; a pose the figure lacks calls
// back on the animator's safety time-out. So no attack loop waits forever.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

namespace game {

class BeingAnimationController : public engine::Component {
public:
    using OnFinish = std::function<void()>;

    // The state names and layers every rig figure's animator holds.
    static constexpr const char* kAimLayer = "Aim Layer";
    // Adds the states the game plays, with lengths in seconds, to a figure's animator.
    static void AddRigStates(engine::Animator& animator);

    void Awake() override;

    void PlayIdleAnimation();
    void PlayRunAnitmation();
    void PlayAttackAnimation(OnFinish onFinish);
    void PlayAttackAnimation3(OnFinish onFinish);
    void PlayKickAnimation(OnFinish onFinish);
    void PlayCastAnimation(OnFinish onFinish);
    // The bow shot; the callback, when given, runs at once.
    void PlayRangedAttack(OnFinish onFinish);
    void PlayAimRangedAttack();
    void PlayDeathAnimation();
    void PlaySheildAnimation();
    void PlayTalkAnimation();
    void PlayIdleWide();
    void PlayChargeAnimation();
    void PlayIdleNarrow();
    void PlayIdleRelaxedAnimation();
    void PlayIdleSwim();
    void PlayIdleStraight();
    void PlayCrouchAnimation();
    void PlayCrouchInteractAnimation();
    void PlayDefault();
    void PlayHitAnimation();
    void SetAnimationSpeed(float speed);

    engine::Animator* animator = nullptr;

private:
    void PlayState(const char* state);
    void PlayAndWaitForAnim(const char* state, OnFinish onFinish);
    engine::Routine WaitForAnim(float seconds, OnFinish onFinish);
};

}  // namespace game
