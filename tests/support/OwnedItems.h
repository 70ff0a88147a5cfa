#pragma once
// New items for the hero in tests: one he owns, one he wears in a slot (a failure when the slot
// refuses it).
#include <gtest/gtest.h>

#include "tests/support/ItemWorld.h"

namespace testsupport {

inline game::ItemPtr Owned(game::ItemCategory category, game::ItemRarity rarity = game::ItemRarity::Common,
                           int level = 2) {
    return OwnNewItem(category, rarity, level);
}

inline game::ItemPtr Worn(game::ItemCategory category, game::ItemSlot slot,
                          game::ItemRarity rarity = game::ItemRarity::Common) {
    game::ItemPtr item = WearNewItem(category, slot, rarity);
    EXPECT_NE(item, nullptr) << "the slot refused the item";
    return item;
}

}  // namespace testsupport
