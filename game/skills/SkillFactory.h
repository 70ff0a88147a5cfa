#pragma once
// The process-wide skill catalogue: one object of each skill class that has a row in
// "skillsdata", built once by the start-up and shared by every fight. Its order is the table's.
#include <memory>
#include <stdexcept>
#include <vector>

#include "game/common/CSVReader.h"
#include "game/skills/Skill.h"

namespace game {

// A row of "skillsdata" that cannot be read; the message names the row (counted from 1 after the
// header) and the column. The rows before it stay in the catalogue.
class SkillTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A skill id the catalogue does not hold.
class SkillNotFound : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// One row of "skillsdata" as read, before it is given to its skill.
struct SkillRow {
    // None when the cell names no skill.
    SkillID ID = SkillID::None;
    SkillRarity Rarity = SkillRarity::Common;
    SkillRequirment Requirment = SkillRequirment::None;
    float Value = 0.0f;
    float Chance = 0.0f;
    float UpgradeValueAmount = 0.0f;
    float UpgradeChanceAmount = 0.0f;
    int OrderInUI = 0;
    bool IsRangedEnemyRelated = false;
};

class SkillFactory {
public:
    // Reads the cells of row `number` (counted from 1); throws SkillTableError for a cell that
    // cannot be read. Whether the id has a skill class is CreateSkills' question.
    static SkillRow ReadRow(const BalancingRow& row, std::size_t number);
    // Gives each row's numbers to the skill object its "ID" names and adds it to the catalogue,
    // which a second call builds afresh.
    // Throws SkillTableError at the first row naming no skill class, naming a skill already in
    // the catalogue, with a rarity or requirement that is no value name or number, with a number
    // cell not typed as the column needs ("Value" 5.0, not 5; "OrderInUI" a whole number), with
    // "IsRangedEnemyRelated" other than True or False, or lacking a column.
    static void CreateSkills(const BalancingTable& rows);
    // One new object of each of the 300 skill classes.
    static std::vector<std::unique_ptr<Skill>> GenerateBaseSkills();
    // Throws SkillNotFound for an id the catalogue lacks.
    static Skill& GetSkill(SkillID skillId);
    // Null for an id the catalogue lacks.
    static Skill* FindSkill(SkillID skillId);
    // A new list of every catalogue skill, in catalogue order.
    static std::vector<Skill*> GetAllSkills();
    static std::size_t Count();
    // The card tier: the lowest card level over the catalogue (0 for an empty catalogue).
    static int GetCurrentCardTier();

    // An empty catalogue, as at process start (tests).
    static void ResetForTests();
};

}  // namespace game
