#pragma once
// The potions of a fight: at the start it puts one potion into each of the hero's usable slots
// and shows it on a HUD potion button; the buttons drink; skills, camps and road stops refill,
// upgrade and add slots for the rest of the fight.
//
// No potion is lost for want of a button: a slot's potion is only replaced once a button shows
// the new one. Drinking from a button without a potion, and refills with nothing to refill, do
// nothing.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/balancing/PotionType.h"
#include "game/common/Singleton.h"
#include "game/balancing/SkillID.h"

namespace game {

class HealingPotion;
class PotionButtonInFight;
class PotionSlot;

class PotionManager : public SceneSingleton<PotionManager> {
public:
    // The hero's five slots and two that skills can add in a fight.
    static constexpr int kButtons = 7;
    // The keys that drink the buttons' potions, in button order.
    static constexpr char kKeyNames[kButtons] = {'Q', 'W', 'E', 'R', 'T', 'Y', 'U'};

    void Update() override;

    // Fills the buttons at the fight's start.
    void Init();
    // Shows the potion on the first free button (nothing when none is free); answers whether it
    // is shown.
    bool AddPotion(std::shared_ptr<PotionSlot> potionSlot, std::shared_ptr<HealingPotion> potion);
    void AddPotionSlotDuringBattle(SkillID skillId);
    static PotionType GetRandomPotionType();
    // The tap of the button with that index.
    void DrinkPotion(int slot);
    bool TryDrink(HealingPotion* potion, int slot, bool canReviveCharacter);
    void AutomaticallyDrinkFirstPotion();
    // The slots of the buttons shown, in button order.
    std::vector<std::shared_ptr<PotionSlot>> GetAllPotions() const;
    std::vector<std::shared_ptr<PotionSlot>> GetAllUsedPotions() const;
    void ResetPotionSlot(const std::shared_ptr<PotionSlot>& potionSlot);
    void RefillPotion(const std::shared_ptr<PotionSlot>& potionSlot,
                      const std::vector<SkillID>& skillsAffecting);
    void RefillAllPotions(SkillID skillId);
    void RefillRandomPotion(const std::vector<SkillID>& skillsAffecting, bool upgradePotion);
    void RefillRandomPotion(SkillID skillId) { RefillRandomPotion({skillId}, false); }
    void UpgradeAllPotions(const std::vector<SkillID>& skillsAffecting);

    // The button showing the slot, or null.
    PotionButtonInFight* ButtonOf(const PotionSlot* slot) const;
    int IndexOf(const PotionButtonInFight* button) const;

    std::vector<engine::Ref<PotionButtonInFight>> potionButtons;
};

}  // namespace game
