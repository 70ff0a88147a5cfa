/*
 * Implements the damage skills, most of which hold numbers that the hero's and enemies' damage
 * code reads. The rest act at one of two moments. On gain, OnActivateSkill shows the new bonus,
 * adds a status effect or raises the hero's damage range. During battle, PerformSkill answers a
 * hit or a potion with a drain, a stun or extra charges. Drains go through DrainFromAnotherEnemy
 * and carry the skill's id, by which the skill recognises its own hits. Where the hero is looked
 * up, his absence makes the step do nothing.
 */
#include "game/skills/classes/DamageSkills.h"

#include <memory>
#include <vector>

#include "game/battle/BattleActs.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/Enemy.h"
#include "game/battle/InSight.h"
#include "game/battle/StatusEffect.h"
#include "game/common/RandomHelper.h"
#include "game/skills/classes/SkillActions.h"

namespace game {
namespace {

using namespace skillactions;

// Drains from a random enemy in sight other than the one just hit; nothing when there is none.
void DrainFromAnotherEnemy(Being* hit, float amount, SkillID id) {
    BattleCharacter* hero = Hero();
    if (!hero) return;
    std::vector<Enemy*> exclude;
    // If the being hit is not an enemy, the exclusion list stays empty and each enemy in sight can
    // be picked.
    if (Enemy* enemy = AsEnemy(hit)) exclude.push_back(enemy);
    // The id travels with the drain. PerformSkill of the calling skill looks for it with
    // IsAffectedBy, so passing another id here would let a drain set off the next one.
    if (Enemy* other = InSight::Random(exclude)) hero->DrainHpFromEnemy(other, amount, id);
}

// A null being counts as not behind the line. Callers rely on this and use context.enemy without a
// null check of their own once it has returned true.
bool StandsBehindTheLine(Being* being) {
    return being && being->IsBehindTheLine();
}

}  // namespace

AttackSpeedSkill::AttackSpeedSkill() : Skill(SkillID::AttackSpeed) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::AttackSpeedBuff;
}
std::string AttackSpeedSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void AttackSpeedSkill::OnActivateSkill() {
    // The particle comes with the gain itself (PlayFXOnActivate).
    if (BattleCharacter* hero = Hero()) {
        // This is the announcement only; nothing is added to the hero here, because his cooldown
        // reads the skill's number.
        BattleInterface::Get().ShowIncreaseAttackSpeed(*hero, WholePercent(Value),
                               SkillList{ID});
    }
}

DamageToBehindTheLineSkill::DamageToBehindTheLineSkill() : Skill(SkillID::DamageToBehindTheLine) {}
std::string DamageToBehindTheLineSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void DamageToBehindTheLineSkill::OnActivateSkill() {
    // Plays the particle and stores no bonus, since the multiplier is read when an enemy behind
    // the line takes damage.
    battlefx::ParticleOnHero(ParticleType::InTheBackBuff);
}

UndodgeableSkill::UndodgeableSkill() : Skill(SkillID::Undodgeable) {}
void UndodgeableSkill::OnActivateSkill() {
    BattleCharacter* hero = Hero();
    if (!hero) return;
    // Unlike the skills whose numbers are read, this one works through a status effect, so the
    // hero must exist at the moment of gain. Without him neither the effect nor the particle
    // appears.
    hero->beingStatusEffects->AddEffect(std::make_shared<effects::Undodgeable>());
    battlefx::Particle(ParticleType::GenericBuff, hero);
}

FrenzySkill::FrenzySkill() : Skill(SkillID::Frenzy) {}
std::string FrenzySkill::GetValueForDescription() const {
    return PercentOfValue();
}

BeeStingSkill::BeeStingSkill() : Skill(SkillID::BeeSting) {
    UseSkillDisplayTextCounter = true;
}
std::string BeeStingSkill::GetValueForDescription() const {
    return PercentOfValue();
}

FirstBlowDamageSkill::FirstBlowDamageSkill() : Skill(SkillID::FirstBlowDamage) {}
std::string FirstBlowDamageSkill::GetValueForDescription() const {
    return PercentOfValue();
}

BrawnSkill::BrawnSkill() : Skill(SkillID::Brawn) {}
void BrawnSkill::OnActivateSkill() {
    // The bonus is handed over at gain with the value of that moment. Each further run of this
    // hook adds it again, so it must run once per gain.
    if (BattleCharacter* hero = Hero()) hero->AddAccumalatedMinDMG(GetValueAsInt(), ID);
}

DealArmorAsDamageSkill::DealArmorAsDamageSkill() : Skill(SkillID::DealArmorAsDamage) {}

FirstAttackAfterLevelLocationSkill::FirstAttackAfterLevelLocationSkill()
    : Skill(SkillID::FirstAttackAfterLevelLocation) {}

ImprovedHitEnemyBehindLinesSkill::ImprovedHitEnemyBehindLinesSkill()
    : Skill(SkillID::ImprovedHitEnemyBehindLines) {}
