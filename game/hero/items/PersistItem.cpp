/*
 * Turns items into plain records for saving and applies such records to items again. A record is
 * meant to be judged first: UnknownKind tells whether such an item can exist, DropUnknownBonuses
 * takes out single bad bonuses, and Validate refuses what loading could not handle. These checks
 * report problems as text, with an empty optional or list meaning none. LoadItem then copies the
 * stored fields, rebuilds the bonuses and lets the factories supply name and cost.
 */
#include "game/hero/items/PersistItem.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/Item.h"
#include "game/hero/items/ItemBonus.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/hero/items/SetItemsFactory.h"

namespace game {
namespace {

std::string Describe(int seed) {
    return "item " + std::to_string(seed) + ": ";
}

// None is a defined enum value, so EnumIsDefined alone would let it through. The numbers are
// printed raw because an undefined value has no name to show.
std::optional<std::string> UnknownCategoryOrRarity(int seed, ItemCategory category, ItemRarity rarity) {
    if (!engine::EnumIsDefined(category) || category == ItemCategory::None) {
        return Describe(seed) + "category " + std::to_string(static_cast<int>(category)) +
               " is no item category";
    }
    if (!engine::EnumIsDefined(rarity)) {
        return Describe(seed) + "rarity " + std::to_string(static_cast<int>(rarity)) + " is no rarity";
    }
    return std::nullopt;
}

// A level past the table (one that shrank) still loads: its values come from the nearest row.
std::optional<std::string> NegativeLevel(int seed, int level) {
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
    // Only kind and level are kept per bonus; LoadItem creates the bonus object again from these
    // two.
    for (const auto& bonus : item.itemBonuses) {
        itembonuses.emplace_back(bonus->GetItemBonusType(), bonus->GetItemBonusLevel());
    }
}

std::optional<std::string> PersistItem::UnknownKind() const {
    if (auto problem = UnknownCategoryOrRarity(Seed, ItemCategory, ItemRarity)) return problem;
    if (!engine::EnumIsDefined(ItemType)) {
        return Describe(Seed) + "weapon kind " + std::to_string(static_cast<int>(ItemType)) +
               " is no weapon kind";
    }
    // Set pieces are settled in this branch and skip the cape and weapon-kind rules below. While
    // the catalogue is empty no seed can be looked up, so the piece passes. The game:: prefix is
    // needed because the member of the same name hides the enum.
    if (ItemRarity == game::ItemRarity::Set) {
        // Pieces come from their catalogue; one that does not list the seed has nothing to give.
        if (!SetItemsFactory::GetNormalSetItems().empty() && !SetItemsFactory::GetSetItem(Seed, true)) {
            return Describe(Seed) + "no set piece has this seed";
        }
        return std::nullopt;
    }
    if (ItemCategory == game::ItemCategory::Cape) return Describe(Seed) + "a cape is no owned item";
    if (ItemCategory == game::ItemCategory::Weapon && ItemType == game::ItemType::Generic) {
        return Describe(Seed) + "a weapon without a kind";
    }
    return std::nullopt;
}

// Changes the record and returns one message per bonus taken out. The first bonus of a kind stays
// and later ones go: kinds A, B, A become A, B with one message.
std::vector<std::string> PersistItem::DropUnknownBonuses() {
    std::vector<std::string> dropped;
    std::set<game::ItemBonusType> kinds;
    std::erase_if(itembonuses, [&](const PersistItemBonus& bonus) {
        if (!engine::EnumIsDefined(bonus.type)) {
            dropped.push_back(Describe(Seed) + "bonus kind " + std::to_string(static_cast<int>(bonus.type)) +
                              " is no bonus kind");
            return true;
        }
        // A bonus level outside the value tables is brought into range when the item loads.
        if (!kinds.insert(bonus.type).second) {
            dropped.push_back(Describe(Seed) + "a second bonus of kind " + engine::EnumToString(bonus.type));
            return true;
        }
        return false;
    });
    return dropped;
}

// Leaves the record as it is and stops at the first problem. After DropUnknownBonuses the loop
// finds nothing more, so just the level can still fail.
std::optional<std::string> PersistItem::Validate() const {
    // What the drop pass takes out is refused here too: loading the item would throw half-way
    // through applying a record that did not come through that pass.
    std::set<game::ItemBonusType> kinds;
    for (const PersistItemBonus& bonus : itembonuses) {
        if (!engine::EnumIsDefined(bonus.type)) {
            return Describe(Seed) + "bonus kind " + std::to_string(static_cast<int>(bonus.type)) + " is no bonus kind";
        }
        if (!kinds.insert(bonus.type).second) {
            return Describe(Seed) + "a second bonus of kind " + engine::EnumToString(bonus.type);
        }
    }
    return NegativeLevel(Seed, ItemLevel);
}

std::shared_ptr<ItemBonus> PersistItem::GetItemBonusFromType(ItemBonusType type, const Item& item) {
    if (!engine::EnumIsDefined(type)) throw ItemRecordError("Did not find item bonus tpye");
    return ItemBonus::Create(type, item);
}

// The seed is not written, so the item must already carry the record's seed. Level, kind, rarity
// and category are set before the later steps because bonus creation, naming and pricing all take
// the item as their input.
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
        // A bonus saved at the item's own level is kept as created; a different level is applied
        // afterwards. With item level 5, a saved 7 upgrades the bonus to 7, while a saved 14 is
        // logged and becomes 10.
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
    // The list is replaced rather than extended, so loading into the same item twice does not
    // double its bonuses.
    item.itemBonuses = std::move(bonuses);
    // If the saved index no longer fits the list, the item gets a new name and index that differ
    // from this record. The cost is not stored either and is worked out again from the loaded
    // item.
    ItemsNameFactory::LoadNameForItem(item);
    ItemsFactory::SetCost(item);
}

// Armor, damage, bonuses and weapon kind are left out, since ItemsFactory derives them again from
// seed, level, category and rarity.
PersistStoreItem::PersistStoreItem(const Item& item)
    : Seed(item.Seed),
      ItemCategory(item.ItemCategory),
      ItemLevel(item.ItemLevel),
      IndexFileName(item.IndexNameFile),
      ItemRarity(item.ItemRarity) {}

std::optional<std::string> PersistStoreItem::UnknownKind() const {
    // An empty slot holds no offer, so its other fields are not judged.
    if (IsEmptySlot()) return std::nullopt;
    if (auto problem = UnknownCategoryOrRarity(Seed, ItemCategory, ItemRarity)) return problem;
    if (ItemCategory == game::ItemCategory::Cape) return Describe(Seed) + "a cape is on no offer";
    // Weapons outside sets need a model available at their level. IsInitialised is asked before
    // the list, so that an offer is not refused merely because the graphics are not loaded yet.
    if (ItemRarity != game::ItemRarity::Set && ItemCategory == game::ItemCategory::Weapon &&
        GraphicalItemsFactory::IsInitialised() && GraphicalItemsFactory::GetAvailableWeapons(ItemLevel).empty()) {
        return Describe(Seed) + "no weapon exists at item level " + std::to_string(ItemLevel);
    }
    return std::nullopt;
}

std::optional<std::string> PersistStoreItem::Validate() const {
    if (IsEmptySlot()) return std::nullopt;
    return NegativeLevel(Seed, ItemLevel);
}

}  // namespace game
