#pragma once
// The world HUD's own pictures, drawn in code: the red dot ("Hud/RedDot"), the smoke wall
// ("Hud/Smoke"), the mist of the hard-mode button ("Hud/Mist") and the bottom-right menu panel in
// its five sizes ("Button_Panel_Container_1" .. "_5", one button place each).
namespace game::HudSprites {

inline constexpr float kMenuSlot = 110.0f;
inline constexpr float kMenuPadding = 30.0f;
inline constexpr float kMenuHeight = 124.0f;

void Register();

}  // namespace game::HudSprites
