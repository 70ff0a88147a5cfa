/*
 * Builds the hero's battle interface and runs its level-up panel and rage bar. Create lays out the
 * widgets with the panel hidden; AttachToHero and SetHero then bring in the hero, and the methods
 * that read him check for null. An offer comes in through ShowLevelUpUI, waits in levelUps or
 * becomes activeLevelup, and is drawn by ShowUI. A pick runs through GiveSkill to StartGameAgain,
 * and Hide then puts up the next waiting offer or closes the panel. The fight stays paused for as
 * long as that chain goes on. The rage slider is moved by coroutines that read shared target
 * fields each frame.
 */
#include "game/battle_ui/CharacterUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/Being.h"
#include "game/battle/PotionButtonInFight.h"
#include "game/battle/PotionManager.h"
#include "game/battle_ui/BattleSkillDisplayUI.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/battle_ui/DistanceBar.h"
#include "game/battle_ui/HUD.h"
#include "game/battle_ui/LegendHandler.h"
#include "game/battle_ui/LevelUpButton.h"
#include "game/battle_ui/LevelUpHero.h"
#include "game/battle/PauseGame.h"
#include "game/battle_ui/ToggleButtons.h"
#include "game/battle_ui/TutorialManager.h"
#include "game/common/Colors.h"
#include "game/common/LocalizationManager.h"
#include "game/common/RemoteConfigValues.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Character.h"
#include "game/hero/DisplayCharacterStats.h"
#include "game/hero/Party.h"
#include "game/skills/BattleLevelUp.h"
#include "game/skills/Skill.h"
#include "game/views/InstructionArrow.h"
#include "game/views/UiStyle.h"

