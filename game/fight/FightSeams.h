#pragma once
// The fight's wiring of the interfaces the floors below it own and ask during a fight: the
// battle's interface (BattleInterface, answered by the battle interface), the skills' questions
// (SkillServices) and the road stops' (StopServices), both answered here over the fight's hero,
// potion slots, level and interface. The fight scene installs them first, before anything it
// builds can ask; the fight's start then checks that every interface a fight asks is installed
// and fails, naming the first one missing.
namespace game {

class SkillServices;
class StopServices;

namespace FightSeams {

void Install();
// The fight's own answers (tests watch them through a forwarding fake).
SkillServices& Skills();
StopServices& Stops();
// Throws std::logic_error naming the first interface nothing installed.
void RequireInstalled();

}  // namespace FightSeams
}  // namespace game
