#pragma once
// The look of a character rig, drawn from its model: flat layered shapes per slot, back to front
// (cape, body, legs, boots, armor, gloves, face, hair, helmet, weapon, shield), each part in its
// slot's three colours and the body in the skin colour. Empty slots draw nothing.
#include "engine/render/Sprite.h"
#include "platform/rig/CharacterRig.h"

namespace game::RigPicture {

inline constexpr int kPictureSize = 192;

engine::Pixmap Paint(const platform::CharacterRig& rig, int size = kPictureSize);
engine::Sprite MakeSprite(const platform::CharacterRig& rig, int size = kPictureSize);

}  // namespace game::RigPicture