namespace game {

namespace {

constexpr float kRageBarWidth = 925.0f;
constexpr float kRageBarHeight = 34.0f;
constexpr float kRageParentScale = 0.8f;
constexpr engine::Color kHeroFill{0.2f, 0.72f, 0.3f, 1.0f};
constexpr engine::Color kTrack{0.08f, 0.06f, 0.07f, 0.9f};
constexpr engine::Color kPanelDim{0.0f, 0.0f, 0.0f, 0.62f};
constexpr engine::Color kNoteColor = Colors::GOLDUICOLOR.ToColor();
constexpr engine::Color kStatName{0.85f, 0.82f, 0.75f, 1.0f};
// The reroll and English buttons use this offset too, so they stand under the outer cards at -370
// and 370.
constexpr float kCardSpread = 370.0f;
constexpr float kCardsY = 10.0f;
constexpr float kButtonsY = -252.0f;
// Each key constant and the name on its key cap are separate values and have to be changed
// together.
constexpr engine::Key kRerollKey = engine::Key::X;
constexpr const char* kRerollKeyName = "X";
constexpr engine::Key kEnglishKey = engine::Key::L;
constexpr const char* kEnglishKeyName = "L";
constexpr engine::Key kLegendKey = engine::Key::K;

engine::GameObject& Page(engine::GameObject& parent, const char* name) {
    engine::RectTransform* page = engine::RectTransform::Create(name, &parent);
    page->StretchToParent();
    return page->gameObject();
}

// The tabs differ in x alone; the Tab key cap in Create repeats their height of 318 and has to
// move with them.
engine::Button* Tab(engine::GameObject& parent, const char* name, const char* key, float x) {
    engine::Button* tab = UiStyle::TextButton(parent, name, battleui::Tr(key), {210.0f, 56.0f}, {x, 318.0f},
                                              UiStyle::ButtonKind::Neutral);
    UiStyle::ButtonLabel(*tab)->SetFontSize(28.0f);
    return tab;
}

// The negated comparison sends a NaN max to the full bar as well as zero and negative ones.
// UpdateSlider relies on that 1.0 to stop at the end of the bar instead of wrapping.
float RageFraction(float value, float max) {
    // The top levels need no more rage: their bar stays full.
    if (!(max > 0.0f)) return 1.0f;
    return battleui::BarFraction(value, max);
}

}  // namespace

// ---- rage fire ----

void RageFire::Apply(const Settings& s) {
    // Kept because Update reads the scale and the speed every frame, while the colours are written
    // here alone.
    settings = s;
    const engine::Color color = s.color.ToColor();
    if (flame) flame->SetColor(color);
    // The glow takes 45 percent of the flame's alpha, so an alpha of 0.8 gives it 0.36.
    if (glow) glow->SetColor(color.WithAlpha(color.a * 0.45f));
}

void RageFire::Update() {
    // Unscaled time keeps the flame flickering while the game's time scale is zero.
    phase_ += engine::Time::unscaledDeltaTime() * settings.simulationSpeed * 9.0f;
    // The two waves together stay within 0.18 of 1. With a scale of 10 the side runs between about
    // 13.1 and 18.9.
    const float flicker = 1.0f + 0.12f * std::sin(phase_) + 0.06f * std::sin(phase_ * 2.7f);
    const float side = settings.scale * 1.6f * flicker;
    // These sizes replace the ones given to the pictures in Create, so the settings' scale is what
    // decides how big the fire looks.
    if (flame) flame->rectTransform().SetSizeDelta({side, side * 1.25f});
    if (glow) glow->rectTransform().SetSizeDelta({side * 2.2f, side * 2.2f});
}

// ---- the hero's interface ----

CharacterUI* CharacterUI::Instance() {
    // The scene is searched only while the cached reference gives null. A failed search stores
    // null, so the next call looks again.
    static engine::Ref<CharacterUI> cache;
    if (CharacterUI* cached = cache.Get()) return cached;
    CharacterUI* found = engine::FindFirstObjectOfType<CharacterUI>();
    cache = found;
    return found;
}

CharacterUI::CharacterUI() {
    // The name must match the string that Start passes to InvokeRepeating.
    RegisterMethod("UpdateStats", [this] { UpdateStats(); });
}

// Defined here, where LevelUpHero is a complete type, which a unique_ptr needs to delete what it
// owns.
CharacterUI::~CharacterUI() = default;

// Puts the panel and the HP copy under the panel canvas but the rage bar under the HUD, and hands
// the HUD its RageParent and HpParent. The other methods use many of these widgets without a null
// check, so this has to come first.
CharacterUI* CharacterUI::Create(engine::GameObject& panelCanvas, HUD& hud) {
    engine::ConstructionScope scope;  // Awake sees the parts set below
    engine::RectTransform* root = engine::RectTransform::Create("CharacterUI", &panelCanvas);
    root->StretchToParent();
    auto* ui = root->gameObject().AddComponent<CharacterUI>();
    // The buttons below are children of the interface's object and die with it.
    auto call = [ui](void (CharacterUI::*method)()) { return [ui, method] { (ui->*method)(); }; };

    // ---- the rage bar, in the HUD ----
    engine::RectTransform* rage =
        battleui::Rect(hud.gameObject(), "RageParent", {kRageBarWidth + 120.0f, 60.0f}, {0.0f, 26.0f},
                       battleui::kBottom, battleui::kBottom);
    // The scale applies to the whole group: the 925 wide bar takes up 740 units.
    rage->transform().SetLocalScale({kRageParentScale, kRageParentScale, 1.0f});
    hud.RageParent = &rage->gameObject();
    ui->rageXpSlider = battleui::Bar(rage->gameObject(), "RageXpSlider", {kRageBarWidth, kRageBarHeight},
                                     {30.0f, 0.0f}, engine::Color::White(), kTrack);
    // UpdateSlider tints this image while the bar moves and sets it back to white, the same colour
    // it starts with here.
    ui->fill = ui->rageXpSlider->fillRect()->GetComponent<engine::Image>();
    ui->fill->SetSprite("RageBarFill");
    ui->rageXpSlider->SetValueWithoutNotify(0.0f);
    engine::RectTransform* fire =
        battleui::Rect(ui->rageXpSlider->gameObject(), "RageSliderFX", {1.0f, 1.0f});
    ui->RageSliderFX = fire->gameObject().AddComponent<RageFire>();
    ui->RageSliderFX->glow = battleui::Picture(fire->gameObject(), "Glow", "Shape/Glow", {80.0f, 80.0f});
    ui->RageSliderFX->flame =
        battleui::Picture(fire->gameObject(), "Flame", "Glyph/flame", {50.0f, 60.0f}, {0.0f, 10.0f});
    // Has to follow the two pictures above, because Apply colours just the parts that are already
    // set.
    ui->RageSliderFX->Apply(RageFire::kSmall);
    ui->CurrentXP = battleui::Text(ui->rageXpSlider->gameObject(), "CurrentXP", {300.0f, kRageBarHeight}, {},
                                   28.0f, engine::Color::White());
    ui->CurrentXP->SetBold(true);
    // The bar is centred at 30, so its left end lies at -432.5. The badge centre falls at -462.5,
    // and its radius of 35 overlaps the bar by 5.
    engine::Image* badge =
        battleui::Picture(rage->gameObject(), "RageLevelBadge", "Shape/Circle", {70.0f, 70.0f},
                          {30.0f - kRageBarWidth / 2.0f - 30.0f, 0.0f}, Colors::RAGECOLORRGB.ToColor());
    // The dark disc is 12 units smaller across than the badge, which leaves a rage-coloured ring 6
    // units wide.
    battleui::Picture(badge->gameObject(), "Inner", "Shape/Circle", {58.0f, 58.0f}, {}, kTrack);
    ui->RageLevel =
        battleui::Text(badge->gameObject(), "RageLevel", {70.0f, 70.0f}, {}, 34.0f, engine::Color::White());
    ui->RageLevel->SetBold(true);

    // ---- the HUD's copy of the HP bar, shown over the panel ----
    engine::RectTransform* hp =
        battleui::Rect(panelCanvas, "HpParent", {560.0f, 40.0f}, {0.0f, -100.0f}, battleui::kTop);
    hud.HpParent = &hp->gameObject();
    ui->hudslider =
        battleui::Bar(hp->gameObject(), "HudSlider", {460.0f, 34.0f}, {-40.0f, 0.0f}, kHeroFill, kTrack);
    ui->hudpercentage_txt = battleui::Text(ui->hudslider->gameObject(), "HudPercentage", {460.0f, 34.0f}, {},
                                           26.0f, engine::Color::White());
    ui->hudpercentage_txt->SetBold(true);
    engine::Image* hudArmor = battleui::Picture(hp->gameObject(), "ArmorObjectHudBar", "Icon/shield",
                                                {46.0f, 46.0f}, {230.0f, 0.0f});
    ui->ArmorObjectHudBar = &hudArmor->gameObject();
    ui->ArmorLabelHudBar = battleui::Text(hudArmor->gameObject(), "ArmorLabelHudBar", {46.0f, 46.0f}, {},
                                          22.0f, engine::Color::White());
    ui->ArmorLabelHudBar->SetBold(true);
    // Stays hidden until SetArmorLabelHudHpBar is given an armor above zero.
    ui->ArmorObjectHudBar->SetActive(false);

    // ---- the level-up panel ----
    engine::GameObject& panel = Page(root->gameObject(), "LevelUpUI");
    ui->LevelUpUI = &panel;
    engine::RectTransform* backdrop = engine::RectTransform::Create("Backdrop", &panel);
    backdrop->StretchToParent();
    backdrop->gameObject().AddComponent<engine::Image>()->SetColor(kPanelDim);

    engine::GameObject& skills = Page(panel, "SkillsUI");
    engine::GameObject& potions = Page(panel, "PotionsUI");
    engine::GameObject& stats = Page(panel, "StatsUI");
    ui->SkillUIParent = &skills;

    auto* tabs = panel.AddComponent<ToggleButtons>();
    tabs->LevelUpUI = &panel;
    tabs->SkillsUI = &skills;
    tabs->PotionsUI = &potions;
    tabs->StatsUI = &stats;
    // The handlers hold a plain pointer to the ToggleButtons component. It sits on the panel that
    // is also the parent of the tab buttons, so they share one lifetime.
    auto onTab = [tabs](void (ToggleButtons::*method)()) { return [tabs, method] { (tabs->*method)(); }; };
    engine::Button* skillsTab = Tab(panel, "SkillsButton", "Fight.Tab.Skills", -230.0f);
    engine::Button* potionsTab = Tab(panel, "PotionButton", "Fight.Tab.Potions", 0.0f);
    engine::Button* statsTab = Tab(panel, "StatsButton", "Fight.Tab.Stats", 230.0f);
    skillsTab->onClick.AddListener(onTab(&ToggleButtons::OnPressSkills));
    potionsTab->onClick.AddListener(onTab(&ToggleButtons::OnPressPotions));
    statsTab->onClick.AddListener(onTab(&ToggleButtons::OnPressStats));
    battleui::KeyCap(panel, "Tab", {-375.0f, 318.0f});
    tabs->SkillsButton = &skillsTab->gameObject();
    tabs->PotionButton = &potionsTab->gameObject();
    tabs->StatsButton = &statsTab->gameObject();
    // Kept so that Update can turn the page on the Tab key and ShowUI can return to the skills
    // page.
    ui->tabs = tabs;

    // Skills page: the note, the three cards, reroll, legend and the English toggle.
    engine::GameObject& note =
        battleui::Rect(skills, "SkillInUse", {700.0f, 44.0f}, {0.0f, 232.0f})->gameObject();
    // ShowUI finds the note as this icon's parent and switches it on or off, so the icon must stay
    // a direct child of it.
    ui->skillInUseDuringLevelUp = battleui::Picture(note, "Icon", "", {40.0f, 40.0f}, {-200.0f, 0.0f});
    ui->skillInUseDuringLevelUpText =
        battleui::Text(note, "Text", {380.0f, 44.0f}, {10.0f, 0.0f}, 28.0f, kNoteColor);
    ui->skillInUseDuringLevelUpText->SetBold(true);

    // The last argument counts from 1, while Card, GiveSkill and picked_ count the same cards from
    // 0.
    ui->LevelUpButton1 = LevelUpButton::Create(skills, {-kCardSpread, kCardsY}, 1);
    ui->LevelUpButton2 = LevelUpButton::Create(skills, {0.0f, kCardsY}, 2);
    ui->LevelUpButton3 = LevelUpButton::Create(skills, {kCardSpread, kCardsY}, 3);
    ui->LevelUpButton1->button->onClick.AddListener(call(&CharacterUI::OnPressSkillButton1));
    ui->LevelUpButton2->button->onClick.AddListener(call(&CharacterUI::OnPressSkillButton2));
    ui->LevelUpButton3->button->onClick.AddListener(call(&CharacterUI::OnPressSkillButton3));
    // Fully transparent, so it draws nothing, but Start and Hide write to it without a null check.
    ui->LevelUpText =
        battleui::Text(skills, "LevelUpText", {10.0f, 10.0f}, {}, 10.0f, engine::Color::Clear());

    // This wrapper is what RefreshRerollButton hides, by way of the button's parent. Anything else
    // put in it would vanish along with the button.
    engine::GameObject& reroll =
        battleui::Rect(skills, "ReRoll", {270.0f, 70.0f}, {-kCardSpread, kButtonsY})->gameObject();
    ui->ReRollButton =
        UiStyle::TextButton(reroll, "ReRollButton", "", {270.0f, 70.0f}, {}, UiStyle::ButtonKind::Accept);
    ui->ReRollText = UiStyle::ButtonLabel(*ui->ReRollButton);
    ui->ReRollText->SetFontSize(28.0f);
    ui->ReRollButton->onClick.AddListener(call(&CharacterUI::OnPressReRoll));
    battleui::KeyCap(*ui->ReRollButton, kRerollKeyName);

    // The label is empty here; ShowUI fills it in when the button is offered for the player's
    // language.
    engine::Button* english = UiStyle::TextButton(skills, "ToggleForcedEnglishButton", "", {270.0f, 70.0f},
                                                  {kCardSpread, kButtonsY}, UiStyle::ButtonKind::Neutral);
    ui->ToggleForcedEnglishButtonLabel = UiStyle::ButtonLabel(*english);
    ui->ToggleForcedEnglishButtonLabel->SetFontSize(28.0f);
    english->onClick.AddListener(call(&CharacterUI::OnPressForceEnglishDescription));
    battleui::KeyCap(*english, kEnglishKeyName);
    ui->ToggleForcedEnglishButton = &english->gameObject();

    ui->legends = LegendHandler::Create(skills, {0.0f, kButtonsY}, {0.0f, kCardsY + 20.0f});

    // Potions page: the potions held, as the HUD's buttons show them.
    battleui::Text(potions, "Title", {800.0f, 50.0f}, {0.0f, 200.0f}, 36.0f, UiStyle::kTitleColor)
        ->SetText(battleui::Tr("Fight.Tab.Potions"));
    // Five slots of 140 with gaps of 20 take 780 of the 900 units; a sixth would need 940.
    engine::RectTransform* potionRow = battleui::Rect(potions, "PotionRow", {900.0f, 160.0f}, {0.0f, 40.0f});
    auto* rowLayout = potionRow->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    rowLayout->SetSpacing(20.0f);
    rowLayout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    // With child control off the slots keep their own 140 by 160 size and the layout sets just
    // their places.
    rowLayout->SetChildControlWidth(false);
    rowLayout->SetChildControlHeight(false);
    // Slot i mirrors the HUD's potion button i in RefreshPotionsPage, so the order in which the
    // slots are added matters.
    for (size_t i = 0; i < PotionManager::kButtons; ++i) {
        engine::RectTransform* slot =
            battleui::Rect(potionRow->gameObject(), "Potion" + std::to_string(i + 1), {140.0f, 160.0f});
        battleui::Picture(slot->gameObject(), "Plate", "Panel/dark", {140.0f, 160.0f});
        engine::Image* image =
            battleui::Picture(slot->gameObject(), "Image", "Icon/potion", {90.0f, 90.0f}, {0.0f, 18.0f});
        image->SetPreserveAspect(true);
        engine::Label* text = battleui::Text(slot->gameObject(), "Text", {130.0f, 40.0f}, {0.0f, -52.0f},
                                             24.0f, engine::Color::White());
        ui->potionSlots_.push_back({&slot->gameObject(), image, text});
    }

    // Stats page: seven lines, refreshed four times a second.
    engine::GameObject& statsPlate =
        UiStyle::Panel(stats, "StatsPanel", {620.0f, 440.0f}, {0.0f, 10.0f})->gameObject();
    // The order here must match statLabels below as well as the labels in UpdateStats, because the
    // three are paired by index alone.
    const char* statKeys[] = {"Fight.Stats.Damage",     "Fight.Stats.CritChance", "Fight.Stats.CritDamage",
                              "Fight.Stats.MaxArmor",   "Fight.Stats.MaxHP",      "Fight.Stats.MeleeDodge",
                              "Fight.Stats.RangedDodge"};
    // Holds the addresses of the member pointers, so that the loop can fill the members
    // themselves.
    engine::Label** statLabels[] = {&ui->CharacterStatsDamage,     &ui->CharacterStatsCritChance,
                                    &ui->CharacterStatsCritDamage, &ui->CharacterStatsMaxArmor,
                                    &ui->CharacterStatsMaxHP,      &ui->CharacterStatsMeleeDodge,
                                    &ui->CharacterStatsRangedDodge};
    for (int i = 0; i < 7; ++i) {
        // The seven lines run from 165 down to -165 in steps of 55, which centres them on the
        // plate.
        const float y = 165.0f - static_cast<float>(i) * 55.0f;
        battleui::Text(statsPlate, statKeys[i], {330.0f, 48.0f}, {-110.0f, y}, 28.0f, kStatName,
                       engine::Label::AlignH::Left)
            ->SetText(battleui::Tr(statKeys[i]));
        *statLabels[i] =
            battleui::Text(statsPlate, std::string(statKeys[i]) + ".Value", {200.0f, 48.0f}, {180.0f, y},
                           30.0f, engine::Color::White(), engine::Label::AlignH::Right);
        (*statLabels[i])->SetBold(true);
    }

    tabs->OnPressSkills();
    panel.SetActive(false);
    hud.HpParent->SetActive(false);
    return ui;
}

// Builds the bar over the hero and makes this object his beingUi. BuildParts comes first because
// Level is used right after it, and Init comes last, when the armor parts exist and the being
// already points here.
void CharacterUI::AttachToHero(Being& being) {
    engine::GameObject& bar = BarCanvas(being.gameObject(), "HeroBar");
    BuildParts(*this, bar, true, kHeroFill);
    // The hero's level is his rage level, shown on the rage bar.
    Level->SetActive(false);
    engine::Image* armor =
        battleui::Picture(bar, "ArmorObject", "Icon/shield", {30.0f, 30.0f}, {96.0f, 0.0f});
    ArmorObject = &armor->gameObject();
    ArmorLabel =
        battleui::Text(armor->gameObject(), "ArmorLabel", {30.0f, 30.0f}, {}, 17.0f, engine::Color::White());
    ArmorLabel->SetBold(true);
    ArmorObject->SetActive(being.Armor > 0);
    being.beingUi = this;
    // Listed so that the bar disappears while the level-up panel is up and returns when the fight
    // resumes.
    UiToHideDuringLevelUp.emplace_back(&bar);
    Init(being);
}

// Takes ownership, and a hero held before is destroyed by the assignment. The plain pointer is
// therefore renewed at once; passing null leaves the interface without a hero.
void CharacterUI::SetHero(std::unique_ptr<LevelUpHero> owned) {
    ownedHero_ = std::move(owned);
    hero = ownedHero_.get();
}

void CharacterUI::Start() {
    // An update that runs before the stats object below exists does no harm to the labels, since
    // UpdateStats returns while it is null.
    InvokeRepeating("UpdateStats", 0.0f, kStatsRefresh);
    LevelUpText->SetText("");
    RageSliderFX->Apply(RageFire::kSmall);
    displayCharacterStats = std::make_unique<DisplayCharacterStats>(Party::Instance().GetHeroCharacter());
}

void CharacterUI::OnDestroy() {
    // If the interface goes away with the panel still open, nothing else here would release this
    // pause and the fight would stay stopped.
    PauseGame::UnPause(PauseOwner::LevelUpPanel);
}

// Handles the panel's keys, at most one a frame since each match returns. The player's own pause
// and the tutorial's rage steps block them all.
void CharacterUI::Update() {
    if (!IsPanelOpen() || PauseGame::IsPausedBy(PauseOwner::Player)) return;
    if (auto* tutorial = TutorialManager::Instance(); tutorial && tutorial->IsShowingRageSteps()) return;
    // The panel's other buttons, while they show: reroll, English, keywords; Tab turns the page.
    const std::pair<engine::Key, engine::Button*> buttons[] = {
        {kRerollKey, ReRollButton},
        {kEnglishKey, ToggleForcedEnglishButton ? ToggleForcedEnglishButton->GetComponent<engine::Button>() : nullptr},
        {kLegendKey, legends && legends->LegendButton ? legends->LegendButton->GetComponent<engine::Button>() : nullptr},
    };
    // A pressed key ends the search even if its button is hidden or disabled. Going through
    // onClick runs the same listeners as a click.
    for (const auto& [key, button] : buttons) {
        if (!button || !engine::Input::GetKeyDown(key)) continue;
        if (button->gameObject().activeInHierarchy() && button->interactable()) button->onClick.Invoke();
        return;
    }
    if (engine::Input::GetKeyDown(engine::Key::Tab) && tabs) {
        tabs->OnPressNext();
        return;
    }
    const engine::Key keys[] = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3};
    for (int i = 0; i < 3; ++i) {
        if (!engine::Input::GetKeyDown(keys[i])) continue;
        LevelUpButton* card = Card(i);
        // A card that was picked, or that lies on a page switched off, is not active in the
        // hierarchy, so its number key does nothing.
        if (card && card->gameObject().activeInHierarchy()) {
            if (i == 0) OnPressSkillButton1();
            if (i == 1) OnPressSkillButton2();
            if (i == 2) OnPressSkillButton3();
        }
        return;
    }
}

