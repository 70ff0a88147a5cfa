#include "game/battle/DamageQueue.h"

#include <utility>

#include "engine/core/GameObject.h"

namespace game {

DamageQueue& DamageQueue::InstanceOrCreate() {
    if (auto* queue = Instance()) return *queue;
    return *engine::GameObject::Create("DamageQueue")->AddComponent<DamageQueue>();
}

void DamageQueue::QueueDamage(game::Being& being, const game::Damage& damage,
                              game::Being::OnTakeDamage onTakeDamage) {
    takeDamageQueue.push_back({damage, &being, std::move(onTakeDamage)});
    if (!isRunningQueue) {
        isRunningQueue = true;
        StartCoroutine(DoTakeDamage());
    }
}

void DamageQueue::OnDisable() {
    // The draining sequence ends with the object; a later entry starts a new one.
    isRunningQueue = false;
}

engine::Routine DamageQueue::DoTakeDamage() {
    isRunningQueue = true;
    while (!takeDamageQueue.empty()) {
        co_await engine::WaitForSeconds(kWaitBefore);
        if (takeDamageQueue.empty()) break;
        DamageQueueEntry entry = std::move(takeDamageQueue.front());
        takeDamageQueue.pop_front();
        if (game::Being* target = entry.Being.Get(); target && !target->IsDeadOrDying()) {
            DamageResult result = target->TakeDamage(entry.Damage);
            // The hit may have ended the target's object; the callback still gets its result.
            if (entry.OnTakeDamage && entry.Being) entry.OnTakeDamage(result, *entry.Being);
        }
        co_await engine::WaitForSeconds(kWaitAfter);
    }
    isRunningQueue = false;
}

}  // namespace game
