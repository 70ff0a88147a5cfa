#pragma once
// What a scene that shows items needs before its screens are built: the item cell templates the
// grids instantiate by name and the pictures of item containers.
namespace game::GearAssets {

// Once per template table; a second call does nothing.
void Register();

}  // namespace game::GearAssets
