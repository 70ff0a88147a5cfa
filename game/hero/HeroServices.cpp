/*
 * Keeps one HeroServices for the process, built on first use, and can return it to a fresh state.
 * The reset is registered with ProcessReset during static initialization, and UninstalledEntries
 * names the hooks that still test as empty.
 */
#include "game/hero/HeroServices.h"

#include "game/common/ProcessReset.h"

namespace game {
namespace {

[[maybe_unused]] const bool kProcessReset = ProcessReset::Register("HeroServices", [] { HeroServices::Reset(); });

}  // namespace

HeroServices& HeroServices::Get() {
    static HeroServices services;
    return services;
}

void HeroServices::Reset() {
    // Assigning over the object keeps its address, so references taken from Get stay valid.
    Get() = HeroServices{};
}

std::vector<std::string> HeroServices::UninstalledEntries() const {
    std::vector<std::string> names;
    const auto note = [&names](const auto& hook) {
        static constexpr std::string_view kPrefix = "HeroServices::";
        // The prefix is cut by length without being compared: "HeroServices::LevelUp" gives
        // "LevelUp". A name shorter than the prefix would make substr throw.
        if (!hook) names.emplace_back(std::string_view(hook.Name()).substr(kPrefix.size()));
    };
    note(AddGetGoldProgress);
    note(AddSpendGoldProgress);
    note(AddPremiumProgress);
    note(AddTryDifferentSkillsProgress);
    note(TrackPremiumCurrencySpend);
    note(HasTriedLevel);
    note(StartAttemptLevel);
    note(LevelUp);
    note(SendFinishGameStats);
    note(IsWorldHudShown);
    note(SetGoldLabel);
    note(AddGoldJustCollected);
    note(SetRubyLabel);
    note(AddRubiesJustCollected);
    note(GetPotionUnlockCount);
    note(GetNonRewardUnlockCosts);
    note(IsItemFromLevelup);
    note(IncreaseCountIfPlayerHasIt);
    note(ResetCountIfPlayerHasIt);
    note(ResetHaltingCounters);
    note(CountAttackSinceHalting);
    note(CreatePotionSlot);
    note(FadeToDarkAndThenFadeToLight);
    note(LoadWorldScene);
    return names;
}

}  // namespace game
