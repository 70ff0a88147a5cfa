#include "game/hero/SaveHandler.h"

#include <limits>

#include "engine/core/Log.h"
#include "game/common/HelperMethods.h"
#include "game/common/SceneHandOver.h"
#include "game/hero/Character.h"
#include "game/hero/CloudManager.h"
#include "game/hero/HeroServices.h"
#include "game/hero/Party.h"
#include "game/hero/SaveDataSerilizing.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/BlackMarketManager.h"
#include "game/meta/BreweryManager.h"
#include "game/meta/Shop.h"
#include "game/monetisation/AdsManager.h"
#include "game/monetisation/IAPManager.h"
#include "game/monetisation/IAPPurchaseHistoryManager.h"
#include "game/pvp/PvPSeasonChest.h"

namespace game {

bool SaveHandler::SaveToFileAndSyncToCloud(bool saveToBackup) {
    const WrittenCopies written = WriteCopies(saveToBackup);
    // The cloud copy is the record just written; after a failed write it is built anew, with the
    // counter that was not raised.
    if (written.mainCopy) {
        CloudManager::Instance().SyncTextToCloud(written.text);
    } else {
        SyncToCloud();
    }
    return written.complete;
}

bool SaveHandler::Save(bool saveToBackup) {
    return WriteCopies(saveToBackup).complete;
}

SaveHandler::WrittenCopies SaveHandler::WriteCopies(bool saveToBackup) {
    WrittenCopies written;
    // The counter stops at its top instead of wrapping below zero, which no start would accept.
    const int count = SaveCount < std::numeric_limits<int>::max() ? SaveCount + 1 : SaveCount;
    HelperMethods::PrintSafe("SAVING GAME", "Saving");
    try {
        written.text = BuildRecord(count).ToJson();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Failed to save the game: ") + e.what());
        return written;
    }
    // Both copies carry the same counter, so one text serves both.
    try {
        SaveDataSerilizing::SaveText(written.text, false);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Failed to save the game: ") + e.what());
        return written;
    }
    SaveCount = count;
    written.mainCopy = true;
    if (saveToBackup) {
        try {
            SaveDataSerilizing::SaveText(written.text, true);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Failed to save the backup copy of the game: ") + e.what());
            return written;
        }
    }
    written.complete = true;
    return written;
}

void SaveHandler::SyncToCloud() {
    CloudManager& cloud = CloudManager::Instance();
    if (!cloud.CanPush()) return;
    cloud.SyncToCloud(GetSaveData());
}

SaveData SaveHandler::GetSaveData() const {
    return BuildRecord(SaveCount);
}

SaveData SaveHandler::BuildRecord(int saveCount) const {
    Party& party = Party::Instance();
    Character& hero = party.GetHeroCharacter();
    const BreweryManager& brewery = BreweryManager::Instance();
    const AchievementManager& achievements = AchievementManager::Instance();
    const Shop& shop = Shop::Instance();
    const BlackMarketManager& blackMarket = BlackMarketManager::Instance();
    const AdsManager& ads = AdsManager::Instance();

    SaveData r;
    r.saveCount = saveCount;
    r.gold = party.GetGold();
    r.rubies = party.GetRubys();
    r.purchasedPremiumCurrency = party.GetPurchasedPremiumCurrency();
    r.trophies = party.GetTrophies();
    r.xp = hero.XP;
    r.cardPieces = party.GetNumberOfCardPieces();
    r.currentHardMode = party.GetCurrentHardMode(LocationID::None);
    r.commonKeys = party.GetChestKeyCount(ChestViewChestType::Common);
    r.rareKeys = party.GetChestKeyCount(ChestViewChestType::Rare);
    r.epicKeys = party.GetChestKeyCount(ChestViewChestType::Epic);
    r.setKeys = party.GetChestKeyCount(ChestViewChestType::Set);
    r.timesOpenedCommonChest = party.GetTimesOpenedChest(ChestViewChestType::Common);
    r.timesOpenedRareChest = party.GetTimesOpenedChest(ChestViewChestType::Rare);
    r.timesOpenedEpicChest = party.GetTimesOpenedChest(ChestViewChestType::Epic);
    r.timesOpenedSetChest = party.GetTimesOpenedChest(ChestViewChestType::Set);
    r.NumberOfTimesMiscQueueShown = party.NumberOfTimesMiscQueueShown;
    r.isInPvpFight = party.IsInPvPFight;
    r.isPvPDone = party.IsPvPDone;
    r.isMale = hero.IsMale;
    r.hairStyle = hero.HairStyle;
    r.hairColor = hero.HairColor;
    r.eyes = hero.Eyes;
    r.nose = hero.Nose;
    r.eyebrows = hero.Eyebrows;
    r.mouth = hero.Mouth;
    r.skinColor = hero.SkinColor;
    r.localTimeAtSave = engine::DateTime::Now();
    r.localTimeAtAdRefresh = ads.lastAdRefresh;
    r.finishedLevels = hero.GetFinishedMissionsForSave();
    r.skillsTried = hero.GetSkillsTried();
    r.inventoryItems = hero.equipment.GetAllItemsForSaveData();
    r.breweryPotions = brewery.GetPersistPotions();
    r.achievements = achievements.GetAchevementsForSave();
    r.contracts = achievements.GetContractsForSave();
    r.purchaseHistory = IAPPurchaseHistoryManager::Instance().purchaseHistory;
    r.equippedToSlot = hero.equipment.GetEquippedItemsForSaveData();
    r.numberOfUnlockedPotionSlots = brewery.numberOfUnlockedSlots;
    r.itemsInStore = shop.GetItemSeedsFromItemInStore();
    r.blackMarketSlot = blackMarket.GetSaveDataBlackMarketSlots();
    r.BlackMarketNextRefresh = blackMarket.ItemsAvailableUntil;
    r.numberOfTiresWhenCreatingItemsInStore = shop.numberOfTriesWhenCreatingItems;
    r.lastRefreshDailyContracts = achievements.lastDailyRefresh;
    r.lastRefreshWeeklyContracts = achievements.lastWeeklyRefresh;
    r.currentWorld = CurrentWorld();
    r.dayOfLastTryTreasureGuards = hero.DayOfLastTryTreasureGuards;
    r.numberOfTries = party.GetNumberOfTries();
    r.upgradedSkills = hero.GetAllSkillsUpgrades();
    r.levelLocationCount = party.GetLevelLocationCount();
    r.personalBest = party.GetPersonalBest();
    r.treeSkillUnlocks = party.GetSkillTreeUnlocks();
    r.adData = ads.GetAdSaveData();
    r.PvPEndResults = party.GetPvPLeagueEndResults();
    r.inGameChoices = party.GetInGameChoices();
    r.lastFreeIAPCollected = IAPManager::Instance().CollectionDateFreeIAP;
    r.LastTimeBoughtCardOffer = party.LastTimeBoughtCardOffer;
    r.localCreateDate = party.LocalCreateDate;
    r.serverCreateDate = party.ServerCreateDate;
    r.PvPPlayerName = party.GetPvPPlayerName();
    r.PlayerID = party.GetPvPPlayerId();
    r.pvpChest = PvPSeasonChest::Instance().GetSeasonChestPersistData();
    return r;
}

bool SaveHandler::SavedGameExists() const {
    try {
        return SaveDataSerilizing::ExistLocal() || SaveDataSerilizing::ExistBackup();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Could not look for a save: ") + e.what());
        return false;
    }
}

bool SaveHandler::LoadLocalData() {
    if (!SavedGameExists()) return false;
    try {
        return LoadData(SaveDataSerilizing::LoadLocal());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("No device copy of the save could be read: ") + e.what());
        return false;
    }
}

