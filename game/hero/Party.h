#pragma once
// The player profile: currencies, keys and counters, the characters with the hero first, the
// statistics per location and per road stop, one-time choices, the unlock tree purchases, the PvP
// identity and the hard-mode switch. One instance for the whole process. The save copies it out
// field by field and, at start-up, adds and assigns the saved values onto the fresh profile.
//
// No operation checks funds: callers ask the matching CanAfford / Has test first, and gold,
// rubies, card pieces and keys can go negative. Trophies and the bought-rubies rest stop at 0.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Enum.h"
#include "game/balancing/ChestViewChestType.h"
#include "game/balancing/LocationID.h"
#include "game/balancing/PvPGameBalancer.h"
#include "game/common/Singleton.h"
#include "game/balancing/LevelLocationType.h"
#include "game/hero/CharacterLevelUpManager.h"

namespace game {

class Character;

#define ASHROAD_CHARACTER_TYPE_LIST(X) X(Hero, 0) X(Archer, 1)
ASHROAD_ENUM(CharacterType, int, ASHROAD_CHARACTER_TYPE_LIST)
#undef ASHROAD_CHARACTER_TYPE_LIST

// One-time choices and seen flags. Stored in the save by number: append only.
#define ASHROAD_IN_GAME_CHOICES_LIST(X)                                                                      \
    X(None, -1)                                                                                              \
    X(DidRateFirstTime) X(DidRateSecondTime) X(ChooseRuler1) X(ChooseRuler2) X(ChooseRuler3) X(ChooseRuler4) \
        X(HasPurchasedItem) X(TryHardMode) X(HasViewedBlackMarket) X(HasViewedCapeUI) X(HasViewedShieldSlot) \
            X(HasTriedPotion) X(ViewedLoreWorldBoss1_1) X(ViewedLoreWorldBoss1_2) X(ViewedLoreWorldBoss1_3)  \
                X(ViewedLoreWorldBoss2_1) X(ViewedLoreWorldBoss2_2) X(ViewedLoreWorldBoss2_3)                \
                    X(ViewedLoreWorldBoss3_1) X(ViewedLoreWorldBoss3_2) X(ViewedLoreWorldBoss3_3)            \
                        X(ViewedLoreWorldBoss4_1) X(ViewedLoreWorldBoss4_2) X(ViewedLoreWorldBoss4_3)        \
                            X(ViewedLoreWorldBoss5_1) X(ViewedLoreWorldBoss5_2) X(ViewedLoreWorldBoss5_3)    \
                                X(ViewedLoreWorldBoss6_1) X(ViewedLoreWorldBoss6_2)                          \
                                    X(ViewedLoreWorldBoss6_3) X(ViewedLoreWorldBoss7_1)                      \
                                        X(ViewedLoreWorldBoss7_2) X(ViewedLoreWorldBoss7_3)                  \
                                            X(ViewedLoreThroneBoss1) X(ViewedLoreThroneBoss2)                \
                                                X(ViewedLoreThroneBoss3) X(FinishedTowerLore)                \
                                                    X(FinishedStormLore) X(FinishedDesertLore)               \
                                                        X(FinishWagonLore) X(FinsihedMountainTopLore)        \
                                                            X(FinishedBonesLore) X(FinishedDoorLore)         \
                                                                X(FinishedThroneLore) X(SeenPvPTutorial)     \
                                                                    X(SeenTutorialStartFightPotion)          \
                                                                        X(BetaThankYou)
ASHROAD_ENUM(InGameChoices, int, ASHROAD_IN_GAME_CHOICES_LIST)
#undef ASHROAD_IN_GAME_CHOICES_LIST

class Party : public Singleton<Party> {
public:
    static constexpr const char* kSavedPvPPositionKey = "PvPSavedPosition";

    // --- Characters -------------------------------------------------------------------------
    void CreateCharacter();
    // Once at start-up, before the save is read: a hero when there is none, then his set-up.
    void Init();
    // The first character. The profile always has one: asking before Init creates it.
    Character& GetHeroCharacter();
    const Character& GetHeroCharacter() const;
    // The first character of the type, or null when there is none.
    Character* GetCharacter(CharacterType type);
    const std::vector<std::unique_ptr<Character>>& GetCharacters() const { return characters; }

