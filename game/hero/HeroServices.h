#pragma once
// What the profile, the hero and the items ask of the subsystems built on top of them
// (achievements, analytics, the world HUD and map, the unlock tree, the running fight's skills).
// Each of those installs its answers here when it starts; until one does, its entries give the
// neutral answer: nothing happens, 0, false, nothing unlocked.
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "game/balancing/LocationID.h"
#include "game/skills/CharacterLevelUpManager.h"

namespace game {

class PotionSlot;

struct HeroServices {
    // Achievements and contracts.
    std::function<void(int amount)> AddGetGoldProgress;
    std::function<void(int cost)> AddSpendGoldProgress;
    std::function<void(int cost)> AddPremiumProgress;
    std::function<void()> AddTryDifferentSkillsProgress;

    // Analytics.
    std::function<void(std::string_view view, std::string_view spentOn, int cost)> TrackPremiumCurrencySpend;
    std::function<void(LocationID id)> HasTriedLevel;
    std::function<void(LocationID id)> StartAttemptLevel;
    std::function<void(int levelUpTo)> LevelUp;
    std::function<void()> SendFinishGameStats;

    // The world HUD; only asked while the loaded scene has one.
    std::function<void()> SetGoldLabel;
    std::function<void(int amount)> AddGoldJustCollected;
    std::function<void()> SetRubyLabel;
    std::function<void(int amount)> AddRubiesJustCollected;

    // The account-level unlock tree.
    std::function<int()> GetPotionUnlockCount;
    // (id, skill-point cost) of every entry that is no level reward, in catalogue order.
    std::function<std::vector<std::pair<LevelUnlockID, int>>()> GetNonRewardUnlockCosts;
    std::function<bool(int itemSeedNumber)> IsItemFromLevelup;

    // Counters of the skills of the running fight, by the skill's SkillID value name; nothing when
    // the hero has not taken the skill.
    std::function<void(std::string_view skill)> IncreaseCountIfPlayerHasIt;
    std::function<void(std::string_view skill)> ResetCountIfPlayerHasIt;
    // The hero battle character's halting counters: stopping clears both, an attack counts one.
    std::function<void()> ResetHaltingCounters;
    std::function<void()> CountAttackSinceHalting;

    // A new empty potion slot of the battle engine, for the hero's five.
    std::function<std::shared_ptr<PotionSlot>()> CreatePotionSlot;

    // Scenes and the world map.
    std::function<void(WorldID world)> SetCurrentWorld;
    std::function<void(std::function<void()> atDark)> FadeToDarkAndThenFadeToLight;
    std::function<void(bool)> LoadWorldScene;

    static HeroServices& Get();
    // Every entry back to the neutral answer (tests).
    static void Reset();

    // Calls that tolerate a missing entry.
    template <class F, class... Args>
    static void Notify(const F& f, Args&&... args) {
        if (f) f(std::forward<Args>(args)...);
    }
    template <class R, class F, class... Args>
    static R Ask(const F& f, R neutral, Args&&... args) {
        return f ? f(std::forward<Args>(args)...) : neutral;
    }
};

}  // namespace game
