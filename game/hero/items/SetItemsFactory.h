#pragma once
// The 24 hand-made set pieces, four sets of six, built once at start-up. Wherever a set piece is
// shown or given, these very objects are handed out; a piece is found by its seed (100 to 123).
// Monocrat, Delirium and Stellar are the normal sets chests and the black market give; TheOndrel
// is only found by seed where a caller allows it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/hero/items/Item.h"

namespace game {

class SetItemsFactory {
public:
    static constexpr int kSetLevel = 5;

    // The pieces, in seed order, read-only to the game.
    static const std::vector<ItemPtr>& GetNormalSetItems() { return NormalSetItems; }
    static const std::vector<ItemPtr>& GetTheOndrelSetItems() { return TheOndrelSetItem; }

    // Builds the 24 pieces in seed order, once; the item table must be loaded.
    static void CreateSetItems();
    static void AddSetItem(SetType setType, int level, ItemCategory itemCategory, int itemSeed,
                           std::string partName, engine::Color32 color1, engine::Color32 color2,
                           engine::Color32 color3, ItemType itemType);

    // English whatever the player's language; empty for None, other sets and other categories.
    static std::string GetSetName(SetType setType);
    static std::string GetSetPartName(SetType setType, ItemCategory itemCategory);
    static std::string GetSetItemName(std::string_view key);
    // The fixed bonus list of a piece, new objects built for the item.
    static std::vector<std::shared_ptr<ItemBonus>> GetItemBonuses(SetType setType, ItemCategory itemCategory,
                                                                  const Item& item);

    // The normal piece with the seed; else, when allowed, the TheOndrel piece; else null.
    static ItemPtr GetSetItem(int seed, bool allowTheOndrelSet);
    // A seeded pick among the normal pieces the hero owns no piece of (same category and set);
    // null when he owns them all.
    static ItemPtr GetRandomNonOwnedSetItem(int seed);
    // Up to `count` different random normal pieces the hero does not own, for the black market.
    static std::vector<ItemPtr> GetRandomSetItems(int count);

    // Empty catalogue (tests rebuild it).
    static void ResetForTests();

private:
    static inline std::vector<ItemPtr> NormalSetItems;
    static inline std::vector<ItemPtr> TheOndrelSetItem;
};

}  // namespace game
