/*
 * Yoyo-tweens the object's own transform between its height at the time of the call and
 * `yMovement` above it, until KillMovement.
 */
#include "game/views/SimpleMovementUI.h"

#include "engine/tween/Tween.h"

namespace game {

void SimpleMovementUI::DoMovement() {
    engine::Transform& self = transform();
    engine::Tween::MoveY(self, self.position().y + yMovement, speed).SetLoops(-1, engine::LoopType::Yoyo);
}

void SimpleMovementUI::KillMovement() {
    engine::Tween::KillAll(transform());
}

}  // namespace game
