#pragma once
// Balancing tables: the packaged CSV texts in assets/tables/<name>.csv turned into rows of typed
// cells. Each consumer walks the rows and builds its own catalogue from named columns.
//
// Format: lines end at CR LF, LF CR, LF, CR or the sign "¤"; the first line names the columns.
// A comma splits fields only outside double quotes (an even number of quotes follows it on the
// line). Quotes at both ends of a field go, every backslash goes, and the cell becomes a 32-bit
// integer, else a 64-bit integer, else a float, else the text. Empty lines and lines whose first
// field is empty are no rows. A malformed text never fails: it gives fewer rows or text cells.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace game {

using BalancingCell = std::variant<int32_t, int64_t, float, std::string>;

// A cell's text could not be read the way the consumer needs it (a list part that is no
// integer). It aborts the consumer's table loading.
class BalancingFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The text form of a cell: a text as it is, numbers in invariant decimal (floats in the general
// format: "0.25", "1000").
std::string BalancingCellToString(const BalancingCell& cell);

// One line of a table: column name -> cell. A column is present only when the line had a field
// for it.
class BalancingRow {
public:
    using Cells = std::map<std::string, BalancingCell, std::less<>>;

    bool Has(std::string_view column) const { return cells_.find(column) != cells_.end(); }
    // The cell, or null when the column is absent.
    const BalancingCell* Find(std::string_view column) const;
    // Replaces what the column held.
    void Set(std::string column, BalancingCell cell);
    std::size_t size() const { return cells_.size(); }
    const Cells& cells() const { return cells_; }

    // Typed reads. An absent column or a cell that does not read as the type answers nothing.
    // Integers read from integer cells, from floats only when whole, and from texts holding an
    // integer; floats from any number and from texts holding one.
    std::optional<int32_t> TryGetInt(std::string_view column) const;
    std::optional<int64_t> TryGetLong(std::string_view column) const;
    std::optional<float> TryGetFloat(std::string_view column) const;
    // Integers other than 0 are true; texts "true" and "false" in any case.
    std::optional<bool> TryGetBool(std::string_view column) const;

    // The same with a fallback.
    int32_t GetInt(std::string_view column, int32_t fallback = 0) const {
        return TryGetInt(column).value_or(fallback);
    }
    int64_t GetLong(std::string_view column, int64_t fallback = 0) const {
        return TryGetLong(column).value_or(fallback);
    }
    float GetFloat(std::string_view column, float fallback = 0.0f) const {
        return TryGetFloat(column).value_or(fallback);
    }
    bool GetBool(std::string_view column, bool fallback = false) const {
        return TryGetBool(column).value_or(fallback);
    }
    // The cell's text form; empty when the column is absent.
    std::string GetString(std::string_view column) const;

private:
    Cells cells_;
};

using BalancingTable = std::vector<BalancingRow>;

class CSVReader {
public:
    // The three constants of the format, as the original pattern texts.
    static constexpr std::string_view SPLIT_RE = ",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))";
    static constexpr std::string_view LINE_SPLIT_RE = "\r\n|\n\r|\n|\r|\u00A4";
    static constexpr char TRIM_CHARS = '"';

    // Loads assets/tables/<name>.csv and parses it; nothing (logged "Could not load: " + name)
    // when the table does not exist.
    static std::optional<BalancingTable> Read(std::string_view name);
    // Never fails: an unusable text gives an empty table.
    static BalancingTable ReadFromString(std::string_view text);

    // The steps of the parse, for the table checker and tests.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitFields(std::string_view line);
    // Trims the quotes, removes the backslashes and types the result.
    static BalancingCell ParseCell(std::string_view field);
};

namespace ExtensionMethods {

// True only when the column is present and its text form is not empty; `value` gets the cell,
// or null when the column is absent.
bool TryGetBalancing(const BalancingRow& row, std::string_view column, const BalancingCell*& value);

}  // namespace ExtensionMethods

}  // namespace game
