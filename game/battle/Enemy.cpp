/*
 * Carries an enemy from its dressing through its attacks to its death. AttackBehaviour waits,
 * winds up, starts the strike animation and deals the damage; OnAttackDone then starts the next
 * round after a random delay, until the enemy or the hero is dead. The hero's skills are offered
 * their chance through Perform at fixed points: on sight, when a hit is taken or dealt, and on
 * death. Stun is polled between the steps of an attack, so it delays a round without breaking the
 * chain.
 */
#include "game/battle/Enemy.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/Animator.h"
#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleParticleManager.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/Arrow.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/FightLoot.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/BeingStatusEffects.h"
#include "game/battle/CharacterViewer.h"
#include "game/battle/Battlefield.h"
#include "game/battle/InSight.h"
#include "game/common/Colors.h"
#include "game/common/LocalizationManager.h"
#include "game/common/RandomHelper.h"
#include "game/hero/Party.h"
#include "game/hero/Achievements.h"
#include "game/battle/EnemyGroup.h"
#include "game/battle/EnemyVariantManager.h"
#include "game/hero/CharacterLevelUpManager.h"
#include "game/battle/SkillChecker.h"

namespace game {

namespace {

constexpr float kRelaxDelayMax = 1.5f;
constexpr float kLeaveTheLineDelay = 0.17f;
// The end of a stun is noticed up to this much later, since WaitOutTheStun looks only once per
// interval.
constexpr float kStunPollSeconds = 1.0f;
// A melee enemy shows the shield-ready pose only before a longer wait than this.
constexpr float kShieldPoseMinDelay = 2.0f;
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kUndeadSkin{79 / 255.0f, 90 / 255.0f, 79 / 255.0f, 1.0f};
constexpr int kBerserkFontSize = 7;

AudioManager* Audio() { return AudioManager::Instance(); }

bool IsUndeadBossLevel(LocationID level) {
    return level == LocationID::Fight_6_5 || level == LocationID::Fight25Hard1;
}

// The world bosses that come back undead on the throne levels (every one but the witch).
bool ComesBackUndead(EnemyPrefab prefab) {
    switch (prefab) {
        case EnemyPrefab::WorldBoss_Thorn:
        case EnemyPrefab::WorldBoss_Hvespa:
        case EnemyPrefab::WorldBoss_Gorlak:
        case EnemyPrefab::WorldBoss_Madstone:
        case EnemyPrefab::WorldBoss_Ashen:
        case EnemyPrefab::WorldBoss_Ulfgar:
            return true;
        default:
            return false;
    }
}

}  // namespace

Enemy::Enemy() {
    RegisterMethod("InvokedPlayRelax", [this] { InvokedPlayRelax(); });
    RegisterMethod("SetRegistredAliveForBehindEnemyTo", [this] { SetRegistredAliveForBehindEnemyTo(); });
}

// The context points at the caller's own objects, so a skill can change the damage or read the
// result in place. Arguments left out stay null, and the pointers are good only for the duration
// of the call.
void Enemy::Perform(SkillID id, Being* enemy, Damage* damage, DamageResult* damageResult) {
    BattleContext context;
    context.enemy = enemy;
    context.damage = damage;
    context.damageResult = damageResult;
    SkillChecker::PerformSkillIfPlayerHasIt(id, context);
}

Being* Enemy::Hero() { return battlefx::Hero(); }

// A missing hero counts as dead, so no attack round starts when there is nobody to hit.
bool Enemy::HeroIsDead() {
    const Being* hero = Hero();
    return hero == nullptr || !hero->IsAlive();
}

bool Enemy::HasAnimator() const {
    return beingAnimationController != nullptr && beingAnimationController->animator != nullptr;
}

bool Enemy::IsStunned() const { return beingStatusEffects->HasEffect(StatusEffectType::Stun); }

// Relies on the order of the enum: whatever value lies between WorldBoss_Thorn and
// WorldBoss_Ulfgar counts as a world boss, so an ordinary enemy must not be inserted there.
// ThroneBoss lies outside the comparison and is named separately.
bool Enemy::IsWorldBoss() const {
    const int prefab = static_cast<int>(prefabName);
    return (prefab >= static_cast<int>(EnemyPrefab::WorldBoss_Thorn) &&
            prefab <= static_cast<int>(EnemyPrefab::WorldBoss_Ulfgar)) ||
           prefabName == EnemyPrefab::ThroneBoss;
}

// ---- start ----

void Enemy::Init() {
    // Must precede ApplySpecialLooks, which reads the flag to choose the card enemy's skin and
    // effects.
    if (prefabName == EnemyPrefab::WorldBoss_Hvespa) IsCardEnemy = true;
    Being::Init();
    ShowOnBar();
    IsRegistredAliveForBehindEnemyLinesCheck = true;

    const LocationID level = GameBalancer::GetActiveLevelId();
    // The variant comes first because the special looks and the red hard-mode eyes are painted
    // over it. Refresh follows once all of them are done, so the picture is drawn a single time
    // with the final colours.
    if (characterViewer != nullptr) EnemyVariantManager::CreateVariant(characterViewer->rig, prefabName, level);
    if (!Battlefield::doTest) ApplySpecialLooks(level);
    if (characterViewer != nullptr && Party::Instance().GetCurrentHardMode(level) > 0) {
        characterViewer->rig.SetPartColors(platform::SlotCategory::Eyes, kRed, kRed, kRed);
    }
    // The figure is drawn from the rig as dressed now.
    if (characterViewer != nullptr) characterViewer->Refresh();

    // The first enemy relaxes at once; the others start at a random moment within 1.5 s, so a
    // group does not move in step.
    if (OrderInLevel != 0) {
        Invoke("InvokedPlayRelax", RandomHelper::RangeRandomFloat(0.0f, kRelaxDelayMax));
    } else {
        InvokedPlayRelax();
    }
}

void Enemy::Start() {
    Being::Start();
    // Enemies of later groups stay out of view until the hero's front activator reaches them;
    // their bar is made once the enemy has started, so both are hidden here.
    if (const EnemyGroup* group = entityGroup.Get(); group != nullptr && group->Order > 0) SetVisualsActive(false);
}

void Enemy::ApplySpecialLooks(LocationID level) {
    platform::CharacterRig* rig = characterViewer != nullptr ? &characterViewer->rig : nullptr;
    // A card enemy is never also golden, as the second look is tried only when the first does not
    // apply. The golden look further needs its unlock, a won roll and an enemy that is no boss.
    // Effects are kept in destoryOnDeath so that Die can hand them back.
    if (IsCardEnemy) {
        if (rig != nullptr) {
            rig->PrepareForChanges();
            rig->SetSkinColor(Colors::CARDENEMYCOLOR);
        }
        destoryOnDeath.emplace_back(battlefx::Particle(ParticleType::CardBlinkies, this));
        destoryOnDeath.emplace_back(battlefx::Particle(ParticleType::CardOrb, this));
    } else if (CharacterLevelUpManager::IsUnlocked(LevelUnlockID::GoldenEnemy) &&
               GameBalancer::RollForGoldenEnemy(*this) && !IsBoss) {
        IsGoldenEnemy = true;
        if (rig != nullptr) rig->SetSkinColor(Colors::GOLDENENEMYCOLOR);
        destoryOnDeath.emplace_back(battlefx::Particle(ParticleType::GoldBlinkies, this));
    }
    // Comes last, so the undead skin replaces a card or golden colour while the particles of that
    // look stay.
    if (IsUndeadBossLevel(level) && ComesBackUndead(prefabName)) {
        if (rig != nullptr) {
            rig->SetSkinColor(kUndeadSkin);
            rig->SetPartColor(platform::SlotCategory::Mouth, platform::CharacterRig::kColor1, kUndeadSkin);
        }
        gettingHitSoundType = GettingHitSoundType::Zombie;
    }
}

void Enemy::InvokedPlayRelax() {
    // The delayed call may arrive after the enemy has died, and a corpse must not be put back into
    // a standing pose.
    if (!IsAlive() || beingAnimationController == nullptr) return;
    if (RandomHelper::RangeRandom(0, 100) > 50) {
        beingAnimationController->PlayIdleRelaxedAnimation();
    } else {
        beingAnimationController->PlayIdleWide();
    }
}

void Enemy::ShowOnBar() { BattleInterface::Get().UpdateHPSlider(*this, hp, GetMaxHP()); }

void Enemy::ActivateVisableObjects() { SetVisualsActive(true); }

// The figure and its bar are separate, so both are switched together; otherwise a bar would hang
// over an invisible enemy.
void Enemy::SetVisualsActive(bool active) {
    if (Root != nullptr) Root->gameObject().SetActive(active);
    BattleInterface::Get().SetBeingUIActive(*this, active);
}

// ---- stats ----

int Enemy::GetMaxHP() {
    // The boost applies in hard mode 1 alone; any other value returns the stored maximum. The
    // fraction is cut off: 55 with a boost of 1.5 gives 82.5 and so 82.
    const LocationID level = GameBalancer::GetActiveLevelId();
    const int hardMode = Party::Instance().GetCurrentHardMode(level);
    if (hardMode != 1) return maxHP;
    return engine::mathf::TruncToInt(static_cast<float>(maxHP) * GameBalancer::GetEnemyHpBoostInHardMode(hardMode, level));
}

namespace {
int HardModeDamage(int base) {
    const LocationID level = GameBalancer::GetActiveLevelId();
    const int hardMode = Party::Instance().GetCurrentHardMode(level);
    if (hardMode != 1) return base;
    return engine::mathf::TruncToInt(static_cast<float>(base) * GameBalancer::GetEnemyDamageBoostInHardMode(hardMode, level));
}
}  // namespace

int Enemy::GetMinDamage() {
    // The buff is added after the hard-mode boost and is not multiplied by it. A base of 11 with a
    // boost of 1.5 and a buff of 4 gives 16 + 4 = 20, not 22.
    return HardModeDamage(minBaseDamage) +
           beingStatusEffects->GetTotalStatusEffectStackValue(StatusEffectType::EnemyDamageBuff);
}

int Enemy::GetMaxDamage() {
    return HardModeDamage(maxBaseDamage) +
           beingStatusEffects->GetTotalStatusEffectStackValue(StatusEffectType::EnemyDamageBuff);
}

float Enemy::GetMeleeDodgeChance() {
    const Being* hero = Hero();
    // The effect sits on the hero, not on this enemy, so while he has it no enemy dodges his melee
    // hits by this chance.
    if (hero != nullptr && hero->beingStatusEffects->HasEffect(StatusEffectType::Undodgeable)) return 0.0f;
    return dodgeChanceMelee;
}

Damage Enemy::GetDamage(Being* beingToAttack, AttackData& data) {
    Damage damage = Being::GetDamage(beingToAttack, data);
    // The skill's value is subtracted as a flat amount, not as a share. The Reduce effect is only
    // noted on the hit, to be played over the hero later if the hit lands.
    auto weaken = [&damage](SkillID skill) {
        const float value = SkillChecker::GetSkillValue(skill, &damage, 0.0f);
        if (value > 0.0f) {
            damage.Amount -= value;
            damage.AddFxToPlay(ParticleType::Reduce, Hero());
        }
    };
    weaken(SkillID::WeakenAllEnemies);
    // One general and one specific reduction can both apply: 20 less 3 and less 5 leaves 12.
    weaken(IsRanged() ? SkillID::ReduceEnemyRanged : SkillID::ReduceEnemyMelee);
    // The reductions can exceed the hit; 6 less 3 and 5 ends at 0 instead of -2.
    if (damage.Amount < 0.0f) damage.Amount = 0.0f;
    return damage;
}

// ---- the hit pipeline ----

void Enemy::ModifyIncomingDamage(Damage& damage) {
    // The base class goes first, so the bonus below multiplies the amount it leaves. Enemies that
    // are not behind the line keep that amount.
    Being::ModifyIncomingDamage(damage);
    if (!IsBehindTheLine()) return;
    // A skill already credited on the hit does not multiply it twice.
    auto valueUnlessListed = [&damage](SkillID skill) {
        return damage.IsAffectedBy(skill) ? 0.0f : SkillChecker::GetSkillValue(skill, &damage, 0.0f);
    };
    // The bonuses are added up before multiplying: values of 0.5 and 1.0 give a factor of 2.5,
    // where multiplying them one by one would give 3.0. A skill the hero lacks adds nothing.
    float factor = 1.0f + valueUnlessListed(SkillID::DamageToBehindTheLine);
    factor += valueUnlessListed(SkillID::DamageToEnemiesInBackDoubled);
    factor += valueUnlessListed(SkillID::ImprovedHitEnemyBehindLines);
    if (factor > 1.0f) battlefx::Particle(ParticleType::BloodSplatSmall, this);
    damage.Amount *= factor;
}

void Enemy::OnBeforeTakeDamage(DamageResult& damageResult, Damage& damageToCharacter) {
    // The skills receive the hit itself, so they can still alter it before it is applied.
    for (SkillID skill : {SkillID::DrainWhenHittingInTheBack, SkillID::DamageDrainsFromRandomInBack, SkillID::StunInTheBack})
        Perform(skill, this, &damageToCharacter);
    // A critical hit that was dodged does not move the count towards the third one.
    if (damageResult.WasCritical && !damageResult.WasDodged)
        SkillChecker::IncreaseCountIfPlayerHasIt(SkillID::EveryThirdCiriticalDoesExtraDamage);
}

void Enemy::OnHPChange() { ShowOnBar(); }

void Enemy::OnSight() {
    // The list runs to its end whatever an earlier skill did to the enemy. Should one of them kill
    // it, a later execution is harmless because InstaDie ignores the dead and dying.
    for (SkillID skill : {SkillID::OnsightCanStun, SkillID::ThornsOnSight, SkillID::EveryThirdEnemyLosesHpOnSight,
                          SkillID::DyingOnSight, SkillID::OnSightHasChanceToExplodeEnemy,
                          SkillID::OnSightCanMarkEnemyForExplosion, SkillID::StunAndMarkOnSight})
        Perform(skill, this);
    // These two are for melee enemies alone; ranged ones never get to them.
    if (!IsRanged()) {
        Perform(SkillID::DealDamageToMeleeOnSight, this);
        Perform(SkillID::MeleeHitSelfOnSight, this);
    }
}

// ---- death ----

void Enemy::InstaDie(SkillID skillId, bool playExecuteFx, bool showDmgNumbers) {
    // An execution or explosion of an enemy already dead or dying changes nothing.
    if (IsDeadOrDying()) return;
    KillByHero(skillId, playExecuteFx, showDmgNumbers);
}

// Kills without going through TakeDamage, so neither dodging nor damage modifiers can save the
// enemy. The hit carries exactly the remaining hp, which is what the damage number and the result
// then show. The caller must have made sure the enemy is still alive, as InstaDie does.
void Enemy::KillByHero(SkillID skillId, bool playExecuteFx, bool showDmgNumbers) {
    Damage hit(Hero(), DamageType::Normal, static_cast<float>(hp));
    battlefx::Tag(hit, skillId);
    if (playExecuteFx) {
        battlefx::Particle(ParticleType::Execute, this);
        // No skill, no icon.
        SkillList shown;
        if (skillId != SkillID::None) shown.push_back(skillId);
        BattleInterface::Get().ShowExecuteText(*this, shown);
        battlefx::Sound(AudioClipID::Execute, 1.0f);
    }
    if (showDmgNumbers) BattleInterface::Get().ShowDmgNumber(hit, *this, false);
    DamageResult result(hit);
    DieOnce(result);
}

// Loot and kill progress are settled before most skills run, and the base class ends the enemy
// last, so the skills still work with an intact object. The sequence of the calls is part of the
// behaviour: each skill sees what the ones before it have changed. Skills that depend on who died
// receive this enemy, those that depend on how receive the result.
void Enemy::Die(DamageResult& damageResult) {
    Perform(SkillID::TrippleRageEveryFourthEnemy);
    if (Battlefield* fight = Battlefield::Instance()) {
        if (FightLoot* loot = fight->Loot()) loot->EnemyKilled(*this, damageResult);
    }
    AchievementProgress::Get().AddKillProgress();

    for (SkillID skill : {SkillID::KillHeal, SkillID::KillingRepairsArmor})
        Perform(skill);
    Perform(SkillID::FearfulExecution, this, nullptr, &damageResult);
    Perform(SkillID::FastHealingKill, this);
    for (SkillID skill : {SkillID::AllThorns, SkillID::KillingRefillsPotion})
        Perform(skill);
    Perform(SkillID::KillingEnemyBehindHeals, this);
    for (SkillID skill : {SkillID::IncreaseDmgAfterKillingEnemy, SkillID::HealFullySoon, SkillID::RepairFullySoon})
        Perform(skill);
    Perform(SkillID::CriticalKillStillsLifeFromRandom, nullptr, nullptr, &damageResult);
    Perform(SkillID::CritKillsIncreasesMaxHp, nullptr, nullptr, &damageResult);
    Perform(SkillID::OnDyingHasChanceToExplodeEnemy, this);
    for (SkillID skill : {SkillID::DoExtraDamageAndHeal, SkillID::KillingIncreasesRangedDodge,
                          SkillID::KillingEnemyDealsThornDamageToOneEnemy, SkillID::EachKillStunsRangedEnemy,
                          SkillID::TwoEnemiesInBackTakeDmgWhenKill})
        Perform(skill);
    Perform(SkillID::StunEnemyWhenKillingEnemyInfrontOfit, this);
    Perform(SkillID::DeflectAfterKill);
    Perform(SkillID::EnemyInBackDiesWillAttackEnemyInFront, this);
    Perform(SkillID::EachKillInBackDrains, this, nullptr, &damageResult);
    for (SkillID skill : {SkillID::EachKillDrainsFromRandom, SkillID::EachKillStunsAllRangedEnemy})
        Perform(skill);
    Perform(SkillID::KillingEnemyInBackFiresArrows, this);
    Perform(SkillID::KillingArcherFiresArrowBackwards, this, nullptr, &damageResult);

    if (engine::GameObject* fx = ghostFx.Get()) fx->SetActive(false);
    if (beingStatusEffects->HasEffect(StatusEffectType::ExplodeOnDeath)) {
        // Removed before the explosion, so a blast that leads back here does not find the mark and
        // explode again.
        beingStatusEffects->RemoveEffectIfPresent(StatusEffectType::ExplodeOnDeath);
        Explode(SkillID::OnSightCanMarkEnemyForExplosion);
    }
    // The looks' effects came from the fight's effect pool: they go back to it, never destroyed,
    // so the pool never hands out an object that is gone.
    for (const auto& fx : destoryOnDeath) BattleParticleManager::StopAndHide(fx.Get());
    destoryOnDeath.clear();
    BattleParticleManager::StopAndHide(stunEffect.Get());
    // Delayed by 0.17 s, so for that moment the dead enemy still counts when others are checked
    // for standing behind the line.
    Invoke("SetRegistredAliveForBehindEnemyTo", kLeaveTheLineDelay);
    // A wind-up or strike the death cut short has nothing left to call back.
    if (HasAnimator()) beingAnimationController->animator->CancelAllCompletions();
    Being::Die(damageResult);
}

void Enemy::OnRemoveEffect(StatusEffectType effectType) {
    if (effectType != StatusEffectType::Stun) return;
    // A stun can also end because the enemy died; the idle pose would then lift it up again. The
    // stun effect is put away in either case.
    if (IsAlive()) DoIdlePose();
    BattleParticleManager::StopAndHide(stunEffect.Get());
}

// ---- the attack loop ----

void Enemy::TriggerOnCharacterEnterBehaviour() {
    // The attack loop raises this flag and does not lower it between rounds, so entering an area
    // again cannot start a second loop beside the first.
    if (IsAttackingCharacter || HeroIsDead()) return;
    StartCoroutine(AttackBehaviour(StartAttackRate));
}

void Enemy::DoIdlePose() {
    if (beingAnimationController != nullptr) beingAnimationController->PlayIdleAnimation();
}

void Enemy::DoPrepareAttackAnimation() {
    // Raised before either branch, because without an animator OnCastDone runs right here, while
    // AttackBehaviour goes on waiting for as long as the flag is up.
    IsPreparingAttack = true;
    if (HasAnimator()) {
        beingAnimationController->PlayCastAnimation([this] { OnCastDone(); });
    } else {
        OnCastDone();
    }
}

// onFinish has to be called for the fight to go on, since it starts the next round. On both paths
// the routine yields a frame after starting, which lets the caller deal its damage before a figure
// without an animator reports its end.
engine::Routine Enemy::DoAttackAnimation(OnFinish onFinish) {
    if (HasAnimator()) {
        beingAnimationController->PlayAttackAnimation(std::move(onFinish));
        co_await engine::NextFrame();
        co_return;
    }
    // A figure without an animator ends its attack on the next frame.
    co_await engine::NextFrame();
    if (onFinish) onFinish();
}

engine::Routine Enemy::WaitOutTheStun() {
    while (IsStunned()) co_await engine::WaitForSeconds(kStunPollSeconds);
}

// Runs one round, not the whole fight. The delay is split into halves to make room for the shield
// pose: with 3 s the enemy waits 1.5 s, raises the shield, waits another 1.5 s and winds up. Stun
// is checked around each half and adds its time to the round, but one that begins and ends within
// a half costs nothing.
engine::Routine Enemy::AttackBehaviour(float delay) {
    IsAttackingCharacter = true;
    if (IsAlive() && !IsStunned()) DoIdlePose();

    co_await WaitOutTheStun();
    co_await engine::WaitForSeconds(delay / 2.0f);

    co_await WaitOutTheStun();
    // Skipped for short delays, where the pose would barely be seen before the wind-up replaces
    // it; a delay of exactly 2 s is still too short.
    if (!IsRanged() && IsAlive() && delay > kShieldPoseMinDelay && UsePrepareAnimaton && beingAnimationController)
        beingAnimationController->PlaySheildAnimation();

    co_await WaitOutTheStun();
    co_await engine::WaitForSeconds(delay / 2.0f);
    co_await WaitOutTheStun();

    while (IsAlive() && !IsReadyToPrepareAttack()) co_await engine::NextFrame();
    // Returning without starting a strike ends the chain for good, as only OnAttackDone begins
    // another round.
    if (!IsAlive()) co_return;

    if (!IsRanged()) {
        if (AudioManager* audio = Audio()) audio->PlaySwishSound();
    }
    DoPrepareAttackAnimation();
    while (IsPreparingAttack && IsAlive()) co_await engine::NextFrame();
    if (!IsAlive()) co_return;

    // A stun caught during the wind-up postpones the strike but does not cancel it: once it is
    // over, the enemy strikes without winding up again.
    if (IsStunned()) {
        DoIdlePose();
        co_await WaitOutTheStun();
        if (!IsAlive()) co_return;
    }
    // The damage falls at the start of the strike animation, while OnAttackDone waits for its end.
    // By then a hero killed by this very hit is seen as dead and no new round begins.
    StartCoroutine(DoAttackAnimation([this] { OnAttackDone(); }));
    DealMeleeAttackDamage();
}

void Enemy::OnAttackDone() {
    if (!IsAlive()) return;
    if (!IsStunned()) DoIdlePose();
    if (HeroIsDead()) return;
    // A fresh routine is started for each round, now with a random delay; StartAttackRate served
    // the first round only.
    StartCoroutine(AttackBehaviour(RandomHelper::RangeRandomFloat(ContinuesAttackRateMin, ContinuesAttackRateMax)));
}

// Chooses the victim before building the hit. The hero is the default, but his skills can turn the
// blow on another enemy, and a later redirection overrules an earlier one.
void Enemy::DealMeleeAttackDamage() {
    SkillList skills;
    Being* target = nullptr;
    Being* hero = Hero();

    // With nobody behind the front line the target stays null, the skill is not credited and the
    // hero is hit as usual.
    if (!HasAttacked && SkillChecker::HasSkill(SkillID::FirstMeleeAttackHitsWrong)) {
        target = InSight::RandomBehindFrontline();
        if (target != nullptr) skills.push_back(SkillID::FirstMeleeAttackHitsWrong);
    }
    SkillChecker::IncreaseCountIfPlayerHasIt(SkillID::EveryThirdAttackHitsBehind);
    // The count is kept per skill, not per enemy, so attacks by different enemies add up. The
    // third one is redirected and the count starts over, even if there is nobody behind to receive
    // it.
    if (SkillChecker::GetSkillCount(SkillID::EveryThirdAttackHitsBehind) >= 3.0f) {
        target = InSight::NextBehindFrontline();
        SkillChecker::ResetCountIfPlayerHasIt(SkillID::EveryThirdAttackHitsBehind);
        battlefx::Particle(ParticleType::Dodge, hero);
        if (target != nullptr) {
            battlefx::Particle(ParticleType::HitNextEnemyMedium, target);
            skills.push_back(SkillID::EveryThirdAttackHitsBehind);
        }
    }
    if (target == nullptr) target = hero;
    if (target == nullptr) return;

    // Built for the target chosen so far. The redirection further down does not build it again, so
    // it keeps these reductions and effects and only scales the amount.
    Damage hit = GetDamage(target, attackData);
    hit.IsArmorPiercing = IsArmorPiercer;
    hit.AddSkillsAffecting(skills);
    if (std::find(skills.begin(), skills.end(), SkillID::FirstMeleeAttackHitsWrong) != skills.end())
        hit.AddFxToPlay(ParticleType::SoftPunchMediumHitBehind, target);

    SkillChecker::IncreaseCountIfPlayerHasIt(SkillID::EverySixthMeleeAttackHitsEnemy);
    if (SkillChecker::GetSkillCount(SkillID::EverySixthMeleeAttackHitsEnemy) >= 6.0f) {
        // Picked before the skill is performed, which happens on the sixth attack whether or not a
        // victim exists. With one, the finished hit is multiplied by the skill's value, so 10 with
        // a value of 2 becomes 20, and it can no longer be dodged.
        Enemy* other = InSight::RandomBehindFrontline();
        Perform(SkillID::EverySixthMeleeAttackHitsEnemy);
        if (other != nullptr) {
            hit.Amount *= SkillChecker::GetSkillValue(SkillID::EverySixthMeleeAttackHitsEnemy, &hit, 0.0f);
            hit.IsUndodgeAble = true;
            hit.AddFxToPlay(ParticleType::SoftPunchMediumHitBehind, other);
            target = other;
        }
    }
    ++NumberOfMeleeAttacksMade;
    // Must come before TakeDamage: the skill gets the hit itself and can still change it.
    Perform(SkillID::EnemiesFifthAttackWillHealAndRepair, this, &hit);

    const DamageResult result = target->TakeDamage(hit);
    // Effects collected on the hit are played only now, so a dodged attack shows and sounds like a
    // miss.
    if (!result.WasDodged) {
        hit.PlayFx();
        if (AudioManager* audio = Audio()) audio->PlayAttackSound();
    }
}

void Enemy::HitSelf(SkillID id) {
    // The animation ends in the idle pose and not in OnAttackDone; using the latter would start an
    // extra attack round alongside the running one.
    if (HasAnimator()) beingAnimationController->PlayAttackAnimation([this] { DoIdlePose(); });
    battlefx::Particle(ParticleType::HitNextEnemyMedium, this);
    Damage hit = GetDamage(this, attackData);
    battlefx::Tag(hit, id);
    TakeDamage(hit);
}

// ---- buffs ----

void Enemy::Buff(std::shared_ptr<StatusEffect> effect) {
    battlefx::Particle(ParticleType::Buff, this);
    // The stack value is read before the effect is moved away in the next step; after the move the
    // pointer is empty. The effect must not be null.
    BattleInterface::Get().ShowDmgIncreaseNumbers(*this, effect->StackValue, true, SkillList{});
    beingStatusEffects->AddEffect(std::move(effect));
}

void Enemy::BecomeBerserked(int buffValue) {
    Buff(std::make_shared<effects::EnemyBerserk>(buffValue));
    BattleInterface::Get().ShowIconTextOverHead(*this, LocalizationManager::Instance().GetTranslation("Fight.Berserk"),
                                                kRed, kBerserkFontSize, false, TextIcon{"EnemyBuff_Berserk", true, false});
}

}  // namespace game

