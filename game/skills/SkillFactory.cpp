/*
 * Builds and owns the skill catalogue. CreateSkills makes one object per class, then walks the
 * table, moving each named object into the catalogue after giving it its row's numbers; lookups by
 * id and the ordered list both read that one shared state. The pointers and references handed out
 * stay owned here and last only until the next CreateSkills or ResetForTests.
 */
#include "game/skills/SkillFactory.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Enum.h"
#include "game/common/ProcessReset.h"
#include "game/balancing/TableRowReader.h"

namespace game {
namespace {

// The variable exists for its initializer, which registers the reset before main uses the
// catalogue.
[[maybe_unused]] const bool kReset =
    ProcessReset::Register("SkillFactory", [] { SkillFactory::ResetForTests(); });

constexpr std::size_t kIdCount = engine::EnumCount<SkillID>();

struct Catalogue {
    std::vector<std::unique_ptr<Skill>> allSkills;  // row order
    // Borrowed pointers into allSkills, null for an id without a row. They survive growth of the
    // vector, since only the owning pointers move and not the skills.
    std::array<Skill*, kIdCount> byId{};
};

Catalogue& State() {
    static Catalogue catalogue;
    return catalogue;
}

using RowReader = TableRowReader<SkillTableError>;

[[noreturn]] void Fail(std::size_t row, std::string_view column, const std::string& problem) {
    RowReader::FailAt("skillsdata", row, column, problem);
}

// A negative id turns into a huge index, so the single upper bound check in FindSkill rejects it
// as well.
std::size_t IndexOf(SkillID id) {
    return static_cast<std::size_t>(static_cast<int>(id));
}

}  // namespace

// The number serves the error messages only; the cells come from the row itself.
SkillRow SkillFactory::ReadRow(const BalancingRow& row, std::size_t number) {
    const RowReader cells("skillsdata", row, number);
    SkillRow read;
    // A name that is no skill reads as None, which no class carries.
    read.ID = engine::EnumParse<SkillID>(cells.Text("ID")).value_or(SkillID::None);
    read.Rarity = cells.Enum<SkillRarity>("Rarity", "skill rarity");
    read.Requirment = cells.Enum<SkillRequirment>("SkillRequirment", "skill requirement");
    read.Value = cells.FloatCell("Value");
    read.Chance = cells.FloatCell("Chance");
    read.UpgradeValueAmount = cells.FloatCell("UpgradeValueAmount");
    read.UpgradeChanceAmount = cells.FloatCell("UpgradeChanceAmount");
    read.OrderInUI = cells.IntCell("OrderInUI");
    read.IsRangedEnemyRelated = cells.TrueOrFalse("IsRangedEnemyRelated");
    return read;
}

void SkillFactory::CreateSkills(const BalancingTable& rows) {
    // Made before the old catalogue is cleared, so a failure while creating the objects leaves the
    // old one in place.
    std::vector<std::unique_ptr<Skill>> generated = GenerateBaseSkills();
    // A second load (a second start in one process) replaces the catalogue.
    Catalogue& catalogue = State();
    // Destroys the previous skills, and with them whatever earlier GetSkill or GetAllSkills
    // results pointed at.
    catalogue = Catalogue{};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t number = i + 1;
        const SkillRow read = ReadRow(rows[i], number);
        const SkillID id = read.ID;
        // Has to precede the search below: a skill already loaded has been moved out of the
        // generated list, so its second row would otherwise be reported as naming no skill.
        if (FindSkill(id) != nullptr)
            Fail(number, "ID", "a second row for " + std::string(engine::EnumName(id)));
        auto it = std::find_if(generated.begin(), generated.end(), [id](const std::unique_ptr<Skill>& skill) {
            // Entries taken by earlier rows are null after the move and must be skipped.
            return skill && skill->ID == id;
        });
        // Quotes the raw cell, because an unknown name has already become None in the id.
        if (it == generated.end()) Fail(number, "ID", "\"" + rows[i].GetString("ID") + "\" names no skill");

        Skill& skill = **it;
        skill.Rarity = read.Rarity;
        skill.Requirment = read.Requirment;
        skill.SetValue(read.Value, read.Chance, read.UpgradeValueAmount, read.UpgradeChanceAmount);
        skill.OrderInUI = read.OrderInUI;
        skill.IsRangedRelated = read.IsRangedEnemyRelated;

        // Taken before the move on the next line, which empties the generated entry.
        catalogue.byId[IndexOf(id)] = it->get();
        catalogue.allSkills.push_back(std::move(*it));
    }
    // Generated objects that no row named are dropped with `generated`.
}

Skill& SkillFactory::GetSkill(SkillID skillId) {
    Skill* skill = FindSkill(skillId);
    if (!skill)
        throw SkillNotFound("No skill in the catalogue for " + std::string(engine::EnumName(skillId)));
    return *skill;
}

Skill* SkillFactory::FindSkill(SkillID skillId) {
    const std::size_t index = IndexOf(skillId);
    // Covers both an id outside the enum's range and one that no row has filled.
    return index < kIdCount ? State().byId[index] : nullptr;
}

std::vector<Skill*> SkillFactory::GetAllSkills() {
    std::vector<Skill*> skills;
    skills.reserve(State().allSkills.size());
    for (const auto& skill : State().allSkills) skills.push_back(skill.get());
    return skills;
}

std::size_t SkillFactory::Count() {
    return State().allSkills.size();
}

int SkillFactory::GetCurrentCardTier() {
    const auto& skills = State().allSkills;
    if (skills.empty()) return 0;
    int lowest = skills.front()->GetLevel();
    // One skill left behind holds the tier down: levels 3, 0 and 5 give 0. GetLevel's cap limits
    // the result to the highest card tier.
    for (const auto& skill : skills) lowest = std::min(lowest, skill->GetLevel());
    return lowest;
}

void SkillFactory::ResetForTests() {
    State() = Catalogue{};
}

}  // namespace game
