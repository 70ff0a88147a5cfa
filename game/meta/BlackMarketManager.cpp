/*
 * Keeps a fixed set of offered pieces together with the moment the offer ends, and turns the slots
 * into save records and back. Drawing an offer moves the end and returns the new pieces but leaves
 * the slots alone, so the caller has to place them. Every comparison with the end goes through the
 * same clock that set it.
 */
#include "game/meta/BlackMarketManager.h"

#include "game/common/TimeHandler.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/items/PersistItem.h"
#include "game/hero/items/SetItemsFactory.h"

namespace game {

namespace {

// Uses the engine's own clock when no TimeHandler exists, so callers get a time either way.
engine::DateTime Now() {
    const TimeHandler* clock = TimeHandler::Instance();
    return clock ? clock->GetTimeNow(TimeSource::CachedServer, false) : engine::DateTime::Now();
}

}  // namespace

void BlackMarketSlot::Init(const PersistStoreItem& item) {
    // Seed 0 leaves Item as it was instead of clearing it, so a reused slot must be emptied before
    // this call.
    if (item.Seed != 0) Item = SetItemsFactory::GetSetItem(item.Seed, false);
}

PersistStoreItem BlackMarketManager::GetSaveDataFromSlot(const BlackMarketSlot& slot) {
    return slot.Item ? PersistStoreItem(*slot.Item) : PersistStoreItem();
}

std::vector<PersistStoreItem> BlackMarketManager::GetSaveDataBlackMarketSlots() const {
    std::vector<PersistStoreItem> records;
    records.reserve(slots.size());
    for (const BlackMarketSlot& slot : slots) records.push_back(GetSaveDataFromSlot(slot));
    return records;
}

void BlackMarketManager::LoadBlackMarketSlots(const std::vector<PersistStoreItem>& items) {
    // Emptied first because Init skips records with seed 0; without this an old piece would
    // survive a load that has an empty record, or no record, for its slot.
    slots = {};
    for (std::size_t i = 0; i < slots.size() && i < items.size(); ++i) slots[i].Init(items[i]);
}

bool BlackMarketManager::NeedsRefresh() const {
    const engine::DateTime now = Now();
    // With an end of 23:59:59 on the 10th, noon on the 10th gives false, noon on the 11th gives
    // true, and a clock moved back to noon on the 7th gives true as well.
    return ItemsAvailableUntil < now || ItemsAvailableUntil > now.AddDays(2.0);
}

void BlackMarketManager::ResetItemsAvailableUntil() {
    ItemsAvailableUntil = Now().Date().AddHours(23.0).AddMinutes(59.0).AddSeconds(59.0);
}

std::vector<ItemPtr> BlackMarketManager::GetNewItemsBlackMarket() {
    ResetItemsAvailableUntil();
    std::vector<ItemPtr> items;
    // Null draws are dropped, so the list can hold fewer than kNumberOfSlots pieces and positions
    // in it need not match the draw.
    for (const ItemPtr& item : SetItemsFactory::GetRandomSetItems(kNumberOfSlots))
        if (item) items.push_back(item);
    return items;
}

void BlackMarketManager::PurchaseBlackMarketSlot(const ItemPtr& item) {
    if (!item) return;
    for (BlackMarketSlot& slot : slots)
        if (slot.Item == item) slot.Item = nullptr;
}

bool BlackMarketManager::IsOwned(const BlackMarketSlot& slot) {
    // An empty slot owns nothing, and the checks below dereference the piece.
    if (!slot.Item) return false;
    const CharacterEquipment& equipment = Party::Instance().GetHeroCharacter().equipment;
    return equipment.HasItem(slot.Item.get()) || equipment.CheckIfOwnsSetItem(*slot.Item);
}

void BlackMarketManager::ResetForTests() {
    slots = {};
    ItemsAvailableUntil = engine::DateTime::MinValue();
}

}  // namespace game
