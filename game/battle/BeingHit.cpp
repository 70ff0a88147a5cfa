// The road of one hit through a being: dodge, status effects, armor, hit points, presentation,
// the skill hooks of both sides and the death.
#include <cmath>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/tween/FeedbackPlayer.h"
#include "game/audio/AudioManager.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Being.h"
#include "game/battle/BloodManager.h"
#include "game/battle/CharacterViewer.h"
#include "game/common/LocalizationManager.h"
#include "game/common/RandomHelper.h"
#include "game/hero/CharacterLevelStats.h"
#include "game/battle/SkillChecker.h"

namespace game {
namespace {

using battlefx::Perform;

// Counts the hits being processed on a being, also when a hook throws.
class HitScope {
public:
    explicit HitScope(int& counter) : counter_(counter) { ++counter_; }
    ~HitScope() { --counter_; }
    HitScope(const HitScope&) = delete;
    HitScope& operator=(const HitScope&) = delete;

private:
    int& counter_;
};

void MarkAttacked(const Damage& damage) {
    if (Being* attacker = damage.Attacker.Get()) attacker->HasAttacked = true;
}

void ShowDodgeText(const char* key, Being& target, const Damage& damage) {
    BattleInterface::Get().ShowDodgeText(LocalizationManager::Instance().GetTranslation(key), target,
                                         damage.GetSkillsAffecting());
}

}  // namespace

DamageResult Being::TakeDamage(Damage& damage) {
    HitScope scope(hitsInProgress_);
    DamageResult result(damage);

    if (HandleDodgeAndPreHitStuff(result, damage)) {
        MarkAttacked(damage);
        return result;
    }

    ModifyIncomingDamage(damage);
    // A dead (or dying) being takes nothing more.
    if (IsDeadOrDying()) return result;
    // A hit never heals: a negative (or undefined) amount counts as nothing.
    if (!(damage.Amount > 0.0f)) damage.Amount = 0.0f;

    // A second hit in the same frame would restart the squash at the same instant: once is the
    // same picture.
    if (feedbackScale && squashFrame_ != engine::Time::frameCount()) {
        squashFrame_ = engine::Time::frameCount();
        try {
            feedbackScale->Play(1.0f);
        } catch (...) {
            // The squash is decoration; the hit goes on without it.
        }
    }

    if (!damage.IsArmorPiercing) HandleArmor(damage, result);

    OnBeforeTakeDamage(result, damage);
    if (Being* attacker = damage.Attacker.Get()) attacker->OnGiveDamage(damage, *this);
    result.WasDodged = false;

    if (result.ArmorDamageResult == game::ArmorDamageResult::AbsorbedAllDamage) {
        ShowDMGNumbers(damage, true);
        if (auto* audio = AudioManager::Instance()) audio->PlayArmotHitSound();
    } else {
        // Hooks before this step may have changed the amount; it is read here.
        const float amount = damage.Amount > 0.0f ? damage.Amount : 0.0f;
        ReduceHp(static_cast<int>(engine::mathf::RoundHalfEven(amount)));
        if (IsAlive() && !damage.SkipSound) {
            if (auto* audio = AudioManager::Instance()) audio->PlayGettingHit(*this);
        }
        PlayBloodEffect(damage);
        ShowDMGNumbers(damage, false);
    }

    OnAfterTakeDamage(result, damage);
    MarkAttacked(damage);
    result.DamageTaken = std::trunc(damage.Amount > 0.0f ? damage.Amount : 0.0f);

    if (hp <= 0) DieOnce(result);
    return result;
}

bool Being::HandleDodgeAndPreHitStuff(DamageResult& dr, Damage& damage) {
    if (damage.IsUndodgeAble) return false;

    dr.WasDodged = false;
    SkillCheckDodge(damage, dr);

    // Meant to miss the hero only: the same arrow turned back at the enemies hits them.
    if (damage.WillAlwaysMissHero && !IsEnemy()) {
        dr.WasDodged = true;
        if (damage.IsAffectedBy(SkillID::ArchersMissFirstArrow))
            battlefx::Particle(ParticleType::Dodge, this);
    }
    if (damage.ForceMissAttack) {
        dr.WasDodged = true;
    } else if (!dr.WasDodged) {
        dr.WasDodged = RandomHelper::Roll(damage.IsRanged ? GetRangedDodgeChance() : GetMeleeDodgeChance());
    }

    if (damage.IsRanged) Perform(SkillID::FailingToDodgeArrowsHealAll, nullptr, nullptr, &dr);

    if (dr.WasDodged) {
        const char* key = "Fight.Dodge";
        if (IsEnemy() && IsAlive()) {
            key = "Fight.Miss";
            Perform(SkillID::ThornWhenMissingEnemy, this);
            Perform(SkillID::MissingAttackWillCritBehindLines, this, &damage);
            Perform(SkillID::MissesHitsNextEnemy, nullptr, &damage);
            Perform(SkillID::MissEnemyRepairs);
            Perform(SkillID::MissingDoesCounterAttack);
            CharacterLevelStatsManager().UpdateCounts(CharacterLevelStats::Miss);
        }
        ShowDodgeText(key, *this, damage);
        battlefx::Sound(AudioClipID::Dodge, 2.0f);
        damage.IsCritical = false;
        dr.WasCritical = false;
        OnDodge(damage);
        return true;
    }

    if (!IsEnemy() && !damage.IsRanged) {
        SkillChecker::IncreaseCountIfPlayerHasIt(SkillID::EveryFourthHitTakenRepairs);
        SkillChecker::IncreaseCountIfPlayerHasIt(SkillID::EveryFifthHitTakenHeals);
        // The hit becomes the skill's heal or repair of the same amount and does no damage.
        if (SkillChecker::GetSkillCount(SkillID::EveryFifthHitTakenHeals) >= 5.0f) {
            Perform(SkillID::EveryFifthHitTakenHeals, nullptr, &damage);
            if (SkillChecker::GetSkillCount(SkillID::EveryFourthHitTakenRepairs) >= 4.0f) {
                Perform(SkillID::EveryFourthHitTakenRepairs, nullptr, &damage);
            }
            return true;
        }
        if (SkillChecker::GetSkillCount(SkillID::EveryFourthHitTakenRepairs) >= 4.0f) {
            Perform(SkillID::EveryFourthHitTakenRepairs, nullptr, &damage);
            return true;
        }
    }

    if (!IsEnemy() && IsLeathal(damage) &&
        SkillChecker::RollForSkill(SkillID::IfAttackKillsItCanHitEnemyInstead)) {
        Perform(SkillID::IfAttackKillsItCanHitEnemyInstead, this, &damage);
        ShowDodgeText("Skills.Name.IfAttackKillsItCanHitEnemyInstead", *this, damage);
        return true;
    }
    return false;
}

void Being::HandleArmor(Damage& damage, DamageResult& dr) {
    if (Armor <= 0) {
        dr.ArmorDamageResult = game::ArmorDamageResult::HadNoArmor;
        return;
    }
    const int armorBefore = Armor;
    const float amount = damage.Amount > 0.0f ? damage.Amount : 0.0f;
    ReduceArmor(damage.Attacker.Get(), engine::mathf::TruncToInt(amount));
    // Fractions of a point that armor did not stop are dropped.
    const int rest = engine::mathf::TruncToInt(static_cast<float>(armorBefore) - amount);
    if (rest < 0) {
        damage.Amount = static_cast<float>(-rest);
        dr.ArmorDamageResult = game::ArmorDamageResult::AbsorbedSomeDamage;
    } else {
        dr.ArmorDamageResult = game::ArmorDamageResult::AbsorbedAllDamage;
    }
}

void Being::PlayBloodEffect(Damage& damage) {
    if (bloodPosition) {
        if (auto* blood = BloodManager::Instance()) {
            blood->PlayEffectAtPoint(bloodPosition->transform().position(), damage);
        }
    }
    if (damage.AttackType == game::AttackType::FuryAttack) {
        battlefx::Particle(ParticleType::BloodSplatSmall, this);
    } else if (damage.AttackType == game::AttackType::StabAttack) {
        battlefx::Particle(ParticleType::BloodSplatHuge, this);
    }
    if (ShouldEmote && characterViewer) characterViewer->ShowHurtFace(0.25f);
}

void Being::ShowDMGNumbers(Damage& damage, bool isOnlyArmor) {
    if (bloodPosition)
        BattleInterface::Get().ShowDmgNumber(damage, *this, isOnlyArmor);
}

}  // namespace game
