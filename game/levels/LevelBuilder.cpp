// The draws of level building: which enemies each group gets, their stats, and which special
// event stands in front of each road stop. The objects are made in LevelBuilderScene.cpp.
#include "game/levels/LevelBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "game/balancing/GameBalancer.h"
#include "game/balancing/LevelExtensions.h"
#include "game/common/ExtensionMethods.h"
#include "game/common/RandomHelper.h"
#include "game/common/RemoteConfigValues.h"
#include "game/hero/Party.h"
#include "game/levels/EnemyFactory.h"
#include "game/battle/EnemyGroup.h"
#include "game/levels/Level.h"
#include "game/balancing/LevelLocationType.h"
#include "game/common/SceneHandOver.h"

namespace game {
namespace {

// Null means no league race adjustment, either because the location is of another level type or
// because the config table has no entry for its number; callers then fall through to their plain
// result. The pointer leads into the remote config's own table, so use it at once and do not keep
// it.
const PvPBalanceConfig* PvPBalanceFor(LocationID location) {
    if (!ExtensionMethods::IsOfLevelType(location, LevelType::PvP)) return nullptr;
    const auto& configs = RemoteConfigValues::Instance().PvPBalanceConfigs;
    auto it = configs.find(static_cast<int32_t>(location));
    return it == configs.end() ? nullptr : &it->second;
}

// Counts towards the cap of two pure casters, which both the pool draw and the guaranteed kind
// have to respect.
int CountPureCasters(const std::vector<EnemyBuilder>& rows) {
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const EnemyBuilder& r) { return r.IsPureCaster; }));
}

std::string ListText(const std::vector<EnemyBuilder>& rows) {
    std::string text = "[";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text += (i > 0 ? ", " : "") + std::string(engine::EnumName(rows[i].PrefabName));
    }
    return text + "]";
}

// The guaranteed kind replaces one drawn row. The budget does not apply to it, but the group's cap
// of two pure casters does: a guaranteed caster that would make a third takes the place of a drawn
// caster instead (never the first, where a pool draw puts no caster).
void InsertGuaranteed(const EnemyGroup& group, std::vector<EnemyBuilder>& chosen) {
    // Reads the first entry without a check, so the caller must make sure the list is not empty,
    // as CreateListFromPool does.
    const EnemyPrefab kind = group.guranteeEnemyFromPool.front();
    const auto row = EnemyFactory::GetEnemyOfPrefabType(kind);
    const int count = static_cast<int>(chosen.size());
    int index = RandomHelper::RangeRandom(0, count - 1);
    std::string failure;
    if (!row) {
        failure = "no table row for " + std::string(engine::EnumName(kind));
    } else {
        // A caster that landed on the first place is drawn again from the second place on: with
        // four rows the new index comes from 1 to 3.
        if (index == 0 && row->IsPureCaster) index = RandomHelper::RangeRandom(1, count - 1);
        // An empty group ends here too: with a count of 0 no index is in range, so the failure is
        // logged and nothing is read from the list.
        if (index < 0 || index >= count) {
            failure = "index out of range";
        } else if (row->IsPureCaster && !chosen[static_cast<std::size_t>(index)].IsPureCaster &&
                   CountPureCasters(chosen) >= 2) {
            // Searches from the back and stops before place 0. With melee, caster, melee, caster
            // and index 2, a guaranteed caster moves to index 3, so the group keeps two casters
            // rather than getting three. If the drawn place already holds a caster, the swap
            // leaves the number unchanged and no search is needed.
            for (int i = count - 1; i > 0; --i) {
                if (chosen[static_cast<std::size_t>(i)].IsPureCaster) {
                    index = i;
                    break;
                }
            }
        }
    }
    // Failure leaves the drawn rows as they were, so the group is still built, only without its
    // guaranteed kind.
    if (!failure.empty()) {
        engine::Log::Error("Failed to insert guranteedEnemy: " + ListText(chosen) + " into index: " +
                           std::to_string(index) + " in enemygroup: " + group.gameObject().name() +
                           " error: " + failure);
        return;
    }
    // Overwrites the row, so the group keeps its length and the spawn positions of the others do
    // not shift.
    chosen[static_cast<std::size_t>(index)] = *row;
}

}  // namespace