    // --- Currencies -------------------------------------------------------------------------
    int GetGold() const { return gold; }
    bool CanAffordGold(int cost) const { return gold >= cost; }
    void AddGold(int amount, bool animate);
    void RemoveGold(int cost);
    int GetRubys() const { return rubies; }
    bool CanAffordRubys(int cost) const { return rubies >= cost; }
    void AddRuby(int amount, bool animate);
    // `view` and `spentOn` name the screen and the thing bought, for analytics.
    void RemoveRubys(std::string_view view, std::string_view spentOn, int cost);
    void ClearRubies() { rubies = 0; }
    void AddPurchasedPremiumCurrency(int value) { purchasedPremiumCurrency += value; }
    int GetPurchasedPremiumCurrency() const { return purchasedPremiumCurrency; }
    void TrackPurchasedPremiumCurrency(std::string_view view, std::string_view spentOn, int cost);
    // Any record with `Type` (Gold 0, Ruby 1, Item 2) and `Amount`; items are ignored.
    template <class Resource>
    void AddResource(const Resource& resource);
    template <class Resource>
    void AddResource(const std::vector<Resource>& resources) {
        for (const Resource& resource : resources) AddResource(resource);
    }

    // --- Trophies and cards -----------------------------------------------------------------
    int GetTrophies() const { return trophyCount; }
    void AddTrophies(int amount) { trophyCount += amount; }
    void RemoveTrohpies(int amount);
    void ResetTrophies() { trophyCount = 0; }
    int GetNumberOfCardPieces() const { return cardPieces; }
    void AddCardPieces(int amount) { cardPieces += amount; }
    void RemoveCardPices(int amount) { cardPieces -= amount; }
    bool CanAffordToUpgradeCards(int amount) const { return cardPieces >= amount; }

    // --- Chest keys and opened chests (a type outside Common..Set changes nothing, reads 0) ---
    void AddChestKey(ChestViewChestType type, int count);
    void AddChestKeys(const std::vector<ChestViewChestType>& types);
    void RemoveChestKey(ChestViewChestType type);
    bool HasChestKey(ChestViewChestType type) const { return GetChestKeyCount(type) > 0; }
    int GetChestKeyCount(ChestViewChestType type) const;
    int GetChestKeyCount() const;
    void AddChestCount(ChestViewChestType type) { AddTimesOpenedChest(type, 1); }
    void AddTimesOpenedChest(ChestViewChestType type, int count);
    int GetTimesOpenedChest(ChestViewChestType type) const;
    int GetTimesOpenedChest() const;

    // --- Per-location and per-stop statistics -----------------------------------------------
    void AddNumberOfTry(LocationID id);
    int GetNumberOfTriesLevel(LocationID id) const;
    int GetTotalNumberOfTries() const;
    void AddLevelLocationCount(LevelLocationType type) { ++levelLocationCount[type]; }
    int GetLevelLocationCount(LevelLocationType type) const;
    // Stores the length when it is the first for the location or strictly longer.
    void TryAddPersonalBest(LocationID id, float length);
    float GetPersonalBest(LocationID id) const;

    // --- Choices ------------------------------------------------------------------------------
    void AddInGameChoices(InGameChoices choice);
    bool HasChoice(InGameChoices choice) const { return choices.contains(choice); }
    void ClearInGameChoices();

    // --- PvP --------------------------------------------------------------------------------
    // Empty until the player registers a name.
    const std::string& GetPvPPlayerName() const { return PvPPlayerName; }
    void SetPvPPlayerName(std::string name) { PvPPlayerName = std::move(name); }
    const std::string& GetPvPPlayerId() const { return PlayerID; }
    void SetPvPPlayerId(std::string id) { PlayerID = std::move(id); }
    void AddChestTypesGiven(PvPLeagueType league) { ++pvPLeagueEndResults[league]; }
    int GetNumberOfChestTypesGiven(PvPLeagueType league) const;
    // The last scoreboard place, kept in the preference store; -1 when none was stored.
    int GetSavedPvPPosition() const;
    void SetSavedPvPPosition(int position);