std::string ImprovedHitEnemyBehindLinesSkill::GetValueForDescription() const {
    return PercentOfValue();
}
void ImprovedHitEnemyBehindLinesSkill::OnActivateSkill() {
    battlefx::ParticleOnHero(ParticleType::InTheBackBuff);
}

MissedAttackWillIncreaseDmgNextSkill::MissedAttackWillIncreaseDmgNextSkill()
    : Skill(SkillID::MissedAttackWillIncreaseDmgNext) {}
std::string MissedAttackWillIncreaseDmgNextSkill::GetValueForDescription() const {
    return PercentOfValue();
}

ConsecutiveAttacksDealMoreDamageSkill::ConsecutiveAttacksDealMoreDamageSkill()
    : Skill(SkillID::ConsecutiveAttacksDealMoreDamage) {}

ExtraDamageAfterPotionSkill::ExtraDamageAfterPotionSkill() : Skill(SkillID::ExtraDamageAfterPotion) {
    UseSkillDisplayTextCounter = true;
}
std::string ExtraDamageAfterPotionSkill::GetValueForDescription() const {
    return PercentOfValue();
}
// Charges stack, because AddCount adds to those still left: with a Chance of 3, two potions drunk
// before any hit give 6 powered hits. The cast drops a fraction, so 2.9 would load 2.
void ExtraDamageAfterPotionSkill::PerformSkill(BattleContext&) {
    // Its chance is the number of hits each potion powers; each assembled hit uses one.
    AddCount(static_cast<int>(Chance));
}

HavingArmorIncreasesDamageSkill::HavingArmorIncreasesDamageSkill()
    : Skill(SkillID::HavingArmorIncreasesDamage) {}

IncreaseMaxDMG2Skill::IncreaseMaxDMG2Skill() : Skill(SkillID::IncreaseMaxDMG2) {}
void IncreaseMaxDMG2Skill::OnActivateSkill() {
    if (BattleCharacter* hero = Hero()) hero->AddAccumalatedMaxDMG(GetValueAsInt(), ID);
}

// Differs from IncreaseMaxDMG2Skill by its id alone. Each adds its own value, so a hero who gains
// both gets the sum.
IncreaseMaxDMG3Skill::IncreaseMaxDMG3Skill() : Skill(SkillID::IncreaseMaxDMG3) {}
void IncreaseMaxDMG3Skill::OnActivateSkill() {
    if (BattleCharacter* hero = Hero()) hero->AddAccumalatedMaxDMG(GetValueAsInt(), ID);
}

MinDamageEqualMaxDamageSkill::MinDamageEqualMaxDamageSkill() : Skill(SkillID::MinDamageEqualMaxDamage) {
    PlayFXOnActivate = true;
    ParticleType = ::game::ParticleType::MaxHpBuff;
}

DrainWhenHittingInTheBackSkill::DrainWhenHittingInTheBackSkill()
    : Skill(SkillID::DrainWhenHittingInTheBack) {}
// Drains an enemy other than the one hit, so a hit on the last enemy in sight drains nothing.
// Without the id test a drain that landed behind the line could start another, and so on.
void DrainWhenHittingInTheBackSkill::PerformSkill(BattleContext& context) {
    // Its own drain hits do not drain again.
    if (!context.damage || context.damage->IsAffectedBy(ID) || !StandsBehindTheLine(context.enemy)) return;
    DrainFromAnotherEnemy(context.enemy, Value, ID);
}

StunInTheBackSkill::StunInTheBackSkill() : Skill(SkillID::StunInTheBack) {}
void StunInTheBackSkill::PerformSkill(BattleContext& context) {
    if (StandsBehindTheLine(context.enemy)) context.enemy->StunEnemy(GetValueAsInt(), ID, true);
}

NoArmorIncreaseDmgSkill::NoArmorIncreaseDmgSkill() : Skill(SkillID::NoArmorIncreaseDmg) {}

OwnedSkillGiveDmgSkill::OwnedSkillGiveDmgSkill() : Skill(SkillID::OwnedSkillGiveDmg) {}

DamageToEnemiesInBackDoubledSkill::DamageToEnemiesInBackDoubledSkill()
    : Skill(SkillID::DamageToEnemiesInBackDoubled) {}
void DamageToEnemiesInBackDoubledSkill::OnActivateSkill() {
    battlefx::ParticleOnHero(ParticleType::InTheBackBuff);
}

DamageDrainsFromRandomInBackSkill::DamageDrainsFromRandomInBackSkill()
    : Skill(SkillID::DamageDrainsFromRandomInBack) {}
// Unlike DrainWhenHittingInTheBackSkill, this takes a hit on an enemy wherever he stands, and then
// rolls its Chance. The drain's own hits are turned away before the roll.
void DamageDrainsFromRandomInBackSkill::PerformSkill(BattleContext& context) {
    // Its own drain hits do not drain again.
    if (!context.damage || context.damage->IsAffectedBy(ID) || !context.enemy) return;
    if (RandomHelper::Roll(Chance)) DrainFromAnotherEnemy(context.enemy, Value, ID);
}

}  // namespace game
