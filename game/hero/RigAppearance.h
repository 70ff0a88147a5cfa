#pragma once
// Dressing a character rig: body and face from a look, hair that disappears under some helmets,
// the hero's worn items with their colours, an item preview and the clothes of a naked figure.
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "game/hero/items/Item.h"
#include "game/hero/items/ItemConversions.h"
#include "platform/rig/CharacterRig.h"

namespace game {

class Character;

namespace ExtensionMethods {

// The hair part shown instead of a style hidden under a helmet.
inline constexpr std::string_view kHairUnderHelmet = "00";

// Body type, hair colour, skin, face parts (skin details emptied) and the mouth in skin colour.
void SetAppearance(platform::CharacterRig& viewer, bool isMale, engine::Color hairColor,
                   engine::Color skinColor, std::string_view eyes, std::string_view eyebrows,
                   std::string_view mouth, std::string_view nose);
void SetHairApperance(platform::CharacterRig& viewer, bool isMale, std::string_view hairStyle,
                      bool helmetEquipped, bool isPreviewingItem = false);
// The character's hair, hidden styles replaced while he wears a helmet.
void SetHairApperance(platform::CharacterRig& viewer, const Character& bc);
// Male "25", "Oriental 00" and "Oriental 09"; female "13" and "Oriental 05" (exact match).
bool ShouldHairBeRemovedUnderHelmet(bool isMale, std::string_view name);
void SetCharacterAppearance(platform::CharacterRig& viewer, const Character& bc);
// A PvP opponent's look (`apperance` with isMale, HairStyle, HairColor, skinColor, eye, eyeBrow,
// mouth, nose); its hidden hair styles are always replaced, as under a helmet.
template <class Opponent>
void SetCharacterAppearance(platform::CharacterRig& viewer, const Opponent& pvpOpp) {
    const auto& look = pvpOpp.apperance;
    SetAppearance(viewer, look.isMale, look.HairColor, look.skinColor, look.eye, look.eyeBrow, look.mouth,
                  look.nose);
    SetHairApperance(viewer, look.isMale, look.HairStyle, true, false);
}
// Shows the hero's item of the slot, or the naked default. Rings and the amulet have no part on
// the rig and leave it as it is.
void EquipItemToCharacterViewer(platform::CharacterRig& viewer, ItemSlot itemSlot, bool isMale);
// Shows one item on the rig; a helmet hides hidden hair styles even when none is worn.
void PreviewItemOnCharacterViewer(platform::CharacterRig& viewer, const Item& item, bool isMale);

}  // namespace ExtensionMethods
}  // namespace game
