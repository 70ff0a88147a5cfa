/*
 * Dresses one rig from the party's hero, renders it once and gives that same sprite to each
 * picture that still exists, so a change of equipment shows after another Init.
 */
#include "game/world/HeroFigure.h"

#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/RigAppearance.h"
#include "game/hero/RigPicture.h"

namespace game {

void HeroFigure::Init() {
    const Character& hero = Party::Instance().GetHeroCharacter();
    ExtensionMethods::SetCharacterAppearance(rig, hero);
    for (ItemSlot slot : {ItemSlot::Chest, ItemSlot::Helmet, ItemSlot::Legs, ItemSlot::Boots, ItemSlot::Gloves,
                          ItemSlot::Weapon, ItemSlot::Shield, ItemSlot::Cape}) {
        ExtensionMethods::EquipItemToCharacterViewer(rig, slot, hero.IsMale);
    }
    // Made after the slot loop, or the picture would lack the worn items.
    const engine::Sprite sprite = RigPicture::MakeSprite(rig);
    for (const auto& ref : pictures) {
        if (engine::Image* picture = ref.Get()) picture->SetSprite(sprite);
    }
}

}  // namespace game
