/*
 * Holds the table of level-up unlocks and rewards and answers what is unlocked, what it is worth
 * and what a level brings. Init reads the balancing rows through RowReader; a row becomes either a
 * catalogue entry found by id or a reward found by level. The queries join this data with Party,
 * which knows the hero's level and the bought ids. Everything sits in one static Catalogue, so
 * Init has to run before the queries, and running it again over the same entries throws.
 */
#include "game/skills/CharacterLevelUpManager.h"

#include <array>
#include <set>
#include <string>
#include <unordered_set>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/Item.h"
#include "game/hero/items/ItemsFactory.h"

namespace game {
namespace {

// Ids serve as array positions, so the index covers ids from 0 up to this count; one outside it is
// treated as having no entry.
constexpr std::size_t kIdCount = engine::EnumCount<LevelUnlockID>();

// indexById must always match the positions in `unlocks`, so entries are added through
// AddLevelUnlock and never moved. Rewards are kept apart because they share a single id and
// several may fall on one level.
struct Catalogue {
    std::vector<LevelUnlock> unlocks;  // table order
    // Position in `unlocks` by id, -1 for none.
    std::array<int, kIdCount> indexById = [] {
        // Position 0 is a real entry, so a zero-filled index would point every id at the first
        // unlock.
        std::array<int, kIdCount> index{};
        index.fill(-1);
        return index;
    }();
    std::vector<LevelUnlock> unlockRewards;
    // Seeds of reward items, noted by ReadRow. They stay when the rewards are removed.
    std::unordered_set<int> itemIdsFromLevelup;
};

// Built on first use, so callers do not depend on the order in which static objects are set up.
Catalogue& State() {
    static Catalogue catalogue;
    return catalogue;
}

int IndexOf(LevelUnlockID id) {
    // A negative id becomes a huge unsigned number, so the one comparison below covers both ends.
    const auto i = static_cast<std::size_t>(static_cast<int>(id));
    return i < kIdCount ? State().indexById[i] : -1;
}

bool IsBought(LevelUnlockID id) {
    return Party::Instance().HasUnlockedTreeSkill(id);
}

// --- Reading "levelupdata" -----------------------------------------------------------------

[[noreturn]] void Fail(std::size_t row, std::string_view column, const std::string& problem) {
    // Reads, for example: levelupdata row 3, column "Cost": the column is missing.
    throw LevelUpTableError("levelupdata row " + std::to_string(row) + ", column \"" + std::string(column) +
                            "\": " + problem);
}

// Wraps one row so that a missing or unreadable cell ends in Fail with its row and column. It
// keeps a reference to the row, which must outlive it.
class RowReader {
public:
    RowReader(const BalancingRow& row, std::size_t number) : row_(row), number_(number) {}

