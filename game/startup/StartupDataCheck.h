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

// Every problem of the shipped tables, read from their files, one line each beginning with the
// table's name; empty when they are sound. Runs before the tables are loaded: loading makes items
// (the level rewards), and a damaged item table could keep that from ending.
std::vector<std::string> CheckShippedTables();

// Every problem of the templates the game cannot start with, one line each beginning with the
// damaged template; the problems of single level templates go to `levelProblems` instead when it
// is given (that level's fight is refused, the rest plays). Needs the tables loaded and the
// templates registered, as the start-up has them.
std::vector<std::string> CheckShippedTemplates(std::vector<std::string>* levelProblems = nullptr);

// Both of the above.
std::vector<std::string> CheckShippedData(std::vector<std::string>* levelProblems = nullptr);

// Lines of a table text whose field count differs from its header's (a cut-off or damaged line).
std::vector<std::string> CheckTableShape(const std::string& text);

}  // namespace game::StartupDataCheck
