#pragma once
// The seed space of items: reserved seeds, a range per category, and the registry of every seed
// handed out in this process so two generated items never share one.
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "game/balancing/ItemEnums.h"

namespace game {

// A seed was asked for a category that has no seed range.
class ItemCategoryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ItemSeedController {
public:
    static constexpr int StartingWeaponSeed = 0;
    static constexpr int StartingBootsSeed = 1;
    static constexpr int StartingChestSeed = 2;
    static constexpr int StartingGlovesSeed = 3;
    static constexpr int StartingLegsSeed = 4;
    static constexpr int Cape1 = 5;
    static constexpr int Cape2 = 6;
    static constexpr int Cape3 = 7;
    static constexpr int Cape4 = 8;
    static constexpr int FirstGloveItemFromLevelUp = 400001000;

    static constexpr int minAmuletID = 100000000, maxAmuletID = 199999999;
    static constexpr int minBootsID = 200000000, maxBootsID = 299999999;
    static constexpr int minChestID = 300000000, maxChestID = 399999999;
    static constexpr int minGlovesID = 400000000, maxGlovesID = 499999999;
    static constexpr int minHelmetID = 500000000, maxHelmetID = 599999999;
    static constexpr int minLegsID = 600000000, maxLegsID = 699999999;
    static constexpr int minRingID = 700000000, maxRingID = 799999999;
    static constexpr int minShieldID = 800000000, maxShieldID = 899999999;
    static constexpr int minWeaponID = 900000000, maxWeaponID = 999999999;

    // A number in the category's range, both ends included: -1 draws unseeded, any other value
    // (0 included) is a seeded draw. ItemCategoryError ("ItemCategory does not exist") for a
    // category without a range.
    static int GetSeedNumber(ItemCategory itemCategory, int randomSeed);
    // The category's seeds (first, last); ItemCategoryError for a category without a range.
    static std::pair<int, int> GetSeedRange(ItemCategory itemCategory);
    // Registers the seed and returns it; a seed registered twice is logged (except level-up
    // reward seeds) but not refused.
    static int CreateSeed(int itemSeedNumber);
    // A fresh registered seed: 0 while 0 is free, else unseeded draws until one is free.
    static int CreateRandomSeed(ItemCategory itemCategory);
    // A free seed of the category, reproducible from seedForRandom while that draw is free; not
    // registered (the generator registers it).
    static int CreateSeed(ItemCategory itemCategory, int seedForRandom);

    static bool IsRegistered(int seed) { return existingSeeds.contains(seed); }
    static std::size_t RegisteredCount() { return existingSeeds.size(); }
    // An empty registry, as at process start (tests).
    static void ResetForTests() { existingSeeds.clear(); }

private:
    static inline std::unordered_set<int> existingSeeds;
};

}  // namespace game
