/*
 * Turns the live game state into a save record, gets it written in the background, and applies a
 * stored record to the game again. HandOver freezes the state as numbered JSON text, WritePending
 * writes it on the storage worker, and DeliverOutcomes brings the results back to update the
 * counter, the last stored text and the failure messages. The waiting job and the finished
 * outcomes cross threads and are guarded by the mutex. Loading goes from LoadLocalData through
 * LoadData to Apply, and one record at most is applied until ResetForTests.
 */
#include "game/hero/SaveHandler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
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
#include "game/views/DialogBoxHelper.h"
#include "game/views/DialogBoxView.h"
#include "platform/storage/StorageWorker.h"

namespace game {

namespace {

// Long enough for any flush a working disk takes; a disk that hangs longer is not waited for.
constexpr double kWriteWaitSeconds = 30.0;

// The cause of a failed write as the player can act on it: the system's reason at the end of
// the message ("... : No space left on device"), else the whole message.
std::string CauseOf(const std::string& error) {
    // Searches from the end: "Failed to save the game: write: No space left on device" gives "No
    // space left on device". The 2 skips the colon and the space.
    const auto colon = error.rfind(": ");
    return colon == std::string::npos ? error : error.substr(colon + 2);
}

bool ShowInMessageBox(const std::string& text) {
    DialogBoxView* box = DialogBoxHelper::CreateView();
    // False tells ReportFailure that the player saw nothing, so the same cause may be shown at the
    // next failure.
    if (!box) return false;
    box->SetAcceptDialog(text, LocalizationManager::Instance().GetTranslation("General.OkCapital"), nullptr);
    return true;
}

}  // namespace

SaveHandler::SaveHandler() : ShowSaveFailed(ShowInMessageBox) {}

bool SaveHandler::SaveToFileAndSyncToCloud(bool saveToBackup) {
    // Whether the cloud takes part is decided now and travels with the job; the worker does not
    // ask again.
    return HandOver(saveToBackup, CloudManager::Instance().CanPush());
}

bool SaveHandler::Save(bool saveToBackup) {
    return HandOver(saveToBackup, false);
}

// Builds on the larger of the last number issued and the last one stored, so saves queued faster
// than they are written still get different numbers. With 41 stored and 42 already issued, the
// next is 43; after loading a record numbered 100 in a fresh run, it is 101.
int SaveHandler::IssueCount() {
    // Stops at its top instead of wrapping below zero, which no start would accept.
    const int base = std::max(issued_, SaveCount);
    issued_ = base < std::numeric_limits<int>::max() ? base + 1 : base;
    return issued_;
}

void SaveHandler::TurnOffSaving(const std::string& why) {
    // The first reason is the one logged; later calls change nothing.
    if (savingOff_) return;
    savingOff_ = true;
    engine::Log::Warning("Saving is off for this run: " + why);
}

bool SaveHandler::HandOver(bool saveToBackup, bool cloud) {
    if (savingOff_) return false;
    HelperMethods::PrintSafe("SAVING GAME", "Saving");
    Job job;
    job.backup = saveToBackup;
    job.cloud = cloud;
    job.count = IssueCount();
    try {
        // The record is built on the calling thread because it reads live game objects; the worker
        // receives only finished text. A failure here returns before the queue is touched, so a
        // job already waiting is still written.
        job.text = BuildRecord(job.count).ToJson();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Failed to save the game: ") + e.what());
        return false;
    }
    std::lock_guard lock(mutex_);
    // At most one job waits. If number 42 waits with a backup request and 43 arrives without one,
    // 43 is written with a backup and 42 is dropped. No new worker task is needed, since the one
    // started for 42 takes whatever is in the slot.
    if (pending_) {
        // Still waiting: the newer state replaces it, keeping the backup or cloud copy it asked for.
        job.backup = job.backup || pending_->backup;
        job.cloud = job.cloud || pending_->cloud;
        pending_ = std::move(job);
        return true;
    }
    pending_ = std::move(job);
    // WritePending empties the slot before it writes, so a save that arrives during a slow write
    // fills the slot again and starts its own task.
    platform::StorageWorker::Run([this] { WritePending(); });
    return true;
}

// On the storage worker: the copies in order, each one a sealed file behind an atomic rename.
void SaveHandler::WritePending() {
    Outcome outcome;
    {
        std::lock_guard lock(mutex_);
        if (!pending_) return;
        outcome.job = std::move(*pending_);
        // Moving the value out leaves the optional engaged, so without this reset HandOver would
        // believe a job was still waiting and start no task.
        pending_.reset();
    }
    // Refers into outcome, so it must not be used once outcome is moved into the list below.
    const Job& job = outcome.job;
    try {
        // The main copy goes first. If it fails, the exception skips the backup, which keeps its
        // earlier state. If only the backup fails, mainCopy is true and complete is false, and the
        // save still counts as stored on the device.
        SaveDataSerilizing::SaveText(job.text, false);
        outcome.mainCopy = true;
        if (job.backup) SaveDataSerilizing::SaveText(job.text, true);
        outcome.complete = true;
    } catch (const std::exception& e) {
        outcome.error = (outcome.mainCopy ? "Failed to save the backup copy of the game: "
                                          : "Failed to save the game: ") +
                        std::string(e.what());
    }
    // The cloud gets only a state that the main device copy already holds, even when the backup
    // failed. Sealing happens here to keep that work off the main thread; if it fails, cloudBytes
    // stays empty and complete is unchanged.
    if (outcome.mainCopy && job.cloud) {
        try {
            outcome.cloudBytes = SaveDataSerilizing::Store().Serialize(job.text);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Failed to cloud sync: ") + e.what());
        }
    }
    {
        std::lock_guard lock(mutex_);
        outcomes_.push_back(std::move(outcome));
    }
    // The counter, the stored text and the dialogs belong to the main thread, so the worker only
    // leaves its outcome and asks for delivery.
    engine::MainThread::Post([] { SaveHandler::Instance().DeliverOutcomes(); });
}

bool SaveHandler::DeliverOutcomes() {
    std::vector<Outcome> outcomes;
    bool stillPending = false;
    {
        std::lock_guard lock(mutex_);
        // Swapping keeps the lock short: the worker can add outcomes while cloud calls and dialogs
        // run below. Each outcome is handled once, and a call that finds the list empty returns
        // true.
        outcomes.swap(outcomes_);
        // Read under the same lock as the swap. A waiting job already has its number: if 42 failed
        // while 43 waits, issued_ must stay at 43 so that the next save gets 44.
        stillPending = pending_.has_value();
    }
    bool allComplete = true;
    for (Outcome& outcome : outcomes) {
        allComplete = allComplete && outcome.complete;
        if (outcome.mainCopy) {
            // The larger value wins, so the counter never moves backwards here.
            SaveCount = std::max(SaveCount, outcome.job.count);
            deviceText_ = std::move(outcome.job.text);
            // Empty bytes mean that no cloud copy was requested or that sealing it failed.
            if (!outcome.cloudBytes.empty()) CloudManager::Instance().SyncBytesToCloud(outcome.cloudBytes);
        } else if (!stillPending) {
            // Nothing of it reached the disk: its number is free again.
            issued_ = SaveCount;
        }
        if (!outcome.complete) ReportFailure(outcome.error);
    }
    return allComplete;
}

bool SaveHandler::WaitForWrites() {
    if (!platform::StorageWorker::WaitIdle(kWriteWaitSeconds)) {
        engine::Log::Error("Saving has not finished in " + std::to_string(static_cast<int>(kWriteWaitSeconds)) +
                           " seconds; going on without it");
    }
    // Delivers directly instead of waiting for the posted call, so the caller gets the result at
    // once; the posted call then finds nothing left to do. Outcomes that finished before a timeout
    // are delivered as well.
    return DeliverOutcomes();
}

void SaveHandler::ReportFailure(const std::string& error) {
    engine::Log::Error(error);
    // The player hears of each cause once per run; every save moment tries again.
    const std::string cause = CauseOf(error);
    // The cause is the key, not the whole message, so a full disk that stops first the main copy
    // and later the backup is shown once. The log above still gets every failure.
    if (reportedCauses_.count(cause) != 0) return;
    const std::string text =
        engine::Format(LocalizationManager::Instance().GetTranslation("Save.WriteFailed"), cause);
    try {
        // Remembered only if the message really appeared; with no handler set, a false answer or
        // an exception, the next failure tries again.
        if (ShowSaveFailed && ShowSaveFailed(text)) reportedCauses_.insert(cause);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Could not tell the player that saving failed: ") + e.what());
    }
}

void SaveHandler::SyncToCloud() {
    if (savingOff_) return;
    CloudManager& cloud = CloudManager::Instance();
    if (!cloud.CanPush()) return;
    // Filled by the first delivered write or by an applied record. The cloud is given this stored
    // text and not the live state, so it does not run ahead of the device.
    if (deviceText_.empty()) {
        HelperMethods::PrintSafe("No saved state to copy to the cloud yet", "Cloud");
        return;
    }
    cloud.SyncTextToCloud(deviceText_);
}

SaveData SaveHandler::GetSaveData() const {
    // Uses the stored number instead of IssueCount, so taking a snapshot does not use up a save
    // number.
    return BuildRecord(SaveCount);
}

// The counterpart of Apply: a new persistent field has to be filled here and read there, or it is
// lost on the next start. It only gathers values; the number comes from the caller because a real
// save and a snapshot number their records differently.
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
    // The moment the state was captured, which can be earlier than the moment the worker writes
    // it.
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
    const auto& granted = IAPManager::Instance().GetGrantedTransactions();
    // Copied through iterators, so the record's container need not have the same type as the
    // manager's.
    r.grantedPurchaseTransactions.assign(granted.begin(), granted.end());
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
        // Either copy is enough, because LoadLocal falls back to the backup. If the lookup itself
        // fails, the answer is no save.
        return SaveDataSerilizing::ExistLocal() || SaveDataSerilizing::ExistBackup();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Could not look for a save: ") + e.what());
        return false;
    }
}

