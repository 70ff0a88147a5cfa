#pragma once
// Small pieces every widget of the fight's interface is built from: rectangles placed by anchor,
// labels and images in the fight's look, translated texts and skill icons. Positions are in the
// parent's units (canvas units of 1280x720 on the HUD, world-canvas units over beings), y up.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/balancing/SkillID.h"

namespace engine {
class Button;
}
namespace game {
class Being;
}

namespace game::battleui {

// Names of painted copies: the prefix, RRGGBBAA, "/", the sprite painted.
inline constexpr std::string_view kTintedPrefix = "BattleUiTint/";

// Corners and edges of a parent a rectangle hangs from.
inline constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vec2 kLeft{0.0f, 0.5f};
inline constexpr engine::Vec2 kCenter{0.5f, 0.5f};
inline constexpr engine::Vec2 kRight{1.0f, 0.5f};
inline constexpr engine::Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vec2 kBottomRight{1.0f, 0.0f};

// A rectangle of `size` whose pivot sits `position` away from the anchor point of the parent;
// the pivot is the anchor point too unless given.
engine::RectTransform* Rect(engine::GameObject& parent, std::string name, engine::Vec2 size,
                            engine::Vec2 position = {}, engine::Vec2 anchor = kCenter);
engine::RectTransform* Rect(engine::GameObject& parent, std::string name, engine::Vec2 size,
                            engine::Vec2 position, engine::Vec2 anchor, engine::Vec2 pivot);

// A label that takes no pointer hits; single line unless `wrap`.
engine::Label* Text(engine::GameObject& parent, std::string name, engine::Vec2 size, engine::Vec2 position,
                    float fontSize, engine::Color color,
                    engine::Label::AlignH align = engine::Label::AlignH::Center, bool wrap = false);
// The name of a copy of `base` painted in `color`: drawn white it looks the same as `base` tinted,
// and the off-screen renderer copies it far faster than it tints.
std::string TintedSprite(std::string_view base, engine::Color color);
// Puts `base` on the image in `color`, through a painted copy when the colour is not white.
void SetTinted(engine::Image& image, std::string_view base, engine::Color color);

// An image that takes no pointer hits; flat colour when `sprite` is empty. A sprite in a colour
// other than white is a painted copy (SetTinted).
engine::Image* Picture(engine::GameObject& parent, std::string name, std::string_view sprite,
                       engine::Vec2 size, engine::Vec2 position = {},
                       engine::Color color = engine::Color::White());

// The key that presses a button, on a small cap at `position` under the parent.
engine::RectTransform* KeyCap(engine::GameObject& parent, std::string_view key, engine::Vec2 position);
// The cap astride the button's top left corner, so it keeps off the button's text.
void KeyCap(engine::Button& button, std::string_view key);

// A bar that only shows a value from 0 to 1: a rounded track and a fill growing from the left.
// It takes no pointer input.
engine::Slider* Bar(engine::GameObject& parent, std::string name, engine::Vec2 size, engine::Vec2 position,
                    engine::Color fill, engine::Color track, engine::Vec2 anchor = kCenter);
// value / max for a bar: empty for a maximum of 0 or less, never past full.
float BarFraction(float value, float max);

// The hero of the running fight: the battle engine's answer, else the fight's first battle
// character; null outside a fight.
Being* Hero();

// The translation of a key in the player's language.
std::string Tr(std::string_view key);
// A whole number as its decimal text, a float in the general format (5, 62.5).
std::string Number(int value);
std::string Number(float value);

// The icon of a skill, the one its pictures everywhere use.
engine::Sprite SkillSprite(SkillID id);
// The packaged picture of that name; logs "Failed to create sprite ..." and answers false when
// there is none, leaving the image as it was.
bool TrySetSprite(engine::Image& image, std::string_view name);

}  // namespace game::battleui
