#include "game/balancing/GameBalancer.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/common/ProcessReset.h"
#include "game/common/SceneHandOver.h"
#include "game/balancing/BalancingFacts.h"
#include "game/balancing/LevelExtensions.h"
#include "game/common/LocalizationManager.h"
#include "game/common/RandomHelper.h"
#include "game/common/TextExtensions.h"
#include "platform/translation/Translations.h"

namespace game {
namespace {

[[maybe_unused]] const bool kProcessReset =
    ProcessReset::Register("GameBalancer", [] { GameBalancer::ResetForTests(); });

using engine::mathf::RoundToInt;
using engine::mathf::TruncToInt;
using ID = LevelUnlockID;

// The numbers the tables and the boss list rely on, as the owners' lists give them.
static_assert(static_cast<int>(PotionType::SmallHealing) == 1 &&
              static_cast<int>(PotionType::EnourmousHealingPlusPlus) == 7);
static_assert(static_cast<int>(LevelLocationType::BountyChest) == 3 &&
              static_cast<int>(LevelLocationType::Smith) == 12 &&
              static_cast<int>(LevelLocationType::SecretChest) == 14);
static_assert(static_cast<int>(EnemyPrefab::None) == -1 && static_cast<int>(EnemyPrefab::WorldBoss_Thorn) == 74 &&
              static_cast<int>(EnemyPrefab::WorldBoss_Ashen) == 79 &&
              static_cast<int>(EnemyPrefab::WorldBoss_Ulfgar) == 80 &&
              static_cast<int>(EnemyPrefab::ThroneBoss) == 97);

constexpr LocationID Loc(int value) {
    return static_cast<LocationID>(value);
}

// --- The profile, the unlock tree and the hero ------------------------------------------------

BalancingFacts& Facts() {
    return BalancingFacts::Get();
}
bool HasFinished(int locationId) {
    return Facts().HasFinishedMission(Loc(locationId));
}

float HeroItemBonus(ItemBonusType type) {
    return Facts().HeroItemBonus(type);
}

bool Unlocked(LevelUnlockID id) {
    return Facts().IsUnlocked(id);
}
float Value(LevelUnlockID id) {
    return Facts().UnlockValue(id);
}
// The values of the entries, each truncated before it is added.
int SumOfWholeValues(std::initializer_list<LevelUnlockID> ids) {
    int sum = 0;
    for (LevelUnlockID id : ids) sum += TruncToInt(Value(id));
    return sum;
}
float SumOfValues(std::initializer_list<LevelUnlockID> ids) {
    float sum = 0.0f;
    for (LevelUnlockID id : ids) sum += Value(id);
    return sum;
}

// The level the hand-over data carries into the fight scene.
LocationID HandOverLevel() {
    return static_cast<LocationID>(SceneHandOver::Level);
}

const LevelKind* ActiveLevel() {
    return Facts().ActiveLevel();
}

// --- Fixed tables ---------------------------------------------------------------------------

const std::vector<std::pair<LocationID, LocationID>>& HardModePairs() {
    static const auto pairs = [] {
        std::vector<std::pair<LocationID, LocationID>> list;
        for (int id = 1001; id <= 1034; ++id) list.emplace_back(Loc(id), Loc(id + 3000));
        for (int id = 5000; id <= 5003; ++id) list.emplace_back(Loc(id), Loc(id + 1000));
        return list;
    }();
    return pairs;
}

// Which building of the world map opens after which fight, in this order.
constexpr std::array<std::pair<ViewType, int>, 5> kBuildingUnlockMissions{{
    {ViewType::Contracts, 1001},
    {ViewType::Achievement, 1001},
    {ViewType::BlackMarket, 1025},
    {ViewType::StartUpIAP, 1001},
    {ViewType::Chest, 1002},
}};

struct BossEntry {
    EnemyPrefab prefab;
    int location;
    const char* nameKey;
    const char* portrait;
};

constexpr std::array<BossEntry, 8> kBosses{{
    {EnemyPrefab::WorldBoss_Thorn, 1002, "Boss.Name.Thorn", "Portrait_WorldBoss_Thorn"},
    {EnemyPrefab::WorldBoss_Hvespa, 1008, "Boss.Name.Hvespa", "Portrait_WorldBoss_Hvespa"},
    {EnemyPrefab::WorldBoss_WitchCanibales, 1012, "Boss.Name.WitchCanibales", "Portrait_WorldBoss_WitchCanibales"},
    {EnemyPrefab::WorldBoss_Gorlak, 1015, "Boss.Name.Gorlak", "Portrait_WorldBoss_Gorlak"},
    {EnemyPrefab::WorldBoss_Madstone, 1020, "Boss.Name.Madstone", "Portrait_WorldBoss_Madstone"},
    {EnemyPrefab::ThroneBoss, 1025, "Boss.Name.Throne", "Portrait_Throne"},
    {EnemyPrefab::WorldBoss_Ulfgar, 1030, "Boss.Name.Ulfgar", "Portrait_WorldBoss_Ulfgar"},
    {EnemyPrefab::WorldBoss_Ashen, 1034, "Boss.Name.Ashen", "Portrait_WorldBoss_Ashen"},
}};

const BossEntry* FindBoss(EnemyPrefab prefab) {
    for (const auto& boss : kBosses) {
        if (boss.prefab == prefab) return &boss;
    }
    return nullptr;
}

// The world bosses; the throne boss of 1025 is not one of them.
constexpr std::array<int, 7> kWorldBossLevels{1002, 1008, 1012, 1015, 1020, 1030, 1034};

// --- Table cells ----------------------------------------------------------------------------

template <class E>
E ParseEnumCell(const BalancingRow& row, std::string_view column, E fallback) {
    return engine::EnumParse<E>(row.GetString(column)).value_or(fallback);
}

// A plain 32-bit integer cell; anything else is a loading error.
bool ReadIntCell(const BalancingRow& row, std::string_view column, std::size_t rowIndex,
                 std::string_view table, int& value) {
    const BalancingCell* cell = row.Find(column);
    if (cell == nullptr || !std::holds_alternative<int32_t>(*cell)) {
        engine::Log::Error("Failed to load " + std::string(table) + ": row " + std::to_string(rowIndex + 1) +
                           " has no whole number in \"" + std::string(column) + "\" (" +
                           (cell != nullptr ? BalancingCellToString(*cell) : std::string("missing")) + ")");
        return false;
    }
    value = std::get<int32_t>(*cell);
    return true;
}

}  // namespace

// ============================================================================================
// Tables
// ============================================================================================

bool GameBalancer::LoadLevelData(const BalancingTable& data) {
    // Built aside and then put in place: a second load replaces the first instead of adding to it.
    std::map<LocationID, LevelData> levels;
    bool loaded = true;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const BalancingRow& row = data[i];
        LevelData record;
        record.locationID = ParseEnumCell(row, "LocationID", LocationID::None);
        record.LevelType = ParseEnumCell(row, "LevelType", LevelType::Mission);
        if (!ReadIntCell(row, "EndChestValue", i, "leveldata", record.EndChestValue) ||
            !ReadIntCell(row, "GoldDropOffset", i, "leveldata", record.GoldDropOffset)) {
            loaded = false;
            break;
        }
        if (!levels.emplace(record.locationID, record).second) {
            engine::Log::Error("Failed to load leveldata: row " + std::to_string(i + 1) +
                               " repeats location " + std::string(engine::EnumName(record.locationID)));
            loaded = false;
            break;
        }
    }