LevelUpButton* CharacterUI::Card(int index) const {
    switch (index) {
        case 0:
            return LevelUpButton1;
        case 1:
            return LevelUpButton2;
        case 2:
            return LevelUpButton3;
    }
    return nullptr;
}

// Queues an offer and opens the panel if it is closed. If the panel is open, the offer waits in
// levelUps until Hide takes it from the front, so offers are shown in the order they came.
void CharacterUI::ShowLevelUpUI(std::shared_ptr<BattleLevelUp> offer) {
    if (!offer) return;
    // Noted before the move below empties the pointer. The address serves as a mark that ShowUI
    // looks up and removes when this offer is drawn.
    if (nextIsRedraw_) redraws_.insert(offer.get());
    levelUps.push_back(std::move(offer));
    for (int i = 0; i < 3; ++i) {
        // A card already picked on the offer on the panel stays hidden.
        if (LevelUpButton* card = Card(i)) card->gameObject().SetActive(!picked_.contains(i));
    }
    // The fire stays hidden while the panel is up; Hide brings it back once no offer is left.
    RageSliderFX->gameObject().SetActive(false);
    if (!IsPanelOpen()) {
        activeLevelup = levelUps.front();
        levelUps.pop_front();
        ShowUI();
    }
    if (auto* grid = BattleSkillDisplayUI::Instance()) grid->MoveDown();
    if (HUD* hud = HUD::Instance()) {
        hud->HideResources();
        hud->ShowHudHP();
    }
}

