// Level building's objects: the enemies, stops and events made from their templates and placed on
// the road, and the fixed stops moved to their heights. The draws are in LevelBuilder.cpp.
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/EndChest.h"
#include "game/battle/Enemy.h"
#include "game/levels/Camp.h"
#include "game/battle/EnemyGroup.h"
#include "game/levels/Level.h"
#include "game/levels/LevelBuilder.h"

#include "game/levels/EnemyFactory.h"
#include "game/levels/LevelController.h"
#include "game/levels/LevelLocation.h"
#include "game/levels/LevelLocationGroup.h"

namespace game {
namespace {

// Sets the depth to 0 whatever the template had, and expects world coordinates, as callers derive
// x from the world position of a group, slot or child.
void PlaceAt(engine::GameObject& object, float x, float y, float rotation) {
    object.transform().SetPosition({x, y, 0.0f});
    object.transform().SetRotation(rotation);
}

// Every child of the parent that carries the component, in child order.
template <class T>
std::vector<T*> ChildrenWith(engine::GameObject* parent) {
    // Looks at direct children only. A null parent gives an empty list, so a level without that
    // parent simply skips the step.
    std::vector<T*> found;
    if (parent == nullptr) return found;
    for (engine::GameObject* child : parent->transform().children()) {
        if (T* component = child->GetComponent<T>()) found.push_back(component);
    }
    return found;
}

}  // namespace

// The order matters: the parents are set before the steps read them, and the registry is emptied
// before CreateEnemies fills it. Without a registry the road is still built, but nothing is
// registered and no card enemies are chosen.
void LevelBuilder::BuildLevel(Level& level) {
    enemiesNotBuilt_ = 0;
    EnemyParent = level.EnemyPositions;
    LevelLocationsParent = level.LevelLocations;
    StaticLocationsParent = level.StaticLocations;
    if (LevelController* registry = LevelController::Instance()) {
        registry->ResetLevelController();
    } else {
        engine::Log::Error("The fight scene has no level registry: the level's enemies are not registered");
    }
    CreateEnemies(level);
    CreateLevelLocations(level);
    SetStaticLocationsParent();
}

void LevelBuilder::CreateEnemies(Level& level) {
    // Must come before the loop, because the groups are drawn from the lowered budgets.
    MakeFirstLevelEasier(level);
    LevelController* registry = LevelController::Instance();
    // Groups are numbered from 0 but enemies from 1, and the enemy number runs on across groups
    // instead of starting again in each.
    int groupCounter = 0;
    int enemyCounter = 1;
    for (EnemyGroup* group : ChildrenWith<EnemyGroup>(EnemyParent.Get())) {
        group->Order = groupCounter++;
        const float groupX = group->transform().position().x;
        float offset = FirstEnemyOffset;
        const std::vector<EnemyBuilder> rows = GetEnemies(*group).enemyBuilder;
        // Forced kinds without a table row drop out of the list, and a pool none of whose kinds has
        // a row gives none (a pool whose budget fits no enemy may give none too: that is the level).
        if (!group->forcedEnemies.empty()) {
            // Three forced kinds that gave two rows add 1 here; templates that fail to load are
            // counted separately in SpawnEnemy.
            enemiesNotBuilt_ += static_cast<int>(group->forcedEnemies.size()) - static_cast<int>(rows.size());
        } else if (rows.empty() && EnemyFactory::GetEnemyOfPrefabTypes(group->forcedPool).empty()) {
            // The number of enemies such a pool would have given is unknown, so the whole group
            // counts as one.
            ++enemiesNotBuilt_;
        }
        for (const EnemyBuilder& row : rows) {
            // For a group at x 10 the enemies stand at 10.5, 13.1 and 15.7.
            Enemy* enemy = SpawnEnemy(row, *group, groupX + offset);
            // A kind whose template failed leaves no gap and no number.
            if (enemy == nullptr) continue;
            offset += DistanceBetweenEnemies;

            // Known only once the object exists, which is why the stats are worked out after
            // spawning and not together with the draw.
            const bool ranged = enemy->IsRanged();
            const EnemySpawnStats stats = GetEnemyStats(row, level.locationdID, ranged);
            enemy->SetBaseDamage(stats.MinDamage, stats.MaxDamage);
            enemy->SetMaxHP(stats.MaxHP);
            enemy->ContinuesAttackRateMin = stats.ContinuesAttackRateMin;
            enemy->ContinuesAttackRateMax = stats.ContinuesAttackRateMax;
            enemy->IsBoss = stats.IsBoss;
            enemy->gettingHitSoundType = stats.gettingHitSoundType;
            enemy->StartAttackRate = stats.StartAttackRate;
            enemy->Level = stats.Level;
            enemy->ArrowsPerAttack = stats.ArrowsPerAttack;
            enemy->CastValue = stats.CastValue;
            enemy->IsArmorPiercer = stats.IsArmorPiercer;
            enemy->prefabName = stats.prefabName;
            enemy->UsePrepareAnimaton = stats.UsePrepareAnimaton;
            enemy->ShouldEmote = stats.ShouldEmote;

            // Numbers have no gaps because failed spawns were skipped above. LevelController finds
            // an enemy's neighbours by looking for the number one lower or one higher.
            enemy->OrderInLevel = enemyCounter++;
            group->SetEntityGroup(enemy);
            // Adding in road order is what lets the registry treat its first entries as the front
            // of the line.
            if (registry != nullptr) registry->AddEnemy(enemy);
            if (ranged) level.HasRangedEnemies = true;
        }
    }
    if (registry == nullptr) return;
    // Done before the random roll, which passes over enemies already marked, so the roll can only
    // add further card enemies.
    if (level.locationdID == LocationID::TreasureLevel && GameBalancer::CardsAreUnlocked()) {
        registry->SetFirstEnemyBeCardEnemy();
    }
    registry->RollForCardEnemy(enemyCounter);
}

// Two failures end the same way: the template gives no object, or the object has no Enemy
// component. In the second case the useless object is destroyed so it does not stay under the
// group.
Enemy* LevelBuilder::SpawnEnemy(const EnemyBuilder& row, EnemyGroup& group, float x) {
    const std::string kind(engine::EnumName(row.PrefabName));
    engine::GameObject* object = engine::Templates::Instantiate(kind, &group.gameObject());
    Enemy* enemy = object != nullptr ? object->GetComponent<Enemy>() : nullptr;
    if (enemy == nullptr) {
        engine::Log::Error("Failed to load being " + kind + " for enemy: " + kind);
        ++enemiesNotBuilt_;
        if (object != nullptr) engine::GameObject::Destroy(object);
        return nullptr;
    }
    PlaceAt(*object, x, RoadY, group.transform().rotation());
    return enemy;
}

// The index starts at 1 and counts only children that are slots. It moves on even when a stop
// could not be made, so later slots keep the same index for their draws.
void LevelBuilder::CreateLevelLocations(Level& level) {
    int index = 1;
    for (LevelLocationGroup* slot : ChildrenWith<LevelLocationGroup>(LevelLocationsParent.Get())) {
        const LevelLocationPrefab stop = GameBalancer::GetLevelLocationPrefab(*slot, index, level);
        CreateLocation(stop.Name, *slot, slot->transform().position().x);
        // The event is drawn whether or not the stop was made.
        HandleSpecialEvents(*slot, index, level);
        ++index;
    }
}

void LevelBuilder::HandleSpecialEvents(LevelLocationGroup& slot, int index, Level& level) {
    const std::string event = ChooseSpecialEvent(index, level);
    // The offset is negative, so the event stands to the left of the stop: for a slot at x 20 it
    // is placed at 18.09.
    if (!event.empty()) CreateLocation(event, slot, slot.transform().position().x + SpecialEventOffset);
}

// Serves both stops and events, so an event also takes the rank of its slot.
LevelLocation* LevelBuilder::CreateLocation(const std::string& templateName, LevelLocationGroup& slot, float x) {
    engine::GameObject* object = engine::Templates::Instantiate(templateName, &slot.gameObject());
    LevelLocation* stop = object != nullptr ? object->GetComponent<LevelLocation>() : nullptr;
    if (stop == nullptr) {
        engine::Log::Error("Failed to load level location " + templateName);
        if (object != nullptr) engine::GameObject::Destroy(object);
        return nullptr;
    }
    // The rank goes on this copy: nothing is written into the shared template.
    stop->Rank = slot.LevelLocationRank;
    PlaceAt(*object, x, RoadY, slot.transform().rotation());
    // Runs last, so Init already finds the rank and the final position in place.
    stop->Init();
    return stop;
}

// These objects already stand in the level template, so nothing is created: x and rotation are
// kept and only the height changes. Children that are neither camp nor end chest stay where they
// are.
void LevelBuilder::SetStaticLocationsParent() {
    engine::GameObject* parent = StaticLocationsParent.Get();
    if (parent == nullptr) return;
    LevelController* registry = LevelController::Instance();
    for (engine::GameObject* child : parent->transform().children()) {
        const float x = child->transform().position().x;
        if (Camp* camp = child->GetComponent<Camp>()) {
            camp->Init();
            PlaceAt(*child, x, CampY, child->transform().rotation());
            // Only camps are registered; the end chest is just moved.
            if (registry != nullptr) registry->AddCampLocation(camp);
        } else if (child->GetComponent<EndChest>() != nullptr) {
            PlaceAt(*child, x, RoadY, child->transform().rotation());
        }
    }
}

}  // namespace game
