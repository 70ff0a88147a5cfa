/*
 * Carries out what camps, fountains, chests and other stops do for the hero: heals, repairs,
 * higher limits, rage and gold. The stop calls PerformSkill, and a method that works on the hero
 * directly looks him up anew and does nothing without one. Amounts come from the skill's Value,
 * from the hero's present armor, or from the context the stop has filled. Only
 * TurnNextFountainIntoaCampSkill keeps something between stops, its charges in Count. Several
 * skills read the armor that others repair, so the order in which a stop calls them can change the
 * outcome.
 */
#include "game/skills/classes/CampSkills.h"

#include "game/battle/BattleActs.h"
#include "game/battle/BattleCharacter.h"
#include "game/skills/classes/SkillActions.h"
#include "game/views/ViewManagerWorld.h"

namespace game {
namespace {

using namespace skillactions;

// Shared by the three skills that raise maximum damage, so a missing hero is dealt with in one
// place.
void AddMaxDamage(int amount, SkillID id) {
    if (BattleCharacter* hero = Hero()) hero->AddAccumalatedMaxDMG(amount, id);
}

}  // namespace

RefillRandomPotionAtCampSkill::RefillRandomPotionAtCampSkill() : Skill(SkillID::RefillPotionAtCamp) {}

TripleAllRewardsAtCampSkill::TripleAllRewardsAtCampSkill() : Skill(SkillID::TrippleAllRewardsAtCamp) {}

InstantlyLevelUpWhenReachingCampSkill::InstantlyLevelUpWhenReachingCampSkill()
    : Skill(SkillID::InstantlyLevelUpWhenReachingCamp) {}

CommonSkillAtCampSkill::CommonSkillAtCampSkill() : Skill(SkillID::CommonSkillAtCamp) {}

HealingArmorAtCampSkill::HealingArmorAtCampSkill() : Skill(SkillID::HealingArmorAtCamp) {}
void HealingArmorAtCampSkill::PerformSkill(BattleContext&) {
    BattleCharacter* hero = Hero();
    // Heals by the armor he has now, not by its maximum: 12 armor heals 12. If
    // RepairAllArmorAtCampSkill acts before this at the same camp, the heal is larger.
    if (hero && hero->Armor > 0) HealHero(hero->Armor, ID);
}

BetterFountainsSkill::BetterFountainsSkill() : Skill(SkillID::BetterFountains) {}

UpgradePotionsAtCampSkill::UpgradePotionsAtCampSkill() : Skill(SkillID::UpgradePotionsAtCamp) {}

RaiseMaxDmgAtCampSkill::RaiseMaxDmgAtCampSkill() : Skill(SkillID::RaiseMaxDmgAtCamp) {}
void RaiseMaxDmgAtCampSkill::PerformSkill(BattleContext&) {
    AddMaxDamage(GetValueAsInt(), ID);
}

StoppingHealsSkill::StoppingHealsSkill() : Skill(SkillID::StoppingHeals) {}
void StoppingHealsSkill::PerformSkill(BattleContext&) {
    HealHero(GetValueAsInt(), ID);
}

StoppingRepairsSkill::StoppingRepairsSkill() : Skill(SkillID::StoppingRepairs) {}
void StoppingRepairsSkill::PerformSkill(BattleContext&) {
    RepairHero(GetValueAsInt(), ID);
}

HealFountainsGiveRageSkill::HealFountainsGiveRageSkill() : Skill(SkillID::HealFountainsGiveRage) {}

RageFountainsHealSkill::RageFountainsHealSkill() : Skill(SkillID::RageFountainsHeal) {}

SmithLocationsHealSkill::SmithLocationsHealSkill() : Skill(SkillID::SmithLocationsHeal) {}

SkillLocationFullyHealAndRepairSkill::SkillLocationFullyHealAndRepairSkill()
    : Skill(SkillID::SkillLocationFullyHealAndRepair) {}
void SkillLocationFullyHealAndRepairSkill::PerformSkill(BattleContext&) {
    BattleCharacter* hero = Hero();
    if (!hero) return;
    // Health and armor are filled by separate calls, and neither depends on Value.
    hero->HealFully(ID);
    hero->RepairFully(ID);
}

RepairAllArmorAtCampSkill::RepairAllArmorAtCampSkill() : Skill(SkillID::RepairAllArmorAtCamp) {}
void RepairAllArmorAtCampSkill::PerformSkill(BattleContext&) {
    if (BattleCharacter* hero = Hero()) hero->RepairFully(ID);
}

SmithRepairsMoreSkill::SmithRepairsMoreSkill() : Skill(SkillID::SmithRepairsMore) {}

FountainsIncreasesMaxHPSkill::FountainsIncreasesMaxHPSkill() : Skill(SkillID::FountainsIncreasesMaxHP) {}
void FountainsIncreasesMaxHPSkill::PerformSkill(BattleContext& context) {
    BattleCharacter* hero = Hero();
    // The gain follows the amount of the act, not Value, and the cast drops the fraction: 7.9 adds
    // 7. Without an act there is no gain.
    if (hero && context.battleAct) hero->AddAccumaledtedMaxHP(static_cast<int>(context.battleAct->Amount), ID);
}

ReachingFountainWithFullArmorHealsFullySkill::ReachingFountainWithFullArmorHealsFullySkill()
    : Skill(SkillID::ReachingFountainWithFullArmorHealsFully) {}
void ReachingFountainWithFullArmorHealsFullySkill::PerformSkill(BattleContext&) {
    BattleCharacter* hero = Hero();
    // Armor is tested at the moment of the call, so a repair made earlier at the same fountain can
    // be what fills it.
    if (hero && hero->IsArmorFull()) hero->HealFully(ID);
}

EachStopIncreasesDodgeAndCritSkill::EachStopIncreasesDodgeAndCritSkill()
    : Skill(SkillID::EachStopIncreasesDodgeAndCrit) {}
void EachStopIncreasesDodgeAndCritSkill::PerformSkill(BattleContext&) {
    BattleCharacter* hero = Hero();
    if (!hero) return;
    // One Value feeds both chances, so tuning it moves dodge and critical chance together.
    hero->AddAccumaletedMeleeDodge(Value, ID, true, true);
    hero->AddAccumaletedCriticalChance(Value, ID, true, true);
}

LootChestsWillHealAndGiveRageSkill::LootChestsWillHealAndGiveRageSkill()
    : Skill(SkillID::LootChestsWillHealAndGiveRage) {}
void LootChestsWillHealAndGiveRageSkill::PerformSkill(BattleContext& context) {
    BattleCharacter* hero = Hero();
    if (!hero) return;
    // The same number serves twice: an IntData of 10 heals 10 at once and spills 10 rage at the
    // place of the chest. Value plays no part.
    hero->Heal(game::Heal(context.IntData, false), false);
    SpillRageAt(context.IntData, context.levelLocation);
}

FountainsAlsoGiveGoldSkill::FountainsAlsoGiveGoldSkill() : Skill(SkillID::FountainsAlsoGiveGold) {}
void FountainsAlsoGiveGoldSkill::PerformSkill(BattleContext& context) {
    // Value is a multiplier here: an IntData of 3 with a Value of 20 spills 60 gold at the place
    // of the fountain.
    SpillChestGoldAt(context.IntData * GetValueAsInt(), context.levelLocation);
}

TurnNextFountainIntoaCampSkill::TurnNextFountainIntoaCampSkill()
    : Skill(SkillID::TurnNextFountainIntoaCamp) {}
void TurnNextFountainIntoaCampSkill::OnActivateSkill() {
    // Charges add up, so two gains before the next fountain turn two fountains into camps.
    AddCount(1);
}
void TurnNextFountainIntoaCampSkill::PerformSkill(BattleContext&) {
    if (Count <= 0) return;
    // The charge is spent before the view opens, so whatever runs while the camp opens already
    // sees the lower Count.
    RemoveCount(1);
    HideInteractButton();
    // The camp view's own sequence and choices follow; it shows the continue button as it closes.
    if (ViewManagerWorld* views = ViewManagerWorld::Instance()) views->OpenView(ViewType::Camp);
}

GiveDmgIfArmorAtCampSkill::GiveDmgIfArmorAtCampSkill() : Skill(SkillID::GiveDmgIfArmorAtCamp) {}
void GiveDmgIfArmorAtCampSkill::PerformSkill(BattleContext&) {
    BattleCharacter* hero = Hero();
    // One point of armor is enough, and more armor gives no more damage.
    if (hero && hero->Armor > 0) AddMaxDamage(GetValueAsInt(), ID);
}

MoreThanHalfArmorAtCampGiveDmgSkill::MoreThanHalfArmorAtCampGiveDmgSkill()
    : Skill(SkillID::MoreThanHalfArmorAtCampGiveDmg) {}
void MoreThanHalfArmorAtCampGiveDmgSkill::PerformSkill(BattleContext&) {
    // Half the maximum rounded down: 3 of 7 is enough, and 0 of 0 too.
    BattleCharacter* hero = Hero();
    if (hero && hero->Armor >= hero->GetMaxArmor() / 2) AddMaxDamage(GetValueAsInt(), ID);
}

FountainsRepairSkill::FountainsRepairSkill() : Skill(SkillID::FountainsRepair) {}
void FountainsRepairSkill::PerformSkill(BattleContext& context) {
    // The amount is set by the stop through IntData; Value is not used.
    RepairHero(context.IntData, ID);
}

}  // namespace game
