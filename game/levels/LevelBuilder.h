#pragma once
// Builds the road of one run from its level template, once, when the fight scene is made: the
// enemies of every group drawn from the enemy table and placed, numbered and registered; one road
// stop in every stop slot with an optional special event in front of it; the camps and the end
// chest moved to their heights. Enemies are initialised as beings only when their objects start.
//
// The draws (which kinds, which stops, which events) are pure functions of the template, the table,
// the profile and the shared generator, kept apart from the object creation so they can be tested
// on plain data.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/balancing/LocationID.h"
#include "game/levels/EnemyBuilder.h"

namespace game {

class Enemy;
class EnemyGroup;
class Level;
class LevelLocation;
class LevelLocationGroup;

// The drawn rows of one group, in spawn order.
struct EnemyGroupBuilder {
    std::vector<EnemyBuilder> enemyBuilder;
};

// What level building writes on a spawned enemy, worked out from its row and the level.
struct EnemySpawnStats {
    int MaxHP = 0;
    int MinDamage = 0;
    int MaxDamage = 0;
    float StartAttackRate = 0.0f;
    float ContinuesAttackRateMin = 0.0f;
    float ContinuesAttackRateMax = 0.0f;
    bool IsBoss = false;
    GettingHitSoundType gettingHitSoundType = GettingHitSoundType::None;
    int Level = 0;
    int ArrowsPerAttack = 0;
    int CastValue = 0;
    bool IsArmorPiercer = false;
    EnemyPrefab prefabName = EnemyPrefab::None;
    bool UsePrepareAnimaton = false;
    bool ShouldEmote = false;

    bool operator==(const EnemySpawnStats&) const = default;
};

class LevelBuilder : public engine::Component {
public:
    // The level's three parents, set by BuildLevel.
    engine::Ref<engine::GameObject> EnemyParent;
    engine::Ref<engine::GameObject> LevelLocationsParent;
    engine::Ref<engine::GameObject> StaticLocationsParent;

    // The x distance between neighbouring enemies of a group.
    static constexpr float DistanceBetweenEnemies = 2.6f;
    static constexpr float FirstEnemyOffset = 0.5f;
    static constexpr float RoadY = -1.45f;
    static constexpr float CampY = -1.13f;
    static constexpr float SpecialEventOffset = -1.91f;

    // The templates the road stops and events are made from, by name.
    static const std::vector<std::string>& LevelLocationTemplateNames();
    static const std::vector<std::string>& SpecialEventTemplateNames();

    // The only entry point: fills the level's road. On return every enemy, stop and event exists
    // and is registered; the stops have run their Init.
    void BuildLevel(Level& level);
    // Enemies the last BuildLevel was to place and could not make (a kind without its table row
    // or template): a road missing them is not the level.
    int EnemiesNotBuilt() const { return enemiesNotBuilt_; }

    // --- The steps, in calling order --------------------------------------------------------
    void CreateEnemies(Level& level);
    // The budget cut of the first level: on 1001, when the remote switch is on or the profile has
    // more than three tries of it, groups at child index 2 to 8 have one level less.
    static void MakeFirstLevelEasier(Level& level);
    static EnemyGroupBuilder GetEnemies(const EnemyGroup& group);
    static std::vector<EnemyBuilder> CreateListWithForcedEnemies(const EnemyGroup& group);
    static std::vector<EnemyBuilder> CreateListFromPool(const EnemyGroup& group,
                                                        const std::vector<EnemyBuilder>& candidates);
    static int GetHpIncreaseSpecialLevels(LocationID location, int baseHp);
    static int GetMinDamageIncrease(LocationID location, bool isRanged);
    static int GetMaxDamageIncrease(LocationID location, bool isRanged);
    // Every value of the stats step for one spawned enemy.
    static EnemySpawnStats GetEnemyStats(const EnemyBuilder& row, LocationID location, bool isRanged);
    void CreateLevelLocations(Level& level);
    // The event drawn for a slot (1-based index): a template name, or empty for none.
    static std::string ChooseSpecialEvent(int index, const Level& level);
    void HandleSpecialEvents(LevelLocationGroup& slot, int index, Level& level);
    static bool ForceBountyChest(int index);
    static void AddRoll(std::vector<int>& rolls, int id, int count);
    // The event template for an id of the weighted draw; empty for 0 and unknown ids.
    static std::string GetEventPrefab(int id);
    void SetStaticLocationsParent();

private:
    // Creates an enemy of the row at the position, or null (logged) when its template fails.
    Enemy* SpawnEnemy(const EnemyBuilder& row, EnemyGroup& group, float x);
    // Creates a stop or event from its template under the slot, with the slot's rank, and runs
    // its Init; null (logged) when the template fails.
    LevelLocation* CreateLocation(const std::string& templateName, LevelLocationGroup& slot, float x);

    int enemiesNotBuilt_ = 0;
};

}  // namespace game
