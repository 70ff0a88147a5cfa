/*
 * Builds the season chest panel in code and runs its reveal as one timed coroutine. Create makes
 * every part hidden except the debug line; ShowChestWithAnimation stores the league and trophy
 * count and starts the routine, which ends with the chest left visible. A click claims the chest
 * through PvPSeasonChest, and only a successful claim opens the chest view, whose onDone callback
 * hides the chest again. Awake installs the panel as the current SeasonChestPanel, which is how
 * the season code reaches it. The reveal and the HUD's moves work on different transforms: the
 * trophy moves by itself, hiding and showing move the whole panel.
 */
#include "game/world/PvPSeasonChestUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/AudioManager.h"
#include "game/battle_ui/BattleUiKit.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Party.h"
#include "game/pvp/OpenChestView.h"
#include "game/pvp/PvPSprites.h"
#include "game/pvp/PvPTexts.h"
#include "game/views/UiStyle.h"
#include "game/views/ViewManagerWorld.h"
#include "game/world/WorldHUD.h"

namespace game {

namespace {

// Without an audio manager the sound is skipped and the reveal goes on silently.
void Play(AudioClipID clip, float volume) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio(clip, volume);
}

std::string LocalizationManagerText(std::string_view key) {
    return LocalizationManager::Instance().GetTranslation(key);
}

// Keeps x, replaces y and resets z to 0.
void SetLocalY(engine::GameObject& object, float y) {
    const engine::Vec3 at = object.transform().localPosition();
    object.transform().SetLocalPosition({at.x, y, 0.0f});
}

}  // namespace

PvPSeasonChestUI* PvPSeasonChestUI::Create(engine::GameObject& hud) {
    PvPSprites::Register();
    engine::RectTransform* root = UiStyle::Fill(hud, "PvPSeasonChestUI");
    engine::GameObject& o = root->gameObject();
    auto* panel = o.AddComponent<PvPSeasonChestUI>();

    engine::RectTransform* dim = UiStyle::Fill(o, "Background");
    panel->background = dim->gameObject().AddComponent<engine::Image>();
    // Starts fully transparent but is a raycast target, so it catches the pointer whenever its
    // object is active, even before the fade makes it visible.
    panel->background->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    panel->background->SetRaycastTarget(true);
    dim->gameObject().SetActive(false);

    engine::RectTransform* header = UiStyle::Rect(o, "PvPSeasonHeader", {800.0f, 140.0f}, {0.0f, 200.0f});
    panel->pvpSeasonHeader = &header->gameObject();
    UiStyle::Title(header->gameObject(), "Season", LocalizationManagerText("PvP.SeasonOver"), {0.0f, 40.0f}, {780.0f, 60.0f});
    panel->chestHeaderText = UiStyle::Title(header->gameObject(), "League", "", {0.0f, -20.0f}, {780.0f, 60.0f});
    header->gameObject().SetActive(false);

    // Parked at y -800, the same height the reveal starts from and later sends the trophy back to.
    engine::RectTransform* trophy = UiStyle::Rect(o, "Trophy", {220.0f, 260.0f}, {0.0f, -800.0f});
    panel->trophy = &trophy->gameObject();
    battleui::Picture(trophy->gameObject(), "TrophyIcon", "Glyph/Trophy", {180.0f, 180.0f}, {0.0f, 40.0f},
                      {1.0f, 0.86f, 0.35f, 1.0f});
    panel->trophyLabel = battleui::Text(trophy->gameObject(), "TrophyLabel", {220.0f, 70.0f}, {0.0f, -90.0f}, 56.0f,
                                        engine::Color::White());
    panel->trophyLabel->SetBold(true);
    trophy->gameObject().SetActive(false);

    // The chest button at the right edge, under the resource counters.
    engine::RectTransform* chestRect = battleui::Rect(o, "Chest", {150.0f, 150.0f}, {-30.0f, -200.0f}, battleui::kTopRight);
    panel->chest = &chestRect->gameObject();
    panel->chestImage = chestRect->gameObject().AddComponent<engine::Image>();
    panel->chestImage->SetSprite("PVPChest_1");
    auto* button = chestRect->gameObject().AddComponent<engine::Button>();
    button->SetTargetGraphic(panel->chestImage);
    // The listener holds a Ref and not the raw pointer, so a click that arrives after the panel is
    // destroyed does nothing.
    engine::Ref<PvPSeasonChestUI> self(panel);
    button->onClick.AddListener([self] {
        if (PvPSeasonChestUI* p = self.Get()) p->OnClick();
    });
    battleui::Text(chestRect->gameObject(), "Label", {200.0f, 30.0f}, {0.0f, -88.0f}, 22.0f, engine::Color::White())
        ->SetText(LocalizationManagerText("PvP.SeasonChest"));
    chestRect->gameObject().SetActive(false);

    panel->debugText = battleui::Text(o, "DebugText", {1200.0f, 24.0f}, {0.0f, -340.0f}, 16.0f,
                                      engine::Color::White().WithAlpha(0.6f));
    panel->debugText->SetText("");
    panel->startPosition = o.transform().localPosition();
    // Both positions are fixed here once. Hiding and showing move to these absolute points, so
    // repeated calls do not add up to a drift; the hidden one lies 300 units further along x.
    panel->hidePosition = panel->startPosition + engine::Vec3{300.0f, 0.0f, 0.0f};
    return panel;
}

