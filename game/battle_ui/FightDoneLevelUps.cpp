// The fight-done view's hero levels: the presentation of every level the count reaches, the
// top-level freeze, the previews of the next four levels with their fold-out, and the
// description of a pressed unlock.
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle_ui/FightDoneView.h"
#include "game/battle_ui/FightDoneWidgets.h"
#include "game/battle_ui/UnlockAtLevelUI.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/views/ViewManagerWorld.h"

namespace game {

namespace {

constexpr float kMoreLevelsSeconds = 0.55f;
constexpr float kDetailsRise = -100.0f;
constexpr float kDetailsSeconds = 0.5f;

std::string LevelHeader(int level) {
    return engine::Format(LocalizationManager::Instance().GetTranslation("AfterFight.Level"), level);
}

void SetText(engine::Label* label, std::string_view text) {
    if (label) ExtensionMethods::SetTranslatedText(*label, text);
}

}  // namespace

// Brings the shown level up to what the counted experience reaches. The caller passes the level
// shown before its tick and waits for this routine, so the count stands still while a panel is
// open. From level 3 with experience enough for 5, the loop presents 4 and then 5.
engine::Routine FightDoneView::CheckForLevelUp(int level) {
    const int reached = LevelOfShownXP();
    if (reached == level) co_return;
    // A tick may pass several levels: each is shown in turn.
    for (int next = level + 1; next <= reached; ++next) {
        // The shown level moves on before the panel opens: PressCloseLevelUpDetails reads it to
        // build the previews and to see whether the top level is reached.
        shownLevel_ = next;
        SetText(CurrentLevel, std::to_string(next));
        SetText(NextLevel, std::to_string(next + 1));
        // The profile holds the level's rewards since the view opened; they arrive on screen now.
        for (const LevelUnlock& reward : CharacterLevelUpManager::GetRewardUnlocksForLevel(next)) {
            // Items and entries without a resource have no counter to raise here. Gold and rubies
            // go into the shown totals only, because PayExperience has already handed the rewards
            // to the profile.
            if (reward.Item || !reward.Resource) continue;
            if (reward.Resource->Type == ResourceType::Gold) shownGold_ += reward.Resource->Amount;
            if (reward.Resource->Type == ResourceType::Ruby) shownRubies_ += reward.Resource->Amount;
        }
        SetPartyGoldLabel();
        if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioClipID::Victory, 1.0f);
        if (particleEffect) particleEffect->Play();
        co_await engine::WaitForSeconds(0.38f);

        // The panel stays until its parent is deactivated. The loop below looks every 0.75
        // seconds, so the count goes on up to that long after the press, and without a parent
        // object it does not wait at all.
        ShowLevelUpDetails(CharacterLevelUpManager::GetUnlocksForLevel(next), next);
        while (LevelUpDetailsParent && LevelUpDetailsParent->activeSelf()) co_await engine::WaitForSeconds(0.75f);
        co_await engine::WaitForSeconds(2.0f * SpeedUpFactor);
        co_await engine::WaitForSeconds(2.0f * SpeedUpFactor);
    }
}

void FightDoneView::ShowLevelUpDetails(const std::vector<LevelUnlock>& unlocks, int level) {
    HideRetryFx();
    presentedLevels_.push_back(level);
    if (LevelUpDetailsParent) LevelUpDetailsParent->SetActive(true);
    if (LevelUpDetails) {
        engine::Transform& panel = LevelUpDetails->transform();
        panel.SetLocalPosition({0.0f, kDetailsRise, 0.0f});
        engine::Tween::LocalMoveY(panel, 0.0f, kDetailsSeconds);
    }
    SetText(LevelUpDetailsHeader, LevelHeader(level));
    // The widgets are reused from level to level, so all are hidden first and a shorter list
    // leaves nothing of the level before. Unlocks beyond the number of widgets are not shown.
    for (UnlockAtLevelUI* widget : levelUnlockDetails) widget->Hide();
    for (std::size_t i = 0; i < unlocks.size() && i < levelUnlockDetails.size(); ++i) {
        levelUnlockDetails[i]->SetUnlock(unlocks[i], false);
        levelUnlockDetails[i]->SetDescriptionToNameLabel();
    }
}

// Deactivating the parent is what lets the waiting CheckForLevelUp go on. The ruby label is
// refreshed here because the level's rubies were added to the shown total without being written
// out.
void FightDoneView::PressCloseLevelUpDetails() {
    if (LevelUpDetailsParent) LevelUpDetailsParent->SetActive(false);
    SetUnlockUI();
    SetMaxLevelReached();
    // The skill tree comes with the world hub; a scene without it just goes on counting.
    if (auto* views = ViewManagerWorld::Instance(); views && views->GetView(ViewType::SkillTreeView))
        views->OpenView(ViewType::SkillTreeView, nullptr);
    SetPartyGoldLabel();
    SetRubyLabel();
    if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioClipID::HeavyArmorEquip, 1.0f);
}

