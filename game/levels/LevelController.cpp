/*
 * Keeps the enemies of the running level in the order they were added and answers questions about
 * them: who is alive, in sight of the hero, next in line or behind the front. It installs itself
 * as the current enemy registry when it wakes; level building then empties it, adds the enemies
 * from the start of the road onwards and has the card enemies chosen. The sight queries build on
 * EnemiesInSight, so they share its rules and its order. Entries are references that can become
 * empty, so loops over the list test each one before use.
 */
#include "game/levels/LevelController.h"

#include <algorithm>
#include <cmath>

#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleFx.h"
#include "game/battle/Enemy.h"
#include "game/battle/Battlefield.h"
#include "game/battle/InSight.h"
#include "game/common/ExtensionMethods.h"
#include "game/common/RandomHelper.h"
#include "game/levels/Camp.h"
#include "game/battle/EnemyGroup.h"

namespace game {
namespace {

// The fight's hero: the installed answer, else the fight controller's.
Being* Hero() { return battlefx::Hero(); }

// Turns an empty list into null, so queries can pass on their result without checking it first.
template <class List>
Enemy* RandomOf(const List& list) {
    return list.empty() ? nullptr : ExtensionMethods::GetRandomFromList(list);
}

// Takes the list by value because the helper removes what it picks; the caller's list stays whole.
std::vector<Enemy*> SeveralRandom(std::vector<Enemy*> list, int count) {
    return ExtensionMethods::GetSeveralRandomFromListRemoveUsed(list, count);
}

}  // namespace

// An enemy that is still dying already counts as gone, so the queries built on this stop offering
// it before its object disappears.
bool LevelController::IsAliveEnemy(const Enemy& enemy) { return !enemy.IsDeadOrDying(); }

void LevelController::Awake() { EnemyRegistry::Install(this); }

// Withdraws only if it is still the installed registry, so one that was installed in the meantime
// is not removed by the end of this one.
void LevelController::OnDestroy() {
    if (EnemyRegistry::Current() == this) EnemyRegistry::Install(nullptr);
}

// Dead enemies are included as long as their object exists; GetAllEnemiesAlive filters them out.
std::vector<Enemy*> LevelController::GetAllEnemies() const {
    std::vector<Enemy*> all;
    for (const auto& enemy : enemies) {
        if (Enemy* e = enemy.Get()) all.push_back(e);
    }
    return all;
}

Being* LevelController::GetRandomEnemyWithinSight() const { return GetRandomEnemyWithinDistance(); }

// Asks the being's own group, without a sight limit and without leaving out the being itself. A
// being without a group gives null.
Being* LevelController::GetRandomLivingInGroup(const Being& being) const {
    const EnemyGroup* group = being.entityGroup.Get();
    return group != nullptr ? RandomOf(group->GetAllLivingEntities()) : nullptr;
}

void LevelController::ResetLevelController() { enemies.clear(); }

// A null enemy is a mistake of the caller and throws at once, instead of leaving an empty entry
// that the loops would silently skip.
void LevelController::AddEnemy(Enemy* enemy) {
    if (enemy == nullptr) throw LevelRegistryError("Enemy is null!");
    enemies.emplace_back(enemy);
}

void LevelController::AddCampLocation(Camp* camp) {
    if (camp == nullptr) throw LevelRegistryError("levelLocation is null!");
    camps.emplace_back(camp);
}

// The first entry is the first enemy of the road, because level building adds them in that order.
void LevelController::SetFirstEnemyBeCardEnemy() {
    if (enemies.empty()) return;
    if (Enemy* first = enemies.front().Get()) first->IsCardEnemy = true;
}

// Marks up to three enemies, each further roll happening only if the one before succeeded. The
// later chances are whole-number parts of the first: 30 is followed by 10 and then 7.
void LevelController::RollForCardEnemy(int numberOfEnemies) {
    const int chance = GameBalancer::ChanceForCardEnemy(numberOfEnemies);
    if (!RandomHelper::Roll(chance)) return;
    SetOneRandomEnemyAsCardEnemy();
    if (!RandomHelper::Roll(chance / 3)) return;
    SetOneRandomEnemyAsCardEnemy();
    if (!RandomHelper::Roll(chance / 4)) return;
    SetOneRandomEnemyAsCardEnemy();
}

// Leaving out enemies already marked makes repeated calls pick different ones. With nobody left to
// choose, the call does nothing.
void LevelController::SetOneRandomEnemyAsCardEnemy() {
    std::vector<Enemy*> eligible;
    for (const auto& ref : enemies) {
        Enemy* enemy = ref.Get();
        if (enemy != nullptr && !enemy->IsBoss && !enemy->IsCardEnemy) eligible.push_back(enemy);
    }
    if (Enemy* chosen = RandomOf(eligible)) chosen->IsCardEnemy = true;
}

// The distance is measured to both sides, so an enemy the hero has passed still counts while it
// lives; one at exactly kSight does not. The result keeps the line's order, and without a hero it
// is empty.
std::vector<Enemy*> LevelController::EnemiesInSight() const {
    std::vector<Enemy*> seen;
    const Being* hero = Hero();
    if (hero == nullptr) return seen;
    const float heroX = hero->transform().position().x;
    for (const auto& ref : enemies) {
        Enemy* enemy = ref.Get();
        if (enemy != nullptr && IsAliveEnemy(*enemy) &&
            std::fabs(enemy->transform().position().x - heroX) < InSight::kSight) {
            seen.push_back(enemy);
        }
    }
    return seen;
}

std::vector<Enemy*> LevelController::GetEnemiesWithinDistanceFromCharacter() const { return EnemiesInSight(); }

std::vector<Enemy*> LevelController::GetEnemiesWithinDistanceFromCharacter(int count) const {
    return SeveralRandom(EnemiesInSight(), count);
}

// Takes the first in line order, not the one measured as nearest.
Enemy* LevelController::GetNextEnemyWithinDistanceFromCharacter() const {
    const auto seen = EnemiesInSight();
    return seen.empty() ? nullptr : seen.front();
}

std::vector<Enemy*> LevelController::GetAllEnemiesAlive() const {
    std::vector<Enemy*> alive;
    for (const auto& ref : enemies) {
        Enemy* enemy = ref.Get();
        if (enemy != nullptr && IsAliveEnemy(*enemy)) alive.push_back(enemy);
    }
    return alive;
}

std::vector<Enemy*> LevelController::GetAllEnemiesAlive(int count) const { return SeveralRandom(GetAllEnemiesAlive(), count); }

std::vector<Enemy*> LevelController::GetEnemiesWithinDistanceFromCharactarNoAttacking() const {
    std::vector<Enemy*> seen = EnemiesInSight();
    const Battlefield* fight = Battlefield::Instance();
    // Without a battlefield nobody is taken out. A fight with no opponent removes nothing either,
    // as the list holds no null entries.
    if (fight != nullptr) std::erase(seen, fight->fightingOpponent.Get());
    return seen;
}

std::vector<Enemy*> LevelController::GetNextEnemiesWithinDistanceFromCharacterNotAttackingPlayer(int count) const {
    std::vector<Enemy*> seen = GetEnemiesWithinDistanceFromCharactarNoAttacking();
    // Keeps the front of the line: a count of 2 out of 5 leaves the first two, a negative count
    // leaves none, and a count above the size changes nothing.
    if (count < static_cast<int>(seen.size())) seen.resize(static_cast<std::size_t>(std::max(count, 0)));
    return seen;
}

std::vector<Enemy*> LevelController::GetEnemiesWithinDistanceInBehind() const {
    std::vector<Enemy*> behind;
    for (Enemy* enemy : EnemiesInSight()) {
        if (IsBehindTheLine(*enemy)) behind.push_back(enemy);
    }
    return behind;
}

Enemy* LevelController::GetRandomEnemyWithinDistanceBehindFrontline() const {
    return RandomOf(GetEnemiesWithinDistanceInBehind());
}

std::vector<Enemy*> LevelController::GetRandomEnemiesWithinDistanceBehindFrontline(int count) const {
    return SeveralRandom(GetEnemiesWithinDistanceInBehind(), count);
}

Enemy* LevelController::GetRandomEnemyWithinDistance() const { return RandomOf(EnemiesInSight()); }

Enemy* LevelController::GetRandomEnemyWithinDistance(const std::vector<Enemy*>& exclude, bool) const {
    std::vector<Enemy*> seen = EnemiesInSight();
    // Excluded enemies are removed before the draw, so null comes back only if nobody else is in
    // sight.
    std::erase_if(seen, [&exclude](Enemy* e) { return std::find(exclude.begin(), exclude.end(), e) != exclude.end(); });
    return RandomOf(seen);
}

// Takes the second enemy in sight, treating the first as the front; with fewer than two there is
// nobody behind it.
Enemy* LevelController::GetNextEnemyBehindFrontline() const {
    const auto seen = EnemiesInSight();
    return seen.size() < 2 ? nullptr : seen[1];
}

// For enemy 5 only number 4 will do, and it must be alive and in sight. If it is dead the answer
// is null, and the search does not go on to number 3.
Enemy* LevelController::GetEnemyInFrontOfEnemy(const Enemy* enemy) const {
    if (enemy == nullptr) return nullptr;
    for (Enemy* seen : EnemiesInSight()) {
        if (seen->OrderInLevel == enemy->OrderInLevel - 1) return seen;
    }
    return nullptr;
}

Enemy* LevelController::GetEnemyBehindEnemy(const Enemy* enemy) const {
    if (enemy == nullptr) return nullptr;
    for (Enemy* seen : EnemiesInSight()) {
        if (seen->OrderInLevel == enemy->OrderInLevel + 1) return seen;
    }
    return nullptr;
}

// Covers the whole level, including bosses out of sight or already dead.
std::vector<Enemy*> LevelController::GetBosses() const {
    std::vector<Enemy*> bosses;
    for (const auto& ref : enemies) {
        Enemy* enemy = ref.Get();
        if (enemy != nullptr && enemy->IsBoss) bosses.push_back(enemy);
    }
    return bosses;
}

// Walks the line from the front and lets whichever comes first decide: the being itself means not
// behind, a flagged enemy means behind. If the second and third of three are flagged, only the
// third is behind.
bool LevelController::IsBehindTheLine(const Being& being) const {
    // The hero (or any being not in the line) is never behind it.
    const auto* asEnemy = dynamic_cast<const Enemy*>(&being);
    if (asEnemy == nullptr) return false;
    for (const auto& ref : enemies) {
        const Enemy* enemy = ref.Get();
        if (enemy == nullptr) continue;
        // Tested before the flag, otherwise a flagged enemy at the front would count as standing
        // behind itself.
        if (enemy == asEnemy) return false;
        if (enemy->IsRegistredAliveForBehindEnemyLinesCheck) return true;
    }
    // Neither the being nor a registered enemy came up.
    return false;
}

}  // namespace game