const std::vector<std::string>& LevelBuilder::LevelLocationTemplateNames() {
    static const std::vector<std::string> names{"SmithLocation", "LootLocation", "HealLocation", "RageLocation"};
    return names;
}

// Holds two names that GetEventPrefab has no id for, the treasure level's chest and the secret
// chest, because ChooseSpecialEvent returns those directly and not through the weighted draw.
const std::vector<std::string>& LevelBuilder::SpecialEventTemplateNames() {
    static const std::vector<std::string> names{"TreasureLevelChest",     "BountyChest",         "AngelOfDeathLocation",
                                                "GainSkillLocation",      "RefillPotionLocation", "RageToXPLocation",
                                                "FullRestorationLocation", "InstantLevelUpLocation", "SecretChest"};
    return names;
}

// Lowers the budget on the group components themselves, so a second call on the same level would
// lower it again. It has to run before the groups are drawn, because CreateListFromPool reads
// MaxTotalLevel.
void LevelBuilder::MakeFirstLevelEasier(Level& level) {
    if (static_cast<int>(level.locationdID) != 1001) return;
    const bool easier = RemoteConfigValues::Instance().MakeFirstLevelEasier ||
                        Party::Instance().GetNumberOfTriesLevel(LocationID::Fight_1_1) > 3;
    engine::GameObject* parent = level.EnemyPositions.Get();
    if (!easier || parent == nullptr) return;
    // The third to the ninth group; a template with fewer groups lowers what it has.
    const int last = std::min(8, parent->transform().childCount() - 1);
    // With five children the loop covers indexes 2 to 4; with two or fewer it does not run at all.
    // Children without an EnemyGroup still use up an index.
    for (int i = 2; i <= last; ++i) {
        if (auto* group = parent->transform().GetChild(i)->gameObject().GetComponent<EnemyGroup>()) {
            group->MaxTotalLevel -= 1;
        }
    }
}

// A forced list takes full precedence: the pool is then only used to fill its None entries, and
// neither the level budget nor the guaranteed kind applies.
EnemyGroupBuilder LevelBuilder::GetEnemies(const EnemyGroup& group) {
    EnemyGroupBuilder builder;
    if (!group.forcedEnemies.empty()) {
        builder.enemyBuilder = CreateListWithForcedEnemies(group);
    } else {
        builder.enemyBuilder = CreateListFromPool(group, EnemyFactory::GetEnemyOfPrefabTypes(group.forcedPool));
    }
    return builder;
}

// Gives one row per entry in the same order, without a level budget or a caster cap. CreateEnemies
// compares the sizes of both lists to learn how many kinds had no row, so an entry must not add
// more than one row.
std::vector<EnemyBuilder> LevelBuilder::CreateListWithForcedEnemies(const EnemyGroup& group) {
    std::vector<EnemyBuilder> rows;
    for (EnemyPrefab entry : group.forcedEnemies) {
        // An empty pool gives the kind numbered 0, as a default pick does.
        const EnemyPrefab kind = entry == EnemyPrefab::None ? ExtensionMethods::GetRandomFromList(group.forcedPool) : entry;
        if (auto row = EnemyFactory::GetEnemyOfPrefabType(kind)) {
            rows.push_back(*row);
        } else {
            engine::Log::Error("Could not find forced error enemy prefab");
        }
    }
    return rows;
}

