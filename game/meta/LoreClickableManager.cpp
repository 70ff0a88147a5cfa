/*
 * Counts taps on scenery and decides when they add up to a solved secret. HandleClick picks the
 * rule for the tapped location, raises or checks the static counters, and passes a solved secret
 * to FinishedLore, which stores it in the profile once. The counters are only progress towards a
 * secret; the solved state is the Party's choice, so clearing them never takes a secret back.
 */
#include "game/meta/LoreClickableManager.h"

#include "game/audio/MusicHandler.h"
#include "game/balancing/LocationID.h"
#include "game/common/ProcessReset.h"
#include "game/hero/Character.h"
#include "game/hero/SaveHandler.h"
#include "game/meta/MetaRedDots.h"

namespace game {
namespace {

bool Finished(LocationID id) { return Party::Instance().GetHeroCharacter().HasFinishedMission(id); }

// The constant exists for its initialiser, which registers the reset during static initialisation;
// its value is not read.
[[maybe_unused]] const bool kReset = ProcessReset::Register("LoreCounters", [] {
    LoreClickableManager::ResetCounters();
});

}  // namespace

void LoreClickableManager::ResetCounters() {
    Storm = GorlakBones = DesertTree = DesertTree2 = DesertTent = Door1 = Door2 = Door3 = 0;
}

// GorlakBones is left alone so that a tap on Gorlak's bones in one area still counts for a tap on
// Ashen's bones in another.
void LoreClickableManager::ResetCountWhenMovingBetweenParts() {
    Storm = DesertTree = DesertTent = Door1 = Door2 = Door3 = 0;
}

// The throne's own secret is not in the list: it waits for this check, so listing it would make it
// impossible to solve.
bool LoreClickableManager::HasUnlockedAllLoreForMusic() const {
    const Party& party = Party::Instance();
    for (InGameChoices choice : {InGameChoices::FinishedTowerLore, InGameChoices::FinishedStormLore,
                                 InGameChoices::FinishedDesertLore, InGameChoices::FinishWagonLore,
                                 InGameChoices::FinsihedMountainTopLore, InGameChoices::FinishedBonesLore,
                                 InGameChoices::FinishedDoorLore}) {
        if (!party.HasChoice(choice)) return false;
    }
    return true;
}

void LoreClickableManager::FinishedLore(InGameChoices loreID) {
    Party& party = Party::Instance();
    // Taps go on after a secret is solved; this keeps them from showing the notice and saving
    // again.
    if (party.HasChoice(loreID)) return;
    MetaRedDots::Get().ShowNewLoreNotice();
    party.AddInGameChoices(loreID);
    SaveHandler::Instance().Save(false);
    MetaRedDots::Check(MetaRedDots::Dot::Lore);
}

// The references are to the three static counters, so the final check sees the tap just counted.
// With Door1 at 3, a tap on Door2 sets Door1 back to 0; with Door1 at 5 it stays and Door2 becomes
// 1. A sixth tap on a finished door starts the whole sequence over, with that door at 1 and the
// others at 0.
void LoreClickableManager::HandleDoor(int& door, int& other1, int& other2) {
    if (!Finished(LocationID::Fight_8_4)) return;
    // Five taps on each door, one door after another: a door left unfinished starts over.
    if (other1 != kDoorTaps) other1 = 0;
    if (other2 != kDoorTaps) other2 = 0;
    ++door;
    if (door > kDoorTaps) {
        door = 1;
        other1 = other2 = 0;
        return;
    }
    if (Door1 == kDoorTaps && Door2 == kDoorTaps && Door3 == kDoorTaps) FinishedLore(InGameChoices::FinishedDoorLore);
}

void LoreClickableManager::HandleClick(LoreClickableLocation location) {
    switch (location) {
        case LoreClickableLocation::MountainTop:
            FinishedLore(InGameChoices::FinsihedMountainTopLore);
            break;
        case LoreClickableLocation::Wagon:
            FinishedLore(InGameChoices::FinishWagonLore);
            break;
        case LoreClickableLocation::Tower:
            FinishedLore(InGameChoices::FinishedTowerLore);
            break;
        case LoreClickableLocation::Storm:
            if (++Storm >= kStormTaps) FinishedLore(InGameChoices::FinishedStormLore);
            break;
        case LoreClickableLocation::DesertTree:
        case LoreClickableLocation::DesertTent:
        case LoreClickableLocation::DesertTree2:
            // The conditional yields the counter itself, not a copy, so the increment lands in the
            // chosen static. The order of the three taps does not matter.
            ++(location == LoreClickableLocation::DesertTree   ? DesertTree
               : location == LoreClickableLocation::DesertTent ? DesertTent
                                                               : DesertTree2);
            if (DesertTent > 0 && DesertTree > 0 && DesertTree2 > 0) FinishedLore(InGameChoices::FinishedDesertLore);
            break;
        case LoreClickableLocation::GorlakBones:
        case LoreClickableLocation::AshenBones:
            // Taps before both fights are finished are not counted. After that the order matters:
            // Gorlak's bones first, then Ashen's, while a tap on Ashen's bones alone does nothing.
            if (!Finished(LocationID::Fight_4_3) || !Finished(LocationID::Fight_8_4)) break;
            if (location == LoreClickableLocation::GorlakBones) {
                ++GorlakBones;
            } else if (GorlakBones > 0) {
                FinishedLore(InGameChoices::FinishedBonesLore);
            }
            break;
        case LoreClickableLocation::Door1:
            HandleDoor(Door1, Door2, Door3);
            break;
        case LoreClickableLocation::Door2:
            HandleDoor(Door2, Door1, Door3);
            break;
        case LoreClickableLocation::Door3:
            HandleDoor(Door3, Door1, Door2);
            break;
        case LoreClickableLocation::Throne: {
            const MusicHandler* music = MusicHandler::Instance();
            if (music && music->PlayingHeavenlyHarp && HasUnlockedAllLoreForMusic())
                FinishedLore(InGameChoices::FinishedThroneLore);
            break;
        }
        case LoreClickableLocation::None:
            break;
    }
}

}  // namespace game
