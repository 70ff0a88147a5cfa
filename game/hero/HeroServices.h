#pragma once
// What the profile, the hero and the items ask of the subsystems built on top of them
// (achievements, analytics, the world HUD and map, the unlock tree, the running fight's skills).
// The start-up installs each answer from its owner; an entry asked while nobody answers gives the
// neutral answer (nothing happens, 0, false, nothing unlocked) and logs an error the first time.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/balancing/LocationID.h"
#include "game/common/Hook.h"
#include "game/balancing/LevelUnlock.h"
#include "game/balancing/SkillID.h"

namespace game {

class PotionSlot;

struct HeroServices {
    // Achievements and contracts.
    Hook<void(int amount)> AddGetGoldProgress{"HeroServices::AddGetGoldProgress"};
    Hook<void(int cost)> AddSpendGoldProgress{"HeroServices::AddSpendGoldProgress"};
    Hook<void(int cost)> AddPremiumProgress{"HeroServices::AddPremiumProgress"};
    Hook<void()> AddTryDifferentSkillsProgress{"HeroServices::AddTryDifferentSkillsProgress"};

    // Analytics.
    Hook<void(std::string_view view, std::string_view spentOn, int cost)> TrackPremiumCurrencySpend{
        "HeroServices::TrackPremiumCurrencySpend"};
    Hook<void(LocationID id)> HasTriedLevel{"HeroServices::HasTriedLevel"};
    Hook<void(LocationID id)> StartAttemptLevel{"HeroServices::StartAttemptLevel"};
    Hook<void(int levelUpTo)> LevelUp{"HeroServices::LevelUp"};
    Hook<void()> SendFinishGameStats{"HeroServices::SendFinishGameStats"};

    // The world HUD; only asked while the loaded scene has one.
    Hook<bool()> IsWorldHudShown{"HeroServices::IsWorldHudShown", false};
    Hook<void()> SetGoldLabel{"HeroServices::SetGoldLabel"};
    Hook<void(int amount)> AddGoldJustCollected{"HeroServices::AddGoldJustCollected"};
    Hook<void()> SetRubyLabel{"HeroServices::SetRubyLabel"};
    Hook<void(int amount)> AddRubiesJustCollected{"HeroServices::AddRubiesJustCollected"};

    // The account-level unlock tree.
    Hook<int()> GetPotionUnlockCount{"HeroServices::GetPotionUnlockCount"};
    // (id, skill-point cost) of every entry that is no level reward, in catalogue order.
    Hook<std::vector<std::pair<LevelUnlockID, int>>()> GetNonRewardUnlockCosts{
        "HeroServices::GetNonRewardUnlockCosts"};
    Hook<bool(int itemSeedNumber)> IsItemFromLevelup{"HeroServices::IsItemFromLevelup"};

    // Counters of the skills of the running fight; nothing when the hero has not taken the skill.
    Hook<void(SkillID skill)> IncreaseCountIfPlayerHasIt{"HeroServices::IncreaseCountIfPlayerHasIt"};
    Hook<void(SkillID skill)> ResetCountIfPlayerHasIt{"HeroServices::ResetCountIfPlayerHasIt"};
    // The hero battle character's halting counters: stopping clears both, an attack counts one.
    Hook<void()> ResetHaltingCounters{"HeroServices::ResetHaltingCounters"};
    Hook<void()> CountAttackSinceHalting{"HeroServices::CountAttackSinceHalting"};

    // A new empty potion slot of the battle engine, for the hero's five.
    Hook<std::shared_ptr<PotionSlot>()> CreatePotionSlot{"HeroServices::CreatePotionSlot"};

    // Scenes and the world map.
    Hook<void(std::function<void()> atDark)> FadeToDarkAndThenFadeToLight{
        "HeroServices::FadeToDarkAndThenFadeToLight"};
    Hook<void(bool comingFromFightScene)> LoadWorldScene{"HeroServices::LoadWorldScene"};

    static HeroServices& Get();
    // Every entry back to nobody answering.
    static void Reset();
    // The names of the entries nobody answers yet, in declaration order.
    std::vector<std::string> UninstalledEntries() const;

    // Calls through an entry; while nobody answers, the neutral answer (logged once).
    template <class H, class... Args>
    static void Notify(const H& hook, Args&&... args) {
        hook(std::forward<Args>(args)...);
    }
    template <class R, class H, class... Args>
    static R Ask(const H& hook, R neutral, Args&&... args) {
        if (!hook) {
            hook.ReportMissing();
            return neutral;
        }
        return hook(std::forward<Args>(args)...);
    }
};

}  // namespace game
