#pragma once
// The road stops' part of the fight scene: the loot manager, and the camp view and the dialogue under the scene's view registry (the secret
// chest's overlay comes with the fight's interface). The fight scene's builder calls Build once its
// fight controller exists.
namespace game::FightStopViews {

void Build();

}  // namespace game::FightStopViews
