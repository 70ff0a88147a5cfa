#pragma once
// What a shooter asks of one arrow launch: the callback for the end of its ranged-attack
// animation and the flags the arrow copies. Enemy arrows fly left at the hero by default.
#include <functional>
#include <utility>

#include "game/balancing/SkillID.h"

namespace game {

class LoadArrow {
public:
    LoadArrow() = default;
    explicit LoadArrow(std::function<void()> onDone) : OnDone(std::move(onDone)) {}

    // Called when the shooter's ranged-attack animation ends; may be empty.
    std::function<void()> OnDone;
    // Credited on the arrow's hit unless None.
    SkillID SkillAffecting = SkillID::None;
    bool CanHitEnemy = false;
    bool WillBypassPlayer = false;
    int DamageMultiplier = 1;
    bool WillPierceEnemy = false;
    bool IsGoingRigth = false;
    // A right-flying arrow that may hit enemies spares the one who shot it.
    bool AvoidHittingSelfIfCanHitEnemy = false;
};

}  // namespace game