    levelData = std::move(levels);
    reportedMissing.clear();
    std::string missing;
    for (LocationID id : engine::EnumValues<LocationID>()) {
        if (id == LocationID::None || levelData.contains(id)) continue;
        missing += (missing.empty() ? "" : ", ") + std::string(engine::EnumName(id));
    }
    if (!missing.empty()) engine::Log::Error("leveldata has no row for: " + missing);
    return loaded;
}

bool GameBalancer::LoadBalancing(const BalancingTable& data) {
    std::vector<int> requirements;
    bool loaded = true;
    for (std::size_t i = 0; i < data.size(); ++i) {
        int requirement = 0;
        if (!ReadIntCell(data[i], "LevelReq", i, "miscdata", requirement)) {
            loaded = false;
            break;
        }
        requirements.push_back(requirement);
    }
    // The rows before a bad one stay usable, as they did while the table was read in place.
    levelUpReq = std::move(requirements);
    return loaded;
}

void GameBalancer::ResetForTests() {
    levelData.clear();
    levelUpReq.clear();
    reportedMissing.clear();
}

const LevelData* GameBalancer::FindLevelData(LocationID locationID) {
    auto it = levelData.find(locationID);
    if (it != levelData.end()) return &it->second;
    // None is no level and has no row by design.
    if (locationID != LocationID::None && reportedMissing.insert(locationID).second) {
        engine::Log::Error("No level data for location " + std::string(engine::EnumName(locationID)));
    }
    return nullptr;
}

// ============================================================================================
// Location ids
// ============================================================================================

LevelType GameBalancer::GetLevelType(LocationID locationID) {
    const LevelData* data = FindLevelData(locationID);
    return data != nullptr ? data->LevelType : ExpectedLevelType(locationID);
}

LevelType GameBalancer::ExpectedLevelType(LocationID locationID) {
    const int value = static_cast<int>(locationID);
    if (value == 2000) return LevelType::Treasure;
    if (value >= 3000 && value <= 3007) return LevelType::PvP;
    return LevelType::Mission;
}

const std::vector<std::pair<LocationID, LocationID>>& GameBalancer::GetHardModeConverter() {
    return HardModePairs();
}

