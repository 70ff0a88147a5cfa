/*
 * Runs the fight's potions through the list of HUD buttons: Init hands slots to the buttons, and
 * later drinks, refills and upgrades find their potions and buttons there. Slots and potions are
 * shared, so drinking or refilling one that came from the hero changes the hero's own slot. Keys
 * and taps go through DrinkPotion, the automatic drink goes straight to TryDrink, and both end in
 * the potion's own Drink. The buttons must be listed before Init, which can only fill those it
 * finds.
 */
#include "game/battle/PotionManager.h"

#include <utility>

#include "engine/input/Input.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Being.h"
#include "game/battle/Potion.h"
#include "game/battle/PotionButtonInFight.h"
#include "game/common/RandomHelper.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"

namespace game {
namespace {

// Free means holding no potion at all; a drunk potion still occupies its button until it is
// refilled or replaced.
bool IsFree(const PotionButtonInFight& button) {
    return !button.HasPotion();
}

}  // namespace

void PotionManager::Update() {
    // The order must match the button order and kKeyNames in the header, which names the same
    // keys.
    static constexpr engine::Key kKeys[kButtons] = {engine::Key::Q, engine::Key::W, engine::Key::E,
                                                    engine::Key::R, engine::Key::T, engine::Key::Y,
                                                    engine::Key::U};
    for (int i = 0; i < kButtons; ++i) {
        // The loop covers kButtons keys even when fewer buttons are listed; DrinkPotion refuses an
        // index past the end.
        if (engine::Input::GetKeyDown(kKeys[i])) DrinkPotion(i);
    }
}

void PotionManager::Init() {
    // All buttons start hidden, and AddPotion switches on those it fills, so a button without a
    // slot stays out of sight.
    for (auto& button : potionButtons) {
        if (button) button->gameObject().SetActive(false);
    }
    for (const auto& slot : Party::Instance().GetHeroCharacter().GetUnlockedPotionSlots()) {
        if (!slot) continue;
        // An undrunk potion keeps its size from the last fight. A drunk or absent one is replaced
        // by the smallest, so a used HugeHealing comes back as SmallHealing.
        if (slot->potion && !slot->potion->HasBeenUsed) {
            AddPotion(slot, slot->potion);
        } else {
            // The slot takes the new potion only once a button shows it: no button, no loss.
            AddPotion(slot, std::make_shared<HealingPotion>(PotionType::SmallHealing));
        }
    }
}

bool PotionManager::AddPotion(std::shared_ptr<PotionSlot> potionSlot, std::shared_ptr<HealingPotion> potion) {
    if (!potionSlot || !potion) return false;
    for (auto& button : potionButtons) {
        if (!button || !IsFree(*button)) continue;
        // The slot is filled first because the move leaves the parameter empty; the button's look
        // is then read from the slot.
        potionSlot->potion = std::move(potion);
        button->AddPotionSlot(potionSlot);
        button->gameObject().SetActive(true);
        button->SetButtonApperance(*potionSlot->potion);
        return true;
    }
    return false;
}

void PotionManager::AddPotionSlotDuringBattle(SkillID skillId) {
    // This slot is not added to the hero's own slots. The button that shows it keeps it alive, so
    // it does not carry over to later fights.
    AddPotion(std::make_shared<PotionSlot>(), std::make_shared<HealingPotion>(GetRandomPotionType()));
    battlefx::Sound(AudioClipID::RefillPotion, 1.0f);
    if (Being* hero = battlefx::Hero())
        BattleInterface::Get().AddNewPotionSlot(*hero, SkillList{skillId});
    battlefx::ParticleOnHero(ParticleType::UpgradePotion);
}

PotionType PotionManager::GetRandomPotionType() {
    // Two sizes are candidates from the start, so the draw never meets an empty list. With only
    // LargeHealing unlocked besides, each of three sizes is in the list once.
    std::vector<PotionType> candidates{PotionType::SmallHealing, PotionType::MediumHealing};
    for (PotionType type :
         {PotionType::LargeHealing, PotionType::HugeHealing, PotionType::EnourmousHealing}) {
        if (GameBalancer::IsBrewingPotionTypeUnlocked(type)) candidates.push_back(type);
    }
    return RandomHelper::GetRandomParam(candidates);
}

void PotionManager::DrinkPotion(int slot) {
    Being* hero = battlefx::Hero();
    // A dead hero cannot drink by key or tap; the automatic drink at death avoids this check by
    // calling TryDrink itself.
    if (!hero || !hero->IsAlive()) return;
    if (slot < 0 || slot >= static_cast<int>(potionButtons.size())) return;
    PotionButtonInFight* button = potionButtons[static_cast<size_t>(slot)].Get();
    // A hidden or empty button has nothing to drink.
    if (!button || !button->gameObject().activeSelf() || !button->HasPotion()) return;
    TryDrink(button->potionSlot->potion.get(), slot, false);
}

bool PotionManager::TryDrink(HealingPotion* potion, int slot, bool canReviveCharacter) {
    if (!potion || potion->HasBeenUsed) return false;
    // Must be set before Drink, which reads it to decide whether the heal revives.
    if (canReviveCharacter) potion->IsAutomaticallyDrinkWhenDying = true;
    // An index outside the list gives a null button; the potion is drunk all the same, without a
    // picture to change.
    PotionButtonInFight* button = slot >= 0 && slot < static_cast<int>(potionButtons.size())
                                      ? potionButtons[static_cast<size_t>(slot)].Get()
                                      : nullptr;
    potion->Drink(button);
    return true;
}

void PotionManager::AutomaticallyDrinkFirstPotion() {
    for (size_t i = 0; i < potionButtons.size(); ++i) {
        PotionButtonInFight* button = potionButtons[i].Get();
        if (!button || !button->potionSlot || !button->potionSlot->potion) continue;
        // TryDrink refuses a used potion and the search moves on: with button 0 drunk and button 1
        // full, button 1 is drunk. It stops after the first success, so one death costs one potion
        // at most.
        if (TryDrink(button->potionSlot->potion.get(), static_cast<int>(i), true)) return;
    }
}

std::vector<std::shared_ptr<PotionSlot>> PotionManager::GetAllPotions() const {
    std::vector<std::shared_ptr<PotionSlot>> slots;
    for (const auto& button : potionButtons) {
        if (button && button->gameObject().activeSelf() && button->HasPotion())
            slots.push_back(button->potionSlot);
    }
    return slots;
}

std::vector<std::shared_ptr<PotionSlot>> PotionManager::GetAllUsedPotions() const {
    std::vector<std::shared_ptr<PotionSlot>> used;
    for (auto& slot : GetAllPotions()) {
        // The potion needs no null check here, since GetAllPotions lists only slots that hold one.
        if (slot->potion->HasBeenUsed) used.push_back(slot);
    }
    return used;
}

PotionButtonInFight* PotionManager::ButtonOf(const PotionSlot* slot) const {
    for (const auto& button : potionButtons) {
        // Compares addresses, so two slots with equal potions are still told apart.
        if (button && button->potionSlot.get() == slot) return button.Get();
    }
    return nullptr;
}

int PotionManager::IndexOf(const PotionButtonInFight* button) const {
    for (size_t i = 0; i < potionButtons.size(); ++i) {
        if (potionButtons[i].Get() == button) return static_cast<int>(i);
    }
    return -1;
}

void PotionManager::ResetPotionSlot(const std::shared_ptr<PotionSlot>& potionSlot) {
    if (!potionSlot || !potionSlot->potion) return;
    // Clears the flag without sound or message; RefillPotion adds those. The slot is reset even
    // when no button shows it.
    potionSlot->potion->HasBeenUsed = false;
    if (PotionButtonInFight* button = ButtonOf(potionSlot.get())) button->ShowPotionImage();
}

void PotionManager::RefillPotion(const std::shared_ptr<PotionSlot>& potionSlot,
                                 const std::vector<SkillID>& skillsAffecting) {
    ResetPotionSlot(potionSlot);
    battlefx::Sound(AudioClipID::RefillPotion, 1.0f);
    if (Being* hero = battlefx::Hero()) {
        BattleInterface::Get().ShowRefillPotionText(*hero, skillsAffecting);
    }
    battlefx::ParticleOnHero(ParticleType::UpgradePotion);
}

void PotionManager::RefillAllPotions(SkillID skillId) {
    // The list of used slots is complete before the first refill, so clearing flags along the way
    // does not disturb the walk. Each slot brings its own sound and message.
    for (auto& slot : GetAllUsedPotions()) RefillPotion(slot, {skillId});
}

// Prefers a drunk potion: one is refilled and, if asked, that same one is upgraded. With none
// drunk, the upgrade goes to a random shown potion, and without the upgrade flag nothing happens.
void PotionManager::RefillRandomPotion(const std::vector<SkillID>& skillsAffecting, bool upgradePotion) {
    auto used = GetAllUsedPotions();
    if (!used.empty()) {
        auto slot = RandomHelper::GetRandomParam(used);
        RefillPotion(slot, skillsAffecting);
        // Comes after the refill so that the redraw inside the upgrade finds the used flag cleared
        // and shows a full potion.
        if (upgradePotion) slot->potion->TryUpgradePotion(ButtonOf(slot.get()), skillsAffecting);
        return;
    }
    if (!upgradePotion) return;
    auto shown = GetAllPotions();
    // Nothing shown at all: nothing to upgrade.
    if (shown.empty()) return;
    auto slot = RandomHelper::GetRandomParam(shown);
    slot->potion->TryUpgradePotion(ButtonOf(slot.get()), skillsAffecting);
}

void PotionManager::UpgradeAllPotions(const std::vector<SkillID>& skillsAffecting) {
    for (auto& button : potionButtons) {
        if (button && button->potionSlot && button->potionSlot->potion) {
            // Drunk potions rise as well and stay empty; one already at the largest size refuses
            // and is passed over.
            button->potionSlot->potion->TryUpgradePotion(button.Get(), skillsAffecting);
        }
    }
}

}  // namespace game
