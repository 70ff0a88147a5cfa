#pragma once
// One pool of pickups (gold coins, rubies or rage orbs), made from a template when the fight
// starts and handed out in ring order, and the two ways loot is thrown into the scene: a spill
// of coins on the ground and a burst of orbs in the air.
//
// A pickup still flying to the hero is never handed out again: when the ring comes round to one,
// the pool grows by a new pickup in its place. A pickup carries payment (a spill's first coin
// pays the whole spill, every orb its rage), so reusing one in flight would lose it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace game {

class ResourcePoolGenerator : public engine::Component {
public:
    // A spill shows at most this many coins, whatever its amount.
    static constexpr int kMaxCoinsPerSpill = 30;

    int pointer = 0;
    // The pickup template's name.
    std::string Prefab;
    std::vector<engine::Ref<engine::GameObject>> gameObjectPool;
    int numberOfCoinsInPool = 0;

    // Makes `poolSize` hidden copies of the template under the parent, at the origin, unturned.
    void Init(const std::string& prefab, engine::GameObject* parent, int poolSize);
    // The next pickup of the ring, shown. One still in flight stays in flight: a new pickup takes
    // its place in the ring. Null only when the template cannot be made.
    engine::GameObject* GetNextObject();

    // Throws min(amount, 30) coins from the position; when the first one reaches the hero,
    // `GiveGold` is called once with the whole amount. Nothing for an amount of 0 or less.
    void GenerateGroundResources(int amount, bool isChest, engine::Vec3 position, std::function<void(int)> GiveGold,
                                 bool rotate);
    // Throws one orb per unit (at most `maxLoops`, after calling `OnMaxLoopsReached` when cut)
    // and calls `OnDone` with each orb once it hangs in the air. Answers how many orbs it threw
    // (fewer only when the template cannot be made).
    int GenerateMidResources(int amount, int maxLoops, engine::Vec3 position,
                              std::function<void(engine::GameObject&)> OnDone, std::function<void()> OnMaxLoopsReached);

    // How many pickups were added during the fight because the ring caught up with one in flight.
    int GrownDuringFight() const { return grown; }

private:
    engine::GameObject* MakeCopy();

    engine::Ref<engine::GameObject> parent_;
    int grown = 0;
};

}  // namespace game
