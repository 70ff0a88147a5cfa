/*
 * Works on critical hits from both sides: some skills make the coming attack critical, others
 * answer a critical hit with heals, repairs, stuns, potions or the enemy's death. The first kind
 * changes context.damage in place, so it must run before the critical outcome is used. The second
 * kind mostly does not check that the hit was critical and relies on being called only then. Count
 * has several meanings here: charges to spend, hits up to a limit, or a record of attacks that is
 * kept outside the class and only read here.
 */
#include "game/skills/classes/CriticalSkills.h"

#include <algorithm>

#include "game/battle/BattleActs.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Battlefield.h"
#include "game/battle/PotionManager.h"
#include "game/common/RandomHelper.h"
#include "game/skills/classes/SkillActions.h"

namespace game {
namespace {

using namespace skillactions;

// The hit becomes critical and is credited to the skill.
void MakeCritical(Damage& damage, SkillID id) {
    // Sets only the flag; CritChance and Amount stay as they are, so any critical bonus still has
    // to be applied after this.
    damage.IsCritical = true;
    damage.AddSkillsAffecting(id);
}

}  // namespace

CritChanceSkill::CritChanceSkill() : Skill(SkillID::CritChance) {
    PlayFXOnActivate = true;
    // The left side is the member inherited from Skill, the right side a value of the enum that
    // has the same name.
    ParticleType = ::game::ParticleType::CriticalChanceBuff;
}

CritDamageSkill::CritDamageSkill() : Skill(SkillID::CritDamage) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::CriticalDamageBuff;
}
void CritDamageSkill::OnActivateSkill() {
    if (BattleCharacter* hero = Hero()) {
        BattleInterface::Get().ShowIncreasedCriticalDamage(*hero, Value,
                               SkillList{ID});
    }
}

FirstBlowCritSkill::FirstBlowCritSkill() : Skill(SkillID::FirstBlowCrit) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::CriticalChanceBuff;
}

MassiveBlowSkill::MassiveBlowSkill() : Skill(SkillID::MassiveBlow) {}
std::string MassiveBlowSkill::GetValueForDescription() const {
    return PercentOfValue();
}

HealingCritsSkill::HealingCritsSkill() : Skill(SkillID::HealingCrits) {}
std::string HealingCritsSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void HealingCritsSkill::PerformSkill(BattleContext& context) {
    // With a Value of 0.25, an amount of 30 gives 7.5 and heals 7; an amount of 3 gives 0.75,
    // whose whole part is 0, and the floor lifts it to 1.
    if (!context.damage) return;
    // A critical hit always heals at least 1.
    HealHero(std::max(1, WholePart(static_cast<double>(context.damage->Amount) * Value)), ID);
}

EnoughIsEnoughSkill::EnoughIsEnoughSkill() : Skill(SkillID::EnoughIsEnough) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::CriticalChanceBuff;
}

CriticalHitHealsArmorSkill::CriticalHitHealsArmorSkill() : Skill(SkillID::CriticalHitHealsArmor) {}
// Nothing here checks for a critical hit: the caller has to call this only after one. The repair
// is a fixed Value, however hard the hit was.
void CriticalHitHealsArmorSkill::PerformSkill(BattleContext&) {
    RepairHero(GetValueAsInt(), ID);
}

CriticalHitDamageDoubledSkill::CriticalHitDamageDoubledSkill() : Skill(SkillID::CriticalHitDamageDoubled) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::CriticalDamageBuff;
}

CriticalPotionRefillSkill::CriticalPotionRefillSkill() : Skill(SkillID::CriticalPotionRefill) {}
void CriticalPotionRefillSkill::PerformSkill(BattleContext&) {
    // The roll decides first whether a potion is refilled; which one is left to the manager.
    if (!RandomHelper::Roll(Chance)) return;
    if (PotionManager* potions = PotionManager::Instance()) potions->RefillRandomPotion(ID);
}

