#pragma once
// Healing potions, the hero's one drinkable resource in a fight, and the slots that hold them.
// The hero's five slots live as long as the app runs and are not saved: a potion drunk, refilled
// or upgraded in a fight keeps that state in its slot until the next fight start replaces drunk
// potions; after a restart the slots are empty.
#include <memory>
#include <string>
#include <vector>

#include "game/balancing/PotionType.h"
#include "game/balancing/SkillID.h"

namespace game {

class PotionButtonInFight;

class Potion {
public:
    explicit Potion(game::PotionType type) : PotionType(type) {}
    virtual ~Potion() = default;

    void UpdatePotionType(game::PotionType type) { PotionType = type; }

    // ---- virtual operations, in order ----
    virtual std::string GetSpriteName() const { return {}; }
    virtual std::string GetEmptySpriteName() const { return {}; }
    virtual bool TryUpgradePotion(PotionButtonInFight* button, const std::vector<SkillID>& skillsAffecting);
    virtual std::string GetUIText() const { return {}; }
    virtual void Drink(PotionButtonInFight* button);

    game::PotionType PotionType;
    bool HasBeenUsed = false;
};

class HealingPotion : public Potion {
public:
    explicit HealingPotion(game::PotionType type) : Potion(type) {}

    // The heal of the size, more in a fight with PotionsHealMore.
    int GetHealFromHealthPotions() const;
    std::string GetSpriteName() const override;
    std::string GetEmptySpriteName() const override;
    // One size up, to the largest; the button shows it, with the upgrade message.
    bool TryUpgradePotion(PotionButtonInFight* button, const std::vector<SkillID>& skillsAffecting) override;
    // The translation of "Fight.HP" with the heal.
    std::string GetUIText() const override;
    void Drink(PotionButtonInFight* button) override;

    static std::string FullSpriteName(game::PotionType type);
    static std::string EmptySpriteName(game::PotionType type);

    // Drunk by the automatic drink at death: the heal revives.
    bool IsAutomaticallyDrinkWhenDying = false;
};

class PotionSlot {
public:
    std::shared_ptr<HealingPotion> potion;
};

}  // namespace game
