/*
 * Holds the profile's balances, counters and choices and passes changes on to HeroServices for
 * progress, analytics and the world HUD. Currency changes reach the stored balance first and the
 * services afterwards. Chest counters are found through one lookup by type, and statistics per
 * location are map entries that appear on first use. Skill points are not stored as a balance but
 * worked out from the hero's level, his finished missions and the unlocks bought. Switching hard
 * mode records a choice, sets the world, and saves and reloads when the screen fade calls back.
 */
#include "game/hero/Party.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "engine/core/Log.h"
#include "game/balancing/GameBalancer.h"
#include "game/balancing/LevelExtensions.h"
#include "game/common/SceneHandOver.h"
#include "game/hero/Character.h"
#include "game/hero/HeroServices.h"
#include "game/hero/SaveHandler.h"
#include "game/hero/items/CapeFactory.h"
#include "platform/storage/Preferences.h"

namespace game {
namespace {

// The array sizes are written out, so removing an id means lowering the size too; otherwise the
// free place is filled with 0 and location 0 is checked as a mission.
constexpr std::array<int, 8> kObsidianLevels = {5000, 5001, 5002, 5003, 6000, 6001, 6002, 6003};
constexpr std::array<int, 16> kBossLevels = {1002, 1008, 1012, 1015, 1020, 1025, 1030, 1034,
                                             4002, 4008, 4012, 4015, 4020, 4025, 4030, 4034};

bool HasWorldHUD() {
    return HeroServices::Get().IsWorldHudShown();
}

bool IsRulerChoice(InGameChoices choice) {
    return choice == InGameChoices::ChooseRuler1 || choice == InGameChoices::ChooseRuler2 ||
           choice == InGameChoices::ChooseRuler3;
}

}  // namespace

// Defined here because the header only forward-declares Character, and destroying the unique_ptr
// elements needs the complete type.
Party::Party() = default;
Party::~Party() = default;

void Party::CreateCharacter() {
    characters.push_back(std::make_unique<Character>());
}

void Party::Init() {
    // A hero created earlier by GetHeroCharacter is kept and only set up here, so references to
    // him stay good.
    if (characters.empty()) CreateCharacter();
    GetHeroCharacter().Init(CharacterType::Hero);
}

Character& Party::GetHeroCharacter() {
    if (characters.empty()) CreateCharacter();
    return *characters.front();
}

const Character& Party::GetHeroCharacter() const {
    // The const_cast lets a read-only caller trigger the creation of the hero as well, so even
    // this overload can change the character list.
    return const_cast<Party*>(this)->GetHeroCharacter();
}

Character* Party::GetCharacter(CharacterType type) {
    for (const auto& character : characters) {
        if (character->GetCharacterType() == type) return character.get();
    }
    return nullptr;
}

void Party::AddGold(int amount, bool animate) {
    // The label call carries no amount, so the balance has to be up to date before it.
    gold += amount;
    auto& services = HeroServices::Get();
    services.AddGetGoldProgress(amount);
    if (HasWorldHUD()) {
        services.SetGoldLabel();
        if (animate) services.AddGoldJustCollected(amount);
    }
}

void Party::RemoveGold(int cost) {
    gold -= cost;
    auto& services = HeroServices::Get();
    services.AddSpendGoldProgress(cost);
    if (HasWorldHUD()) services.SetGoldLabel();
}

void Party::AddRuby(int amount, bool animate) {
    rubies += amount;
    if (!HasWorldHUD()) return;
    auto& services = HeroServices::Get();
    services.SetRubyLabel();
    if (animate) services.AddRubiesJustCollected(amount);
}

void Party::RemoveRubys(std::string_view view, std::string_view spentOn, int cost) {
    rubies -= cost;
    auto& services = HeroServices::Get();
    services.AddPremiumProgress(cost);
    if (HasWorldHUD()) services.SetRubyLabel();
    TrackPurchasedPremiumCurrency(view, spentOn, cost);
}

void Party::TrackPurchasedPremiumCurrency(std::string_view view, std::string_view spentOn, int cost) {
    // Bought rubies count as spent before earned ones, and only their share is reported. With 30
    // bought rubies left, a cost of 50 reports 30 and leaves 0; a cost of 20 reports 20 and leaves
    // 10. At 0 nothing is reported.
    if (purchasedPremiumCurrency <= 0) return;
    HeroServices::Get().TrackPremiumCurrencySpend(view, spentOn,
                         std::min(cost, purchasedPremiumCurrency));
    purchasedPremiumCurrency = std::max(purchasedPremiumCurrency - cost, 0);
}

void Party::RemoveTrohpies(int amount) {
    trophyCount = std::max(trophyCount - amount, 0);
}

// Returns a pointer into this profile, so callers change the counter in place. A type outside the
// four cases gives null, which each caller has to test.
int* Party::KeyCounter(ChestViewChestType type) {
    switch (type) {
        case ChestViewChestType::Common:
            return &commonChestKey;
        case ChestViewChestType::Rare:
            return &rareChestKey;
        case ChestViewChestType::Epic:
            return &epicChestKey;
        case ChestViewChestType::Set:
            return &setChestKey;
    }
    return nullptr;
}

int* Party::OpenedCounter(ChestViewChestType type) {
    switch (type) {
        case ChestViewChestType::Common:
            return &timesOpenedCommonChest;
        case ChestViewChestType::Rare:
            return &timesOpenedRareChest;
        case ChestViewChestType::Epic:
            return &timesOpenedEpicChest;
        case ChestViewChestType::Set:
            return &timesOpenedSetChest;
    }
    return nullptr;
}

void Party::AddChestKey(ChestViewChestType type, int count) {
    if (int* counter = KeyCounter(type)) *counter += count;
}

void Party::AddChestKeys(const std::vector<ChestViewChestType>& types) {
    for (ChestViewChestType type : types) AddChestKey(type, 1);
}

void Party::RemoveChestKey(ChestViewChestType type) {
    if (int* counter = KeyCounter(type)) *counter -= 1;
}

int Party::GetChestKeyCount(ChestViewChestType type) const {
    // The cast only reuses the non-const lookup; nothing is written through the pointer.
    const int* counter = const_cast<Party*>(this)->KeyCounter(type);
    return counter ? *counter : 0;
}

int Party::GetChestKeyCount() const {
    return commonChestKey + rareChestKey + epicChestKey + setChestKey;
}

void Party::AddTimesOpenedChest(ChestViewChestType type, int count) {
    if (int* counter = OpenedCounter(type)) *counter += count;
}

int Party::GetTimesOpenedChest(ChestViewChestType type) const {
    const int* counter = const_cast<Party*>(this)->OpenedCounter(type);
    return counter ? *counter : 0;
}

int Party::GetTimesOpenedChest() const {
    return timesOpenedCommonChest + timesOpenedRareChest + timesOpenedEpicChest + timesOpenedSetChest;
}

void Party::AddNumberOfTry(LocationID id) {
    auto& services = HeroServices::Get();
    auto it = numberOfTries.find(id);
    if (it == numberOfTries.end()) {
        // Reported once per location, when it has no entry yet, while StartAttemptLevel below runs
        // on every try. Tries restored with LoadNumberOfTries count as earlier ones.
        services.HasTriedLevel(id);
        numberOfTries[id] = 1;
    } else {
        ++it->second;
    }
    services.StartAttemptLevel(id);
}

int Party::GetNumberOfTriesLevel(LocationID id) const {
    auto it = numberOfTries.find(id);
    return it == numberOfTries.end() ? 0 : it->second;
}

int Party::GetTotalNumberOfTries() const {
    return std::accumulate(numberOfTries.begin(), numberOfTries.end(), 0,
                           [](int sum, const auto& entry) { return sum + entry.second; });
}

int Party::GetLevelLocationCount(LevelLocationType type) const {
    auto it = levelLocationCount.find(type);
    return it == levelLocationCount.end() ? 0 : it->second;
}

void Party::TryAddPersonalBest(LocationID id, float length) {
    auto it = personalBest.find(id);
    // A missing entry is tested apart from the comparison, so a first length of 0 is stored too.
    // GetPersonalBest returns 0 in both cases and cannot tell them apart.
    if (it == personalBest.end()) {
        personalBest[id] = length;
    } else if (length > it->second) {
        it->second = length;
    }
}

float Party::GetPersonalBest(LocationID id) const {
    auto it = personalBest.find(id);
    return it == personalBest.end() ? 0.0f : it->second;
}

void Party::AddInGameChoices(InGameChoices choice) {
    // A choice already in the set ends here, so the cape colours are refreshed only when a ruler
    // choice is new. Changes made through the live set from GetInGameChoices skip this refresh.
    if (!choices.insert(choice).second) return;
    if (IsRulerChoice(choice)) CapeFactory::RefreshFeverDreamColors();
}

void Party::ClearInGameChoices() {
    choices.clear();
    CapeFactory::RefreshFeverDreamColors();
}

void Party::LoadInGameChoices(std::set<InGameChoices> set) {
    choices = std::move(set);
    CapeFactory::RefreshFeverDreamColors();
}

int Party::GetNumberOfChestTypesGiven(PvPLeagueType league) const {
    auto it = pvPLeagueEndResults.find(league);
    return it == pvPLeagueEndResults.end() ? 0 : it->second;
}

int Party::GetSavedPvPPosition() const {
    return platform::Preferences::Shared().GetInt(kSavedPvPPositionKey, -1);
}

void Party::SetSavedPvPPosition(int position) {
    auto& preferences = platform::Preferences::Shared();
    preferences.SetInt(kSavedPvPPositionKey, position);
    // Written out at once, because this value lives in the preference store and not in the save
    // record.
    preferences.Save();
}

int Party::GetCurrentHardMode(LocationID activeLevel) const {
    if (activeLevel == LocationID::None || ExtensionMethods::IsOfLevelType(activeLevel, LevelType::Mission)) {
        return currentHardMode;
    }
    return 0;
}

void Party::SetCurrentHardMode(int mode) {
    if (mode == 1) AddInGameChoices(InGameChoices::TryHardMode);
    // The mode and the world are set before the fade starts, while saving and loading wait for its
    // callback. The save therefore already holds the new mode. LoadCurrentHardMode sets the number
    // alone, without any of these steps.
    currentHardMode = mode;
    SceneHandOver::SetCurrentWorld(WorldID::World1);
    HeroServices::Get().FadeToDarkAndThenFadeToLight([this] { ReloadWorld(); });
}

void Party::ReloadWorld() {
    // Saving comes before the scene load, so the record is written from the profile as it stood
    // before the new scene starts.
    SaveHandler::Instance().SaveToFile(false);
    HeroServices::Get().LoadWorldScene(false);
}

void Party::UnlockTreeSkill(LevelUnlockID id) {
    // A repeated unlock changes nothing in the set and is only logged. No points are taken here:
    // the cost shows up when GetUsedSkillPoints next adds up the set.
    if (!SkillTreeUnlocks.insert(id).second) {
        engine::Log::Error(engine::EnumToString(id) + " Has alreade been unlocked");
    }
}

int Party::GetSkillPointsFromObsidianLevels() const {
    const Character& hero = GetHeroCharacter();
    const auto finished = std::count_if(kObsidianLevels.begin(), kObsidianLevels.end(), [&](int id) {
        return hero.HasFinishedMission(static_cast<LocationID>(id));
    });
    // Each finished mission from the list counts once, however often it was played: 3 finished
    // give 3 times SkillPointsPerObsidianLevel.
    return static_cast<int>(finished) * GameBalancer::SkillPointsPerObsidianLevel;
}

int Party::GetSkillPointsFromBossLevel() const {
    const Character& hero = GetHeroCharacter();
    const auto finished = std::count_if(kBossLevels.begin(), kBossLevels.end(), [&](int id) {
        return hero.HasFinishedMission(static_cast<LocationID>(id));
    });
    return static_cast<int>(finished) * GameBalancer::SkillPointsPerBossLevel;
}

int Party::GetUsedSkillPoints() const {
    using Costs = std::vector<std::pair<LevelUnlockID, int>>;
    const Costs costs = HeroServices::Get().GetNonRewardUnlockCosts();
    int used = 0;
    for (const auto& [id, cost] : costs) {
        // Unlocks missing from the cost list, such as level rewards, add nothing to the used
        // points.
        if (SkillTreeUnlocks.contains(id)) used += cost;
    }
    return used;
}

int Party::GetNumberOfAvailableSkillPoints() const {
    // Level 1 gives no points; level 5 gives 4 times SkillPointsPerLevel. The total is not held at
    // 0, so it turns negative when the unlocks cost more than was earned.
    const int byLevel = GameBalancer::SkillPointsPerLevel * (GetHeroCharacter().Level - 1);
    return byLevel + GetSkillPointsFromObsidianLevels() + GetSkillPointsFromBossLevel() -
           GetUsedSkillPoints();
}

void Party::ResetForTests() {
    // Destroys the characters, so references to the old hero must not be used afterwards; the next
    // GetHeroCharacter makes a new one. The stored PvP position is in the preference store and
    // stays.
    characters.clear();
    numberOfTries.clear();
    levelLocationCount.clear();
    choices.clear();
    pvPLeagueEndResults.clear();
    personalBest.clear();
    SkillTreeUnlocks.clear();
    PvPPlayerName.clear();
    PlayerID.clear();
    trophyCount = gold = rubies = currentHardMode = purchasedPremiumCurrency = 0;
    commonChestKey = rareChestKey = epicChestKey = setChestKey = 0;
    cardPieces = 0;
    timesOpenedCommonChest = timesOpenedRareChest = timesOpenedEpicChest = timesOpenedSetChest = 0;
    StartQueueHasBeenDoneOnce = false;
    NumberOfTimesMiscQueueShown = 0;
    IsPvPDone = false;
    LocalCreateDate = ServerCreateDate = LastTimeShowedIAPSplash = LastTimeBoughtCardOffer =
        engine::DateTime();
    IsInPvPFight = false;
}

}  // namespace game