CritInRowWillHealSkill::CritInRowWillHealSkill() : Skill(SkillID::CritInRowWillHeal) {}
void CritInRowWillHealSkill::PerformSkill(BattleContext&) {
    // The count holds the critical hits since the last attack that was not critical; this hit is
    // counted after the skill acts, so a count above 0 means the previous attack was critical too.
    BattleCharacter* hero = Hero();
    // The first critical hit of a row finds 0 and heals nothing, the second finds 1 and heals.
    // Longer rows heal no more per hit, since the count is only compared with 0 and the heal is
    // taken from maximum HP.
    if (!hero || Count <= 0) return;
    HealHero(PercentOf(Value, hero->GetMaxHP()), ID);
}

CritHitAlsoDealsArmorAsDamageSkill::CritHitAlsoDealsArmorAsDamageSkill()
    : Skill(SkillID::CritHitAlsoDealsArmorAsDamage) {}

AttackAfterCritIsHigherCritChanceSkill::AttackAfterCritIsHigherCritChanceSkill()
    : Skill(SkillID::AttackAfterCritIsHigherCritChance) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::CriticalChanceBuff;
}

CriticalHitInstaKillSkill::CriticalHitInstaKillSkill() : Skill(SkillID::CriticalHitInstaKill) {}
void CriticalHitInstaKillSkill::PerformSkill(BattleContext& context) {
    if (!context.damage || !context.enemy || !RandomHelper::Roll(Chance)) return;
    // Credited before the enemy dies, so the hit already names the skill by the time the death is
    // handled.
    context.damage->AddSkillsAffecting(ID);
    // The hit goes on into a dead enemy, whose death is not processed again.
    context.enemy->InstaDie(ID, true, false);
}

FirstAttackIsCriticalSkill::FirstAttackIsCriticalSkill() : Skill(SkillID::FirstAttackIsCritical) {}
void FirstAttackIsCriticalSkill::PerformSkill(BattleContext& context) {
    if (!context.damage) return;
    // Raises the chance instead of setting IsCritical as MakeCritical does, so it has an effect
    // only before the critical roll. That this is the first attack is for the caller to know.
    context.damage->CritChance = 100.0f;
    context.damage->AddSkillsAffecting(ID);
    context.damage->AddFxToPlay(ParticleType::BloodSplatHuge, context.enemy);
}

AlwaysCritAfterDodgeSkill::AlwaysCritAfterDodgeSkill() : Skill(SkillID::AlwaysCritAfterDodge) {}
// The count is only read here, so this must run before the attack under way raises it; otherwise
// the attack right after a dodge would no longer find 0.
void AlwaysCritAfterDodgeSkill::PerformSkill(BattleContext& context) {
    // Every attack raises the count and every dodge of the hero clears it (his stat counters).
    if (context.damage && Count == 0) MakeCritical(*context.damage, ID);
}

MagicalArrowWhenCriticalSkill::MagicalArrowWhenCriticalSkill() : Skill(SkillID::MagicalArrowWhenCritical) {}
void MagicalArrowWhenCriticalSkill::PerformSkill(BattleContext&) {
    FireHelpingArrow(ID, 2, GetValueAsInt());
}

CriticalHitStunsSkill::CriticalHitStunsSkill() : Skill(SkillID::CriticalHitStuns) {}
void CriticalHitStunsSkill::PerformSkill(BattleContext& context) {
    if (context.enemy) context.enemy->StunEnemy(GetValueAsInt(), ID, true);
}

NextHitsAreCriticalSkill::NextHitsAreCriticalSkill() : Skill(SkillID::NextHitsAreCritical) {
    UseSkillDisplayTextCounter = true;
}
void NextHitsAreCriticalSkill::PerformSkill(BattleContext& context) {
    // The damage is checked before a charge is spent, so a call without one costs nothing.
    if (!context.damage || Count <= 0) return;
    // One charge goes per attack, even if that attack was critical already.
    RemoveCount(1);
    MakeCritical(*context.damage, ID);
}
void NextHitsAreCriticalSkill::OnActivateSkill() {
    // New charges join those left over: gaining a Value of 3 with 1 still unspent gives 4 critical
    // hits.
    AddCount(GetValueAsInt());
}

