/*
 * Lets the battle side build level-up offers, read skill facts and activate skills without
 * touching the skill classes itself. One object holding no state forwards each question, and the
 * skills are passed as plain pointers and references that carry no ownership.
 */
#include "game/skills/HeroSkillAnswers.h"

#include "game/battle/HeroSkills.h"
#include "game/skills/BattleLevelUp.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillsManager.h"

namespace game::HeroSkillAnswers {
namespace {

class Answers final : public HeroSkills {
public:
    std::shared_ptr<BattleLevelUp> MakeLevelUpOffer(SkillsManager* manager, int battleLevel,
                                                    SkillRarity forced) override {
        // Collected once, before the choice of constructor, so an offer leaves out the same skills
        // with or without a manager.
        const std::vector<Skill*> exclude = SkillsManager::GetSkillsPendingLevelUp();
        return manager != nullptr ? std::make_shared<BattleLevelUp>(*manager, battleLevel, exclude, forced)
                                  : std::make_shared<BattleLevelUp>(battleLevel, exclude, forced);
    }
    std::vector<Skill*> SkillsOf(const BattleLevelUp& offer) override { return offer.availableSkills; }
    SkillFacts Facts(const Skill& skill) override {
        return SkillFacts{skill.ID, skill.Rarity, skill.GetLevel(), skill.CanBeUpgraded()};
    }
    bool AddActiveSkill(SkillsManager* manager, const Skill& skill, bool isFromLevelUp) override {
        // Without a manager nothing is stored, yet the answer is still true.
        return manager == nullptr || manager->AddActiveSkill(skill.ID, isFromLevelUp);
    }
    void OnActivate(Skill& skill) override {
        skill.OnActivateSkill();
        // The effect runs first, so the particle follows it.
        if (skill.PlayFXOnActivate) skill.PlaySkillFX();
    }
};

}  // namespace

HeroSkills& Get() {
    static Answers answers;
    return answers;
}

}  // namespace game::HeroSkillAnswers
