/*
 * Turns CSV text into rows of typed cells keyed by column name. Read loads the asset and drops a
 * byte-order mark, ReadFromString splits lines and then fields, and ParseCell gives each field the
 * first type that fits. The split pieces are views into the input, but the finished table owns its
 * strings and may outlive the text. The row getters convert between the types on reading,
 * returning no value where a conversion would not fit.
 */
#include "game/common/CSVReader.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace game {
namespace {

constexpr std::string_view kCurrencySign = "\xC2\xA4";  // U+00A4 in UTF-8
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::optional<int64_t> WholeFloat(float f) {
    if (!std::isfinite(f) || std::trunc(f) != f) return std::nullopt;
    // The bounds are -2^63 and 2^63 as floats. The lower one fits an int64 and is allowed; the
    // upper one is one past the largest and must be refused, since casting it would be undefined.
    if (f < -9.2233720368547758e18f || f >= 9.2233720368547758e18f) return std::nullopt;
    return static_cast<int64_t>(f);
}

}  // namespace

std::string BalancingCellToString(const BalancingCell& cell) {
    // The case numbers follow the order of the cell's alternatives, here and in the getters:
    // int32, int64, float, then text. Reordering the variant would break them all.
    switch (cell.index()) {
        case 0:
            return std::to_string(std::get<int32_t>(cell));
        case 1:
            return std::to_string(std::get<int64_t>(cell));
        case 2:
            return engine::FormatFloat(std::get<float>(cell));
        default:
            return std::get<std::string>(cell);
    }
}

const BalancingCell* BalancingRow::Find(std::string_view column) const {
    auto it = cells_.find(column);
    return it == cells_.end() ? nullptr : &it->second;
}

void BalancingRow::Set(std::string column, BalancingCell cell) { cells_[std::move(column)] = std::move(cell); }

std::optional<int64_t> BalancingRow::TryGetLong(std::string_view column) const {
    const BalancingCell* cell = Find(column);
    if (!cell) return std::nullopt;
    switch (cell->index()) {
        case 0:
            return std::get<int32_t>(*cell);
        case 1:
            return std::get<int64_t>(*cell);
        case 2:
            // 3.0 reads as 3, but 3.5 gives no value rather than being rounded.
            return WholeFloat(std::get<float>(*cell));
        default:
            return engine::TryParseInt64(std::get<std::string>(*cell));
    }
}

