// The hero's level-up offers, the picks and the skills he gains.
#include <memory>

#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleServices.h"
#include "game/battle/CharacterBehaviour.h"
#include "game/battle/Potion.h"
#include "game/battle/SkillHelper.h"
#include "game/hero/Character.h"
#include "game/hero/HeroServices.h"
#include "game/hero/Achievements.h"
#include "game/skills/BattleLevelUp.h"
#include "game/skills/Skill.h"
#include "game/battle/SkillChecker.h"
#include "game/skills/SkillServices.h"
#include "game/skills/SkillsManager.h"

namespace game {
namespace {

// The sound of an offer by what it holds; an offer of fewer skills reads only those it has.
AudioClipID LevelUpSound(const BattleLevelUp& offer) {
    const auto& skills = offer.availableSkills;
    if (!skills.empty() && skills[0] && skills[0]->Rarity == SkillRarity::Common)
        return AudioClipID::RageLevelUp1;
    if (skills.size() >= 2 && skills[1]) {
        if (skills[1]->Rarity == SkillRarity::Rare) return AudioClipID::RageLevelUp2;
        if (skills[1]->Rarity == SkillRarity::Epic) return AudioClipID::RageLevelUp3;
    }
    return AudioClipID::None;
}

}  // namespace

void BattleCharacter::DoLevelUp() {
    auto& services = BattleServices::Get();
    BattleServices::Notify(services.DoNewSkillTutorial);
    SkillRarity forced = SkillRarity::Common;
    if (!forcedSkillRarities.empty()) {
        forced = forcedSkillRarities.front();
        forcedSkillRarities.pop_front();
    }
    const std::vector<Skill*> exclude = SkillsManager::GetSkillsPendingLevelUp();
    std::shared_ptr<BattleLevelUp> offer =
        skillsManager ? std::make_shared<BattleLevelUp>(*skillsManager, BattleLevel, exclude, forced)
                      : std::make_shared<BattleLevelUp>(BattleLevel, exclude, forced);
    const AudioClipID sound = LevelUpSound(*offer);
    if (sound != AudioClipID::None) battlefx::Sound(sound, 1.0f);
    BattleServices::Notify(services.ShowLevelUpUI, offer);
    SkillServices::Notify(SkillServices::Get().UpdateTextCountAll);
}

void BattleCharacter::ActivateSkill(Skill& skill, bool isFromLevelUp) {
    if (skillsManager) {
        // A skill already active is not gained twice.
        if (!skillsManager->AddActiveSkill(skill.ID, isFromLevelUp)) return;
    }
    battlefx::Sound(AudioClipID::GainSkill, 1.0f);
    skill.OnActivateSkill();
    if (skill.PlayFXOnActivate) skill.PlaySkillFX();
    switch (skill.Rarity) {
        case SkillRarity::Common:
            SkillChecker::PerformSkillIfPlayerHasIt(SkillID::IncreaseMaxArmorWithEachCommonSkill);
            break;
        case SkillRarity::Epic:
            CountProgress({AchievementID::GetEpicSkillsProgress, AchievementID::GetEpicSkillsProgressDaily,
                           AchievementID::GetEpicSkillsProgressWeekly});
            SkillChecker::PerformSkillIfPlayerHasIt(SkillID::FullyHealIfGettingEpicSkill);
            break;
        case SkillRarity::Rare:
            SkillChecker::PerformSkillIfPlayerHasIt(SkillID::IncreaseMaxHpWithEachRareSkill);
            break;
    }
    if (skill.Rarity == SkillRarity::Rare || skill.Rarity == SkillRarity::Epic) {
        SkillChecker::PerformSkillIfPlayerHasIt(SkillID::RareAndEpicLevelUpIncreasesDmg);
    }
    if (!isFromLevelUp) {
        battlefx::Particle(ParticleType::SkillLocation, this);
        BattleServices::Notify(BattleServices::Get().AddHudMessage, skill.ID);
    }
    if (character) character->TryAddSkillData(skill.ID);
}

void BattleCharacter::OnLevelUpDone(const std::vector<Skill*>& offered) {
    AddAccumaledtedMaxHP(SkillChecker::GetSkillValueAsInt(SkillID::IncreaseMaxHPAtLevelUp, nullptr),
                         SkillID::IncreaseMaxHPAtLevelUp);
    battlefx::Particle(ParticleType::LevelUp, this);

    int healAmount = GameBalancer::GetHealAtLevelUp();
    for (const Skill* skill : offered) {
        if (skill && !skill->CanBeUpgraded()) healAmount += skill->GetLevel();
    }
    game::Heal heal(0, false);
    healAmount += SkillChecker::GetSkillValueAsInt(SkillID::HealAtLevelUp, &heal);
    heal.Amount = static_cast<float>(healAmount);

    game::Repair repair(0);
    const int repairAmount = SkillChecker::GetSkillValueAsInt(SkillID::RepairArmorLevelUp, &repair) +
                             SkillChecker::GetSkillValueAsInt(SkillID::RepairArmorLevelUpLight, &repair);
    repair.Amount = static_cast<float>(repairAmount);

    Heal(heal, false);
    Repair(repair);
    for (SkillID id :
         {SkillID::InstaKillAtLevelUp, SkillID::KillTwoRandomWhenLevelUp, SkillID::FullyHealAtLevelUp,
          SkillID::FullyRepairAtLevelUp, SkillID::LevelUpIncreasesDmg, SkillID::LevelUpStunsEnemies,
          SkillID::LevelUpWillMarkEnemy, SkillID::LevelUpIncreasesMaxArmor}) {
        SkillChecker::PerformSkillIfPlayerHasIt(id);
    }
}

}  // namespace game

namespace game {

void BattleCharacter::InstallSkillServices() {
    SkillServices& skills = SkillServices::Get();
    skills.GetHeroBaseMaxArmor = [] {
        BattleCharacter* bc = Hero();
        return bc ? bc->baseMaxArmor : 0;
    };
    skills.GetHeroLevelUpRerolls = [] {
        BattleCharacter* bc = Hero();
        return bc ? bc->LevelUpRerolls : 0;
    };
    skills.GetHeroTotalTimeSpentRunning = [] {
        BattleCharacter* bc = Hero();
        return bc && bc->CharacterBehaviour ? bc->CharacterBehaviour->TotalTimeSpentRunning : 0.0f;
    };
    skills.PlayParticleEffectOnHero = [](ParticleType type) { battlefx::ParticleOnHero(type); };
    skills.OnSkillAdded = [](SkillID id) {
        BattleCharacter* bc = Hero();
        if (!bc) return;
        BattleServices::Notify(BattleServices::Get().AddSkillToUI, id);
        if (id == SkillID::DeflectAfterLevelUp) {
            SkillHelper::CheckDeflectAfterLevelUp(*bc);
        } else if (id == SkillID::HighDodgeWhenLowHP) {
            SkillHelper::CheckHighDodgeWhenLowHP(*bc);
        } else if (id == SkillID::Frenzy) {
            SkillHelper::CheckFrenzy(*bc);
        }
        SkillHelper::CheckArmorRelated(*bc);
        SkillHelper::CheckHavingSkillsGiveDoubleMaxHP(*bc);
        // Maximum HP may depend on skills and on the doubling just switched: the bar is redrawn
        // against it.
        BattleServices::Notify(BattleServices::Get().UpdateHPSlider, *bc, bc->hp, bc->GetMaxHP());
    };
}

}  // namespace game
