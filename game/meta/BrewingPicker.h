#pragma once
// What the player chooses the brewery to brew, from the pre-fight view: the picker buttons of its
// pick-a-potion pop-up (one size for one slot) and the brew-all panel (one size for every slot).
// Both restart the slot's brewing time for the new size. The pre-fight view owns the objects and
// answers the picker through BrewingPickerHost.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "game/balancing/PotionType.h"

namespace game {

// The pre-fight view as the picker sees it.
class BrewingPickerHost {
public:
    // Hides the pop-up, then closes and opens the view again (rebuilt).
    virtual void ClosePickPotionToBrew() = 0;
    // Closes the view and opens it again.
    virtual void ResetView() = 0;
    // Every hero potion slot back to the default potion.
    virtual void RemoveFromPickUpAllSlots() = 0;

protected:
    ~BrewingPickerHost() = default;
};

class PickPotionToBrewButton : public engine::Component {
public:
    PotionType potionType = PotionType::MediumHealing;
    engine::Ref<engine::Label> hpLabel;
    engine::Ref<engine::Label> timerLabel;
    engine::Ref<engine::Label> currentLabel;
    // The brewery slot the pop-up was opened for; -1 before the first Init.
    int slot = -1;

    void Init(int slotPressed);
    void OnPress();
};

class AvailableBrewing : public engine::Component {
public:
    // MediumHealing, LargeHealing, HugeHealing, EnourmousHealing.
    static constexpr std::array<PotionType, 4> kTypes{PotionType::MediumHealing, PotionType::LargeHealing,
                                                       PotionType::HugeHealing, PotionType::EnourmousHealing};

    std::array<engine::Ref<engine::GameObject>, 4> brewing;
    std::array<bool, 4> potionUnlocked{};
    std::array<engine::Ref<engine::Label>, 4> potionText;
    std::string dialogString;

    void Init();
    void ShowAvailableBrewing();
    // Brew-all button n (1..4): a confirmation, then BrewAll with its size.
    void OnPressBrewAll(int n);
    void BrewAll(PotionType type);
};

// The pre-fight view of the scene, when it has one.
BrewingPickerHost* FindBrewingPickerHost();

}  // namespace game
