#pragma once
// The pre-fight view: between a tap on a location and the fight. It shows the hero's potion slots,
// one button per unlocked brewery slot with its potion and timer, the purchase of the next slot,
// the finish-the-brewing advert, the brewing picker, and the treasure panel or the PvP trophies.
// The player moves ready potions from brewery buttons into the hero's slots; starting the fight
// hands the chosen potions to the hero, restarts the brewery slots they came from, fades the map
// to dark and loads the fight. Both scenes hold one (the fight scene's serves a retry).
//
// A fight starts once per scene: the first StartFight latches until the scene changes, so a
// second press during the fade (or a second direct start) does nothing.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/balancing/LocationID.h"
#include "game/battle/Potion.h"
#include "game/meta/BrewingPicker.h"
#include "game/views/View.h"

namespace game {

class AdButton;
class InstructionArrow;
class StartFightView;

// One of the hero's potion slots.
class SlotButtonStartView : public engine::Component {
public:
    static constexpr const char* kGreyBackground = "World/PotionSlot";
    static constexpr const char* kRedBackground = "World/PotionSlot_red";

    // The brewery slot whose potion it holds; -1 for the default potion.
    int brewerySlot = -1;
    std::shared_ptr<HealingPotion> potionInSlot;
    engine::Ref<engine::GameObject> RemoveButton;
    bool usesDefaultPotion = true;
    engine::Ref<engine::Image> potionImage;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Label> potionText;
    engine::Ref<StartFightView> view;

    // Holds the brewery slot's potion (the brewery button's potion object).
    void SetSlotButton(int slot, std::shared_ptr<HealingPotion> potion);
    void SetSlotImage();
    // Back to a new small potion; a brewery potion goes back on its button first.
    void SetDefaultPotion();
    void RemovePotionFromSlot() { SetDefaultPotion(); }
};

// One brewery slot on the view, or the purchase of the next slot.
class PotionButtonStartFightView : public engine::Component {
public:
    static constexpr engine::Color kPurchaseTint{0.3137f, 0.3137f, 0.3137f, 1.0f};
    static constexpr const char* kGreyBackground = "World/PotionSlot_grey";
    static constexpr const char* kRedBackground = "World/PotionSlot_red";

    int brewerySlot = -1;
    // The potion of the slot as this opening shows it; the one a hero slot takes.
    std::shared_ptr<HealingPotion> potion;
    engine::Ref<engine::Button> pickUpButton;
    engine::Ref<engine::GameObject> timerBackground;
    engine::Ref<engine::Label> timerLabel;
    engine::Ref<engine::Label> hpLabel;
    engine::Ref<engine::Label> purchaseSlotText;
    engine::Ref<engine::Label> buySlotCostLabel;
    engine::Ref<engine::Image> potionImage;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Button> button;
    engine::Ref<StartFightView> view;
    bool pickedPotionFromButton = false;
    bool isPurchaseButton = false;

    // A new button under the grid (the view's button template).
    static PotionButtonStartFightView* Create(engine::GameObject& grid, StartFightView& view);

    void Init(int slot);
    void SetButton();
    void SetIsPurchaseNextSlotButton();
    void SetTimerLabel();
    void OnClick();
    void OnClickPickUp();
    void SetPickedUpStatus();
    void PutPotionBack();
    void HideOnlyButton();
    void ShowButtonIfForceHiding();
    bool IsFinished() const;
};

class StartFightView : public View, public BrewingPickerHost {
public:
    // The location of the next fight, for the whole process (a retry in the fight scene too).
    static inline LocationID locationID = LocationID::None;
    static constexpr int kMaxBreweryButtons = 12;
    static constexpr int kAdButtonSlotsThreshold = 8;
    static constexpr float kHeroSlotStep = 112.0f;
    static constexpr engine::Vec3 kAdButtonNear{0.0f, -48.0f, 0.0f};
    static constexpr engine::Vec3 kAdButtonFar{624.0f, -310.3f, 0.0f};

    std::vector<engine::Ref<SlotButtonStartView>> slotButtons;
    std::vector<engine::Ref<PotionButtonStartFightView>> potionsFromBrewery;
    engine::Ref<engine::GameObject> Grid;
    engine::Ref<engine::GameObject> AdButton;
    engine::Ref<AvailableBrewing> availableBrewing;
    engine::Ref<engine::GameObject> pickPotionPopup;
    engine::Ref<engine::GameObject> treasureGuards;
    engine::Ref<engine::GameObject> cardInTreasureGuards;
    engine::Ref<engine::GameObject> chestUI;
    engine::Ref<engine::Label> chestTimerLabel;
    engine::Ref<engine::GameObject> TrophyObject;
    engine::Ref<engine::Label> TrophyCount;
    engine::Ref<engine::Label> OfflineLabel;
    engine::Ref<engine::Label> LevelName;
    engine::Ref<engine::Label> pvpPlayerName;
    engine::Ref<engine::Label> rubyLabel;
    engine::Ref<engine::GameObject> closeButtonPopUp;
    std::vector<engine::Ref<PickPotionToBrewButton>> pickPotionToBrewButton;
    std::array<engine::Ref<engine::GameObject>, 3> newParticleEffect;
    engine::Ref<InstructionArrow> TutorialArrow;
    engine::Ref<engine::GameObject> potionArrowPosition;
    engine::Ref<engine::Button> startButton;

    // The view under the view manager's object, its parts and buttons wired, hidden.
    static StartFightView* Create(engine::GameObject& manager, engine::Canvas& canvas);

    StartFightView();

    static void SetLocationID(LocationID locID) { locationID = locID; }

    void OnOpenView() override;
    void OnCloseView() override;

    // The start button, and the direct start of the map's road when no potion is unlocked.
    void StartFight();
    bool FightStarted() const { return fightStarting_; }

    void PickUpPotion(int slotToPickUpFrom, std::shared_ptr<HealingPotion> potion);
    void PutPotionBackFromSlot(int potionToPutBack);
    void OpenPickPotionToBrew(int slotPressed, bool allowCloseButton);
    void ClosePickPotionToBrew() override;
    void ResetView() override;
    void RemoveFromPickUpAllSlots() override;
    void RemoveFromPickUp(const Potion* potion);
    void HideAllPickUpButtonsIfSlotsAreFull();
    void HideAllPickUpButtons();
    void ShowAllPickUpButtonsWithPotionsInThem();
    void UpdateTimerTextsOnPotions();
    void SetChestTimer();
    void PressInstaFinish();
    void TryShowTutorial();
    void ShowNewBrewPotionParticleEffect();

    // The hero slots that take part in this opening (the unlocked ones), in slot order.
    std::vector<SlotButtonStartView*> ActiveSlotButtons() const;

private:
    void PreparePotions();
    void Load();
    void ClearGrid();

    bool fightStarting_ = false;
};

}  // namespace game
