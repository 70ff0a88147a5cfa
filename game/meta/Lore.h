#pragma once
// The lore of the eight great bosses: three pages each, read in the boss gallery. Pages 1 and 2
// unlock with one of the boss's fights, page 3 with the boss's secret in the world map. A page's
// state is a one-time choice of the profile (read), so it is saved with the profile.
#include <optional>
#include <string>
#include <vector>

#include "game/balancing/EnemyPrefab.h"
#include "game/balancing/LocationID.h"
#include "game/common/Singleton.h"
#include "game/hero/Party.h"

namespace game {

class Lore {
public:
    Lore(game::EnemyPrefab boss, LocationID unlockedBy, int page, InGameChoices viewedId,
         std::optional<InGameChoices> actionToUnlock);
    Lore(game::EnemyPrefab boss, std::vector<LocationID> unlockedBy, int page, InGameChoices viewedId,
         std::optional<InGameChoices> actionToUnlock);

    game::EnemyPrefab EnemyPrefab;
    InGameChoices HasBeenViewedId;
    // The secret that unlocks the page; none for the fight pages.
    std::optional<InGameChoices> ActionToUnlock;
    // Any one of these fights finished unlocks it; LocationID::None is never finished.
    std::vector<LocationID> requiredUnlock;
    int loreIndex = 1;

    bool IsUnlocked() const;
    bool HasBeenUnlockedButNotViewed() const;
    // "Lore.<boss>.<page>", visible when unlocked (and marked read the first time, counted and
    // saved), laid out but transparent when locked.
    std::string GetText() const;
    std::string TextKey() const;
};

class LoreFactory : public Singleton<LoreFactory> {
public:
    static constexpr int kPages = 24;

    // The 24 pages, once; later calls keep them.
    void Init();
    std::vector<const Lore*> GetLoreForBoss(game::EnemyPrefab boss) const;
    bool HasUnlockedLoreNotViewed() const;
    bool HasUnlockedLoreNotViewed(game::EnemyPrefab boss) const;
    const std::vector<Lore>& GetAll() const { return lore; }

    void ResetForTests() { lore.clear(); }

private:
    friend class Singleton<LoreFactory>;
    LoreFactory() = default;

    std::vector<Lore> lore;
};

}  // namespace game
