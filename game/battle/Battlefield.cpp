/*
 * Tracks which enemy the hero is engaged with and spreads skill hits, stuns and kills over groups
 * of enemies. The area operations ask InSight for their targets and hand them the damage. Apart
 * from the NotQueued variant, which hits inside the call, damage goes through QueueTakeDamage, so
 * its callback runs later. The engagement is one shared field, fightingOpponent: while it is set
 * no other enemy is accepted, so both removal methods clear it first and then have the fight area
 * checked again.
 */
#include "game/battle/Battlefield.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/DetectionTriggers.h"
#include "game/battle/Enemy.h"
#include "game/battle/InSight.h"
#include "game/common/ProcessReset.h"

namespace game {

namespace {

// Hits of one not-queued area hit from this index on make no sound; the effect shows on fewer.
constexpr size_t kSilentFromTarget = 5;
constexpr size_t kHitAllEffectTargets = 7;

// Null counts as fallen, and so does a being that is still in the middle of dying.
bool StillStanding(const Being* being) { return being != nullptr && !being->IsDeadOrDying(); }

// Queues the hit on every target still standing when its turn comes.
void QueueOnEach(const std::vector<Enemy*>& targets, const Damage& damage, const Battlefield::OnDealDamage& callback) {
    for (Enemy* target : targets) {
        // The callback is passed on without being moved, since every later target needs it too.
        if (StillStanding(target)) target->QueueTakeDamage(damage, callback);
    }
}

// The type is captured by value because the callback outlives this call; the effect appears when
// the hit lands, not when it is queued.
Battlefield::OnDealDamage WithEffectOnTarget(ParticleType type) {
    return [type](DamageResult&, Being& target) { battlefx::Particle(type, &target); };
}

}  // namespace

namespace {
// The bool exists only so that the registration runs during static initialisation. StandInHero is
// static, so without a reset it would outlast the test that set it.
[[maybe_unused]] const bool kReset =
    ProcessReset::Register("Battlefield::StandInHero", [] { Battlefield::StandInHero = nullptr; });
}  // namespace

Being* Battlefield::HeroBeing() {
    if (StandInHero) return StandInHero();
    const Battlefield* controller = Instance();
    return controller != nullptr ? controller->GetHeroBattleCharacter() : nullptr;
}

game::DmgNumberManager* Battlefield::Numbers() {
    const Battlefield* controller = Instance();
    return controller != nullptr ? controller->dmgNumberManager.Get() : nullptr;
}

engine::GameObject& Battlefield::HeadOf(Being& being) {
    engine::GameObject* head = being.head.Get();
    return head != nullptr ? *head : being.gameObject();
}

game::BattleCharacter* Battlefield::GetHeroBattleCharacter() const {
    return BattleCharacter.empty() ? nullptr : BattleCharacter.front().Get();
}

// ---- the engagement ----

void Battlefield::AddFightOpponent(Enemy* enemy) {
    if (enemy == nullptr) return;
    if (fightingOpponent) {
        engine::Log::Error("Already Fighting!");
        return;
    }
    // Runs only for an accepted enemy, after the refusal above, so a second enemy does not
    // interrupt the animations of the fight going on.
    PlayIdleOnEveryBattleCharacter();
    fightingOpponent = enemy;
}

void Battlefield::PlayIdleOnEveryBattleCharacter() {
    for (const auto& character : BattleCharacter) {
        const game::BattleCharacter* being = character.Get();
        if (being != nullptr && being->beingAnimationController != nullptr)
            being->beingAnimationController->PlayIdleAnimation();
    }
}

void Battlefield::RemoveFightOpponent(Being* being) {
    // Beings other than the engaged one leave the engagement untouched, so this may be called for
    // any of them.
    if (being == nullptr || fightingOpponent.Get() != being) return;
    fightingOpponent = nullptr;
    EngageNextInReach();
}

void Battlefield::RemoveDeadOpponents() {
    const Enemy* engaged = fightingOpponent.Get();
    // Only an engaged enemy with HP left stops here. With nobody engaged the area is checked as
    // well, which picks up an enemy already waiting in reach.
    if (engaged != nullptr && engaged->hp > 0) return;
    fightingOpponent = nullptr;
    EngageNextInReach();
}

void Battlefield::EngageNextInReach() {
    // An enemy refused while another was engaged is still inside the fight area and will not
    // enter it again: without this the hero would run through it.
    if (FightDetection* detection = fightDetection.Get()) detection->EngageEnemiesInReach();
}

// ---- area operations ----

void Battlefield::DealDamageToFirstEnemy(const Damage& damage, OnDealDamage callback) {
    if (Enemy* first = InSight::First()) first->QueueTakeDamage(damage, std::move(callback));
}

void Battlefield::DealDamageToAllEnemiesOnThisLevel(Damage& damage, OnDealDamage callback) {
    // Set on the caller's own object, which stays undodgeable after the call.
    damage.IsUndodgeAble = true;
    QueueOnEach(InSight::AllEnemiesAlive(), damage, callback);
}

void Battlefield::DealDamageToAllEnemiesOnThisLevelNotQueued(Damage& damage) {
    damage.IsUndodgeAble = true;
    // Counts only targets actually hit, so fallen ones use up neither limit. With nine standing,
    // indices 0 to 4 keep their sound, 5 to 8 are silenced, and 0 to 6 show the effect.
    size_t index = 0;
    for (Enemy* target : InSight::AllEnemiesAlive()) {
        if (!StillStanding(target)) continue;
        // Each target takes its own copy: one target's fear or deflect must not change the next.
        Damage hit = damage;
        if (index >= kSilentFromTarget) hit.SkipSound = true;
        if (index < kHitAllEffectTargets) battlefx::Particle(ParticleType::HitAll, target);
        target->TakeDamage(hit);
        ++index;
    }
}

void Battlefield::DealDamageToEnemyBehindEnemyWeAreFighting(const Damage& damage) {
    for (Enemy* enemy : InSight::Enemies()) {
        // With nobody engaged this skips no one, and the first enemy in sight takes the hit.
        if (IsFightingOpponent(enemy)) continue;
        enemy->QueueTakeDamage(damage, WithEffectOnTarget(ParticleType::HitNextEnemyMedium));
        return;
    }
}

void Battlefield::DealDamageToEnemiesNotInFront(const Damage& damage, int count, OnDealDamage callback) {
    QueueOnEach(InSight::RandomBehindFrontline(count), damage, callback);
}

Enemy* Battlefield::DealDamageToRandomEnemy(const Damage& damage, OnDealDamage callback, Enemy* exclude) {
    std::vector<Enemy*> excluded;
    if (exclude != nullptr) excluded.push_back(exclude);
    Enemy* target = InSight::Random(excluded);
    if (target != nullptr) target->QueueTakeDamage(damage, std::move(callback));
    // Returned as soon as the hit is queued, so a non-null result does not yet mean that it
    // landed.
    return target;
}

void Battlefield::DealDamageToRandomEnemyInTheBack(const Damage& damage, int, OnDealDamage callback) {
    if (Enemy* target = InSight::RandomBehindFrontline()) target->QueueTakeDamage(damage, std::move(callback));
}

void Battlefield::DealDamageToAllEnemiesInSight(const Damage& damage, OnDealDamage callback) {
    QueueOnEach(InSight::Enemies(), damage, callback);
}

void Battlefield::DealDamageToAllEnemiesInSightButNotFirst(const Damage& damage, OnDealDamage callback) {
    QueueOnEach(InSight::EnemiesNotFighting(), damage, callback);
}

void Battlefield::DealDamageToAllEnemiesInSightButNotFirst(int amount, const SkillList& skills,
                                                              OnDealDamage callback) {
    for (Enemy* target : InSight::EnemiesNotFighting()) {
        if (!StillStanding(target)) continue;
        // Built anew for each target, so no two targets share a Damage object.
        Damage hit(battlefx::Hero(), DamageType::Normal, static_cast<float>(amount));
        hit.AddSkillsAffecting(skills);
        target->QueueTakeDamage(hit, callback);
    }
}

void Battlefield::StunAllEnemiesInSight(int seconds, SkillID ID) {
    for (Enemy* enemy : InSight::Enemies()) {
        if (StillStanding(enemy)) enemy->StunEnemy(seconds, ID, true);
    }
}

void Battlefield::StunAllEnemiesInLevel(int seconds, SkillID ID) {
    for (Enemy* enemy : InSight::AllEnemiesAlive()) {
        if (StillStanding(enemy)) enemy->StunEnemy(seconds, ID, true);
    }
}

void Battlefield::ExecuteRandomEnemies(int amount, SkillID skillId) {
    std::vector<Enemy*> inSight = InSight::Enemies();
    // Caps the list at amount: 2 with five in sight keeps the first two, while 5 with three keeps
    // all three. A negative amount becomes 0; cast directly to size_t it would ask for a huge
    // list.
    if (amount < static_cast<int>(inSight.size())) inSight.resize(static_cast<size_t>(std::max(0, amount)));
    // A kill hook of an earlier execution may already have killed a later target.
    for (Enemy* enemy : inSight) {
        if (StillStanding(enemy)) enemy->InstaDie(skillId, true, false);
    }
}

void Battlefield::ReflectDamage(const Damage& damage, SkillID ID, bool randomEnemy) {
    // Takes over only the amount: an incoming hit of 12 goes back as a Normal hit of 12 under the
    // given skill, whatever its own type was.
    Damage reflected(battlefx::Hero(), DamageType::Normal, damage.Amount, ID);
    reflected.IsUndodgeAble = true;
    OnDealDamage onLanded = [](DamageResult&, Being& target) {
        battlefx::ParticleOnHero(ParticleType::Reflect);
        battlefx::Particle(ParticleType::BloodSplatSmall, &target);
    };
    if (randomEnemy) {
        // Nobody is excluded, so the original attacker can be drawn too.
        DealDamageToRandomEnemy(reflected, std::move(onLanded), nullptr);
    } else if (Being* attacker = damage.Attacker.Get()) {
        attacker->QueueTakeDamage(reflected, std::move(onLanded));
    }
}

void Battlefield::DealThornDamage(float amount, Being* enemy, SkillID ID) {
    if (enemy == nullptr) return;
    // Unlike a reflected hit, this one is not marked undodgeable here.
    Damage thorns(battlefx::Hero(), DamageType::Thorns, amount, ID);
    enemy->QueueTakeDamage(thorns, WithEffectOnTarget(ParticleType::ThornFX));
}

}  // namespace game
