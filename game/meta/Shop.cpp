/*
 * Draws the store's stock from tables of level, rarity and count, and moves items between that
 * stock and the hero's equipment against gold. The stock is tied to the party's total of tries:
 * SetupItems compares the stored number with the current one and redraws on a difference, while
 * Load brings back number and offers together. A purchase runs through TryPurchaseItem, whose
 * equip question is answered later through EquipBoughtItem. A redraw and an equip save by
 * themselves; a purchase and a sale leave that to the caller.
 */
#include "game/meta/Shop.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/hero/Character.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/hero/items/ItemConversions.h"
#include "game/hero/items/ItemsFactory.h"
#include "game/hero/items/PersistItem.h"
#include "game/meta/ShopView.h"
#include "game/views/DialogBoxHelper.h"
#include "game/views/ViewManagerWorld.h"

namespace game {

namespace {

using C = ItemCategory;
using R = ItemRarity;

// The stock tables loop over this list, so its order is also the order of the saved records.
// Shields, rings and amulets are left out because they have shorter rows of their own.
constexpr std::array<ItemCategory, 6> kArmourAndWeapons = {C::Weapon, C::Legs, C::Gloves, C::Chest, C::Boots, C::Helmet};

CharacterEquipment& Equipment() {
    return Party::Instance().GetHeroCharacter().equipment;
}

// Looks the shop view up without opening it. The result is null when there is no view manager, so
// callers test it before redrawing.
ShopView* OpenShopView() {
    ViewManagerWorld* views = ViewManagerWorld::Instance();
    return views ? views->GetView<ShopView>(ViewType::Shop) : nullptr;
}

void Play(AudioClipID clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(clip, 1.0f);
}

bool Unlocked(LevelUnlockID id) {
    return CharacterLevelUpManager::IsUnlocked(id);
}

}  // namespace

void Shop::SetupItems() {
    // An empty stock counts as outdated too, which is how
    // ClearItemsToForceRefreshIfRefreshLocation gets a redraw while the try count is unchanged.
    if (!itemsInStore.empty() && !NeedsRefresh()) return;
    itemsInStore.clear();
    CreateNewItemsForStore();
    SaveHandler::Instance().SaveToFile(false);
}

bool Shop::NeedsRefresh() const {
    // Tests for a difference, not for growth, so a loaded count above the current total also leads
    // to a redraw.
    return Party::Instance().GetTotalNumberOfTries() != numberOfTriesWhenCreatingItems;
}

void Shop::CreateNewItemsForStore() {
    // Without this NeedsRefresh would stay true and every opening of the shop would draw other
    // offers.
    numberOfTriesWhenCreatingItems = Party::Instance().GetTotalNumberOfTries();
    // Asked from the highest tier down, because the first match wins. The argument is the top base
    // level of the common rows: tier 5 covers levels 3 to 7, tier 4 covers 2 to 6, tier 3 covers 2
    // to 5 and tier 2 covers 1 to 4.
    if (GameBalancer::IsStoreTier5Unlocked()) {
        CreateStoreContent5Levels(7);
    } else if (GameBalancer::IsStoreTier4Unlocked()) {
        CreateStoreContent5Levels(6);
    } else if (GameBalancer::IsStoreTier3Unlocked()) {
        CreateStoreContent4Levels(5);
    } else if (GameBalancer::IsStoreTier2Unlocked()) {
        CreateStoreContent4Levels(4);
    } else {
        CreateStartStoreContent(2);
    }
}

// Each weapon or armour category gets 8 common, 3 rare and 1 epic item, so 72 for the six. With 8
// shields, 6 rings and 6 amulets the stock holds 92 offers.
void Shop::CreateStoreContent5Levels(int h) {
    for (ItemCategory category : kArmourAndWeapons) {
        CreateItemInStore(h - 4, category, R::Common, 1);
        CreateItemInStore(h - 3, category, R::Common, 2);
        CreateItemInStore(h - 2, category, R::Common, 2);
        CreateItemInStore(h - 1, category, R::Common, 2);
        CreateItemInStore(h, category, R::Common, 1);
        for (int level : {h - 3, h - 2, h - 1}) CreateItemInStore(level, category, R::Rare, 1);
        CreateItemInStore(h - 3, category, R::Epic, 1);
    }
    for (int level : {h - 4, h - 3, h - 2, h - 1, h}) CreateItemInStore(level, C::Shield, R::Common, 1);
    for (int level : {h - 2, h - 1}) CreateItemInStore(level, C::Shield, R::Rare, 1);
    CreateItemInStore(h - 3, C::Shield, R::Epic, 1);
    for (ItemCategory category : {C::Ring, C::Amulet}) {
        for (int level : {h - 2, h - 1, h}) CreateItemInStore(level, category, R::Common, 1);
        for (int level : {h - 2, h - 1}) CreateItemInStore(level, category, R::Rare, 1);
        CreateItemInStore(h - 3, category, R::Epic, 1);
    }
}

// Gives 92 offers like the five-level table, but packs the 8 commons of each weapon or armour
// category into four levels, most of them at h - 1.
void Shop::CreateStoreContent4Levels(int h) {
    for (ItemCategory category : kArmourAndWeapons) {
        CreateItemInStore(h - 3, category, R::Common, 1);
        CreateItemInStore(h - 2, category, R::Common, 2);
        CreateItemInStore(h - 1, category, R::Common, 3);
        CreateItemInStore(h, category, R::Common, 2);
        for (int level : {h - 3, h - 2, h - 1}) CreateItemInStore(level, category, R::Rare, 1);
        CreateItemInStore(h - 3, category, R::Epic, 1);
    }
    // Shields and trinkets keep the levels 1 to 4 whatever the tier.
    CreateItemInStore(1, C::Shield, R::Common, 1);
    CreateItemInStore(2, C::Shield, R::Common, 1);
    CreateItemInStore(3, C::Shield, R::Common, 2);
    CreateItemInStore(4, C::Shield, R::Common, 1);
    for (int level : {2, 3}) CreateItemInStore(level, C::Shield, R::Rare, 1);
    CreateItemInStore(1, C::Shield, R::Epic, 1);
    for (ItemCategory category : {C::Ring, C::Amulet}) {
        for (int level : {2, 3, 4}) CreateItemInStore(level, category, R::Common, 1);
        for (int level : {2, 3}) CreateItemInStore(level, category, R::Rare, 1);
        CreateItemInStore(1, category, R::Epic, 1);
    }
}

// Yields 60 offers: 8 for each of the six weapon and armour categories, then 4 each of shields,
// rings and amulets. With h = 2 the common base levels run from 0 to 2.
void Shop::CreateStartStoreContent(int h) {
    for (ItemCategory category : kArmourAndWeapons) {
        CreateItemInStore(h - 2, category, R::Common, 1);
        CreateItemInStore(h - 1, category, R::Common, 3);
        CreateItemInStore(h, category, R::Common, 2);
        CreateItemInStore(h - 1, category, R::Rare, 1);
        // Base level -1: the epic raise makes it level 2.
        CreateItemInStore(h - 3, category, R::Epic, 1);
    }
    for (ItemCategory category : {C::Shield, C::Ring, C::Amulet}) CreateItemInStore(h - 1, category, R::Common, 4);
}

void Shop::CreateItemInStore(int itemLevel, ItemCategory category, ItemRarity rarity, int numberOfItems) {
    for (int i = 0; i < numberOfItems; ++i) {
        // Each copy is created separately, so two alike offers are two objects and buying one
        // leaves the other on sale.
        itemsInStore.push_back(ItemsFactory::CreateNewItem(itemLevel, category, rarity, 0, 0));
    }
}

bool Shop::IsSlotUnlocked(ItemSlot slot) {
    switch (slot) {
        case ItemSlot::Helmet:
            return Unlocked(LevelUnlockID::UnlockHelmet);
        case ItemSlot::Shield:
            return Unlocked(LevelUnlockID::UnlockShield);
        case ItemSlot::Ring1:
            return Unlocked(LevelUnlockID::RingSlot1);
        case ItemSlot::Ring2:
            return Unlocked(LevelUnlockID::RingSlot2);
        case ItemSlot::Amulet:
            return Unlocked(LevelUnlockID::AmuletSlot1);
        default:
            return true;
    }
}

std::optional<ItemSlot> Shop::GetSlotForBoughtItem(const Item& item) {
    ItemSlot slot = ExtensionMethods::ToItemSlot(item.ItemCategory);
    if (item.ItemCategory == C::Ring) {
        const bool ring1 = Unlocked(LevelUnlockID::RingSlot1);
        const bool ring2 = Unlocked(LevelUnlockID::RingSlot2);
        // With the first ring slot filled and the second open, the second is chosen even if it
        // holds a ring already. If the second is still locked, the answer falls back to the first.
        if (Equipment().HasItemInSlot(ItemSlot::Ring1) && ring2) {
            slot = ItemSlot::Ring2;
        } else if (ring1) {
            slot = ItemSlot::Ring1;
        } else if (ring2) {
            slot = ItemSlot::Ring2;
        } else {
            // Both ring slots are locked here, so this choice fails the lock test below and the
            // result is none.
            slot = ItemSlot::Ring1;
        }
    }
    // A black-market set helmet or shield can be bought before its slot opens; it waits in the
    // inventory then instead of going into a slot the hero cannot use yet.
    if (!IsSlotUnlocked(slot)) return std::nullopt;
    return slot;
}

bool Shop::TryPurchaseItem(const ItemPtr& item) {
    // All refusals come before the first change, so a false answer means that gold, equipment and
    // stock are as they were.
    if (!item) return false;
    CharacterEquipment& equipment = Equipment();
    if (equipment.GetTotalEquipmentCount() > kMaxOwnedItems) {
        DialogBoxHelper::CreateInventoryFull();
        return false;
    }
    // The same object or a second copy of a set piece would be owned twice.
    if (equipment.HasItem(item.get()) || (item->ItemRarity == R::Set && equipment.CheckIfOwnsSetItem(*item))) {
        engine::Log::Warning("Not sold, the hero owns it already: " + item->ToString());
        return false;
    }
    Party& party = Party::Instance();
    if (!party.CanAffordGold(item->Cost)) {
        Play(AudioClipID::ButtonClick);
        DialogBoxHelper::CreateNotEnoughGoldDialog();
        return false;
    }
    // Payment and ownership are settled before the equip question, so a "No" leaves the item in
    // the inventory and undoes nothing.
    party.RemoveGold(item->Cost);
    equipment.AddItem(item);
    party.AddInGameChoices(InGameChoices::HasPurchasedItem);

    if (const std::optional<ItemSlot> slot = GetSlotForBoughtItem(*item)) {
        const ItemSlot target = *slot;
        // The answer arrives after this call has returned, so the item and the slot are captured
        // by value.
        DialogBoxHelper::CreateEquipItemDialog([item, target] { Shop::Instance().EquipBoughtItem(item, target); },
                                               [] {
                                                   if (ShopView* view = OpenShopView()) view->RefreshStore();
                                               });
        // The grid is not redrawn here: the "No" answer does that, and the "Yes" answer does it
        // once the item is worn.
        RemoveFromStore(item);
    } else {
        RemoveFromStore(item);
        // No question follows in this branch, so the redraw happens at once, after the removal;
        // the other way round the sold item would still be shown.
        if (ShopView* view = OpenShopView()) view->RefreshStore();
    }
    return true;
}

void Shop::EquipBoughtItem(const ItemPtr& item, ItemSlot slot) {
    // If the equip fails, the item stays bought and there is no sound, redraw or save.
    if (!item || !Equipment().EquipItem(item, slot)) return;
    Play(item->GetEquipSound());
    if (ShopView* view = OpenShopView()) {
        // The hero is redressed separately because RefreshStore returns early while the black
        // market is showing.
        view->SetupCharacterViewer();
        view->RefreshStore();
        view->PlayEquipFX(slot);
    }
    SaveHandler::Instance().SaveToFileAndSyncToCloud(false);
}

void Shop::Sell(const ItemPtr& item, platform::CharacterRig* viewer) {
    CharacterEquipment& equipment = Equipment();
    // The ownership test comes before the payment, so selling the same item a second time brings
    // no gold.
    if (!item || !equipment.HasItem(item.get())) return;
    Party::Instance().AddGold(item->GetSellValue(), false);
    equipment.RemoveItem(item, viewer);
}

void Shop::RemoveFromStore(const ItemPtr& item) {
    const auto it = std::find(itemsInStore.begin(), itemsInStore.end(), item);
    // Black-market items are never part of this stock, so not finding the item is a normal case.
    if (it != itemsInStore.end()) itemsInStore.erase(it);
}

std::vector<PersistStoreItem> Shop::GetItemSeedsFromItemInStore() const {
    std::vector<PersistStoreItem> records;
    records.reserve(itemsInStore.size());
    for (const ItemPtr& item : itemsInStore) records.emplace_back(*item);
    return records;
}

void Shop::Load(int numberOfTries, const std::vector<PersistStoreItem>& items) {
    numberOfTriesWhenCreatingItems = numberOfTries;
    // Rebuilt aside first, so an offer that cannot be rebuilt leaves the stock as it was.
    std::vector<ItemPtr> rebuilt;
    rebuilt.reserve(items.size());
    for (const PersistStoreItem& record : items)
        rebuilt.push_back(ItemsFactory::CreateItemFromSavedItem(record));
    itemsInStore.insert(itemsInStore.end(), rebuilt.begin(), rebuilt.end());
}

void Shop::ClearItemsToForceRefreshIfRefreshLocation(LocationID location) {
    const int id = static_cast<int>(location);
    for (int refresh : {GameBalancer::UnlockSecondTierShop, GameBalancer::UnlockThirdTierShop1,
                        GameBalancer::UnlockThirdTierShop2, GameBalancer::UnlockFourthTierShop,
                        GameBalancer::UnlockFifthTierInShop1, GameBalancer::UnlockFifthTierInShop2}) {
        // Clearing only marks the stock as outdated. The next SetupItems draws the new one, from
        // whichever tier is unlocked by then.
        if (id == refresh) itemsInStore.clear();
    }
}

void Shop::ResetForTests() {
    itemsInStore.clear();
    numberOfTriesWhenCreatingItems = 0;
}

}  // namespace game