// Draws activeLevelup, which the caller must have set. Hide also calls this for a waiting offer
// with the panel still open, so whatever belonged to the last offer has to be reset here.
void CharacterUI::ShowUI() {
    PauseGame::Pause(PauseOwner::LevelUpPanel);
    SetVisablityWorldCanvasUI(false);
    LevelUpUI->SetActive(true);

    LocalizationManager& texts = LocalizationManager::Instance();
    const auto& forced = RemoteConfigValues::Instance().LanguageToShowForceEnglishFor;
    const std::string language(engine::EnumName(texts.ChoosenLanguage));
    // English is offered only if the player uses another language and the remote list names that
    // language. With no list set the button stays hidden.
    const bool offerEnglish = texts.ChoosenLanguage != LanguageGame::English && forced.has_value() &&
                              std::find(forced->begin(), forced->end(), language) != forced->end();
    ToggleForcedEnglishButton->SetActive(offerEnglish);
    if (offerEnglish)
        ExtensionMethods::SetTranslatedText(*ToggleForcedEnglishButtonLabel, battleui::Tr("General.English"));
    // Each offer starts with the switch off, which matches the label set above: the first press
    // turns English on.
    isForcingEnglish = false;

    if (DistanceBar* bar = DistanceBar::Instance()) bar->PartialFadeout();

    // The indexes belong to the previous offer; left in place, they would make GiveSkill refuse
    // the same cards on this one.
    picked_.clear();
    const std::vector<Skill*>& offered = activeLevelup->availableSkills;
    for (int i = 0; i < 3; ++i) {
        LevelUpButton* card = Card(i);
        // An offer of fewer than three skills leaves the missing cards out.
        const bool has = static_cast<size_t>(i) < offered.size() && offered[static_cast<size_t>(i)];
        card->gameObject().SetActive(has);
        if (has) card->SetButton(*offered[static_cast<size_t>(i)], true);
    }

    const std::vector<SkillID>* pending = hero ? &hero->SkillsThatWillAffectNextLevelUp() : nullptr;
    auto waiting = [&](SkillID id) {
        return pending && std::find(pending->begin(), pending->end(), id) != pending->end();
    };
    engine::GameObject& note = *skillInUseDuringLevelUp->transform().parentObject();
    // If both skills are waiting, the note names GainAllThreeNextOne and says nothing of the
    // other.
    if (waiting(SkillID::GainAllThreeNextOne) || waiting(SkillID::PickTwoSkillsNextLevelUP)) {
        const SkillID id = waiting(SkillID::GainAllThreeNextOne) ? SkillID::GainAllThreeNextOne
                                                                 : SkillID::PickTwoSkillsNextLevelUP;
        note.SetActive(true);
        skillInUseDuringLevelUp->SetSprite(battleui::SkillSprite(id));
        ExtensionMethods::SetTranslatedText(
            *skillInUseDuringLevelUpText,
            battleui::Tr(id == SkillID::GainAllThreeNextOne ? "Fight.GetAll3" : "Fight.PickTwo"));
    } else {
        note.SetActive(false);
        skillInUseDuringLevelUpText->SetText("");
    }

    // A fresh offer grants the free reroll; a redrawn one continues its level-up and grants none.
    const bool redraw = redraws_.erase(activeLevelup.get()) > 0;
    if (!redraw && hero && hero->HasSkill(SkillID::RerollEachLevelOnce)) {
        hero->PerformSkillIfHeHasIt(SkillID::RerollEachLevelOnce);
        // Counts the rerolls lent for this level-up, so that StartGameAgain can take back one that
        // was not used.
        ++freeRerolls_;
    }
    // Comes after the free reroll is granted, so that the number on the button includes it.
    RefreshRerollButton();
    // The legend follows the offer on the panel, also when a queued one comes next.
    if (legends) legends->CheckLegend(*activeLevelup);
    RefreshPotionsPage();
    if (tabs) tabs->OnPressSkills();
}

