/*
 * Turns the trigger callbacks of the hero's areas into calls on enemies, entities and arrows. The
 * handlers look up the component they need from the collider that entered, while engagements and
 * the scoreboard go through the Battlefield singleton, which may be absent. Arrows take the
 * longest path: the hero's skills get their turn before and after the damage, and an arrow they
 * turn round is matched at once against the enemies it already overlaps.
 */
#include "game/battle/DetectionTriggers.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/battle/Arrow.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Enemy.h"
#include "game/battle/Entity.h"
#include "game/battle/Battlefield.h"
#include "game/battle/SkillChecker.h"

namespace game {

namespace {

// The component the collider's object (or an object above it) carries.
template <class T>
T* Carried(const engine::Collider2D& collider) {
    // Searches upwards, so a collider on a child object still finds its owner; null when nothing
    // above carries the component.
    return collider.gameObject().GetComponentInParent<T>();
}

// A turned arrow may already lie across the enemies standing next to the hero; they would never
// hear it enter. It meets them now, the nearest first, as it meets the ones further on.
void MeetEnemiesUnderTurnedArrow(Arrow& arrow) {
    const auto* collider = arrow.GetComponent<engine::Collider2D>();
    if (!collider) return;
    std::vector<Enemy*> under;
    for (engine::Collider2D* other : engine::Physics2D::OverlapCollider(*collider)) {
        // Looks only at the collider's own object, unlike Carried, so colliders on an enemy's
        // children add no further entries.
        if (auto* enemy = other->gameObject().GetComponent<Enemy>()) under.push_back(enemy);
    }
    std::sort(under.begin(), under.end(), [](const Enemy* a, const Enemy* b) {
        return a->transform().position().x < b->transform().position().x;
    });
    for (Enemy* enemy : under) {
        // Asked again before each enemy, because the previous one may have stopped the arrow;
        // enemies further right are then spared.
        if (!arrow.IsFlying()) return;
        enemy->HandleArrow(arrow);
    }
}

}  // namespace

// ---- FightDetection ----

void FightDetection::OnEnable() {
    // Gives the controller its way to call EngageEnemiesInReach. Without a Battlefield at this
    // moment nothing is registered until the area is enabled again.
    if (Battlefield* controller = Battlefield::Instance()) controller->fightDetection = this;
}

void FightDetection::OnTriggerEnter2D(engine::Collider2D& other) {
    if (Enemy* enemy = Carried<Enemy>(other)) {
        if (Battlefield* controller = Battlefield::Instance()) controller->AddFightOpponent(enemy);
    }
    Entity* entity = Carried<Entity>(other);
    // The blocks of this handler do not exclude one another. Entities that notice the hero from a
    // distance are left to RangeDetection, which tests the same answer the other way round, so
    // entering both areas triggers an entity through one of them only.
    if (entity != nullptr && !entity->ShouldDetectPlayerWhenOnDistance()) {
        entity->OnTouchedByHero();
        entity->TriggerOnCharacterEnterBehaviour();
    }
    // A PvP ghost passing the hero moves the race's scoreboard.
    if (other.gameObject().CompareTag(kPvPOpponentTag)) {
        if (Battlefield* controller = Battlefield::Instance()) controller->UpdateScoreBoard();
    }
}

void FightDetection::OnTriggerExit2D(engine::Collider2D& other) {
    Being* being = Carried<Being>(other);
    // Only a living being is disengaged by leaving the area; the exit of a dead one is ignored
    // here.
    if (being == nullptr || !being->IsAlive()) return;
    if (Battlefield* controller = Battlefield::Instance()) controller->RemoveFightOpponent(being);
}

void FightDetection::EngageEnemiesInReach() {
    Battlefield* controller = Battlefield::Instance();
    const engine::Collider2D* area = GetComponent<engine::Collider2D>();
    if (controller == nullptr || area == nullptr || controller->OpponentInFront()) return;
    // The front one: the first of the level's order among those standing in reach.
    Enemy* next = nullptr;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCollider(*area)) {
        Enemy* enemy = Carried<Enemy>(*collider);
        if (enemy == nullptr || enemy->IsDeadOrDying()) continue;
        // Overlap results come in no promised order, so the smallest OrderInLevel is searched for:
        // among 4, 2 and 3 the enemy with 2 is engaged. On a tie the one found first stays.
        if (next == nullptr || enemy->OrderInLevel < next->OrderInLevel) next = enemy;
    }
    if (next != nullptr) controller->AddFightOpponent(next);
}

// ---- the other areas ----

void RangeDetection::OnTriggerEnter2D(engine::Collider2D& other) {
    Entity* entity = Carried<Entity>(other);
    if (entity != nullptr && entity->ShouldDetectPlayerWhenOnDistance()) entity->TriggerOnCharacterEnterBehaviour();
}

void OnSightDetection::OnTriggerEnter2D(engine::Collider2D& other) {
    if (Entity* entity = Carried<Entity>(other)) {
        entity->OnSight();
        if (BattleCharacter* hero = BattleCharacter::Hero()) hero->numberOfInSightSinceHalting += 1;
    }
}

void ProjectileDetection::OnTriggerEnter2D(engine::Collider2D& other) {
    if (Arrow* arrow = other.gameObject().GetComponent<Arrow>()) HandleProjectile(*arrow);
}

void ProjectileDetection::HandleProjectile(Arrow& arrow) {
    // An arrow already flying right has been turned or was never meant for the hero, so it must
    // not hit him.
    if (arrow.WillBypassPlayer || arrow.IsGoingRight) return;
    Being* hero = Carried<Being>(*GetComponent<engine::Collider2D>());
    if (hero == nullptr) return;
    BattleContext context;
    context.projectile = &arrow;
    DamageResult result;
    // A won roll replaces the whole hit: the hero takes no damage from this arrow and the
    // returning skills are not asked.
    if (SkillChecker::RollForSkill(SkillID::HealingArrow)) {
        SkillChecker::PerformSkillIfPlayerHasIt(SkillID::HealingArrow, context);
    } else {
        SkillChecker::PerformSkillIfPlayerHasIt(SkillID::NotFightingReturnsArrow, context);
        SkillChecker::PerformSkillIfPlayerHasIt(SkillID::ReturnArrowHittingAll, context);
        // Either skill above may have turned the arrow, which shows in IsGoingRight; a turned
        // arrow does him no damage.
        if (!arrow.IsGoingRight) result = hero->TakeDamage(arrow.damage);
        // This skill needs the outcome of the hit, so it gets its own context and runs only after
        // TakeDamage has filled the result.
        BattleContext dodge;
        dodge.projectile = &arrow;
        dodge.damageResult = &result;
        SkillChecker::PerformSkillIfPlayerHasIt(SkillID::DodgeReturnsArrow, dodge);
    }
    // A dodged arrow that was not turned flies on; one that struck plays its effects and
    // disappears.
    if (!result.WasDodged && !arrow.IsGoingRight) {
        arrow.damage.PlayFx();
        arrow.Hide();
    }
    if (arrow.IsGoingRight) MeetEnemiesUnderTurnedArrow(arrow);
}

void ObjectDeactivator::OnTriggerEnter2D(engine::Collider2D& other) {
    // Arrows that left the field go back to the pool.
    if (Arrow* arrow = other.gameObject().GetComponent<Arrow>()) {
        arrow->gameObject().SetActive(false);
        return;
    }
    if (Entity* entity = Carried<Entity>(other)) {
        if (isFront) {
            entity->ActivateVisableObjects();
        } else {
            entity->DeactivateMeCompletly();
        }
    }
}

}  // namespace game