LocationID GameBalancer::FromNormalToHardModeConvert(LocationID locationId) {
    for (const auto& [normal, hard] : HardModePairs()) {
        if (normal == locationId) return hard;
    }
    return locationId;
}

LocationID GameBalancer::ConvertFromHardModeToNormal(LocationID locationId) {
    for (const auto& [normal, hard] : HardModePairs()) {
        if (hard == locationId) return normal;
    }
    return locationId;
}

LocationID GameBalancer::GetLocationID(LocationID ID) {
    return Facts().CurrentHardMode(ID) == 1 ? FromNormalToHardModeConvert(ID) : ID;
}

LocationID GameBalancer::GetActiveLevelId() {
    const LevelKind* level = ActiveLevel();
    return level != nullptr ? level->locationdID : LocationID::None;
}

int GameBalancer::GetGoldForEndChest(LocationID locationdID) {
    const LevelData* data = FindLevelData(locationdID);
    return data != nullptr ? data->EndChestValue : 0;
}

int GameBalancer::GetNextLevelXPRequirement(int currentLevel) {
    if (currentLevel >= 0 && currentLevel < static_cast<int>(levelUpReq.size())) {
        return levelUpReq[static_cast<std::size_t>(currentLevel)];
    }
    return RequirementPastCurve;
}

int GameBalancer::GetLevelFromXP(int xp) {
    if (xp == 0) return 1;
    for (int level = 1; level <= 9999; ++level) {
        if (xp < GetNextLevelXPRequirement(level)) return level;
    }
    return 10000;
}

// ============================================================================================
// Hero base values, rage, heals, growth and hard mode
// ============================================================================================

int GameBalancer::GetStartingCritChance() {
    return Facts().CurrentHardMode(GetActiveLevelId()) == 1 ? 4 : BaseCriticalChance;
}

int GameBalancer::GetStartingDodgeChanceRanged() {
    return Facts().CurrentHardMode(GetActiveLevelId()) == 1 ? 4 : BaseDodgeChance;
}

int GameBalancer::GetStartingDodgeChanceMelee() {
    return Facts().CurrentHardMode(GetActiveLevelId()) == 1 ? 4 : 10;
}

int GameBalancer::GetStartingCriticalChanceHardMode(int hardMode) {
    return hardMode == 1 ? 4 : 0;
}

int GameBalancer::GetStartingDodgeChanceHardMode(int hardMode) {
    return hardMode == 1 ? 4 : 0;
}

int GameBalancer::GetNextRageXPRequirement(int currentLevel) {
    static constexpr std::array<int, 29> kRequirements{
        3,      10,     24,     46,     78,     122,    180,    254,    346,   458,
        592,    750,    934,    1146,   1746,   3246,   8246,   18246,  38246, 68246,
        108246, 158246, 218246, 288246, 368246, 458246, 458246, 558246, 668246};
    if (currentLevel < 0) return 0;
    if (currentLevel >= static_cast<int>(kRequirements.size())) return kRequirements.back();
    return kRequirements[static_cast<std::size_t>(currentLevel)];
}

int GameBalancer::GetHealAtLevelUp() {
    return 2 +
           SumOfWholeValues({ID::HealAtLevelUp, ID::HealAtLevelUp2, ID::HealAtLevelUp3, ID::HealAtLevelUp4,
                             ID::HealAtLevelUp5, ID::HealAtLevelUp6, ID::HealAtLevelUp7});
}

SkillRarity GameBalancer::GetRandomSkillRarity(bool excludeCommonSkills, float extraRareChance,
                                               float extraEpicChance) {
    const float rareFactor =
        1.0f + HeroItemBonus(ItemBonusType::IncreasedRareChance) / 100.0f + extraRareChance;
    const float epicFactor =
        1.0f + HeroItemBonus(ItemBonusType::IncreasedEpicChance) / 100.0f + extraEpicChance;
    const int rareWeight = RoundToInt(rareFactor * 20.0f);
    const int epicWeight = RoundToInt(epicFactor * 10.0f);
    // Large bonuses push the common weight to zero or below; the draw below still holds.
    const int commonWeight = excludeCommonSkills ? 0 : 70 + 20 + 10 - rareWeight - epicWeight;

    const int draw = RandomHelper::RangeRandom(0, commonWeight + rareWeight + epicWeight);
    if (commonWeight >= 1 && draw <= commonWeight) return SkillRarity::Common;
    if (draw <= commonWeight + rareWeight) return SkillRarity::Rare;
    return SkillRarity::Epic;
}

int GameBalancer::GetHealFromPotion(PotionType potionType) {
    switch (potionType) {
        case PotionType::SmallHealing:
            return 5;
        case PotionType::MediumHealing:
            return 10;
        case PotionType::LargeHealing:
            return 20;
        case PotionType::HugeHealing:
            return 40;
        case PotionType::EnourmousHealing:
            return 60;
        case PotionType::EnourmousHealingPlus:
            return 80;
        case PotionType::EnourmousHealingPlusPlus:
            return 100;
        default:
            return 5;
    }
}

