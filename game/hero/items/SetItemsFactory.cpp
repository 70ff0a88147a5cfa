/*
 * Builds the catalogue of set pieces once and answers lookups and random picks from it.
 * CreateSetItems has to run before the lookups, because both lists are empty until then; it sends
 * each piece through AddSetItem, which fills the item, gives it bonuses and a name, and files it
 * in the normal list or the TheOndrel list. GetSetItem and the two random pickers return the
 * stored pointers themselves, so a change made to a returned piece shows wherever that piece is
 * held. The pickers read the normal list alone and ask the hero's equipment which pieces to leave
 * out.
 */
#include "game/hero/items/SetItemsFactory.h"

#include "engine/core/Log.h"
#include "game/common/ExtensionMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/ProcessReset.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/ItemBonus.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "platform/translation/Translations.h"

namespace game {
namespace {

// The initialiser does the registering, so nothing has to call it by hand; the constant exists for
// that side effect and its value is not read.
[[maybe_unused]] const bool kProcessReset =
    ProcessReset::Register("SetItemsFactory", [] { SetItemsFactory::ResetForTests(); });

// Gives the translation key of a set and doubles as the test for a set this catalogue knows:
// GetSetName, GetSetPartName and GetItemBonuses all answer with an empty result when it returns
// null. A new set needs its case here, or its pieces come out with no name and no bonuses.
const char* SetKey(SetType setType) {
    switch (setType) {
        case SetType::Monocrat:
            return "SetItems.Monocrat";
        case SetType::Delirium:
            return "SetItems.Delirium";
        case SetType::Stellar:
            return "SetItems.Stellar";
        case SetType::TheOndrel:
            return "SetItems.TheOndrel";
        default:
            return nullptr;
    }
}

// The last part of a piece's translation key. These words are joined into lookup keys, so they
// must match the keys of the translation table and are not text to be reworded.
const char* PieceWord(ItemCategory category) {
    switch (category) {
        case ItemCategory::Chest:
            return "Chest";
        case ItemCategory::Helmet:
            return "Helmet";
        case ItemCategory::Legs:
            return "Legs";
        case ItemCategory::Boots:
            return "Boots";
        case ItemCategory::Gloves:
            return "Gloves";
        case ItemCategory::Shield:
            return "Shield";
        default:
            return nullptr;
    }
}

// Either slot is enough, since a ring can be worn as soon as one of the two is open.
bool RingSlotUnlocked() {
    return CharacterLevelUpManager::IsUnlocked(LevelUnlockID::RingSlot1) ||
           CharacterLevelUpManager::IsUnlocked(LevelUnlockID::RingSlot2);
}

}  // namespace

void SetItemsFactory::CreateSetItems() {
    // A second call leaves the existing pieces alone, so pointers already handed out stay the
    // catalogue's own objects. One piece in either list is enough to skip the whole build, so a
    // piece added by hand through AddSetItem must come after this call.
    if (!NormalSetItems.empty() || !TheOndrelSetItem.empty()) return;
    // The seeds are the identity of the pieces: saved records hold them and GetSetItem searches by
    // them, so renumbering would turn an owned piece into another one or lose it. Each set takes
    // six seeds in the order boots, chest, gloves, helmet, legs, shield. Stellar starts at 112,
    // for example, so its helmet is 112 + 3 = 115.
    AddSetItem(SetType::Monocrat, kSetLevel, ItemCategory::Boots, 100, "Fantasy Set 01", {161, 161, 94},
               {110, 110, 97}, {180, 180, 122}, ItemType::Generic);
    AddSetItem(SetType::Monocrat, kSetLevel, ItemCategory::Chest, 101, "Fantasy Set 01", {161, 161, 94},
               {110, 110, 97}, {180, 180, 122}, ItemType::Generic);
    AddSetItem(SetType::Monocrat, kSetLevel, ItemCategory::Gloves, 102, "Fantasy Set 01", {161, 161, 94},
               {110, 110, 97}, {180, 180, 122}, ItemType::Generic);
    AddSetItem(SetType::Monocrat, kSetLevel, ItemCategory::Helmet, 103, "Fantasy 20", {161, 161, 94},
               {216, 216, 179}, {180, 180, 122}, ItemType::Generic);
    AddSetItem(SetType::Monocrat, kSetLevel, ItemCategory::Legs, 104, "Fantasy Set 01", {161, 161, 94},
               {110, 110, 97}, {180, 180, 122}, ItemType::Generic);
    AddSetItem(SetType::Monocrat, kSetLevel, ItemCategory::Shield, 105, "Shield 02_2", {161, 161, 94},
               {110, 110, 97}, {180, 180, 122}, ItemType::Generic);
    // The three colours belong to the part named beside them, and their order is not uniform
    // within a set: the Delirium boots use 85, 40, 130 where the chest uses 85, 130, 40. Changing
    // a part name therefore usually means looking at its colours again.
    AddSetItem(SetType::Delirium, kSetLevel, ItemCategory::Boots, 106, "Oriental Set 02", {85, 85, 85},
               {40, 40, 40}, {130, 130, 130}, ItemType::Generic);
    AddSetItem(SetType::Delirium, kSetLevel, ItemCategory::Chest, 107, "Oriental Set 02", {85, 85, 85},
               {130, 130, 130}, {40, 40, 40}, ItemType::Generic);
    AddSetItem(SetType::Delirium, kSetLevel, ItemCategory::Gloves, 108, "Oriental Set 02", {85, 85, 85},
               {40, 40, 40}, {85, 85, 85}, ItemType::Generic);
    AddSetItem(SetType::Delirium, kSetLevel, ItemCategory::Helmet, 109, "Oriental Set 05", {85, 85, 85},
               {40, 40, 40}, {130, 130, 130}, ItemType::Generic);
    AddSetItem(SetType::Delirium, kSetLevel, ItemCategory::Legs, 110, "Oriental Set 02", {85, 85, 85},
               {130, 130, 130}, {40, 40, 40}, ItemType::Generic);
    AddSetItem(SetType::Delirium, kSetLevel, ItemCategory::Shield, 111, "Shield 01_3", {130, 130, 130},
               {40, 40, 40}, {40, 40, 40}, ItemType::Generic);
    AddSetItem(SetType::Stellar, kSetLevel, ItemCategory::Boots, 112, "Fantasy 10", {216, 201, 183},
               {215, 234, 234}, {215, 234, 234}, ItemType::Generic);
    AddSetItem(SetType::Stellar, kSetLevel, ItemCategory::Chest, 113, "Fantasy 09", {216, 201, 183},
               {215, 234, 234}, {215, 234, 234}, ItemType::Generic);
    AddSetItem(SetType::Stellar, kSetLevel, ItemCategory::Gloves, 114, "Fantasy 07", {216, 201, 183},
               {215, 234, 234}, {215, 234, 234}, ItemType::Generic);
    AddSetItem(SetType::Stellar, kSetLevel, ItemCategory::Helmet, 115, "Fantasy 17", {216, 201, 183},
               {215, 234, 234}, {215, 234, 234}, ItemType::Generic);
    AddSetItem(SetType::Stellar, kSetLevel, ItemCategory::Legs, 116, "Fantasy Set 01", {216, 201, 183},
               {215, 234, 234}, {215, 234, 234}, ItemType::Generic);
    AddSetItem(SetType::Stellar, kSetLevel, ItemCategory::Shield, 117, "Shield 02_1", {216, 201, 183},
               {215, 234, 234}, {215, 234, 234}, ItemType::Generic);
    // These six go through the same call as the others; the set type alone makes AddSetItem file
    // them in the separate list, which keeps them out of the random picks.
    AddSetItem(SetType::TheOndrel, kSetLevel, ItemCategory::Boots, 118, "Fantasy 10", {62, 62, 70},
               {44, 44, 50}, {44, 44, 50}, ItemType::Generic);
    AddSetItem(SetType::TheOndrel, kSetLevel, ItemCategory::Chest, 119, "Fantasy 06", {175, 46, 46},
               {192, 0, 0}, {92, 57, 57}, ItemType::Generic);
    AddSetItem(SetType::TheOndrel, kSetLevel, ItemCategory::Gloves, 120, "Fantasy Set 04", {88, 66, 33},
               {80, 38, 15}, {88, 66, 33}, ItemType::Generic);
    AddSetItem(SetType::TheOndrel, kSetLevel, ItemCategory::Helmet, 121, "Oriental 02", {150, 132, 132},
               {175, 46, 46}, {175, 46, 46}, ItemType::Generic);
    AddSetItem(SetType::TheOndrel, kSetLevel, ItemCategory::Legs, 122, "Fantasy 06", {50, 44, 44},
               {44, 50, 44}, {62, 70, 62}, ItemType::Generic);
    AddSetItem(SetType::TheOndrel, kSetLevel, ItemCategory::Shield, 123, "Shield 02_2", {221, 172, 46},
               {161, 161, 94}, {161, 161, 94}, ItemType::Generic);
}

// Makes one piece and appends it to its list. The seed is not checked against the pieces already
// there: of two pieces with one seed, GetSetItem returns the first it meets, and a normal piece
// comes before a TheOndrel one. A set without a key in SetKey would still be filed, among the
// normal pieces, with an empty name and no bonuses.
void SetItemsFactory::AddSetItem(SetType setType, int level, ItemCategory itemCategory, int itemSeed,
                                 std::string partName, engine::Color32 color1, engine::Color32 color2,
                                 engine::Color32 color3, ItemType itemType) {
    auto item = std::make_shared<Item>(itemSeed);
    // Priced here, before the bonuses are added: they add nothing to a set piece's price.
    ItemsFactory::SetItemData(*item, level, itemCategory, ItemRarity::Set, itemSeed,
                              ItemsFactory::DrawNewName);
    // GetItemBonuses gets the set as an argument because the item's own SetType is assigned
    // further down and does not hold it yet.
    for (auto& bonus : GetItemBonuses(setType, itemCategory, *item))
        item->itemBonuses.push_back(std::move(bonus));
    item->SetType = setType;
    item->SetPreFabPartName(std::move(partName));
    item->SetItemType(itemType);
    item->SetColorPreset(color1, color2, color3);
    // The set name has to go in after SetItemData, which is given DrawNewName as its source of a
    // name; the other way round the drawn name could replace it.
    item->SetName(GetSetPartName(setType, itemCategory), 0);
    (setType == SetType::TheOndrel ? TheOndrelSetItem : NormalSetItems).push_back(std::move(item));
}

std::string SetItemsFactory::GetSetItemName(std::string_view key) {
    platform::Translations::LookupOptions options;
    options.language = "English";
    // The language is fixed in the options, so a piece built at start-up keeps the same name when
    // the player switches language. A missing key is logged and gives the marker text rather than
    // an empty string, so callers cannot detect the failure by testing for empty.
    if (auto text = platform::Translations::Shared().TryGetTranslation(key, options)) return *text;
    engine::Log::Error("Failed to get translation for: " + std::string(key) + " English");
    return LocalizationManager::kMissingTranslation;
}

std::string SetItemsFactory::GetSetName(SetType setType) {
    const char* key = SetKey(setType);
    return key ? GetSetItemName(key) : std::string();
}

// Joins set key and piece word with a dot: Monocrat and Chest give "SetItems.Monocrat.Chest". A
// ring or an amulet has no piece word, so the result is empty and no lookup is made or error
// logged.
std::string SetItemsFactory::GetSetPartName(SetType setType, ItemCategory itemCategory) {
    const char* key = SetKey(setType);
    const char* word = PieceWord(itemCategory);
    if (!key || !word) return {};
    return GetSetItemName(std::string(key) + "." + word);
}

std::vector<std::shared_ptr<ItemBonus>> SetItemsFactory::GetItemBonuses(SetType setType,
                                                                        ItemCategory itemCategory,
                                                                        const Item& item) {
    using T = ItemBonusType;
    // Without this test an unknown set would still get the full list of its category, because
    // below this point the set matters for chests alone.
    if (!SetKey(setType)) return {};
    std::vector<T> kinds;
    switch (itemCategory) {
        case ItemCategory::Chest:
            // The chest is the one piece whose bonuses differ by set, and only in the third kind:
            // RageToXP for Monocrat, RangedDodgeChance for Delirium, MeleeDodgeChance for Stellar
            // and TheOndrel. Each list names four different kinds; keep them different, since a
            // saved record with two bonuses of one kind counts as damaged.
            if (setType == SetType::Monocrat) {
                kinds = {T::MaxHP, T::IncreasedRareChance, T::RageToXP, T::ExtraRageChance};
            } else if (setType == SetType::Delirium) {
                kinds = {T::MaxHP, T::IncreasedRareChance, T::RangedDodgeChance, T::ExtraRageChance};
            } else {
                kinds = {T::MaxHP, T::IncreasedRareChance, T::MeleeDodgeChance, T::ExtraRageChance};
            }
            break;
        case ItemCategory::Helmet:
            kinds = {T::MaxHP, T::RageToXP, T::CriticalChance, T::IncreasedEpicChance};
            break;
        case ItemCategory::Legs:
            kinds = {T::MeleeDodgeChance, T::RangedDodgeChance, T::MaxHP, T::EnemyGoldDropRate};
            break;
        case ItemCategory::Boots:
            kinds = {T::MeleeDodgeChance, T::RangedDodgeChance, T::MaxHP, T::RunFaster};
            break;
        case ItemCategory::Gloves:
            kinds = {T::CriticalDamage, T::RageToXP, T::EnemyGoldDropRate, T::IncreasedRareChance};
            break;
        case ItemCategory::Shield:
            kinds = {T::MaxHP, T::CriticalDamage, T::CriticalChance, T::RageToXP};
            break;
        default:
            break;
    }
    // A category without a list leaves kinds empty, so the loop does nothing and the answer is an
    // empty vector.
    std::vector<std::shared_ptr<ItemBonus>> bonuses;
    for (T kind : kinds) bonuses.push_back(ItemBonus::Create(kind, item));
    return bonuses;
}

// With the flag off, a TheOndrel seed such as 118 gives null just like an unknown seed, so callers
// have to handle null in both cases.
ItemPtr SetItemsFactory::GetSetItem(int seed, bool allowTheOndrelSet) {
    for (const ItemPtr& piece : NormalSetItems) {
        if (piece->Seed == seed) return piece;
    }
    if (allowTheOndrelSet) {
        for (const ItemPtr& piece : TheOndrelSetItem) {
            if (piece->Seed == seed) return piece;
        }
    }
    return nullptr;
}

ItemPtr SetItemsFactory::GetRandomNonOwnedSetItem(int seed) {
    const CharacterEquipment& equipment = Party::Instance().GetHeroCharacter().equipment;
    std::vector<ItemPtr> candidates;
    // The candidates keep catalogue order, so seed and owned pieces together decide the pick. Once
    // the hero gains a piece the list is shorter, and the same seed can then lead to a different
    // piece.
    for (const ItemPtr& piece : NormalSetItems) {
        if (!equipment.CheckIfOwnsSetItem(*piece)) candidates.push_back(piece);
    }
    return ExtensionMethods::GetRandomFromList(candidates, seed);
}

std::vector<ItemPtr> SetItemsFactory::GetRandomSetItems(int count) {
    const CharacterEquipment& equipment = Party::Instance().GetHeroCharacter().equipment;
    const bool ringSlot = RingSlotUnlocked();
    std::vector<ItemPtr> candidates;
    for (const ItemPtr& piece : NormalSetItems) {
        // Rings count once a ring slot is open, while amulets are left out whatever the hero has
        // unlocked.
        if (piece->ItemCategory == ItemCategory::Ring && !ringSlot) continue;
        if (piece->ItemCategory == ItemCategory::Amulet) continue;
        if (equipment.CheckIfOwnsSetItem(*piece)) continue;
        // Compares pointers, not seeds or sets, so it stops one object from being offered twice
        // but does not treat two separate objects with equal data as the same piece.
        if (std::find(candidates.begin(), candidates.end(), piece) != candidates.end()) continue;
        candidates.push_back(piece);
    }
    return ExtensionMethods::GetSeveralRandomFromListRemoveUsed(candidates, count, 0);
}

// Both lists have to be emptied, because CreateSetItems refuses to build while either holds a
// piece. Pieces still held elsewhere live on through their shared pointers, but the rebuilt
// catalogue contains new objects that no longer compare equal to them.
void SetItemsFactory::ResetForTests() {
    NormalSetItems.clear();
    TheOndrelSetItem.clear();
}

}  // namespace game
