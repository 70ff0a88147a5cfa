#pragma once
// The account-level catalogue read once from "levelupdata": one entry per unlock (bought in the
// skill tree or tied to a hero level), the fixed rewards of hero levels, and the seeds of the
// reward items. It answers the question asked from all over the game: is this unlock active, and
// how much does it add. The bought set itself is the profile's.
#include <stdexcept>
#include <string>
#include <vector>

#include "game/common/CSVReader.h"
#include "game/balancing/ItemEnums.h"
#include "game/balancing/LevelUnlock.h"

namespace game {

// A row of "levelupdata" that cannot be read; the message names the row and the column. Rows
// before it stay in the catalogue.
class LevelUpTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An id with no catalogue entry was looked up where an entry must exist.
class LevelUnlockNotFound : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// One row of "levelupdata" as read, before it becomes an entry or a reward.
struct LevelUpRow {
    LevelUnlockID ID = LevelUnlockID::Reward;
    int Level = 0;
    float Value = 0.0f;
    bool IsBigUnlock = false;
    std::string ResourceName;
    int Cost = 0;
    // Reward rows only.
    ResourceType RewardType = ResourceType::Gold;
    int RewardData = 0;
    // Item rewards only.
    ItemCategory RewardItemCategory = ItemCategory::None;
};

class CharacterLevelUpManager {
public:
    // Reads the cells of row `number` (counted from 1); throws LevelUpTableError for an id that
    // names no unlock, an unknown reward type or item category, or a missing or mistyped cell.
    static LevelUpRow ReadRow(const BalancingRow& row, std::size_t number);
    // Builds the catalogue, the level rewards and the reward-item seeds from the rows, in file
    // order, replacing what an earlier call built. Throws LevelUpTableError at the first row with an unknown
    // id, a second row for an id, an unknown reward type or item category, or a missing or mistyped cell.
    static void Init(const BalancingTable& rows);

    // Throws LevelUpTableError when the id already has an entry.
    static void AddEntryToDic(LevelUnlockID id, int unlocksAtLevel, bool isBigUnlock, float value,
                              std::string resourceName, int cost);
    static void AddReward(int unlocksAtLevel, Resource resource, bool isBigUnlock);
    static void AddReward(int unlocksAtLevel, std::shared_ptr<Item> item, bool isBigUnlock);
    static void RemoveAllRewards();

    // The three better-brewing entries open with the hero's level (at least the entry's
    // UnlocksAtLevel); SkillPoint never; every other entry once bought in the tree. An id without
    // an entry (a stale id of an old save) is never unlocked.
    static bool IsUnlocked(LevelUnlockID id);
    // The entry's Value when bought in the tree, else defaultValue (also for an id without an
    // entry). Callers truncate it where they add it to a whole number.
    static float GetValue(LevelUnlockID id, float defaultValue);
    // Throws LevelUnlockNotFound for an id without an entry.
    static const LevelUnlock& GetUnlock(LevelUnlockID id);
    // Null for an id without an entry.
    static const LevelUnlock* FindLevelUnlock(LevelUnlockID id);

    // How many of Potion1 .. Potion5 are unlocked: the hero's number of potion slots.
    static int GetPotionUnlockCount();
    static bool HasUnlockedAnyPotion();

    // The rewards of exactly that level, in table order.
    static std::vector<LevelUnlock> GetRewardUnlocksForLevel(int level);
    // What reaching the level brings, for display: the level-tied entries of that level, its
    // rewards, then always one skill-point line.
    static std::vector<LevelUnlock> GetUnlocksForLevel(int level);
    // Every catalogue entry, in table order.
    static std::vector<LevelUnlock> GetAllNonRewardUnlocks();
    // (id, cost) of every catalogue entry, in table order: what the profile sums for the used
    // skill points.
    static std::vector<std::pair<LevelUnlockID, int>> GetNonRewardUnlockCosts();
    static bool IsItemFromLevelup(int itemSeedNumber);

    // Hands the profile the rewards of every level after `previousLevel` up to `newLevel`, lowest
    // first, so a jump over several levels loses none: items the hero does not own yet (by seed)
    // join his items, gold and rubies go to the profile. Answers the rewards given.
    static std::vector<LevelUnlock> GiveRewardsForLevelsReached(int previousLevel, int newLevel);

    // Adds an entry as it stands, replacing one with the same id (tests and the balancing rules'
    // tests).
    static void AddLevelUnlock(const LevelUnlock& entry);
    // Empty catalogue, rewards and seeds, as at process start.
    static void ResetForTests();
};

}  // namespace game