int GameBalancer::HealAtCamp() {
    return SumOfWholeValues({ID::AutomaticHealAtCamp1, ID::AutomaticHealAtCamp2, ID::AutomaticHealAtCamp3,
                             ID::AutomaticHealAtCamp4, ID::AutomaticHealAtCamp5, ID::AutomaticHealAtCamp6,
                             ID::AutomaticHealAtCamp7, ID::AutomaticHealAtCamp8});
}

float GameBalancer::GetAngelOfDeathHealPercentage() {
    float percentage = AngelOfDeathBaseHeal;
    for (LevelUnlockID id : {ID::IncreaseHealAoD1, ID::IncreaseHealAoD2, ID::IncreaseHealAoD3,
                             ID::IncreaseHealAoD4, ID::IncreaseHealAoD5}) {
        percentage += Value(id) / 100.0f;
    }
    return percentage;
}

void GameBalancer::SetCharacterTransformSizeIncrease(engine::Transform& transform,
                                                     engine::Transform* detectors, int level) {
    const float increase = level < 100 ? static_cast<float>(level - 1) * 0.0003f : 0.03f;
    const engine::Vec3 oldScale = transform.localScale();
    const engine::Vec3 newScale{oldScale.x + increase, oldScale.y + increase, oldScale.z};
    transform.SetLocalScale(newScale);
    // A figure squashed to zero width has no ratio to undo; its detectors are left alone.
    if (detectors == nullptr || oldScale.x == 0.0f) return;
    const float ratio = newScale.x / oldScale.x;
    const engine::Vec3 detectorScale = detectors->localScale();
    detectors->SetLocalScale({detectorScale.x / ratio, detectorScale.y / ratio, detectorScale.z / ratio});
}

float GameBalancer::GetEnemyHpBoostInHardMode(int hardMode, LocationID locationID) {
    if (hardMode != 1) return 1.0f;
    return locationID == LocationID::Fight1Hard1 || locationID == LocationID::Fight2Hard1 ? 3.5f : 2.5f;
}

float GameBalancer::GetEnemyDamageBoostInHardMode(int hardMode, LocationID locationID) {
    if (hardMode != 1) return 0.0f;
    return locationID == LocationID::Fight1Hard1 || locationID == LocationID::Fight2Hard1 ? 4.0f : 2.5f;
}

int GameBalancer::GetEnemyCastValueBoostInHarddMode(int hardMode) {
    return hardMode == 1 ? 2 : 1;
}

float GameBalancer::GetFeverDreamXPBonus(int hardMode) {
    return hardMode == 1 ? 0.2f : 0.0f;
}

float GameBalancer::GetFeverDreamGoldBonus(int hardMode) {
    return hardMode == 1 ? 0.05f : 0.0f;
}

// ============================================================================================
// Run-generation odds
// ============================================================================================

bool GameBalancer::CardsAreUnlocked() {
    return HasFinished(1008);
}

int GameBalancer::ChanceForCardEnemy(int countEnemies) {
    if (!CardsAreUnlocked()) return 0;
    const LevelKind* level = ActiveLevel();
    if (level == nullptr) return 0;
    switch (level->levelType) {
        case LevelType::PvP:
            return 55;
        case LevelType::Treasure:
            return 80;
        case LevelType::Mission:
            return std::min(countEnemies + 20, 80);
        default:
            return 0;
    }
}

int GameBalancer::RollForNumberOfCards() {
    const int r = RandomHelper::RangeRandom(0, 100);
    if (r < 20) return 1;
    if (r < 55) return 2;
    if (r < 65) return 3;
    if (r < 73) return 4;
    if (r < 80) return 5;
    if (r < 86) return 6;
    if (r < 91) return 7;
    if (r < 95) return 8;
    if (r < 98) return 9;
    return 10;
}

int GameBalancer::ChanceForGoldDropEnemy() {
    const float skill = Facts().SkillValue(SkillID::IncreaseGoldDrop);
    // The bonus is cut to whole percent, then divided as a fraction: a bonus under 100 % counts.
    const float bonus = static_cast<float>(TruncToInt(HeroItemBonus(ItemBonusType::EnemyGoldDropRate)));
    const LevelData* data = nullptr;
    if (const LevelKind* level = ActiveLevel()) data = FindLevelData(level->locationdID);
    const int offset = data != nullptr ? data->GoldDropOffset : 0;
    return RoundToInt(skill + 20.0f * (1.0f + bonus / 100.0f) + static_cast<float>(offset));
}

int GameBalancer::GetGoldFromEnemy(int level) {
    const int extra = SumOfWholeValues(
        {ID::EnemyDropMoreGold1, ID::EnemyDropMoreGold2, ID::EnemyDropMoreGold3, ID::EnemyDropMoreGold4});
    return RandomHelper::RangeRandom(std::max(level - 1, 1), level + 2 + extra);
}

