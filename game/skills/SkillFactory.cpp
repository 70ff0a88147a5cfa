#include "game/skills/SkillFactory.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

void SkillFactory::CreateSkills(const BalancingTable& rows) {
    // No skill class is built yet, so no row can be matched to one.
    int skipped = 0;
    for (const BalancingRow& row : rows) {
        if (!row.GetString("ID").empty()) ++skipped;
    }
    if (skipped > 0)
        engine::Log::Warning("Skills not in the game yet, rows skipped: " + std::to_string(skipped));
}

std::shared_ptr<Skill> SkillFactory::GetSkill(SkillID skillId) {
    throw SkillNotFound("No skill in the catalogue for id " + std::to_string(static_cast<int>(skillId)));
}

std::vector<std::shared_ptr<Skill>> SkillFactory::GetAllSkills() {
    return {};
}

}  // namespace game
