#pragma once
// The four advert placements: what each asks of the player before it is offered, its chance and
// its reward.
//   WorldGold               a try of location 1002 or 1003, or 1002 finished; gold by hero level
//   FinishPotions           enough brewery slots unlocked and brewing; finishes every brew
//   DoubleRewardAfterFight  hero level 3, or 1001 finished; +20 chance after a run of over 150
//                           gold; the fight-done view pays the run again
//   CampAd                  1002 finished; more chance at low health, at later camps and on the
//                           treasure level; the camp gives one more choice
#include "game/monetisation/Ad.h"

namespace game {

class WorldInteractableAd : public Ad {
public:
    using Ad::Ad;
    void GiveReward() override;
    bool FullFillsMinimumRequirment() const override;
    int GetGoldReward() const override;
};

class InstaFinishPotionAd : public Ad {
public:
    using Ad::Ad;
    void GiveReward() override;
    bool FullFillsMinimumRequirment() const override;
};

class DoubleRewardAfterFightAd : public Ad {
public:
    using Ad::Ad;
    static constexpr int kRichRunGold = 150;
    static constexpr int kRichRunBonus = 20;
    void GiveReward() override;
    bool FullFillsMinimumRequirment() const override;
    int GetRollChance() const override;
};

class CampAd : public Ad {
public:
    using Ad::Ad;
    static constexpr int kTreasureBonus = 25;
    void GiveReward() override;
    bool FullFillsMinimumRequirment() const override;
    int GetRollChance() const override;

    // The hero's current health in percent of his base maximum; 0 without a base maximum.
    static float HealthPercentage(int health, int baseMaxHealth);
    static int HealthBonus(float percentage);
    // By the camp view's count of camps opened in this process.
    static int CampBonus(int campCount);
};

}  // namespace game
