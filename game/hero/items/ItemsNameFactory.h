#pragma once
// Names of generated items, from the table "itemnames": whole names per weapon kind or category
// and quality band (low below item level 4, medium below 6, high from 6), shown untranslated. A new
// item draws a name freely, preferring one no other item of the running game uses, and keeps it by
// its position in the band list.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "game/common/CSVReader.h"
#include "game/balancing/ItemEnums.h"

namespace game {

class Item;

// The item has no name list (a weapon without a kind, a cape, no category).
class ItemNameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ItemNameHolder {
    std::vector<std::string> namesLow;
    std::vector<std::string> namesMid;
    std::vector<std::string> namesHigh;

    // Empty texts are skipped.
    void AddLow(std::string name);
    void AddMedium(std::string name);
    void AddHigh(std::string name);
    const std::vector<std::string>& GetListBasedOnItemLevel(const Item& item) const;
};

class ItemsNameFactory {
public:
    static constexpr int kMaxDraws = 20;

    static inline ItemNameHolder swordNames;
    static inline ItemNameHolder axeNames;
    static inline ItemNameHolder scytheNames;
    static inline ItemNameHolder daggerNames;
    static inline ItemNameHolder chestNames;
    static inline ItemNameHolder glovesNames;
    static inline ItemNameHolder bootsNames;
    static inline ItemNameHolder legsNames;
    static inline ItemNameHolder helmetNames;
    static inline ItemNameHolder shieldNames;
    static inline ItemNameHolder ringNames;
    static inline ItemNameHolder amuletNames;
    // Looked up by view: a full game asks up to 20 times per new item.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    static inline std::unordered_set<std::string, NameHash, std::equal_to<>> namesCurrentlyInUse;

    // Fills the lists from the table's rows, kind by kind and band by band within each row.
    static void Init(const BalancingTable& rows);

    // ItemNameError for a kind or category without a list.
    static ItemNameHolder& GetListFromItemType(ItemType itemType);
    static ItemNameHolder& GetListFromItemCategory(ItemCategory itemCategory);
    // The weapon kind's list for a weapon, the category's otherwise.
    static ItemNameHolder& GetHolder(const Item& item);

    // Draws (at most 20 times, avoiding names in use) and stores a new name.
    static void GenerateNewNameForItem(Item& item);
    // The name at the item's index; a failure is logged and a new name drawn instead.
    static void LoadNameForItem(Item& item);
    static void AddNameToNamesInUse(std::string_view name);
    // The first position of the name in the item's band list, -1 when absent.
    static int GetFileIndexForName(const Item& item, std::string_view name);
    // A free random pick from the item's band list; empty text when the list is empty.
    static std::string GetNameBasedOnTypeOrCategory(const Item& item);

    // Empty lists and no names in use (tests).
    static void ResetForTests();
};

}  // namespace game