bool GameBalancer::RollForGoldenEnemy(bool isBoss) {
    if (isBoss) return false;
    if (ExtensionMethods::IsOfLevelType(HandOverLevel(), LevelType::PvP)) return RandomHelper::Roll(1);
    float chance = 2.0f;
    if (Unlocked(ID::GoldenEnemyMoreCommon1)) chance = 2.0f + Value(ID::GoldenEnemyMoreCommon1);
    if (Unlocked(ID::GoldenEnemyMoreCommon2)) chance += Value(ID::GoldenEnemyMoreCommon2);
    return RandomHelper::Roll(chance);
}

float GameBalancer::GetChanceForExtraXpOnKill() {
    return (1.0f + HeroItemBonus(ItemBonusType::ExtraRageChance) / 100.0f) * 10.0f;
}

float GameBalancer::GetChanceForSuperExtraXpOnKill() {
    return (1.0f + HeroItemBonus(ItemBonusType::ExtraRageChance) / 100.0f) / 3.0f + 3.0f;
}

std::vector<std::string> GameBalancer::GetLevelLocationDrawList(int LevelLocationOrderInLevel,
                                                                const LevelKind& level) {
    std::vector<std::string> names;
    if (Unlocked(ID::UnlockSmithLocation) && Facts().HeroTotalArmorValue() > 0) {
        int smiths = 12;
        if (Facts().LevelLocationCount(LevelLocationType::Smith) <= 0) {
            // The first smith a player ever meets stands at the second stop of a level.
            smiths = LevelLocationOrderInLevel == 1 ? 0 : (LevelLocationOrderInLevel == 2 ? 9999 : 12);
        }
        AddToListDrawList(names, "SmithLocation", smiths);
    }
    const bool treasureLevel = level.locationdID == LocationID::TreasureLevel;
    while (names.size() < 100) {
        if (!treasureLevel) names.emplace_back("LootLocation");
        names.emplace_back("HealLocation");
        names.emplace_back("RageLocation");
    }
    return names;
}

std::string GameBalancer::DrawLevelLocationName(int LevelLocationOrderInLevel, const LevelKind& level) {
    return ExtensionMethods::GetRandomFromList(GetLevelLocationDrawList(LevelLocationOrderInLevel, level));
}

void GameBalancer::AddToListDrawList(std::vector<std::string>& names, std::string_view nameOfLevelLocation,
                                     int timesToAdd) {
    for (int i = 0; i < timesToAdd; ++i) names.emplace_back(nameOfLevelLocation);
}

bool GameBalancer::RollForSecretChestChance(int index, const LevelKind& level) {
    if (index == 4 && HasFinished(1009) && Facts().LevelLocationCount(LevelLocationType::SecretChest) == 0 &&
        level.levelType == LevelType::Mission) {
        return true;
    }
    const int k = std::min(index, 5);
    return HasFinished(1002) && RandomHelper::RangeRandom(0, 1000) < k + 2;
}

float GameBalancer::GetChanceForBountyChest() {
    if (!IsBountyChestUnlocked()) return 0.0f;
    if (ExtensionMethods::IsOfLevelType(HandOverLevel(), LevelType::PvP)) return 2.5f;
    const float values = Value(ID::BountyChestChance) + Value(ID::BountyChestChance2);
    return 4.0f + engine::mathf::RoundHalfEven(4.0f * values / 100.0f);
}

float GameBalancer::GetChanceForAngelOfDeath() {
    if (!Unlocked(ID::UnlockAngelOfDeath)) return 0.0f;
    return static_cast<float>(4 + SumOfWholeValues({ID::IncreaseChanceAoD1, ID::IncreaseChanceAoD2}));
}

float GameBalancer::GetSkillShrineChance() {
    if (!Unlocked(ID::UnlockSkillLocations)) return 0.0f;
    return static_cast<float>(8 + SumOfWholeValues({ID::MakeShrineMoreCommon, ID::MakeShrineMoreCommon2}));
}

float GameBalancer::GetChanceRefillPotion() {
    if (!Unlocked(ID::UnlockRefillPotionLocation)) return 0.0f;
    return static_cast<float>(5 + SumOfWholeValues({ID::CauldronMoreCommon1, ID::CauldronMoreCommon2}));
}

int GameBalancer::GetChanceForRageToXpLocation() {
    if (!Unlocked(ID::RageToXpLocation)) return 0;
    return 4 + SumOfWholeValues({ID::ExperinceShrinesMoreCommon, ID::ExperinceShrinesMoreCommon2});
}

int GameBalancer::GetChanceForFullRestoration() {
    if (!Unlocked(ID::FullRestorationLocation)) return 0;
    return 5 + SumOfWholeValues({ID::FullRestorationChance, ID::FullRestorationChance2});
}

