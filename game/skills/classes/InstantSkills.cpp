/*
 * Carries out effects that strike once, on activation: filling HP, armor or potions, hitting,
 * stunning or marking enemies, dropping gold and firing arrows. Each OnActivateSkill reads its
 * strength from the skill's value, and in one case also from Chance, then passes it with the
 * skill's ID to the hero, the battlefield, the potion manager, the arrow handler or single
 * enemies. The helpers in the unnamed namespace look up those shared objects at the moment of use
 * and turn a missing one into an empty list, a null or no action, so the skills do nothing outside
 * a running battle instead of failing.
 */
#include "game/skills/classes/InstantSkills.h"

#include <cstddef>
#include <vector>

#include "game/battle/ArrowHandler.h"
#include "game/battle/BattleActs.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Enemy.h"
#include "game/battle/Battlefield.h"
#include "game/battle/PotionManager.h"
#include "game/battle/EnemyRegistry.h"
#include "game/skills/classes/SkillActions.h"

namespace game {
namespace {

using namespace skillactions;

// Helping arrows deal at least this much each.
constexpr int kArrowMinDamage = 2;
// Three volleys of three, each waiting this long after the previous one ended.
const std::vector<ArrowBurst> kBurstOfArrows = {{3, 5.0f}, {3, 15.0f}, {3, 50.0f}};
// The wait of the single volley that FireMagicArrowsNowSkill fires, given in the same field as the
// waits in the table above.
constexpr float kMagicArrowsDelay = 0.1f;
// GetGold's coins fall this far in front of the hero.
constexpr float kGoldInFront = 3.0f;
// Every this many-th enemy of the level, counted in level order.
constexpr std::size_t kEveryNthEnemy = 10;

// At most the list the registry gives for this count; without a registry the list is empty, so
// callers can loop over it without a check of their own.
std::vector<Enemy*> EnemiesInSight(int count) {
    const EnemyRegistry* registry = EnemyRegistry::Current();
    return registry ? registry->GetEnemiesWithinDistanceFromCharacter(count) : std::vector<Enemy*>{};
}
std::vector<Enemy*> EnemiesOfTheLevel() {
    const EnemyRegistry* registry = EnemyRegistry::Current();
    return registry ? registry->GetAllEnemiesAlive() : std::vector<Enemy*>{};
}
// The overload with a count leaves it to the registry which living enemies are picked; the one
// without a count returns them all.
std::vector<Enemy*> EnemiesOfTheLevel(int count) {
    const EnemyRegistry* registry = EnemyRegistry::Current();
    return registry ? registry->GetAllEnemiesAlive(count) : std::vector<Enemy*>{};
}
// Null both when there is no registry and when the registry finds no one, so callers must test the
// result.
Enemy* RandomEnemyInSight() {
    const EnemyRegistry* registry = EnemyRegistry::Current();
    return registry ? registry->GetRandomEnemyWithinDistance() : nullptr;
}

// Takes the bursts by value because they are moved on to the handler; the constant table is copied
// on the way in and stays intact for the next use.
void FireArrowBursts(SkillID id, int maxDamage, std::vector<ArrowBurst> bursts) {
    if (ArrowHandler* arrows = ArrowHandler::Instance())
        arrows->FireHelpingArrowOverTime(id, kArrowMinDamage, maxDamage, std::move(bursts));
}

// The marks' sound plays for the first enemy only when `soundForEach` is false.
void MarkForExplosion(const std::vector<Enemy*>& enemies, SkillID id, bool soundForEach) {
    bool first = true;
    for (Enemy* enemy : enemies) {
        // With soundForEach false and three enemies the flags are true, false, false; with it true
        // all three are true.
        enemy->MarkForExplosion(id, soundForEach || first);
        first = false;
    }
}

// Stuns the living enemies of the level that are ranged (or not); the stun sound plays once.
void StunEnemiesOfTheLevel(bool ranged, int seconds, SkillID id) {
    bool first = true;
    for (Enemy* enemy : EnemiesOfTheLevel()) {
        // Skipped before the flag is cleared, so the sound belongs to the first enemy really
        // stunned, even when enemies of the other kind come before it in the list.
        if (enemy->IsRanged() != ranged) continue;
        enemy->StunEnemy(seconds, id, first);
        first = false;
    }
}

void RefillAllPotions(SkillID id) {
    if (PotionManager* potions = PotionManager::Instance()) potions->RefillAllPotions(id);
}

}  // namespace

MuscleSkill::MuscleSkill() : Skill(SkillID::Muscle) {}
void MuscleSkill::OnActivateSkill() {
    if (BattleCharacter* hero = Hero()) hero->AddAccumalatedMaxDMG(GetValueAsInt(), ID);
}

RepairNowSkill::RepairNowSkill() : Skill(SkillID::RepairNow) {}
void RepairNowSkill::OnActivateSkill() {
    if (BattleCharacter* hero = Hero()) hero->RepairFully(ID);
}

HealNowSkill::HealNowSkill() : Skill(SkillID::HealNow) {}
void HealNowSkill::OnActivateSkill() {
    if (BattleCharacter* hero = Hero()) hero->HealFully(ID);
}

RefillAllPotionsNowSkill::RefillAllPotionsNowSkill() : Skill(SkillID::RefillAllPotionsNow) {}
void RefillAllPotionsNowSkill::OnActivateSkill() {
    RefillAllPotions(ID);
}

HealHpAndArmorNowSkill::HealHpAndArmorNowSkill() : Skill(SkillID::HealHpAndArmorNow) {}
void HealHpAndArmorNowSkill::OnActivateSkill() {
    BattleCharacter* hero = Hero();
    if (!hero) return;
    // Armor and HP are two separate full restores, both credited to this skill.
    hero->RepairFully(ID);
    hero->HealFully(ID);
}

DealDmgNowSkill::DealDmgNowSkill() : Skill(SkillID::DealDmgNow) {}
void DealDmgNowSkill::OnActivateSkill() {
    Battlefield* fight = Fight();
    // The hero is checked as well as the battlefield, because the hit built below is his.
    if (!fight || !Hero()) return;
    // Value goes in as it is, so a fraction counts here; DealDamageToAllEnemiesInSightNowSkill
    // cuts its value to a whole number first.
    Damage hit = HeroHit(DamageType::Normal, Value, ID);
    hit.IsUndodgeAble = true;
    // Reaches every enemy of the level, not only those in sight, and uses the battlefield's call
    // that does not queue the hits.
    fight->DealDamageToAllEnemiesOnThisLevelNotQueued(hit);
}

AddPotionSlotSkill::AddPotionSlotSkill() : Skill(SkillID::AddPotionSlot) {}
void AddPotionSlotSkill::OnActivateSkill() {
    if (PotionManager* potions = PotionManager::Instance()) potions->AddPotionSlotDuringBattle(ID);
}

DealDamageToAllEnemiesInSightNowSkill::DealDamageToAllEnemiesInSightNowSkill()
    : Skill(SkillID::DealDamageToAllEnemiesInSightNow) {}
void DealDamageToAllEnemiesInSightNowSkill::OnActivateSkill() {
    Battlefield* fight = Fight();
    if (!fight || !Hero()) return;
    // Unlike DealDmgNowSkill this does not set the undodgeable flag on the hit, and it plays a
    // particle on each target.
    fight->DealDamageToAllEnemiesInSight(HeroHit(DamageType::Normal, static_cast<float>(GetValueAsInt()), ID),
                                         PlayOnTarget({ParticleType::HitAll}));
}

StunAllMeleeNowSkill::StunAllMeleeNowSkill() : Skill(SkillID::StunAllMeleeNow) {}
void StunAllMeleeNowSkill::OnActivateSkill() {
    // False picks the enemies that are not ranged; StunAllRangeNowSkill passes true for the rest,
    // so together the two cover every living enemy.
    StunEnemiesOfTheLevel(false, GetValueAsInt(), ID);
}

StunAllRangeNowSkill::StunAllRangeNowSkill() : Skill(SkillID::StunAllRangeNow) {}
void StunAllRangeNowSkill::OnActivateSkill() {
    StunEnemiesOfTheLevel(true, GetValueAsInt(), ID);
}

GetGoldSkill::GetGoldSkill() : Skill(SkillID::GetGold) {}
void GetGoldSkill::OnActivateSkill() {
    DropGoldInFrontOfHero(GetValueAsInt(), kGoldInFront);
}

Every10thEnemyWillInstaDieSkill::Every10thEnemyWillInstaDieSkill()
    : Skill(SkillID::Every10thEnemyWillInstaDie) {}
void Every10thEnemyWillInstaDieSkill::OnActivateSkill() {
    const std::vector<Enemy*> enemies = EnemiesOfTheLevel();
    // Starts at index 9 because indices count from 0: with 25 enemies it touches indices 9 and 19,
    // and with fewer than 10 none. The chosen enemies are not killed but put at 1 HP.
    for (std::size_t i = kEveryNthEnemy - 1; i < enemies.size(); i += kEveryNthEnemy) enemies[i]->SetHpTo(1);
}

RefillAndUpgradeAllPotionsNowSkill::RefillAndUpgradeAllPotionsNowSkill()
    : Skill(SkillID::RefillAndUpgradeAllPotionsNow) {}
void RefillAndUpgradeAllPotionsNowSkill::OnActivateSkill() {
    PotionManager* potions = PotionManager::Instance();
    if (!potions) return;
    potions->RefillAllPotions(ID);
    potions->UpgradeAllPotions({ID});
}

FireMagicArrowsNowSkill::FireMagicArrowsNowSkill() : Skill(SkillID::FireMagicArrowsNow) {}
void FireMagicArrowsNowSkill::OnActivateSkill() {
    // Chance is not a probability here but the number of arrows, cut to a whole number, while the
    // value is the upper limit of their damage.
    FireArrowBursts(ID, GetValueAsInt(), {{static_cast<int>(Chance), kMagicArrowsDelay}});
}

DrainHpNowSkill::DrainHpNowSkill() : Skill(SkillID::DrainHpNow) {}
void DrainHpNowSkill::OnActivateSkill() {
    BattleCharacter* hero = Hero();
    // Without a hero no enemy is picked, so the one test below covers a missing hero and an empty
    // field.
    Enemy* enemy = hero ? RandomEnemyInSight() : nullptr;
    if (enemy) hero->DrainHpFromEnemy(enemy, Value, ID);
}

BurstOfArrowsSkill::BurstOfArrowsSkill() : Skill(SkillID::BurstOfArrows) {}
void BurstOfArrowsSkill::OnActivateSkill() {
    FireArrowBursts(ID, GetValueAsInt(), kBurstOfArrows);
}

MarkSeveralForExplodeSkill::MarkSeveralForExplodeSkill() : Skill(SkillID::MarkSeveralForExplode) {}
void MarkSeveralForExplodeSkill::OnActivateSkill() {
    // The value limits how many enemies of the whole level are marked, and the false keeps the
    // sound to one.
    MarkForExplosion(EnemiesOfTheLevel(GetValueAsInt()), ID, false);
}

ExplodeOneRandomEnemyNowSkill::ExplodeOneRandomEnemyNowSkill() : Skill(SkillID::ExplodeOneRandomEnemyNow) {}
void ExplodeOneRandomEnemyNowSkill::OnActivateSkill() {
    if (Enemy* enemy = RandomEnemyInSight()) enemy->Explode(ID);
}

Mark2EnemiesForExplosionNowSkill::Mark2EnemiesForExplosionNowSkill()
    : Skill(SkillID::Mark2EnemiesForExplosionNow) {}
void Mark2EnemiesForExplosionNowSkill::OnActivateSkill() {
    // The number marked is the skill's value, whatever the name says. Only enemies in sight are
    // taken, and each mark has its sound.
    MarkForExplosion(EnemiesInSight(GetValueAsInt()), ID, true);
}

}  // namespace game
