#pragma once
// The whole persistent state of the game as one record, built afresh from every manager that keeps
// something and stored in the encrypted store ("bap1", backup "bap2") and in the cloud.
//
// The text form is a JSON object written by field name in the order below; the names are the
// record's stored names and never change. Reading takes a newly constructed record and fills the
// fields the text holds, so a field a stored copy lacks keeps its start value and unknown fields
// are ignored. FromJson reads and checks every field before anyone applies it: an entry that names
// something this build does not know (a location, skill, unlock, item kind, ...) is left out with a
// log line and the rest loads; damage that makes the record meaningless (a field of the wrong type,
// a negative count, too many slots) refuses the copy whole.
//
// Encodings: numbers as numbers; enumerations by their numbers; dates as round-trip text; float
// colours as {"r","g","b","a"} in 0..1 and item colours the same in bytes; sets as arrays; maps
// keyed by an enumeration as objects whose keys are the enumeration's numbers in decimal.
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "game/balancing/LocationID.h"
#include "game/balancing/PvPGameBalancer.h"
#include "game/balancing/PotionType.h"
#include "game/hero/Party.h"
#include "game/hero/items/PersistItem.h"
#include "game/meta/AchievementManager.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/IAPPurchaseHistoryManager.h"
#include "game/pvp/PvPSeasonChest.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/balancing/SkillID.h"

namespace game {

struct BrewerySlot;
class Achievement;

// A stored copy that is no usable record: not JSON, a field of the wrong type, or a value the game
// cannot take. The message names the field.
class SaveRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One brewery slot.
struct PersistPotion {
    // The size brewing in the slot; None when it brews nothing.
    PotionType potionType = PotionType::None;
    // When the potion is ready.
    engine::DateTime finsihedAt;


    PersistPotion() = default;
    explicit PersistPotion(const BrewerySlot& slot);
    // A saved potion goes into the slot with its finish time; a record of None leaves the slot as it is.
    void LoadPotion(BrewerySlot& slot) const;
    bool operator==(const PersistPotion&) const = default;
};

// One achievement or contract.
struct PersistAchievement {
    AchievementID ID = AchievementID::KillEnemyProgress;
    int CurrentProgress = 0;
    bool RewardCollected = false;

    PersistAchievement() = default;
    explicit PersistAchievement(const Achievement& achievement);
    // Gives every record of the list with the same id this progress and reward flag.
    void LoadAchievement(const std::vector<std::shared_ptr<Achievement>>& achievements) const;
    bool operator==(const PersistAchievement&) const = default;
};

// The PvP season chest.
struct PersistPvPChest {
    PvPLeagueType ChestTypeToGive = PvPLeagueType::Wooden;
    game::ChestStatus ChestStatus = game::ChestStatus::CanNotBeOpened;
    engine::DateTime DateTimeLastChest;

    PersistPvPChest(PvPLeagueType chestTypeToGive, game::ChestStatus chestStatus,
                    engine::DateTime dateTimeLastChest)
        : ChestTypeToGive(chestTypeToGive), ChestStatus(chestStatus), DateTimeLastChest(dateTimeLastChest) {}
    bool operator==(const PersistPvPChest&) const = default;
};

struct SaveData {
    int saveCount = 0;
    int gold = 0;
    int rubies = 0;
    int purchasedPremiumCurrency = 0;
    int trophies = 0;
    int xp = 0;
    int cardPieces = 0;
    // Never written: the level follows from xp at start-up.
    int level = 0;
    int currentHardMode = 0;
    int commonKeys = 0;
    int rareKeys = 0;
    int epicKeys = 0;
    int setKeys = 0;
    int timesOpenedCommonChest = 0;
    int timesOpenedRareChest = 0;
    int timesOpenedEpicChest = 0;
    int timesOpenedSetChest = 0;
    int NumberOfTimesMiscQueueShown = 0;
    bool isInPvpFight = false;
    bool isPvPDone = false;
    bool isMale = false;
    std::string hairStyle;
    engine::Color hairColor;
    std::string eyes;
    std::string nose;
    std::string eyebrows;
    std::string mouth;
    engine::Color skinColor;
    // Not read back.
    engine::DateTime localTimeAtSave;
    engine::DateTime localTimeAtAdRefresh;
    // A copy without this list loads with no finished levels.
    std::vector<int> finishedLevels;
    std::set<SkillID> skillsTried;
    std::vector<PersistItem> inventoryItems;
    std::vector<PersistPotion> breweryPotions;
    std::vector<PersistAchievement> achievements;
    std::vector<PersistAchievement> contracts;
    std::vector<IAPPurchaseHistory> purchaseHistory;
    // Slot -> seed of the item worn there.
    std::map<ItemSlot, int> equippedToSlot;
    int numberOfUnlockedPotionSlots = 0;
    std::vector<PersistStoreItem> itemsInStore;
    std::vector<PersistStoreItem> blackMarketSlot;
    engine::DateTime BlackMarketNextRefresh;
    int numberOfTiresWhenCreatingItemsInStore = 0;
    engine::DateTime lastRefreshDailyContracts;
    engine::DateTime lastRefreshWeeklyContracts;
    WorldID currentWorld = WorldID::World1;
    engine::DateTime dayOfLastTryTreasureGuards;
    std::map<LocationID, int> numberOfTries;
    std::map<SkillID, int> upgradedSkills;
    std::map<LevelLocationType, int> levelLocationCount;
    std::map<LocationID, float> personalBest;
    std::set<LevelUnlockID> treeSkillUnlocks;
    std::map<AdPlacement, int> adData;
    std::map<PvPLeagueType, int> PvPEndResults;
    std::set<InGameChoices> inGameChoices;
    engine::DateTime lastFreeIAPCollected;
    engine::DateTime LastTimeBoughtCardOffer;
    engine::DateTime localCreateDate;
    engine::DateTime serverCreateDate;
    std::string PvPPlayerName;
    std::string PlayerID;
    // Nothing in a copy without it; the season chest then keeps its start values.
    std::optional<PersistPvPChest> pvpChest;
    // The store transactions whose purchases were granted; a copy without it grants none yet.
    std::vector<std::string> grantedPurchaseTransactions;

    // The stored names in field order.
    static const std::vector<std::string_view>& FieldNames();

    // Takes out every entry that names something this build does not know (slots that go by
    // position are emptied instead, an unknown area becomes the first); answers a line for each.
    std::vector<std::string> DropUnknownEntries();
    // What makes the record meaningless (or names what DropUnknownEntries takes out), or nothing
    // when it can be applied.
    std::optional<std::string> Validate() const;

    std::string ToJson() const;
    // A checked record, unknown entries left out (logged); SaveRecordError when the text is no
    // record or the record fails Validate.
    static SaveData FromJson(std::string_view text, bool logDropped = true);

    bool operator==(const SaveData&) const = default;
};

}  // namespace game
