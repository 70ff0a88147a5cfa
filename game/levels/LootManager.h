#pragma once
// The fight's loot: what a killed enemy drops (gold, card pieces, rage) and the spills the stops,
// the camp and the skills make. Gold coins and rubies spill on the ground and rage orbs burst
// from their source; every pickup then flies to the hero (MoveCoin). A spill is paid in full
// when its first coin arrives, counted into the run's totals one unit at a time so the HUD
// counts up; each orb adds its rage when it arrives. Card pieces go to the profile at once.
//
// Reached as the fight controller's `lootManager`.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/balancing/LocationID.h"
#include "game/battle/BattleActs.h"
#include "game/battle/FightLoot.h"
#include "game/balancing/EnemyPrefab.h"

namespace game {

class Being;
class Enemy;
class ResourcePoolGenerator;

// What the loot of one kill reads of the enemy.
struct KilledEnemy {
    Being* being = nullptr;
    int Level = 0;
    // 1-based place in the level's spawn order.
    int OrderInLevel = 0;
    EnemyPrefab prefabName = EnemyPrefab::None;
    bool IsGoldenEnemy = false;
    bool IsCardEnemy = false;

    // The kinds 74-80 (WorldBoss_Thorn .. WorldBoss_Ulfgar) and 97 (ThroneBoss).
    bool IsWorldBoss() const;
};

class LootManager : public engine::Component, public FightLoot {
public:
    static constexpr int kGoldPoolSize = 150;
    static constexpr int kXpPoolSize = 60;
    static constexpr int kRubyPoolSize = 30;
    // A burst shows at most this many orbs.
    static constexpr int kMaxOrbsPerBurst = 50;
    // The pickup templates.
    static constexpr const char* kGoldTemplate = "GoldCoin";
    static constexpr const char* kXPTemplate = "XPOrb";
    static constexpr const char* kRubyTemplate = "Ruby";

    engine::Ref<engine::GameObject> GoldParent;
    std::string GoldPrefab = kGoldTemplate;
    engine::Ref<engine::GameObject> XPParent;
    std::string XPPrefab = kXPTemplate;
    engine::Ref<engine::GameObject> RubyParent;
    std::string rubyPrefab = kRubyTemplate;
    engine::Ref<ResourcePoolGenerator> goldPool;
    engine::Ref<ResourcePoolGenerator> rubyPool;
    engine::Ref<ResourcePoolGenerator> xpPool;

    // The manager with its three pools and their parents, under `parent`.
    static LootManager* Create(engine::GameObject* parent = nullptr);

    // Fills the pools.
    void Start() override;

    // The whole drop of a killed enemy (called by its death).
    void EnemyKilled(Enemy& enemy, DamageResult& damageResult) override;
    void EnemyKilled(const KilledEnemy& enemy, DamageResult& damageResult);

    void GenerateGoldInScene(int amount, bool isChest, float x, float y) override;
    void GenerateGoldRubyInScene(int amount, bool isChest, float x, float y);
    void GenerateGoldInSceneInFrontOfHero(int amount, bool isChest, float distanceInFront) override;
    // A burst of rage orbs; above 50 only 50 show, and the first of them carries the rest.
    void GenerateXpInScene(int amount, engine::Vec3 position) override;
    void GiveGold(int amount);
    void GiveRuby(int amount);

    int GetGoldFromEnemy(const KilledEnemy& enemy);
    void GetCardsFromEnemy(const KilledEnemy& enemy);
    void GiveXP(const KilledEnemy& enemy, DamageResult& result);
    // An orb hangs in the air: it flies on to the hero and adds `rage` there.
    void OnDoneXP(engine::GameObject& orb, int rage);

    engine::Routine GiveGoldRoutine(int amount);
    engine::Routine GiveRubyRoutine(int amount);

    // The location of the running fight.
    static LocationID ActiveLocation();

private:
    // Throws the spill through the pool; `pay` gets the whole amount when its first pickup arrives.
    void Spill(ResourcePoolGenerator* pool, int amount, bool isChest, engine::Vec3 position,
               void (LootManager::*pay)(int), bool rotate);
};

}  // namespace game
