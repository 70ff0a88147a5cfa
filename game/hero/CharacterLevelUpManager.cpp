/*
 * Builds an in-memory catalogue from the "levelupdata" rows and answers from it which unlocks are
 * active, what they are worth and what a level brings. Init sends each row through ReadRow and
 * AddRow into one process-wide Catalogue, where unlock entries, level rewards and the seeds of
 * reward items are kept apart. Until Init has run, lookups find no entry. The catalogue says only
 * what exists; whether an unlock is bought and what level the hero has is asked of Party at each
 * call, so nothing here goes stale when the player progresses.
 */
#include "game/hero/CharacterLevelUpManager.h"

#include <array>
#include <set>
#include <string>
#include <unordered_set>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/LocalizationManager.h"
#include "game/common/ProcessReset.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/Item.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/balancing/TableRowReader.h"

namespace game {
namespace {

// The constant exists for the side effect of its initializer, which registers the reset while the
// program's statics are set up. Nothing reads its value, hence maybe_unused.
[[maybe_unused]] const bool kReset =
    ProcessReset::Register("CharacterLevelUpManager", [] { CharacterLevelUpManager::ResetForTests(); });

// Ids serve directly as array positions, so this count is also the bound that IndexOf and
// AddLevelUnlock check against.
constexpr std::size_t kIdCount = engine::EnumCount<LevelUnlockID>();

// The rule to keep: for an indexed id, unlocks[indexById[id]] is the entry with that id. Entries
// are appended or replaced in place; erasing or sorting `unlocks` would leave the positions
// pointing at the wrong entries.
struct Catalogue {
    std::vector<LevelUnlock> unlocks;  // table order
    // Position in `unlocks` by id, -1 for none.
    std::array<int, kIdCount> indexById = [] {
        // Value initialization gives zeros, and 0 is a valid position, so without the fill every
        // absent id would resolve to the first entry.
        std::array<int, kIdCount> index{};
        index.fill(-1);
        return index;
    }();
    // Rewards stay out of the id index because many rows share the id Reward, and several may
    // belong to one level.
    std::vector<LevelUnlock> unlockRewards;
    std::unordered_set<int> itemIdsFromLevelup;
};

// Built on first use, so it is ready even when called during static initialization of another
// source file.
Catalogue& State() {
    static Catalogue catalogue;
    return catalogue;
}

// A negative id becomes a huge unsigned number (-1 turns into the largest size_t), so the single
// comparison rejects ids below as well as above the list.
int IndexOf(LevelUnlockID id) {
    const auto i = static_cast<std::size_t>(static_cast<int>(id));
    return i < kIdCount ? State().indexById[i] : -1;
}

bool IsBought(LevelUnlockID id) {
    return Party::Instance().HasUnlockedTreeSkill(id);
}

// --- Reading "levelupdata" -----------------------------------------------------------------

using RowReader = TableRowReader<LevelUpTableError>;

// Being noreturn lets callers carry on without a return of their own, as AddRow does when it uses
// `item` after the null check.
[[noreturn]] void Fail(std::size_t row, std::string_view column, const std::string& problem) {
    RowReader::FailAt("levelupdata", row, column, problem);
}

// Files one row in one of three ways: an unlock entry, a gold or ruby reward, or an item reward. A
// row with Cost 2 and Level 7 is stored under kBoughtOnlyLevel, so its Level is dropped; with Cost
// 0 it is stored under level 7.
void AddRow(const LevelUpRow& row, std::size_t number) {
    if (row.ID != LevelUnlockID::Reward) {
        // AddEntryToDic refuses duplicates too, but it does not know the row number, so the check
        // here gives the more useful message.
        if (IndexOf(row.ID) >= 0)
            Fail(number, "ID", "a second row for " + std::string(engine::EnumName(row.ID)));
        // An entry with a cost can only be bought; one without is tied to its level.
        CharacterLevelUpManager::AddEntryToDic(row.ID,
                                               row.Cost != 0 ? LevelUnlock::kBoughtOnlyLevel : row.Level,
                                               row.IsBigUnlock, row.Value, row.ResourceName, row.Cost);
        return;
    }
    // RewardData has two meanings: for a currency it is the amount, so Gold with 250 is 250 gold,
    // while for an item it is the seed.
    if (row.RewardType != ResourceType::Item) {
        CharacterLevelUpManager::AddReward(row.Level, Resource(row.RewardType, row.RewardData),
                                           row.IsBigUnlock);
        return;
    }
    // The seed is known as a reward seed before the item registers it, so an owned copy of the
    // same item is no duplicate.
    State().itemIdsFromLevelup.insert(row.RewardData);
    const std::string cannot = "the item of seed " + std::to_string(row.RewardData) + " cannot be made";
    std::shared_ptr<Item> item;
    // Whatever the factory throws is turned into the table's own error, so a caller of Init gets
    // the row and column for a bad item as for a bad cell.
    try {
        // The cast cuts the fraction off: a Value of 7.9 is passed as 7.
        item = ItemsFactory::CreateNewItem(static_cast<int>(row.Value), row.RewardItemCategory,
                                           ItemRarity::Common, row.RewardData, 0);
    } catch (const std::exception& e) {
        Fail(number, "RewardData", cannot + ": " + e.what());
    }
    if (!item) Fail(number, "RewardData", cannot);
    CharacterLevelUpManager::AddReward(row.Level, std::move(item), row.IsBigUnlock);
}

std::string FormatWithValue(const std::string& pattern, float value) {
    return engine::Format(pattern, value);
}

}  // namespace

// --- Resource and LevelUnlock ----------------------------------------------------------------

std::string Resource::ToString() const {
    switch (Type) {
        case ResourceType::Gold:
            return engine::Format(LocalizationManager::Instance().GetTranslation("General.GoldParameter"),
                                  Amount);
        case ResourceType::Ruby:
            return engine::Format(LocalizationManager::Instance().GetTranslation("General.RubyParameter"),
                                  Amount);
        default:
            return "Resource";
    }
}

LevelUnlock::LevelUnlock(LevelUnlockID id, int unlocksAtLevel, bool isBigUnlock, float value,
                         std::string resourceName, int costToUnlock)
    : ID(id),
      UnlocksAtLevel(unlocksAtLevel),
      Value(value),
      ResourceName(std::move(resourceName)),
      IsBigUnlock(isBigUnlock),
      CostToUnlock(costToUnlock) {}

// ID is not set here or in the item constructor and keeps its default. The types are written
// ::game:: because the members Resource and Item hide them inside the class.
LevelUnlock::LevelUnlock(int unlocksAtLevel, bool isBigUnlock, ::game::Resource resource)
    : UnlocksAtLevel(unlocksAtLevel), IsBigUnlock(isBigUnlock), Resource(resource) {}

LevelUnlock::LevelUnlock(int unlocksAtLevel, bool isBigUnlock, std::shared_ptr<::game::Item> item)
    : UnlocksAtLevel(unlocksAtLevel), IsBigUnlock(isBigUnlock), Item(std::move(item)) {}

// The points are stored in Value, so the same formatting that fills in an ordinary entry's number
// also fills in this line's.
LevelUnlock::LevelUnlock(int unlocksAtLevel, bool isBigUnlock, int skillPoints)
    : ID(LevelUnlockID::SkillPoint),
      UnlocksAtLevel(unlocksAtLevel),
      Value(static_cast<float>(skillPoints)),
      ResourceName("SkillPoint"),
      IsBigUnlock(isBigUnlock),
      IsSkillPoint(true) {}

std::string LevelUnlock::GetName() const {
    // An item reward has no header text, so its name is empty; GetColoredDescriptionWithValues is
    // where the item's own name appears.
    if (Item) return {};
    if (Resource) return Resource->ToString();
    return LocalizationManager::Instance().GetTranslation("LevelUpHeader." + ResourceName);
}

std::string LevelUnlock::GetDescription() const {
    if (Resource) return Resource->ToString();
    return LocalizationManager::Instance().GetTranslation("LevelUp." + ResourceName);
}

std::string LevelUnlock::GetNameWithValues() const {
    return FormatWithValue(GetName(), Value);
}

std::string LevelUnlock::GetColoredDescriptionWithValues() const {
    // The colour conversion runs on the pattern, before the number is put in. Reward entries skip
    // this branch because their text comes from the item or the resource and not from a "LevelUp."
    // key.
    if (ID != LevelUnlockID::Reward)
        return FormatWithValue(ExtensionMethods::ToColorString(GetDescription()), Value);
    if (Item) {
        return engine::Format(LocalizationManager::Instance().GetTranslation("AfterFight.ItemReward"),
                              Item->GetRawName());
    }
    return Resource ? Resource->ToString() : std::string();
}

// --- The catalogue ---------------------------------------------------------------------------

LevelUpRow CharacterLevelUpManager::ReadRow(const BalancingRow& row, std::size_t number) {
    const RowReader cells("levelupdata", row, number);
    LevelUpRow read;
    // Every row has the first six cells, rewards included.
    read.ID = cells.Enum<LevelUnlockID>("ID", "unlock id");
    read.Level = cells.WholeNumber("Level");
    read.Value = cells.Number("Value");
    read.IsBigUnlock = cells.Flag("IsBigUnlock");
    read.ResourceName = cells.Text("ResourceName");
    read.Cost = cells.WholeNumber("Cost");
    // Unlock rows stop here, so their reward cells are never read and may be blank; the reward
    // fields keep their defaults.
    if (read.ID != LevelUnlockID::Reward) return read;

    read.RewardType = cells.Enum<ResourceType>("RewardType", "reward type (Gold, Ruby or Item)");
    read.RewardData = cells.WholeNumber("RewardData");
    if (read.RewardType == ResourceType::Item) {
        read.RewardItemCategory = cells.Enum<ItemCategory>("RewardData2", "item category");
        // None is itself a member of the enum, so the cell can be read without error and has to be
        // refused separately.
        if (read.RewardItemCategory == ItemCategory::None) {
            Fail(number, "RewardData2", "an item reward needs a category");
        }
    }
    return read;
}

void CharacterLevelUpManager::Init(const BalancingTable& rows) {
    // A second load (a second start in one process) replaces everything.
    ResetForTests();
    // Numbers start at 1, so rows[0] is reported as row 1. The first bad row throws out of the
    // loop and the rows after it are not read.
    for (std::size_t i = 0; i < rows.size(); ++i) AddRow(ReadRow(rows[i], i + 1), i + 1);
}

void CharacterLevelUpManager::AddEntryToDic(LevelUnlockID id, int unlocksAtLevel, bool isBigUnlock,
                                            float value, std::string resourceName, int cost) {
    // The index has one slot per id, which could not hold the many rewards that share this one.
    if (id == LevelUnlockID::Reward) throw LevelUpTableError("levelupdata: Reward is no catalogue entry");
    if (IndexOf(id) >= 0) {
        throw LevelUpTableError("levelupdata: a second entry for " + std::string(engine::EnumName(id)));
    }
    AddLevelUnlock(LevelUnlock(id, unlocksAtLevel, isBigUnlock, value, std::move(resourceName), cost));
}

void CharacterLevelUpManager::AddReward(int unlocksAtLevel, Resource resource, bool isBigUnlock) {
    State().unlockRewards.emplace_back(unlocksAtLevel, isBigUnlock, resource);
}

void CharacterLevelUpManager::AddReward(int unlocksAtLevel, std::shared_ptr<Item> item, bool isBigUnlock) {
    State().unlockRewards.emplace_back(unlocksAtLevel, isBigUnlock, std::move(item));
}

// Only the rewards go. Their seeds remain, so IsItemFromLevelup still answers true for the items
// removed.
void CharacterLevelUpManager::RemoveAllRewards() {
    State().unlockRewards.clear();
}

bool CharacterLevelUpManager::IsUnlocked(LevelUnlockID id) {
    const LevelUnlock* entry = FindLevelUnlock(id);
    switch (id) {
        // Skill points are handed out at each level and are not an unlock that can be held, so an
        // entry in the catalogue makes no difference.
        case LevelUnlockID::SkillPoint:
            return false;
        case LevelUnlockID::Reward:
        case LevelUnlockID::BetterBrewingPotion1:
        case LevelUnlockID::BetterBrewingPotion2:
        case LevelUnlockID::BetterBrewingPotion3:
            // The bought set is not consulted here. With UnlocksAtLevel 10 the answer is false at
            // hero level 9 and true from 10 on.
            return entry != nullptr && Party::Instance().GetHeroCharacter().Level >= entry->UnlocksAtLevel;
        default:
            return entry != nullptr && IsBought(id);
    }
}

// The test is the bought set and not IsUnlocked, so an entry opened by hero level alone still
// yields defaultValue.
float CharacterLevelUpManager::GetValue(LevelUnlockID id, float defaultValue) {
    const LevelUnlock* entry = FindLevelUnlock(id);
    return entry != nullptr && IsBought(id) ? entry->Value : defaultValue;
}

const LevelUnlock& CharacterLevelUpManager::GetUnlock(LevelUnlockID id) {
    const LevelUnlock* entry = FindLevelUnlock(id);
    if (!entry) throw LevelUnlockNotFound("No level unlock entry for " + std::string(engine::EnumName(id)));
    return *entry;
}

// The pointer leads into the `unlocks` vector, as does the reference from GetUnlock. Adding an
// entry may move the vector and a reset destroys it, so use the result at once and do not store
// it.
const LevelUnlock* CharacterLevelUpManager::FindLevelUnlock(LevelUnlockID id) {
    const int index = IndexOf(id);
    return index < 0 ? nullptr : &State().unlocks[static_cast<std::size_t>(index)];
}

// Counts the owned ids and does not look for the highest: Potion1 and Potion3 without Potion2 give
// 2.
int CharacterLevelUpManager::GetPotionUnlockCount() {
    int count = 0;
    for (LevelUnlockID id : {LevelUnlockID::Potion1, LevelUnlockID::Potion2, LevelUnlockID::Potion3,
                             LevelUnlockID::Potion4, LevelUnlockID::Potion5}) {
        if (IsUnlocked(id)) ++count;
    }
    return count;
}

bool CharacterLevelUpManager::HasUnlockedAnyPotion() {
    return GetPotionUnlockCount() > 0;
}

// The entries are copies the caller may change or move from, but an item reward's copy still
// points to the catalogue's own Item object.
std::vector<LevelUnlock> CharacterLevelUpManager::GetRewardUnlocksForLevel(int level) {
    std::vector<LevelUnlock> rewards;
    for (const LevelUnlock& reward : State().unlockRewards) {
        if (reward.UnlocksAtLevel == level) rewards.push_back(reward);
    }
    return rewards;
}

std::vector<LevelUnlock> CharacterLevelUpManager::GetUnlocksForLevel(int level) {
    std::vector<LevelUnlock> list;
    for (const LevelUnlock& entry : State().unlocks) {
        if (entry.UnlocksAtLevel == level) list.push_back(entry);
    }
    // Moving is fine because the loop runs over a temporary list of copies; the stored rewards are
    // untouched.
    for (LevelUnlock& reward : GetRewardUnlocksForLevel(level)) list.push_back(std::move(reward));
    // The whole number as third argument selects the skill-point constructor. The line carries
    // kSkillPointLevel and not the level asked for, so do not filter the result by UnlocksAtLevel
    // afterwards.
    list.emplace_back(LevelUnlock::kSkillPointLevel, false, GameBalancer::SkillPointsPerLevel);
    return list;
}

std::vector<LevelUnlock> CharacterLevelUpManager::GetAllNonRewardUnlocks() {
    return State().unlocks;
}

std::vector<std::pair<LevelUnlockID, int>> CharacterLevelUpManager::GetNonRewardUnlockCosts() {
    std::vector<std::pair<LevelUnlockID, int>> costs;
    costs.reserve(State().unlocks.size());
    for (const LevelUnlock& entry : State().unlocks) costs.emplace_back(entry.ID, entry.CostToUnlock);
    return costs;
}

// Seeds are recorded while table rows are read; an item passed straight to AddReward is not known
// here.
bool CharacterLevelUpManager::IsItemFromLevelup(int itemSeedNumber) {
    return State().itemIdsFromLevelup.contains(itemSeedNumber);
}

// Going from level 3 to 5 hands out the rewards of 4 and then 5; equal or falling levels give
// nothing. Call it once per level gain: an item is skipped when its seed is already owned, but
// gold and rubies are added again on every call.
std::vector<LevelUnlock> CharacterLevelUpManager::GiveRewardsForLevelsReached(int previousLevel,
                                                                              int newLevel) {
    std::vector<LevelUnlock> given;
    Party& party = Party::Instance();
    Character& hero = party.GetHeroCharacter();
    for (int level = previousLevel + 1; level <= newLevel; ++level) {
        for (LevelUnlock& reward : GetRewardUnlocksForLevel(level)) {
            if (reward.Item) {
                // The continue also passes over the push_back below, so an item already owned is
                // missing from the returned list.
                if (hero.equipment.HasItem(reward.Item->Seed)) continue;
                hero.equipment.AddItem(reward.Item);
            } else if (reward.Resource) {
                party.AddResource(*reward.Resource);
            }
            // The move comes last because the item or resource has to be handed over from `reward`
            // first.
            given.push_back(std::move(reward));
        }
    }
    return given;
}

// Replacing writes into the old position, so table order and the other indexes hold. For a new id
// the index is taken before push_back, when size() is still the position the entry will get.
void CharacterLevelUpManager::AddLevelUnlock(const LevelUnlock& entry) {
    Catalogue& state = State();
    const auto id = static_cast<std::size_t>(static_cast<int>(entry.ID));
    if (id >= kIdCount) {
        engine::Log::Error("Level unlock with an id outside the list: " + std::to_string(id));
        return;
    }
    if (state.indexById[id] >= 0) {
        state.unlocks[static_cast<std::size_t>(state.indexById[id])] = entry;
        return;
    }
    state.indexById[id] = static_cast<int>(state.unlocks.size());
    state.unlocks.push_back(entry);
}

// Init relies on this as well, so it must clear every part of the catalogue; assigning a fresh one
// also covers fields added later.
void CharacterLevelUpManager::ResetForTests() {
    State() = Catalogue{};
}

}  // namespace game
