/*
 * Runs the brewery on stored finish times instead of countdowns: a slot remembers its potion size
 * and when that is ready, and each question about progress compares the time with the clock.
 * BreweryManager holds the slots and, separately, how many are unlocked; the list has its full
 * length once Init or a load has run, whatever the unlocked count. Buying goes from the price
 * check through a confirmation to UnlockPotionSlot, which pays, fills the slot, saves and reopens
 * the view. Slots must exist before they are brewed in.
 */
#include "game/meta/BreweryManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/LocalizationManager.h"
#include "game/common/StartupFlags.h"
#include "game/common/TimeHandler.h"
#include "game/hero/Party.h"
#include "game/hero/SaveData.h"
#include "game/hero/SaveHandler.h"
#include "game/meta/AchievementManager.h"
#include "game/views/DialogBoxHelper.h"
#include "game/views/ViewManagerWorld.h"

namespace game {
namespace {

engine::DateTime Now() {
    const TimeHandler* clock = TimeHandler::Instance();
    return clock ? clock->GetTimeNow(TimeSource::CachedServer, false) : engine::DateTime::Now();
}

void PlayBrew() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AudioClipID::Brew, 1.0f);
}

}  // namespace

void BrewerySlot::StartBrewing(PotionType potionType) {
    // The finish time is fixed here from the type's minutes; whatever time the slot had before is
    // overwritten.
    potionFinishedAt = Now().AddMinutes(GameBalancer::GetPotionCraftingTime(potionType));
    potionBeingBrewed = potionType;
}

engine::TimeSpan BrewerySlot::GetTimeUntilFinished() const {
    return potionFinishedAt - Now();
}

bool BrewerySlot::IsFinished() const {
    // The one-second margin makes 0.4 seconds left count as finished, while exactly 1.0 does not.
    return GetTimeUntilFinished().TotalSeconds() < 1.0;
}

void BrewerySlot::InstaFinishBrew() {
    potionFinishedAt = Now();
}

BrewerySlot* BreweryManager::GetBrewingSlot(int index) {
    // The check is against the list and not the unlocked count, so a locked slot's index still
    // gives a pointer. Before the slots are made the list is empty and each index gives null.
    if (index < 0 || index >= static_cast<int>(brewerySlots.size())) return nullptr;
    return &brewerySlots[static_cast<std::size_t>(index)];
}

void BreweryManager::TryBuyNewSlot() {
    const int price = GameBalancer::GetPotionBrewingSlotCost(numberOfUnlockedSlots);
    if (!Party::Instance().CanAffordRubys(price)) {
        DialogBoxHelper::CreateNotEnoughRubysDialog();
        return;
    }
    auto& texts = LocalizationManager::Instance();
    // The price is captured by value because the answer can come after this function has returned.
    DialogBoxHelper::CreateYesNoDialog(texts.GetTranslation("StartFight.UnlockSlot"), texts.GetTranslation("General.Yes"),
                                       texts.GetTranslation("General.No"),
                                       [price] { BreweryManager::Instance().UnlockPotionSlot(price); }, nullptr);
}

void BreweryManager::UnlockPotionSlot(int cost) {
    // Stands before the payment, so a call with all slots unlocked takes no rubies.
    if (numberOfUnlockedSlots >= kNumberOfSlots) return;
    Party::Instance().RemoveRubys("StartFight", "BrewingSlot", cost);
    UnlockSlot();
    // The count has just grown, so the new slot is the last unlocked index: going from 2 to 3
    // slots fills index 2.
    if (BrewerySlot* slot = GetBrewingSlot(numberOfUnlockedSlots - 1)) {
        // The order matters: StartBrewing sets a finish time in the future and InstaFinishBrew
        // then pulls it back to now. Swapped, the new slot would have to brew first.
        slot->StartBrewing(GetHighestUnlockedPotionType());
        slot->InstaFinishBrew();
    }
    PlayBrew();
    // Saved after payment, unlock and filling, so the file receives all three together.
    SaveHandler::Instance().SaveToFile(false);
    if (ViewManagerWorld* views = ViewManagerWorld::Instance()) {
        if (View* view = views->GetView(ViewType::StartFightView)) view->CloseView();
        views->OpenView(ViewType::StartFightView, nullptr);
    }
}

