#pragma once
// What a view needs of the world map's HUD: out of the way while a view is open, back once the
// last one closes. The world scene's movement component (WorldMovement) answers it; scenes
// without one have no HUD to move.
#include "game/views/ViewType.h"

namespace game {

class HudMovement {
public:
    // Every HUD object hides except those that stay visible under `viewType`; with None all hide.
    virtual void HideGOWhileMoving(game::ViewType viewType) = 0;
    // Every HUD object that belongs to the area the map shows shows itself.
    virtual void ShowGOWhenDoneMoving() = 0;

protected:
    ~HudMovement() = default;
};

}  // namespace game
