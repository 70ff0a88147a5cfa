/*
 * Builds items from level, category, rarity and seed, using one balancing row per item level.
 * LoadBalancing must run first; GetRow then serves the rows to the armor, damage, bonus and cost
 * steps, which fall back to zero values when none are loaded. The public ways to create an item
 * differ in how they treat seed, level and name, then meet in Build, which calls SetItemData.
 * There the price comes last, because it reads the armor, damage and bonuses set before it. Random
 * draws take their seed from the item, so saved items can be rebuilt from a few numbers.
 */
#include "game/hero/items/ItemsFactory.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/common/ExtensionMethods.h"
#include "game/common/HelperMethods.h"
#include "game/common/ProcessReset.h"
#include "game/common/RandomHelper.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/hero/items/ItemBonus.h"
#include "game/hero/items/ItemConversions.h"
#include "game/hero/items/ItemSeedController.h"
#include "game/hero/items/ItemsNameFactory.h"
#include "game/hero/items/PersistItem.h"

namespace game {
namespace {

// The variable exists for its initialiser, which registers the reset while the program starts;
// nothing reads its value.
[[maybe_unused]] const bool kProcessReset =
    ProcessReset::Register("ItemsFactory", [] { ItemsFactory::ResetForTests(); });

// A seeded pick that leaves the pool. A pick seeded with 0 would be unseeded and an item of seed
// 0 could not be rebuilt the same, so 0 is seeded like every other value.
template <class T>
T PickAndRemove(std::vector<T>& pool, int seed) {
    if (seed != 0) return ExtensionMethods::GetRandomFromListRemoveUsed(pool, seed);
    // The pick is copied out first and its first equal entry erased after, so the pool must not be
    // empty. Both callers loop only while entries are left.
    T picked = ExtensionMethods::GetRandomFromList(pool, seed);
    pool.erase(std::find(pool.begin(), pool.end(), picked));
    return picked;
}

// Adds a bonus of a kind the item lacks, or raises the one it has while it is below level 10.
// Answers whether the roll is spent.
template <class Make>
bool AddOrUpgrade(Item& item, ItemBonusType kind, Make make) {
    // An item holds one bonus per kind, so the kind is looked up before anything is made. make
    // runs only when the kind is missing.
    auto existing = std::find_if(item.itemBonuses.begin(), item.itemBonuses.end(),
                                 [&](const auto& bonus) { return bonus->GetItemBonusType() == kind; });
    if (existing == item.itemBonuses.end()) {
        item.itemBonuses.push_back(make());
        return true;
    }
    if ((*existing)->GetItemBonusLevel() <= ItemBonus::kMaxLevel - 1) {
        (*existing)->UpgradeItemBonus();
        return true;
    }
    // The bonus is already at its top level and the roll is not spent; the caller goes on with
    // another kind.
    return false;
}

// An empty list gives 0, because max_element would return the end, which must not be read.
int Largest(const std::vector<int>& list) {
    return list.empty() ? 0 : *std::max_element(list.begin(), list.end());
}

double Mean(const std::vector<int>& list) {
    if (list.empty()) return 0.0;
    // The start value 0LL makes the sum 64 bits wide, and dividing as double keeps the fraction: 2
    // and 3 give 2.5.
    return static_cast<double>(std::accumulate(list.begin(), list.end(), 0LL)) /
           static_cast<double>(list.size());
}

// int x float constant in single precision, then truncated.
int TimesF(int value, float factor) {
    // The product is rounded to float before it is cut, and prices depend on that. 100 times 0.65f
    // becomes exactly 65 in float; in double it stays just below 65 and would be cut to 64.
    const float product = static_cast<float>(value) * factor;
    return static_cast<int>(product);
}

}  // namespace

// The lists are parsed once at load, so later rolls draw from ready integers.
ItemLevelBalancing::ItemLevelBalancing(const BalancingRow& row)
    : MinArmor(row.GetInt("MinArmor")),
      MaxArmor(row.GetInt("MaxArmor")),
      NumberOfItemBonusSpread(HelperMethods::ParseStringListToStoredIntList(row, "NumberOfItemBonusSpread")),
      MinDamage(HelperMethods::ParseStringListToStoredIntList(row, "MinDamage")),
      MaxDamage(HelperMethods::ParseStringListToStoredIntList(row, "MaxDamage")),
      BaseCost(row.GetInt("BaseCost")) {}

void ItemsFactory::LoadBalancing(const BalancingTable& rows) {
    // Built aside and then put in place: a second load replaces the first instead of adding to it.
    std::vector<ItemLevelBalancing> levels;
    levels.reserve(rows.size());
    for (const BalancingRow& row : rows) {
        // The level is the row's position, not a value read from it, so the order of the rows
        // matters. A faulty row is logged but kept, since dropping it would shift the level of
        // every row after it.
        const int level = static_cast<int>(levels.size());
        levels.emplace_back(row);
        const ItemLevelBalancing& added = levels.back();
        const std::string where = "itemsdata row for item level " + std::to_string(level);
        if (added.MinArmor > added.MaxArmor || added.MinArmor + added.MaxArmor <= 0) {
            engine::Log::Error(where + " has no usable armor range");
        }
        if (added.MinDamage.empty() || added.MaxDamage.empty())
            engine::Log::Error(where + " has no damage lists");
        if (added.NumberOfItemBonusSpread.empty()) engine::Log::Error(where + " has no bonus spread");
    }
    // Replaces the rows that GetRow's pointers refer to, so no such pointer may be kept across a
    // load.
    itemLevelBalancing = std::move(levels);
}

// Answers null only when no rows are loaded. A level outside the table is logged and served by the
// nearest row: with levels 0 to 10, level 13 reads row 10 and level -1 reads row 0.
const ItemLevelBalancing* ItemsFactory::GetRow(int itemLevel) {
    if (itemLevelBalancing.empty()) {
        engine::Log::Error("No itemsdata rows loaded; item level " + std::to_string(itemLevel) +
                           " has no values");
        return nullptr;
    }
    if (HasRow(itemLevel)) return &itemLevelBalancing[static_cast<std::size_t>(itemLevel)];
    // Relies on the empty test above: without rows the upper bound would be -1, below the lower
    // one, and clamp is undefined then.
    const int nearest = std::clamp(itemLevel, 0, static_cast<int>(itemLevelBalancing.size()) - 1);
    engine::Log::Error("No itemsdata row for item level " + std::to_string(itemLevel) +
                       "; using the row of level " + std::to_string(nearest));
    return &itemLevelBalancing[static_cast<std::size_t>(nearest)];
}

// Takes the final seed, with no conversion left to do. The seed goes in at construction because
// the steps that follow draw from item.Seed.
std::shared_ptr<Item> ItemsFactory::Build(int itemlevel, ItemCategory itemCategory, ItemRarity itemRarity,
                                          int seed, int indexFileName) {
    auto item = std::make_shared<Item>(seed);
    SetItemData(*item, itemlevel, itemCategory, itemRarity, seed, indexFileName);
    return item;
}

std::shared_ptr<Item> ItemsFactory::CreateItem(int itemlevel, ItemCategory itemCategory,
                                               ItemRarity itemRarity, int itemSeedNumber, int indexFileName) {
    // A seed number of 0 asks for a random seed suited to the category; any other number is turned
    // into a seed by CreateSeed.
    const int seed = itemSeedNumber != 0 ? ItemSeedController::CreateSeed(itemSeedNumber)
                                         : ItemSeedController::CreateRandomSeed(itemCategory);
    return Build(itemlevel, itemCategory, itemRarity, seed, indexFileName);
}

std::shared_ptr<Item> ItemsFactory::CreateNewItem(int itemlevel, ItemCategory itemCategory,
                                                  ItemRarity itemRarity, int itemSeedNumber,
                                                  int indexFileName) {
    // The raised level is what the item keeps as its ItemLevel, even when GetRow has to fall back
    // to a nearer row for its values.
    if (itemRarity == ItemRarity::Rare) itemlevel += RareItemLevelIncrease;
    if (itemRarity == ItemRarity::Epic) itemlevel += EpicItemLevelIncrease;
    // Zero and negative name indexes both mean that a new name is drawn.
    return CreateItem(itemlevel, itemCategory, itemRarity, itemSeedNumber,
                      indexFileName <= 0 ? DrawNewName : indexFileName);
}

// Goes through RebuildItem and not CreateNewItem, which would raise the level of a rare or epic
// item again on each load.
std::shared_ptr<Item> ItemsFactory::CreateItemFromSavedItem(const PersistStoreItem& record) {
    return RebuildItem(record.ItemLevel, record.ItemCategory, record.ItemRarity, record.Seed,
                       record.IndexFileName);
}

std::shared_ptr<Item> ItemsFactory::RebuildItem(int itemlevel, ItemCategory itemCategory,
                                                ItemRarity itemRarity, int itemSeed, int indexFileName) {
    // Here a seed of 0 also goes to CreateSeed, where CreateItem would draw a random one; a
    // rebuilt item must not change its seed.
    return Build(itemlevel, itemCategory, itemRarity, ItemSeedController::CreateSeed(itemSeed),
                 indexFileName);
}

std::shared_ptr<Item> ItemsFactory::CreateSetItem(int baseSetLevel, ItemCategory itemCategory, int itemSeed) {
    // The level is passed on without an increase for rarity. The name index has no effect, because
    // SetItemData skips the naming step for set items.
    return CreateItem(baseSetLevel, itemCategory, ItemRarity::Set, itemSeed, DrawNewName);
}

void ItemsFactory::SetItemData(Item& item, int itemlevel, ItemCategory itemCategory, ItemRarity itemRarity,
                               int /*itemSeedNumber*/, int indexFileName) {
    // These three fields come first, since the steps below read them from the item.
    item.ItemCategory = itemCategory;
    item.ItemLevel = itemlevel;
    item.ItemRarity = itemRarity;
    // Set items get neither graphics nor a name here, and no rolled bonuses further down.
    if (itemRarity != ItemRarity::Set) {
        const bool restoreName = indexFileName != DrawNewName;
        // The saved index is put in place before the graphics and the name are chosen, so
        // LoadNameForItem finds it on the item.
        if (restoreName) item.SetIndexNameFile(indexFileName);
        GraphicalItemsFactory::ChooseGraphicalTypeForItem(item);
        if (restoreName) {
            ItemsNameFactory::LoadNameForItem(item);
        } else {
            ItemsNameFactory::GenerateNewNameForItem(item);
        }
    }
    item.Armor = GetArmor(item);
    SetDamage(item);
    if (itemRarity != ItemRarity::Set) SetItemBonuses(item);
    // Must stay last: the price is worked out from the damage, armor and bonuses set above.
    SetCost(item);
}

// Set armor is the middle of the level's range and uses no seed, so it is the same for each piece
// of that level: 4 to 8 gives 6. Without rows it is 0.
int ItemsFactory::GetArmorForSetItem(int itemLevel) {
    const ItemLevelBalancing* row = GetRow(itemLevel);
    if (row == nullptr) return 0;
    const float mean = static_cast<float>(row->MinArmor + row->MaxArmor) * 0.5f;
    return engine::mathf::RoundToInt(mean);
}

int ItemsFactory::GetArmor(int itemLevel, ItemCategory itemCategory, ItemRarity itemRarity, int itemSeed) {
    if (!ExtensionMethods::IsArmor(itemCategory)) return 0;
    int a = 0;
    if (itemRarity == ItemRarity::Set) {
        a = GetArmorForSetItem(itemLevel);
    } else {
        const ItemLevelBalancing* row = GetRow(itemLevel);
        if (row == nullptr) return 0;
        // Rarity only lifts the lower bound of the draw. For a range of 4 to 8, a rare item starts
        // at 5 and an epic one at 7. In narrow ranges, rare keeps the minimum when the span is 2
        // or less, and epic starts at the maximum when the span is 1 or less.
        int lower = row->MinArmor;
        if (itemRarity == ItemRarity::Rare && row->MaxArmor - row->MinArmor > 2) lower = row->MinArmor + 1;
        if (itemRarity == ItemRarity::Epic)
            lower = row->MaxArmor - row->MinArmor > 1 ? row->MaxArmor - 1 : row->MaxArmor;
        a = RandomHelper::RangeRandom(lower, row->MaxArmor, itemSeed);
    }
    // Applied after the draw and to set shields too, with the fraction cut: 7 becomes 10.
    if (itemCategory == ItemCategory::Shield) a = TimesF(a, 1.5f);
    return a;
}

int ItemsFactory::GetArmor(const Item& item) {
    return GetArmor(item.ItemLevel, item.ItemCategory, item.ItemRarity, item.Seed);
}

void ItemsFactory::SetDamage(Item& item) {
    if (item.ItemCategory != ItemCategory::Weapon) return;
    const ItemLevelBalancing* row = GetRow(item.ItemLevel);
    if (row == nullptr) return;
    // Rarity decides how much is left to chance. Epic takes the largest entry of both lists, rare
    // fixes only the minimum and draws the maximum, and the others draw both with the item's seed.
    // Other categories have left above with their damage untouched.
    switch (item.ItemRarity) {
        case ItemRarity::Epic:
            item.MinDamage = Largest(row->MinDamage);
            item.MaxDamage = Largest(row->MaxDamage);
            break;
        case ItemRarity::Rare:
            item.MinDamage = Largest(row->MinDamage);
            item.MaxDamage = RandomHelper::GetRandomParamWithSeed(item.Seed, row->MaxDamage);
            break;
        default:
            item.MinDamage = RandomHelper::GetRandomParamWithSeed(item.Seed, row->MinDamage);
            item.MaxDamage = RandomHelper::GetRandomParamWithSeed(item.Seed, row->MaxDamage);
            break;
    }
}

// The lists are built on first use and shared by reference, so a caller that removes entries must
// copy first, as AddItemBonus does. Picks go by position: reordering or extending a list changes
// which bonuses an existing seed gives, saved items included. A category without a case gets the
// empty list and thus no bonuses.
const std::vector<ItemBonusType>& ItemsFactory::GetBonusPool(ItemCategory itemCategory) {
    using T = ItemBonusType;
    static const std::vector<T> chest = {
        T::MaxHP,          T::IncreasedRareChance, T::RageToXP, T::MeleeDodgeChance, T::RangedDodgeChance,
        T::ExtraRageChance};
    static const std::vector<T> helmet = {T::MaxHP, T::RageToXP, T::CriticalChance, T::IncreasedEpicChance};
    static const std::vector<T> legs = {T::MeleeDodgeChance, T::RangedDodgeChance, T::MaxHP,
                                        T::EnemyGoldDropRate};
    static const std::vector<T> boots = {T::MeleeDodgeChance, T::RangedDodgeChance, T::MaxHP, T::RunFaster};
    static const std::vector<T> gloves = {T::CriticalDamage, T::RageToXP, T::EnemyGoldDropRate,
                                          T::IncreasedRareChance};
    static const std::vector<T> weapon = {T::CriticalDamage, T::CriticalChance, T::RageToXP,
                                          T::ReduceMissedAttack};
    static const std::vector<T> shield = {T::MaxHP, T::CriticalDamage, T::CriticalChance, T::RageToXP};
    static const std::vector<T> ring = {T::RageToXP, T::EnemyGoldDropRate, T::MaxHP, T::IncreasedRareChance};
    static const std::vector<T> amulet = {T::MaxHP, T::RageToXP, T::EnemyGoldDropRate,
                                          T::IncreasedEpicChance};
    static const std::vector<T> none;
    switch (itemCategory) {
        case ItemCategory::Chest:
            return chest;
        case ItemCategory::Helmet:
            return helmet;
        case ItemCategory::Legs:
            return legs;
        case ItemCategory::Boots:
            return boots;
        case ItemCategory::Gloves:
            return gloves;
        case ItemCategory::Weapon:
            return weapon;
        case ItemCategory::Shield:
            return shield;
        case ItemCategory::Ring:
            return ring;
        case ItemCategory::Amulet:
            return amulet;
        default:
            return none;
    }
}

void ItemsFactory::SetItemBonuses(Item& item) {
    // Clearing first lets the method run again on the same item without piling up bonuses; it also
    // starts the seeds in AddItemBonus from a count of zero.
    item.itemBonuses.clear();
    const ItemLevelBalancing* row = GetRow(item.ItemLevel);
    int count = 0;
    if (row != nullptr) {
        // With a spread of 1, 2, 3 an epic item gets 4 rolls and a rare one 3, while the others
        // draw one of the entries. Without a row the count stays 0.
        if (item.ItemRarity == ItemRarity::Epic) {
            count = Largest(row->NumberOfItemBonusSpread) + 1;
        } else if (item.ItemRarity == ItemRarity::Rare) {
            count = Largest(row->NumberOfItemBonusSpread);
        } else {
            count = RandomHelper::GetRandomParamWithSeed(item.Seed, row->NumberOfItemBonusSpread);
        }
    }
    // Shields hold at most one roll, whatever the rarity; a drawn 0 stays 0.
    if (item.ItemCategory == ItemCategory::Shield && count >= 2) count = 1;
    // Past every kind at its top level there is nothing left to add: a damaged count must not
    // keep the loop going (the start-up's table check names such a count).
    const int most = static_cast<int>(engine::EnumValues<ItemBonusType>().size()) * (ItemBonus::kMaxLevel + 1);
    if (count > most) {
        engine::Log::Error("itemsdata: a bonus count of " + std::to_string(count) + " for item level " +
                           std::to_string(item.ItemLevel) + " is more than an item can hold");
        count = most;
    }
    // Each roll either adds a bonus or raises one, so the item can end up with fewer bonuses than
    // rolls.
    for (int i = 0; i < count; ++i) AddItemBonus(item);
}

void ItemsFactory::AddItemBonus(Item& item) {
    // The pool holds one kind of each, so picking a kind and making only its bonus is the same as
    // making a bonus of every kind and picking one: the pick is by position, the removal too.
    std::vector<ItemBonusType> pool = GetBonusPool(item.ItemCategory);
    while (!pool.empty()) {
        // The seed moves on with the number of bonuses held. Adding a bonus changes it for the
        // next roll; raising one does not, nor does a refused pick, where only the smaller pool
        // changes the result.
        const int seed = item.Seed + static_cast<int>(item.itemBonuses.size());
        const ItemBonusType picked = PickAndRemove(pool, seed);
        // Ends the method once the roll is spent. A refused kind has already left the pool, so the
        // loop ends at the latest when all kinds are at their top level, and the item then stays
        // as it was.
        if (AddOrUpgrade(item, picked, [&] { return ItemBonus::Create(picked, item); })) return;
    }
}

// Works like AddItemBonus but on ready-made bonuses. The list belongs to the caller and shrinks:
// the used entry and those refused before it are gone afterwards.
void ItemsFactory::AddItemBonusToItem(Item& item,
                                      std::vector<std::shared_ptr<ItemBonus>>& availableItemBonuses) {
    while (!availableItemBonuses.empty()) {
        const int seed = item.Seed + static_cast<int>(item.itemBonuses.size());
        std::shared_ptr<ItemBonus> picked = PickAndRemove(availableItemBonuses, seed);
        // A missing kind makes the item share ownership of the picked bonus. If the item has the
        // kind, its own bonus is raised and the picked object is not attached.
        if (AddOrUpgrade(item, picked->GetItemBonusType(), [&] { return picked; })) return;
    }
}

void ItemsFactory::SetCost(Item& item) {
    // Set items are priced by the row of one fixed level, whatever their own level is.
    const ItemLevelBalancing* row =
        GetRow(item.ItemRarity == ItemRarity::Set ? SetItemCostLevel : item.ItemLevel);
    int cost = row != nullptr ? row->BaseCost : 0;
    if (row != nullptr) {
        if (item.ItemCategory == ItemCategory::Ring || item.ItemCategory == ItemCategory::Amulet) {
            cost = TimesF(cost, 0.65f);
        } else if (item.ItemCategory == ItemCategory::Weapon) {
            // The factor depends on the sum of both damage ends: 3 gives 1.5, 2 or less and 4 give
            // 1.6, 5 gives 1.7 and 6 or more keeps 1.9. A weapon of 2 to 3 with a base of 100 thus
            // costs 170 at this point.
            const int d = item.MinDamage + item.MaxDamage;
            float m = 1.9f;
            if (d == 3) {
                m = 1.5f;
            } else if (d <= 2 || d == 4) {
                m = 1.6f;
            } else if (d == 5) {
                m = 1.7f;
            }
            cost = TimesF(cost, m);
            const double meanSum = Mean(row->MinDamage) + Mean(row->MaxDamage);
            if (meanSum > 0.0) {
                // Moves the price by four times the relative distance from the level's average
                // damage, with a floor of minus one half. For an average sum of 4, a sum of 5
                // doubles the price; a sum of 3 would take all of it away, but the floor leaves
                // half.
                const double f = std::max((static_cast<double>(d) / meanSum - 1.0) * 4.0, -0.5);
                cost = cost + static_cast<int>(f * static_cast<double>(cost));
            }
        }
        // A row without an armor range would divide by zero; the armor then leaves the price alone.
        const int armorSum = row->MinArmor + row->MaxArmor;
        // Scales the price by the armor against the middle of the range: 5 armor in a range of 3
        // to 5 is 1.25 times the middle, so 200 becomes 250. Set items stay out, as their row
        // belongs to the fixed cost level and not to the level their armor came from.
        if (item.Armor > 0 && item.ItemRarity != ItemRarity::Set && armorSum > 0) {
            const double ratio = static_cast<double>(item.Armor) / (static_cast<double>(armorSum) * 0.5);
            cost = static_cast<int>(ratio * static_cast<double>(cost));
        }
    }
    // Comes on top of the armor ratio, which is already higher for shields because their armor was
    // multiplied before.
    if (item.ItemCategory == ItemCategory::Shield) cost = TimesF(cost, 1.3f);
    const float b = item.GetItemBonusCountForCost();
    // Each counted bonus adds three tenths of the price so far: a count of 2 turns 100 into 160.
    const float bonusFactor = b * 0.3f;
    const float bonusPart = bonusFactor * static_cast<float>(cost);
    cost = cost + static_cast<int>(bonusPart);
    // These shares build on the price with bonuses included. Rare adds 1 percent, epic 2 percent,
    // and set adds four times the price, which makes it five times as high. The fraction is cut,
    // so 1 percent of 250 adds 2.
    if (item.ItemRarity == ItemRarity::Rare) cost = cost + TimesF(cost, 0.01f);
    if (item.ItemRarity == ItemRarity::Epic) cost = cost + TimesF(cost, 0.02f);
    if (item.ItemRarity == ItemRarity::Set) cost = cost + TimesF(cost, 4.0f);
    // Prices up to 999 go to the nearest multiple of 5 and higher ones to the nearest hundred: 123
    // becomes 125 and 1234 becomes 1200.
    if (cost <= 999) {
        cost = 5 * engine::mathf::RoundToInt(static_cast<double>(cost) / 5.0);
    } else {
        cost = 100 * engine::mathf::RoundToInt(static_cast<double>(cost) / 100.0);
    }
    // Rounding can bring a small price down to 0, and a missing row leaves it at 0; both end at 5,
    // the lowest price given here.
    if (cost <= 4) cost = 5;
    item.Cost = cost;
}

}  // namespace game