namespace game {

void Enemy::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(Arrow::kTag)) return;
    if (Arrow* arrow = other.gameObject().GetComponent<Arrow>()) HandleArrow(*arrow);
}

// Reached from the trigger and also directly for arrows turned while already lying across the
// enemy, so all conditions are tested here and not in the trigger.
void Enemy::HandleArrow(Arrow& arrow) {
    const bool ownArrow = arrow.Shooter == this;
    // The arrow keeps its damage from one enemy to the next, so the skill is credited only if it
    // is not yet listed.
    if (arrow.IsBlindArcherShot && !ownArrow && !arrow.damage.IsAffectedBy(SkillID::BlindArchers)) {
        arrow.damage.AddSkillsAffecting(SkillID::BlindArchers);
    }
    // There are two ways to be hit: the arrow flies right, or it may hit enemies and was shot by
    // someone else. An archer's own returned arrow can therefore hit him, unless it is set to
    // avoid him.
    const bool flyingAtEnemies = arrow.IsGoingRight && !(ownArrow && arrow.AvoidHittingSelfIfCanHitEnemy);
    if (!flyingAtEnemies && !(arrow.CanHitEnemy && !ownArrow)) return;
    // A piercing arrow from someone else is never hidden here, whatever the hit does, so it goes
    // on to the next enemy. The skill shot leaves the damage to its skill instead of calling
    // TakeDamage directly.
    if (arrow.WillPierceEnemies && !ownArrow) {
        if (arrow.IsArrowsPierceEnemySkillShot) {
            BattleContext context;
            context.damage = &arrow.damage;
            context.enemy = this;
            SkillChecker::PerformSkillIfPlayerHasIt(SkillID::ArrowsPierceEnemy, context);
        } else {
            TakeDamage(arrow.damage);
        }
        return;
    }
    const DamageResult result = TakeDamage(arrow.damage);
    // A dodged arrow flies on and may hit the next enemy. The piercing test still matters at this
    // point, for an archer struck by his own piercing arrow.
    if (!result.WasDodged && !arrow.WillPierceEnemies) arrow.Hide();
}

}  // namespace game
