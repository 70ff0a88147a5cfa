#include "game/battle/DetectionTriggers.h"

#include <climits>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/battle/Enemy.h"
#include "game/battle/Entity.h"
#include "game/battle/FightController.h"
#include "game/hero/Party.h"
#include "game/levels/LevelLocation.h"

namespace game {

namespace {

// The component the collider's object (or an object above it) carries.
template <class T>
T* Carried(const engine::Collider2D& collider) {
    return collider.gameObject().GetComponentInParent<T>();
}

}  // namespace

// ---- FightDetection ----

void FightDetection::OnEnable() {
    if (FightController* controller = FightController::Instance()) controller->fightDetection = this;
}

void FightDetection::OnTriggerEnter2D(engine::Collider2D& other) {
    if (Enemy* enemy = Carried<Enemy>(other)) {
        if (FightController* controller = FightController::Instance()) controller->AddFightOpponent(enemy);
    }
    Entity* entity = Carried<Entity>(other);
    if (entity == nullptr || entity->ShouldDetectPlayerWhenOnDistance()) return;
    if (auto* stop = dynamic_cast<LevelLocation*>(entity)) Party::Instance().AddLevelLocationCount(stop->Type);
    entity->TriggerOnCharacterEnterBehaviour();
}

void FightDetection::OnTriggerExit2D(engine::Collider2D& other) {
    Being* being = Carried<Being>(other);
    if (being == nullptr || !being->IsAlive()) return;
    if (FightController* controller = FightController::Instance()) controller->RemoveFightOpponent(being);
}

void FightDetection::EngageEnemiesInReach() {
    FightController* controller = FightController::Instance();
    const engine::Collider2D* area = GetComponent<engine::Collider2D>();
    if (controller == nullptr || area == nullptr || controller->OpponentInFront()) return;
    // The front one: the first of the level's order among those standing in reach.
    Enemy* next = nullptr;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCollider(*area)) {
        Enemy* enemy = Carried<Enemy>(*collider);
        if (enemy == nullptr || enemy->IsDeadOrDying()) continue;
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
    if (Entity* entity = Carried<Entity>(other)) entity->OnSight();
}

void ProjectileDetection::OnTriggerEnter2D(engine::Collider2D&) {}

void ProjectileDetection::HandleProjectile(Arrow&) {}

void ObjectDeactivator::OnTriggerEnter2D(engine::Collider2D& other) {
    if (Entity* entity = Carried<Entity>(other)) {
        if (isFront) {
            entity->ActivateVisableObjects();
        } else {
            entity->DeactivateMeCompletly();
        }
    }
}

}  // namespace game