// Copies what the HUD's potion buttons show at the moment an offer is drawn. Without a HUD, or
// with fewer buttons than slots, the spare slots are hidden.
void CharacterUI::RefreshPotionsPage() {
    HUD* hud = HUD::Instance();
    for (size_t i = 0; i < potionSlots_.size(); ++i) {
        const PotionButtonInFight* button =
            hud && i < hud->potionButtons.size() ? hud->potionButtons[i].Get() : nullptr;
        const bool held = button && button->HasPotion();
        potionSlots_[i].slot->SetActive(held);
        if (!held) continue;
        // A button without a sprite leaves the slot's previous picture in place.
        if (const engine::Sprite* sprite = button->potionImage->sprite())
            potionSlots_[i].image->SetSprite(*sprite);
        potionSlots_[i].text->SetText(button->potionText->text());
    }
}

void CharacterUI::RefreshRerollButton() {
    const int rerolls = hero ? hero->LevelUpRerolls() : 0;
    engine::GameObject& parent = *ReRollButton->transform().parentObject();
    parent.SetActive(rerolls > 0);
    if (rerolls > 0) {
        ExtensionMethods::SetTranslatedText(
            *ReRollText, battleui::Tr("Fight.Reroll") + " (" + std::to_string(rerolls) + ")");
    }
}

