/*
 * Turns the rows of "enemydata" into the enemy catalogue and answers lookups in it. ReadRows gives
 * each row a RowReader, which returns a typed value for a cell or adds a line to the shared
 * problem list and returns a fallback. CreateEnemies throws the whole list as an EnemyTableError
 * if there is any problem, and otherwise replaces the static catalogue. The lookups search that
 * catalogue from front to back and return copies, so they find nothing until it is loaded.
 */
#include "game/levels/EnemyFactory.h"

#include <algorithm>
#include <variant>

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "game/common/ProcessReset.h"

namespace game {
namespace {

// Reads the cells of one row, collecting what is wrong instead of stopping at the first fault.
class RowReader {
public:
    // Keeps references to the row and the problem list, so a reader must not outlive either of
    // them.
    RowReader(const BalancingRow& row, std::size_t index, std::vector<std::string>& problems)
        : row_(row), index_(index), problems_(problems) {}

    // A whole number within [low, high]: what a fight can do with it.
    int Int(const char* column, int low, int high) {
        // The count tells whether Exact has already complained. Without it, a text in "HP" would
        // be reported twice: once as no whole number, and again because the 0 returned for it lies
        // outside 1 to 10000000.
        const std::size_t before = problems_.size();
        const int value = Exact<int32_t>(column, "needs a whole number");
        if (problems_.size() == before && (value < low || value > high)) {
            Problem(column, "is " + std::to_string(value) + ", outside " + std::to_string(low) + " to " + std::to_string(high));
            return low;
        }
        return value;
    }
    // Decimal text only: a whole number such as "2" is typed as an integer and refused. Within
    // [low, high].
    float Float(const char* column, float low, float high) {
        const std::size_t before = problems_.size();
        const float value = Exact<float>(column, "needs a decimal number such as \"2.0\"");
        // Written as a negated inside test so that NaN, for which both comparisons are false, is
        // refused too.
        if (problems_.size() == before && !(value >= low && value <= high)) {
            Problem(column, "is " + engine::FormatFloat(value) + ", outside " + engine::FormatFloat(low) + " to " +
                                engine::FormatFloat(high));
            return low;
        }
        return value;
    }

    bool Bool(const char* column) {
        const BalancingCell* cell = Cell(column);
        if (cell == nullptr) return false;
        if (const auto* text = std::get_if<std::string>(cell)) {
            if (auto value = engine::TryParseBool(*text)) return *value;
            Problem(column, "needs True, False or a number, found \"" + *text + "\"");
            return false;
        }
        // Any number other than 0 counts as true, so 2 and -1 do as well. The last std::get relies
        // on int32_t being the only type left; a cell holding yet another type would make it
        // throw.
        if (const auto* f = std::get_if<float>(cell)) return *f != 0.0f;
        if (const auto* l = std::get_if<int64_t>(cell)) return *l != 0;
        return std::get<int32_t>(*cell) != 0;
    }

    template <class E>
    E Name(const char* column, E fallback) {
        const BalancingCell* cell = Cell(column);
        if (cell == nullptr) return fallback;
        // The cell is turned into text whatever its type. The fallback only fills a record that
        // ReadRows drops because of the problem.
        const std::string text = BalancingCellToString(*cell);
        if (auto value = engine::EnumParse<E>(text)) return *value;
        Problem(column, "names no value: \"" + text + "\"");
        return fallback;
    }

    // A kind by its name, or by its number; only the catalogue's kinds (0 to 110), never None.
    EnemyPrefab Kind(const char* column) {
        const BalancingCell* cell = Cell(column);
        if (cell == nullptr) return EnemyPrefab::None;
        std::optional<EnemyPrefab> kind;
        // A cast alone would accept any number, so the value must be among the enum's listed ones.
        // A cell of another type, such as a float, leaves kind empty and is reported below.
        if (const auto* number = std::get_if<int32_t>(cell)) {
            const auto values = engine::EnumValues<EnemyPrefab>();
            if (std::find(values.begin(), values.end(), static_cast<EnemyPrefab>(*number)) != values.end()) {
                kind = static_cast<EnemyPrefab>(*number);
            }
        } else if (std::holds_alternative<std::string>(*cell)) {
            kind = engine::EnumParse<EnemyPrefab>(std::get<std::string>(*cell));
        }
        if (!kind || *kind == EnemyPrefab::None) {
            Problem(column, "is no enemy kind: \"" + BalancingCellToString(*cell) + "\"");
            return EnemyPrefab::None;
        }
        return *kind;
    }

private:
    // The cell as it was typed; any other type is a problem.
    template <class T>
    T Exact(const char* column, const char* needs) {
        // Takes only the exact type, without converting: an int64_t cell fails Exact<int32_t> even
        // if its value would fit.
        const BalancingCell* cell = Cell(column);
        if (cell == nullptr) return T{};
        if (const auto* value = std::get_if<T>(cell)) return *value;
        Problem(column, std::string(needs) + ", found \"" + BalancingCellToString(*cell) + "\"");
        return T{};
    }
    // Reports a missing column itself, so callers simply return on null and the gap is listed
    // once.
    const BalancingCell* Cell(const char* column) {
        const BalancingCell* cell = row_.Find(column);
        if (cell == nullptr) Problem(column, "is missing");
        return cell;
    }
    void Problem(const char* column, const std::string& what) {
        // Rows are counted from 0 inside and from 1 in the message: index 2 is printed as "row 3".
        problems_.push_back("row " + std::to_string(index_ + 1) + ", column \"" + column + "\" " + what);
    }