bool SaveHandler::LoadLocalData() {
    if (!SavedGameExists()) return false;
    bool applied = false;
    try {
        applied = LoadData(SaveDataSerilizing::LoadLocal());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("No device copy of the save could be read: ") + e.what());
        return false;
    }
    // Only after a successful apply, since the repair writes deviceText_, which LoadData has just
    // filled.
    if (applied) CheckBackup();
    return applied;
}

void SaveHandler::CheckBackup() {
    std::string problem;
    try {
        // LoadLocal moves a damaged main copy aside, so a missing main file here means that the
        // backup supplied the record and has already proved readable.
        if (!SaveDataSerilizing::ExistLocal()) return;  // the backup itself was loaded
        // A backup that was never written is not a problem; one appears when a save asks for it.
        if (!SaveDataSerilizing::ExistBackup()) return;
        SaveDataSerilizing::CheckKey(SaveDataSerilizing::backUpName);
        return;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    // The main copy is fine and the backup is not: it would fail the one time it is needed.
    engine::Log::Error("The backup copy of the save cannot be read (" + problem +
                       "); it is kept aside and written again from the loaded save");
    // Must come before the write below, which would otherwise replace the unreadable file. If the
    // rename fails, writes are held back and the queued SaveText throws, leaving the file in
    // place.
    SaveDataSerilizing::SetAside(SaveDataSerilizing::backUpName);
    Job job;
    job.count = SaveCount;
    job.text = deviceText_;
    // The job is captured by value, so the worker does not read deviceText_ while the main thread
    // may change it. It bypasses the waiting slot and leaves no outcome: this state is already
    // stored under its number, and the counter has nothing to learn from it.
    platform::StorageWorker::Run([job] {
        try {
            SaveDataSerilizing::SaveText(job.text, true);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Failed to save the backup copy of the game: ") + e.what());
        }
    });
}

bool SaveHandler::LoadData(const SaveData& record) {
    // Apply passes gold, keys and XP to Add calls instead of setting them, so it expects a fresh
    // game state and not one that already holds a record.
    if (applied_) {
        engine::Log::Error("A save record was already applied in this run; another one is not applied");
        return false;
    }
    // Comes before applied_ is set, so a rejected record changes nothing and another one can still
    // be tried.
    if (auto problem = record.Validate()) {
        engine::Log::Error("The save record is not applied: " + *problem);
        return false;
    }
    // Set before Apply, so a failure halfway also blocks a second attempt on top of the partial
    // state.
    applied_ = true;
    try {
        Apply(record);
        // What the device (or the cloud) holds under this counter.
        deviceText_ = record.ToJson();
    } catch (const std::exception& e) {
        // The checks above should make this impossible. Should it happen anyway, the half-built
        // state must never replace the stored copies.
        engine::Log::Error(std::string("Failed while applying the save: ") + e.what());
        // Later saves would build their record from this partial state, so SaveText has to refuse
        // them.
        SaveDataSerilizing::HoldBackWrites("the save was only partly applied");
        return false;
    }
    return true;
}

// Reads the fields that BuildRecord fills and hands them to their owners. An exception from any
// step leaves the earlier steps in effect; nothing is rolled back, and LoadData deals with that
// case.
void SaveHandler::Apply(const SaveData& r) {
    Party& party = Party::Instance();
    Character& hero = party.GetHeroCharacter();

    // From here on IssueCount continues above the loaded number.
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
    // Items and the slots they are equipped in are passed together, so one call has both.
    hero.LoadItems(r.inventoryItems, r.equippedToSlot);
    hero.DayOfLastTryTreasureGuards = r.dayOfLastTryTreasureGuards;
    party.AddTrophies(r.trophies);

    BreweryManager& brewery = BreweryManager::Instance();
    brewery.LoadPersistPotions(r.breweryPotions);
    brewery.SetNumberOfUnlockedSlots(r.numberOfUnlockedPotionSlots);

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
    // The chest is optional in the record; without one, the season chest keeps its current state.
    if (r.pvpChest) PvPSeasonChest::Instance().LoadSeasonChestPersistData(*r.pvpChest);

    party.LocalCreateDate = r.localCreateDate;
    party.ServerCreateDate = r.serverCreateDate;
    IAPPurchaseHistoryManager::Instance().LoadHistory(r.purchaseHistory);
    IAPManager::Instance().LoadCollectionDateFreeIAP(r.lastFreeIAPCollected);
    IAPManager::Instance().LoadGrantedTransactions(r.grantedPurchaseTransactions);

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
    // A hook, when set, replaces the scene's own value. Set the read and write hooks together, or
    // a world applied from a save goes to one place and the next save reads it from another.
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
        // Removes the main copy only. A backup that exists stays, and SavedGameExists still
        // answers true because of it.
        SaveDataSerilizing::DeleteLocal();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Could not delete the save: ") + e.what());
    }
}

void SaveHandler::ResetForTests() {
    // Waits first, so a running write does not leave its outcome in the lists cleared below. The
    // wait can time out, which is why the lock is still taken.
    platform::StorageWorker::WaitIdle(kWriteWaitSeconds);
    {
        std::lock_guard lock(mutex_);
        pending_.reset();
        outcomes_.clear();
    }
    SaveCount = 0;
    issued_ = 0;
    deviceText_.clear();
    reportedCauses_.clear();
    // Puts back the constructor's default in case a test replaced it.
    ShowSaveFailed = ShowInMessageBox;
    applied_ = false;
    savingOff_ = false;
    ReadCurrentWorld = nullptr;
    WriteCurrentWorld = nullptr;
}

}  // namespace game
