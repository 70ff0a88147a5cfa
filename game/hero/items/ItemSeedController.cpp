/*
 * Draws item seeds from the number range of a category and records those already used in one
 * registry for the process. A drawn number becomes taken only when the one-argument CreateSeed
 * registers it; the other draws just check the registry.
 */
#include "game/hero/items/ItemSeedController.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/common/ProcessReset.h"
#include "game/common/RandomHelper.h"
#include "game/hero/HeroServices.h"

namespace game {
namespace {

// The variable exists for its initializer, which hooks the registry into the process reset at
// program start.
[[maybe_unused]] const bool kProcessReset =
    ProcessReset::Register("ItemSeedController", [] { ItemSeedController::ResetForTests(); });

std::pair<int, int> RangeOf(ItemCategory category) {
    using C = ItemSeedController;
    switch (category) {
        case ItemCategory::Amulet:
            return {C::minAmuletID, C::maxAmuletID};
        case ItemCategory::Boots:
            return {C::minBootsID, C::maxBootsID};
        case ItemCategory::Chest:
            return {C::minChestID, C::maxChestID};
        case ItemCategory::Gloves:
            return {C::minGlovesID, C::maxGlovesID};
        case ItemCategory::Helmet:
            return {C::minHelmetID, C::maxHelmetID};
        case ItemCategory::Legs:
            return {C::minLegsID, C::maxLegsID};
        case ItemCategory::Ring:
            return {C::minRingID, C::maxRingID};
        case ItemCategory::Shield:
            return {C::minShieldID, C::maxShieldID};
        case ItemCategory::Weapon:
            return {C::minWeaponID, C::maxWeaponID};
        // Capes and None end here; capes have fixed seeds of their own below the ranges.
        default:
            throw ItemCategoryError("ItemCategory does not exist");
    }
}

}  // namespace

std::pair<int, int> ItemSeedController::GetSeedRange(ItemCategory itemCategory) {
    return RangeOf(itemCategory);
}

int ItemSeedController::GetSeedNumber(ItemCategory itemCategory, int randomSeed) {
    const auto [min, max] = RangeOf(itemCategory);
    if (randomSeed == -1) return RandomHelper::RangeRandom(min, max);
    return RandomHelper::RangeRandom(min, max, randomSeed);
}

int ItemSeedController::CreateSeed(int itemSeedNumber) {
    // The insert both registers the seed and reports whether it was new, so one lookup serves the
    // two. The level-up question is asked only for a repeated seed.
    const bool added = existingSeeds.insert(itemSeedNumber).second;
    if (!added && !HeroServices::Get().IsItemFromLevelup(itemSeedNumber)) {
        engine::Log::Error(
            "You are creating an item with an already existing seed. That should not happen. seed number: " +
            std::to_string(itemSeedNumber));
    }
    return itemSeedNumber;
}

int ItemSeedController::CreateRandomSeed(ItemCategory itemCategory) {
    int candidate = 0;
    while (existingSeeds.contains(candidate)) candidate = GetSeedNumber(itemCategory, -1);
    // Registering at once keeps the next call from drawing the same number.
    return CreateSeed(candidate);
}

int ItemSeedController::CreateSeed(ItemCategory itemCategory, int seedForRandom) {
    // The seeded draw is tried once. Repeating it would give the same taken number forever, so the
    // retries are unseeded.
    int number = GetSeedNumber(itemCategory, seedForRandom);
    while (existingSeeds.contains(number)) number = GetSeedNumber(itemCategory, -1);
    return number;
}

}  // namespace game