HavingNoArmorRaisesCritSkill::HavingNoArmorRaisesCritSkill() : Skill(SkillID::HavingNoArmorRaisesCrit) {}

CriticalHitHasChanceToExplodeEnemySkill::CriticalHitHasChanceToExplodeEnemySkill()
    : Skill(SkillID::CriticalHitHasChanceToExplodeEnemy) {}
void CriticalHitHasChanceToExplodeEnemySkill::PerformSkill(BattleContext& context) {
    // The roll is made only when there is an enemy to explode.
    if (context.enemy && RandomHelper::Roll(Chance)) context.enemy->Explode(ID);
}

HavingNoArmorIncreasesCritDmgSkill::HavingNoArmorIncreasesCritDmgSkill()
    : Skill(SkillID::HavingNoArmorIncreasesCritDmg) {}

InstaKillCriticalSkill::InstaKillCriticalSkill() : Skill(SkillID::InstaKillCritical) {
    UseSkillDisplayTextCounter = true;
}
void InstaKillCriticalSkill::PerformSkill(BattleContext& context) {
    if (!context.damage || !context.enemy) return;
    // Calls without a damage or an enemy have already returned, so they do not move the count.
    AddCount(1);
    // Calls 1 to 7 stop here and the eighth goes on. The amount is then replaced, not raised: an
    // enemy with 57 HP left is dealt exactly 57.
    if (Count < 8) return;
    // The enemy's armor has already taken its share: this amount goes to its HP.
    context.damage->Amount = static_cast<float>(context.enemy->hp);
    context.damage->AddSkillsAffecting(ID);
    battlefx::Particle(ParticleType::Execute, context.enemy);
    ResetCount();
}

CriticalHitsStunAllEnemiesSkill::CriticalHitsStunAllEnemiesSkill()
    : Skill(SkillID::CriticalHitsStunAllEnemies) {}
void CriticalHitsStunAllEnemiesSkill::PerformSkill(BattleContext&) {
    // Reaches the enemies in sight through the battlefield, so unlike CriticalHitStunsSkill it
    // needs no enemy in the context.
    if (Battlefield* fight = Fight()) fight->StunAllEnemiesInSight(GetValueAsInt(), ID);
}

CriticalHitsAddArmorAsDamageTimes2Skill::CriticalHitsAddArmorAsDamageTimes2Skill()
    : Skill(SkillID::CriticalHitsAddArmorAsDamageTimes2) {}

EveryThirdCiriticalDoesExtraDamageSkill::EveryThirdCiriticalDoesExtraDamageSkill()
    : Skill(SkillID::EveryThirdCiriticalDoesExtraDamage) {
    // The flag is set although this class has no PerformSkill: nothing here advances the Count.
    UseSkillDisplayTextCounter = true;
}
std::string EveryThirdCiriticalDoesExtraDamageSkill::GetValueForDescription() const {
    return PercentOfValue();
}

IncreaseCritChanceOnArchersSkill::IncreaseCritChanceOnArchersSkill()
    : Skill(SkillID::IncreaseCritChanceOnArchers) {}

CriticalHitsCanIncreaseMaxHpSkill::CriticalHitsCanIncreaseMaxHpSkill()
    : Skill(SkillID::CriticalHitsCanIncreaseMaxHp) {}
void CriticalHitsCanIncreaseMaxHpSkill::PerformSkill(BattleContext&) {
    // Each call rolls anew, and a success adds the whole Value to maximum HP, so gains from
    // several critical hits add up.
    if (!RandomHelper::Roll(Chance)) return;
    if (BattleCharacter* hero = Hero()) hero->AddAccumaledtedMaxHP(GetValueAsInt(), ID);
}

}  // namespace game
