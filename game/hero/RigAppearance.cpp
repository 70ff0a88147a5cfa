/*
 * Turns a character's stored look and items into calls on a rig. SetCharacterAppearance lays the
 * base, with body, colours, face and hair, while the two item functions each change one equipment
 * slot. LookOf fills in whatever the character has not chosen before any of it reaches the rig.
 * Hair depends on the helmet, so both item paths set the hair again after showing one. Nothing is
 * stored here: worn items are read from the hero held by the Party singleton, and the result lives
 * in the rig.
 */
#include "game/hero/RigAppearance.h"

#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/ItemsFactory.h"

namespace game::ExtensionMethods {
namespace {

// Worn and previewed items both go through here, so an item tried on gets the same part name and
// three colours as when it is worn.
void ShowItem(platform::CharacterRig& viewer, SlotCategory slot, const Item& item, bool isMale) {
    viewer.EquipPart(slot, item.GetPrePartName(isMale));
    viewer.SetPartColors(slot, item.colorPreset.Color1.ToColor(), item.colorPreset.Color2.ToColor(),
                         item.colorPreset.Color3.ToColor());
}

// A look the hero never chose (a new hero before the character creation has set his looks: no
// colours, no face parts) is shown as the creation screen's first choice, not as a black figure.
struct ShownLook {
    // These are views into the Character's own strings or into literals, so use a look only while
    // that character lives and its strings are unchanged.
    std::string_view hairStyle, eyes, eyebrows, nose, mouth;
    engine::Color hairColor, skinColor;
};

// Each field falls back on its own: a woman who has chosen only her eyes keeps them and gets nose
// "07", mouth "04" and hair "13".
ShownLook LookOf(const Character& bc) {
    constexpr engine::Color kFirstHairColor{56.0f / 255.0f, 40.0f / 255.0f, 32.0f / 255.0f, 1.0f};
    constexpr engine::Color kFirstSkinColor{227.0f / 255.0f, 154.0f / 255.0f, 115.0f / 255.0f, 1.0f};
    // The first face preset of each body type: eyes, eyebrow, nose, mouth.
    const std::string_view face[4] = {"00", "00", bc.IsMale ? "00" : "07", bc.IsMale ? "00" : "04"};
    auto either = [](const std::string& chosen, std::string_view first) {
        return chosen.empty() ? first : std::string_view(chosen);
    };
    ShownLook look;
    look.hairStyle = either(bc.HairStyle, bc.IsMale ? "02" : "13");
    look.eyes = either(bc.Eyes, face[0]);
    look.eyebrows = either(bc.Eyebrows, face[1]);
    look.nose = either(bc.Nose, face[2]);
    look.mouth = either(bc.Mouth, face[3]);
    // Every chosen colour is opaque; an unset one is all zero.
    look.hairColor = bc.HairColor.a > 0.0f ? bc.HairColor : kFirstHairColor;
    look.skinColor = bc.SkinColor.a > 0.0f ? bc.SkinColor : kFirstSkinColor;
    return look;
}

}  // namespace

void SetAppearance(platform::CharacterRig& viewer, bool isMale, engine::Color hairColor,
                   engine::Color skinColor, std::string_view eyes, std::string_view eyebrows,
                   std::string_view mouth, std::string_view nose) {
    viewer.SetBodyType(isMale ? platform::BodyType::Male : platform::BodyType::Female);
    // This only tints the hair. The hair part depends on the helmet and is left to
    // SetHairApperance.
    viewer.SetPartColors(SlotCategory::Hair, hairColor, hairColor, hairColor);
    viewer.SetSkinColor(skinColor);
    viewer.EquipPart(SlotCategory::Eyebrow, eyebrows);
    viewer.EquipPart(SlotCategory::Eyes, eyes);
    viewer.EquipPart(SlotCategory::Mouth, mouth);
    viewer.EquipPart(SlotCategory::Nose, nose);
    viewer.EquipPart(SlotCategory::SkinDetails, "");
    viewer.SetPartColors(SlotCategory::Mouth, skinColor, skinColor, skinColor);
}

bool ShouldHairBeRemovedUnderHelmet(bool isMale, std::string_view name) {
    if (isMale) return name == "25" || name == "Oriental 00" || name == "Oriental 09";
    return name == "13" || name == "Oriental 05";
}

void SetHairApperance(platform::CharacterRig& viewer, bool isMale, std::string_view hairStyle,
                      bool helmetEquipped, bool isPreviewingItem) {
    std::string_view style = hairStyle;
    // Either flag is enough. With a helmet, a man's "25" becomes "00", while a woman's "25" stays
    // because the lists differ by sex.
    if ((helmetEquipped || isPreviewingItem) && ShouldHairBeRemovedUnderHelmet(isMale, hairStyle)) {
        style = kHairUnderHelmet;
    }
    viewer.EquipPart(SlotCategory::Hair, style);
}

void SetHairApperance(platform::CharacterRig& viewer, const Character& bc) {
    // The fallback style is resolved before the helmet test, so it can be hidden too: a new woman
    // wearing a helmet goes from an empty style to "13" and then to "00".
    SetHairApperance(viewer, bc.IsMale, LookOf(bc).hairStyle, bc.equipment.HasItemInSlot(ItemSlot::Helmet), false);
}

void SetCharacterAppearance(platform::CharacterRig& viewer, const Character& bc) {
    const ShownLook look = LookOf(bc);
    SetAppearance(viewer, bc.IsMale, look.hairColor, look.skinColor, look.eyes, look.eyebrows, look.mouth, look.nose);
    SetHairApperance(viewer, bc);
}

void EquipItemToCharacterViewer(platform::CharacterRig& viewer, ItemSlot itemSlot, bool isMale) {
    // Rings and the amulet map to the cape's rig slot; dressing them would hide the cape.
    if (itemSlot == ItemSlot::Ring1 || itemSlot == ItemSlot::Ring2 || itemSlot == ItemSlot::Amulet) return;
    // The items come from the party's hero whatever figure the rig shows; isMale only selects the
    // part variant or the naked default.
    const Character& hero = Party::Instance().GetHeroCharacter();
    const ItemPtr item = hero.equipment.GetEquippedItem(itemSlot);
    if (!item) {
        switch (itemSlot) {
            // Chest and legs get clothes when empty, except that a man's chest stays bare. The
            // other slots are simply emptied.
            case ItemSlot::Chest:
                viewer.EquipPart(SlotCategory::Armor, isMale ? "" : ItemsFactory::DefaultChestIfNaked);
                break;
            case ItemSlot::Legs:
                viewer.EquipPart(SlotCategory::Pants, isMale ? ItemsFactory::DefaultPantsIfNaked
                                                             : ItemsFactory::DefaultFemalePantsIfNaked);
                break;
            case ItemSlot::Helmet:
                viewer.EquipPart(SlotCategory::Helmet, "");
                break;
            case ItemSlot::Boots:
                viewer.EquipPart(SlotCategory::Boots, "");
                break;
            case ItemSlot::Gloves:
                viewer.EquipPart(SlotCategory::Gloves, "");
                break;
            case ItemSlot::Weapon:
                viewer.EquipPart(SlotCategory::MainHand, "");
                break;
            case ItemSlot::Shield:
                viewer.EquipPart(SlotCategory::OffHand, "");
                break;
            // With rings and the amulet turned away above, the slots not listed here end up at the
            // cape.
            default:
                viewer.EquipPart(SlotCategory::Cape, "");
                break;
        }
        return;
    }
    ShowItem(viewer, ToSlotCategory(itemSlot), *item, isMale);
    // The helmet may hide the hero's style, so the hair is chosen again from his equipment.
    if (item->ItemCategory == ItemCategory::Helmet) SetHairApperance(viewer, hero);
}

void PreviewItemOnCharacterViewer(platform::CharacterRig& viewer, const Item& item, bool isMale) {
    ShowItem(viewer, ToSlotCategory(item.ItemCategory), item, isMale);
    if (item.ItemCategory == ItemCategory::Helmet) {
        const Character& hero = Party::Instance().GetHeroCharacter();
        // The equipment does not know about a previewed helmet, so the last argument reports it.
        // Hair style and sex come from the hero, not from isMale.
        SetHairApperance(viewer, hero.IsMale, LookOf(hero).hairStyle, hero.equipment.HasItemInSlot(ItemSlot::Helmet),
                         true);
    }
}

}  // namespace game::ExtensionMethods
