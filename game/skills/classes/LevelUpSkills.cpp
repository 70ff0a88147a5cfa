#include "game/skills/classes/LevelUpSkills.h"

#include <vector>

#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleActs.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/Enemy.h"
#include "game/battle/Battlefield.h"
#include "game/battle/InSight.h"
#include "game/skills/BattleLevelUp.h"
#include "game/skills/SkillServices.h"
#include "game/skills/SkillsManager.h"
#include "game/skills/classes/SkillActions.h"

namespace game {
namespace {

using namespace skillactions;

// Waits for the next level-up's pick; gained twice in a run it still waits once per gain.
void WaitForNextLevelUp(SkillID id) {
    if (BattleCharacter* hero = Hero()) hero->SkillsThatWillAffectNextLevelUp.push_back(id);
}

void RaiseMaxArmor(int amount, SkillID id) {
    BattleCharacter* hero = Hero();
    if (!hero) return;
    hero->AddAccumaledtedMaxArmor(amount, id, true);
    BattleInterface::Get().SetArmorLabel(hero->Armor, hero->GetMaxArmor());
}

void RaiseMaxHP(int amount, SkillID id) {
    if (BattleCharacter* hero = Hero()) hero->AddAccumaledtedMaxHP(amount, id);
}

void RaiseMaxDamage(int amount, SkillID id) {
    if (BattleCharacter* hero = Hero()) hero->AddAccumalatedMaxDMG(amount, id);
}

void HealHeroFully(SkillID id) {
    if (BattleCharacter* hero = Hero()) hero->HealFully(id);
}

void Execute(int enemies, SkillID id) {
    if (Battlefield* fight = Fight()) fight->ExecuteRandomEnemies(enemies, id);
}

}  // namespace

// ---- what the level-up done step adds to its heal and repair (it reads their numbers) ----

HealAtLevelUpSkill::HealAtLevelUpSkill() : Skill(SkillID::HealAtLevelUp) {}
void HealAtLevelUpSkill::PerformSkill(BattleContext&) {}

IncreaseMaxHPAtLevelUpSkill::IncreaseMaxHPAtLevelUpSkill() : Skill(SkillID::IncreaseMaxHPAtLevelUp) {}
void IncreaseMaxHPAtLevelUpSkill::PerformSkill(BattleContext&) {}

RepairArmorLevelUpLightSkill::RepairArmorLevelUpLightSkill() : Skill(SkillID::RepairArmorLevelUpLight) {}
void RepairArmorLevelUpLightSkill::PerformSkill(BattleContext&) {}

RepairArmorLevelUpSkill::RepairArmorLevelUpSkill() : Skill(SkillID::RepairArmorLevelUp) {}
void RepairArmorLevelUpSkill::PerformSkill(BattleContext&) {}

// ---- after a completed level-up ----

InstaKillAtLevelUpSkill::InstaKillAtLevelUpSkill() : Skill(SkillID::InstaKillAtLevelUp) {}
void InstaKillAtLevelUpSkill::PerformSkill(BattleContext&) {
    Execute(GetValueAsInt(), ID);
}

KillTwoRandomWhenLevelUpSkill::KillTwoRandomWhenLevelUpSkill() : Skill(SkillID::KillTwoRandomWhenLevelUp) {}
void KillTwoRandomWhenLevelUpSkill::PerformSkill(BattleContext&) {
    Execute(GetValueAsInt(), ID);
}

FullyHealAtLevelUpSkill::FullyHealAtLevelUpSkill() : Skill(SkillID::FullyHealAtLevelUp) {}
void FullyHealAtLevelUpSkill::PerformSkill(BattleContext&) {
    HealHeroFully(ID);
}

FullyRepairAtLevelUpSkill::FullyRepairAtLevelUpSkill() : Skill(SkillID::FullyRepairAtLevelUp) {}
void FullyRepairAtLevelUpSkill::PerformSkill(BattleContext&) {
    if (BattleCharacter* hero = Hero()) hero->RepairFully(ID);
}

LevelUpIncreasesDmgSkill::LevelUpIncreasesDmgSkill() : Skill(SkillID::LevelUpIncreasesDmg) {}
void LevelUpIncreasesDmgSkill::PerformSkill(BattleContext&) {
    RaiseMaxDamage(GetValueAsInt(), ID);
}

LevelUpStunsEnemiesSkill::LevelUpStunsEnemiesSkill() : Skill(SkillID::LevelUpStunsEnemies) {}
void LevelUpStunsEnemiesSkill::PerformSkill(BattleContext&) {
    // Every living enemy of the level, in sight or not.
    if (Battlefield* fight = Fight()) fight->StunAllEnemiesInLevel(GetValueAsInt(), ID);
}

LevelUpWillMarkEnemySkill::LevelUpWillMarkEnemySkill() : Skill(SkillID::LevelUpWillMarkEnemy) {}
void LevelUpWillMarkEnemySkill::PerformSkill(BattleContext&) {
    if (Enemy* enemy = InSight::Random()) enemy->MarkForExplosion(ID, true);
}

LevelUpIncreasesMaxArmorSkill::LevelUpIncreasesMaxArmorSkill() : Skill(SkillID::LevelUpIncreasesMaxArmor) {}
void LevelUpIncreasesMaxArmorSkill::PerformSkill(BattleContext&) {
    RaiseMaxArmor(GetValueAsInt(), ID);
}

// ---- on gaining a skill of a rarity ----

IncreaseMaxArmorWithEachCommonSkillSkill::IncreaseMaxArmorWithEachCommonSkillSkill()
    : Skill(SkillID::IncreaseMaxArmorWithEachCommonSkill) {}
void IncreaseMaxArmorWithEachCommonSkillSkill::PerformSkill(BattleContext&) {
    RaiseMaxArmor(GetValueAsInt(), ID);
}

IncreaseMaxHpWithEachRareSkillSkill::IncreaseMaxHpWithEachRareSkillSkill()
    : Skill(SkillID::IncreaseMaxHpWithEachRareSkill) {}
void IncreaseMaxHpWithEachRareSkillSkill::PerformSkill(BattleContext&) {
    RaiseMaxHP(GetValueAsInt(), ID);
}

FullyHealIfGettingEpicSkillSkill::FullyHealIfGettingEpicSkillSkill()
    : Skill(SkillID::FullyHealIfGettingEpicSkill) {}
void FullyHealIfGettingEpicSkillSkill::PerformSkill(BattleContext&) {
    HealHeroFully(ID);
}

RareAndEpicLevelUpIncreasesDmgSkill::RareAndEpicLevelUpIncreasesDmgSkill()
    : Skill(SkillID::RareAndEpicLevelUpIncreasesDmg) {}
void RareAndEpicLevelUpIncreasesDmgSkill::PerformSkill(BattleContext&) {
    RaiseMaxDamage(GetValueAsInt(), ID);
}

// ---- what the next offers and picks are ----

GetOneRandomRareSkill::GetOneRandomRareSkill() : Skill(SkillID::GetOneRandomRare) {}
void GetOneRandomRareSkill::PerformSkill(BattleContext&) {
    // Its whole effect comes with the gain.
}
void GetOneRandomRareSkill::OnActivateSkill() {
    BattleCharacter* hero = Hero();
    SkillsManager* manager = SkillsManagerBackend::BoundManager();
    if (!hero || !manager) return;
    // Not a skill of an offer still waiting for its pick, which would then be gained twice; with
    // nothing left to give, nothing is given.
    const std::vector<Skill*> drawn = manager->RollForSkillExcludingPending(1, SkillRarity::Rare);
    if (!drawn.empty()) hero->ActivateSkill(*drawn.front(), false);
}

NextLevelUpIsEpicSkill::NextLevelUpIsEpicSkill() : Skill(SkillID::NextLevelUpIsEpic) {}
void NextLevelUpIsEpicSkill::PerformSkill(BattleContext&) {
    // Its whole effect comes with the gain.
}
void NextLevelUpIsEpicSkill::OnActivateSkill() {
    if (BattleCharacter* hero = Hero()) hero->AddForcedLevelUpRarity(SkillRarity::Epic);
}

GuaranteedAtleastTwoRareSkill::GuaranteedAtleastTwoRareSkill() : Skill(SkillID::GuaranteedAtleastTwoRare) {}
void GuaranteedAtleastTwoRareSkill::PerformSkill(BattleContext&) {
    // Its whole effect comes with the gain.
}
void GuaranteedAtleastTwoRareSkill::OnActivateSkill() {
    BattleCharacter* hero = Hero();
    if (!hero) return;
    for (int i = 0; i < 2; ++i) hero->AddForcedLevelUpRarity(GameBalancer::GetRandomSkillRarity(true, 0, 0));
}

RerollThisOneSkill::RerollThisOneSkill() : Skill(SkillID::RerollThisOne) {}
void RerollThisOneSkill::PerformSkill(BattleContext&) {
    // The level-up panel draws a new offer when it is picked; it is never gained.
}

NoMoreCommonSkillsSkill::NoMoreCommonSkillsSkill() : Skill(SkillID::NoMoreCommonSkills) {}
void NoMoreCommonSkillsSkill::PerformSkill(BattleContext&) {
    // Offers and shrines ask whether the hero has it when they draw their rarity.
}

GainAllThreeNextOneSkill::GainAllThreeNextOneSkill() : Skill(SkillID::GainAllThreeNextOne) {}
void GainAllThreeNextOneSkill::PerformSkill(BattleContext& context) {
    BattleCharacter* hero = Hero();
    SkillsManager* manager = SkillsManagerBackend::BoundManager();
    if (!hero || !manager || !context.battleLevelup) return;
    // A copy: a skill gained here may change what the offer holds.
    const std::vector<Skill*> offered = context.battleLevelup->availableSkills;
    for (Skill* skill : offered) {
        if (skill && !manager->HasSkill(skill->ID)) hero->ActivateSkill(*skill, true);
    }
}
void GainAllThreeNextOneSkill::OnActivateSkill() {
    WaitForNextLevelUp(ID);
}

PickTwoSkillsNextLevelUPSkill::PickTwoSkillsNextLevelUPSkill() : Skill(SkillID::PickTwoSkillsNextLevelUP) {}
void PickTwoSkillsNextLevelUPSkill::PerformSkill(BattleContext&) {
    // The level-up panel keeps the offer open for a second pick while it waits.
}
void PickTwoSkillsNextLevelUPSkill::OnActivateSkill() {
    WaitForNextLevelUp(ID);
}

ReRollLevelUpsSkill::ReRollLevelUpsSkill() : Skill(SkillID::ReRollLevelUps) {
    UseSkillDisplayTextCounter = true;
}
std::string ReRollLevelUpsSkill::GetSkillCountText() const {
    return std::to_string(SkillServices::Get().GetHeroLevelUpRerolls());
}
void ReRollLevelUpsSkill::PerformSkill(BattleContext&) {
    // Its whole effect comes with the gain.
}
void ReRollLevelUpsSkill::OnActivateSkill() {
    const int rerolls = GetValueAsInt();
    if (BattleCharacter* hero = Hero()) hero->AddLevelUpReRoll(rerolls);
    AddCount(rerolls);
}

RerollEachLevelOnceSkill::RerollEachLevelOnceSkill() : Skill(SkillID::RerollEachLevelOnce) {}
void RerollEachLevelOnceSkill::PerformSkill(BattleContext&) {
    // The panel asks on every fresh offer and takes the reroll back when the pick did not use it.
    if (BattleCharacter* hero = Hero()) hero->AddLevelUpReRoll(1);
}

// ---- status effects the skills manager switches ----

HavingSkillsGiveDoubleMaxHPSkill::HavingSkillsGiveDoubleMaxHPSkill()
    : Skill(SkillID::HavingSkillsGiveDoubleMaxHP) {}
void HavingSkillsGiveDoubleMaxHPSkill::PerformSkill(BattleContext&) {
    // Every added skill checks the count against its chance and switches the doubling effect.
}

DeflectAfterLevelUpSkill::DeflectAfterLevelUpSkill() : Skill(SkillID::DeflectAfterLevelUp) {}
void DeflectAfterLevelUpSkill::PerformSkill(BattleContext&) {
    // The gain and every level gained start the deflect.
}

}  // namespace game
