#pragma once
// The skills' answers to the hero battle character's questions (HeroSkills).
namespace game {

class HeroSkills;

namespace HeroSkillAnswers {

HeroSkills& Get();

}  // namespace HeroSkillAnswers
}  // namespace game