    const BalancingRow& row_;
    std::size_t index_;
    std::vector<std::string>& problems_;
};

// Exists for its side effect: initialising it registers the reset that empties the catalogue.
[[maybe_unused]] const bool kReset = ProcessReset::Register("EnemyFactory", [] { EnemyFactory::ResetForTests(); });

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text = "enemydata could not be loaded:";
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

}  // namespace

// The base class is built before the member, so JoinLines reads the list before it is moved into
// problems_.
EnemyTableError::EnemyTableError(std::vector<std::string> problems)
    : std::runtime_error(JoinLines(problems)), problems_(std::move(problems)) {}

const std::vector<std::string>& EnemyFactory::Columns() {
    // ReadRows does not use this list but repeats the names, so a renamed or added column has to
    // be changed in both places with the same spelling.
    static const std::vector<std::string> columns{
        "Level",           "PrefabName",   "HP",           "MinDamage",      "MaxDamage",
        "StartAttackRate", "MinContinuesAttackRate",       "MaxContinuesAttackRate",
        "IsRanged",        "IsBoss",       "EnemyType",    "ArrowsPerAttack", "CastValue",
        "IsPureCaster",    "IsArmorPiercer", "UsePrepareAnimaton", "DisablePVP",
        "GettingHitSoundType", "ShouldEmote"};
    return columns;
}

std::optional<std::vector<EnemyBuilder>> EnemyFactory::ReadRows(const BalancingTable& rows,
                                                                std::vector<std::string>& problems) {
    const std::size_t before = problems.size();
    std::vector<EnemyBuilder> records;
    records.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        RowReader r(rows[i], i, problems);
        // The reading order of the columns; every cell is read even after a fault.
        // Levels, hit points and damage far above the table's and far below where the balancing's
        // sums wrap; attack pauses of a tenth of a second up to a minute.
        const int level = r.Int("Level", 1, 1000);
        const EnemyPrefab kind = r.Kind("PrefabName");
        const int hp = r.Int("HP", 1, 10000000);
        const int minDamage = r.Int("MinDamage", 0, 1000000);
        const int maxDamage = r.Int("MaxDamage", 0, 1000000);
        const float startRate = r.Float("StartAttackRate", 0.1f, 60.0f);
        const float minRate = r.Float("MinContinuesAttackRate", 0.1f, 60.0f);
        const float maxRate = r.Float("MaxContinuesAttackRate", 0.1f, 60.0f);
        const bool isRanged = r.Bool("IsRanged");
        const bool isBoss = r.Bool("IsBoss");
        const EnemyType type = r.Name("EnemyType", EnemyType::Standard);
        const int arrows = r.Int("ArrowsPerAttack", 0, 100);
        const int castValue = r.Int("CastValue", 0, 1000000);
        const bool pureCaster = r.Bool("IsPureCaster");
        const bool armorPiercer = r.Bool("IsArmorPiercer");
        const bool prepare = r.Bool("UsePrepareAnimaton");
        const bool disablePvP = r.Bool("DisablePVP");
        const GettingHitSoundType sound = r.Name("GettingHitSoundType", GettingHitSoundType::None);
        const bool emote = r.Bool("ShouldEmote");
        if (minDamage > maxDamage) {
            problems.push_back("row " + std::to_string(i + 1) + ": \"MinDamage\" " + std::to_string(minDamage) +
                               " is above \"MaxDamage\" " + std::to_string(maxDamage));
        }
        // The constructor takes isRanged and isBoss before the rates, unlike the reading order.
        // Numbers and bools convert silently, so swapped arguments could still compile. The cells
        // are read into locals first because the evaluation order of arguments is unspecified,
        // which could shuffle the problem lines.
        records.emplace_back(level, kind, hp, minDamage, maxDamage, isRanged, isBoss, startRate, minRate, maxRate,
                             type, arrows, castValue, pureCaster, armorPiercer, prepare, disablePvP, sound, emote);
    }
    // Compares with the count on entry, so problems the caller already had in the list do not fail
    // this table.
    if (problems.size() != before) return std::nullopt;
    return records;
}

void EnemyFactory::CreateEnemies(const BalancingTable& rows) {
    std::vector<std::string> problems;
    auto records = ReadRows(rows, problems);
    if (!records) throw EnemyTableError(std::move(problems));
    // A second load (a second start in one process) replaces the catalogue instead of growing it.
    enemies = std::move(*records);
}

std::vector<EnemyBuilder> EnemyFactory::GetEnemyOfPrefabTypes(const std::vector<EnemyPrefab>& kinds) {
    std::vector<EnemyBuilder> found;
    for (const EnemyBuilder& record : enemies) {
        // The catalogue is the outer loop: for the kinds {B, A, B} and the rows A, B the result is
        // A, B, each once.
        if (std::find(kinds.begin(), kinds.end(), record.PrefabName) != kinds.end()) found.push_back(record);
    }
    return found;
}

std::optional<EnemyBuilder> EnemyFactory::GetEnemyOfPrefabType(EnemyPrefab kind) {
    for (const EnemyBuilder& record : enemies) {
        if (record.PrefabName == kind) return record;
    }
    return std::nullopt;
}

}  // namespace game
