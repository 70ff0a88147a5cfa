#include "game/hero/RigAppearance.h"

#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/ItemsFactory.h"

namespace game::ExtensionMethods {
namespace {

void ShowItem(platform::CharacterRig& viewer, SlotCategory slot, const Item& item, bool isMale) {
    viewer.EquipPart(slot, item.GetPrePartName(isMale));
    viewer.SetPartColors(slot, item.colorPreset.Color1.ToColor(), item.colorPreset.Color2.ToColor(),
                         item.colorPreset.Color3.ToColor());
}

}  // namespace

void SetAppearance(platform::CharacterRig& viewer, bool isMale, engine::Color hairColor,
                   engine::Color skinColor, std::string_view eyes, std::string_view eyebrows,
                   std::string_view mouth, std::string_view nose) {
    viewer.SetBodyType(isMale ? platform::BodyType::Male : platform::BodyType::Female);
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
    if ((helmetEquipped || isPreviewingItem) && ShouldHairBeRemovedUnderHelmet(isMale, hairStyle)) {
        style = kHairUnderHelmet;
    }
    viewer.EquipPart(SlotCategory::Hair, style);
}

void SetHairApperance(platform::CharacterRig& viewer, const Character& bc) {
    SetHairApperance(viewer, bc.IsMale, bc.HairStyle, bc.equipment.HasItemInSlot(ItemSlot::Helmet), false);
}

void SetCharacterAppearance(platform::CharacterRig& viewer, const Character& bc) {
    SetAppearance(viewer, bc.IsMale, bc.HairColor, bc.SkinColor, bc.Eyes, bc.Eyebrows, bc.Mouth, bc.Nose);
    SetHairApperance(viewer, bc);
}

void EquipItemToCharacterViewer(platform::CharacterRig& viewer, ItemSlot itemSlot, bool isMale) {
    // Rings and the amulet map to the cape's rig slot; dressing them would hide the cape.
    if (itemSlot == ItemSlot::Ring1 || itemSlot == ItemSlot::Ring2 || itemSlot == ItemSlot::Amulet) return;
    const Character& hero = Party::Instance().GetHeroCharacter();
    const ItemPtr item = hero.equipment.GetEquippedItem(itemSlot);
    if (!item) {
        switch (itemSlot) {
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
            default:
                viewer.EquipPart(SlotCategory::Cape, "");
                break;
        }
        return;
    }
    ShowItem(viewer, ToSlotCategory(itemSlot), *item, isMale);
    if (item->ItemCategory == ItemCategory::Helmet) SetHairApperance(viewer, hero);
}

void PreviewItemOnCharacterViewer(platform::CharacterRig& viewer, const Item& item, bool isMale) {
    ShowItem(viewer, ToSlotCategory(item.ItemCategory), item, isMale);
    if (item.ItemCategory == ItemCategory::Helmet) {
        const Character& hero = Party::Instance().GetHeroCharacter();
        SetHairApperance(viewer, hero.IsMale, hero.HairStyle, hero.equipment.HasItemInSlot(ItemSlot::Helmet),
                         true);
    }
}

}  // namespace game::ExtensionMethods