std::optional<int32_t> BalancingRow::TryGetInt(std::string_view column) const {
    auto value = TryGetLong(column);
    // A value such as 3000000000 is refused instead of wrapping round in the cast.
    if (!value || *value < std::numeric_limits<int32_t>::min() || *value > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int32_t>(*value);
}

std::optional<float> BalancingRow::TryGetFloat(std::string_view column) const {
    const BalancingCell* cell = Find(column);
    if (!cell) return std::nullopt;
    switch (cell->index()) {
        case 0:
            return static_cast<float>(std::get<int32_t>(*cell));
        case 1:
            // Large integers lose precision: 16777217 becomes 16777216.
            return static_cast<float>(std::get<int64_t>(*cell));
        case 2:
            return std::get<float>(*cell);
        default:
            return engine::TryParseFloat(std::get<std::string>(*cell));
    }
}

std::optional<bool> BalancingRow::TryGetBool(std::string_view column) const {
    const BalancingCell* cell = Find(column);
    if (!cell) return std::nullopt;
    if (const auto* text = std::get_if<std::string>(cell)) return engine::TryParseBool(*text);
    // Numbers go through the integer reading, so 0 is false and 2 is true, but 0.5 has no truth
    // value.
    auto number = TryGetLong(column);
    if (!number) return std::nullopt;
    return *number != 0;
}

std::string BalancingRow::GetString(std::string_view column) const {
    const BalancingCell* cell = Find(column);
    return cell ? BalancingCellToString(*cell) : std::string();
}

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    // The alternatives of the line pattern, tried in their order at each position: CR LF and
    // LF CR are one break each, a lone CR or LF one, and so is the currency sign.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t separator = 0;
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            const char other = c == '\r' ? '\n' : '\r';
            // A pair counts as one break only if the two characters differ: LF LF makes two breaks
            // with an empty line between them.
            separator = (i + 1 < text.size() && text[i + 1] == other) ? 2 : 1;
        } else if (text.substr(i, kCurrencySign.size()) == kCurrencySign) {
            separator = kCurrencySign.size();
        }
        if (separator == 0) {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        i += separator;
        start = i;
    }
    // There is at least one line even for empty text, and text that ends in a break yields a last
    // empty line.
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitFields(std::string_view line) {
    // A comma splits only when an even number of double quotes follows it on the line, so the
    // quotes after each position are counted once from the end.
    std::vector<std::string_view> fields;
    std::vector<std::size_t> commas;
    std::size_t quotesAfter = 0;
    // In a,"b,c",d the last comma has no quotes after it, the one inside has one and the first has
    // two, so the fields are a, "b,c" and d, with the quotes still on the middle one.
    for (std::size_t i = line.size(); i-- > 0;) {
        if (line[i] == '"') {
            ++quotesAfter;
        } else if (line[i] == ',' && quotesAfter % 2 == 0) {
            commas.push_back(i);
        }
    }
    std::size_t start = 0;
    // The commas were gathered from right to left, so they are walked backwards to give the fields
    // in reading order.
    for (auto it = commas.rbegin(); it != commas.rend(); ++it) {
        fields.push_back(line.substr(start, *it - start));
        start = *it + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

BalancingCell CSVReader::ParseCell(std::string_view field) {
    while (!field.empty() && field.front() == TRIM_CHARS) field.remove_prefix(1);
    while (!field.empty() && field.back() == TRIM_CHARS) field.remove_suffix(1);
    std::string text;
    text.reserve(field.size());
    for (char c : field) {
        // Backslashes are dropped, not interpreted: a\nb becomes anb.
        if (c != '\\') text += c;
    }
    // The narrowest type is tried first. Were float ahead, whole numbers would parse as floats too
    // and large ones would lose digits.
    if (auto i = engine::TryParseInt32(text)) return *i;
    if (auto l = engine::TryParseInt64(text)) return *l;
    if (auto f = engine::TryParseFloat(text)) return *f;
    return text;
}

BalancingTable CSVReader::ReadFromString(std::string_view text) {
    BalancingTable table;
    const auto lines = SplitLines(text);
    // A header alone, or no text, gives an empty table and no error.
    if (lines.size() <= 1) return table;

    const auto header = SplitFields(lines[0]);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto fields = SplitFields(lines[i]);
        // Lines with an empty first field are skipped, among them blank lines and the empty one
        // after a final break.
        if (fields.empty() || fields[0].empty()) continue;
        BalancingRow row;
        // A short line leaves its missing columns unset, and fields beyond the header are ignored.
        for (std::size_t j = 0; j < header.size() && j < fields.size(); ++j) {
            // Column names are taken raw, without ParseCell's trimming; if a name occurs twice,
            // the later cell replaces the earlier.
            row.Set(std::string(header[j]), ParseCell(fields[j]));
        }
        table.push_back(std::move(row));
    }
    return table;
}

std::optional<BalancingTable> CSVReader::Read(std::string_view name) {
    auto text = engine::Assets::TryLoadText("tables/" + std::string(name) + ".csv");
    if (!text) {
        engine::Log::Error("Could not load: " + std::string(name));
        // No value means the asset could not be loaded, which callers can tell from a table
        // without rows.
        return std::nullopt;
    }
    // Text assets are decoded like any text file: a byte-order mark is no part of the first
    // column's name.
    std::string_view content = *text;
    if (content.starts_with(kByteOrderMark)) content.remove_prefix(kByteOrderMark.size());
    return ReadFromString(content);
}

namespace ExtensionMethods {

bool TryGetBalancing(const BalancingRow& row, std::string_view column, const BalancingCell*& value) {
    // Written in both outcomes: null for a missing column, but a pointer to the cell when false is
    // returned for empty text. It points into the row and must not outlive it.
    value = row.Find(column);
    if (!value) return false;
    if (const auto* text = std::get_if<std::string>(value)) return !text->empty();
    return true;
}

}  // namespace ExtensionMethods

}  // namespace game
