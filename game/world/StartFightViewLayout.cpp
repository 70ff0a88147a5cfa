// The pre-fight view's layout: the level's name and the rubies at the top, the hero's potion slots
// under them, the brewery's buttons in a grid, the brew-all panel, the advert and the start button
// at the bottom; the treasure and PvP panels beside the hero's slots; the picker pop-up over it all.
#include <string>

#include "engine/core/World.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/LayoutGroup.h"
#include "game/common/LocalizationManager.h"
#include "game/views/InstructionArrow.h"
#include "game/views/SimpleMovementUI.h"
#include "game/views/UiStyle.h"
#include "game/world/StartFightView.h"

namespace game {
namespace {

// The text is fetched once, at the moment of the call. Every use here runs while the view is being
// built, so a label set through it keeps that wording until something sets it again.
std::string Tr(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

constexpr engine::Vec2 kPanelSize{1200.0f, 660.0f};
constexpr float kHeroSlotsY = 180.0f;
constexpr float kHeroSlotSide = 96.0f;
// Shares the view's public constant, so a change of step there moves the slots built here as well.
// With a side of 96, a step of 112 leaves a gap of 16.
constexpr float kHeroSlotStep = StartFightView::kHeroSlotStep;
constexpr engine::Vec2 kGridCentre{0.0f, -70.0f};
constexpr engine::Vec2 kCell{112.0f, 150.0f};
constexpr int kGridColumns = 7;
constexpr float kBottomRowY = -255.0f;
// The advert button's place is given in the layout of a larger screen; its holder scales it in.
constexpr engine::Vec2 kAdHolder{250.0f, -101.0f};
// A local position under the holder is halved and then added to the holder's own place. So
// kAdButtonFar (624, -310.3) lands at about (562, -256) on the panel, level with the bottom row,
// and kAdButtonNear (0, -48) at (250, -125). The 300 by 110 button covers 150 by 55.
constexpr float kAdHolderScale = 0.5f;

// The label starts empty, and its font may shrink from kSmallSize down to 14 to fit the given
// size. Callers set the text themselves, here or later through the view's fields.
engine::Label* Small(engine::GameObject& parent, const std::string& name, engine::Vec2 size, engine::Vec2 at) {
    engine::Label* label = UiStyle::Body(parent, name, "", size, at);
    label->SetFontSizeMax(UiStyle::kSmallSize);
    label->SetFontSizeMin(14.0f);
    return label;
}

SlotButtonStartView* HeroSlot(engine::GameObject& parent, StartFightView& view, int index) {
    // Centres a row of five: indexes 0 to 4 give -224, -112, 0, 112 and 224. The 2.0 is the middle
    // index, so it has to change together with the number of slots built in Create.
    const float x = (static_cast<float>(index) - 2.0f) * kHeroSlotStep;
    // The extra 30 of height is room for the text. The root spans -63 to 63; the square, raised by
    // 15, takes -33 to 63, and the label at -48 fits in the strip below it.
    engine::RectTransform* root = UiStyle::Rect(parent, "HeroSlot" + std::to_string(index + 1),
                                                {kHeroSlotSide, kHeroSlotSide + 30.0f}, {x, kHeroSlotsY});
    auto* slot = root->gameObject().AddComponent<SlotButtonStartView>();
    slot->view = &view;
    engine::Image* back = UiStyle::Icon(root->gameObject(), "Background", SlotButtonStartView::kGreyBackground,
                                        {kHeroSlotSide, kHeroSlotSide}, {0.0f, 15.0f});
    slot->backgroundImage = back;
    slot->potionImage = UiStyle::Icon(root->gameObject(), "Potion", "healingpotion_small", {64.0f, 64.0f}, {0.0f, 15.0f});
    slot->potionText = Small(root->gameObject(), "Text", {kHeroSlotStep, 28.0f}, {0.0f, -48.0f});
    // The button's centre sits 6 inside the square's top right corner on both axes: the corner is
    // at (48, 63), the button at (42, 57).
    engine::Button* remove = UiStyle::IconButton(root->gameObject(), "RemoveButton", "Icon/close", {36.0f, 36.0f},
                                                 {kHeroSlotSide / 2.0f - 6.0f, kHeroSlotSide / 2.0f + 9.0f},
                                                 UiStyle::ButtonKind::Decline);
    slot->RemoveButton = &remove->gameObject();
    // The listener keeps a Ref instead of the raw pointer and asks it at every press, so a press
    // does nothing once the slot can no longer be reached. The other listeners in this layout
    // follow the same pattern.
    engine::Ref<SlotButtonStartView> self(slot);
    remove->onClick.AddListener([self] {
        if (auto* s = self.Get()) s->RemovePotionFromSlot();
    });
    // A new slot holds the default potion (usesDefaultPotion starts true, brewerySlot at -1), so
    // there is nothing to take out of it yet.
    remove->gameObject().SetActive(false);
    return slot;
}

void BuildBrewAll(engine::GameObject& panel, StartFightView& view) {
    engine::RectTransform* root = UiStyle::Rect(panel, "AvailableBrewing", {420.0f, 110.0f}, {-330.0f, kBottomRowY});
    auto* brewAll = root->gameObject().AddComponent<AvailableBrewing>();
    Small(root->gameObject(), "Title", {420.0f, 28.0f}, {0.0f, 42.0f})->SetText(Tr("StartFight.BrewAll"));
    // The order matters: the position in this list picks the entries in brewing and potionText,
    // and position plus one is the number passed to OnPressBrewAll, so medium is 1 and the largest
    // is 4.
    const char* icons[] = {"healingpotion_medium", "healingpotion_large", "healingpotion_extralarge",
                           "healingpotion_enourmous"};
    for (int i = 0; i < 4; ++i) {
        // The centres fall at -153, -51, 51 and 153. Buttons 92 wide at a step of 102 leave gaps
        // of 10 and fit in the root's width of 420.
        engine::Button* button = UiStyle::IconButton(root->gameObject(), "BrewAll" + std::to_string(i + 1), icons[i],
                                                     {92.0f, 72.0f}, {-153.0f + 102.0f * i, -12.0f},
                                                     UiStyle::ButtonKind::Neutral);
        brewAll->brewing[static_cast<size_t>(i)] = &button->gameObject();
        brewAll->potionText[static_cast<size_t>(i)] =
            Small(button->gameObject(), "HP", {90.0f, 22.0f}, {0.0f, -26.0f});
        engine::Ref<AvailableBrewing> self(brewAll);
        // A constant copy for the listener to capture by value; capturing the loop variable by
        // reference would leave it dangling after the loop.
        const int n = i + 1;
        button->onClick.AddListener([self, n] {
            if (auto* b = self.Get()) b->OnPressBrewAll(n);
        });
        // The marks of the newest brewable size sit on the large, huge and enormous buttons.
        if (i >= 1) {
            engine::Image* mark = UiStyle::Icon(button->gameObject(), "New", "Icon/star", {30.0f, 30.0f}, {36.0f, 30.0f});
            mark->SetColor(UiStyle::kTitleColor);
            // The array has three entries for four buttons, so buttons 1 to 3 map to entries 0 to
            // 2. Without the check above, the first button would index it with -1 turned into a
            // huge size_t.
            view.newParticleEffect[static_cast<size_t>(i - 1)] = &mark->gameObject();
            mark->gameObject().SetActive(false);
        }
    }
    view.availableBrewing = brewAll;
}

void BuildPicker(engine::GameObject& root, StartFightView& view) {
    // The cover hangs on the view's root and not on its panel, so it spans the whole view, and
    // switching this one object on or off shows or hides the entire picker.
    engine::RectTransform* cover = UiStyle::Fill(root, "PickPotionPopup");
    // A screen of its own for the keyboard: while it shows, only its buttons take the ring.
    auto* scope = cover->gameObject().AddComponent<engine::FocusScope>();
    UiStyle::Backdrop(cover->gameObject());
    engine::GameObject& panel = UiStyle::Panel(cover->gameObject(), "Panel", {760.0f, 380.0f})->gameObject();
    UiStyle::Title(panel, "Title", Tr("StartFight.PickPotion"), {0.0f, 140.0f});
    // Each entry gives its button the object name, the sprite and the potionType, so these three
    // cannot disagree. The order here is also the order of pickPotionToBrewButton.
    const PotionType types[] = {PotionType::MediumHealing, PotionType::LargeHealing, PotionType::HugeHealing,
                                PotionType::EnourmousHealing};
    // Centres at -270, -90, 90 and 270 with a width of 160 leave gaps of 20; the outer edges reach
    // 350, inside the panel's half width of 380.
    for (int i = 0; i < 4; ++i) {
        engine::Button* button = UiStyle::IconButton(panel, "Pick" + std::string(engine::EnumName(types[i])),
                                                     HealingPotion::FullSpriteName(types[i]), {160.0f, 200.0f},
                                                     {-270.0f + 180.0f * i, -20.0f}, UiStyle::ButtonKind::Neutral);
        auto* pick = button->gameObject().AddComponent<PickPotionToBrewButton>();
        pick->potionType = types[i];
        pick->hpLabel = Small(button->gameObject(), "HP", {150.0f, 26.0f}, {0.0f, -60.0f});
        pick->timerLabel = Small(button->gameObject(), "Time", {150.0f, 26.0f}, {0.0f, -84.0f});
        pick->currentLabel = Small(button->gameObject(), "Current", {150.0f, 26.0f}, {0.0f, 84.0f});
        pick->currentLabel->SetColor(UiStyle::kTitleColor);
        engine::Ref<PickPotionToBrewButton> self(pick);
        button->onClick.AddListener([self] {
            if (auto* p = self.Get()) p->OnPress();
        });
        view.pickPotionToBrewButton.emplace_back(pick);
    }
    engine::Button* close = UiStyle::CloseButton(panel);
    engine::Ref<engine::GameObject> popup(&cover->gameObject());
    // Shared by the close button and Escape. It only switches the cover off and does not go
    // through ClosePickPotionToBrew, so work added to that method will not run on these two paths.
    const auto hide = [popup] {
        if (engine::GameObject* p = popup.Get()) p->SetActive(false);
    };
    close->onClick.AddListener(hide);
    scope->onEscape = [hide] {
        hide();
        return true;
    };
    view.closeButtonPopUp = &close->gameObject();
    view.pickPotionPopup = &cover->gameObject();
    cover->gameObject().SetActive(false);
}

}  // namespace

StartFightView* StartFightView::Create(engine::GameObject& manager, engine::Canvas& canvas) {
    // Declared before anything is built, so it stays alive until the function returns and covers
    // the creation and wiring of all the parts.
    engine::ConstructionScope scope;
    auto* view = UiStyle::CreateView<StartFightView>(manager, "StartFightView", ViewType::StartFightView);
    engine::GameObject& root = view->gameObject();
    UiStyle::Backdrop(root);
    engine::GameObject& panel = UiStyle::Panel(root, "Panel", kPanelSize)->gameObject();

    view->LevelName = UiStyle::Title(panel, "LevelName", "", {0.0f, 285.0f}, {700.0f, 60.0f});
    view->pvpPlayerName = Small(panel, "PvPPlayerName", {500.0f, 30.0f}, {0.0f, 248.0f});
    UiStyle::Icon(panel, "RubyIcon", "Icon/ruby", {40.0f, 40.0f}, {440.0f, 285.0f});
    engine::Label* rubies = UiStyle::Body(panel, "Rubies", "0", {120.0f, 44.0f}, {510.0f, 285.0f});
    // Left alignment keeps the start of the number fixed beside the icon, so a longer number grows
    // to the right, away from it.
    rubies->SetAlignment(engine::Label::AlignH::Left, engine::Label::AlignV::Middle);
    rubies->SetColor(Colors::RUBYUICOLOR.ToColor());
    view->rubyLabel = rubies;
    engine::Button* close = UiStyle::CloseButton(panel);
    // One Ref serves the close, advert and start listeners; each lambda captures its own copy, so
    // none depends on this local variable after the return.
    engine::Ref<StartFightView> self(view);
    close->onClick.AddListener([self] {
        if (auto* v = self.Get()) v->CloseView();
    });

    Small(panel, "HeroPotionsTitle", {600.0f, 28.0f}, {0.0f, kHeroSlotsY + 72.0f})->SetText(Tr("StartFight.HeroPotions"));
    // All five slots are built whether unlocked or not; ActiveSlotButtons picks the ones that take
    // part. Adding them from left to right gives slotButtons the slot order.
    for (int i = 0; i < 5; ++i) view->slotButtons.emplace_back(HeroSlot(panel, *view, i));

    // Treasure and PvP panels on either side of the hero's slots.
    engine::RectTransform* treasure = UiStyle::Rect(panel, "TreasureGuards", {260.0f, 110.0f}, {-450.0f, kHeroSlotsY});
    UiStyle::Icon(treasure->gameObject(), "Chest", "Icon/chest", {48.0f, 48.0f}, {0.0f, 28.0f});
    Small(treasure->gameObject(), "Text", {260.0f, 30.0f}, {0.0f, -14.0f})->SetText(Tr("StartFight.TreasureGuards"));
    engine::Label* cards = Small(treasure->gameObject(), "Cards", {260.0f, 28.0f}, {0.0f, -42.0f});
    cards->SetText(Tr("StartFight.TreasureCards"));
    view->treasureGuards = &treasure->gameObject();
    view->cardInTreasureGuards = &cards->gameObject();
    treasure->gameObject().SetActive(false);

    engine::RectTransform* trophies = UiStyle::Rect(panel, "Trophies", {220.0f, 56.0f}, {440.0f, kHeroSlotsY + 30.0f});
    UiStyle::Icon(trophies->gameObject(), "Trophy", "Icon/trophy", {44.0f, 44.0f}, {-50.0f, 0.0f});
    engine::Label* trophyCount = UiStyle::Body(trophies->gameObject(), "Count", "0", {100.0f, 44.0f}, {30.0f, 0.0f});
    view->TrophyCount = trophyCount;
    view->TrophyObject = &trophies->gameObject();
    trophies->gameObject().SetActive(false);
    // Sits 60 below the trophies. Both are 56 high, so the two can show together with a gap of 4.
    engine::RectTransform* chest = UiStyle::Rect(panel, "SeasonChest", {240.0f, 56.0f}, {440.0f, kHeroSlotsY - 30.0f});
    UiStyle::Icon(chest->gameObject(), "Chest", "Icon/chest", {40.0f, 40.0f}, {-90.0f, 0.0f});
    view->chestTimerLabel = Small(chest->gameObject(), "TimeLeft", {180.0f, 30.0f}, {24.0f, 0.0f});
    view->chestUI = &chest->gameObject();
    chest->gameObject().SetActive(false);

    Small(panel, "BreweryTitle", {600.0f, 28.0f}, {0.0f, 100.0f})->SetText(Tr("StartFight.Brewery"));
    // Seven cells of 112 with six gaps of 16 make 880 across, and the height of 310 is two rows of
    // 150 with a gap of 10. That gives 14 places, enough for kMaxBreweryButtons (12).
    engine::RectTransform* grid = UiStyle::Rect(panel, "Grid", {kCell.x * kGridColumns + 16.0f * (kGridColumns - 1), 310.0f},
                                                kGridCentre);
    auto* layout = grid->gameObject().AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize(kCell);
    layout->SetSpacing({16.0f, 10.0f});
    // The column count is fixed, so a row breaks after the seventh button and an eighth starts the
    // second row.
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(kGridColumns);
    // Rows fill from the top, and a row that is not full is centred: three buttons stand in the
    // middle, not at the left edge.
    layout->SetChildAlignment(engine::TextAnchor::UpperCenter);
    view->Grid = &grid->gameObject();
    // Shares the grid's centre, so its message appears where the brewery buttons would be. It
    // starts hidden.
    engine::Label* offline = UiStyle::Body(panel, "OfflineLabel", "", {700.0f, 80.0f}, kGridCentre);
    view->OfflineLabel = offline;
    offline->gameObject().SetActive(false);

    BuildBrewAll(panel, *view);

    engine::RectTransform* adHolder = UiStyle::Rect(panel, "AdButtonHolder", {10.0f, 10.0f}, kAdHolder);
    adHolder->transform().SetLocalScale({kAdHolderScale, kAdHolderScale, 1.0f});
    engine::Button* ad = UiStyle::TextButton(adHolder->gameObject(), "AdButton", Tr("StartFight.FinishBrewing"),
                                             {300.0f, 110.0f}, {}, UiStyle::ButtonKind::Neutral);
    auto* bob = ad->gameObject().AddComponent<SimpleMovementUI>();
    bob->yMovement = 12.0f;
    bob->speed = 0.8f;
    ad->onClick.AddListener([self] {
        if (auto* v = self.Get()) v->PressInstaFinish();
    });
    view->AdButton = &ad->gameObject();
    ad->gameObject().SetActive(false);

    engine::Button* start = UiStyle::TextButton(panel, "StartButton", Tr("StartFight.Start"), {260.0f, 84.0f},
                                                {300.0f, kBottomRowY}, UiStyle::ButtonKind::Accept);
    start->onClick.AddListener([self] {
        if (auto* v = self.Get()) v->StartFight();
    });
    view->startButton = start;

    // The tutorial's arrow hangs below this point, pointing up at the first brewery buttons.
    view->potionArrowPosition = &UiStyle::Rect(panel, "PotionArrowPosition", {10.0f, 10.0f}, {-330.0f, 30.0f})->gameObject();
    // On a canvas of its own: the views' canvas holds only views.
    engine::Canvas* arrowCanvas =
        engine::Canvas::Create("StartFightTutorial", engine::RenderMode::ScreenSpaceOverlay, canvas.sortingOrder() + 1);
    // The arrow is not a child of the view's object, so switching that object off does not hide
    // it; it has to be hidden through this field.
    view->TutorialArrow = InstructionArrow::Create(*arrowCanvas, false);

    BuildPicker(root, *view);
    return view;
}

}  // namespace game
