/*
 * Builds and drives two pieces of league UI: a panel showing a league's chest and thresholds, and
 * the strip that displays the trophy count after a race. The strip embeds the panel at reduced
 * size and fills both from the party's trophy total whenever it opens. From then on it is passive:
 * the race's reward code pushes new counts, the new league and the effect into it, then reveals
 * the OK button. Pressing OK closes the strip and hands over to the battlefield's fight-done view.
 */
#include "game/pvp/PvPAfterFightUI.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/balancing/PvPGameBalancer.h"
#include "game/battle/Battlefield.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Party.h"
#include "game/pvp/PvPSprites.h"
#include "game/pvp/PvPTexts.h"
#include "game/views/UiStyle.h"

namespace game {

namespace {
std::string Tr(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

// Neither neighbour function checks its range. Callers must rule out Obsidian before Next and
// Wooden before Previous, as the two line functions below do with their early returns.
PvPLeagueType Next(PvPLeagueType league) { return static_cast<PvPLeagueType>(static_cast<int>(league) + 1); }
PvPLeagueType Previous(PvPLeagueType league) { return static_cast<PvPLeagueType>(static_cast<int>(league) - 1); }

// An empty text hides the label's whole object, which is how a threshold line disappears for a
// league with no neighbour on that side. A later non-empty text brings it back.
void ShowLine(engine::Label* label, const std::string& text) {
    if (label == nullptr) return;
    label->gameObject().SetActive(!text.empty());
    ExtensionMethods::SetTranslatedText(*label, text);
}
}  // namespace

// ---- the league panel ----

PvPChestUI* PvPChestUI::Create(engine::GameObject& parent, engine::Vec2 position) {
    PvPSprites::Register();
    engine::RectTransform* rect = UiStyle::Rect(parent, "PvPChestUI", {520.0f, 360.0f}, position);
    engine::GameObject& o = rect->gameObject();
    auto* ui = o.AddComponent<PvPChestUI>();
    ui->LeagueTitle = UiStyle::Title(o, "LeagueTitle", "", {0.0f, 150.0f}, {500.0f, 56.0f});
    ui->ChestImage = UiStyle::Icon(o, "ChestImage", "PVPChest_1", {190.0f, 190.0f}, {0.0f, 30.0f});
    ui->TrophiesRequiredNext =
        battleui::Text(o, "TrophiesRequiredNext", {500.0f, 34.0f}, {0.0f, -90.0f}, 26.0f, engine::Color::White());
    ui->TrophiesRequiredPrevious =
        battleui::Text(o, "TrophiesRequiredPrevious", {500.0f, 34.0f}, {0.0f, -126.0f}, 26.0f, engine::Color::White());
    ui->PvPName = battleui::Text(o, "PvPName", {500.0f, 34.0f}, {0.0f, -162.0f}, 26.0f, UiStyle::kTitleColor);
    // With rich text off, markup characters in a player's name are displayed as typed and cannot
    // restyle the label.
    ui->PvPName->SetRichText(false);
    ui->TimeUntilSeasonEndsLabel =
        battleui::Text(o, "TimeUntilSeasonEnds", {500.0f, 30.0f}, {0.0f, -196.0f}, 24.0f, engine::Color::White());
    return ui;
}

std::string PvPChestUI::NextLine(PvPLeagueType leagueType) {
    if (leagueType == PvPLeagueType::Obsidian) return {};
    return ExtensionMethods::ToColorString(Next(leagueType)) + ": " +
           std::to_string(PvPGameBalancer::GetCountRequiredForNext(leagueType));
}

std::string PvPChestUI::PreviousLine(PvPLeagueType leagueType) {
    if (leagueType == PvPLeagueType::Wooden) return {};
    // One less than the balancer's count is displayed: if it returns 400 for this league, the line
    // ends in 399.
    return ExtensionMethods::ToColorString(Previous(leagueType)) + ": " +
           std::to_string(PvPGameBalancer::GetCountRequiredForPrevious(leagueType) - 1);
}

void PvPChestUI::SetChestAndLabel(PvPLeagueType leagueType) {
    if (LeagueTitle != nullptr) ExtensionMethods::SetTranslatedText(*LeagueTitle, ExtensionMethods::ToColorString(leagueType));
    if (ChestImage != nullptr) {
        // When no sprite is found for the league, the image keeps the one it already has.
        if (auto sprite = HelperMethods::LoadSpriteFromResources(ExtensionMethods::ToChestString(leagueType, true)))
            ChestImage->SetSprite(*sprite);
    }
    ShowLine(TrophiesRequiredNext, NextLine(leagueType));
    ShowLine(TrophiesRequiredPrevious, PreviousLine(leagueType));
}

void PvPChestUI::SetChestAndLabel() {
    Party& party = Party::Instance();
    SetChestAndLabel(PvPGameBalancer::GetLeagueFromTrophyCount(party.GetTrophies()));
    // The name goes in through SetText as it stands, while the league texts on this panel go
    // through SetTranslatedText.
    if (PvPName != nullptr) PvPName->SetText(party.GetPvPPlayerName());
}

std::string PvPChestUI::SeasonTimeText(engine::TimeSpan time) {
    return HelperMethods::FormatTime(time, "", 86400, false);
}

void PvPChestUI::SetTimeUntilSeasonEndsLabel(engine::TimeSpan time) {
    if (TimeUntilSeasonEndsLabel != nullptr) ExtensionMethods::SetTranslatedText(*TimeUntilSeasonEndsLabel, SeasonTimeText(time));
}

// ---- the after-fight view ----

PvPAfterFightUI* PvPAfterFightUI::Create(engine::GameObject& views) {
    auto* view = UiStyle::CreateView<PvPAfterFightUI>(views, "PvPAfterFightUI", ViewType::PvPAfterFight);
    engine::GameObject& root = view->gameObject();
    // A strip across the top of the screen: the line-up stays in sight under it.
    engine::RectTransform* content = UiStyle::Rect(root, "ViewObject", kPanelSize, {0.0f, kHiddenY});
    view->ViewObject = &content->transform();
    engine::GameObject& panel = UiStyle::Panel(content->gameObject(), "Panel", kPanelSize)->gameObject();
    view->chestUI = PvPChestUI::Create(panel, {-330.0f, -8.0f});
    // At 0.62 the 520 by 360 panel takes up about 322 by 223, which fits the strip's height of
    // 230.
    view->chestUI->transform().SetLocalScale({0.62f, 0.62f, 1.0f});
    battleui::Picture(panel, "TrophyIcon", "Glyph/Trophy", {64.0f, 64.0f}, {40.0f, 34.0f}, {1.0f, 0.86f, 0.35f, 1.0f});
    view->TrophyCount = UiStyle::Title(panel, "TrophyCount", "0", {170.0f, 34.0f}, {180.0f, 70.0f});
    view->TrophyCount->SetFontSize(60.0f);
    view->LessThanZero = UiStyle::Body(panel, "LessThanZero", Tr("PvP.LessThanZero"), {420.0f, 44.0f}, {100.0f, -52.0f});
    engine::Button* ok = UiStyle::TextButton(panel, "OkButton", Tr("General.OkCapital"), {220.0f, 86.0f},
                                             {400.0f, 0.0f}, UiStyle::ButtonKind::Accept);
    battleui::KeyCap(*ok, "Enter");
    // The listener holds a reference that is looked up on each click, so a click arriving after
    // the view is gone does nothing.
    engine::Ref<PvPAfterFightUI> self(view);
    ok->onClick.AddListener([self] {
        if (PvPAfterFightUI* v = self.Get()) v->OnPressOK();
    });
    view->OkButton = &ok->gameObject();
    engine::GameObject* fx = engine::GameObject::Create("BetterChestFX", &panel);
    view->betterchestFX = fx->AddComponent<engine::ParticleSystem>();
    return view;
}

// Every opening starts from the same state: strip back at its hidden height, OK button and
// below-zero label off, count and chest taken from the current trophies. Only y is animated; x and
// z are kept.
void PvPAfterFightUI::OnOpenView() {
    if (ViewObject != nullptr) {
        const engine::Vec3 at = ViewObject->localPosition();
        ViewObject->SetLocalPosition({at.x, kHiddenY, at.z});
        engine::Tween::LocalMoveY(*ViewObject, kShownY, 1.0f);
    }
    if (OkButton != nullptr) OkButton->SetActive(false);
    if (LessThanZero != nullptr) LessThanZero->gameObject().SetActive(false);
    const int trophies = Party::Instance().GetTrophies();
    SetTrophyCount(trophies);
    // Recorded before the reward changes any trophies. PvPManager compares the final league with
    // this value to choose between promotion, demotion and no change.
    leagueStartingLevel = PvPGameBalancer::GetLeagueFromTrophyCount(trophies);
    if (chestUI != nullptr) chestUI->SetChestAndLabel(leagueStartingLevel);
}

void PvPAfterFightUI::Update() {
    // The keys work only while the button is visible, so Enter or Space cannot skip the trophy
    // count before ShowOkButton has been called.
    if (OkButton != nullptr && OkButton->activeInHierarchy() &&
        (engine::Input::GetKeyDown(engine::Key::Return) || engine::Input::GetKeyDown(engine::Key::Space)))
        OnPressOK();
}

void PvPAfterFightUI::OnPressOK() {
    // Hiding the button first also turns off the keys in Update, so one press cannot be followed
    // by a second while the view closes.
    if (OkButton != nullptr) OkButton->SetActive(false);
    CloseView();
    if (Battlefield* fight = Battlefield::Instance()) fight->OpenFightDoneView();
}

void PvPAfterFightUI::ShowOkButton() {
    if (OkButton != nullptr) OkButton->SetActive(true);
}

void PvPAfterFightUI::ShowLessThanZeroLabel() {
    if (LessThanZero != nullptr) LessThanZero->gameObject().SetActive(true);
}

void PvPAfterFightUI::SetTrophyCount(int amount) {
    if (TrophyCount != nullptr) ExtensionMethods::SetTranslatedText(*TrophyCount, std::to_string(amount));
}

void PvPAfterFightUI::PlayFx() {
    if (betterchestFX != nullptr) betterchestFX->Play();
}

}  // namespace game
