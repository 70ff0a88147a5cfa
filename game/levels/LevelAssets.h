#pragma once
// Registers everything the run levels make by name: the enemy templates with their classes, the
// level templates, the backgrounds, the stop and end-chest templates, and the enemy look tables.
// Called once before the first scene loads (a second call registers the same again).
namespace game::LevelAssets {

void RegisterTemplates();

}  // namespace game::LevelAssets