// Lists the waiting offers' skills first, then those of the offer on the panel. That offer was
// taken out of levelUps when it was shown, so it is not counted twice. Duplicates and null entries
// are passed on as they are.
std::vector<Skill*> CharacterUI::GetSkillsPendingLevelUp() const {
    std::vector<Skill*> skills;
    for (const auto& offer : levelUps) {
        if (offer) skills.insert(skills.end(), offer->availableSkills.begin(), offer->availableSkills.end());
    }
    if (activeLevelup) {
        skills.insert(skills.end(), activeLevelup->availableSkills.begin(),
                      activeLevelup->availableSkills.end());
    }
    return skills;
}

// Drops the current offer and shows the next, or closes the panel if none waits. It does not lift
// the pause: RerollLevelUp needs the fight to stay stopped until the new offer arrives, so
// StartGameAgain does that.
void CharacterUI::Hide() {
    activeLevelup = nullptr;
    LevelUpText->SetText("");
    if (!levelUps.empty()) {
        activeLevelup = levelUps.front();
        levelUps.pop_front();
        ShowUI();
        return;
    }
    if (HUD* hud = HUD::Instance()) hud->HideHudHP();
    LevelUpUI->SetActive(false);
    if (DistanceBar* bar = DistanceBar::Instance()) bar->RemoveFade();
    if (auto* grid = BattleSkillDisplayUI::Instance()) grid->MoveUp();
    if (HUD* hud = HUD::Instance()) hud->ShowResources();
    RageSliderFX->gameObject().SetActive(true);
}

void CharacterUI::OnPressSkillButton1() {
    // The card is hidden before the pick is handled, because GiveSkill may already draw the next
    // offer on it; hiding it afterwards would remove a fresh card.
    LevelUpButton1->gameObject().SetActive(false);
    GiveSkill(0);
}

void CharacterUI::OnPressSkillButton2() {
    LevelUpButton2->gameObject().SetActive(false);
    GiveSkill(1);
}

void CharacterUI::OnPressSkillButton3() {
    LevelUpButton3->gameObject().SetActive(false);
    GiveSkill(2);
}

