#include "game/skills/classes/HealingSkills.h"

#include <memory>

#include "engine/core/Math.h"
#include "game/battle/BattleActs.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/Enemy.h"
#include "game/battle/Battlefield.h"
#include "game/battle/InSight.h"
#include "game/battle/StatusEffect.h"
#include "game/battle/SkillChecker.h"
#include "game/skills/classes/SkillActions.h"

namespace game {
namespace {

using namespace skillactions;

// The heal or potion heal the hook handed over, or null.
Heal* HealOf(BattleContext& context) {
    return dynamic_cast<Heal*>(context.battleAct);
}

int WholeHeal(const Heal& heal) {
    return engine::mathf::TruncToInt(heal.Amount);
}

// A hit of the hero born of a heal or a potion; the potion's are made undodgeable here, the
// heal's are by their type.
Damage HealingHit(DamageType type, float amount, SkillID id) {
    Damage hit = HeroHit(type, amount, id);
    hit.IsUndodgeAble = true;
    return hit;
}

Being::OnTakeDamage HealDamageOnTarget() {
    return PlayOnTarget({ParticleType::HealDamage});
}

// Max armor grew: the armor label shows the new maximum.
void RaiseHeroMaxArmor(BattleCharacter& hero, int amount, SkillID id) {
    hero.AddAccumaledtedMaxArmor(amount, id, true);
    BattleInterface::Get().SetArmorLabel(hero.Armor, hero.GetMaxArmor());
}

}  // namespace

// ---- heals of the hero ----

NonPotionHealingBetterSkill::NonPotionHealingBetterSkill() : Skill(SkillID::NonPotionHealingBetter) {}
std::string NonPotionHealingBetterSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void NonPotionHealingBetterSkill::PerformSkill(BattleContext&) {
    // The hero's heal reads the value and grows non-potion heals itself.
}

HealingWillAttackSkill::HealingWillAttackSkill() : Skill(SkillID::HealingWillAttack) {}
void HealingWillAttackSkill::PerformSkill(BattleContext& context) {
    const Heal* heal = HealOf(context);
    Battlefield* fight = Fight();
    if (!heal || !fight || heal->Amount <= 0.0f) return;
    fight->DealDamageToFirstEnemy(HealingHit(DamageType::FromHealing, heal->Amount, ID), HealDamageOnTarget());
}

HealingThornsSkill::HealingThornsSkill() : Skill(SkillID::HealingThorns) {}
void HealingThornsSkill::PerformSkill(BattleContext&) {
    Battlefield* fight = Fight();
    if (!fight) return;
    if (Enemy* enemy = InSight::Random()) fight->DealThornDamage(static_cast<float>(GetValueAsInt()), enemy, ID);
}

RepairArmorWhenHealSkill::RepairArmorWhenHealSkill() : Skill(SkillID::RepairArmorWhenHeal) {}
void RepairArmorWhenHealSkill::PerformSkill(BattleContext& context) {
    const Heal* heal = HealOf(context);
    // The heal for armor that ran out must not repair that armor at once.
    if (!heal || heal->IsAffectedBy(SkillID::HealHPWhenArmorDepletes)) return;
    RepairHero(WholeHeal(*heal), ID);
}

GettingHealedDoesDamageToAllSkill::GettingHealedDoesDamageToAllSkill()
    : Skill(SkillID::GettingHealedDoesDamageToAll) {}
void GettingHealedDoesDamageToAllSkill::PerformSkill(BattleContext&) {
    // One hit for every enemy in sight.
    if (Battlefield* fight = Fight())
        fight->DealDamageToAllEnemiesInSight(HealingHit(DamageType::FromHealing, Value, ID), HealDamageOnTarget());
}

HealingDoesDmgToEnemyInTheBackSkill::HealingDoesDmgToEnemyInTheBackSkill()
    : Skill(SkillID::HealingDoesDmgToEnemyInTheBack) {}
void HealingDoesDmgToEnemyInTheBackSkill::PerformSkill(BattleContext&) {
    if (Battlefield* fight = Fight()) {
        fight->DealDamageToRandomEnemyInTheBack(HealingHit(DamageType::FromHealing, Value, ID), 1,
                                                HealDamageOnTarget());
    }
}

OverHealDoesDmgSkill::OverHealDoesDmgSkill() : Skill(SkillID::OverHealDoesDmg) {}
void OverHealDoesDmgSkill::PerformSkill(BattleContext& context) {
    Battlefield* fight = Fight();
    // Only a real overheal hits: a heal that did not reach the maximum passes nothing on.
    if (!context.damage || !fight || context.damage->Amount <= 0.0f) return;
    Damage hit = *context.damage;
    hit.IsUndodgeAble = true;
    hit.AddSkillsAffecting(ID);
    fight->DealDamageToRandomEnemy(hit, HealDamageOnTarget(), nullptr);
}

FullyHealedRepairsArmorSkill::FullyHealedRepairsArmorSkill() : Skill(SkillID::FullyHealedRepairsArmor) {}
void FullyHealedRepairsArmorSkill::PerformSkill(BattleContext&) {
    RepairHero(GetValueAsInt(), ID);
}

// ---- potions ----

PotionsHealMoreSkill::PotionsHealMoreSkill() : Skill(SkillID::PotionsHealMore) {}
std::string PotionsHealMoreSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void PotionsHealMoreSkill::PerformSkill(BattleContext&) {
    // The potion reads the value for its heal and its label.
}

KeepPotionAfterDrinkingSkill::KeepPotionAfterDrinkingSkill() : Skill(SkillID::KeepPotionAfterDrinking) {}
void KeepPotionAfterDrinkingSkill::PerformSkill(BattleContext&) {
    // The potion rolls the chance when it is drunk.
}

PotionIncreasesArmorSkill::PotionIncreasesArmorSkill() : Skill(SkillID::PotionIncreasesArmor) {}
void PotionIncreasesArmorSkill::PerformSkill(BattleContext& context) {
    Heal* heal = HealOf(context);
    BattleCharacter* hero = Hero();
    if (!heal || !hero) return;
    heal->AddSkillsAffecting(ID);
    RaiseHeroMaxArmor(*hero, WholeHeal(*heal), ID);
}

PotionIncreasesMaxHPSkill::PotionIncreasesMaxHPSkill() : Skill(SkillID::PotionIncreasesMaxHP) {}
void PotionIncreasesMaxHPSkill::PerformSkill(BattleContext& context) {
    Heal* heal = HealOf(context);
    BattleCharacter* hero = Hero();
    if (!heal || !hero) return;
    // Before the heal, which can then fill the new maximum.
    heal->AddSkillsAffecting(ID);
    hero->AddAccumaledtedMaxHP(WholeHeal(*heal), ID);
}

DrinkingPotionWillMarkEnemyForExplosionSkill::DrinkingPotionWillMarkEnemyForExplosionSkill()
    : Skill(SkillID::DrinkingPotionWillMarkEnemyForExplosion) {}
void DrinkingPotionWillMarkEnemyForExplosionSkill::PerformSkill(BattleContext&) {
    if (Enemy* enemy = InSight::Random()) enemy->MarkForExplosion(ID, true);
}

DrinkingPotionWillDeflectSkill::DrinkingPotionWillDeflectSkill()
    : Skill(SkillID::DrinkingPotionWillDeflect) {}
void DrinkingPotionWillDeflectSkill::PerformSkill(BattleContext&) {
    BattleCharacter* hero = Hero();
    // A deflect of no seconds would be one without an end.
    if (!hero || SkillChecker::GetSkillValueAsInt(ID, nullptr) <= 0) return;
    // Drinking again while it lasts starts its full time again.
    hero->beingStatusEffects->AddEffect(std::make_shared<effects::DeflectWhenDrinkingPotion>());
}

PotionDoesDamage::PotionDoesDamage() : Skill(SkillID::PotionDoesDamage) {}
void PotionDoesDamage::PerformSkill(BattleContext& context) {
    const Heal* heal = HealOf(context);
    Battlefield* fight = Fight();
    if (!heal || !fight || heal->Amount <= 0.0f) return;
    fight->DealDamageToRandomEnemy(HealingHit(DamageType::FromPotion, heal->Amount, ID), HealDamageOnTarget(),
                                   nullptr);
}

DrinkingPotionHitsAllSkill::DrinkingPotionHitsAllSkill() : Skill(SkillID::DrinkingPotionHitsAll) {}
void DrinkingPotionHitsAllSkill::PerformSkill(BattleContext& context) {
    const Heal* heal = HealOf(context);
    if (!heal || heal->Amount <= 0.0f) return;
    // A hit of its own for each enemy: what one enemy's effects do to it stays with that enemy.
    for (Enemy* enemy : InSight::Enemies())
        enemy->QueueTakeDamage(HealingHit(DamageType::FromPotion, heal->Amount, ID), HealDamageOnTarget());
}

HealingPotionsRepairsSkill::HealingPotionsRepairsSkill() : Skill(SkillID::HealingPotionsRepairs) {}
void HealingPotionsRepairsSkill::PerformSkill(BattleContext& context) {
    if (const Heal* heal = HealOf(context))
        RepairHero(WholePart(static_cast<double>(heal->Amount) * static_cast<double>(Value)), ID);
}

StunningPotionSkill::StunningPotionSkill() : Skill(SkillID::StunningPotion) {}
void StunningPotionSkill::PerformSkill(BattleContext&) {
    if (Battlefield* fight = Fight()) fight->StunAllEnemiesInSight(GetValueAsInt(), ID);
}

DrinkingPotionIncreasesdmgSkill::DrinkingPotionIncreasesdmgSkill()
    : Skill(SkillID::DrinkingPotionIncreasesdmg) {}
void DrinkingPotionIncreasesdmgSkill::PerformSkill(BattleContext&) {
    if (BattleCharacter* hero = Hero()) hero->AddAccumalatedMaxDMG(GetValueAsInt(), ID);
}

DrinkingPotionMakesEnemiesVulnerableSkill::DrinkingPotionMakesEnemiesVulnerableSkill()
    : Skill(SkillID::DrinkingPotionMakesEnemiesVulnerable) {}
std::string DrinkingPotionMakesEnemiesVulnerableSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void DrinkingPotionMakesEnemiesVulnerableSkill::PerformSkill(BattleContext&) {
    // An enemy already afraid keeps the fear it has.
    for (Enemy* enemy : InSight::Enemies()) {
        enemy->beingStatusEffects->AddEffect(
            std::make_shared<effects::FearStatusEffect>(Value, "Skill_DrinkingPotionMakesEnemiesVulnerable", ID));
    }
}

// ---- maximum HP ----

MaxHPSkill::MaxHPSkill() : Skill(SkillID::MaxHP) {}
void MaxHPSkill::PerformSkill(BattleContext&) {
    // Its whole effect comes with the gain.
}
void MaxHPSkill::OnActivateSkill() {
    if (BattleCharacter* hero = Hero()) hero->AddAccumaledtedMaxHP(GetValueAsInt(), ID);
}

DoubleMaxHpAndArmorSkill::DoubleMaxHpAndArmorSkill() : Skill(SkillID::DoubleMaxHpAndArmor) {}
void DoubleMaxHpAndArmorSkill::PerformSkill(BattleContext&) {
    // The hero's maximum HP and armor read the value.
}
void DoubleMaxHpAndArmorSkill::OnActivateSkill() {
    BattleCharacter* hero = Hero();
    if (!hero) return;
    battlefx::Particle(ParticleType::MaxHpBuff, hero);
    battlefx::Particle(ParticleType::MaxArmorBuff, hero);
    // The numbers show what the maxima gained, not the multiplier.
    const int times = SkillChecker::GetSkillValueAsInt(ID, nullptr);
    const SkillList credit{ID};
    BattleInterface& services = BattleInterface::Get();
    services.ShowIncreaseMaxHP(*hero, hero->baseMaxHp * times, credit);
    services.ShowIncreaseMaxArmor(*hero, hero->baseMaxArmor * times, credit);
    hero->OnHPChange();
    services.SetArmorLabel(hero->Armor, hero->GetMaxArmor());
}

MaxHpForOwnedSkillsSkill::MaxHpForOwnedSkillsSkill() : Skill(SkillID::MaxHpForOwnedSkills) {}
void MaxHpForOwnedSkillsSkill::PerformSkill(BattleContext&) {
    // The hero's maximum HP counts the skills he owns.
}
void MaxHpForOwnedSkillsSkill::OnActivateSkill() {
    if (BattleCharacter* hero = Hero()) {
        battlefx::Particle(ParticleType::MaxHpBuff, hero);
        hero->OnHPChange();
    }
}

}  // namespace game