    const BalancingCell& Cell(std::string_view column) const {
        const BalancingCell* cell = row_.Find(column);
        if (!cell) Fail(number_, column, "the column is missing");
        return *cell;
    }
    std::string Text(std::string_view column) const { return BalancingCellToString(Cell(column)); }
    int Int(std::string_view column) const {
        // Called only for its check, so that an absent column is reported as missing and not as a
        // bad value. Float and Bool do the same.
        Cell(column);
        auto value = row_.TryGetInt(column);
        if (!value) Fail(number_, column, "\"" + Text(column) + "\" is no whole number");
        return *value;
    }
    float Float(std::string_view column) const {
        Cell(column);
        auto value = row_.TryGetFloat(column);
        if (!value) Fail(number_, column, "\"" + Text(column) + "\" is no number");
        return *value;
    }
    bool Bool(std::string_view column) const {
        Cell(column);
        auto value = row_.TryGetBool(column);
        if (!value) Fail(number_, column, "\"" + Text(column) + "\" is neither a number nor true or false");
        return *value;
    }
    // `what` serves only the error text; it names the kind of value that was expected.
    template <class E>
    E Enum(std::string_view column, std::string_view what) const {
        const std::string text = Text(column);
        auto value = engine::EnumParse<E>(text);
        if (!value) Fail(number_, column, "\"" + text + "\" is no " + std::string(what));
        return *value;
    }
    std::size_t Number() const { return number_; }

private:
    const BalancingRow& row_;
    std::size_t number_;
};

void ReadRow(const RowReader& cells) {
    // Every row has the first six cells, rewards included.
    const LevelUnlockID id = cells.Enum<LevelUnlockID>("ID", "unlock id");
    const int level = cells.Int("Level");
    const float value = cells.Float("Value");
    const bool isBigUnlock = cells.Bool("IsBigUnlock");
    const std::string resourceName = cells.Text("ResourceName");
    const int cost = cells.Int("Cost");

    if (id != LevelUnlockID::Reward) {
        // AddEntryToDic refuses duplicates as well, but only here is the row number known for the
        // message.
        if (IndexOf(id) >= 0)
            Fail(cells.Number(), "ID", "a second row for " + std::string(engine::EnumName(id)));
        // An entry with a cost can only be bought; one without is tied to its level.
        CharacterLevelUpManager::AddEntryToDic(id, cost != 0 ? LevelUnlock::kBoughtOnlyLevel : level,
                                               isBigUnlock, value, resourceName, cost);
        return;
    }

    const ResourceType type = cells.Enum<ResourceType>("RewardType", "reward type (Gold, Ruby or Item)");
    // The cell has two meanings: the amount for gold or rubies, the seed for an item.
    const int data = cells.Int("RewardData");
    if (type != ResourceType::Item) {
        CharacterLevelUpManager::AddReward(level, Resource(type, data), isBigUnlock);
        return;
    }
    // Read only for items, so a gold or ruby row needs no valid category.
    const ItemCategory category = cells.Enum<ItemCategory>("RewardData2", "item category");
    if (category == ItemCategory::None)
        Fail(cells.Number(), "RewardData2", "an item reward needs a category");
    // The seed is known as a reward seed before the item registers it, so an owned copy of the
    // same item is no duplicate.
    State().itemIdsFromLevelup.insert(data);
    // Value is cut to a whole number for the factory: 12.9 becomes 12.
    auto item = ItemsFactory::CreateNewItem(static_cast<int>(value), category, ItemRarity::Common, data, 0);
    if (!item)
        Fail(cells.Number(), "RewardData", "the item of seed " + std::to_string(data) + " cannot be made");
    CharacterLevelUpManager::AddReward(level, std::move(item), isBigUnlock);
}

std::string FormatWithValue(const std::string& pattern, float value) {
    return engine::Format(pattern, value);
}

}  // namespace

// --- Resource and LevelUnlock ----------------------------------------------------------------

std::string Resource::ToString() const {
    // Gold and rubies put their amount into a translated pattern; any other type gives a fixed
    // word that is not translated.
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

// Inside the class `Resource` names the member, so the type has to be written with its namespace.
// ID and Value keep their defaults in both reward constructors.
LevelUnlock::LevelUnlock(int unlocksAtLevel, bool isBigUnlock, ::game::Resource resource)
    : UnlocksAtLevel(unlocksAtLevel), IsBigUnlock(isBigUnlock), Resource(resource) {}

LevelUnlock::LevelUnlock(int unlocksAtLevel, bool isBigUnlock, std::shared_ptr<::game::Item> item)
    : UnlocksAtLevel(unlocksAtLevel), IsBigUnlock(isBigUnlock), Item(std::move(item)) {}

// The points are stored in Value, so the formatting methods can fill them in as they do for a
// catalogue entry.
LevelUnlock::LevelUnlock(int unlocksAtLevel, bool isBigUnlock, int skillPoints)
    : ID(LevelUnlockID::SkillPoint),
      UnlocksAtLevel(unlocksAtLevel),
      Value(static_cast<float>(skillPoints)),
      ResourceName("SkillPoint"),
      IsBigUnlock(isBigUnlock),
      IsSkillPoint(true) {}

// An item has no name at this level and gives empty text. A resource's text already contains its
// amount.
std::string LevelUnlock::GetName() const {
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
    // The pattern is coloured before the value goes in, so the colouring must leave the
    // placeholder intact.
    if (ID != LevelUnlockID::Reward)
        return FormatWithValue(ExtensionMethods::ToColorString(GetDescription()), Value);
    if (Item) {
        return engine::Format(LocalizationManager::Instance().GetTranslation("AfterFight.ItemReward"),
                              Item->GetRawName());
    }
    // A reward with neither item nor resource gives empty text.
    return Resource ? Resource->ToString() : std::string();
}

// --- The catalogue ---------------------------------------------------------------------------

void CharacterLevelUpManager::Init(const BalancingTable& rows) {
    // Messages count rows from 1, so rows[0] is row 1. The first bad row throws and the rows
    // before it stay loaded.
    for (std::size_t i = 0; i < rows.size(); ++i) ReadRow(RowReader(rows[i], i + 1));
}

void CharacterLevelUpManager::AddEntryToDic(LevelUnlockID id, int unlocksAtLevel, bool isBigUnlock,
                                            float value, std::string resourceName, int cost) {
    // The catalogue has one place per id, and rewards all share this one.
    if (id == LevelUnlockID::Reward) throw LevelUpTableError("levelupdata: Reward is no catalogue entry");
    // Has to be caught here, because AddLevelUnlock would silently replace the earlier entry.
    if (IndexOf(id) >= 0) {
        throw LevelUpTableError("levelupdata: a second entry for " + std::string(engine::EnumName(id)));
    }
    AddLevelUnlock(LevelUnlock(id, unlocksAtLevel, isBigUnlock, value, std::move(resourceName), cost));
}

void CharacterLevelUpManager::AddReward(int unlocksAtLevel, Resource resource, bool isBigUnlock) {
    // Rewards are not checked for duplicates: two for the same level are both kept, in the order
    // added.
    State().unlockRewards.emplace_back(unlocksAtLevel, isBigUnlock, resource);
}

void CharacterLevelUpManager::AddReward(int unlocksAtLevel, std::shared_ptr<Item> item, bool isBigUnlock) {
    // The item is held by shared pointer, so every copy of this reward refers to the same item
    // object.
    State().unlockRewards.emplace_back(unlocksAtLevel, isBigUnlock, std::move(item));
}

void CharacterLevelUpManager::RemoveAllRewards() {
    // Only the reward list is emptied. Catalogue entries stay, and IsItemFromLevelup still knows
    // the seeds.
    State().unlockRewards.clear();
}

// An id without a table entry is never unlocked. Most ids need a purchase; the brewing ids go by
// the hero's level, and skill points are never unlocked as such.
bool CharacterLevelUpManager::IsUnlocked(LevelUnlockID id) {
    const LevelUnlock* entry = FindLevelUnlock(id);
    switch (id) {
        case LevelUnlockID::SkillPoint:
            return false;
        case LevelUnlockID::Reward:
        case LevelUnlockID::BetterBrewingPotion1:
        case LevelUnlockID::BetterBrewingPotion2:
        case LevelUnlockID::BetterBrewingPotion3:
            // Reaching the level is enough and no purchase is asked for: an entry for level 10
            // counts from level 10 on.
            return entry != nullptr && Party::Instance().GetHeroCharacter().Level >= entry->UnlocksAtLevel;
        default:
            return entry != nullptr && IsBought(id);
    }
}

// Goes by purchase and not by IsUnlocked, so an entry unlocked by level alone still gives
// defaultValue.
float CharacterLevelUpManager::GetValue(LevelUnlockID id, float defaultValue) {
    const LevelUnlock* entry = FindLevelUnlock(id);
    return entry != nullptr && IsBought(id) ? entry->Value : defaultValue;
}

// For callers that rely on the entry being there; FindLevelUnlock is the form that allows for
// none. The reference follows the same lifetime rule as that method's pointer.
const LevelUnlock& CharacterLevelUpManager::GetUnlock(LevelUnlockID id) {
    const LevelUnlock* entry = FindLevelUnlock(id);
    if (!entry) throw LevelUnlockNotFound("No level unlock entry for " + std::string(engine::EnumName(id)));
    return *entry;
}

// The pointer leads into the catalogue's vector: adding a new entry or resetting can leave it
// dangling, so it should not be stored.
const LevelUnlock* CharacterLevelUpManager::FindLevelUnlock(LevelUnlockID id) {
    const int index = IndexOf(id);
    return index < 0 ? nullptr : &State().unlocks[static_cast<std::size_t>(index)];
}

int CharacterLevelUpManager::GetPotionUnlockCount() {
    int count = 0;
    // Gaps do not matter: with only Potion1 and Potion3 bought the count is 2.
    for (LevelUnlockID id : {LevelUnlockID::Potion1, LevelUnlockID::Potion2, LevelUnlockID::Potion3,
                             LevelUnlockID::Potion4, LevelUnlockID::Potion5}) {
        if (IsUnlocked(id)) ++count;
    }
    return count;
}

bool CharacterLevelUpManager::HasUnlockedAnyPotion() {
    return GetPotionUnlockCount() > 0;
}

// Returns copies, so the callers below may move out of them without emptying the catalogue.
std::vector<LevelUnlock> CharacterLevelUpManager::GetRewardUnlocksForLevel(int level) {
    std::vector<LevelUnlock> rewards;
    for (const LevelUnlock& reward : State().unlockRewards) {
        if (reward.UnlocksAtLevel == level) rewards.push_back(reward);
    }
    return rewards;
}

std::vector<LevelUnlock> CharacterLevelUpManager::GetUnlocksForLevel(int level) {
    std::vector<LevelUnlock> list;
    // Entries with a cost were stored by ReadRow under kBoughtOnlyLevel, so they do not appear
    // under the level written in their row.
    for (const LevelUnlock& entry : State().unlocks) {
        if (entry.UnlocksAtLevel == level) list.push_back(entry);
    }
    for (LevelUnlock& reward : GetRewardUnlocksForLevel(level)) list.push_back(std::move(reward));
    // Added for every level and always last, so the list is never empty. Its own level is the
    // constant and not the one asked for.
    list.emplace_back(LevelUnlock::kSkillPointLevel, false, GameBalancer::SkillPointsPerLevel);
    return list;
}

std::vector<LevelUnlock> CharacterLevelUpManager::GetAllNonRewardUnlocks() {
    return State().unlocks;
}

// Gives the pairs in table order and spares the caller a copy of whole entries with their texts.
std::vector<std::pair<LevelUnlockID, int>> CharacterLevelUpManager::GetNonRewardUnlockCosts() {
    std::vector<std::pair<LevelUnlockID, int>> costs;
    costs.reserve(State().unlocks.size());
    for (const LevelUnlock& entry : State().unlocks) costs.emplace_back(entry.ID, entry.CostToUnlock);
    return costs;
}

bool CharacterLevelUpManager::IsItemFromLevelup(int itemSeedNumber) {
    return State().itemIdsFromLevelup.contains(itemSeedNumber);
}

// Hands out the rewards of each level passed and returns only what was really given. Going from 3
// to 5 covers 4 and 5; an equal or lower new level gives nothing.
std::vector<LevelUnlock> CharacterLevelUpManager::GiveRewardsForLevelsReached(int previousLevel,
                                                                              int newLevel) {
    std::vector<LevelUnlock> given;
    Party& party = Party::Instance();
    Character& hero = party.GetHeroCharacter();
    for (int level = previousLevel + 1; level <= newLevel; ++level) {
        for (LevelUnlock& reward : GetRewardUnlocksForLevel(level)) {
            if (reward.Item) {
                // An item the hero already has is neither added again nor listed in the result.
                if (hero.equipment.HasItem(reward.Item->Seed)) continue;
                hero.equipment.AddItem(reward.Item);
            } else if (reward.Resource) {
                party.AddResource(*reward.Resource);
            }
            // Moving empties the reward, so it comes after the item or resource has been handed
            // over.
            given.push_back(std::move(reward));
        }
    }
    return given;
}

void CharacterLevelUpManager::AddLevelUnlock(const LevelUnlock& entry) {
    Catalogue& state = State();
    const auto id = static_cast<std::size_t>(static_cast<int>(entry.ID));
    // Catches negative ids too, as the cast makes them huge. The entry is logged and dropped.
    if (id >= kIdCount) {
        engine::Log::Error("Level unlock with an id outside the list: " + std::to_string(id));
        return;
    }
    if (state.indexById[id] >= 0) {
        // Replacing in place keeps both the table order and the stored position valid.
        state.unlocks[static_cast<std::size_t>(state.indexById[id])] = entry;
        return;
    }
    // The size before the push is the new entry's position; taken afterwards it would be one too
    // high.
    state.indexById[id] = static_cast<int>(state.unlocks.size());
    state.unlocks.push_back(entry);
}

void CharacterLevelUpManager::ResetForTests() {
    // The fresh Catalogue has its index filled with -1 again. Pointers and references handed out
    // earlier are no longer valid, and what Party holds is not touched.
    State() = Catalogue{};
}

}  // namespace game
