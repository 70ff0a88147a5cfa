// The hero's rage, rage levels, rerolls, statue bonus and the run's currencies.
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/SkillHelper.h"
#include "game/common/Colors.h"
#include "game/common/LocalizationManager.h"
#include "game/battle/SkillChecker.h"

namespace game {

bool BattleCharacter::ShouldLevelUp(int currentXP, int currentLevel) {
    const int requirement = GameBalancer::GetNextRageXPRequirement(currentLevel);
    if (currentXP < requirement) return false;
    // Where the table stops rising for good (its top repeats) there is no next level: rage past
    // it would otherwise open offers forever. A single repeat in the middle still levels on.
    const bool sameAsBefore = requirement == GameBalancer::GetNextRageXPRequirement(currentLevel - 1);
    const bool sameAsNext = requirement == GameBalancer::GetNextRageXPRequirement(currentLevel + 1);
    return !(currentLevel > 0 && sameAsBefore && sameAsNext);
}

void BattleCharacter::AddRage(int amount, SkillID) {
    if (amount < 0) {
        engine::Log::Error("Trying to add negative rage");
        return;
    }
    if (hp <= 0) return;
    rage += amount;
    while (ShouldLevelUp(rage, BattleLevel)) {
        BattleLevel += 1;
        DoLevelUp();
        SkillHelper::CheckDeflectAfterLevelUp(*this);
    }
    UpdateXpSlider(false);
    BattleInterface::Get().SetRageLevel(BattleLevel);
}

void BattleCharacter::UpdateXpSlider(bool instantly) {
    const int previous = GameBalancer::GetNextRageXPRequirement(BattleLevel - 1);
    const int next = GameBalancer::GetNextRageXPRequirement(BattleLevel);
    float value = static_cast<float>(rage - previous);
    float max = static_cast<float>(next - previous);
    // A level whose requirement repeats the last one's has no span: the bar shows full.
    if (max <= 0.0f) value = max = 1.0f;
    BattleInterface::Get().UpdateRageSlider(value, max, instantly);
}

void BattleCharacter::OnLevelUp() {
    SkillHelper::CheckDeflectAfterLevelUp(*this);
}

void BattleCharacter::AddLevelUpReRoll(int value, SkillID skillID, bool showFx) {
    LevelUpRerolls += value;
    if (!showFx) return;
    BattleInterface::Get().ShowRerollText(*this, value, SkillList{skillID});
    battlefx::Particle(ParticleType::SkillReroll, this);
}

void BattleCharacter::AddStatueXpBonus(float bonus) {
    BattleInterface::Get().ShowTextOverHead(*this,
                           LocalizationManager::Instance().GetTranslation("Fight.XPMultiplier"),
                           Colors::XPCOLORRGB.ToColor(), 7);
    statueXPBonus += bonus;
}

void BattleCharacter::AddBattleGold(int amount, bool skipSound) {
    battleGold += amount;
    if (!skipSound) {
        if (auto* audio = AudioManager::Instance()) audio->PlayCoinSound();
    }
    BattleInterface& services = BattleInterface::Get();
    services.SetGoldLabel(battleGold);
    services.AddGoldJustCollected(amount);
}

void BattleCharacter::AddBattleRuby(int amount) {
    if (amount <= 0) return;
    battleRuby += amount;
    if (auto* audio = AudioManager::Instance()) audio->PlayCoinSound();
    BattleInterface& services = BattleInterface::Get();
    services.SetRubyLabel(battleRuby);
    services.AddRubiesJustCollected(amount);
}

void BattleCharacter::AddBattleCard(int amount) {
    battlefx::Sound(AudioClipID::BuffMaxHp, 1.0f);
    cards += amount;
}

void BattleCharacter::PerformPendingLevelUpSkillOnPickUp(BattleLevelUp& levelUp, Skill&) {
    auto& pending = SkillsThatWillAffectNextLevelUp;
    auto it = std::find(pending.begin(), pending.end(), SkillID::GainAllThreeNextOne);
    if (it == pending.end()) return;
    BattleContext context;
    context.battleLevelup = &levelUp;
    SkillChecker::PerformSkillIfPlayerHasIt(SkillID::GainAllThreeNextOne, context);
    // The skill may have changed the list: find its entry again before taking it out.
    it = std::find(pending.begin(), pending.end(), SkillID::GainAllThreeNextOne);
    if (it != pending.end()) pending.erase(it);
}

}  // namespace game
