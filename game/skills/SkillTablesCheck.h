#pragma once
// Validation of the tables "skillsdata" and "levelupdata" and of their English texts, for the
// table checker and its tests. Each problem is one readable line; no line means the table is
// sound. Unlike the start-up, which stops at the first bad row, every row is checked.
#include <string>
#include <vector>

#include "game/common/CSVReader.h"

namespace game::SkillTablesCheck {

// Every row readable; exactly one row for each of the 300 skill classes; numbers that the skills
// use as whole counts, seconds or amounts whole at every card level; rolled chances within 0 to
// 100 at every card level; magic-arrow maxima of at least 2 (1 for the archers' scare); no
// negative number; the value and the chance that "IncreaseGoldDrop" shows alike; a name and a
// description in English for each skill, using only {0} and {1} (each only when the skill has
// that number), known markup tags only, and numbers that print cleanly at every card level.
std::vector<std::string> CheckSkillsData(const BalancingTable& rows);

// Every row readable; exactly one entry for each unlock id but Reward and SkillPoint; entries
// bought with skill points have a cost, and only the three better brews open by level (cost 0,
// a level of at least 2); no negative value; rewards for every hero level from 2 to 50, with
// positive amounts, item seeds unique and in their category's range; English texts for every
// resource name and the skill-point line, using only {0} and known markup tags.
std::vector<std::string> CheckLevelUpData(const BalancingTable& rows);

}  // namespace game::SkillTablesCheck
