#pragma once
// The black market: up to three set pieces for gold, offered until the end of the day. Only what
// the save reads and writes lives here so far: the three slots and when the offer ends.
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
