/*
 * Answers questions about one item from its stored fields: display text, sale price, sounds, set
 * armour and bonus totals. Most answers depend on the item alone, but the set armour lookup may
 * also read the hero's current equipment through Party, so its result can change as other pieces
 * are put on or taken off. Nothing here modifies the item.
 */
#include "game/hero/items/Item.h"

#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/ItemBonus.h"
#include "game/hero/items/ItemConversions.h"
#include "game/hero/items/ItemsFactory.h"

namespace game {

Item::~Item() = default;

std::string Item::ToString() const {
    return std::to_string(Seed) + " " + name + " " + PrefabPartName + " " +
           engine::EnumToString(ItemCategory);
}

std::string Item::GetPrePartName(bool isMale) const {
    return ExtensionMethods::GetPrePartName(PrefabPartName, ItemCategory, isMale);
}

// A fifth of Cost with the fraction dropped: a Cost of 14 gives 2.8 and sells for 2, and a Cost of
// 4 sells for 0.
int Item::GetSellValue() const {
    const float value = static_cast<float>(Cost) * 0.2f;
    return static_cast<int>(value);
}

AudioClipID Item::GetEquipSound() const {
    switch (ItemCategory) {
        case game::ItemCategory::Chest:
            // Chests turn heavy from level 3, legs only from level 5, so a level 3 chest and level
            // 3 legs sound different.
            return ItemLevel <= 2 ? AudioClipID::LightArmorEquip : AudioClipID::HeavyArmorEquip;
        case game::ItemCategory::Helmet:
            return AudioClipID::HelmetArmorEquip;
        case game::ItemCategory::Legs:
            return ItemLevel <= 4 ? AudioClipID::LightArmorEquip : AudioClipID::HeavyArmorEquip;
        case game::ItemCategory::Boots:
        case game::ItemCategory::Gloves:
            return AudioClipID::LightArmorEquip;
        case game::ItemCategory::Weapon:
            return AudioClipID::WeaponEquip;
        case game::ItemCategory::Shield:
            return AudioClipID::HeavyArmorEquip;
        case game::ItemCategory::Ring:
        case game::ItemCategory::Amulet:
            return AudioClipID::TrinketsEquip;
        default:
            return AudioClipID::LightArmorEquip;
    }
}

AudioClipID Item::GetDeEquipSound() const {
    switch (ItemCategory) {
        case game::ItemCategory::Chest:
        case game::ItemCategory::Helmet:
        case game::ItemCategory::Legs:
        case game::ItemCategory::Boots:
        case game::ItemCategory::Gloves:
        case game::ItemCategory::Shield:
            return AudioClipID::DequipArmor;
        case game::ItemCategory::Weapon:
            return AudioClipID::DeEquipWeapon;
        case game::ItemCategory::Ring:
        case game::ItemCategory::Amulet:
            return AudioClipID::TrinketsEquip;
        default:
            return AudioClipID::LightArmorEquip;
    }
}

// Extra armour from the set, on top of Armor. Passing -1 counts the pieces the hero wears; another
// value is used directly as the level increase.
int Item::GetSetArmor(int forceSetLevel) const {
    if (ItemRarity != game::ItemRarity::Set) return 0;
    int n = forceSetLevel;
    if (forceSetLevel == -1) {
        const CharacterEquipment& equipment = Party::Instance().GetHeroCharacter().equipment;
        if (!equipment.IsItemEquipped(this)) return 0;
        // The first piece adds nothing: with three worn, n is 2 and a level 5 item is rated as
        // level 7.
        n = equipment.GetNumberOfItemsInSet(SetType) - 1;
    }
    const int a = ItemsFactory::GetArmor(ItemLevel + n, ItemCategory, ItemRarity, Seed);
    return a <= 0 ? a : a - Armor;
}

// Returns the first match or null; the pointer is borrowed from itemBonuses.
const ItemBonus* Item::FindBonus(ItemBonusType itemBonusType) const {
    for (const auto& bonus : itemBonuses) {
        if (bonus->GetItemBonusType() == itemBonusType) return bonus.get();
    }
    return nullptr;
}

// Adds up duplicates of a type, set part included; 0 when none match.
float Item::GetBonusValue(ItemBonusType itemBonusType) const {
    float total = 0.0f;
    for (const auto& bonus : itemBonuses) {
        if (bonus->GetItemBonusType() == itemBonusType)
            total += bonus->GetValue() + bonus->GetSetValue(this, -1);
    }
    return total;
}

// Bonuses above the item's level weigh more, those below it less: levels 5 and 7 on a level 5 item
// give 2 + 0 + 2 = 4.
float Item::GetItemBonusCountForCost() const {
    float count = static_cast<float>(itemBonuses.size());
    for (const auto& bonus : itemBonuses) count += static_cast<float>(bonus->GetItemBonusLevel() - ItemLevel);
    return count;
}

}  // namespace game
