/*
 * Lets the player fill the hero's potion slots from the brewery and then starts the fight. Opening
 * the view gives each shown hero slot a small default potion and, when online, builds buttons for
 * the brewery slots up to a limit. Picking up a finished brew puts the button's own potion object
 * into the first hero slot still on its default; the brewery slot number kept there is how the
 * potion finds its way back. A pick leaves the brewery itself untouched: only PreparePotions,
 * called from StartFight before the scene loads, hands the choices to the hero and restarts the
 * brews that were used. Opening the view again discards the choices made so far.
 */
#include "game/world/StartFightView.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/balancing/LevelExtensions.h"
#include "game/battle_ui/FightDoneView.h"
#include "game/common/CurrentScene.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/SceneHandOver.h"
#include "game/common/StartupFlags.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/hero/SceneLoader.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/BreweryManager.h"
#include "game/views/AdButton.h"
#include "game/monetisation/AdsManager.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/views/InstructionArrow.h"
#include "game/views/SimpleMovementUI.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/HubLinks.h"
#include "game/world/WorldHUD.h"
#include "game/world/WorldMovement.h"

namespace game {
namespace {

std::string Tr(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

// An empty reference is skipped, so callers can write to labels that a layout leaves out. The same
// holds for SetActive below.
void Write(const engine::Ref<engine::Label>& label, std::string_view text) {
    if (engine::Label* l = label.Get()) ExtensionMethods::SetTranslatedText(*l, text);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void Play(AudioClipID clip, float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(clip, volume);
}

std::string HealText(PotionType type) { return engine::Format(Tr("Fight.HP"), GameBalancer::GetHealFromPotion(type)); }

// The treasure level and the league levels by their type.
bool IsLevel(LocationID id, LevelType type) { return ExtensionMethods::IsOfLevelType(id, type); }

}  // namespace

// ---- SlotButtonStartView ----

void SlotButtonStartView::SetSlotButton(int slot, std::shared_ptr<HealingPotion> potion) {
    // The slot number is kept beside the potion because it is the only link back to the brewery:
    // SetDefaultPotion uses it to return the potion, PreparePotions to restart the brew.
    brewerySlot = slot;
    potionInSlot = std::move(potion);
    if (engine::GameObject* remove = RemoveButton.Get()) remove->SetActive(true);
    // Cleared before SetSlotImage, which picks the background by this flag. It also marks the slot
    // as taken for PickUpPotion, whatever the type of the potion.
    usesDefaultPotion = false;
    SetSlotImage();
}

// Serves both as the first fill on opening and as the remove action. A slot that held a brewed
// potion gives it back to its brewery button before the default takes its place.
void SlotButtonStartView::SetDefaultPotion() {
    // Must run while brewerySlot still names the source. After the reset to -1 the put-back would
    // find no button, and the brewery potion would stay marked as picked.
    if (StartFightView* owner = view.Get()) owner->PutPotionBackFromSlot(brewerySlot);
    brewerySlot = -1;
    potionInSlot = std::make_shared<HealingPotion>(PotionType::SmallHealing);
    if (engine::GameObject* remove = RemoveButton.Get()) remove->SetActive(false);
    usesDefaultPotion = true;
    SetSlotImage();
}

void SlotButtonStartView::SetSlotImage() {
    if (engine::Image* back = backgroundImage.Get()) back->SetSprite(usesDefaultPotion ? kGreyBackground : kRedBackground);
    // Without a potion only the background changes; the last picture and text stay.
    if (!potionInSlot) return;
    if (engine::Image* image = potionImage.Get()) image->SetSprite(potionInSlot->GetSpriteName());
    Write(potionText, potionInSlot->GetUIText());
}

// ---- PotionButtonStartFightView ----

PotionButtonStartFightView* PotionButtonStartFightView::Create(engine::GameObject& grid, StartFightView& view) {
    engine::ConstructionScope scope;
    engine::RectTransform* root = UiStyle::Rect(grid, "PotionStartView", {112.0f, 150.0f});
    auto* button = root->gameObject().AddComponent<PotionButtonStartFightView>();
    button->view = &view;
    auto* background = root->gameObject().AddComponent<engine::Image>();
    background->SetSprite(kGreyBackground);
    button->background = background;
    button->button = root->gameObject().AddComponent<engine::Button>();
    button->potionImage = UiStyle::Icon(root->gameObject(), "Potion", "healingpotion_medium", {62.0f, 62.0f}, {0.0f, 26.0f});
    engine::Label* hp = UiStyle::Body(root->gameObject(), "HP", "", {104.0f, 30.0f}, {0.0f, -18.0f});
    hp->SetFontSizeMax(UiStyle::kSmallSize);
    hp->SetFontSizeMin(16.0f);
    button->hpLabel = hp;
    engine::Image* timerBack = UiStyle::Icon(root->gameObject(), "TimerBackground", "Panel/dark", {104.0f, 30.0f}, {0.0f, -52.0f});
    timerBack->SetPreserveAspect(false);
    button->timerBackground = &timerBack->gameObject();
    engine::Label* timer = UiStyle::Body(timerBack->gameObject(), "Timer", "", {100.0f, 28.0f});
    timer->SetFontSizeMax(20.0f);
    timer->SetFontSizeMin(14.0f);
    button->timerLabel = timer;
    engine::Button* pick = UiStyle::IconButton(root->gameObject(), "PickUp", "Icon/arrowup", {96.0f, 34.0f},
                                               {0.0f, -52.0f}, UiStyle::ButtonKind::Accept);
    button->pickUpButton = pick;
    engine::Label* purchase = UiStyle::Body(root->gameObject(), "PurchaseSlotText", "", {104.0f, 56.0f}, {0.0f, 30.0f});
    purchase->SetFontSizeMax(UiStyle::kSmallSize);
    purchase->SetFontSizeMin(14.0f);
    button->purchaseSlotText = purchase;
    engine::RectTransform* cost = UiStyle::Rect(root->gameObject(), "CostPanel", {104.0f, 40.0f}, {0.0f, -36.0f});
    UiStyle::Icon(cost->gameObject(), "Ruby", "Icon/ruby", {28.0f, 28.0f}, {-30.0f, 0.0f});
    engine::Label* costLabel = UiStyle::Body(cost->gameObject(), "Cost", "", {64.0f, 36.0f}, {16.0f, 0.0f});
    costLabel->SetColor(Colors::RUBYUICOLOR.ToColor());
    // The label is stored, not its panel. Init and SetButton reach the panel as the label's
    // parent, which hides or shows the ruby icon along with the price; moving the label to another
    // parent would break that.
    button->buySlotCostLabel = costLabel;

    // The listeners hold a reference instead of the raw pointer, so a click that arrives after the
    // cell is destroyed does nothing.
    engine::Ref<PotionButtonStartFightView> self(button);
    button->button->onClick.AddListener([self] {
        if (auto* b = self.Get()) b->OnClick();
    });
    pick->onClick.AddListener([self] {
        if (auto* b = self.Get()) b->OnClickPickUp();
    });
    return button;
}

// A slot the brewery doesn't know counts as finished, so callers that need the remaining time have
// to check the slot for null themselves, as SetTimerLabel does.
bool PotionButtonStartFightView::IsFinished() const {
    const BrewerySlot* slot = BreweryManager::Instance().GetBrewingSlot(brewerySlot);
    return slot == nullptr || slot->IsFinished();
}

// Ties the cell to a brewery slot and makes the potion object it will hand out. That one object is
// what a hero slot later holds, and OnClickPickUp compares against it.
void PotionButtonStartFightView::Init(int slot) {
    brewerySlot = slot;
    if (engine::Label* cost = buySlotCostLabel.Get()) cost->transform().parentObject()->SetActive(false);
    SetButton();
    pickedPotionFromButton = false;
    isPurchaseButton = false;
    const BrewerySlot* brewery = BreweryManager::Instance().GetBrewingSlot(slot);
    // The fallback matches the type OnOpenView starts in an idle slot, so picture and brew agree.
    const PotionType type = brewery && brewery->potionBeingBrewed ? *brewery->potionBeingBrewed : PotionType::MediumHealing;
    potion = std::make_shared<HealingPotion>(type);
    if (engine::Image* image = potionImage.Get()) {
        image->gameObject().SetActive(true);
        image->SetSprite(potion->GetSpriteName());
        image->SetColor(engine::Color::White());
    }
    Write(hpLabel, HealText(type));
    Write(purchaseSlotText, "");
    Write(buySlotCostLabel, "");
}

// Sets the cell's look from isPurchaseButton, pickedPotionFromButton and IsFinished, in that order
// of precedence. Whoever changes one of these flags has to call it afterwards. It can be called
// repeatedly, and SetTimerLabel does so on each tick once the brew is finished.
void PotionButtonStartFightView::SetButton() {
    engine::Image* back = background.Get();
    if (back) back->SetColor(engine::Color::White());
    engine::GameObject* pick = pickUpButton ? &pickUpButton->gameObject() : nullptr;
    if (isPurchaseButton) {
        if (engine::Label* cost = buySlotCostLabel.Get()) cost->transform().parentObject()->SetActive(true);
        if (pick) pick->SetActive(false);
        SetActive(timerBackground, false);
        Write(timerLabel, "");
        Write(hpLabel, "");
        Write(purchaseSlotText, Tr("StartFight.BuySlot"));
        // The price is looked up by the number of slots already unlocked, so it belongs to the
        // next slot to be bought.
        Write(buySlotCostLabel,
              std::to_string(GameBalancer::GetPotionBrewingSlotCost(BreweryManager::Instance().numberOfUnlockedSlots)));
        if (engine::Image* image = potionImage.Get()) image->gameObject().SetActive(false);
        if (back) {
            back->SetSprite(kGreyBackground);
            back->SetColor(kPurchaseTint);
        }
        return;
    }
    // Brewing and picked share this branch because neither offers the pick-up button. They differ
    // in the rest: a brewing cell shows its timer on grey, a picked one hides the timer and turns
    // red like a ready one.
    if (!IsFinished() || pickedPotionFromButton) {
        if (pick) pick->SetActive(false);
        SetActive(timerBackground, !pickedPotionFromButton);
        if (back) back->SetSprite(pickedPotionFromButton ? kRedBackground : kGreyBackground);
        return;
    }
    if (pick) pick->SetActive(true);
    SetActive(timerBackground, false);
    Write(timerLabel, "");
    if (back) back->SetSprite(kRedBackground);
}

void PotionButtonStartFightView::SetIsPurchaseNextSlotButton() {
    isPurchaseButton = true;
    // No brewery slot stands behind this cell. With -1 it can't match a put-back, since
    // PutPotionBackFromSlot ignores negative numbers.
    brewerySlot = -1;
    potion = nullptr;
    SetButton();
}

// Runs once a second while the view is open. When the time is up it hands over to SetButton, which
// swaps the timer for the pick-up button, so no separate event is needed for a finished brew.
void PotionButtonStartFightView::SetTimerLabel() {
    if (isPurchaseButton) return;
    if (IsFinished()) {
        SetButton();
        return;
    }
    const BrewerySlot* slot = BreweryManager::Instance().GetBrewingSlot(brewerySlot);
    if (slot) Write(timerLabel, HelperMethods::FormatTime(slot->GetTimeUntilFinished(), "", 0, true));
}

// A click on the cell itself buys a slot or chooses what to brew; taking the potion goes through
// the pick-up button. A picked cell ignores the click, since its potion is already in a hero slot,
// and so does any brewery cell until the first better potion is unlocked.
void PotionButtonStartFightView::OnClick() {
    if (isPurchaseButton) {
        BreweryManager::Instance().TryBuyNewSlot();
        return;
    }
    if (pickedPotionFromButton) return;
    if (!CharacterLevelUpManager::IsUnlocked(LevelUnlockID::BetterBrewingPotion1)) return;
    if (StartFightView* owner = view.Get()) owner->OpenPickPotionToBrew(brewerySlot, true);
}

void PotionButtonStartFightView::OnClickPickUp() {
    StartFightView* owner = view.Get();
    if (!owner || pickedPotionFromButton || !IsFinished()) return;
    const size_t before = owner->ActiveSlotButtons().size();
    // Without a hero slot in use there is nowhere to put the potion.
    if (before == 0) return;
    // Passes a copy of the shared pointer, so this cell keeps its potion and can find it again in
    // the hero slots below.
    owner->PickUpPotion(brewerySlot, potion);
    // Only a potion a hero slot took counts as picked.
    bool taken = false;
    // Compares the object, not the type: two large potions from different brewery slots must not
    // be mistaken for each other.
    for (SlotButtonStartView* slot : owner->ActiveSlotButtons()) taken = taken || slot->potionInSlot == potion;
    if (!taken) return;
    SetPickedUpStatus();
    Play(AudioClipID::PickUpBottle, 0.5f);
}

// Dims the picture and marks the cell as picked. The flag is set before SetButton, which would
// otherwise treat the finished brew as ready and show the pick-up button again.
void PotionButtonStartFightView::SetPickedUpStatus() {
    pickedPotionFromButton = true;
    if (pickUpButton) pickUpButton->gameObject().SetActive(false);
    if (engine::Image* image = potionImage.Get()) image->SetColor(engine::Color::White().WithAlpha(0.5f));
    Write(hpLabel, "");
    SetButton();
}

// Undoes SetPickedUpStatus. The pick-up button is shown first, but SetButton has the last word and
// hides it again if the brew is not finished.
void PotionButtonStartFightView::PutPotionBack() {
    if (pickUpButton) pickUpButton->gameObject().SetActive(true);
    if (engine::Image* image = potionImage.Get()) image->SetColor(engine::Color::White());
    pickedPotionFromButton = false;
    if (potion) Write(hpLabel, HealText(potion->PotionType));
    SetButton();
    Play(AudioClipID::PutBackBottle, 0.2f);
}

// The button stays visible but can't be pressed. Picked cells are left out, as their pick-up
// button is already inactive.
void PotionButtonStartFightView::HideOnlyButton() {
    if (!pickedPotionFromButton && pickUpButton) pickUpButton->SetInteractable(false);
}

void PotionButtonStartFightView::ShowButtonIfForceHiding() {
    if (!pickedPotionFromButton && pickUpButton) pickUpButton->SetInteractable(true);
}

// ---- StartFightView ----

StartFightView::StartFightView() {
    // These names must match the strings given to InvokeRepeating and CancelInvoke in this class;
    // a rename has to change both.
    RegisterMethod("UpdateTimerTextsOnPotions", [this] { UpdateTimerTextsOnPotions(); });
    RegisterMethod("SetChestTimer", [this] { SetChestTimer(); });
}

// The order is that of slotButtons, which makes "first free slot" in PickUpPotion the leftmost one
// in the row.
std::vector<SlotButtonStartView*> StartFightView::ActiveSlotButtons() const {
    std::vector<SlotButtonStartView*> active;
    for (const auto& ref : slotButtons) {
        if (SlotButtonStartView* slot = ref.Get(); slot && slot->gameObject().activeSelf()) active.push_back(slot);
    }
    return active;
}

void StartFightView::ClearGrid() {
    if (engine::GameObject* grid = Grid.Get()) {
        // The loop runs over its own copy of the child list, so changes to the grid can't disturb
        // it. Going by the children also catches the purchase cell, which is not in
        // potionsFromBrewery.
        const std::vector<engine::GameObject*> children = grid->transform().children();
        for (engine::GameObject* child : children) {
            // Out of the layout now; gone at the end of the frame.
            child->SetActive(false);
            engine::GameObject::Destroy(child);
        }
    }
    potionsFromBrewery.clear();
}

void StartFightView::OnOpenView() {
    BreweryManager& brewery = BreweryManager::Instance();
    brewery.FixBrewingTimeBeingVeryHigh();
    if (WorldHUD* hud = WorldHUD::Instance()) hud->HideRegionLabel();
    // Has to come before the hero slots are reset. SetDefaultPotion looks for the old brewery
    // button in potionsFromBrewery; with the list empty, a slot number left from the last opening
    // matches nothing and no put-back sound plays.
    ClearGrid();

    // The hero's slots: one per potion unlock reached, each with the default potion.
    for (const auto& ref : slotButtons) {
        if (SlotButtonStartView* slot = ref.Get()) slot->gameObject().SetActive(false);
    }
    const size_t unlocked = Party::Instance().GetHeroCharacter().GetUnlockedPotionSlots().size();
    // Limits the count to the buttons that exist, should the hero have more slots than the layout.
    const size_t shown = std::min(unlocked, slotButtons.size());
    for (size_t i = 0; i < shown; ++i) {
        if (SlotButtonStartView* slot = slotButtons[i].Get()) {
            slot->gameObject().SetActive(true);
            slot->SetDefaultPotion();
            // The slots in use stand centred in their row.
            if (auto* rect = slot->gameObject().GetComponent<engine::RectTransform>()) {
                const engine::Vec2 at = rect->anchoredPosition();
                // Offsets are counted in steps from the middle of the row. With three slots, i =
                // 0, 1, 2 gives -1, 0 and 1 steps; with two it gives -0.5 and 0.5. Only x changes.
                rect->SetAnchoredPosition({(static_cast<float>(i) - (static_cast<float>(shown) - 1.0f) / 2.0f) * kHeroSlotStep, at.y});
            }
        }
    }

    if (StartupFlags::OfflineMode) {
        if (engine::Label* offline = OfflineLabel.Get()) {
            offline->gameObject().SetActive(true);
            ExtensionMethods::SetTranslatedText(*offline, Tr("General.NoInternet"));
        }
    } else {
        if (engine::Label* offline = OfflineLabel.Get()) {
            offline->SetText("");
            offline->gameObject().SetActive(false);
        }
        engine::GameObject* grid = Grid.Get();
        // Stops at the number of unlocked slots or at kMaxBreweryButtons, whichever comes first.
        // Without a grid no cell is built.
        for (int i = 0; grid && i < brewery.numberOfUnlockedSlots && i < kMaxBreweryButtons; ++i) {
            BrewerySlot* slot = brewery.GetBrewingSlot(i);
            if (!slot) break;
            // An idle slot starts on a medium potion before its cell is made, so Init finds a type
            // to show.
            if (!slot->potionBeingBrewed) slot->StartBrewing(PotionType::MediumHealing);
            PotionButtonStartFightView* button = PotionButtonStartFightView::Create(*grid, *this);
            button->Init(i);
            potionsFromBrewery.emplace_back(button);
        }
        if (grid && static_cast<int>(potionsFromBrewery.size()) < kMaxBreweryButtons) {
            // This cell is kept out of potionsFromBrewery, so the timer, put-back and pick-up
            // loops never touch it. It appears only while there is room for another brewery cell.
            PotionButtonStartFightView::Create(*grid, *this)->SetIsPurchaseNextSlotButton();
        }
    }

    if (engine::GameObject* ad = AdButton.Get()) ad->SetActive(AdsManager::Instance().CanAdAppear(AdPlacement::FinishPotions));

    // Cancelled first so that a repeated opening can't leave two timers running. The direct call
    // after it fills the labels before the view is set up further.
    CancelInvoke("UpdateTimerTextsOnPotions");
    InvokeRepeating("UpdateTimerTextsOnPotions", 0.0f, 1.0f);
    UpdateTimerTextsOnPotions();

    SetActive(treasureGuards, IsLevel(locationID, LevelType::Treasure));
    SetActive(cardInTreasureGuards, GameBalancer::CardsAreUnlocked());

    const bool pvp = IsLevel(locationID, LevelType::PvP);
    SetActive(chestUI, pvp);
    SetActive(TrophyObject, pvp);
    // Cancelled for every level type, so a timer from an earlier PvP opening doesn't go on when
    // the view now shows another level.
    CancelInvoke("SetChestTimer");
    if (pvp) {
        Write(TrophyCount, std::to_string(Party::Instance().GetTrophies()));
        InvokeRepeating("SetChestTimer", 0.0f, 1.0f);
        SetChestTimer();
    }

    if (AvailableBrewing* brewAll = availableBrewing.Get()) brewAll->Init();

    Write(LevelName, GameBalancer::GetLocationName(locationID));
    Write(rubyLabel, std::to_string(Party::Instance().GetRubys()));
    if (engine::Label* name = pvpPlayerName.Get()) {
        name->gameObject().SetActive(pvp);
        if (pvp) ExtensionMethods::SetTranslatedText(*name, Party::Instance().GetPvPPlayerName());
    }

    // The shown slots all hold defaults at this point, so this only has an effect when no hero
    // slot is shown at all.
    HideAllPickUpButtonsIfSlotsAreFull();

    if (engine::GameObject* ad = AdButton.Get()) {
        // The movement is stopped before the button is placed and started again afterwards, so
        // that it runs around the new position and doesn't work against the move.
        if (auto* bob = ad->GetComponent<SimpleMovementUI>()) bob->KillMovement();
        ad->transform().SetLocalPosition(brewery.numberOfUnlockedSlots <= kAdButtonSlotsThreshold ? kAdButtonNear
                                                                                                  : kAdButtonFar);
        if (auto* bob = ad->GetComponent<SimpleMovementUI>()) bob->DoMovement();
    }

    // Both calls read potionsFromBrewery, so they have to follow the building of the grid.
    TryShowTutorial();
    ShowNewBrewPotionParticleEffect();
}

void StartFightView::OnCloseView() {
    if (WorldHUD* hud = WorldHUD::Instance()) hud->ShowRegionLabel();
    if (ViewManagerWorld* views = ViewManagerWorld::Instance()) {
        if (auto* done = views->GetView<FightDoneView>(ViewType::FightDone)) done->ShowRetryButton();
    }
    CancelInvoke("UpdateTimerTextsOnPotions");
    CancelInvoke("SetChestTimer");
    SetActive(pickPotionPopup, false);
    if (InstructionArrow* arrow = TutorialArrow.Get()) arrow->Hide();
    ClearGrid();
}

void StartFightView::PickUpPotion(int slotToPickUpFrom, std::shared_ptr<HealingPotion> potion) {
    if (InstructionArrow* arrow = TutorialArrow.Get(); arrow && arrow->gameObject().activeSelf()) arrow->Hide();
    // The first slot still holding its default potion; a slot with a brewed potion (even a small
    // one) keeps it.
    for (SlotButtonStartView* slot : ActiveSlotButtons()) {
        if (!slot->usesDefaultPotion) continue;
        // The pointer is moved out here, which is only sound because the loop ends right after; a
        // second pass would hand over an empty potion.
        slot->SetSlotButton(slotToPickUpFrom, std::move(potion));
        break;
    }
    HideAllPickUpButtonsIfSlotsAreFull();
}

void StartFightView::PutPotionBackFromSlot(int potionToPutBack) {
    // A negative number means the hero slot held a default potion, which has no cell to return to.
    if (potionToPutBack >= 0) {
        for (const auto& ref : potionsFromBrewery) {
            PotionButtonStartFightView* button = ref.Get();
            if (!button || button->brewerySlot != potionToPutBack) continue;
            button->PutPotionBack();
            break;
        }
    }
    // Comes after PutPotionBack on purpose. The pick that filled the last hero slot also disabled
    // its own button, and ShowButtonIfForceHiding skips cells still marked as picked; with the
    // flag already cleared, the returned cell becomes pressable again.
    ShowAllPickUpButtonsWithPotionsInThem();
}

// Offers only the potion types already unlocked, each button told which brewery slot it is for.
// allowCloseButton decides whether the player may leave the choice open.
void StartFightView::OpenPickPotionToBrew(int slotPressed, bool allowCloseButton) {
    SetActive(pickPotionPopup, true);
    SetActive(closeButtonPopUp, allowCloseButton);
    for (const auto& ref : pickPotionToBrewButton) {
        PickPotionToBrewButton* button = ref.Get();
        if (!button) continue;
        const bool brewable = GameBalancer::IsBrewingPotionTypeUnlocked(button->potionType);
        button->gameObject().SetActive(brewable);
        if (brewable) button->Init(slotPressed);
    }
}

// Reopens the whole view so that the cells are built anew from the brewery's current state. This
// also puts the hero slots back to their defaults, so picks made before have to be repeated.
void StartFightView::ClosePickPotionToBrew() {
    SetActive(pickPotionPopup, false);
    ResetView();
}

void StartFightView::ResetView() {
    CloseView();
    if (ViewManagerWorld* views = ViewManagerWorld::Instance()) {
        views->OpenView(ViewType::StartFightView, nullptr);
    } else {
        OnClose = nullptr;
        OpenView();
    }
}

void StartFightView::RemoveFromPickUpAllSlots() {
    for (SlotButtonStartView* slot : ActiveSlotButtons()) slot->SetDefaultPotion();
}

// Matches by address, so of several potions of one type just the given one is returned. An unknown
// potion changes nothing.
void StartFightView::RemoveFromPickUp(const Potion* potion) {
    for (SlotButtonStartView* slot : ActiveSlotButtons()) {
        if (slot->potionInSlot.get() != potion) continue;
        slot->SetDefaultPotion();
        return;
    }
}

void StartFightView::HideAllPickUpButtonsIfSlotsAreFull() {
    const auto active = ActiveSlotButtons();
    size_t brewed = 0;
    for (SlotButtonStartView* slot : active) brewed += slot->usesDefaultPotion ? 0 : 1;
    // With three slots and two brewed potions, 2 >= 3 fails and picking goes on; the third pick
    // disables the rest. With no active slot, 0 >= 0 holds and the buttons are disabled too.
    if (brewed >= active.size()) HideAllPickUpButtons();
}

void StartFightView::HideAllPickUpButtons() {
    for (const auto& ref : potionsFromBrewery) {
        if (PotionButtonStartFightView* button = ref.Get()) button->HideOnlyButton();
    }
}

void StartFightView::ShowAllPickUpButtonsWithPotionsInThem() {
    for (const auto& ref : potionsFromBrewery) {
        if (PotionButtonStartFightView* button = ref.Get()) button->ShowButtonIfForceHiding();
    }
}

void StartFightView::UpdateTimerTextsOnPotions() {
    for (const auto& ref : potionsFromBrewery) {
        if (PotionButtonStartFightView* button = ref.Get()) button->SetTimerLabel();
    }
}

void StartFightView::SetChestTimer() {
    Write(chestTimerLabel, HelperMethods::FormatTime(HubLinks::GetTimeLeftUntilNewSeason(), "", 0, true));
}

void StartFightView::PressInstaFinish() {
    AdsManager::Instance().ShowAd(AdPlacement::FinishPotions);
    if (engine::GameObject* ad = AdButton.Get()) ad->SetActive(false);
    // Shows brews that are finished by now. Should they finish later, the once-a-second timer
    // picks that up.
    UpdateTimerTextsOnPotions();
}

// Shown once, outside PvP: finishes the first two brews for free so that there is something to
// pick up, and points an arrow at it.
void StartFightView::TryShowTutorial() {
    if (Party::Instance().HasChoice(InGameChoices::SeenTutorialStartFightPotion) ||
        IsLevel(locationID, LevelType::PvP)) {
        return;
    }
    // Offline there are no brewery buttons to point at: the free finish waits for a connection.
    if (StartupFlags::OfflineMode) return;
    BreweryManager& brewery = BreweryManager::Instance();
    for (int i : {0, 1}) {
        if (BrewerySlot* slot = brewery.GetBrewingSlot(i)) slot->InstaFinishBrew();
    }
    // Leaves before the choice is recorded, so without cells the tutorial gets another chance at
    // the next opening.
    if (potionsFromBrewery.empty()) return;
    if (InstructionArrow* arrow = TutorialArrow.Get()) {
        engine::GameObject* anchor = potionArrowPosition.Get();
        arrow->TryInitArrow(Tr("Tutorial.Potion"), anchor ? &anchor->transform() : nullptr, -285, nullptr, 0.0f,
                            false, {0.0f, 0.0f}, 36.0f, false, 0.0f, true);
    }
    // The cells were built while the brews were still running; this switches them to their pick-up
    // buttons at once.
    UpdateTimerTextsOnPotions();
    Party::Instance().AddInGameChoices(InGameChoices::SeenTutorialStartFightPotion);
    SaveHandler::Instance().SaveToFile(false);
}

// Lights at most one effect, for a strong potion type that is unlocked but brewing in none of the
// shown cells. A lower type is considered only while the one above it is locked: with huge
// unlocked and enormous not, effect 1 lights unless a slot already brews huge. newParticleEffect
// needs at least three entries.
void StartFightView::ShowNewBrewPotionParticleEffect() {
    for (const auto& effect : newParticleEffect) SetActive(effect, false);
    const auto isNew = [this](PotionType type) {
        if (!GameBalancer::IsBrewingPotionTypeUnlocked(type)) return false;
        for (const auto& ref : potionsFromBrewery) {
            const PotionButtonStartFightView* button = ref.Get();
            const BrewerySlot* slot = button ? BreweryManager::Instance().GetBrewingSlot(button->brewerySlot) : nullptr;
            if (slot && slot->potionBeingBrewed == type) return false;
        }
        return true;
    };
    const auto brewable = [](PotionType type) { return GameBalancer::IsBrewingPotionTypeUnlocked(type); };
    if (isNew(PotionType::EnourmousHealing)) {
        SetActive(newParticleEffect[2], true);
    } else if (!brewable(PotionType::EnourmousHealing) && isNew(PotionType::HugeHealing)) {
        SetActive(newParticleEffect[1], true);
    } else if (!brewable(PotionType::HugeHealing) && isNew(PotionType::LargeHealing)) {
        SetActive(newParticleEffect[0], true);
    }
}

void StartFightView::StartFight() {
    // Ignores further presses during the fade, which would otherwise count the achievement
    // progress and restart the brews again. The flag is set only after the mission check, so a
    // refused start doesn't block a later one.
    if (fightStarting_) return;
    if (Party::Instance().GetHeroCharacter().HasFinishedMission(locationID)) return;
    fightStarting_ = true;
    const bool worldScene = SceneLoaderState::CurrentScene == CurrentScene::WorldScene;
    if (IsLevel(locationID, LevelType::PvP)) {
        AchievementManager::Instance().AddProgressPvP();
        SceneHandOver::SetData(static_cast<int>(locationID));
        Party::Instance().SetSavedPvPPosition(-1);
    } else if (locationID == LocationID::TreasureLevel) {
        AchievementManager::Instance().AddProgressTreasureRun();
    }
    if (worldScene) SceneHandOver::SetData(static_cast<int>(locationID));
    // Runs before the fade and before Load, so the hero has the potions by the time the fight
    // scene is loaded.
    PreparePotions();
    Play(AudioClipID::StartLevel, 0.5f);
    WorldMovement* movement = worldScene ? WorldMovement::Instance() : nullptr;
    if (movement) {
        engine::Ref<StartFightView> self(this);
        // Copied now because the view may be gone when the fade ends. The callback then still
        // loads the right fight, without closing a view that no longer exists.
        const LocationID location = locationID;
        movement->FadeToDark([self, location] {
            if (StartFightView* view = self.Get()) {
                view->Load();
            } else {
                SceneLoader::LoadFightScene(location);
            }
        });
    } else {
        Load();
    }
}

// Pairs hero slots and slot buttons by index. For example, a large potion taken from brewery slot
// 1 into the first button goes to hero slot 0, and brewery slot 1 starts another large one. This
// is where a picked potion is really used up.
void StartFightView::PreparePotions() {
    const auto heroSlots = Party::Instance().GetHeroCharacter().GetUnlockedPotionSlots();
    for (size_t i = 0; i < heroSlots.size(); ++i) {
        SlotButtonStartView* button = i < slotButtons.size() ? slotButtons[i].Get() : nullptr;
        if (!heroSlots[i]) continue;
        if (!button || !button->potionInSlot) {
            // The view never opened (the direct start): the slot takes the default potion.
            heroSlots[i]->potion = std::make_shared<HealingPotion>(PotionType::SmallHealing);
            continue;
        }
        heroSlots[i]->potion = button->potionInSlot;
        // A potion without a brewery slot behind it restarts nothing.
        if (BrewerySlot* slot = BreweryManager::Instance().GetBrewingSlot(button->brewerySlot))
            slot->StartBrewing(button->potionInSlot->PotionType);
    }
    CancelInvoke("UpdateTimerTextsOnPotions");
}

// Closes this view before the loading view opens, so its timers are stopped and its cells cleared
// when the scene change begins.
void StartFightView::Load() {
    CloseView();
    if (ViewManagerWorld* views = ViewManagerWorld::Instance()) views->OpenView(ViewType::Loading, nullptr);
    SceneLoader::LoadFightScene(locationID);
}

}  // namespace game