// Gives the hero the skill on one card and decides whether the offer ends. There are three ways
// out: a reroll draws a new offer, the first of two picks leaves the panel open, and otherwise the
// level-up is finished.
void CharacterUI::GiveSkill(int index) {
    if (!activeLevelup || !hero || index < 0 || picked_.contains(index)) return;
    const std::vector<Skill*>& offered = activeLevelup->availableSkills;
    if (static_cast<size_t>(index) >= offered.size() || !offered[static_cast<size_t>(index)]) return;
    Skill& skill = *offered[static_cast<size_t>(index)];
    // Marked before any effect runs: an offer that arrives during the pick makes ShowLevelUpUI
    // read this set, which keeps the card hidden. It also stops a second pick of the same card.
    picked_.insert(index);
    // The offer stays alive through the pick even if a new one replaces it on the panel.
    std::shared_ptr<BattleLevelUp> offer = activeLevelup;

    hero->PerformPendingLevelUpSkillOnPickUp(*offer, skill);
    if (HUD* hud = HUD::Instance(); hud && hud->hudInstructionArrow) hud->hudInstructionArrow->Hide();

    // This skill is recorded but not activated, and the level-up does not count as done. Returning
    // here leaves a waiting PickTwoSkillsNextLevelUP in force for the redrawn offer.
    if (skill.ID == SkillID::RerollThisOne) {
        Party::Instance().GetHeroCharacter().TryAddSkillData(skill.ID);
        RerollLevelUp();
        return;
    }
    // A skill the hero already holds at this point, whichever step gave it, is not activated a
    // second time.
    if (!hero->HasSkill(skill.ID)) hero->ActivateSkill(skill, true);

    std::vector<SkillID>& pending = hero->SkillsThatWillAffectNextLevelUp();
    auto pickTwo = std::find(pending.begin(), pending.end(), SkillID::PickTwoSkillsNextLevelUP);
    // With the entry waiting, the first pick removes it and leaves the panel open; the second pick
    // finds none and goes on to finish. Picking PickTwoSkillsNextLevelUP itself must not use up
    // the entry, which is meant for the next level-up.
    if (skill.ID != SkillID::PickTwoSkillsNextLevelUP && pickTwo != pending.end()) {
        pending.erase(pickTwo);
        return;
    }
    // Copied first because StartGameAgain may already put a waiting offer on the panel, while
    // OnLevelUpDone must get the skills of the one just finished.
    const std::vector<Skill*> offeredCopy = offer->availableSkills;
    StartGameAgain(skill);
    hero->OnLevelUpDone(offeredCopy);
}

void CharacterUI::OnPressReRoll() {
    if (!activeLevelup || !hero || hero->LevelUpRerolls() <= 0) return;
    hero->RemoveReroll();
    didReroll = true;
    // Lent rerolls are spent first. With one lent and two of his own the hero goes from 3 to 2,
    // and StartGameAgain then has nothing to take back.
    if (freeRerolls_ > 0) --freeRerolls_;
    RerollLevelUp();
}

// Clears the old offer before asking for a new one. If another offer was waiting, Hide has already
// put it on the panel and the redrawn one joins the end of the queue.
void CharacterUI::RerollLevelUp() {
    Hide();
    if (!hero) return;
    // The flag is up only during DoLevelUp, so the new offer is marked as a redraw only if it
    // reaches ShowLevelUpUI within that call.
    nextIsRedraw_ = true;
    hero->DoLevelUp();
    nextIsRedraw_ = false;
}

void CharacterUI::StartGameAgain(Skill& skill) {
    // Takes back a lent reroll that was not used: 2 of his own plus 1 lent makes 3, and 2 remain.
    // This must come before Hide, which may draw a waiting offer and lend a new one that would
    // then be lost.
    if (freeRerolls_ > 0 && hero && skill.ID != SkillID::RerollEachLevelOnce) {
        hero->RemoveReroll();
        --freeRerolls_;
    }
    didReroll = false;
    Hide();
    // With another offer now on the panel, the fight stays paused and the bars over the fighters
    // stay hidden.
    if (!IsPanelOpen()) {
        SetVisablityWorldCanvasUI(true);
        PauseGame::UnPause(PauseOwner::LevelUpPanel);
    }
}

// Switches all three cards at once. The label names what the next press leads to: the player's
// language while English is forced, English otherwise.
void CharacterUI::OnPressForceEnglishDescription() {
    isForcingEnglish = !isForcingEnglish;
    for (int i = 0; i < 3; ++i) Card(i)->SetForcedSkillDescrtiption(isForcingEnglish);
    LocalizationManager& texts = LocalizationManager::Instance();
    ExtensionMethods::SetTranslatedText(
        *ToggleForcedEnglishButtonLabel,
        isForcingEnglish ? LocalizationManager::GetTranslatedLanguageName(texts.ChoosenLanguage)
                         : battleui::Tr("General.English"));
}

void CharacterUI::SetVisablityWorldCanvasUI(bool visible) {
    if (DmgNumbersParent) DmgNumbersParent->SetActive(visible);
    // Entries whose object no longer exists are skipped. Showing turns on each remaining object,
    // whatever its state was before.
    for (auto& object : UiToHideDuringLevelUp) {
        if (engine::GameObject* o = object.Get()) o->SetActive(visible);
    }
}

void CharacterUI::UpdateRageSliderInstantly(float value, float max) {
    ExtensionMethods::SetTranslatedText(*CurrentXP, battleui::Number(value) + "/" + battleui::Number(max));
    rageXpSlider->SetValueWithoutNotify(RageFraction(value, max));
    // Both targets are set to the value the slider really took, so an UpdateSlider still running
    // finds itself at its goal and stops.
    moveSliderToValue = valueToReach = rageXpSlider->value();
    MoveFire();
}

// Changes the text at once and lets the bar follow. It sets just the targets; UpdateSlider does
// the moving.
void CharacterUI::UpdateRageSliderInRoutine(float value, float max) {
    ExtensionMethods::SetTranslatedText(*CurrentXP, battleui::Number(value) + "/" + battleui::Number(max));
    const float ratio = RageFraction(value, max);
    valueToReach = ratio;
    // A ratio below the current target means a new level began. From a target of 0.8 to a ratio of
    // 0.3 the bar first fills to 1, then starts from 0 and climbs to 0.3.
    moveSliderToValue = ratio < moveSliderToValue ? 1.0f : ratio;
    // A running routine reads the new targets on its next frame; a second one would move the bar
    // two steps a frame.
    if (!isRunningUpdateSlider) StartCoroutine(UpdateSlider());
}

