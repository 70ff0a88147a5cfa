#pragma once
// The road stops' part of the fight scene: their answers from the fight's hero and potion slots,
// the loot manager, the camp view and the dialogue under the scene's view registry, and the secret chest's overlay on a
// canvas of its own. The fight scene's builder calls Build once its fight controller exists.
namespace game::FightStopViews {

// Sorting order of the secret chest's overlay: over the HUD, under the views.
inline constexpr int kOverlaySortingOrder = 95;

void Build();

}  // namespace game::FightStopViews
