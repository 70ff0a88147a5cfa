#pragma once
// The game's four scenes, registered by name with the engine. "SplashScene" is the start-up with
// its loading label, terms panel, language picker and version error screen; "IntroScene" the
// character creation and the intro; the world and fight scenes hold their scene singletons and
// show their name until their own content is built.
namespace game::Scenes {

// Registers the four scenes and connects the services the scenes hand over to one another.
// Call once before the first load (a second call only registers the builders again).
void RegisterAll();

void BuildSplashScene();
void BuildIntroScene();
void BuildWorldScene();
void BuildFightScene();

}  // namespace game::Scenes
