#pragma once
// The league's parts of the fight scene: the race's manager with its ghosts' parent and camera
// target, the waiting label, the error screen, the hero's trophy display, the HUD's scoreboard
// rows and the after-fight view. Built after the fight's HUD; every fight scene has them.
namespace engine {
class GameObject;
}

namespace game::PvPScene {

void Build(engine::GameObject& views);

}  // namespace game::PvPScene
