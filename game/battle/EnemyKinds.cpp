/*
 * Replaces the attack step of the enemy loop with volleys, casts and a single blast. An archer's
 * cycle goes on when the callback carried by its last arrow runs; the buffer and the healer cast
 * at once, pause briefly and call OnAttackDone themselves; the exploder ends with its own death.
 * These attacks ignore the completion handed to them, so a kind written this way must reach
 * OnAttackDone by itself or its loop stops. The berserkers react after taking damage instead.
 */
#include "game/battle/EnemyKinds.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Math.h"
#include "game/battle/ArrowHandler.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/Battlefield.h"
#include "game/battle/InSight.h"
#include "game/common/ExtensionMethods.h"
#include "game/common/RandomHelper.h"
#include "game/battle/SkillChecker.h"

namespace game {

namespace {

constexpr float kAimSeconds = 0.5f;
constexpr float kBlockedPollSeconds = 0.2f;
constexpr float kBetweenArrowsSeconds = 0.3f;
constexpr float kCastSeconds = 0.1f;
constexpr float kBerserkThreshold = 0.6f;

// Hands the arrow to the fight's arrow launcher, which counts it as fired by its shooter.
void LaunchArrow(Damage& hit, Archer& shooter, const LoadArrow& load, ArrowParticleEffect effect) {
    // Without a launcher the shot is still counted, so the first-arrow rules in FireArrow do not
    // apply again to the next one.
    ArrowHandler* arrows = ArrowHandler::Instance();
    if (arrows == nullptr) {
        ++shooter.NumberOfRangedFired;
        return;
    }
    const engine::Vec3 from = shooter.shotStartPosition ? shooter.shotStartPosition->transform().position()
                                                        : shooter.transform().position();
    arrows->FireArrow(hit, &shooter, from, load, effect);
}

bool EngagedWithSomeone() {
    // With no battlefield nobody counts as engaged, so a blocked archer does not wait.
    const Battlefield* controller = Battlefield::Instance();
    return controller != nullptr && controller->OpponentInFront();
}

}  // namespace

// ---- Archer ----

void Archer::OnSight() {
    Perform(SkillID::RangedEnemiesHitsAllyOnSight, this);
    Perform(SkillID::ArchersScaredOnSight, this);
    Enemy::OnSight();
}

void Archer::OnBeforeTakeDamage(DamageResult& damageResult, Damage& damageToCharacter) {
    Perform(SkillID::HittingArcherWillHaveThemFire, this, &damageToCharacter);
    Perform(SkillID::HittingArcherWillHaveThemFireAll, this, &damageToCharacter);
    Enemy::OnBeforeTakeDamage(damageResult, damageToCharacter);
}

engine::Routine Archer::DoAttackAnimation(OnFinish) {
    // The volley's last arrow ends the attack; the completion handed in is not used.
    if (HeroIsDead()) co_return;
    if (beingAnimationController != nullptr) beingAnimationController->PlayAimRangedAttack();
    co_await engine::WaitForSeconds(kAimSeconds);
    co_await WaitOutTheStun();
    // Both holds are polled every 0.2 s and also end when the archer dies, so a dead archer does
    // not keep waiting here.
    while (SkillChecker::HasSkill(SkillID::BlockedRanged) && EngagedWithSomeone() && IsAlive())
        co_await engine::WaitForSeconds(kBlockedPollSeconds);
    while (SkillChecker::HasSkill(SkillID::RangedEnemiesInFrontNotFire) && !IsBehindTheLine() && IsAlive())
        co_await engine::WaitForSeconds(kBlockedPollSeconds);
    // A stun may have landed during the holds above, so it is waited out again before the volley.
    co_await WaitOutTheStun();
    Perform(SkillID::ArchersTakeDmg, this);
    // With three arrows the shots leave at 0, 0.3 and 0.6 s and the third carries the callback. If
    // the archer dies before that, FireArrow returns without using it and no new cycle begins.
    for (int arrow = 1; arrow <= ArrowsPerAttack; ++arrow) {
        LoadArrow load;
        if (arrow == ArrowsPerAttack) load.OnDone = [this] { OnAttackDone(); };
        FireArrow(std::move(load), ArrowParticleEffect{}, false);
        co_await engine::WaitForSeconds(kBetweenArrowsSeconds);
    }
}

void Archer::FireArrow(LoadArrow loadArrow, ArrowParticleEffect effect, bool allowFireDead) {
    if (!IsAlive() && !allowFireDead) return;
    // The callback drives the attack loop, so it is passed on in either case; without an animator
    // it runs right here, before the arrow is launched.
    if (HasAnimator()) {
        beingAnimationController->PlayRangedAttack(loadArrow.OnDone);
    } else if (loadArrow.OnDone) {
        loadArrow.OnDone();
    }
    Being* hero = Hero();
    Damage hit = GetDamage(hero, attackData);
    if (loadArrow.DamageMultiplier != 1) hit.Amount *= static_cast<float>(loadArrow.DamageMultiplier);
    battlefx::Tag(hit, loadArrow.SkillAffecting);
    hit.IsArmorPiercing = IsArmorPiercer;
    // This must be tested before LaunchArrow, which raises the count. When both skills are held,
    // hitting itself wins over firing backwards.
    if (NumberOfRangedFired == 0) {
        if (SkillChecker::HasSkill(SkillID::ArchersFirstArrowHitsSelf)) {
            loadArrow.IsGoingRigth = true;
            loadArrow.CanHitEnemy = true;
            hit.AddSkillsAffecting(SkillID::ArchersFirstArrowHitsSelf);
            battlefx::Particle(ParticleType::FailedArcherShot, this);
        } else if (SkillChecker::HasSkill(SkillID::ArchersFirstArrowFiredBackwards)) {
            loadArrow.IsGoingRigth = true;
            loadArrow.CanHitEnemy = true;
            loadArrow.AvoidHittingSelfIfCanHitEnemy = true;
            hit.AddSkillsAffecting(SkillID::ArchersFirstArrowFiredBackwards);
            battlefx::Particle(ParticleType::FailedArcherShot, this);
        }
    }
    LaunchArrow(hit, *this, loadArrow, effect);
    Perform(SkillID::RangedAttackThorns, this);
}

// ---- Berserker ----

void Berserker::OnAfterTakeDamage(DamageResult&, Damage&) {
    if (berserkPerformed || !IsAlive()) return;
    // At 50 max HP the threshold is 30: a hit leaving 30 or less triggers it, one leaving 31 does
    // not.
    if (static_cast<float>(GetMaxHP()) * kBerserkThreshold >= static_cast<float>(hp)) PerformBerserk();
}

void Berserker::PerformBerserk() {
    // Set on the first trigger, this keeps later hits from repeating the buff, for the leader's
    // group as well.
    berserkPerformed = true;
    BecomeBerserked(CastValue);
    battlefx::Sound(AudioClipID::EnemyBerserk, 0.3f);
}

void BerserkerLeader::PerformBerserk() {
    Berserker::PerformBerserk();
    for (Enemy* other : InSight::Enemies()) {
        // The others get half, rounded down: a CastValue of 5 gives them 2. Their own
        // berserkPerformed is untouched, so a berserker among them can still trigger by itself
        // later.
        if (other != this) other->BecomeBerserked(CastValue / 2);
    }
}

// ---- BuffEnemy ----

bool BuffEnemy::IsReadyToPrepareAttack() { return !InSight::Enemies().empty(); }

engine::Routine BuffEnemy::DoAttackAnimation(OnFinish) {
    OnCast();
    co_await engine::WaitForSeconds(kCastSeconds);
    OnAttackDone();
}

// Prefers a random other enemy that is not a buffer, then any other, then itself. The result is
// null when nobody else is in sight and the buffer is dead, and OnCast then buffs nobody.
Enemy* BuffEnemy::GetBuffTargets() {
    std::vector<Enemy*> others = InSight::Enemies();
    std::erase(others, this);
    std::vector<Enemy*> noBuffers = others;
    std::erase_if(noBuffers, [](Enemy* e) { return e->IsBuffer(); });
    if (Enemy* target = ExtensionMethods::GetRandomFromList(noBuffers)) return target;
    if (Enemy* target = ExtensionMethods::GetRandomFromList(others)) return target;
    return IsAlive() ? this : nullptr;
}

void BuffEnemy::OnCast() {
    if (Enemy* target = GetBuffTargets()) target->Buff(std::make_shared<effects::EnemyDamageBuff>(CastValue));
    battlefx::Sound(AudioClipID::EnemyBuff, 0.2f);
}

// ---- Exploder ----

void Exploder::DoIdlePose() {
    if (beingAnimationController != nullptr) beingAnimationController->PlayIdleStraight();
}

engine::Routine Exploder::DoAttackAnimation(OnFinish) {
    // It attacks once: the fuse never calls for a next cycle.
    co_await WaitOutTheStun();
    // Life is checked on both sides of the fuse: killing the exploder while it burns cancels the
    // blast, and a stun delays it.
    if (IsAlive()) {
        if (beingAnimationController != nullptr) beingAnimationController->PlayIdleSwim();
        co_await engine::WaitForSeconds(ContinuesAttackRateMin);
    }
    co_await WaitOutTheStun();
    if (IsAlive()) OnCast();
}

void Exploder::OnCast() {
    // The blast is as strong as the HP left, so hp must stay intact until both amounts are taken
    // from it. With 30 HP the hero takes 30 and the splash is drawn between 10 and 15.
    Damage blast(this, DamageType::Exploding, static_cast<float>(hp));
    blast.IsUndodgeAble = true;
    blast.IsRanged = true;
    blast.CritChance = 0.0f;
    if (Being* hero = Hero()) hero->QueueTakeDamage(blast);

    Damage splash = Damage::CopyOf(blast);
    splash.Amount = static_cast<float>(
        RandomHelper::RangeRandom(hp / 3, engine::mathf::TruncToInt(static_cast<float>(hp) * 0.5f)));
    splash.IsUndodgeAble = true;
    // The splash was rolled once above, so these enemies share the same amount.
    for (Enemy* other : InSight::EnemiesNotFighting()) {
        if (other != this) other->QueueTakeDamage(splash);
    }
    battlefx::Particle(ParticleType::BloodExplosion, this);
    battlefx::Sound(AudioClipID::BodyExplode, 0.25f);
    // Zeroed first because the blast used up its HP; KillByHero accepts an enemy in this state and
    // carries out the death.
    hp = 0;
    KillByHero(SkillID::None, false, false);
}

// ---- Healer ----

std::vector<Enemy*> Healer::GetHealTargets() {
    std::vector<Enemy*> injured = InSight::Enemies();
    // The healer is not filtered out, so it can be among its own targets when injured.
    std::erase_if(injured, [](Enemy* e) { return e->hp >= e->GetMaxHP(); });
    return injured;
}

// The loop asks this before the wind-up, while OnCast gathers the targets anew, so the heal
// follows the HP at the moment of casting.
bool Healer::IsReadyToPrepareAttack() { return !GetHealTargets().empty(); }

engine::Routine Healer::DoAttackAnimation(OnFinish) {
    OnCast();
    co_await engine::WaitForSeconds(kCastSeconds);
    OnAttackDone();
}

void Healer::OnCast() {
    // The sound depends on enemies being in sight, not on injuries, so it plays even if every
    // target has recovered since the wind-up.
    if (!InSight::Enemies().empty()) battlefx::Sound(AudioClipID::EnemyHeal, 0.4f);
    for (Enemy* target : GetHealTargets()) target->Heal(game::Heal(CastValue, false), false);
}

}  // namespace game