// Fills the slots one by one. Each slot tries the candidates in random order until one fits both
// the remaining level budget and the caster cap; if none fits, the slot adds nothing, so the group
// can end up shorter than EligibleGroupLenghtMax.
std::vector<EnemyBuilder> LevelBuilder::CreateListFromPool(const EnemyGroup& group,
                                                           const std::vector<EnemyBuilder>& candidates) {
    std::vector<EnemyBuilder> chosen;
    int levelSum = 0;
    for (int slot = 0; slot < group.EligibleGroupLenghtMax; ++slot) {
        // Each slot starts from the full candidate list again, so a kind can appear several times
        // in a group, and one that was refused earlier gets another try.
        std::vector<EnemyBuilder> copy = candidates;
        // A drawn group never opens with a pure caster.
        if (slot == 0) {
            copy.erase(std::remove_if(copy.begin(), copy.end(), [](const EnemyBuilder& r) { return r.IsPureCaster; }),
                       copy.end());
        }
        if (copy.empty()) {
            engine::Log::Error("Could not find eligible enemy");
            continue;
        }
        // Counted once per slot, which is enough because a slot adds at most one row before its
        // loop ends.
        const int casters = CountPureCasters(chosen);
        while (!copy.empty()) {
            const EnemyBuilder row = ExtensionMethods::GetRandomFromListRemoveUsed(copy);
            // The draw has already removed the row from the copy, so a refused row is not tried
            // twice and the loop must end. With a budget of 10 and 7 spent, a row of level 3 still
            // fits and one of level 4 does not.
            if (group.MaxTotalLevel >= row.Level + levelSum && (!row.IsPureCaster || casters < 2)) {
                chosen.push_back(row);
                levelSum += row.Level;
                break;
            }
        }
    }
    // Only the first entry of the guaranteed list counts, and None there means no guarantee.
    if (!group.guranteeEnemyFromPool.empty() && group.guranteeEnemyFromPool.front() != EnemyPrefab::None) {
        const EnemyPrefab kind = group.guranteeEnemyFromPool.front();
        const bool present =
            std::any_of(chosen.begin(), chosen.end(), [kind](const EnemyBuilder& r) { return r.PrefabName == kind; });
        // Runs after all slots are filled, so a kind that came up by chance satisfies the
        // guarantee and nothing is replaced.
        if (!present) InsertGuaranteed(group, chosen);
    }
    return chosen;
}

// Obsidian levels are tested first and raise health by a tenth, with the fraction cut off: 55
// becomes 60, not 61. League races use their configured factor, and other locations keep the
// table's value.
int LevelBuilder::GetHpIncreaseSpecialLevels(LocationID location, int baseHp) {
    if (ExtensionMethods::IsObsidianLevel(location)) return static_cast<int>(static_cast<float>(baseHp) * 1.1f);
    if (const PvPBalanceConfig* pvp = PvPBalanceFor(location)) {
        return static_cast<int>(pvp->PvPMaxHealthIncrease * static_cast<double>(baseHp));
    }
    return baseHp;
}

// A flat amount added to the table's damage, not a factor. Ranged enemies get half, rounded down
// for positive values: an increase of 5 gives them 2.
int LevelBuilder::GetMinDamageIncrease(LocationID location, bool isRanged) {
    if (const PvPBalanceConfig* pvp = PvPBalanceFor(location)) {
        return isRanged ? pvp->PvPMinDamageIncrease / 2 : pvp->PvPMinDamageIncrease;
    }
    return 0;
}

// Obsidian levels add 1 to the upper bound alone, for ranged and other enemies alike;
// GetMinDamageIncrease has no such case, so there the damage range widens by one.
int LevelBuilder::GetMaxDamageIncrease(LocationID location, bool isRanged) {
    if (ExtensionMethods::IsObsidianLevel(location)) return 1;
    if (const PvPBalanceConfig* pvp = PvPBalanceFor(location)) {
        return isRanged ? pvp->PvPMaxDamageIncrease / 2 : pvp->PvPMaxDamageIncrease;
    }
    return 0;
}

