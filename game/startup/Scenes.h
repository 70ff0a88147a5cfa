#pragma once
// The game's four scenes, registered by name with the engine. "SplashScene" is the start-up with
// its loading label, terms panel, language picker and version error screen; "IntroScene" the
// character creation and the intro; the world and fight scenes hold the map and the fight.
namespace engine {
class GameObject;
}

namespace game {
struct SkillTreeData;
}

namespace game::Scenes {

// Registers the four scenes and connects the services the scenes hand over to one another.
// Call once before the first load (a second call only registers the builders again).
void RegisterAll();

void BuildSplashScene();
void BuildIntroScene();
void BuildWorldScene();
void BuildFightScene();

// Parts of the world and the fight scene (tests build scenes of their own from them): the scene
// singletons both hold, answering the views' object; and the hero's gear screens, which open in
// both (the inventory with its item panels, the skill tree, the set view and the view of a single
// item), with `skillTree` in place of the packaged tree when given.
engine::GameObject& AddWorldAndFightSingletons();
void AddGearViews(engine::GameObject& views, const SkillTreeData* skillTree = nullptr);

}  // namespace game::Scenes
