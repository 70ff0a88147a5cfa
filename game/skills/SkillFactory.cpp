#include "game/skills/SkillFactory.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Format.h"

namespace game {
namespace {

constexpr std::size_t kIdCount = engine::EnumCount<SkillID>();

struct Catalogue {
    std::vector<std::unique_ptr<Skill>> allSkills;  // row order
    std::array<Skill*, kIdCount> byId{};
};

Catalogue& State() {
    static Catalogue catalogue;
    return catalogue;
}

[[noreturn]] void Fail(std::size_t row, std::string_view column, const std::string& problem) {
    throw SkillTableError("skillsdata row " + std::to_string(row) + ", column \"" + std::string(column) +
                          "\": " + problem);
}

class RowReader {
public:
    RowReader(const BalancingRow& row, std::size_t number) : row_(row), number_(number) {}

    const BalancingCell& Cell(std::string_view column) const {
        const BalancingCell* cell = row_.Find(column);
        if (!cell) Fail(number_, column, "the column is missing");
        return *cell;
    }
    std::string Text(std::string_view column) const { return BalancingCellToString(Cell(column)); }
    // An enumeration value by its exact name or its number.
    template <class E>
    E Enum(std::string_view column, std::string_view what) const {
        const std::string text = Text(column);
        auto value = engine::EnumParse<E>(text);
        if (!value) Fail(number_, column, "\"" + text + "\" is no " + std::string(what));
        return *value;
    }
    // Written with a decimal point, so the reader typed it as a float.
    float Float(std::string_view column) const {
        const BalancingCell& cell = Cell(column);
        if (const auto* value = std::get_if<float>(&cell)) return *value;
        Fail(number_, column,
             "\"" + Text(column) + "\" is no number with a decimal point (write 5.0, not 5)");
    }
    int32_t Int(std::string_view column) const {
        const BalancingCell& cell = Cell(column);
        if (const auto* value = std::get_if<int32_t>(&cell)) return *value;
        Fail(number_, column, "\"" + Text(column) + "\" is no whole number");
    }
    bool TrueOrFalse(std::string_view column) const {
        const BalancingCell& cell = Cell(column);
        if (const auto* text = std::get_if<std::string>(&cell)) {
            if (auto value = engine::TryParseBool(*text)) return *value;
        }
        Fail(number_, column, "\"" + Text(column) + "\" is neither True nor False");
    }
    std::size_t Number() const { return number_; }

private:
    const BalancingRow& row_;
    std::size_t number_;
};

std::size_t IndexOf(SkillID id) {
    return static_cast<std::size_t>(static_cast<int>(id));
}

}  // namespace

void SkillFactory::CreateSkills(const BalancingTable& rows) {
    std::vector<std::unique_ptr<Skill>> generated = GenerateBaseSkills();
    Catalogue& catalogue = State();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RowReader cells(rows[i], i + 1);
        // A name that is no skill reads as None, which no class carries.
        const SkillID id = engine::EnumParse<SkillID>(cells.Text("ID")).value_or(SkillID::None);
        if (FindSkill(id) != nullptr) {
            Fail(cells.Number(), "ID", "a second row for " + std::string(engine::EnumName(id)));
        }
        auto it = std::find_if(generated.begin(), generated.end(), [id](const std::unique_ptr<Skill>& skill) {
            return skill && skill->ID == id;
        });
        if (it == generated.end()) Fail(cells.Number(), "ID", "\"" + cells.Text("ID") + "\" names no skill");

        Skill& skill = **it;
        skill.Rarity = cells.Enum<SkillRarity>("Rarity", "skill rarity");
        skill.Requirment = cells.Enum<SkillRequirment>("SkillRequirment", "skill requirement");
        skill.SetValue(cells.Float("Value"), cells.Float("Chance"), cells.Float("UpgradeValueAmount"),
                       cells.Float("UpgradeChanceAmount"));
        skill.OrderInUI = cells.Int("OrderInUI");
        skill.IsRangedRelated = cells.TrueOrFalse("IsRangedEnemyRelated");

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

void SkillFactory::ResetForTests() {
    State() = Catalogue{};
}

}  // namespace game
