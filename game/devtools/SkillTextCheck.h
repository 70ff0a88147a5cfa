#pragma once
// The proofreading rule of the skill texts: a translated description must hold as many of each
// of '{', '}', '0', '1', '2' and of each opening markup tag ("<HEAL>" .. "<POTION>") as the
// English one, or a value, a chance or a colour is lost or doubled on the level-up cards.
#include <string>
#include <string_view>
#include <vector>

namespace game {

class Skill;

namespace SkillTextCheck {

// The characters and tags whose counts differ, in the order they are checked: the five
// characters, then the tags in their fixed order (tags written with their brackets).
std::vector<std::string> CountMismatches(std::string_view english, std::string_view translated);

// Checks one skill's description in the current language against English and logs each
// mismatch: "WRONG COUNT " + character or tag + " " + SkillID name + " " + skill name, then both
// descriptions. Answers the number of mismatches.
int CheckSkill(const Skill& skill);

}  // namespace SkillTextCheck
}  // namespace game
