#include "game/hero/items/PersistItem.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "game/hero/items/Item.h"
#include "game/hero/items/ItemBonus.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"

namespace game {
namespace {

std::string Describe(int seed) {
    return "item " + std::to_string(seed) + ": ";
}

std::optional<std::string> CheckCommon(int seed, ItemCategory category, ItemRarity rarity, int level) {
    if (!engine::EnumIsDefined(category) || category == ItemCategory::None) {
        return Describe(seed) + "category " + std::to_string(static_cast<int>(category)) +
               " is no item category";
    }
    if (!engine::EnumIsDefined(rarity)) {
        return Describe(seed) + "rarity " + std::to_string(static_cast<int>(rarity)) + " is no rarity";
    }
    // A level past the table (one that shrank) still loads: its values come from the nearest row.
    if (level < 0) return Describe(seed) + "item level " + std::to_string(level) + " is below 0";
    return std::nullopt;
}

}  // namespace

PersistItem::PersistItem(const Item& item)
    : Seed(item.Seed),
      Armor(item.Armor),
      IndexNameFile(item.IndexNameFile),
      MinDamage(item.MinDamage),
      MaxDamage(item.MaxDamage),
      ItemLevel(item.ItemLevel),
      Color1(item.colorPreset.Color1),
      Color2(item.colorPreset.Color2),
      Color3(item.colorPreset.Color3),
      PrefabPartName(item.PrefabPartName),
      ItemCategory(item.ItemCategory),
      ItemType(item.ItemType),
      ItemRarity(item.ItemRarity) {
    for (const auto& bonus : item.itemBonuses) {
        itembonuses.emplace_back(bonus->GetItemBonusType(), bonus->GetItemBonusLevel());
    }
}

std::optional<std::string> PersistItem::Validate() const {
    if (auto problem = CheckCommon(Seed, ItemCategory, ItemRarity, ItemLevel)) return problem;
    if (!engine::EnumIsDefined(ItemType)) {
        return Describe(Seed) + "weapon kind " + std::to_string(static_cast<int>(ItemType)) +
               " is no weapon kind";
    }
    std::set<game::ItemBonusType> kinds;
    for (const PersistItemBonus& bonus : itembonuses) {
        if (!engine::EnumIsDefined(bonus.type)) return std::string("Did not find item bonus tpye");
        // A bonus level outside the value tables is brought into range when the item loads;
        // refusing it would throw the whole save away for one bonus.
        if (!kinds.insert(bonus.type).second) {
            return Describe(Seed) + "two bonuses of kind " + engine::EnumToString(bonus.type);
        }
    }
    return std::nullopt;
}

std::shared_ptr<ItemBonus> PersistItem::GetItemBonusFromType(ItemBonusType type, const Item& item) {
    if (!engine::EnumIsDefined(type)) throw ItemRecordError("Did not find item bonus tpye");
    return ItemBonus::Create(type, item);
}

void PersistItem::LoadItem(Item& item) const {
    item.Armor = Armor;
    item.SetIndexNameFile(IndexNameFile);
    item.MinDamage = MinDamage;
    item.MaxDamage = MaxDamage;
    item.ItemLevel = ItemLevel;
    item.SetItemType(ItemType);
    item.ItemRarity = ItemRarity;
    item.ItemCategory = ItemCategory;
    item.PrefabPartName = PrefabPartName;
    item.SetColorPreset(Color1, Color2, Color3);

    // Bonuses are rebuilt first into a list of their own, so a bad kind leaves the item's bonuses
    // untouched.
    std::vector<std::shared_ptr<ItemBonus>> bonuses;
    for (const PersistItemBonus& saved : itembonuses) {
        auto bonus = GetItemBonusFromType(saved.type, item);
        if (saved.ItemBonusLevel != ItemLevel) {
            int level = saved.ItemBonusLevel;
            if (level < 0 || level > ItemBonus::kMaxLevel) {
                engine::Log::Error(Describe(Seed) + "saved bonus level " + std::to_string(level) +
                                   " brought into 0 to 10");
                level = std::clamp(level, 0, ItemBonus::kMaxLevel);
            }
            bonus->UpgradeItemBonus(level);
        }
        bonuses.push_back(std::move(bonus));
    }
    item.itemBonuses = std::move(bonuses);
    ItemsNameFactory::LoadNameForItem(item);
    ItemsFactory::SetCost(item);
}

PersistStoreItem::PersistStoreItem(const Item& item)
    : Seed(item.Seed),
      ItemCategory(item.ItemCategory),
      ItemLevel(item.ItemLevel),
      IndexFileName(item.IndexNameFile),
      ItemRarity(item.ItemRarity) {}

std::optional<std::string> PersistStoreItem::Validate() const {
    if (Seed == 0 && ItemCategory == game::ItemCategory::None) return std::nullopt;
    return CheckCommon(Seed, ItemCategory, ItemRarity, ItemLevel);
}

}  // namespace game