// Does not touch the enemy object, so it can be tested on a plain row. Whether the enemy is ranged
// must come from the caller, which asks the spawned enemy.
EnemySpawnStats LevelBuilder::GetEnemyStats(const EnemyBuilder& row, LocationID location, bool isRanged) {
    EnemySpawnStats stats;
    stats.MaxHP = GetHpIncreaseSpecialLevels(location, row.MaxHP);
    stats.MinDamage = row.MinDamage + GetMinDamageIncrease(location, isRanged);
    stats.MaxDamage = row.MaxDamage + GetMaxDamageIncrease(location, isRanged);
    stats.ContinuesAttackRateMin = row.MinContinuesAttackRate;
    stats.ContinuesAttackRateMax = row.MaxContinuesAttackRate;
    stats.IsBoss = row.IsBoss;
    stats.gettingHitSoundType = row.GettingHitSoundType;
    stats.StartAttackRate = row.StartAttackRate;
    stats.Level = row.Level;
    // On a league race enemies from level 5 up show four fifths of it, never below 5.
    if (ExtensionMethods::IsOfLevelType(static_cast<LocationID>(SceneHandOver::Level), LevelType::PvP) &&
        stats.Level >= 5) {
        // Level 12 becomes 9 (9.6 cut off), while level 6 would become 4 and is held at 5. Health
        // and damage were already taken from the row, so the lower level does not weaken the enemy
        // here.
        stats.Level = std::max(5, static_cast<int>(static_cast<float>(stats.Level) * 0.8f));
    }
    stats.ArrowsPerAttack = row.ArrowsPerAttack;
    // Hard mode scales only the cast value in this step; health and damage get no factor from it
    // here.
    stats.CastValue =
        row.CastValue * GameBalancer::GetEnemyCastValueBoostInHarddMode(Party::Instance().GetCurrentHardMode(location));
    stats.IsArmorPiercer = row.IsArmorPiercer;
    stats.prefabName = row.PrefabName;
    stats.UsePrepareAnimaton = row.UsePrepareAnimaton;
    stats.ShouldEmote = row.ShouldEmote;
    return stats;
}

// Applies to the second road stop, since the index starts at 1, and only while the party's count
// for bounty chests is still zero. It skips the random draw altogether.
bool LevelBuilder::ForceBountyChest(int index) {
    return index == 2 && GameBalancer::IsBountyChestUnlocked() &&
           Party::Instance().GetLevelLocationCount(LevelLocationType::BountyChest) == 0;
}

// Puts the id into the list once per point of chance, like tickets in a lottery. A count of zero
// or less adds nothing, which switches that event off.
void LevelBuilder::AddRoll(std::vector<int>& rolls, int id, int count) {
    for (int i = 0; i < count; ++i) rolls.push_back(id);
}

// The position in the table is the id, so the order must match the ids ChooseSpecialEvent passes
// to AddRoll. A new event needs an entry in both places.
std::string LevelBuilder::GetEventPrefab(int id) {
    static const std::vector<std::string> byId{"",
                                               "BountyChest",
                                               "AngelOfDeathLocation",
                                               "GainSkillLocation",
                                               "RefillPotionLocation",
                                               "RageToXPLocation",
                                               "FullRestorationLocation",
                                               "InstantLevelUpLocation"};
    return id > 0 && id < static_cast<int>(byId.size()) ? byId[static_cast<std::size_t>(id)] : std::string();
}

// Fixed cases come first, then one weighted draw, and the secret chest only gets its chance when
// that draw gives nothing.
std::string LevelBuilder::ChooseSpecialEvent(int index, const Level& level) {
    if (level.locationdID == LocationID::TreasureLevel) return "TreasureLevelChest";
    if (ForceBountyChest(index)) return "BountyChest";
    std::vector<int> rolls;
    // The cast drops any fraction of a chance, so 4.7 would count as 4 tickets.
    AddRoll(rolls, 1, static_cast<int>(GameBalancer::GetChanceForBountyChest()));
    AddRoll(rolls, 2, static_cast<int>(GameBalancer::GetChanceForAngelOfDeath()));
    AddRoll(rolls, 3, static_cast<int>(GameBalancer::GetSkillShrineChance()));
    AddRoll(rolls, 4, static_cast<int>(GameBalancer::GetChanceRefillPotion()));
    AddRoll(rolls, 5, GameBalancer::GetChanceForRageToXpLocation());
    AddRoll(rolls, 6, GameBalancer::GetChanceForFullRestoration());
    AddRoll(rolls, 7, GameBalancer::GetChanceForInstantLevelUpLocation());
    while (rolls.size() < 100) rolls.push_back(0);
    // The zeros stand for no event and fill the list up to 100, so the counts read as percentages:
    // chances adding up to 30 leave 70 zeros. If they add up to more than 100 there are no zeros,
    // some event is certain, and each weighs its count against the larger total.
    const int id = ExtensionMethods::GetRandomFromList(rolls);
    if (id != 0) return GetEventPrefab(id);
    return GameBalancer::RollForSecretChestChance(index, level) ? "SecretChest" : std::string();
}

}  // namespace game