void PvPSeasonChestUI::Awake() { SeasonChestPanel::Install(this); }

void PvPSeasonChestUI::OnDestroy() {
    // Clears the registration only if it is still this panel's. If another panel has been
    // installed in the meantime, it stays current.
    if (SeasonChestPanel::Current() == this) SeasonChestPanel::Install(nullptr);
}

void PvPSeasonChestUI::Start() {
    if (trophy != nullptr) trophy->SetActive(false);
    HideSpeed = 0.225f;
    ShowSpeed = 0.1f;
}

void PvPSeasonChestUI::ShowChestWithAnimation(PvPLeagueType league, int numberOfTrophies) {
    if (trophyLabel != nullptr) ExtensionMethods::SetTranslatedText(*trophyLabel, std::to_string(numberOfTrophies));
    leagueType = league;
    trophyCount = numberOfTrophies;
    // A reveal still running is stopped first. Two routines at once would both subtract from
    // trophyCount and switch the same objects on and off against each other.
    StopAllCoroutines();
    StartCoroutine(DoTrophyAndChestRoutine());
}

int PvPSeasonChestUI::CountDownStep(int trophies) { return trophies < 100 ? 1 : trophies / 100; }

engine::Routine PvPSeasonChestUI::DoTrophyAndChestRoutine() {
    if (background != nullptr) {
        background->gameObject().SetActive(true);
        background->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    }
    // A chest left on the HUD from before must not be seen until the count has run out.
    if (chest != nullptr) chest->SetActive(false);
    co_await engine::WaitForSeconds(1.0f);

    // An earlier reveal that was stopped halfway may have left the trophy anywhere, so it goes
    // back to its start before it is switched on.
    if (trophy != nullptr) SetLocalY(*trophy, -800.0f);
    Play(AudioClipID::RageLevelUp3, 1.0f);
    if (trophy != nullptr) trophy->SetActive(true);
    if (pvpSeasonHeader != nullptr) pvpSeasonHeader->SetActive(true);
    // The title comes from the season's ChestTypeToGive as it is at this moment, while the chest
    // picture further down uses the league passed to ShowChestWithAnimation.
    if (chestHeaderText != nullptr)
        ExtensionMethods::SetTranslatedText(*chestHeaderText,
                                            ExtensionMethods::ToColorString(PvPSeasonChest::Instance().ChestTypeToGive));
    if (background != nullptr) engine::Tween::Fade(*background, 1.0f, 1.0f);
    if (trophy != nullptr) engine::Tween::LocalMoveY(trophy->transform(), -150.0f, 1.0f);
    // The fade and the rise take 1 second, so the trophy rests for about 1.2 seconds with its full
    // count before the numbers move.
    co_await engine::WaitForSeconds(2.2f);

    // Taken once from the starting count, so the pace stays even while trophyCount shrinks.
    const int step = CountDownStep(trophyCount);
    while (trophyCount > 0) {
        co_await engine::WaitForSeconds(0.03f);
        // The clamp catches an uneven last step: 205 goes down by 2 to 1, and the next tick shows
        // 0 and not -1. With no trophies the loop is skipped and the chest follows directly.
        trophyCount = std::max(0, trophyCount - step);
        if (trophyLabel != nullptr) ExtensionMethods::SetTranslatedText(*trophyLabel, std::to_string(trophyCount));
    }
    co_await engine::WaitForSeconds(0.25f);
    ShowChest(leagueType);
    co_await engine::WaitForSeconds(0.25f);
    if (trophy != nullptr) engine::Tween::LocalMoveY(trophy->transform(), -800.0f, 0.75f);
    // Longer than the 0.75 second drop, so the trophy is switched off only after it has left.
    co_await engine::WaitForSeconds(1.0f);
    if (trophy != nullptr) trophy->SetActive(false);
    if (pvpSeasonHeader != nullptr) pvpSeasonHeader->SetActive(false);
    co_await engine::WaitForSeconds(2.0f);
    if (background != nullptr) engine::Tween::Fade(*background, 0.0f, 1.0f);
    co_await engine::WaitForSeconds(1.0f);
    // The dimmer no longer takes the pointer once it has faded.
    if (background != nullptr) background->gameObject().SetActive(false);
}

