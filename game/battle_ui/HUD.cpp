/*
 * Builds the fight's overlay in one call and then keeps it current. Create lays the parts out in
 * code and stores pointers to them on the component; Start then gives them their opening state,
 * hiding what only appears later. From there on other code drives the overlay through the Show,
 * Hide, Add and Set methods, while Update turns keys into the same actions as the mouse buttons.
 * Two pieces of state live elsewhere: PauseGame knows whether the player has paused, and
 * Battlefield holds the pending action of the continue button.
 */
#include "game/battle_ui/HUD.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutGroup.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/LevelExtensions.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Being.h"
#include "game/battle/Battlefield.h"
#include "game/battle/Potion.h"
#include "game/battle/PotionButtonInFight.h"
#include "game/battle/PotionManager.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/battle_ui/CharacterUI.h"
#include "game/battle_ui/LevelName.h"
#include "game/battle/PauseGame.h"
#include "game/common/Colors.h"
#include "game/common/SceneHandOver.h"
#include "game/common/TextExtensions.h"
#include "game/hero/HeroServices.h"
#include "game/hero/Party.h"
#include "game/levels/Level.h"
#include "game/views/FadeInLevel.h"
#include "game/views/InstructionArrow.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"

namespace game {

namespace {

constexpr engine::Color kPill{0.07f, 0.06f, 0.06f, 0.72f};
constexpr engine::Vec2 kPillSize{236.0f, 50.0f};
constexpr float kPillIcon = 40.0f;
constexpr float kPotionScale = 0.8f;
constexpr engine::Color kPotionFace{0.33f, 0.48f, 0.66f, 1.0f};
// Distance between neighbouring potion buttons in both directions. The panel is sized from it, 2 x
// 84 = 168 wide and 4 x 84 = 336 high, which makes room for eight slots.
constexpr float kPotionStep = 84.0f;
constexpr float kPotionBottom = 56.0f;
constexpr float kPotionArrowHeight = 160.0f;
constexpr float kPotionArrowHide = 7.0f;
constexpr float kPotionArrowTextSize = 36.0f;
constexpr engine::Vec2 kContinueSize{290.0f, 92.0f};
// Offset from the bottom right corner before ContinueButton lowers it.
constexpr engine::Vec2 kContinuePosition{-175.0f, 410.0f};
// Serves both as the height of the indicator row and as the side of the icons in it.
constexpr float kIndicatorSide = 44.0f;
constexpr float kChestAbove = 2.0f;
constexpr float kStartLevelVolume = 0.35f;

// A dark rounded plate with an icon, the amount and its "+N" beside it.
engine::GameObject* ResourcePill(engine::GameObject& parent, const char* name, const char* icon,
                                 engine::Vec2 position, engine::Color color, engine::Label*& amount,
                                 engine::Label*& justCollected) {
    engine::RectTransform* rect = battleui::Rect(parent, name, kPillSize, position, battleui::kTopLeft);
    auto* plate = rect->gameObject().AddComponent<engine::Image>();
    battleui::SetTinted(*plate, "Panel/plain", kPill);
    // The plate is mere backdrop; as a raycast target it would take the pointer from whatever lies
    // behind it.
    plate->SetRaycastTarget(false);
    // Positions count from the plate's middle, so its left edge is at -118. The icon's middle
    // lands at -118 + 20 + 6 = -92, leaving a margin of 6.
    battleui::Picture(rect->gameObject(), "Icon", icon, {kPillIcon, kPillIcon},
                      {-kPillSize.x / 2.0f + kPillIcon / 2.0f + 6.0f, 0.0f});
    amount = battleui::Text(rect->gameObject(), "Amount", {120.0f, kPillSize.y}, {-6.0f, 0.0f}, 30.0f, color,
                            engine::Label::AlignH::Left);
    amount->SetBold(true);
    // The sum sits outside the plate: its middle is at 118 + 50 = 168 and it is 90 wide, so it
    // starts at 123, 5 units past the right edge.
    justCollected =
        battleui::Text(rect->gameObject(), "JustCollected", {90.0f, kPillSize.y},
                       {kPillSize.x / 2.0f + 50.0f, 0.0f}, 28.0f, color, engine::Label::AlignH::Left);
    justCollected->SetBold(true);
    return &rect->gameObject();
}

}  // namespace

// Works in steps: up to 2 unlocked give 90, 3 or 4 give 45, and 5 or more leave the button where
// it is.
float ContinueButton::OffsetFor(int potionUnlockCount) {
    if (potionUnlockCount <= 2) return 90.0f;
    if (potionUnlockCount <= 4) return 45.0f;
    return 0.0f;
}

// Moves the button relative to the position it finds, so a second run would lower it again. With 3
// potions unlocked, a button placed at 410 ends at 410 - 45 = 365.
void ContinueButton::Awake() {
    const int unlocked = HeroServices::Get().GetPotionUnlockCount();
    engine::RectTransform& rect = engine::RectTransform::Require(gameObject());
    const engine::Vec2 p = rect.anchoredPosition();
    rect.SetAnchoredPosition({p.x, p.y - OffsetFor(unlocked)});
}

// Invoke and CancelInvoke find these methods by name, so the strings must match those that
// AddGoldJustCollected and AddRubysJustCollected pass on.
HUD::HUD() {
    RegisterMethod("ResetGoldCollected", [this] { ResetGoldCollected(); });
    RegisterMethod("ResetRubyssCollected", [this] { ResetRubyssCollected(); });
}

// Sets up structure only; amounts, the level name and the visibility of most parts are settled in
// Start. HpParent and RageParent are not created here and stay null until something assigns them,
// which is why their methods check for null.
HUD* HUD::Create(engine::Canvas& screen, engine::Canvas& world) {
    engine::ConstructionScope scope;  // Awake sees the parts set below
    engine::RectTransform* root = engine::RectTransform::Create("HUD", &screen.gameObject());
    root->StretchToParent();
    engine::GameObject& o = root->gameObject();
    auto* hud = o.AddComponent<HUD>();

    hud->ResourceParent =
        ResourcePill(o, "ResourceParent", "Icon/coin", {20.0f, -100.0f}, Colors::GOLDUICOLOR.ToColor(),
                     hud->goldLabel, hud->goldJustCollectedLabel);
    hud->RubiesParent =
        ResourcePill(o, "RubiesParent", "Icon/ruby", {20.0f, -156.0f}, Colors::RUBYUICOLOR.ToColor(),
                     hud->rubiessLabel, hud->rubiessJustCollectedLabel);

    engine::RectTransform* indicators = battleui::Rect(o, "BattleHudIndicators", {400.0f, kIndicatorSide},
                                                       {24.0f, -214.0f}, battleui::kTopLeft);
    auto* row = indicators->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(6.0f);
    // The row only spaces its icons; with child control off they keep the size RebuildIndicators
    // gives them.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    hud->battleHudIndicatorParent = &indicators->gameObject();

    hud->levelName = LevelName::Create(o, {0.0f, -118.0f});
    hud->hudMessageLabel = HudMessageLabel::Create(o, {0.0f, 170.0f});

    // The potion buttons (the potion manager's) in two columns at the bottom left.
    engine::GameObject& potions = battleui::Rect(o, "PotionParent", {2 * kPotionStep, 4 * kPotionStep},
                                                 {20.0f, kPotionBottom}, battleui::kBottomLeft)
                                      ->gameObject();
    // AdoptPotionButtons hangs the buttons under PotionParent, so the pointer has to be set before
    // the call.
    hud->PotionParent = &potions;
    hud->AdoptPotionButtons();

    // The continue button, at the right; it sits lower with fewer potion slots unlocked.
    engine::Button* interact = UiStyle::TextButton(o, "InteractButtonHUD", "", kContinueSize, {0.0f, 0.0f},
                                                   UiStyle::ButtonKind::Accept);
    engine::RectTransform& interactRect = *interact->GetComponent<engine::RectTransform>();
    interactRect.SetAnchors(battleui::kBottomRight, battleui::kBottomRight);
    // Has to come before ContinueButton is added below, because its Awake subtracts from this
    // position.
    interactRect.SetAnchoredPosition(kContinuePosition);
    hud->InteractText = UiStyle::ButtonLabel(*interact);
    hud->InteractText->SetText(battleui::Tr("Fight.Continue"));
    hud->InteractText->SetFontSize(36.0f);
    hud->InteractText->SetBold(true);
    hud->InteractArrow = battleui::Picture(interact->gameObject(), "InteractArrow", "Glyph/arrowright",
                                           {44.0f, 44.0f}, {kContinueSize.x / 2.0f - 34.0f, 0.0f});
    // The arrow takes the strip from 12 to 56 units inside the button's right edge; pulling the
    // label in by the same 56 keeps the text clear of it.
    hud->InteractText->rectTransform().SetOffsetMax({-56.0f, 0.0f});
    interact->gameObject().AddComponent<ContinueButton>();
    battleui::KeyCap(*interact, "Space");
    hud->InteractButtonHUD = &interact->gameObject();
    // The listeners hold a Ref instead of the bare pointer. The chest button hangs under the world
    // canvas, outside the HUD's own object, so a click cannot take for granted that the HUD still
    // exists; when Get returns null the click does nothing.
    engine::Ref<HUD> self(hud);
    interact->onClick.AddListener([self] {
        if (HUD* h = self.Get()) h->PressInteractButton();
    });

    // The chest button floats in the world over the secret chest.
    engine::GameObject& chest =
        battleui::Rect(world.gameObject(), "ChestButton", {150.0f, 110.0f})->gameObject();
    auto* chestFace = chest.AddComponent<engine::Image>();
    battleui::SetTinted(*chestFace, UiStyle::kButtonSprite, Colors::GOLDUICOLOR.ToColor());
    auto* chestButton = chest.AddComponent<engine::Button>();
    chestButton->SetTargetGraphic(chestFace);
    battleui::Picture(chest, "ChestIcon", "Icon/chest", {86.0f, 86.0f});
    battleui::KeyCap(*chestButton, "C");
    // OpenActiveChestEvent is looked up at the click, so the fight may connect it after the HUD is
    // built. With nothing connected the click just puts the button away.
    chestButton->onClick.AddListener([self] {
        HUD* h = self.Get();
        if (!h) return;
        if (h->OpenActiveChestEvent) {
            h->OpenActiveChestEvent();
        } else {
            h->HideChestButton();
        }
    });
    hud->ChestButton = &chest;

    // The PvP scoreboard's place at the top right; its rows come with the league race.
    engine::RectTransform* board =
        battleui::Rect(o, "PvPScoreBoard", {280.0f, 320.0f}, {-20.0f, -80.0f}, battleui::kTopRight);
    auto* boardPlate = board->gameObject().AddComponent<engine::Image>();
    battleui::SetTinted(*boardPlate, "Panel/plain", kPill);
    boardPlate->SetRaycastTarget(false);
    hud->pvpScoreBoard = &board->gameObject();

    // The player's pause: a button in the corner and a screen over everything.
    engine::RectTransform* pauseRect =
        battleui::Rect(o, "PauseButton", {56.0f, 56.0f}, {16.0f, -16.0f}, battleui::kTopLeft);
    auto* pauseFace = pauseRect->gameObject().AddComponent<engine::Image>();
    battleui::SetTinted(*pauseFace, UiStyle::kButtonSprite, {0.16f, 0.14f, 0.14f, 0.9f});
    auto* pause = pauseRect->gameObject().AddComponent<engine::Button>();
    pause->SetTargetGraphic(pauseFace);
    // Two plain panels form the pause sign: 9 wide and centred at -7 and 7, they leave a gap of 5
    // between them.
    battleui::Picture(pause->gameObject(), "BarLeft", "Panel/plain", {9.0f, 26.0f}, {-7.0f, 0.0f});
    battleui::Picture(pause->gameObject(), "BarRight", "Panel/plain", {9.0f, 26.0f}, {7.0f, 0.0f});
    pause->onClick.AddListener([self] {
        if (HUD* h = self.Get()) h->TogglePlayerPause();
    });
    hud->pauseButton = pause;
    battleui::KeyCap(pause->gameObject(), "Esc", {40.0f, -30.0f});

    engine::RectTransform* pauseScreen = UiStyle::Fill(o, "PauseScreen");
    // Drawn by its own order: a pause during the scene's fade-in would otherwise sit under the black.
    auto* pauseCanvas = pauseScreen->gameObject().AddComponent<engine::Canvas>();
    pauseCanvas->SetOverrideSorting(true);
    pauseCanvas->SetSortingOrder(kPauseSortingOrder);
    UiStyle::Backdrop(pauseScreen->gameObject());
    engine::GameObject& panel =
        UiStyle::Panel(pauseScreen->gameObject(), "Panel", {520.0f, 300.0f})->gameObject();
    UiStyle::Title(panel, "Title", battleui::Tr("Fight.Paused"), {0.0f, 70.0f}, {460.0f, 60.0f});
    engine::Button* resume =
        UiStyle::TextButton(panel, "ResumeButton", battleui::Tr("Fight.Resume"), {300.0f, 86.0f},
                            {0.0f, -60.0f}, UiStyle::ButtonKind::Accept);
    resume->onClick.AddListener([self] {
        if (HUD* h = self.Get()) h->TogglePlayerPause();
    });
    battleui::KeyCap(*resume, "Esc");
    // Starts hidden. TogglePlayerPause shows and hides it for the corner button, the resume button
    // and Escape alike.
    pauseScreen->gameObject().SetActive(false);
    hud->pauseScreen = &pauseScreen->gameObject();

    hud->hudInstructionArrow = InstructionArrow::Create(screen, true);
    return hud;
}

// Copes with a missing hero or controller: the gold then reads as 0 and the level name is left
// alone.
void HUD::Start() {
    // What the hero has gathered so far (0 at a fight's start, more when gold came before the HUD).
    const BattleCharacter* fighter = BattleCharacter::Hero();
    SetGoldLabel(fighter != nullptr ? fighter->battleGold : 0);
    // A fade that was already assigned is kept; the scene is searched only when there is none.
    if (!fadeInLevel) fadeInLevel = engine::FindFirstObjectOfType<FadeInLevel>();
    Battlefield* controller = Battlefield::Instance();
    Level* level = controller ? controller->ActiveLevel.Get() : nullptr;
    if (level) levelName->ShowName(static_cast<int>(level->locationdID), true);
    HideChestButton();
    HideInteractButton();
    ResetGoldCollected();
    ResetRubyssCollected();
    // With no active level, the id in SceneHandOver decides whether this counts as a league level.
    const LocationID location = level ? level->locationdID : static_cast<LocationID>(SceneHandOver::Level);
    // The scoreboard belongs to league levels: it stays up there (the race fills its rows) and
    // goes away everywhere else.
    onPvPLevel_ = ExtensionMethods::IsOfLevelType(location, LevelType::PvP);
    if (pvpScoreBoard && !onPvPLevel_) pvpScoreBoard->SetActive(false);
    // The ruby plate stays away until AddRubysJustCollected brings it up with the first rubies.
    RubiesParent->SetActive(false);
    HideHudHP();
    // The arrow points at the first adopted button. Calling front() on an empty list is undefined,
    // hence the check; without a button the arrow is not set up.
    PotionButtonInFight* firstPotion = potionButtons.empty() ? nullptr : potionButtons.front().Get();
    if (hudInstructionArrow && firstPotion) {
        // ShowPotionTutorial is handed over as a condition and not as a value, since its answer
        // can change during the fight.
        hudInstructionArrow->TryInitArrow(
            battleui::Tr("Fight.PotionUnlocked"), &firstPotion->transform(),
            static_cast<int>(kPotionArrowHeight), [this] { return ShowPotionTutorial(); }, kPotionArrowHide,
            false, {0.0f, 0.0f}, kPotionArrowTextSize, false, 0.0f, false);
    }
    goldJustCollectedLabel->SetText("");
    rubiessJustCollectedLabel->SetText("");
}

// Escape is handled first, so Space or C pressed in the very frame that pauses the fight is
// already ignored.
void HUD::Update() {
    // A view over the fight (the fight-done view) takes Escape itself; a pause under it would only
    // freeze what it shows.
    const auto* views = ViewManagerWorld::Instance();
    const bool viewOpen = views != nullptr && views->AnyViewActive();
    // While paused, Escape works even with a view open; otherwise a view that opened during the
    // pause would keep the key from resuming the fight.
    if (engine::Input::GetKeyDown(engine::Key::Escape) && (!viewOpen || IsPlayerPaused())) TogglePlayerPause();
    if (engine::Input::GetKeyDown(engine::Key::Space) && !IsPlayerPaused() && IsInteractButtonShown()) {
        PressInteractButton();
    }
    if (engine::Input::GetKeyDown(engine::Key::C) && !IsPlayerPaused() && ChestButton &&
        ChestButton->activeInHierarchy()) {
        // Goes through the button's own onClick, so the key and the mouse share one path.
        if (auto* chest = ChestButton->GetComponent<engine::Button>()) chest->onClick.Invoke();
    }
}

void HUD::SetGoldLabel(int battleGold) {
    ExtensionMethods::SetTranslatedText(*goldLabel, ExtensionMethods::ToCurrencyString(battleGold));
}

void HUD::SetRubyLabel(int battleRuby) {
    ExtensionMethods::SetTranslatedText(*rubiessLabel, ExtensionMethods::ToCurrencyString(battleRuby));
}

// Adds to a running sum: 5 gold and then 7 before the reset show +5 and then +12. Zero returns
// early, so it neither shows a "+0" nor prolongs a sum already on screen.
void HUD::AddGoldJustCollected(int value) {
    if (value == 0) return;
    goldJustCollected += value;
    RunJustCollectedLabel(*goldJustCollectedLabel, goldJustCollected, "ResetGoldCollected");
}

// Also brings up the plate that Start hid. The later reset clears only the sum, so the plate stays
// with its total.
void HUD::AddRubysJustCollected(int value) {
    if (value == 0) return;
    RubiesParent->SetActive(true);
    rubysJustCollected += value;
    RunJustCollectedLabel(*rubiessJustCollectedLabel, rubysJustCollected, "ResetRubyssCollected");
}

// Restarts the label's whole cycle for each new amount. The fade waits 2 seconds and lasts 1, so
// it ends at 3 seconds, just when the reset empties the text and zeroes the sum.
void HUD::RunJustCollectedLabel(engine::Label& label, int sum, const char* resetMethod) {
    // A fade left over from the last amount would go on lowering the alpha that the next line
    // restores.
    engine::Tween::KillAll(label);
    label.SetColor(label.color().WithAlpha(1.0f));
    // The pending reset of the previous amount would wipe the sum too early. With amounts at 0 and
    // 2 seconds, the reset moves from second 3 to second 5.
    CancelInvoke(resetMethod);
    ExtensionMethods::SetTranslatedText(label, "+" + std::to_string(sum));
    Invoke(resetMethod, kJustCollectedReset);
    engine::Tween::Fade(label, 0.0f, kJustCollectedFade).SetDelay(kJustCollectedFadeDelay);
}

// Clears the sum together with the text, so the next amount counts from nothing. The label may
// stay faded out here; RunJustCollectedLabel restores its alpha.
void HUD::ResetGoldCollected() {
    goldJustCollected = 0;
    goldJustCollectedLabel->SetText("");
}

void HUD::ResetRubyssCollected() {
    rubysJustCollected = 0;
    rubiessJustCollectedLabel->SetText("");
}

// Only x and y follow the target and z is set to 0: a chest at (3, 1, 5) puts the button at (3, 3,
// 0).
void HUD::ShowChestButton(engine::Vec3 worldPosition) {
    ChestButton->transform().SetPosition({worldPosition.x, worldPosition.y + kChestAbove, 0.0f});
    ShowChestButton();
}

void HUD::ShowChestButton() {
    ChestButton->SetActive(true);
}
void HUD::HideChestButton() {
    ChestButton->SetActive(false);
}

// Stores the action in Battlefield, replacing an earlier one, for PressInteractButton to take.
// Without a controller the button still shows, but the action is dropped.
void HUD::ShowInteractButton(std::function<void()> onPress) {
    if (Battlefield* controller = Battlefield::Instance())
        controller->InteractButtonAction = std::move(onPress);
    ShowContinueButton();
}

void HUD::ShowContinueButton() {
    InteractButtonHUD->SetActive(true);
}
void HUD::HideInteractButton() {
    InteractButtonHUD->SetActive(false);
}
void HUD::ShowPotions() {
    PotionParent->SetActive(true);
}
void HUD::HidePotions() {
    PotionParent->SetActive(false);
}
void HUD::ShowResources() {
    ResourceParent->SetActive(true);
}
void HUD::HideResources() {
    ResourceParent->SetActive(false);
}
void HUD::HideRage() {
    if (RageParent) RageParent->SetActive(false);
}

// Values are filled in before the panel appears. If the character UI or the hero is missing, the
// panel shows with whatever it last held.
void HUD::ShowHudHP() {
    CharacterUI* ui = CharacterUI::Instance();
    Being* hero = battleui::Hero();
    if (ui && hero) {
        ui->UpdateHudSlider(static_cast<float>(hero->hp), static_cast<float>(hero->GetMaxHP()));
        ui->SetArmorLabelHudHpBar(hero->Armor, hero->GetMaxArmor());
    }
    if (HpParent) HpParent->SetActive(true);
}

void HUD::HideHudHP() {
    if (HpParent) HpParent->SetActive(false);
}

// Calling an empty std::function would throw, and the action is empty until the league race
// connects it.
void HUD::InitScoreBoard() {
    // The race shows the board when it releases the hero.
    if (!InitScoreBoardAction) return;
    InitScoreBoardAction();
}

void HUD::AddBattleHudIndicator(BuffType type) {
    battleHudIndicators.emplace_back(type);
    RebuildIndicators();
}

// Removes only the first entry of the type, so a buff added twice keeps one icon. A type that is
// not listed leaves the list as it was.
void HUD::RemoveBattleHudIndicator(BuffType type) {
    for (auto it = battleHudIndicators.begin(); it != battleHudIndicators.end(); ++it) {
        if (it->Type == type) {
            // Erasing invalidates the iterator, so the loop has to end here.
            battleHudIndicators.erase(it);
            break;
        }
    }
    RebuildIndicators();
}

// Empties the row and draws it afresh from battleHudIndicators, one icon per entry. Callers change
// the list first and then call this.
void HUD::RebuildIndicators() {
    // Taken as a copy, because SetParent below changes the parent's children while the loop runs.
    std::vector<engine::GameObject*> old = battleHudIndicatorParent->transform().children();
    for (engine::GameObject* child : old) {
        // Out of the row at once; destroyed at the end of the frame.
        child->SetActive(false);
        child->transform().SetParent(nullptr);
        engine::GameObject::Destroy(child);
    }
    for (size_t i = 0; i < battleHudIndicators.size(); ++i) {
        engine::Image* icon = battleui::Picture(*battleHudIndicatorParent, "BattleHudIndicator",
                                                "LevelUpIcon_AngelOfDeath", {kIndicatorSide, kIndicatorSide});
        icon->SetPreserveAspect(true);
    }
}

void HUD::AddHudMessage(HudMessage message) {
    hudMessageLabel->AddMessage(std::move(message));
}

void HUD::ShowIAPStore() {
    if (ViewManagerWorld* views = ViewManagerWorld::Instance()) views->OpenView(ViewType::IAP);
}

// Takes the party out of its PvP fight before the load of the world scene begins.
void HUD::PressOkErrorScreen() {
    Party::Instance().IsInPvPFight = false;
    HeroServices::Get().LoadWorldScene(true);
}

// True while the party has no record of a tried potion and at least one adopted button holds one.
// The buttons are held by Ref, so one that no longer exists is passed over.
bool HUD::ShowPotionTutorial() const {
    if (Party::Instance().HasChoice(InGameChoices::HasTriedPotion)) return false;
    for (const auto& button : potionButtons) {
        if (button && button->HasPotion()) return true;
    }
    return false;
}

// A full potion sits on a mid-blue face, so its light label reads; its key gets a dark cap.
void HUD::DressPotionButton(PotionButtonInFight& button) {
    const std::string plainFull = button.fullBackgroundSprite;
    // The tinted sprite replaces the button's own, so whatever reads fullBackgroundSprite later
    // gets the blue face too.
    button.fullBackgroundSprite = battleui::TintedSprite(plainFull, kPotionFace);
    // HasPotion is asked first, since the potion is only followed when there is one. A used potion
    // keeps its present background; an empty slot counts as not used and gets the new face.
    const bool used = button.HasPotion() && button.potionSlot->potion->HasBeenUsed;
    if (button.background && !used) button.background->SetSprite(button.fullBackgroundSprite);
    engine::Transform* key = button.transform().Find("Key");
    // Without a key there is nothing to back, and an existing KeyCap means the button has its cap
    // already.
    if (!key || button.transform().Find("KeyCap")) return;
    const engine::Vec2 at = engine::RectTransform::Require(key->gameObject()).anchoredPosition();
    engine::Image* cap = battleui::Picture(button.gameObject(), "KeyCap", "Panel/dark", {30.0f, 30.0f}, at,
                                           {1.0f, 1.0f, 1.0f, 0.9f});
    // Added last, the cap would cover the key. Taking over the key's index puts it just before the
    // key, which is then drawn on top.
    cap->transform().SetSiblingIndex(key->GetSiblingIndex());
}

// PotionManager must exist by now, or the panel stays empty and Start has no button for its arrow.
// An empty entry is skipped but still uses up its index, so its place in the grid stays free.
void HUD::AdoptPotionButtons() {
    PotionManager* manager = PotionManager::Instance();
    if (!manager) return;
    for (size_t i = 0; i < manager->potionButtons.size(); ++i) {
        PotionButtonInFight* button = manager->potionButtons[i].Get();
        if (!button) continue;
        // Bottom-up, left column first: the first potions sit nearest the corner.
        const float x = kPotionStep / 2.0f + static_cast<float>(i / 4) * kPotionStep;
        // Four buttons make a column: index 0 lands at (42, 42), index 3 at (42, 294), and index 4
        // opens the second column at (126, 42).
        const float y = kPotionStep / 2.0f + static_cast<float>(i % 4) * kPotionStep;
        button->transform().SetParent(&PotionParent->transform(), false);
        engine::RectTransform& rect = engine::RectTransform::Require(button->gameObject());
        // The button arrives with the layout of its former place, so anchors, pivot, position and
        // scale are all set anew for the panel.
        rect.SetAnchors(battleui::kBottomLeft, battleui::kBottomLeft);
        rect.SetPivot(battleui::kCenter);
        rect.SetAnchoredPosition({x, y});
        button->transform().SetLocalScale({kPotionScale, kPotionScale, 1.0f});
        DressPotionButton(*button);
        potionButtons.emplace_back(button);
    }
}

// Asks PauseGame about the Player owner alone, so a pause held by another owner is neither
// mistaken for this one nor lifted by it.
void HUD::TogglePlayerPause() {
    if (PauseGame::IsPausedBy(PauseOwner::Player)) {
        PauseGame::UnPause(PauseOwner::Player);
        pauseScreen->SetActive(false);
    } else {
        PauseGame::Pause(PauseOwner::Player);
        pauseScreen->SetActive(true);
        pauseScreen->transform().SetAsLastSibling();
    }
}

bool HUD::IsPlayerPaused() const {
    return PauseGame::IsPausedBy(PauseOwner::Player);
}

// activeInHierarchy is also false when a parent is hidden, so Space cannot press a button that is
// out of sight.
bool HUD::IsInteractButtonShown() const {
    return InteractButtonHUD && InteractButtonHUD->activeInHierarchy();
}

// Both the click and the Space key end here. A connected handler takes over the whole press, and
// the stored action, the sound and the hiding below are then left out.
void HUD::PressInteractButton() {
    if (OnPressInteractButton) {
        OnPressInteractButton();
        return;
    }
    // Without the fight's own handler: the pending interact action, the start sound, hidden.
    if (Battlefield* controller = Battlefield::Instance()) {
        // The action is taken out and its slot cleared before the call, so it runs once and may
        // itself store a follow-up without losing it. A moved-from std::function has unspecified
        // content, hence the explicit nullptr.
        if (auto action = std::move(controller->InteractButtonAction)) {
            controller->InteractButtonAction = nullptr;
            action();
        }
    }
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayAudio(AudioClipID::StartLevel, kStartLevelVolume);
    HideInteractButton();
}

}  // namespace game