    // --- Hard mode ----------------------------------------------------------------------------
    // The switch for location 0 and levels of type Mission; 0 for every other level.
    int GetCurrentHardMode(LocationID activeLevel) const;
    void LoadCurrentHardMode(int mode) { currentHardMode = mode; }
    // The world's hard-mode switch: records the try, switches, goes back to the first world and
    // reloads it through a fade.
    void SetCurrentHardMode(int mode);
    void ReloadWorld();

    // --- Account-level unlock tree ----------------------------------------------------------
    void UnlockTreeSkill(LevelUnlockID id);
    bool HasUnlockedTreeSkill(LevelUnlockID id) const { return SkillTreeUnlocks.contains(id); }
    void ClearAllTreeSkills() { SkillTreeUnlocks.clear(); }
    int GetNumberOfAvailableSkillPoints() const;
    int GetSkillPointsFromObsidianLevels() const;
    int GetSkillPointsFromBossLevel() const;
    int GetUsedSkillPoints() const;

    // --- Collections, handed out live for the save ------------------------------------------
    std::set<InGameChoices>& GetInGameChoices() { return choices; }
    void LoadInGameChoices(std::set<InGameChoices> set);
    std::map<PvPLeagueType, int>& GetPvPLeagueEndResults() { return pvPLeagueEndResults; }
    void LoadPvPLeagueEndResults(std::map<PvPLeagueType, int> map) { pvPLeagueEndResults = std::move(map); }
    std::map<LocationID, int>& GetNumberOfTries() { return numberOfTries; }
    void LoadNumberOfTries(std::map<LocationID, int> map) { numberOfTries = std::move(map); }
    std::map<LevelLocationType, int>& GetLevelLocationCount() { return levelLocationCount; }
    void LoadLevelLocationCount(std::map<LevelLocationType, int> map) { levelLocationCount = std::move(map); }
    std::map<LocationID, float>& GetPersonalBest() { return personalBest; }
    void LoadPersonalBest(std::map<LocationID, float> map) { personalBest = std::move(map); }
    std::set<LevelUnlockID>& GetSkillTreeUnlocks() { return SkillTreeUnlocks; }
    void LoadSkillTreeUnlocks(std::set<LevelUnlockID> set) { SkillTreeUnlocks = std::move(set); }
    engine::DateTime GetLastTimeBoughtCardOffer() const { return LastTimeBoughtCardOffer; }
    void SetLastTimeBoughtCardOffer(engine::DateTime date) { LastTimeBoughtCardOffer = date; }

    // A fresh profile, as at process start (tests).
    void ResetForTests();

    // Read and written directly by their users.
    bool StartQueueHasBeenDoneOnce = false;
    int NumberOfTimesMiscQueueShown = 0;
    bool IsPvPDone = false;
    engine::DateTime LocalCreateDate;
    engine::DateTime ServerCreateDate;
    bool IsInPvPFight = false;
    engine::DateTime LastTimeShowedIAPSplash;
    engine::DateTime LastTimeBoughtCardOffer;

private:
    friend class Singleton<Party>;
    Party();
    ~Party();

    int* KeyCounter(ChestViewChestType type);
    int* OpenedCounter(ChestViewChestType type);

    std::vector<std::unique_ptr<Character>> characters;
    std::map<LocationID, int> numberOfTries;
    std::map<LevelLocationType, int> levelLocationCount;
    std::set<InGameChoices> choices;
    std::map<PvPLeagueType, int> pvPLeagueEndResults;
    std::map<LocationID, float> personalBest;
    std::set<LevelUnlockID> SkillTreeUnlocks;
    std::string PvPPlayerName;
    std::string PlayerID;
    int trophyCount = 0;
    int gold = 0;
    int rubies = 0;
    int currentHardMode = 0;
    int purchasedPremiumCurrency = 0;
    int commonChestKey = 0;
    int rareChestKey = 0;
    int epicChestKey = 0;
    int setChestKey = 0;
    int cardPieces = 0;
    int timesOpenedCommonChest = 0;
    int timesOpenedRareChest = 0;
    int timesOpenedEpicChest = 0;
    int timesOpenedSetChest = 0;
};

template <class Resource>
void Party::AddResource(const Resource& resource) {
    switch (static_cast<int>(resource.Type)) {
        case 0:
            AddGold(resource.Amount, false);
            break;
        case 1:
            AddRuby(resource.Amount, false);
            break;
        default:
            break;
    }
}

}  // namespace game
