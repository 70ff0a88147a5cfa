#pragma once
// The brewery: twelve timed brewing slots that turn waiting time into healing potions for the next
// run. Only what the save reads and writes lives here so far: the slots' brewing state and how
// many of them are unlocked.
#include <optional>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/balancing/PotionType.h"
#include "game/common/Singleton.h"

namespace game {

struct PersistPotion;

struct BrewerySlot {
    // When the potion is ready (game clock); the minimum date-time while nothing was ever brewed.
    engine::DateTime potionFinishedAt;
    // The size of the potion brewing or waiting in the slot; nothing for a slot that never brewed.
    // The healing potion itself is made from it when the hero takes it into a fight.
    std::optional<PotionType> potionBeingBrewed;
};

class BreweryManager : public Singleton<BreweryManager> {
public:
    static constexpr int kNumberOfSlots = 12;
    static constexpr int kStartingUnlockedSlots = 2;

    // Gives the brewery its twelve empty slots; called once by the start-up before the save loads.
    void Init();
    const std::vector<BrewerySlot>& GetSlots() const { return brewerySlots; }
    std::vector<BrewerySlot>& GetSlots() { return brewerySlots; }

    // One record per slot, in slot order.
    std::vector<PersistPotion> GetPersistPotions() const;
    // Record i goes to slot i (the slots are made first if Init has not run); records past the
    // twelfth slot are logged and ignored.
    void LoadPersistPotions(const std::vector<PersistPotion>& potions);

    // Slots usable from index 0; at most twelve.
    int numberOfUnlockedSlots = kStartingUnlockedSlots;

    // No slots, two unlocked (tests).
    void ResetForTests();

private:
    friend class Singleton<BreweryManager>;
    BreweryManager() = default;

    std::vector<BrewerySlot> brewerySlots;
};

}  // namespace game
