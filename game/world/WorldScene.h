#pragma once
// Builds the world scene from the map's data: the eight areas (each a world-space canvas the camera
// jumps to, with its backdrop, locations, decorations, arrows and the hero), the treasure sign, the
// hard-mode mist, the HUD, the road's views and the fade, and the start routine. The map and the
// HUD are the keyboard's screen while no view is open; Left and Right press the area's arrows.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game::WorldScene {

// Everything but the scene's camera and its view registry, which the caller made (`views` is the
// registry's object on `viewsCanvas`).
void Build(engine::GameObject& views, engine::Canvas& viewsCanvas);

// The fight scene's share of the road: the pre-fight view (for a retry) and the loading view.
void AddFightSceneViews(engine::GameObject& views, engine::Canvas& viewsCanvas);

}  // namespace game::WorldScene