void PvPSeasonChestUI::ShowChest(PvPLeagueType league) {
    if (chest != nullptr) chest->SetActive(true);
    Play(AudioClipID::Victory, 1.0f);
    if (chestImage != nullptr) {
        // If no sprite is found for the league, the image keeps the one it had, at first
        // PVPChest_1.
        if (auto sprite = HelperMethods::LoadSpriteFromResources(ExtensionMethods::ToChestString(league, true)))
            chestImage->SetSprite(*sprite);
    }
}

void PvPSeasonChestUI::HideChest() {
    if (chest != nullptr) chest->SetActive(false);
}

// Asks for the state in the hierarchy, so a chest that is switched on under an inactive parent
// does not count as shown.
bool PvPSeasonChestUI::IsChestShown() const { return chest != nullptr && chest->activeInHierarchy(); }

void PvPSeasonChestUI::DebugText(const std::string& text) {
    if (debugText != nullptr) debugText->SetText(text);
}

void PvPSeasonChestUI::OnClick() {
    PvPSeasonChest& season = PvPSeasonChest::Instance();
    // The claim pays and saves at once; the view only shows it.
    if (season.TryOpen()) {
        OpenChest();
        return;
    }
    engine::Log::Error("Showing chest when it can\u00B4t be opened " + season.GetDateTimeLastChest().ToString());
    // A refused claim removes the chest, so it cannot be clicked again, and the dimmer too, in
    // case the reveal had left it on.
    if (background != nullptr) background->gameObject().SetActive(false);
    HideChest();
}

void PvPSeasonChestUI::OpenChest() {
    ViewManagerWorld* views = ViewManagerWorld::Instance();
    if (views == nullptr) return;
    // The cast gives null both when no view opened and when it is of another type. The chest stays
    // on the HUD behind the view and goes only when the view reports that it is done.
    if (auto* view = dynamic_cast<OpenChestView*>(views->OpenView(ViewType::OpenChest))) {
        engine::Ref<PvPSeasonChestUI> self(this);
        view->onDone = [self] {
            if (PvPSeasonChestUI* p = self.Get()) p->HideChest();
        };
    }
}

void PvPSeasonChestUI::HideWhileMoving() {
    engine::Tween::LocalMove(transform(), hidePosition, HideSpeed);
}

// The world is ignored: the panel slides back in whichever world is shown.
void PvPSeasonChestUI::ShowIfShouldBeVisible(WorldID /*worldId*/) {
    engine::Tween::LocalMove(transform(), startPosition, ShowSpeed);
}

}  // namespace game
