/*
 * Fills one name holder per weapon kind or wearable category from the balancing table, then names
 * items out of the band that their level selects. Loading and resetting walk the same table of
 * column prefixes and static holders. Init has to run before names are drawn or restored, because
 * an item keeps its name as a position in a filled list. Drawing and restoring share the set of
 * names in use, and a restore that fails ends in a fresh draw.
 */
#include "game/hero/items/ItemsNameFactory.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "game/common/ExtensionMethods.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/ProcessReset.h"
#include "game/hero/items/Item.h"

namespace game {
namespace {

// The value itself is never read; initialising it registers the reset.
[[maybe_unused]] const bool kProcessReset =
    ProcessReset::Register("ItemsNameFactory", [] { ItemsNameFactory::ResetForTests(); });

// The table's kinds, in the order the columns are read.
const std::array<std::pair<const char*, ItemNameHolder*>, 12>& Kinds() {
    using F = ItemsNameFactory;
    // Each text is a column prefix: "Sword" leads to SwordLow, SwordMedium and SwordHigh. A new
    // kind needs an entry here and a case in one of the two lookups below, otherwise its list
    // stays empty or cannot be reached.
    static const std::array<std::pair<const char*, ItemNameHolder*>, 12> kinds = {{
        {"Sword", &F::swordNames},
        {"Axe", &F::axeNames},
        {"Scythe", &F::scytheNames},
        {"Dagger", &F::daggerNames},
        {"Chest", &F::chestNames},
        {"Gloves", &F::glovesNames},
        {"Boots", &F::bootsNames},
        {"Legs", &F::legsNames},
        {"Helmet", &F::helmetNames},
        {"Shield", &F::shieldNames},
        {"Ring", &F::ringNames},
        {"Amulet", &F::amuletNames},
    }};
    return kinds;
}

}  // namespace

void ItemNameHolder::AddLow(std::string name) {
    if (!name.empty()) namesLow.push_back(std::move(name));
}
void ItemNameHolder::AddMedium(std::string name) {
    if (!name.empty()) namesMid.push_back(std::move(name));
}
void ItemNameHolder::AddHigh(std::string name) {
    if (!name.empty()) namesHigh.push_back(std::move(name));
}

// Both bounds are exclusive, so an item exactly at MidLevelThresHold already takes a medium name.
// Set the level before asking: an index found in one band means a different name in another.
const std::vector<std::string>& ItemNameHolder::GetListBasedOnItemLevel(const Item& item) const {
    if (item.ItemLevel < GameBalancer::MidLevelThresHold) return namesLow;
    if (item.ItemLevel < GameBalancer::HighLevelThreshold) return namesMid;
    return namesHigh;
}

void ItemsNameFactory::Init(const BalancingTable& rows) {
    // A second load replaces the name lists instead of adding every name again.
    for (const auto& [kind, holder] : Kinds()) *holder = ItemNameHolder{};
    for (const BalancingRow& row : rows) {
        for (const auto& [kind, holder] : Kinds()) {
            const std::string base(kind);
            // Because empty cells are skipped, a position in a list need not be the row number:
            // cells "A", "" and "B" put "B" at index 1. Inserting or removing a name shifts those
            // after it, and with them the names of saved items.
            holder->AddLow(row.GetString(base + "Low"));
            holder->AddMedium(row.GetString(base + "Medium"));
            holder->AddHigh(row.GetString(base + "High"));
        }
    }
}

ItemNameHolder& ItemsNameFactory::GetListFromItemType(ItemType itemType) {
    switch (itemType) {
        case ItemType::Dagger:
            return daggerNames;
        case ItemType::Sword:
            return swordNames;
        case ItemType::Axe:
            return axeNames;
        case ItemType::Scythe:
            return scytheNames;
        default:
            throw ItemNameError("Failed to turn ItemType into list " + engine::EnumToString(itemType));
    }
}

// Weapon ends in the default branch too, so weapons have to go through GetHolder, which picks
// their list by kind.
ItemNameHolder& ItemsNameFactory::GetListFromItemCategory(ItemCategory itemCategory) {
    switch (itemCategory) {
        case ItemCategory::Chest:
            return chestNames;
        case ItemCategory::Helmet:
            return helmetNames;
        case ItemCategory::Legs:
            return legsNames;
        case ItemCategory::Boots:
            return bootsNames;
        case ItemCategory::Gloves:
            return glovesNames;
        case ItemCategory::Shield:
            return shieldNames;
        case ItemCategory::Ring:
            return ringNames;
        case ItemCategory::Amulet:
            return amuletNames;
        default:
            throw ItemNameError("Failed to turn ItemCategory into list " +
                                engine::EnumToString(itemCategory));
    }
}

ItemNameHolder& ItemsNameFactory::GetHolder(const Item& item) {
    if (item.ItemCategory == ItemCategory::Weapon) return GetListFromItemType(item.ItemType);
    return GetListFromItemCategory(item.ItemCategory);
}

std::string ItemsNameFactory::GetNameBasedOnTypeOrCategory(const Item& item) {
    return ExtensionMethods::GetRandomFromList(GetHolder(item).GetListBasedOnItemLevel(item));
}

// A name listed twice yields the lower position, which still restores the same text.
int ItemsNameFactory::GetFileIndexForName(const Item& item, std::string_view name) {
    const auto& list = GetHolder(item).GetListBasedOnItemLevel(item);
    const auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void ItemsNameFactory::AddNameToNamesInUse(std::string_view name) {
    namesCurrentlyInUse.emplace(name);
}

void ItemsNameFactory::GenerateNewNameForItem(Item& item) {
    // The same free draws as GetNameBasedOnTypeOrCategory, over the band's entries by reference:
    // a full game draws 20 times for most items, so no name is copied until one is taken.
    const auto& band = GetHolder(item).GetListBasedOnItemLevel(item);
    std::vector<const std::string*> entries;
    entries.reserve(band.size());
    for (const std::string& entry : band) entries.push_back(&entry);
    const std::string* drawn = ExtensionMethods::GetRandomFromList(entries);
    auto inUse = [](const std::string* name) {
        return name && namesCurrentlyInUse.contains(std::string_view(*name));
    };
    // The draw above counts as the first, so at most 19 follow. If all of them hit used names, the
    // last one is kept and the name is shared. A null entry ends the loop at once.
    for (int draws = 1; draws < kMaxDraws && inUse(drawn); ++draws)
        drawn = ExtensionMethods::GetRandomFromList(entries);
    std::string name = drawn ? *drawn : std::string();
    AddNameToNamesInUse(name);
    int index = GetFileIndexForName(item, name);
    // Reached with an empty band, for example: the name is then empty text, which the Add methods
    // keep out of the lists.
    if (index == -1) {
        engine::Log::Warning("Failed to find index of string. Will generate new name at next start-up");
        index = 0;
    }
    item.SetName(std::move(name), index);
}

// Category, weapon kind, level and name index must already be set on the item. If the item has no
// list at all, the fallback throws the same error again and it reaches the caller.
void ItemsNameFactory::LoadNameForItem(Item& item) {
    try {
        const auto& list = GetHolder(item).GetListBasedOnItemLevel(item);
        // The negative test must come before the cast to size_t below. An index of 5 in a list
        // that now has 5 names is also refused and leads to a new draw.
        if (item.IndexNameFile < 0 || item.IndexNameFile >= static_cast<int>(list.size())) {
            throw ItemNameError("name index " + std::to_string(item.IndexNameFile) + " outside its list");
        }
        const std::string& name = list[static_cast<std::size_t>(item.IndexNameFile)];
        item.SetName(name, item.IndexNameFile);
        AddNameToNamesInUse(name);
    } catch (const ItemNameError&) {
        engine::Log::Error("Failed to load name for item. Genereating a new one instead");
        GenerateNewNameForItem(item);
    }
}

void ItemsNameFactory::ResetForTests() {
    // The holders are emptied in place, since Kinds() keeps their addresses.
    for (const auto& [kind, holder] : Kinds()) *holder = ItemNameHolder{};
    namesCurrentlyInUse.clear();
}

}  // namespace game
