#pragma once
// The fight's one queue of hits that skills and area effects send: each lands 0.1 s after its
// turn comes, 0.15 s before the next, so every hit shows its own number, blood and sound. A
// target that is dead, dying or gone by its turn is skipped together with its callback.
//
// Each entry holds its own copy of the hit, so an area hit queued for several targets gives each
// the amount, critical flag and effects the caller built: one target's fear or dodge never
// changes another's result.
#include <deque>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/battle/BattleActs.h"
#include "game/battle/Being.h"
#include "game/common/Singleton.h"

namespace game {

struct DamageQueueEntry {
    game::Damage Damage;
    engine::Ref<game::Being> Being;
    game::Being::OnTakeDamage OnTakeDamage;
};

class DamageQueue : public SceneSingleton<DamageQueue> {
public:
    static constexpr float kWaitBefore = 0.1f;
    static constexpr float kWaitAfter = 0.15f;

    // The scene's queue, made on first use when the scene has none.
    static DamageQueue& InstanceOrCreate();

    void QueueDamage(game::Being& being, const game::Damage& damage, game::Being::OnTakeDamage onTakeDamage);

    bool IsRunningQueue() const { return isRunningQueue; }
    size_t Waiting() const { return takeDamageQueue.size(); }

    void OnDisable() override;

private:
    engine::Routine DoTakeDamage();

    std::deque<DamageQueueEntry> takeDamageQueue;
    bool isRunningQueue = false;
};

}  // namespace game
