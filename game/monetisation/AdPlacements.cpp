/*
 * Decides for each placement whether the player qualifies, how likely the offer is and what is
 * paid out. The answers are read from live game state (party, brewery, current fight, camp count)
 * at the moment of the call, so they can change between offer and reward. Gold and potions are
 * granted here and saved at once, while the fight and camp rewards are handed to their open view.
 */
#include "game/monetisation/AdPlacements.h"

#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle_ui/CampView.h"
#include "game/battle_ui/FightDoneView.h"
#include "game/common/ProcessReset.h"
#include "game/common/SceneHandOver.h"
#include "game/hero/Character.h"
#include "game/hero/Party.h"
#include "game/hero/SaveHandler.h"
#include "game/meta/BreweryManager.h"
#include "game/views/ViewManagerWorld.h"

namespace game {
namespace {


const Character& Hero() { return Party::Instance().GetHeroCharacter(); }

// Null when there is no hero in a fight; the chance calculations then leave out their fight bonus.
const BattleCharacter* HeroInFight() { return BattleCharacter::Hero(); }

// Gives null without a world view manager, so callers must test the result; with no view, the
// reward call does nothing.
template <class View>
View* OpenView(ViewType type) {
    const ViewManagerWorld* views = ViewManagerWorld::Instance();
    return views ? views->GetView<View>(type) : nullptr;
}

}  // namespace


// ---- WorldGold ----

bool WorldInteractableAd::FullFillsMinimumRequirment() const {
    const Party& party = Party::Instance();
    return party.GetNumberOfTriesLevel(LocationID::Fight_1_2) > 0 || party.GetNumberOfTriesLevel(LocationID::Fight_1_3) > 0 ||
           Hero().HasFinishedMission(LocationID::Fight_1_2);
}

int WorldInteractableAd::GetGoldReward() const { return GameBalancer::GetGoldForWorldInteractableAd(Hero().Level); }

// The amount is worked out again from the hero's level at payment, not taken from what was shown
// earlier. The save runs even when the amount is 0.
void WorldInteractableAd::GiveReward() {
    const int gold = GetGoldReward();
    if (gold > 0) {
        Party::Instance().AddGold(gold, true);
        if (auto* audio = AudioManager::Instance()) audio->PlayAudio(AudioClipID::SellItem, 1.0f);
    }
    SaveHandler::Instance().SaveToFile(false);
}

// ---- FinishPotions ----

bool InstaFinishPotionAd::FullFillsMinimumRequirment() const {
    // LevelRequirement is compared with the unlocked brewery slots here, not with the hero's
    // level. A brewing share of exactly 0.5 is enough.
    const BreweryManager& brewery = BreweryManager::Instance();
    return brewery.numberOfUnlockedSlots >= LevelRequirement && brewery.AnyTimerOver(30) &&
           brewery.PercentageOfButtonsBrewing() >= 0.5f;
}

void InstaFinishPotionAd::GiveReward() {
    BreweryManager::Instance().InstaFinishAllPotions();
    SaveHandler::Instance().SaveToFile(false);
}

// ---- DoubleRewardAfterFight ----

bool DoubleRewardAfterFightAd::FullFillsMinimumRequirment() const {
    return Hero().Level >= 3 || Hero().HasFinishedMission(LocationID::Fight_1_1);
}

int DoubleRewardAfterFightAd::GetRollChance() const {
    const BattleCharacter* hero = HeroInFight();
    // The limit is exclusive: 150 gold adds nothing, 151 adds 20, so a base chance of 30 becomes
    // 50.
    return RollChance + (hero && hero->battleGold > kRichRunGold ? kRichRunBonus : 0);
}

void DoubleRewardAfterFightAd::GiveReward() {
    if (auto* view = OpenView<FightDoneView>(ViewType::FightDone)) view->GiveAdReward();
}

// ---- CampAd ----

bool CampAd::FullFillsMinimumRequirment() const { return Hero().HasFinishedMission(LocationID::Fight_1_2); }

float CampAd::HealthPercentage(int health, int baseMaxHealth) {
    if (baseMaxHealth == 0) return 0.0f;
    // The casts come before the division, since whole-number division would turn 30 / 120 into 0
    // instead of 25 percent.
    return static_cast<float>(health) / static_cast<float>(baseMaxHealth) * 100.0f;
}

// Upper bounds are exclusive: 24.9 gives 20, exactly 25 gives 10, and exactly 50 gives 0.
int CampAd::HealthBonus(float percentage) {
    if (percentage < 25.0f) return 20;
    if (percentage < 50.0f) return 10;
    return 0;
}

// Adds 5 for each camp after the first: camp 2 gives 5 and camp 7 gives 30. From camp 8 on it
// stays at 35, which is also what the formula yields for 8.
int CampAd::CampBonus(int campCount) {
    if (campCount <= 1) return 0;
    if (campCount >= 8) return 35;
    return (campCount - 1) * 5;
}

// The bonuses add up on the configured base and the sum is not capped here. Base 10, health 30 of
// 120 (+10), third camp (+10) and the treasure level (+25) give 55.
int CampAd::GetRollChance() const {
    int chance = RollChance;
    if (const BattleCharacter* hero = HeroInFight()) chance += HealthBonus(HealthPercentage(hero->hp, hero->baseMaxHp));
    chance += CampBonus(CampView::currentCampCount);
    if (SceneHandOver::Level == static_cast<int>(LocationID::TreasureLevel)) chance += kTreasureBonus;
    return chance;
}

void CampAd::GiveReward() {
    if (auto* view = OpenView<CampView>(ViewType::Camp)) view->GiveAdReward();
}

}  // namespace game
