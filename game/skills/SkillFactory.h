#pragma once
// The process-wide skill catalogue, built once by the start-up from "skillsdata". The skill
// classes come with the skills themselves; until then no row names a known skill, so the
// catalogue stays empty and every fight runs without skills.
#include <memory>
#include <stdexcept>
#include <vector>

#include "game/common/CSVReader.h"
#include "game/skills/SkillChecker.h"

namespace game {

class Skill;

// A skill id the catalogue does not hold.
class SkillNotFound : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class SkillFactory {
public:
    // Each row whose "ID" names a skill of the game fills that skill's numbers. A row naming no
    // skill is logged and skipped: one stray row must not stop the start-up.
    static void CreateSkills(const BalancingTable& rows);
    // Throws SkillNotFound for an id the catalogue lacks.
    static std::shared_ptr<Skill> GetSkill(SkillID skillId);
    // A new list of every skill, in catalogue order.
    static std::vector<std::shared_ptr<Skill>> GetAllSkills();
};

}  // namespace game
