/*
 * Lets the player change what brewery slots are brewing, either one slot through a picker button
 * or all filled slots through the brew-all panel. Both paths write straight to BreweryManager's
 * slots and then ask the pre-fight view, found through FindBrewingPickerHost, to rebuild itself.
 * The view is optional in both: without it the slots still change. Each Init has to run before its
 * presses, since it supplies the slot index or the dialog text.
 */
#include "game/meta/BrewingPicker.h"

#include <string>

#include "engine/core/Format.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/LocalizationManager.h"
#include "game/common/StartupFlags.h"
#include "game/common/TextExtensions.h"
#include "game/hero/SaveHandler.h"
#include "game/meta/BreweryManager.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/views/DialogBoxHelper.h"
#include "game/views/ViewManagerWorld.h"

namespace game {
namespace {

std::string Tr(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

std::string HealText(PotionType type) {
    return engine::Format(Tr("Fight.HP"), GameBalancer::GetHealFromPotion(type));
}

// A label that is not set is passed over, so callers need no check of their own.
void Write(const engine::Ref<engine::Label>& label, std::string_view text) {
    if (engine::Label* l = label.Get()) ExtensionMethods::SetTranslatedText(*l, text);
}

void PlayBrew() {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(AudioClipID::Brew, 1.0f);
}

}  // namespace

BrewingPickerHost* FindBrewingPickerHost() {
    ViewManagerWorld* views = ViewManagerWorld::Instance();
    // Null when there is no view manager, no such view, or the view does not implement the host
    // interface; callers must test the result.
    return views ? dynamic_cast<BrewingPickerHost*>(views->GetView(ViewType::StartFightView)) : nullptr;
}

void PickPotionToBrewButton::Init(int slotPressed) {
    slot = slotPressed;
    // The cast drops any fraction, so a time of 7.5 minutes would be shown as 7.
    const int minutes = static_cast<int>(GameBalancer::GetPotionCraftingTime(potionType));
    Write(timerLabel, std::to_string(minutes) + Tr("General.Time.Min"));
    Write(hpLabel, HealText(potionType));
    const BrewerySlot* brewery = BreweryManager::Instance().GetBrewingSlot(slot);
    // An empty optional equals no type, so a slot that never brewed marks none of the sizes as
    // current.
    const bool current = brewery && brewery->potionBeingBrewed == potionType;
    Write(currentLabel, current ? Tr("StartFight.Brewing") : "");
}

void PickPotionToBrewButton::OnPress() {
    BrewerySlot* brewery = BreweryManager::Instance().GetBrewingSlot(slot);
    BrewingPickerHost* host = FindBrewingPickerHost();
    // Pressing the size already in the slot keeps its running time and only closes the pop-up. A
    // slot that never brewed differs from every size and so starts.
    if (brewery && brewery->potionBeingBrewed != potionType) {
        brewery->StartBrewing(potionType);
        PlayBrew();
        SaveHandler::Instance().SaveToFileAndSyncToCloud(false);
    }
    // Comes last because closing rebuilds the view that owns this button.
    if (host) host->ClosePickPotionToBrew();
}

void AvailableBrewing::Init() {
    if (StartupFlags::OfflineMode) {
        gameObject().SetActive(false);
        return;
    }
    dialogString = Tr("StartFight.BrewInAllSlots") + "\n\n" + Tr("StartFight.ClickSlot");
    // Same order as kTypes, as the index links size, button and text; the medium size needs no
    // unlock.
    potionUnlocked = {true, CharacterLevelUpManager::IsUnlocked(LevelUnlockID::BetterBrewingPotion1),
                      CharacterLevelUpManager::IsUnlocked(LevelUnlockID::BetterBrewingPotion2),
                      CharacterLevelUpManager::IsUnlocked(LevelUnlockID::BetterBrewingPotion3)};
    for (std::size_t i = 0; i < kTypes.size(); ++i) Write(potionText[i], HealText(kTypes[i]));
    // The first entry was just set to true, so the second size decides: with only the medium
    // potion there is nothing to choose and the panel stays hidden.
    if (potionUnlocked[0] && potionUnlocked[1]) {
        ShowAvailableBrewing();
    } else {
        gameObject().SetActive(false);
    }
}

void AvailableBrewing::ShowAvailableBrewing() {
    gameObject().SetActive(true);
    for (std::size_t i = 0; i < brewing.size(); ++i) {
        if (engine::GameObject* button = brewing[i].Get()) button->SetActive(potionUnlocked[i]);
    }
}

void AvailableBrewing::OnPressBrewAll(int n) {
    // Button numbers start at 1, so n = 3 reads kTypes[2], HugeHealing; 0 and 5 are ignored.
    if (n < 1 || n > static_cast<int>(kTypes.size())) return;
    const PotionType type = kTypes[static_cast<std::size_t>(n - 1)];
    // The panel may be gone by the time the player answers, so the callback holds a Ref and checks
    // it instead of keeping a bare this.
    engine::Ref<AvailableBrewing> self(this);
    DialogBoxHelper::CreateYesNoDialog(dialogString, Tr("General.Yes"), Tr("General.No"),
                                       [self, type] {
                                           if (AvailableBrewing* panel = self.Get()) panel->BrewAll(type);
                                       },
                                       nullptr);
}

void AvailableBrewing::BrewAll(PotionType type) {
    BrewingPickerHost* host = FindBrewingPickerHost();
    if (host) host->RemoveFromPickUpAllSlots();
    for (BrewerySlot& slot : BreweryManager::Instance().GetSlots()) {
        // Slots already on this size keep their remaining time, and slots that never brewed stay
        // empty; the others start over with the full time of the new size.
        if (slot.potionBeingBrewed && *slot.potionBeingBrewed != type) slot.StartBrewing(type);
    }
    PlayBrew();
    if (host) host->ResetView();
}

}  // namespace game