bool SaveHandler::LoadData(const SaveData& record) {
    if (applied_) {
        engine::Log::Error("A save record was already applied in this run; another one is not applied");
        return false;
    }
    if (auto problem = record.Validate()) {
        engine::Log::Error("The save record is not applied: " + *problem);
        return false;
    }
    applied_ = true;
    try {
        Apply(record);
    } catch (const std::exception& e) {
        // The checks above should make this impossible. Should it happen anyway, the half-built
        // state must never replace the stored copies.
        engine::Log::Error(std::string("Failed while applying the save: ") + e.what());
        SaveDataSerilizing::HoldBackWrites("the save was only partly applied");
        return false;
    }
    return true;
}

void SaveHandler::Apply(const SaveData& r) {
    Party& party = Party::Instance();
    Character& hero = party.GetHeroCharacter();

    SaveCount = r.saveCount;
    party.AddGold(r.gold, false);
    party.AddRuby(r.rubies, false);
    party.AddPurchasedPremiumCurrency(r.purchasedPremiumCurrency);
    party.AddCardPieces(r.cardPieces);
    hero.AddXP(r.xp, false);
    party.AddChestKey(ChestViewChestType::Common, r.commonKeys);
    party.AddChestKey(ChestViewChestType::Rare, r.rareKeys);
    party.AddChestKey(ChestViewChestType::Epic, r.epicKeys);
    party.AddChestKey(ChestViewChestType::Set, r.setKeys);
    party.AddTimesOpenedChest(ChestViewChestType::Common, r.timesOpenedCommonChest);
    party.AddTimesOpenedChest(ChestViewChestType::Rare, r.timesOpenedRareChest);
    party.AddTimesOpenedChest(ChestViewChestType::Epic, r.timesOpenedEpicChest);
    party.AddTimesOpenedChest(ChestViewChestType::Set, r.timesOpenedSetChest);
    party.NumberOfTimesMiscQueueShown = r.NumberOfTimesMiscQueueShown;
    party.IsInPvPFight = r.isInPvpFight;
    party.IsPvPDone = r.isPvPDone;

    hero.LoadFinishedMissions(r.finishedLevels);
    hero.LoadSkillsTriedData(r.skillsTried);
    hero.LoadItems(r.inventoryItems, r.equippedToSlot);
    hero.DayOfLastTryTreasureGuards = r.dayOfLastTryTreasureGuards;
    party.AddTrophies(r.trophies);

    BreweryManager& brewery = BreweryManager::Instance();
    brewery.LoadPersistPotions(r.breweryPotions);
    brewery.numberOfUnlockedSlots = r.numberOfUnlockedPotionSlots;

    AchievementManager& achievements = AchievementManager::Instance();
    achievements.LoadAchevements(r.achievements);
    achievements.LoadContracts(r.lastRefreshDailyContracts, r.lastRefreshWeeklyContracts, r.contracts);

    Shop::Instance().Load(r.numberOfTiresWhenCreatingItemsInStore, r.itemsInStore);
    BlackMarketManager& blackMarket = BlackMarketManager::Instance();
    blackMarket.LoadBlackMarketSlots(r.blackMarketSlot);

    party.LoadNumberOfTries(r.numberOfTries);
    party.LoadPersonalBest(r.personalBest);
    party.LoadSkillTreeUnlocks(r.treeSkillUnlocks);
    party.LoadLevelLocationCount(r.levelLocationCount);

    AdsManager::Instance().LoadAdSaveData(r.adData, r.localTimeAtAdRefresh);
    blackMarket.ItemsAvailableUntil = r.BlackMarketNextRefresh;
    if (r.pvpChest) PvPSeasonChest::Instance().LoadSeasonChestPersistData(*r.pvpChest);

    party.LocalCreateDate = r.localCreateDate;
    party.ServerCreateDate = r.serverCreateDate;
    IAPPurchaseHistoryManager::Instance().LoadHistory(r.purchaseHistory);
    IAPManager::Instance().LoadCollectionDateFreeIAP(r.lastFreeIAPCollected);

    party.LoadInGameChoices(r.inGameChoices);
    party.LoadPvPLeagueEndResults(r.PvPEndResults);
    party.SetPvPPlayerId(r.PlayerID);
    party.SetPvPPlayerName(r.PvPPlayerName);

    hero.LoadSkillsUpgrades(r.upgradedSkills);
    party.LastTimeBoughtCardOffer = r.LastTimeBoughtCardOffer;
    party.LoadCurrentHardMode(r.currentHardMode);
    SetCurrentWorld(r.currentWorld);
    hero.SetCharacterApperance(r.isMale, r.hairStyle, r.hairColor, r.eyes, r.nose, r.eyebrows, r.mouth,
                               r.skinColor);
}

WorldID SaveHandler::CurrentWorld() const {
    return ReadCurrentWorld ? ReadCurrentWorld() : SceneHandOver::CurrentWorld;
}

void SaveHandler::SetCurrentWorld(WorldID world) {
    if (WriteCurrentWorld) {
        WriteCurrentWorld(world);
    } else {
        SceneHandOver::SetCurrentWorld(world);
    }
}

void SaveHandler::DeleteSave() {
    try {
        SaveDataSerilizing::DeleteLocal();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Could not delete the save: ") + e.what());
    }
}

void SaveHandler::ResetForTests() {
    SaveCount = 0;
    applied_ = false;
    ReadCurrentWorld = nullptr;
    WriteCurrentWorld = nullptr;
}

}  // namespace game
