/*
 * Turns an item's level into the values of its bonuses through fixed ten-step tables. Create picks
 * the class for a bonus type; its constructor, written by the macro below, hands the type's table
 * to the base, which stores the value for the item's level. For set pieces GetSetValue works out
 * on demand what further pieces add, by reading the same table at a higher level and taking the
 * difference, and leaves the stored value alone. The manager at the end adds up one bonus type
 * over a character's worn items.
 */
#include "game/hero/items/ItemBonus.h"

#include <algorithm>

#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/Item.h"

namespace game {
namespace {

// Written as single-precision literals: 0.1f x 3 is not 0.3f.
constexpr ItemBonus::ValueTable kLevelTable = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Steps of 0.75, which binary floats hold exactly.
constexpr ItemBonus::ValueTable kCriticalChanceTable = {0.75f, 1.5f,  2.25f, 3.0f,  3.75f,
                                                        4.5f,  5.25f, 6.0f,  6.75f, 7.5f};
constexpr ItemBonus::ValueTable kThreeTable = {3, 6, 9, 12, 15, 18, 21, 24, 27, 30};
constexpr ItemBonus::ValueTable kTwoTable = {2, 4, 6, 8, 10, 12, 14, 16, 18, 20};
// Fractions up to 1.0, not whole numbers as in most of the tables here, so a sum over several
// items stays small: levels 3 and 5 give 0.3 + 0.5 = 0.8.
constexpr ItemBonus::ValueTable kCriticalDamageTable = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f,
                                                        0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
constexpr ItemBonus::ValueTable kFiveTable = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50};

// Levels count from 1 and the array from 0: level 3 of the two-step table reads index 2 and gives
// 6. Level 0, which starting gear has, gives 0 instead of reading before the array.
float Lookup(const ItemBonus::ValueTable& table, int level) {
    if (level < 1 || level > ItemBonus::kMaxLevel) return 0.0f;
    return table[static_cast<std::size_t>(level - 1)];
}

std::string Translate(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

}  // namespace

// Copies level and seed and keeps no reference to the item, so a bonus held by its item forms no
// ownership cycle. A later change of the item's level does not reach the bonus; UpgradeItemBonus
// does. The table pointer stays valid because the tables are constants of this file.
ItemBonus::ItemBonus(const Item& item, ItemBonusType type, const ValueTable& table)
    : itemBonusType(type), itemBonusLevel(item.ItemLevel), itemSeed(item.Seed), table_(&table) {
    value = Lookup(*table_, itemBonusLevel);
}

// Used by a bonus that does not override it. The kinds made by the macro read the table of their
// own type, which is the same one they gave the constructor.
float ItemBonus::GetValueFromBalancing(int itemLevel) const {
    return Lookup(*table_, itemLevel);
}

// Only the gain over the piece's own level is returned, since GetValueAndSetValue adds it to the
// stored value. Example with the two-step table: a level 4 bonus with three pieces of the set worn
// has n = 2, reads level 6 and gives 12 - 8 = 4. At level 9 with n = 3 the level is held at 10, so
// the gain is 20 - 18 = 2.
float ItemBonus::GetSetValue(const Item* item, int forceSetBonus) const {
    if (item == nullptr || item->SetType == SetType::None) return 0.0f;
    int n = forceSetBonus;
    if (forceSetBonus == -1) {
        // The piece itself is among those counted, so one worn piece alone gives 0 further levels.
        n = Party::Instance().GetHeroCharacter().equipment.GetNumberOfItemsInSet(item->SetType) - 1;
    }
    // No set part below the piece's own level (asked of a piece while none of its set is worn),
    // and the table ends at level 10: a preview one piece further keeps the top value instead of
    // reading 0 and cancelling the bonus.
    const int setLevel = std::min(itemBonusLevel + std::max(n, 0), kMaxLevel);
    return GetValueFromBalancing(setLevel) - GetValueFromBalancing(itemBonusLevel);
}

std::string ItemBonus::GetPlusString() {
    return HelperMethods::GetPlusString();
}

// Used by the missed-attack bonus, whose table values are positive; the sign exists only in the
// text format.
std::string ItemBonus::GetMinusString() {
    return HelperMethods::GetMinusString();
}

// The single place that ties a type to its table. The switch has no default, so a compiler that
// checks enum switches can point out a new type left out here.
const ItemBonus::ValueTable& ItemBonus::TableOf(ItemBonusType type) {
    switch (type) {
        case ItemBonusType::MaxHP:
        case ItemBonusType::MeleeDodgeChance:
        case ItemBonusType::RangedDodgeChance:
            return kLevelTable;
        case ItemBonusType::CriticalChance:
            return kCriticalChanceTable;
        case ItemBonusType::EnemyGoldDropRate:
        case ItemBonusType::RageToXP:
        case ItemBonusType::RunFaster:
            return kThreeTable;
        case ItemBonusType::IncreasedRareChance:
        case ItemBonusType::IncreasedEpicChance:
        case ItemBonusType::ExtraRageChance:
            return kTwoTable;
        case ItemBonusType::CriticalDamage:
            return kCriticalDamageTable;
        case ItemBonusType::ReduceMissedAttack:
            return kFiveTable;
    }
    // Reached only by a value that is none of the listed types; the returned reference must still
    // bind to a table that outlives the call.
    return kLevelTable;
}

// The bonus comes back complete, with its value already looked up for the item's level. A new type
// needs a case here as well as in TableOf.
std::shared_ptr<ItemBonus> ItemBonus::Create(ItemBonusType type, const Item& item) {
    switch (type) {
        case ItemBonusType::MaxHP:
            return std::make_shared<MaxHPItemBonus>(item);
        case ItemBonusType::MeleeDodgeChance:
            return std::make_shared<MeleeDodgeChanceItemBonus>(item);
        case ItemBonusType::RangedDodgeChance:
            return std::make_shared<RangedDodgeChanceItemBonus>(item);
        case ItemBonusType::CriticalChance:
            return std::make_shared<CriticalChanceItemBonus>(item);
        case ItemBonusType::EnemyGoldDropRate:
            return std::make_shared<GoldDropRateItemBonus>(item);
        case ItemBonusType::RageToXP:
            return std::make_shared<RageToXpItemBonus>(item);
        case ItemBonusType::IncreasedRareChance:
            return std::make_shared<IncreasedRareChanceItemBonus>(item);
        case ItemBonusType::IncreasedEpicChance:
            return std::make_shared<IncreasedEpicChanceItemBonus>(item);
        case ItemBonusType::ExtraRageChance:
            return std::make_shared<ExtraRageChanceItemBonus>(item);
        case ItemBonusType::CriticalDamage:
            return std::make_shared<CriticalDamageItemBonus>(item);
        case ItemBonusType::ReduceMissedAttack:
            return std::make_shared<ReduceMissedAttacksItemBonus>(item);
        case ItemBonusType::RunFaster:
            return std::make_shared<RunFasterItemBonus>(item);
    }
    // A type without a class gives null, so a caller passing a number from outside the enum has to
    // check.
    return nullptr;
}

// Writes the members of one kind from its type, text key and value format. TableOf is static, so
// it may be called while the base is not yet constructed. Format is an expression evaluated on
// each call, so a translated format follows the language at the time of the call.
#define ASHROAD_DEFINE_ITEM_BONUS(Kind, Type, Key, Format)                                               \
    Kind::Kind(const Item& item) : ItemBonus(item, ItemBonusType::Type, TableOf(ItemBonusType::Type)) {} \
    std::string Kind::GetValueStringForDescription() const {                                             \
        return Format;                                                                                   \
    }                                                                                                    \
    float Kind::GetValueFromBalancing(int itemLevel) const {                                             \
        return Lookup(TableOf(ItemBonusType::Type), itemLevel);                                          \
    }                                                                                                    \
    std::string Kind::GetDescriptionText() const {                                                       \
        return Translate(Key);                                                                           \
    }

// Hit points use a literal format; the other kinds fetch theirs from a helper or a translation.
ASHROAD_DEFINE_ITEM_BONUS(MaxHPItemBonus, MaxHP, "Itembonus.MaxHP", "+{0}")
ASHROAD_DEFINE_ITEM_BONUS(MeleeDodgeChanceItemBonus, MeleeDodgeChance, "Itembonus.MeleeDodge",
                          GetPlusString())
ASHROAD_DEFINE_ITEM_BONUS(RangedDodgeChanceItemBonus, RangedDodgeChance, "Itembonus.RangedDodge",
                          GetPlusString())
ASHROAD_DEFINE_ITEM_BONUS(CriticalChanceItemBonus, CriticalChance, "Itembonus.CriticalChance",
                          GetPlusString())
ASHROAD_DEFINE_ITEM_BONUS(GoldDropRateItemBonus, EnemyGoldDropRate, "Itembonus.GoldDropChance",
                          GetPlusString())
ASHROAD_DEFINE_ITEM_BONUS(RageToXpItemBonus, RageToXP, "Itembonus.XpBonus", GetPlusString())
ASHROAD_DEFINE_ITEM_BONUS(IncreasedRareChanceItemBonus, IncreasedRareChance, "Itembonus.RareSkillChance",
                          GetPlusString())
ASHROAD_DEFINE_ITEM_BONUS(IncreasedEpicChanceItemBonus, IncreasedEpicChance, "Itembonus.EpicSkillChance",
                          GetPlusString())
ASHROAD_DEFINE_ITEM_BONUS(ExtraRageChanceItemBonus, ExtraRageChance, "Itembonus.ExtraRageChance",
                          GetPlusString())
ASHROAD_DEFINE_ITEM_BONUS(CriticalDamageItemBonus, CriticalDamage, "Itembonus.CriticalDamage",
                          Translate("General.SimpleValueXPlus"))
ASHROAD_DEFINE_ITEM_BONUS(ReduceMissedAttacksItemBonus, ReduceMissedAttack, "Itembonus.MissedAttack",
                          GetMinusString())
ASHROAD_DEFINE_ITEM_BONUS(RunFasterItemBonus, RunFaster, "Itembonus.RunSpeed", GetPlusString())
#undef ASHROAD_DEFINE_ITEM_BONUS

float ItemBonusManager::GetItemBonusValue(ItemBonusType bonusType, const Character& character) const {
    // An item without this bonus contributes 0 and no worn items give 0. The set parts depend on
    // what is worn at the moment, so a kept sum would go stale with the next equipment change.
    float sum = 0.0f;
    for (const ItemPtr& item : character.equipment.GetAllEquppiedItems())
        sum += item->GetBonusValue(bonusType);
    return sum;
}

}  // namespace game
