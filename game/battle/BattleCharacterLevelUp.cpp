// The hero's level-up offers, the picks and the skills he gains.
#include <memory>

#include "game/audio/AudioManager.h"
#include "game/balancing/GameBalancer.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BattleInterface.h"
#include "game/battle/CharacterBehaviour.h"
#include "game/battle/HeroSkills.h"
#include "game/battle/Potion.h"
#include "game/battle/SkillHelper.h"
#include "game/hero/Character.h"
#include "game/hero/Achievements.h"
#include "game/battle/SkillChecker.h"

namespace game {
namespace {

// The sound of an offer by what it holds; an offer of fewer skills reads only those it has.
AudioClipID LevelUpSound(HeroSkills& skillClasses, const BattleLevelUp& offer) {
    // The first skill outweighs the second: an offer of Common, Epic plays RageLevelUp1, while
    // Rare, Epic plays RageLevelUp3. A first skill that is not Common followed by a Common one, or
    // standing alone, gives None.
    const std::vector<Skill*> skills = skillClasses.SkillsOf(offer);
    if (!skills.empty() && skills[0] && skillClasses.Facts(*skills[0]).rarity == SkillRarity::Common)
        return AudioClipID::RageLevelUp1;
    if (skills.size() >= 2 && skills[1]) {
        const SkillRarity second = skillClasses.Facts(*skills[1]).rarity;
        if (second == SkillRarity::Rare) return AudioClipID::RageLevelUp2;
        if (second == SkillRarity::Epic) return AudioClipID::RageLevelUp3;
    }
    return AudioClipID::None;
}

}  // namespace

// AddRage calls this once per level gained, after raising BattleLevel, so the offer is made for
// the level just reached. One large gain of rage can therefore queue several offers in a row.
void BattleCharacter::DoLevelUp() {
    BattleInterface& services = BattleInterface::Get();
    services.DoNewSkillTutorial();
    // Common is what the offer gets when no rarity is queued. Each level-up uses up at most one
    // queued entry, from the front, so the order of the queue is the order of the coming offers.
    SkillRarity forced = SkillRarity::Common;
    if (!forcedSkillRarities.empty()) {
        forced = forcedSkillRarities.front();
        forcedSkillRarities.pop_front();
    }
    HeroSkills& skillClasses = HeroSkills::Get();
    std::shared_ptr<BattleLevelUp> offer = skillClasses.MakeLevelUpOffer(skillsManager.get(), BattleLevel, forced);
    const AudioClipID sound = LevelUpSound(skillClasses, *offer);
    if (sound != AudioClipID::None) battlefx::Sound(sound, 1.0f);
    services.ShowLevelUpUI(offer);
    services.UpdateTextCountAll();
}

// Everything after the early return happens once per skill gained: sound, activation, the hooks of
// its rarity, then the record on the character.
void BattleCharacter::ActivateSkill(Skill& skill, bool isFromLevelUp) {
    HeroSkills& skillClasses = HeroSkills::Get();
    // A skill already active is not gained twice.
    if (!skillClasses.AddActiveSkill(skillsManager.get(), skill, isFromLevelUp)) return;
    const SkillFacts facts = skillClasses.Facts(skill);
    battlefx::Sound(AudioClipID::GainSkill, 1.0f);
    skillClasses.OnActivate(skill);
    switch (facts.rarity) {
        case SkillRarity::Common:
            SkillChecker::PerformSkillIfPlayerHasIt(SkillID::IncreaseMaxArmorWithEachCommonSkill);
            break;
        case SkillRarity::Epic:
            AchievementProgress::Get().AddEpicSkillProgress();
            SkillChecker::PerformSkillIfPlayerHasIt(SkillID::FullyHealIfGettingEpicSkill);
            break;
        case SkillRarity::Rare:
            SkillChecker::PerformSkillIfPlayerHasIt(SkillID::IncreaseMaxHpWithEachRareSkill);
            break;
    }
    // Runs on top of the rarity's own hook above: a Rare skill triggers two hooks, an Epic one two
    // hooks and the achievement progress, a Common one just its own.
    if (facts.rarity == SkillRarity::Rare || facts.rarity == SkillRarity::Epic) {
        SkillChecker::PerformSkillIfPlayerHasIt(SkillID::RareAndEpicLevelUpIncreasesDmg);
    }
    if (!isFromLevelUp) {
        battlefx::Particle(ParticleType::SkillLocation, this);
        BattleInterface::Get().AddHudMessage(facts.id);
    }
    if (character) character->TryAddSkillData(facts.id);
}

// Settles what a finished level-up gives: maximum HP first, so the raise is in place before the
// heal, then one heal and one repair summed from all their sources, and last the skills that react
// to a level-up.
void BattleCharacter::OnLevelUpDone(const std::vector<Skill*>& offered) {
    AddAccumaledtedMaxHP(SkillChecker::GetSkillValueAsInt(SkillID::IncreaseMaxHPAtLevelUp, nullptr),
                         SkillID::IncreaseMaxHPAtLevelUp);
    battlefx::Particle(ParticleType::LevelUp, this);

    int healAmount = GameBalancer::GetHealAtLevelUp();
    HeroSkills& skillClasses = HeroSkills::Get();
    for (const Skill* skill : offered) {
        if (skill == nullptr) continue;
        const SkillFacts facts = skillClasses.Facts(*skill);
        // An offered skill that cannot be upgraded adds its level to the heal, whether or not it
        // was picked. With a base of 10 and two such skills of levels 3 and 2, the sum is 15
        // before HealAtLevelUp adds its value.
        if (!facts.canBeUpgraded) healAmount += facts.level;
    }
    game::Heal heal(0, false);
    healAmount += SkillChecker::GetSkillValueAsInt(SkillID::HealAtLevelUp, &heal);
    // Written only after the lookup above has had the heal, so this sum replaces whatever amount
    // it held until then.
    heal.Amount = static_cast<float>(healAmount);

    game::Repair repair(0);
    // Both armor skills feed the same repair: values of 2 and 3 give one repair of 5, not two.
    const int repairAmount = SkillChecker::GetSkillValueAsInt(SkillID::RepairArmorLevelUp, &repair) +
                             SkillChecker::GetSkillValueAsInt(SkillID::RepairArmorLevelUpLight, &repair);
    repair.Amount = static_cast<float>(repairAmount);

    Heal(heal, false);
    Repair(repair);
    // The hooks run in the order listed, after the ordinary heal and repair.
    for (SkillID id :
         {SkillID::InstaKillAtLevelUp, SkillID::KillTwoRandomWhenLevelUp, SkillID::FullyHealAtLevelUp,
          SkillID::FullyRepairAtLevelUp, SkillID::LevelUpIncreasesDmg, SkillID::LevelUpStunsEnemies,
          SkillID::LevelUpWillMarkEnemy, SkillID::LevelUpIncreasesMaxArmor}) {
        SkillChecker::PerformSkillIfPlayerHasIt(id);
    }
}

}  // namespace game

namespace game {

// Works on the fight's hero, not on the object it is called on, and does nothing when there is
// none.
void BattleCharacter::OnSkillAdded(SkillID id) {
    BattleCharacter* bc = Hero();
    if (!bc) return;
    BattleInterface& services = BattleInterface::Get();
    services.AddSkillToUI(id);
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
    services.UpdateHPSlider(*bc, bc->hp, bc->GetMaxHP());
}

}  // namespace game