void BreweryManager::UnlockSlot() {
    ++numberOfUnlockedSlots;
    AchievementManager::Instance().AddBrewerySlotProgress();
}

PotionType BreweryManager::GetHighestUnlockedPotionType() const {
    // Tried from the largest size down, so the first unlocked one is the answer; the medium size
    // is the fallback and is not checked.
    for (PotionType type : {PotionType::EnourmousHealing, PotionType::HugeHealing, PotionType::LargeHealing}) {
        if (GameBalancer::IsBrewingPotionTypeUnlocked(type)) return type;
    }
    return PotionType::MediumHealing;
}

void BreweryManager::FixBrewingTimeBeingVeryHigh() {
    if (StartupFlags::OfflineMode) return;
    // A potion due in 90 minutes starts again, one due in 40 is left alone. This relies on
    // crafting times of an hour or less, as a longer brew would restart on each call.
    const engine::DateTime limit = Now().AddHours(1.0);
    bool restarted = false;
    for (BrewerySlot& slot : brewerySlots) {
        if (!slot.potionBeingBrewed || !(slot.potionFinishedAt > limit)) continue;
        slot.StartBrewing(*slot.potionBeingBrewed);
        restarted = true;
    }
    if (restarted) SaveHandler::Instance().SaveToFile(false);
}

bool BreweryManager::AnyTimerOver(int seconds) const {
    for (const BrewerySlot& slot : brewerySlots) {
        // True while a timer still has more than the given seconds to run; with 60, a slot at 61
        // seconds counts and one at exactly 60 does not.
        if (slot.potionBeingBrewed && slot.GetTimeUntilFinished().TotalSeconds() > seconds) return true;
    }
    return false;
}

float BreweryManager::PercentageOfButtonsBrewing() const {
    if (numberOfUnlockedSlots <= 0) return 0.0f;
    int brewing = 0;
    for (const BrewerySlot& slot : brewerySlots) {
        if (slot.potionBeingBrewed && !slot.IsFinished()) ++brewing;
    }
    // The cast keeps the fraction: 3 potions brewing in 4 unlocked slots give 0.75.
    return static_cast<float>(brewing) / static_cast<float>(numberOfUnlockedSlots);
}

void BreweryManager::InstaFinishAllPotions() {
    for (BrewerySlot& slot : brewerySlots) {
        // Finished slots are skipped and keep their earlier finish time, so a slot that never
        // brewed keeps the minimum date-time.
        if (!slot.IsFinished()) slot.InstaFinishBrew();
    }
    PlayBrew();
}

void BreweryManager::SetNumberOfUnlockedSlots(int count) {
    // A saved 0 becomes 2 and a saved 15 becomes 12; both are logged below.
    const int kept = std::clamp(count, kStartingUnlockedSlots, kNumberOfSlots);
    if (kept != count)
        engine::Log::Error("Saved brewery slot count " + std::to_string(count) + " kept at " + std::to_string(kept));
    numberOfUnlockedSlots = kept;
}

void BreweryManager::Init() {
    // Replaces whatever the slots held, so calling it after a load would drop the loaded potions.
    brewerySlots.assign(kNumberOfSlots, BrewerySlot{});
}

std::vector<PersistPotion> BreweryManager::GetPersistPotions() const {
    std::vector<PersistPotion> records;
    records.reserve(brewerySlots.size());
    for (const BrewerySlot& slot : brewerySlots) records.emplace_back(slot);
    return records;
}

void BreweryManager::LoadPersistPotions(const std::vector<PersistPotion>& potions) {
    if (brewerySlots.empty()) Init();
    // A list shorter than the slots leaves the remaining slots as they are.
    for (std::size_t i = 0; i < potions.size(); ++i) {
        if (i >= brewerySlots.size()) {
            engine::Log::Error(
                "Saved brewery potions past the last slot are ignored: " + std::to_string(potions.size()) +
                " records for " + std::to_string(brewerySlots.size()) + " slots");
            return;
        }
        potions[i].LoadPotion(brewerySlots[i]);
    }
}

void BreweryManager::ResetForTests() {
    brewerySlots.clear();
    numberOfUnlockedSlots = kStartingUnlockedSlots;
}

}  // namespace game
