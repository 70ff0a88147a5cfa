#pragma once
// The intro scene, made in code: the creation screen (dusk background, the dressed figure, the
// body-type buttons, three selectors with their arrows and counters, Done and a typed heading)
// and the intro (night-sky stage with the seven lords and the throne, the text with its
// backdrop, the skip hint, a tap surface over the whole screen and the black covers).
//
// The creation screen is a screen of the keyboard's focus ring: Tab moves over its buttons,
// Enter or Space presses one, and Left or Right step the selector whose arrow has the focus. In
// the intro Space, Enter or Escape is the tap.
namespace game {

class CharacterCreate;
class Intro;

namespace IntroSceneLayout {

// The camera's orthographic size: one world unit is one logical pixel.
inline constexpr float kOrthographicSize = 360.0f;

// Builds the scene into the scene being loaded.
void Build();

// The scene's controllers (null outside the intro scene).
CharacterCreate* Creation();
Intro* TheIntro();

}  // namespace IntroSceneLayout
}  // namespace game
