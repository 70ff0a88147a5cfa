#pragma once
// The fight's interface as one piece of the fight scene: the HUD and its world-space parts, the
// level-up panel over it, the floating numbers' world canvas and pool, the distance bar, the
// skill list, the tutorial and the secret chest's overlay, wired to each other and to the fight
// controller; and the answers the battle engine and the skills ask of the fight's interface
// (BattleInterface), which the fight scene installs. The start-up's fight scene builds it after
// the fight's own objects.
#include "engine/ui/Canvas.h"

namespace game {

class BattleInterface;
class BattleSkillDisplayUI;
class CharacterUI;
class DistanceBar;
class DmgNumberManager;
class HUD;
class SecretChestLocationAnimation;
class TutorialManager;

namespace BattleUIScene {

// Sort orders of the screen canvases (the message boxes and views are at 100).
inline constexpr int kHudOrder = 20;
inline constexpr int kPanelOrder = 40;
// Floating numbers draw over the beings' bars.
inline constexpr int kNumbersOrder = 1100;
// World units per canvas unit of the floating numbers.
inline constexpr float kNumbersScale = 0.05f;
inline constexpr int kPoolSize = 48;

struct Parts {
    engine::Canvas* hudCanvas = nullptr;
    engine::Canvas* panelCanvas = nullptr;
    engine::Canvas* hudWorldCanvas = nullptr;
    engine::Canvas* numbersCanvas = nullptr;
    HUD* hud = nullptr;
    CharacterUI* characterUI = nullptr;
    DmgNumberManager* dmgNumberManager = nullptr;
    DistanceBar* distanceBar = nullptr;
    BattleSkillDisplayUI* skillList = nullptr;
    TutorialManager* tutorial = nullptr;
    SecretChestLocationAnimation* secretChest = nullptr;
};

Parts Build();
// The battle engine's and the skills' questions to the interface, answered by the loaded scene's
// parts (whichever exist when asked).
BattleInterface& Interface();

}  // namespace BattleUIScene
}  // namespace game