int GameBalancer::GetChanceForInstantLevelUpLocation() {
    if (!Unlocked(ID::InstantLevelUpLocation)) return 0;
    return 4 + SumOfWholeValues({ID::InstantLevelUpMoreCommon1, ID::InstantLevelUpMoreCommon2});
}

// ============================================================================================
// Rewards and economy
// ============================================================================================

int GameBalancer::GetGoldForBountyChest() {
    int tier = RandomHelper::GetRandomParam({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) - 1;
    // The third and the eighth bounty chest of a player are always rich.
    const int opened = Facts().LevelLocationCount(LevelLocationType::BountyChest);
    if (opened == 2 || opened == 7) tier = 8;

    int base = 0;
    if (tier <= 2) {
        base = RandomHelper::RangeRandom(40, 60);
    } else if (tier <= 5) {
        base = RandomHelper::RangeRandom(60, 115);
    } else if (tier <= 7) {
        base = RandomHelper::RangeRandom(115, 140);
    } else if (tier == 8) {
        base = RandomHelper::RangeRandom(140, 210);
    } else {
        base = RandomHelper::RangeRandom(210, 500);
    }
    const float upgrades =
        SumOfValues({ID::UpgradeBountyChest1, ID::UpgradeBountyChest2, ID::UpgradeBountyChest3,
                     ID::UpgradeBountyChest4, ID::UpgradeBountyChest5});
    return base + TruncToInt(upgrades / 100.0f * static_cast<float>(base));
}

namespace {
int TrippledAtCamp(int amount) {
    return Facts().HasSkill(SkillID::TrippleAllRewardsAtCamp) ? amount * 3 : amount;
}
}  // namespace

int GameBalancer::GetChooseHealAtLevelUp() {
    return TrippledAtCamp(3 + SumOfWholeValues({ID::UpgradeCampEat1, ID::UpgradeCampEat2, ID::UpgradeCampEat3,
                                                ID::UpgradeCampEat4, ID::UpgradeCampEat5, ID::UpgradeCampEat6,
                                                ID::UpgradeCampEat7, ID::UpgradeCampEat8}));
}

int GameBalancer::GetChooseXPAtLevelUp() {
    return TrippledAtCamp(5 + SumOfWholeValues({ID::CampsGiveMoreXP, ID::CampsGiveMoreXP2}));
}

int GameBalancer::GetChooseGoldAtLevelUp() {
    return TrippledAtCamp(15 + SumOfWholeValues({ID::UpgradeMoneyFromCamp1, ID::UpgradeMoneyFromCamp2,
                                                 ID::UpgradeMoneyFromCamp3, ID::UpgradeMoneyFromCamp4,
                                                 ID::UpgradeMoneyFromCamp5, ID::UpgradeMoneyFromCamp6}));
}

double GameBalancer::GetPotionCraftingTime(PotionType pt) {
    switch (pt) {
        case PotionType::SmallHealing:
            return 0.0;
        case PotionType::MediumHealing:
            return 6.0;
        case PotionType::LargeHealing:
            return 14.0;
        case PotionType::HugeHealing:
            return 20.0;
        case PotionType::EnourmousHealing:
            return 30.0;
        case PotionType::EnourmousHealingPlus:
        case PotionType::EnourmousHealingPlusPlus:
            return 100.0;
        default:
            return 1.0;
    }
}

int GameBalancer::GetPotionBrewingSlotCost(int numberOfUnlockedSlots) {
    static constexpr std::array<int, 12> kCosts{0, 0, 5, 10, 15, 20, 25, 50, 125, 200, 250, 300};
    if (numberOfUnlockedSlots < 0 || numberOfUnlockedSlots >= static_cast<int>(kCosts.size())) return 0;
    return kCosts[static_cast<std::size_t>(numberOfUnlockedSlots)];
}

int GameBalancer::GetChestViewChestTypeCost(ChestViewChestType type) {
    switch (type) {
        case ChestViewChestType::Common:
            return 150;
        case ChestViewChestType::Rare:
            return 300;
        case ChestViewChestType::Epic:
            return 800;
        case ChestViewChestType::Set:
            return 1500;
        default:
            return 1000;
    }
}

std::string GameBalancer::GetChestViewChestTypeName(ChestViewChestType type) {
    const char* key = nullptr;
    switch (type) {
        case ChestViewChestType::Common:
            key = "Item.Rarity.Common";
            break;
        case ChestViewChestType::Rare:
            key = "Item.Rarity.Rare";
            break;
        case ChestViewChestType::Epic:
            key = "Item.Rarity.Epic";
            break;
        case ChestViewChestType::Set:
            key = "Item.Rarity.Set";
            break;
        default:
            return "";
    }
    // The chest types and the item rarities share their numbers.
    return ExtensionMethods::ItemRarityToColorString(static_cast<ItemRarity>(type),
                                                     LocalizationManager::Instance().GetTranslation(key));
}

std::vector<int32_t> GameBalancer::GetChestViewChestSeeds(ChestViewChestType type) {
    // Wrapping 32-bit sums, as the seeds have always been computed.
    const int64_t base = int64_t{Facts().ProfileCreateDateHash()} + static_cast<int64_t>(type) +
                         int64_t{Facts().TimesOpenedChest(type)} * 1000;
    const auto wrap = [](int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); };
    return {wrap(base + 100), wrap(base + 200), wrap(base + 300)};
}

