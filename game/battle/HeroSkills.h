#pragma once
// What the hero battle character asks of the skill classes: his level-up offers and the skills he
// gains. The skills (game/skills/HeroSkillAnswers.cpp) implement it and the start-up installs it
// (InstallSeams); asking before that fails, naming it.
#include <memory>
#include <vector>

#include "game/balancing/SkillID.h"
#include "game/common/Installed.h"

namespace game {

class BattleLevelUp;
class Skill;
class SkillsManager;

// What the battle reads of a skill.
struct SkillFacts {
    SkillID id = SkillID::None;
    SkillRarity rarity = SkillRarity::Common;
    int level = 0;
    bool canBeUpgraded = false;
};

class HeroSkills : public InstalledInterface<HeroSkills> {
public:
    static constexpr const char* kInterfaceName = "HeroSkills";
    virtual ~HeroSkills() = default;

    // A level-up offer for rage level `battleLevel`, drawn from the manager's skills (the
    // catalogue's without one) with the skills of the offers still pending left out, of at least
    // `forced` rarity.
    virtual std::shared_ptr<BattleLevelUp> MakeLevelUpOffer(SkillsManager* manager, int battleLevel,
                                                            SkillRarity forced) = 0;
    // The skills an offer holds, in its order.
    virtual std::vector<Skill*> SkillsOf(const BattleLevelUp& offer) = 0;
    virtual SkillFacts Facts(const Skill& skill) = 0;
    // Makes the skill active in the manager; false when it was active already (true without a
    // manager).
    virtual bool AddActiveSkill(SkillsManager* manager, const Skill& skill, bool isFromLevelUp) = 0;
    // The skill's own effect on becoming active, and its picture when it shows one then.
    virtual void OnActivate(Skill& skill) = 0;
};

}  // namespace game
