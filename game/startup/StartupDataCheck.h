#pragma once
// The start-up's check of the data the game ships: every balancing table read whole (each line as
// many fields as the header names, every number within what its use allows, every row there),
// the level, enemy and stop templates and the enemy looks. What the table checkers in tools/
// report, the start-up finds too, so a damaged installation is named in the log before anything
// is played with it.
#include <string>
#include <vector>

namespace game::StartupDataCheck {

// The tables the game ships and cannot play without.
const std::vector<std::string>& ShippedTables();

// Every problem the game cannot start with, one line each, beginning with the damaged table or
// template; empty when the data is sound. The problems of single level templates go to
// `levelProblems` instead when it is given (that level's fight is refused, the rest plays).
// Needs the tables loaded and the templates registered, as the start-up has them.
std::vector<std::string> CheckShippedData(std::vector<std::string>* levelProblems = nullptr);

// Lines of a table text whose field count differs from its header's (a cut-off or damaged line).
std::vector<std::string> CheckTableShape(const std::string& text);

}  // namespace game::StartupDataCheck