std::vector<ItemPtr> GameBalancer::GetItemForChestViewChest(ChestViewChestType chestViewChestType) {
    std::vector<ItemPtr> items;
    const std::vector<int32_t> seeds = GetChestViewChestSeeds(chestViewChestType);
    const auto add = [&items](ItemRarity rarity, int32_t seed) {
        if (ItemPtr item = GetItemForChestInChestView(rarity, seed, items)) items.push_back(std::move(item));
    };
    switch (chestViewChestType) {
        case ChestViewChestType::Common:
            add(ItemRarity::Common, seeds[0]);
            add(ItemRarity::Common, seeds[1]);
            break;
        case ChestViewChestType::Rare:
            add(ItemRarity::Rare, seeds[0]);
            add(ItemRarity::Rare, seeds[1]);
            break;
        case ChestViewChestType::Epic:
            add(ItemRarity::Epic, seeds[0]);
            add(ItemRarity::Epic, seeds[1]);
            add(ItemRarity::Rare, seeds[2]);
            break;
        case ChestViewChestType::Set:
            add(ItemRarity::Set, seeds[0]);
            // A hero who owns every set piece gets an epic item in its place, so the chest he paid
            // for never comes out a piece short.
            if (items.empty()) add(ItemRarity::Epic, seeds[0]);
            add(ItemRarity::Epic, seeds[1]);
            add(ItemRarity::Epic, seeds[2]);
            break;
        default:
            break;
    }
    return items;
}

ItemPtr GameBalancer::GetItemForChestInChestView(ItemRarity itemRarity, int seed,
                                                 const std::vector<ItemPtr>& itemsForExludingCategory) {
    std::vector<ItemCategory> excluded;
    for (const ItemPtr& item : itemsForExludingCategory) {
        if (item) excluded.push_back(Facts().CategoryOf(item));
    }
    const ItemCategory category = GetItemCategoryForChestInChestView(seed, excluded);
    int level = GetItemLevelForChestInChestView(category, itemRarity);
    if (itemRarity == ItemRarity::Set) return Facts().RandomNonOwnedSetItem(seed);
    return Facts().CreateChestItem(level, category, itemRarity, seed);
}

ItemCategory GameBalancer::GetItemCategoryForChestInChestView(
    int seed, const std::vector<ItemCategory>& excludeCategoies) {
    std::vector<ItemCategory> categories;
    if (Unlocked(ID::RingSlot1) || Unlocked(ID::RingSlot2)) categories.push_back(ItemCategory::Ring);
    if (Unlocked(ID::AmuletSlot1)) categories.push_back(ItemCategory::Amulet);
    if (Unlocked(ID::UnlockShield)) categories.insert(categories.end(), 2, ItemCategory::Shield);
    if (Unlocked(ID::UnlockHelmet)) categories.insert(categories.end(), 2, ItemCategory::Helmet);
    for (ItemCategory category : {ItemCategory::Boots, ItemCategory::Chest, ItemCategory::Gloves,
                                  ItemCategory::Legs, ItemCategory::Weapon}) {
        categories.insert(categories.end(), 2, category);
    }
    std::erase_if(categories, [&excludeCategoies](ItemCategory category) {
        return std::find(excludeCategoies.begin(), excludeCategoies.end(), category) !=
               excludeCategoies.end();
    });
    return ExtensionMethods::GetRandomFromList(categories, seed);
}

int GameBalancer::GetItemLevelForChestInChestView(ItemCategory itemCategory, ItemRarity itemRarity) {
    const int highest = Facts().HighestHeroItemLevel(itemCategory);
    if (highest < 3) return 3;
    if (itemRarity == ItemRarity::Common && RandomHelper::Roll(50)) return highest;
    return highest < Facts().MaxBaseLevelForItems() ? highest + 1 : highest;
}

int GameBalancer::GetGoldForWorldInteractableAd(int level) {
    if (level < 5) return 100;
    if (level < 10) return 150;
    if (level < 15) return 200;
    if (level < 20) return 250;
    if (level < 25) return 350;
    if (level < 30) return 450;
    if (level < 35) return 500;
    if (level < 40) return 600;
    if (level < 45) return 700;
    if (level < 50) return 800;
    return 900;
}

// ============================================================================================
// Unlock gates
// ============================================================================================

bool GameBalancer::IsStoreTier1Unlocked() {
    return true;
}