// Does nothing below the top level. At the top, zeroing rageTemp and xpFromAd ends
// CountExperience, which holds a pointer to one of them. The dash is written once, and from then
// on the flag keeps SetXpBattleLevel from overwriting it.
void FightDoneView::SetMaxLevelReached() {
    if (shownLevel_ < GameBalancer::MaxLevel) return;
    if (!reachedMaxLevel) SetText(XPFromBattleLabel, "-");
    reachedMaxLevel = true;
    if (BattleCharacter* hero = BattleCharacter::Hero()) hero->ClearRage();
    rageTemp = 0;
    xpFromAd = 0;
    if (XPSlider) XPSlider->SetReachedMaxLabel(LocalizationManager::Instance().GetTranslation("General.MaxLevelReached"));
}

void FightDoneView::SetUnlockUI() {
    const int level = shownLevel_;
    SetNextLevelUp(level + 1, levelUnlock);
    SetNextLevelUp(level + 2, levelUnlockNext1);
    SetNextLevelUp(level + 3, levelUnlockNext2);
    SetNextLevelUp(level + 4, levelUnlockNext3);
    SetText(UnlockUIHeader, LevelHeader(level + 1));
    SetText(UnlockUIHeaderNext1, LevelHeader(level + 2));
    SetText(UnlockUIHeaderNext2, LevelHeader(level + 3));
    SetText(UnlockUIHeaderNext3, LevelHeader(level + 4));
}

// Hiding comes before the level check, so a row past the top level ends up empty. Each unlock that
// finds no widget is logged and dropped.
void FightDoneView::SetNextLevelUp(int level, const std::vector<UnlockAtLevelUI*>& widgets) {
    for (UnlockAtLevelUI* widget : widgets) widget->Hide();
    if (level > GameBalancer::MaxLevel) return;
    const std::vector<LevelUnlock> unlocks = CharacterLevelUpManager::GetUnlocksForLevel(level);
    for (std::size_t i = 0; i < unlocks.size(); ++i) {
        if (i >= widgets.size()) {
            engine::Log::Error("Too many level ups for level " + std::to_string(level));
            continue;
        }
        widgets[i]->SetUnlock(unlocks[i], false);
    }
}

void FightDoneView::OnPressShowMoreLevels() {
    if (MoreLevels && MoreLevels->activeSelf()) {
        HideMoreLevels();
    } else {
        ShowMoreLevels();
    }
}

void FightDoneView::ShowMoreLevels() {
    if (MoreLevels == nullptr || ShowMoreLevelsButton == nullptr) return;
    engine::Button* button = ShowMoreLevelsButton;
    // The button stays locked until the slide is over, so a press cannot turn the panel round
    // halfway. The negative y scale flips the button upside down while the levels are folded out.
    button->SetInteractable(false);
    button->transform().SetLocalScale({1.0f, -1.0f, 1.0f});
    MoreLevels->SetActive(true);
    moreLevelsMove_.Kill();
    moreLevelsMove_ = engine::Tween::LocalMoveY(LaidOut(*MoreLevels), kMoreLevelsShownY, kMoreLevelsSeconds)
                          .OnComplete([button] { button->SetInteractable(true); });
}

void FightDoneView::HideMoreLevels() {
    if (MoreLevels == nullptr || ShowMoreLevelsButton == nullptr) return;
    engine::Button* button = ShowMoreLevelsButton;
    engine::GameObject* panel = MoreLevels;
    button->SetInteractable(false);
    button->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // The selected unlock may sit in a row that is about to vanish, so its description goes first.
    DeSelectLevelUI();
    moreLevelsMove_.Kill();
    moreLevelsMove_ = engine::Tween::LocalMoveY(panel->transform(), 0.0f, kMoreLevelsSeconds).OnComplete([button, panel] {
        button->SetInteractable(true);
        // The panel is switched off only after the slide, otherwise it would disappear at once
        // instead of moving out.
        panel->SetActive(false);
    });
}

void FightDoneView::PressLevelUiDetail(UnlockAtLevelUI* widget) {
    if (widget == nullptr) return;
    // Choosing the selected widget again clears the selection. SelectNextUnlock comes this way
    // when only one widget is shown.
    if (widget == pressedUnlocked) {
        DeSelectLevelUI();
        return;
    }
    // The widget selected before gets its button back before the pointer to it is overwritten;
    // otherwise it would stay locked.
    if (pressedUnlocked && pressedUnlocked->button) pressedUnlocked->button->SetInteractable(true);
    pressedUnlocked = widget;
    if (descriptionBackground) descriptionBackground->SetActive(true);
    SetText(descriptionLabel, widget->levelUnlock.GetColoredDescriptionWithValues());
    if (widget->button) widget->button->SetInteractable(false);
}

void FightDoneView::DeSelectLevelUI() {
    SetText(descriptionLabel, "");
    if (descriptionBackground) descriptionBackground->SetActive(false);
    if (pressedUnlocked && pressedUnlocked->button) pressedUnlocked->button->SetInteractable(true);
    pressedUnlocked = nullptr;
}

}  // namespace game
