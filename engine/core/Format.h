#pragma once
// Invariant number formatting and parsing, printing exactly what the original .NET (Mono) runtime
// printed, because labels, translated texts and saved strings depend on it.
//
// How numbers turn into digits (the old runtime's rules, kept on purpose):
//  - a double is first reduced to 15 significant digits, a float to 7, rounded half away from
//    zero; a format then rounds those digits again, half away from zero. So 2.25 with "#.#" gives
//    "2.3", 2.675 (really 2.67499999...) with "F2" gives "2.68", and 0.45f (really 0.449999988)
//    with "0.#" gives "0.5" as a float but "0.4" once widened to a double.
//  - integers are formatted from their exact digits, never through a double.
//  - a result that rounds to zero has no minus sign ("-0.001" with "F2" gives "0.00").
//  - NaN and infinities print "NaN", "Infinity" and "-Infinity" whatever the format.
//
// Standard formats (a letter and up to two digits of precision):
//   G, g   general: shortest of fixed and scientific; precision = significant digits (default 15
//          for double, 7 for float, every digit for integers); scientific when the exponent is
//          below -4 or at least the precision: 1E+07, 1E-05 ("g" writes 1e+07)
//   F      fixed, precision = decimals (default 2): "1234.50"
//   N      like F with thousands grouped by ',': "1,234.50"
//   P      the number times 100 as N, then " %" (the invariant culture's pattern): "12.5 %"
//   D      integers only: at least precision digits, zero-padded: "007"
// Any other letter is not supported: it logs an error and the general format is used.
//
// Custom formats (anything else): '0' digit or zero, '#' digit if significant, the first '.'
// the decimal point, ',' between digit placeholders groups thousands and ',' right before the
// point (or the end) divides by 1000 each, '%' multiplies by 100 and prints '%', 'text' and
// "text" are literal, '\' escapes the next character, every other character is printed as it
// stands. Up to three sections split by ';' format positive, negative and zero values (the
// negative section prints no sign of its own). Exponent placeholders (E0) are not supported.
//   "#,0" of 1234567 -> "1,234,567"   "#" of 0 -> ""   "#.#" of 0.5 -> ".5"   "0.0" of 2 -> "2.0"
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Enum.h"

namespace engine {

// The general format: up to 7 significant digits for float, 15 for double, no trailing zeros.
// 62.5f -> "62.5", 35.0f -> "35", 1.0f / 3 -> "0.3333333", 1e7f -> "1E+07".
std::string FormatFloat(float value);
std::string FormatDouble(double value);

std::string FormatNumber(double value, std::string_view spec);
std::string FormatNumber(float value, std::string_view spec);
std::string FormatNumber(int64_t value, std::string_view spec);
std::string FormatNumber(uint64_t value, std::string_view spec);
template <std::integral T>
requires(!std::same_as<T, bool>) std::string FormatNumber(T value, std::string_view spec) {
    if constexpr (std::is_signed_v<T>) {
        return FormatNumber(static_cast<int64_t>(value), spec);
    } else {
        return FormatNumber(static_cast<uint64_t>(value), spec);
    }
}

namespace detail {

// One argument of a composite format, type-erased. Texts are views: they live as long as the
// call to Format.
struct FormatArg {
    enum class Kind : uint8_t { Signed, Unsigned, Float, Double, Bool, Text, Enum };
    Kind kind = Kind::Text;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0.0;
    float f = 0.0f;
    bool b = false;
    std::string_view text;
};

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
FormatArg ToFormatArg(const T& value) {
    using V = std::remove_cvref_t<T>;
    FormatArg arg;
    if constexpr (std::is_same_v<V, bool>) {
        arg.kind = FormatArg::Kind::Bool;
        arg.b = value;
    } else if constexpr (std::is_same_v<V, char>) {
        arg.kind = FormatArg::Kind::Text;
        arg.text = std::string_view(&value, 1);
    } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
        arg.kind = FormatArg::Kind::Signed;
        arg.i = value;
    } else if constexpr (std::is_integral_v<V>) {
        arg.kind = FormatArg::Kind::Unsigned;
        arg.u = value;
    } else if constexpr (std::is_same_v<V, float>) {
        arg.kind = FormatArg::Kind::Float;
        arg.f = value;
    } else if constexpr (std::is_floating_point_v<V>) {
        arg.kind = FormatArg::Kind::Double;
        arg.d = static_cast<double>(value);
    } else if constexpr (ReflectedEnum<V>) {
        arg.kind = FormatArg::Kind::Enum;
        arg.i = static_cast<int64_t>(value);
        arg.text = EnumName(value);
    } else if constexpr (std::is_pointer_v<V> && std::is_convertible_v<V, const char*>) {
        arg.kind = FormatArg::Kind::Text;
        if (value != nullptr) arg.text = std::string_view(value);  // a null text prints nothing
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        arg.kind = FormatArg::Kind::Text;
        arg.text = std::string_view(value);
    } else {
        static_assert(kAlwaysFalse<T>, "Format: unsupported argument type");
    }
    return arg;
}

std::string FormatComposite(std::string_view pattern, std::span<const FormatArg> args);

}  // namespace detail

// Composite formatting: "{0}", "{1:N0}", "{0,5}" (right-aligned in 5), "{0,-5:F1}" (left-aligned),
// "{{" and "}}" for braces. Arguments: integers, float and double (general format unless a
// format is given), bool ("True"/"False"), char, texts, and ASHROAD_ENUM enumerations (their
// name; "D" gives the number). Widths count UTF-16 units like the original. A bad pattern (index
// out of range, unclosed brace, stray '}') is logged and the pattern is returned as it stands.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return detail::FormatComposite(pattern, {});
    } else {
        const detail::FormatArg erased[] = {detail::ToFormatArg(args)...};
        return detail::FormatComposite(pattern, erased);
    }
}

// Invariant parsing. Surrounding white space (tab, line feed, vertical tab, form feed, carriage
// return, space) and one leading '+' or '-' are accepted; anything else around the number, group
// separators and out-of-range values are refused.
std::optional<int32_t> TryParseInt32(std::string_view text);
std::optional<int64_t> TryParseInt64(std::string_view text);
// Digits with an optional '.' (".5" and "5." are numbers) and an optional exponent ("1e-3",
// "2E+5"), or exactly "Infinity", "-Infinity" or "NaN". A value too large for the type is
// refused; one too small to represent reads as zero. A float is read as a double and then
// narrowed, as the original did.
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
// "True" or "False" in any letter case, surrounding white space allowed.
std::optional<bool> TryParseBool(std::string_view text);

}  // namespace engine
