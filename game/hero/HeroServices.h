#pragma once
// What the profile, the hero and the items ask of the subsystems built on top of them
// (achievements, analytics, the world HUD and map, the unlock tree, the running fight's hero).
// The start-up implements it from the owners of the answers and installs it; asking before that
// fails, naming it, so a connection nobody made cannot answer quietly.
#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "game/balancing/LevelUnlock.h"
#include "game/balancing/LocationID.h"
#include "game/balancing/SkillID.h"
#include "game/common/Installed.h"

namespace game {

class PotionSlot;

class HeroServices : public InstalledInterface<HeroServices> {
public:
    static constexpr const char* kInterfaceName = "HeroServices";
    virtual ~HeroServices() = default;

    // Achievements and contracts.
    virtual void AddGetGoldProgress(int amount) = 0;
    virtual void AddSpendGoldProgress(int cost) = 0;
    virtual void AddPremiumProgress(int cost) = 0;
    virtual void AddTryDifferentSkillsProgress() = 0;

    // Analytics.
    virtual void TrackPremiumCurrencySpend(std::string_view view, std::string_view spentOn, int cost) = 0;
    virtual void HasTriedLevel(LocationID id) = 0;
    virtual void StartAttemptLevel(LocationID id) = 0;
    virtual void LevelUp(int levelUpTo) = 0;
    virtual void SendFinishGameStats() = 0;

    // The world HUD; the labels and notices do nothing while the loaded scene has none.
    virtual bool IsWorldHudShown() = 0;
    virtual void SetGoldLabel() = 0;
    virtual void AddGoldJustCollected(int amount) = 0;
    virtual void SetRubyLabel() = 0;
    virtual void AddRubiesJustCollected(int amount) = 0;

    // The account-level unlock tree.
    virtual int GetPotionUnlockCount() = 0;
    // (id, skill-point cost) of every entry that is no level reward, in catalogue order.
    virtual std::vector<std::pair<LevelUnlockID, int>> GetNonRewardUnlockCosts() = 0;
    virtual bool IsItemFromLevelup(int itemSeedNumber) = 0;

    // Counters of the skills of the running fight; nothing when the hero has not taken the skill.
    virtual void IncreaseCountIfPlayerHasIt(SkillID skill) = 0;
    virtual void ResetCountIfPlayerHasIt(SkillID skill) = 0;
    // The hero battle character's halting counters: stopping clears both, an attack counts one.
    virtual void ResetHaltingCounters() = 0;
    virtual void CountAttackSinceHalting() = 0;

    // A new empty potion slot of the battle engine, for the hero's five.
    virtual std::shared_ptr<PotionSlot> CreatePotionSlot() = 0;

    // Scenes and the world map.
    virtual void FadeToDarkAndThenFadeToLight(std::function<void()> atDark) = 0;
    virtual void LoadWorldScene(bool comingFromFightScene) = 0;
};

}  // namespace game
