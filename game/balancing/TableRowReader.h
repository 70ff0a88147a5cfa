#pragma once
// Reads the cells of one balancing-table row for the skill and unlock catalogues. Every failure
// throws `Error` with a message naming the table, the row (counted from 1 after the header) and
// the column, so a broken table is found at once.
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Enum.h"
#include "engine/core/Format.h"
#include "game/common/CSVReader.h"

namespace game {

template <class Error>
class TableRowReader {
public:
    TableRowReader(std::string_view table, const BalancingRow& row, std::size_t number)
        : table_(table), row_(row), number_(number) {}

    [[noreturn]] static void FailAt(std::string_view table, std::size_t number, std::string_view column,
                                    const std::string& problem) {
        throw Error(std::string(table) + " row " + std::to_string(number) + ", column \"" +
                    std::string(column) + "\": " + problem);
    }
    [[noreturn]] void Fail(std::string_view column, const std::string& problem) const {
        FailAt(table_, number_, column, problem);
    }

    const BalancingCell& Cell(std::string_view column) const {
        const BalancingCell* cell = row_.Find(column);
        if (!cell) Fail(column, "the column is missing");
        return *cell;
    }
    std::string Text(std::string_view column) const { return BalancingCellToString(Cell(column)); }

    // A value by its exact name or its number.
    template <class E>
    E Enum(std::string_view column, std::string_view what) const {
        const std::string text = Text(column);
        auto value = engine::EnumParse<E>(text);
        if (!value) Fail(column, Quoted(text) + " is no " + std::string(what));
        return *value;
    }

    // A cell the reader typed as a float: written with a decimal point.
    float FloatCell(std::string_view column) const {
        if (const auto* value = std::get_if<float>(&Cell(column))) return *value;
        Fail(column, Quoted(Text(column)) + " is no number with a decimal point (write 5.0, not 5)");
    }
    // A cell the reader typed as a 32-bit integer.
    int32_t IntCell(std::string_view column) const {
        if (const auto* value = std::get_if<int32_t>(&Cell(column))) return *value;
        Fail(column, Quoted(Text(column)) + " is no whole number");
    }
    // Any number.
    float Number(std::string_view column) const {
        Cell(column);
        auto value = row_.TryGetFloat(column);
        if (!value) Fail(column, Quoted(Text(column)) + " is no number");
        return *value;
    }
    // Any whole number.
    int32_t WholeNumber(std::string_view column) const {
        Cell(column);
        auto value = row_.TryGetInt(column);
        if (!value) Fail(column, Quoted(Text(column)) + " is no whole number");
        return *value;
    }
    // A number (not 0 is true) or the text true or false in any case.
    bool Flag(std::string_view column) const {
        Cell(column);
        auto value = row_.TryGetBool(column);
        if (!value) Fail(column, Quoted(Text(column)) + " is neither a number nor true or false");
        return *value;
    }
    // Only the text True or False, in any case, blanks around allowed.
    bool TrueOrFalse(std::string_view column) const {
        if (const auto* text = std::get_if<std::string>(&Cell(column))) {
            if (auto value = engine::TryParseBool(*text)) return *value;
        }
        Fail(column, Quoted(Text(column)) + " is neither True nor False");
    }

private:
    static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

    std::string_view table_;
    const BalancingRow& row_;
    std::size_t number_;
};

}  // namespace game
