/*
 * Keeps the state of a running fight: the one engaged opponent, the pending button action or road
 * stop, and the flags that let the run end once. The area operations ask InSight for targets and
 * mostly hand each one a queued hit with an optional callback. Releasing an opponent makes the
 * fight detection look for the next one in reach. The run ends through ShowUIWhenRunIsDone, which
 * branches to the PvP end or the fight-done view; a closing stop may open that view directly, and
 * both ways share the same flags.
 */
#include "game/battle/FightController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleServices.h"
#include "game/battle/BeingAnimationController.h"
#include "game/battle/DetectionTriggers.h"
#include "game/battle/Enemy.h"
#include "game/battle/FightServices.h"
#include "game/battle/InSight.h"
#include "game/battle_ui/DistanceBar.h"
#include "game/battle_ui/DmgNumberManager.h"
#include "game/levels/LevelLocation.h"
#include "game/views/FadeInLevel.h"
#include "game/views/ViewManagerWorld.h"
#include "game/levels/StopServices.h"

namespace game {

namespace {

constexpr float kFightDoneFadeSeconds = 1.0f;
// Hits of one not-queued area hit from this index on make no sound; the effect shows on fewer.
constexpr size_t kSilentFromTarget = 5;
constexpr size_t kHitAllEffectTargets = 7;

// Null and dying both count as down, so the loops below need just this one test.
bool StillStanding(const Being* being) { return being != nullptr && !being->IsDeadOrDying(); }

// Queues the hit on every target still standing when its turn comes.
void QueueOnEach(const std::vector<Enemy*>& targets, const Damage& damage, const FightController::OnDealDamage& callback) {
    for (Enemy* target : targets) {
        if (StillStanding(target)) target->QueueTakeDamage(damage, callback);
    }
}

FightController::OnDealDamage WithEffectOnTarget(ParticleType type) {
    // The type is captured by value, because the callback can run after this function has
    // returned.
    return [type](DamageResult&, Being& target) { battlefx::Particle(type, &target); };
}

}  // namespace

void FightController::Awake() {
    auto& services = BattleServices::Get();
    // The service keeps the lambda beyond this call, so it holds a Ref and tests it on each use
    // instead of relying on a bare this.
    engine::Ref<FightController> self(this);
    services.GetHeroBattleCharacter = [self]() -> Being* {
        const FightController* controller = self.Get();
        return controller != nullptr ? controller->GetHeroBattleCharacter() : nullptr;
    };
}

void FightController::OnDestroy() {
    auto& services = BattleServices::Get();
    // Cleared so that the service stops answering on behalf of a controller that is gone.
    services.GetHeroBattleCharacter = nullptr;
}

// Gives null both without a controller and without a number manager, so callers have one test to
// make.
game::DmgNumberManager* FightController::Numbers() {
    const FightController* controller = Instance();
    return controller != nullptr ? controller->dmgNumberManager.Get() : nullptr;
}

// Falls back to the being's own object, so that a caller has a place to attach to even for a
// figure without a head.
engine::GameObject& FightController::HeadOf(Being& being) {
    engine::GameObject* head = being.head.Get();
    return head != nullptr ? *head : being.gameObject();
}

// The hero is by convention the first entry, so whoever fills the list must keep him at the front.
game::BattleCharacter* FightController::GetHeroBattleCharacter() const {
    return BattleCharacter.empty() ? nullptr : BattleCharacter.front().Get();
}

// ---- the engagement ----

void FightController::AddFightOpponent(Enemy* enemy) {
    if (enemy == nullptr) return;
    // One opponent at a time: a second one is refused, not remembered, and so is the same enemy
    // added twice. A refused enemy gets its chance through EngageNextInReach once the current one
    // is released.
    if (fightingOpponent) {
        engine::Log::Error("Already Fighting!");
        return;
    }
    PlayIdleOnEveryBattleCharacter();
    fightingOpponent = enemy;
}

void FightController::PlayIdleOnEveryBattleCharacter() {
    for (const auto& character : BattleCharacter) {
        const game::BattleCharacter* being = character.Get();
        if (being != nullptr && being->beingAnimationController != nullptr)
            being->beingAnimationController->PlayIdleAnimation();
    }
}

void FightController::RemoveFightOpponent(Being* being) {
    // Only the engaged opponent can end the engagement; the removal of some other enemy leaves it
    // as it is.
    if (being == nullptr || fightingOpponent.Get() != being) return;
    // Emptied before the search, since AddFightOpponent refuses everyone while an opponent is set.
    fightingOpponent = nullptr;
    EngageNextInReach();
}

void FightController::RemoveDeadOpponents() {
    const Enemy* engaged = fightingOpponent.Get();
    // Stops only for an opponent with hp left. With nobody engaged, or when the reference has gone
    // empty, it goes on and tries to engage somebody.
    if (engaged != nullptr && engaged->hp > 0) return;
    fightingOpponent = nullptr;
    EngageNextInReach();
}

void FightController::EngageNextInReach() {
    // An enemy refused while another was engaged is still inside the fight area and will not
    // enter it again: without this the hero would run through it.
    if (FightDetection* detection = fightDetection.Get()) detection->EngageEnemiesInReach();
}

// ---- area operations ----

void FightController::DealDamageToFirstEnemy(const Damage& damage, OnDealDamage callback) {
    if (Enemy* first = InSight::First()) first->QueueTakeDamage(damage, std::move(callback));
}

void FightController::DealDamageToAllEnemiesOnThisLevel(Damage& damage, OnDealDamage callback) {
    // The damage comes in by non-const reference, so the caller's object still carries this flag
    // after the return.
    damage.IsUndodgeAble = true;
    QueueOnEach(InSight::AllEnemiesAlive(), damage, callback);
}

void FightController::DealDamageToAllEnemiesOnThisLevelNotQueued(Damage& damage) {
    damage.IsUndodgeAble = true;
    // Counts the targets actually hit, not the places in the list, so fallen ones use up neither
    // sounds nor effects. With nine standing targets, 0 to 4 get sound and effect, 5 and 6 the
    // effect without sound, and 7 and 8 neither.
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

void FightController::DealDamageToEnemyBehindEnemyWeAreFighting(const Damage& damage) {
    // Goes through the enemies in sight in list order and hits just the first one that is not the
    // engaged opponent. When there is no such enemy, nothing happens.
    for (Enemy* enemy : InSight::Enemies()) {
        if (IsFightingOpponent(enemy)) continue;
        enemy->QueueTakeDamage(damage, WithEffectOnTarget(ParticleType::HitNextEnemyMedium));
        return;
    }
}

void FightController::DealDamageToEnemiesNotInFront(const Damage& damage, int count, OnDealDamage callback) {
    QueueOnEach(InSight::RandomBehindFrontline(count), damage, callback);
}

Enemy* FightController::DealDamageToRandomEnemy(const Damage& damage, OnDealDamage callback, Enemy* exclude) {
    // The list stays empty without an exclusion, so that a null never ends up in it as an entry.
    std::vector<Enemy*> excluded;
    if (exclude != nullptr) excluded.push_back(exclude);
    Enemy* target = InSight::Random(excluded);
    if (target != nullptr) target->QueueTakeDamage(damage, std::move(callback));
    // Null when nobody could be chosen. Otherwise a caller can pass the result as `exclude` in a
    // following call to reach somebody else.
    return target;
}

void FightController::DealDamageToRandomEnemyInTheBack(const Damage& damage, int, OnDealDamage callback) {
    if (Enemy* target = InSight::RandomBehindFrontline()) target->QueueTakeDamage(damage, std::move(callback));
}

void FightController::DealDamageToAllEnemiesInSight(const Damage& damage, OnDealDamage callback) {
    QueueOnEach(InSight::Enemies(), damage, callback);
}

void FightController::DealDamageToAllEnemiesInSightButNotFirst(const Damage& damage, OnDealDamage callback) {
    QueueOnEach(InSight::EnemiesNotFighting(), damage, callback);
}

void FightController::DealDamageToAllEnemiesInSightButNotFirst(int amount, const SkillList& skills,
                                                              OnDealDamage callback) {
    for (Enemy* target : InSight::EnemiesNotFighting()) {
        if (!StillStanding(target)) continue;
        // Built anew for each target, so the skills are added once per hit and do not pile up from
        // one target to the next.
        Damage hit(battlefx::Hero(), DamageType::Normal, static_cast<float>(amount));
        hit.AddSkillsAffecting(skills);
        target->QueueTakeDamage(hit, callback);
    }
}

void FightController::StunAllEnemiesInSight(int seconds, SkillID ID) {
    for (Enemy* enemy : InSight::Enemies()) {
        if (StillStanding(enemy)) enemy->StunEnemy(seconds, ID, true);
    }
}

void FightController::StunAllEnemiesInLevel(int seconds, SkillID ID) {
    for (Enemy* enemy : InSight::AllEnemiesAlive()) {
        if (StillStanding(enemy)) enemy->StunEnemy(seconds, ID, true);
    }
}

void FightController::ExecuteRandomEnemies(int amount, SkillID skillId) {
    std::vector<Enemy*> inSight = InSight::Enemies();
    // Keeps the front of the list. With five in sight, an amount of 2 leaves the first two and -3
    // leaves none; without the clamp a negative amount would turn into a huge size. An amount of
    // five or more leaves the list whole.
    if (amount < static_cast<int>(inSight.size())) inSight.resize(static_cast<size_t>(std::max(0, amount)));
    // A kill hook of an earlier execution may already have killed a later target.
    for (Enemy* enemy : inSight) {
        if (StillStanding(enemy)) enemy->InstaDie(skillId, true, false);
    }
}

void FightController::ReflectDamage(const Damage& damage, SkillID ID, bool randomEnemy) {
    // The hit is sent back in the hero's name with the incoming amount unchanged.
    Damage reflected(battlefx::Hero(), DamageType::Normal, damage.Amount, ID);
    reflected.IsUndodgeAble = true;
    // Both effects sit in the callback, so they are tied to the handling of the hit and not to the
    // moment it is queued.
    OnDealDamage onLanded = [](DamageResult&, Being& target) {
        battlefx::ParticleOnHero(ParticleType::Reflect);
        battlefx::Particle(ParticleType::BloodSplatSmall, &target);
    };
    // A random target needs no attacker. Otherwise the hit goes back to whoever dealt it, and is
    // dropped when that being no longer exists.
    if (randomEnemy) {
        DealDamageToRandomEnemy(reflected, std::move(onLanded), nullptr);
    } else if (Being* attacker = damage.Attacker.Get()) {
        attacker->QueueTakeDamage(reflected, std::move(onLanded));
    }
}

void FightController::DealThornDamage(float amount, Being* enemy, SkillID ID) {
    if (enemy == nullptr) return;
    // Has its own damage type and, unlike a reflected hit, does not set IsUndodgeAble.
    Damage thorns(battlefx::Hero(), DamageType::Thorns, amount, ID);
    enemy->QueueTakeDamage(thorns, WithEffectOnTarget(ParticleType::ThornFX));
}

// ---- road stops and the interact button ----

void FightController::SetActiveChestLocationEvent(LevelLocation* location) { activeLeveLocationEvent = location; }

// A pending action goes before the active stop and is used up by one press. The stop stays set, so
// further presses reach it again until another is set in its place.
void FightController::Interact() {
    if (InteractButtonAction) {
        // Taken first: the action may set the next one.
        auto action = std::move(InteractButtonAction);
        InteractButtonAction = nullptr;
        action();
        return;
    }
    if (LevelLocation* stop = activeLeveLocationEvent.Get()) {
        stop->OnPressContinue();
        return;
    }
    engine::Log::Error("No location to interact with and InteractButtonAction is null");
}

void FightController::OnPressInteractButton() {
    Interact();
    battlefx::Sound(AudioClipID::StartLevel, 0.35f);
    StopServices::Notify(StopServices::Get().HideInteractButton);
}

// Goes through the same Interact as the continue button, so a pending action takes precedence here
// too.
void FightController::OpenActiveChestEvent() {
    Interact();
    StopServices::Notify(StopServices::Get().HideChestButton);
}

// ---- run end ----

void FightController::ShowUIWhenRunIsDone() {
    if (runDone) {
        engine::Log::Warning("The run has already ended; its end is not handed over twice");
        return;
    }
    // Set before the end is handed over, so that a second call made from within it is turned away
    // above.
    runDone = true;
    if (IsPvPLevel()) {
        // The race's own end takes the fight-done view's place.
        FightServices::Get().DoLevelDone();
        return;
    }
    OpenFightDoneView();
}

void FightController::OpenFightDoneView() {
    // Needs a flag of its own: ShowUIWhenRunIsDone has already set runDone when it calls this, so
    // testing that one would keep the view from ever opening.
    if (fightDoneViewRequested) return;
    fightDoneViewRequested = true;
    // A closing stop opens the view itself: that too is the run's end.
    runDone = true;
    // The HUD's fade screen is the scene's one overlay; it is switched off between fades.
    const auto overlays = engine::FindObjectsOfType<FadeInLevel>(true);
    FadeInLevel* fade = overlays.empty() ? nullptr : overlays.front();
    // Without an overlay there is no fade to wait for, and the view opens within this call.
    if (fade == nullptr) {
        ShowFightDoneView();
        return;
    }
    engine::Ref<FightController> self(this);
    engine::Ref<FadeInLevel> fadeRef(fade);
    // The fade takes a second, in which the scene may be torn down, so the two references are
    // tested separately when it ends. The overlay is turned off first, so that it does not stay
    // over the view.
    fade->FadeIn(kFightDoneFadeSeconds, [self, fadeRef] {
        if (FadeInLevel* f = fadeRef.Get()) f->TurnOff();
        if (FightController* controller = self.Get()) controller->ShowFightDoneView();
    });
}

// The bar and the view manager are each optional; lacking one does not hold up the other.
void FightController::ShowFightDoneView() {
    if (DistanceBar* bar = distanceBarManager.Get()) bar->Hide();
    if (ViewManagerWorld* views = ViewManagerWorld::Instance()) views->OpenView(ViewType::FightDone);
}

bool FightController::IsPvPLevel() const {
    const Level* level = ActiveLevel.Get();
    // A level that has not been built yet counts as not PvP.
    return level != nullptr && level->levelType == LevelType::PvP;
}

void FightController::SendPvPResult() {
    // Only a league level has a result, and the death and the end chest both ask to send it.
    if (pvpResultSent || !IsPvPLevel()) return;
    // Marked before sending, so this controller sends at most once. A request on any other kind of
    // level returns earlier and leaves the flag alone.
    pvpResultSent = true;
    FightServices::Get().SendPvPResult();
}

}  // namespace game
