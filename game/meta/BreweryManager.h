#pragma once
// The brewery: twelve timed brewing slots that turn waiting time into healing potions for the next
// run. Here so far: the slots' brewing state and how many are unlocked (the save), and what the
// pre-fight view does with them: brewing, the timers, the purchase of the next slot and the repair
// of finish times that lie too far ahead. Times are the game clock's server time (device time while
// none has arrived).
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

    // A new potion of the type, ready after the type's brewing minutes from now; a slot that
    // brews already starts again.
    void StartBrewing(PotionType potionType);
    // Negative once the potion is ready.
    engine::TimeSpan GetTimeUntilFinished() const;
    // Less than a second left (a slot that never brewed counts as finished).
    bool IsFinished() const;
    // Ready now; the potion stays.
    void InstaFinishBrew();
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

    BrewerySlot* GetBrewingSlot(int index);
    // The price of the next slot, a confirmation, then UnlockPotionSlot; too few rubies: the
    // not-enough-rubies message.
    void TryBuyNewSlot();
    // Pays, unlocks, fills the new slot with a ready potion of the largest brewable size, saves and
    // opens the pre-fight view again (rebuilt).
    void UnlockPotionSlot(int cost);
    void UnlockSlot();
    PotionType GetHighestUnlockedPotionType() const;
    // A potion due more than an hour from now starts again with its own time (saved when any
    // did); nothing offline.
    void FixBrewingTimeBeingVeryHigh();
    // Finishes every slot still brewing, with the brew sound once; the caller saves.
    void InstaFinishAllPotions();
    // Some slot has more than `seconds` left (a slot that never brewed has none).
    bool AnyTimerOver(int seconds) const;
    // The share of the unlocked slots that hold a potion still brewing, 0 to 1.
    float PercentageOfButtonsBrewing() const;

    // From a save or a cloud copy: kept within 2..12 (logged when it was not), so no slot past
    // the list is read and the share of brewing slots never divides by zero.
    void SetNumberOfUnlockedSlots(int count);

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