bool GameBalancer::IsStoreTier2Unlocked() {
    return HasFinished(UnlockSecondTierShop);
}

bool GameBalancer::IsStoreTier3Unlocked() {
    return HasFinished(UnlockThirdTierShop1) || HasFinished(UnlockThirdTierShop2);
}

bool GameBalancer::IsStoreTier4Unlocked() {
    return HasFinished(UnlockFourthTierShop);
}

bool GameBalancer::IsStoreTier5Unlocked() {
    return HasFinished(UnlockFifthTierInShop1) || HasFinished(UnlockFifthTierInShop2);
}

bool GameBalancer::IsStoreButtonUnlocked() {
    return Facts().NumberOfTriesLevel(LocationID::Fight_1_2) > 0 || HasFinished(1002);
}

LocationID GameBalancer::GetFightThatUnlocksBuilding(ViewType viewType) {
    for (const auto& [view, location] : kBuildingUnlockMissions) {
        if (view == viewType) return Loc(location);
    }
    return LocationID::Fight_1_1;
}

bool GameBalancer::HasFinishedMissionToUnlock(ViewType viewType) {
    return Facts().HasFinishedMission(GetFightThatUnlocksBuilding(viewType));
}

ViewType GameBalancer::GetBuildingUnlockedByFight(LocationID locationID) {
    for (const auto& [view, location] : kBuildingUnlockMissions) {
        if (Loc(location) == locationID) return view;
    }
    return ViewType::None;
}

bool GameBalancer::HasFinishedMissionToUnlockCapeui() {
    return HasFinished(1025);
}

bool GameBalancer::ShowStartFightView() {
    return Facts().HasUnlockedAnyPotion();
}

bool GameBalancer::IsBrewingPotionTypeUnlocked(PotionType type) {
    switch (type) {
        case PotionType::SmallHealing:
        case PotionType::MediumHealing:
            return true;
        case PotionType::LargeHealing:
            return Unlocked(ID::BetterBrewingPotion1);
        case PotionType::HugeHealing:
            return Unlocked(ID::BetterBrewingPotion2);
        case PotionType::EnourmousHealing:
            return Unlocked(ID::BetterBrewingPotion3);
        default:
            return false;
    }
}

bool GameBalancer::IsBountyChestUnlocked() {
    return Unlocked(ID::UnlockBountyChests);
}

bool GameBalancer::CanOpenPvPChest(int numberOfTrophies) {
    return numberOfTrophies > 0 || Facts().NumberOfTriesLevel(LocationID::PvPLevel1) > 0;
}

// ============================================================================================
// Bosses and level names
// ============================================================================================

std::string GameBalancer::GetBossName(EnemyPrefab enemyPrefab) {
    const BossEntry* boss = FindBoss(enemyPrefab);
    return boss != nullptr ? LocalizationManager::Instance().GetTranslation(boss->nameKey) : std::string();
}

std::string GameBalancer::GetBossPicture(EnemyPrefab enemyPrefab, bool feathered) {
    const BossEntry* boss = FindBoss(enemyPrefab);
    if (boss == nullptr) return "";
    return std::string(boss->portrait) + (feathered ? "_Grey_feathered" : "");
}

EnemyPrefab GameBalancer::GetBossFromLocationID(LocationID locationID) {
    if (Facts().CurrentHardMode(locationID) == 1) locationID = ConvertFromHardModeToNormal(locationID);
    for (const auto& boss : kBosses) {
        if (Loc(boss.location) == locationID) return boss.prefab;
    }
    return EnemyPrefab::None;
}

int GameBalancer::GetNumberofBossesAlive() {
    const bool hardMode = Facts().CurrentHardMode(LocationID::None) == 1;
    int beaten = 0;
    for (int location : kWorldBossLevels) {
        if (HasFinished(hardMode ? location + 3000 : location)) ++beaten;
    }
    return 7 - beaten;
}

std::string GameBalancer::GetLocationName(LocationID id) {
    const LocationID normal = ConvertFromHardModeToNormal(id);
    const int value = static_cast<int>(normal);
    if ((value >= 1001 && value <= 1034) || (value >= 5000 && value <= 5003)) {
        return GetLevelName("LocationID." + std::string(engine::EnumName(normal)), false);
    }
    if (value >= 3000 && value <= 3007) return "PvP";
    return "";
}

std::string GameBalancer::GetLevelName(std::string_view localizationID, bool forceEnglish) {
    if (!forceEnglish) return LocalizationManager::Instance().GetTranslation(localizationID);
    platform::Translations::LookupOptions options;
    options.language = platform::Translations::kFallbackLanguage;
    auto text = platform::Translations::Shared().TryGetTranslation(localizationID, options);
    if (!text || text->empty()) {
        engine::Log::Error("Failed to get translation for: " + std::string(localizationID) + " English");
        return LocalizationManager::kMissingTranslation;
    }
    return *text;
}

}  // namespace game
