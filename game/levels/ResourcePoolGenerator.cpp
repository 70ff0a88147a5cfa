/*
 * Throws loot into the scene with pooled pickups and sees that the payment they carry is handed
 * over. Both throws take pickups from GetNextObject, draw a random path and run one tween for x
 * and one for y. The tween callbacks hold Refs and look the pickup up again, since it may be gone
 * by then. The active flag is the shared state: an inactive pickup is free, an active one is in
 * use. Init has to run first, because new copies are made from the prefab name and parent it
 * stores.
 */
#include "game/levels/ResourcePoolGenerator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/FeedbackPlayer.h"
#include "engine/tween/Tween.h"
#include "game/common/RandomHelper.h"
#include "game/levels/MoveCoin.h"

namespace game {
namespace {

// The throw of one coin of a spill: its time, how far it goes forward and how far it drops.
struct Throw {
    float duration;
    float distance;
    float drop;
};

// All three draws happen for every coin, in this order; the first coin then keeps a fixed path.
Throw DrawThrow(bool isChest, bool firstCoin) {
    Throw t{};
    if (isChest) {
        t.duration = RandomHelper::RangeRandomFloat(0.2f, 0.8f);
        t.distance = RandomHelper::RangeRandomFloat(1.0f, 1.8f);
        t.drop = RandomHelper::RangeRandomFloat(-0.3f, 0.1f);
        // These are the lower ends of the ranges above, so no other coin of the spill has a
        // shorter throw than the one that pays. Only the drop of the first coin stays random.
        if (firstCoin) t.duration = 0.2f, t.distance = 1.0f;
    } else {
        t.duration = RandomHelper::RangeRandomFloat(0.9f, 1.1f);
        t.distance = RandomHelper::RangeRandomFloat(1.2f, 2.0f);
        t.drop = RandomHelper::RangeRandomFloat(-0.2f, -0.1f);
        if (firstCoin) t.duration = 0.9f, t.distance = 1.2f;
    }
    return t;
}

void PlayLanding(const engine::Ref<engine::GameObject>& pickup) {
    engine::GameObject* object = pickup.Get();
    MoveCoin* coin = object != nullptr ? object->GetComponent<MoveCoin>() : nullptr;
    if (coin != nullptr && coin->player != nullptr) coin->player->Play();
}

}  // namespace

void ResourcePoolGenerator::Init(const std::string& prefab, engine::GameObject* parent, int poolSize) {
    Prefab = prefab;
    numberOfCoinsInPool = poolSize;
    parent_ = parent;
    for (int i = 0; i < poolSize; ++i) {
        engine::GameObject* copy = MakeCopy();
        // A failed copy ends the filling early. The pool may then hold fewer than
        // numberOfCoinsInPool, and GetNextObject tries again once it finds no free pickup.
        if (copy == nullptr) break;
        gameObjectPool.emplace_back(copy);
    }
}

engine::GameObject* ResourcePoolGenerator::MakeCopy() {
    engine::GameObject* copy = engine::Templates::Instantiate(Prefab, parent_.Get());
    // Inactive is how GetNextObject recognises a free pickup, so a new copy must start that way.
    if (copy != nullptr) copy->SetActive(false);
    return copy;
}

engine::GameObject* ResourcePoolGenerator::GetNextObject() {
    // Wrapping before the lookup also covers an empty pool: the pointer becomes 0, the iterator
    // equals end() and the code below treats that as having no object.
    if (pointer >= static_cast<int>(gameObjectPool.size())) pointer = 0;
    const auto at = gameObjectPool.begin() + pointer;
    engine::GameObject* object = at != gameObjectPool.end() ? at->Get() : nullptr;
    if (object == nullptr || object->activeSelf()) {
        engine::GameObject* fresh = MakeCopy();
        if (fresh == nullptr) return nullptr;
        // A slot whose object is gone is refilled in place. Otherwise the copy goes in front of
        // the busy pickup: with pointer 1 in A, B, C and B active, the ring becomes A, new, B, C
        // and the pointer moves on to B. The insert invalidates `at`, so it must not be used
        // afterwards.
        if (object == nullptr && at != gameObjectPool.end()) {
            *at = fresh;
        } else {
            gameObjectPool.insert(at, engine::Ref<engine::GameObject>(fresh));
            ++grown;
        }
        object = fresh;
    }
    ++pointer;
    // Nothing of an earlier throw stays with it: no turn, no mirroring.
    object->transform().SetRotation(0.0f);
    if (auto* sprite = object->GetComponentInChildren<engine::SpriteRenderer>(true)) sprite->flipX = false;
    // Activating comes after the reset and also marks the pickup as taken until something hides it
    // again.
    object->SetActive(true);
    return object;
}

void ResourcePoolGenerator::GenerateGroundResources(int amount, bool isChest, engine::Vec3 position,
                                                    std::function<void(int)> GiveGold, bool rotate) {
    if (amount <= 0) return;
    // An amount of 500 throws 30 coins and still pays 500, because the callbacks carry the amount
    // and not the coin count.
    const int coins = std::min(amount, kMaxCoinsPerSpill);
    for (int i = 0; i < coins; ++i) {
        engine::GameObject* object = GetNextObject();
        if (object == nullptr) {
            // No pickup to carry it: the spill is paid at once.
            if (i == 0 && GiveGold) GiveGold(amount);
            // When a later coin fails, those already thrown fly on and the first still pays the
            // whole amount, so nothing may be paid here.
            break;
        }
        auto* coin = object->GetComponent<MoveCoin>();
        // Written for every coin, because a reused pickup may still hold the flag of an earlier
        // spill and would then pay again.
        if (coin != nullptr) coin->isFirstCoin = i == 0;
        const Throw path = DrawThrow(isChest, i == 0);
        object->transform().SetPosition(position);
        const engine::Ref<engine::GameObject> pickup(object);
        // The sideways move ends at 70% of the throw, so PlayLanding runs before the vertical move
        // is over: at 0.14 of 0.2 for a chest's first coin.
        engine::Tween::MoveX(*object, position.x + path.distance, 0.7f * path.duration).OnComplete([pickup] {
            PlayLanding(pickup);
        });
        if (rotate) {
            // This has to follow GetNextObject, which sets the turn back to 0 and the mirroring to
            // false.
            object->transform().SetRotation(RandomHelper::RangeRandomFloat(0.0f, 22.6f));
            if (RandomHelper::RangeRandom(0, 1) == 0) {
                if (auto* sprite = object->GetComponentInChildren<engine::SpriteRenderer>(true)) sprite->flipX = !sprite->flipX;
            }
        }
        const bool first = i == 0;
        engine::Tween::MoveY(*object, position.y + path.drop, path.duration).OnComplete([pickup, GiveGold, amount, first] {
            engine::GameObject* landed = pickup.Get();
            MoveCoin* mover = landed != nullptr ? landed->GetComponent<MoveCoin>() : nullptr;
            if (mover == nullptr) {
                // A pickup without its flight pays where it lies.
                if (landed != nullptr) landed->SetActive(false);
                // The captured `first` stands in for isFirstCoin, which lives on the MoveCoin that
                // is missing here.
                if (first && GiveGold) GiveGold(amount);
                return;
            }
            const engine::Ref<MoveCoin> flying(mover);
            mover->StartMoving(12.0f, 3.0f, [flying, GiveGold, amount] {
                MoveCoin* arrived = flying.Get();
                if (arrived != nullptr && arrived->isFirstCoin && GiveGold) GiveGold(amount);
            }, true);
        });
    }
}

int ResourcePoolGenerator::GenerateMidResources(int amount, int maxLoops, engine::Vec3 position,
                                                std::function<void(engine::GameObject&)> OnDone,
                                                std::function<void()> OnMaxLoopsReached) {
    if (amount > maxLoops) {
        if (OnMaxLoopsReached) OnMaxLoopsReached();
        amount = maxLoops;
    }
    for (int i = 0; i < amount; ++i) {
        engine::GameObject* object = GetNextObject();
        if (object == nullptr) {
            engine::Log::Error("No pickup could be made from " + Prefab);
            // Orbs thrown before the failure keep their tweens and can still reach OnDone, so the
            // caller gets their number and not 0.
            return i;
        }
        const float duration = RandomHelper::RangeRandomFloat(0.2f, 0.3f);
        const float distance = RandomHelper::RangeRandomFloat(0.1f, 0.25f);
        const float height = RandomHelper::RangeRandomFloat(-0.2f, 0.2f);
        // Only x of the given position is used. The orb starts at height 0 and its target height
        // is absolute, between -0.2 and 0.2; a lone orb stays at 0.
        object->transform().SetPosition({position.x, 0.0f, 0.0f});
        engine::Tween::MoveX(*object, position.x + distance, duration);
        const engine::Ref<engine::GameObject> orb(object);
        engine::Tween::MoveY(*object, amount == 1 ? 0.0f : height, duration).OnComplete([orb, OnDone] {
            PlayLanding(orb);
            if (engine::GameObject* hanging = orb.Get(); hanging != nullptr && OnDone) OnDone(*hanging);
        });
    }
    return amount;
}

}  // namespace game
