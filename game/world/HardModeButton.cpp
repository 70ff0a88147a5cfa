/*
 * Asks before switching hard mode and carries out the switch on a yes. OnPress reads the current
 * mode, picks the question and hands the dialog a callback that flips the mode through Party.
 * switchPending_ links the two: the callback sets it and later presses test it. Nothing here sets
 * it back, which relies on the world being rebuilt with a new button.
 */
#include "game/world/HardModeButton.h"

#include "engine/core/Format.h"
#include "engine/core/SceneManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/views/DialogBoxHelper.h"
#include "game/world/RedDot.h"

namespace game {
namespace {

std::string Tr(std::string_view key) { return LocalizationManager::Instance().GetTranslation(key); }

}  // namespace

void HardModeButton::Start() {
    const Party& party = Party::Instance();
    if (engine::GameObject* mist = mistEffect.Get())
        mist->SetActive(party.GetHeroCharacter().HasFinishedMission(static_cast<LocationID>(1025)) &&
                        party.GetCurrentHardMode(LocationID::None) == 0);
    gameObject().SetActive(true);
}

std::string HardModeButton::EnterHardModeText() {
    const std::string pattern =
        "<B>" + Tr("FeverDream.Header") + "</B>\n\n" + Tr("FeverDream.EnemyHP") + "\n" + Tr("FeverDream.EnemyDamage") +
        "\n" + Tr("FeverDream.PlayerDodge") + "\n" + Tr("FeverDream.PlayerCriticalChance") + "\n\n" +
        ExtensionMethods::ToColorString("<XP>" + Tr("FeverDream.XPBonus") + "</XP>\n") +
        ExtensionMethods::ToColorString("<GOLDUI>" + Tr("FeverDream.GoldBonus") + "</GOLDUI>") + "\n\n" +
        Tr("FeverDream.CanLeave");
    // A boost is a factor, so 1.5 shows as 50; dodge and critical show as points above the base
    // chance. The bonuses further down are fractions: 0.25 shows as 25.
    const float enemyHp = (GameBalancer::GetEnemyHpBoostInHardMode(1, LocationID::None) - 1.0f) * 100.0f;
    const float enemyDamage = (GameBalancer::GetEnemyDamageBoostInHardMode(1, LocationID::None) - 1.0f) * 100.0f;
    const int dodge = GameBalancer::GetStartingDodgeChanceHardMode(1) - GameBalancer::BaseDodgeChance;
    const int critical = GameBalancer::GetStartingCriticalChanceHardMode(1) - GameBalancer::BaseCriticalChance;
    const float xp = GameBalancer::GetFeverDreamXPBonus(1) * 100.0f;
    const float gold = GameBalancer::GetFeverDreamGoldBonus(1) * 100.0f;
    // The texts are joined before formatting, so their placeholders draw on this one argument list
    // and its order must stay.
    return engine::Format(pattern, enemyHp, enemyDamage, dodge, critical, xp, gold);
}

void HardModeButton::OnPress() {
    // One switch per scene: nothing while the world is already being rebuilt.
    if (switchPending_ || engine::SceneManager::IsLoadPending()) return;
    const int mode = Party::Instance().GetCurrentHardMode(LocationID::None);
    if (mode != 0 && mode != 1) return;
    engine::Ref<HardModeButton> self(this);
    // The target is fixed at the press, and the button is held by Ref because it may be gone by
    // the time the player answers.
    const auto accept = [self, target = mode == 0 ? 1 : 0] {
        HardModeButton* button = self.Get();
        // Tested again here, since two dialogs could be opened before either is answered.
        if (button == nullptr || button->switchPending_) return;
        button->switchPending_ = true;
        Party::Instance().SetCurrentHardMode(target);
        if (target == 1) RedDotManager::ForceOff(RedDotType::HardModeHUD);
    };
    DialogBoxHelper::CreateYesNoDialog(mode == 0 ? EnterHardModeText() : Tr("FeverDream.Return"), Tr("General.Yes"),
                                       Tr("General.No"), accept, nullptr);
}

}  // namespace game