engine::Routine CharacterUI::UpdateSlider() {
    isRunningUpdateSlider = true;
    RageSliderFX->Apply(RageFire::kBig);
    fill->SetColor(kFillWhileMoving.ToColor());
    while (true) {
        co_await engine::WaitForEndOfFrame{};
        // The bar may end past its target, by less than one step. A dead or missing hero stops it
        // wherever it is.
        if (!hero || !hero->IsAlive() || rageXpSlider->value() >= moveSliderToValue) break;
        float bar = rageXpSlider->value() + kRageStepUp;
        if (bar >= 1.0f) {
            // The bar is full, so the goal changes from the end of the bar to the place the new
            // level calls for.
            moveSliderToValue = valueToReach;
            if (valueToReach >= 1.0f) {
                // The new level needs no rage (its bar is full): stop there, not restart for ever.
                rageXpSlider->SetValueWithoutNotify(1.0f);
                MoveFire();
                break;
            }
            bar = 0.0f;
        }
        rageXpSlider->SetValueWithoutNotify(bar);
        MoveFire();
    }
    // Every break leads here, so the colour, the flag and the small flame are restored however the
    // movement ended.
    fill->SetColor(engine::Color::White());
    isRunningUpdateSlider = false;
    RageSliderFX->Apply(RageFire::kSmall);
}

// Empties the bar step by step with the fire hidden, which is why ResetSlider does not call
// MoveFire.
void CharacterUI::ResetRage() {
    RageSliderFX->gameObject().SetActive(false);
    StartCoroutine(ResetSlider());
}

engine::Routine CharacterUI::ResetSlider() {
    while (rageXpSlider->value() > 0.0f) {
        // Clamping at zero lets the bar end exactly empty, so the loop stops and the slider is not
        // given a negative value.
        rageXpSlider->SetValueWithoutNotify(std::max(0.0f, rageXpSlider->value() - kRageStepDown));
        co_await engine::WaitForEndOfFrame{};
    }
    // The texts change only after the bar has drained, to the requirement of level 0.
    ExtensionMethods::SetTranslatedText(*CurrentXP,
                                        "0/" + std::to_string(GameBalancer::GetNextRageXPRequirement(0)));
    ExtensionMethods::SetTranslatedText(*RageLevel, "0");
}

// Maps the slider's value to a place along the bar: 0 gives -kFireOffset and 1 gives kFireSpan -
// kFireOffset. It reads the slider, so it has to follow each change of the value.
void CharacterUI::MoveFire() {
    RageSliderFX->transform().SetLocalPosition(
        {rageXpSlider->value() * kFireSpan - kFireOffset, kFireY, 0.0f});
}

void CharacterUI::SetRageLevel() {
    // Without a hero the badge reads 0.
    SetRageLevel(hero ? hero->BattleLevel() : 0);
}

void CharacterUI::SetRageLevel(int level) {
    ExtensionMethods::SetTranslatedText(*RageLevel, std::to_string(level));
}

// The id is not used: the grid is redrawn from the full list of active skills.
void CharacterUI::AddSkillToUI(SkillID, const std::vector<Skill*>& activeSkills) {
    if (auto* grid = BattleSkillDisplayUI::Instance()) grid->UpdateUI(activeSkills);
}

void CharacterUI::SetArmorLabel(int armor, int) {
    // The parts over the hero exist only after AttachToHero, hence the checks. The HUD copy below
    // needs none, as Create builds it.
    if (ArmorLabel) ExtensionMethods::SetTranslatedText(*ArmorLabel, std::to_string(armor));
    if (ArmorObject) ArmorObject->SetActive(armor > 0);
}

void CharacterUI::SetArmorLabelHudHpBar(int armor, int) {
    ExtensionMethods::SetTranslatedText(*ArmorLabelHudBar, std::to_string(armor));
    ArmorObjectHudBar->SetActive(armor > 0);
}

// The current HP is cut to a whole number, not rounded: 99.7 reads as 99, while the bar itself
// uses the exact value.
void CharacterUI::UpdateHudSlider(float value, float max) {
    hudslider->SetValueWithoutNotify(battleui::BarFraction(value, max));
    if (hudpercentage_txt) {
        ExtensionMethods::SetTranslatedText(
            *hudpercentage_txt,
            std::to_string(engine::mathf::TruncToInt(value)) + "/" + battleui::Number(max));
    }
}

void CharacterUI::UpdateStats() {
    // The timer starts in Start, whether or not SetHero has been called yet.
    if (!displayCharacterStats || !hero) return;
    displayCharacterStats->UpdateStats(Party::Instance().GetHeroCharacter());
    const std::vector<std::string> lines = hero->StatsLines(*displayCharacterStats);
    engine::Label* labels[] = {CharacterStatsDamage,     CharacterStatsCritChance, CharacterStatsCritDamage,
                               CharacterStatsMaxArmor,   CharacterStatsMaxHP,      CharacterStatsMeleeDodge,
                               CharacterStatsRangedDodge};
    // StatsLines has to give its lines in the order of these labels. If there are fewer than
    // seven, the remaining labels keep their old text; further lines are ignored.
    for (size_t i = 0; i < 7 && i < lines.size(); ++i)
        ExtensionMethods::SetTranslatedText(*labels[i], lines[i]);
}

}  // namespace game
