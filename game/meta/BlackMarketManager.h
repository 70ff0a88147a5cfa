#pragma once
// The black market: up to three set pieces for gold, offered until 23:59:59 of the day they were
// drawn (the game clock's server time in local offset). The shop view redraws the offer when it
// opens after that end, or when the end lies more than two days ahead (a clock moved back); a
// bought piece leaves its slot empty until the next offer.
#include <array>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/common/Singleton.h"
#include "game/hero/items/Item.h"

namespace game {

struct PersistStoreItem;

struct BlackMarketSlot {
    // A set piece of the catalogue, or null for an empty slot.
    ItemPtr Item;

    // A record with a seed other than 0 puts the catalogue's normal set piece of that seed into the
    // slot (none when no normal piece has it); the record's other values are not used.
    void Init(const PersistStoreItem& item);
};

class BlackMarketManager : public Singleton<BlackMarketManager> {
public:
    static constexpr int kNumberOfSlots = 3;

    std::array<BlackMarketSlot, kNumberOfSlots>& GetBlackMarketSlots() { return slots; }

    // The end has passed, or lies more than two days from now.
    bool NeedsRefresh() const;
    // The end of today, 23:59:59.
    void ResetItemsAvailableUntil();
    // Sets the new end, then draws up to three set pieces the hero does not own yet.
    std::vector<ItemPtr> GetNewItemsBlackMarket();
    // Every slot holding the piece becomes empty.
    void PurchaseBlackMarketSlot(const ItemPtr& item);
    // The slot holds a piece whose category and set the hero owns already (a set chest gave it,
    // say): it is shown as empty and cannot be bought.
    static bool IsOwned(const BlackMarketSlot& slot);

    // Three records, slots 1 to 3; an empty slot gives a record with Seed 0.
    std::vector<PersistStoreItem> GetSaveDataBlackMarketSlots() const;
    static PersistStoreItem GetSaveDataFromSlot(const BlackMarketSlot& slot);
    // Empties the three slots, then fills them from the records as far as the list reaches.
    void LoadBlackMarketSlots(const std::vector<PersistStoreItem>& items);

    // End of the current offer; the minimum date-time before the first one.
    engine::DateTime ItemsAvailableUntil;

    // Empty slots and no offer (tests).
    void ResetForTests();

private:
    friend class Singleton<BlackMarketManager>;
    BlackMarketManager() = default;

    std::array<BlackMarketSlot, kNumberOfSlots> slots;
};

}  // namespace game
