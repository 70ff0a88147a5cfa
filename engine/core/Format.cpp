/*
 * Turns numbers into text by way of decimal digits, and text back into numbers. A value to format
 * is wrapped in a Number, and FormatValue reads the format text as either a standard letter with a
 * precision or a custom pattern. Apart from plain integer output, the value then becomes a
 * Decimal, is rounded there and is laid out as text, so rounding works on decimal digits and not
 * on the binary value. FormatComposite finds the placeholders in a longer text and sends its
 * numeric arguments down the same path. The parsers accept a whole text or nothing and answer an
 * empty optional on failure.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace engine {
namespace {

// Significant digits kept from a binary value before its format rounds again. The longer counts
// serve the general format when it is asked for more digits than the shorter count.
constexpr int kDoubleDigits = 15;
constexpr int kDoubleRoundTripDigits = 17;
constexpr int kFloatDigits = 7;
constexpr int kFloatRoundTripDigits = 9;

// A number as decimal digits: value = 0.d1 d2 d3... x 10^scale. No leading or trailing zeros
// are kept; zero has no digits.
struct Decimal {
    bool negative = false;
    // The most significant digit comes first: 12.5 is "125" with scale 2, and 0.05 is "5" with
    // scale -1.
    std::string digits;
    int scale = 0;

    bool IsZero() const { return digits.empty(); }
};

// Restores the rules of Decimal after an edit. Trailing zeros go without touching the scale, while
// each leading zero removed lowers it by one: "0050" with scale 3 becomes "5" with scale 1. A
// value left without digits also loses its sign, so a small negative number rounded away prints no
// minus.
void Normalize(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    if (lead > 0) {
        d.digits.erase(0, lead);
        d.scale -= static_cast<int>(lead);
    }
    if (d.digits.empty()) {
        d.scale = 0;
        d.negative = false;
    }
}

// Keeps the first `count` digits, rounding half away from zero on the first digit dropped.
void RoundDigits(Decimal& d, int count) {
    if (d.IsZero() || count >= static_cast<int>(d.digits.size())) return;
    // The value is then less than a tenth of the last place kept, so it cannot round up and
    // becomes zero.
    if (count < 0) {
        d.digits.clear();
        Normalize(d);
        return;
    }
    // A count of 0 is valid: the first digit itself decides. 0.6 without decimals has count 0,
    // rounds up and becomes "1" with scale 1.
    bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
    d.digits.resize(static_cast<std::size_t>(count));
    if (up) {
        // Nines at the end would turn into zeros, so the carry passes over them and they are cut:
        // "1996" to three digits becomes "2" with the scale unchanged.
        int i = count - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') --i;
        // Nothing but nines was kept, or nothing at all, so the carry makes a new leading digit
        // one place higher.
        if (i < 0) {
            d.digits.assign(1, '1');  // not = "1": GCC 12 warns falsely (-Wrestrict) on that at -O2
            d.scale += 1;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
            d.digits.resize(static_cast<std::size_t>(i) + 1);
        }
    }
    Normalize(d);
}

// Reads "d.ddd...e+XX" as printed by %e.
void ParseScientific(const char* text, Decimal& d) {
    d.digits.clear();
    const char* p = text;
    for (; *p != 'e' && *p != '\0'; ++p) {
        // Anything but a digit is skipped, so it does not matter which decimal point the locale
        // prints.
        if (*p >= '0' && *p <= '9') d.digits += *p;
    }
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // %e puts one digit before the point and Decimal puts none, hence the extra one: 1.25e+01
    // gives "125" with scale 2.
    d.scale = exponent + 1;
}

// The digits of a finite binary value reduced to `precision` significant digits, half away from
// zero, as the old runtime did before applying any format.
Decimal FromBinary(double value, int precision) {
    Decimal d;
    // Negative zero ends here too and so loses its sign.
    if (value == 0.0) return d;
    double magnitude = std::fabs(value);
    // Twenty digits beyond the precision decide the rounding, unless they read exactly as a half;
    // then the exact expansion (a double never needs more than 767 digits) settles a true tie.
    constexpr int kGuard = 20;
    // At most 37 digits are asked for (17 and the guard), which fit with the point and the
    // exponent.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", precision + kGuard - 1, magnitude);
    ParseScientific(buffer, d);
    const std::string& digits = d.digits;
    bool lookslikeHalf =
        digits.size() > static_cast<std::size_t>(precision) &&
        digits[static_cast<std::size_t>(precision)] == '5' &&
        digits.find_first_not_of('0', static_cast<std::size_t>(precision) + 1) == std::string::npos;
    // A half seen here may really be a little more or less, since snprintf rounded its last digit.
    // If the exact digits continue as 4999..., RoundDigits then sees the 4 and rounds down.
    if (lookslikeHalf) {
        std::vector<char> exact(1200);
        std::snprintf(exact.data(), exact.size(), "%.*e", 1100, magnitude);
        ParseScientific(exact.data(), d);
    }
    d.negative = std::signbit(value);
    RoundDigits(d, precision);
    Normalize(d);
    return d;
}

Decimal FromInteger(uint64_t magnitude, bool negative) {
    Decimal d;
    if (magnitude == 0) return d;
    d.digits = std::to_string(magnitude);
    // Taken before Normalize drops trailing zeros, so 1200 becomes "12" with scale 4.
    d.scale = static_cast<int>(d.digits.size());
    d.negative = negative;
    Normalize(d);
    return d;
}

// The value being formatted, before it becomes digits (the digit count depends on the format).
struct Number {
    // Tells which of the fields below holds the value; the others keep their zeros.
    enum class Kind { Signed, Unsigned, Float, Double } kind;
    int64_t i = 0;
    uint64_t u = 0;
    float f = 0.0f;
    double d = 0.0;

    bool IsInteger() const { return kind == Kind::Signed || kind == Kind::Unsigned; }

    std::optional<std::string> NonFinite() const {
        double v = kind == Kind::Float ? static_cast<double>(f) : d;
        if (IsInteger() || std::isfinite(v)) return std::nullopt;
        if (std::isnan(v)) return std::string("NaN");
        return std::string(v < 0 ? "-Infinity" : "Infinity");
    }

    // `roundTrip` asks for the longer digit count the old runtime used for precisions above the
    // default one.
    Decimal ToDecimal(bool roundTrip = false) const {
        switch (kind) {
            case Kind::Signed:
                // Negating as unsigned also gives the magnitude of the lowest int64_t, which has
                // no positive counterpart in that type.
                return FromInteger(i < 0 ? 0 - static_cast<uint64_t>(i) : static_cast<uint64_t>(i), i < 0);
            case Kind::Unsigned:
                return FromInteger(u, false);
            case Kind::Float:
                return FromBinary(f, roundTrip ? kFloatRoundTripDigits : kFloatDigits);
            case Kind::Double:
                return FromBinary(d, roundTrip ? kDoubleRoundTripDigits : kDoubleDigits);
        }
        return {};
    }

    int DefaultPrecision() const {
        return kind == Kind::Float ? kFloatDigits : kind == Kind::Double ? kDoubleDigits : 0;
    }
};

void AppendGrouped(std::string& out, std::string_view integerDigits) {
    std::size_t n = integerDigits.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += integerDigits[i];
        std::size_t remaining = n - 1 - i;
        // A comma follows when the number of digits still to come is a multiple of three: in
        // 1234567 six remain after the 1 and three after the 4.
        if (remaining > 0 && remaining % 3 == 0) out += ',';
    }
}

// Fixed notation of digits already rounded to `decimals` places.
std::string FixedText(const Decimal& d, int decimals, bool grouped) {
    std::string integerDigits;
    if (d.scale > 0) {
        // Places beyond the stored digits are zeros, so "12" with scale 4 is written as 1200.
        for (int k = 0; k < d.scale; ++k) {
            integerDigits +=
                k < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(k)] : '0';
        }
    } else {
        integerDigits = "0";
    }
    std::string out;
    if (d.negative) out += '-';
    if (grouped) {
        AppendGrouped(out, integerDigits);
    } else {
        out += integerDigits;
    }
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k) {
            // The first decimal is the digit at index scale. A negative index is a zero between
            // the point and the first digit: "5" with scale -1 and two decimals reads indices -1
            // and 0 and gives .05.
            int index = d.scale + k;
            out += index >= 0 && index < static_cast<int>(d.digits.size())
                       ? d.digits[static_cast<std::size_t>(index)]
                       : '0';
        }
    }
    return out;
}

std::string GeneralText(Decimal d, int precision, char exponentChar) {
    // Rounding comes before the choice of notation, because a carry can raise the scale.
    RoundDigits(d, precision);
    if (d.IsZero()) return "0";
    std::string out;
    if (d.negative) out += '-';
    const int size = static_cast<int>(d.digits.size());
    // Scientific notation is for values with more integer digits than the precision or more than
    // three zeros after the point. With precision 7, 1234567 stays plain and 12345678 becomes
    // 1.234568E+07; 0.0001 has scale -3 and stays plain, while 0.00001 becomes 1E-05.
    if (d.scale > precision || d.scale < -3) {
        out += d.digits[0];
        if (size > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        int exponent = d.scale - 1;
        out += exponentChar;
        out += exponent < 0 ? '-' : '+';
        std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
        // The exponent has at least two digits.
        if (e.size() < 2) out += '0';
        out += e;
        return out;
    }
    if (d.scale > 0) {
        for (int k = 0; k < d.scale; ++k) out += k < size ? d.digits[static_cast<std::size_t>(k)] : '0';
        if (size > d.scale) {
            out += '.';
            out.append(d.digits, static_cast<std::size_t>(d.scale));
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.scale), '0');
        out += d.digits;
    }
    return out;
}

std::string General(const Number& n, int precision, char exponentChar) {
    // An integer with a precision goes through the digits instead: 1234 with G2 gives 1.2E+03.
    if (n.IsInteger() && precision <= 0) {
        // Integers in the general format are their plain digits.
        return n.kind == Number::Kind::Signed ? std::to_string(n.i) : std::to_string(n.u);
    }
    // Compared before the default is filled in below. For a float, G9 takes nine digits from the
    // binary value, while G7 and less start from seven. A precision of 0 counts as none given.
    bool roundTrip = precision > n.DefaultPrecision();
    if (precision <= 0) precision = n.DefaultPrecision();
    return GeneralText(n.ToDecimal(roundTrip), precision, exponentChar);
}

// ---- custom patterns ------------------------------------------------------------------------

// Splits at ';' outside quotes and escapes.
std::vector<std::string_view> SplitSections(std::string_view pattern) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\\') {
            // Steps over the escaped character, so an escaped ';' does not split.
            ++i;
        } else if (c == '\'' || c == '"') {
            std::size_t close = pattern.find(c, i + 1);
            // A quote that is not closed runs to the end of the pattern and ends the loop.
            i = close == std::string_view::npos ? pattern.size() : close;
        } else if (c == ';') {
            sections.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    // The views point into the caller's pattern. There is at least one section, and a ';' at the
    // end leaves an empty last one, which FormatCustom replaces by the first.
    sections.push_back(pattern.substr(std::min(start, pattern.size())));
    if (sections.size() > 3) sections.resize(3);  // the old runtime ignored further sections
    return sections;
}

// What a section asks for, gathered before any digit is written. For "#,##0.00" Analyze finds
// digitCount 6, decimalPos 4, firstZero 3, lastZero 6 and grouped set.
struct SectionLayout {
    int digitCount = 0;       // digit placeholders
    int decimalPos = -1;      // placeholders before the decimal point
    int firstZero = INT_MAX;  // index of the first '0' placeholder
    int lastZero = 0;         // placeholders up to and including the last '0'
    int scaleAdjust = 0;      // powers of ten from '%' and scaling commas
    bool grouped = false;
};

SectionLayout Analyze(std::string_view section) {
    SectionLayout s;
    int commaPos = -1;
    int commaCount = 0;
    for (std::size_t i = 0; i < section.size(); ++i) {
        char c = section[i];
        switch (c) {
            case '#':
                ++s.digitCount;
                break;
            case '0':
                if (s.firstZero == INT_MAX) s.firstZero = s.digitCount;
                ++s.digitCount;
                s.lastZero = s.digitCount;
                break;
            case '.':
                if (s.decimalPos < 0) s.decimalPos = s.digitCount;
                break;
            case ',':
                // Commas before the first placeholder or after the point have no effect.
                if (s.digitCount > 0 && s.decimalPos < 0) {
                    if (commaPos >= 0) {
                        if (commaPos == s.digitCount) {
                            ++commaCount;  // another comma in a row
                            break;
                        }
                        // Placeholders stand between this comma and the one before, so the earlier
                        // one groups; the new one may still turn out to scale.
                        s.grouped = true;
                    }
                    commaPos = s.digitCount;
                    commaCount = 1;
                }
                break;
            case '%':
                // Two powers of ten for each '%', so two of them multiply by 10000.
                s.scaleAdjust += 2;
                break;
            case '\'':
            case '"': {
                std::size_t close = section.find(c, i + 1);
                // Quoted text is skipped, so a '0' or '#' inside it is no placeholder.
                i = close == std::string_view::npos ? section.size() : close;
                break;
            }
            case '\\':
                ++i;
                break;
            default:
                break;
        }
    }
    // Without a point, the placeholders are all integer places.
    if (s.decimalPos < 0) s.decimalPos = s.digitCount;
    if (commaPos >= 0) {
        // Commas right before the point scale; any earlier comma groups.
        if (commaPos == s.decimalPos) {
            // Each comma divides by a thousand: "0,," prints 12345678 as 12.
            s.scaleAdjust -= commaCount * 3;
        } else {
            s.grouped = true;
        }
    }
    return s;
}

std::string FormatCustom(Decimal d, std::string_view pattern) {
    std::vector<std::string_view> sections = SplitSections(pattern);
    auto pick = [&](std::size_t wanted) {
        // An absent or empty section falls back to the first.
        return wanted < sections.size() && !sections[wanted].empty() ? wanted : std::size_t{0};
    };
    // The sections stand in the order positive, negative, zero.
    std::size_t section = pick(d.IsZero() ? 2 : d.negative ? 1 : 0);
    SectionLayout layout;
    // Runs a second time only when rounding leaves zero and the pattern has its own section for
    // that. With "0.00;(0.00);zero", -0.001 starts in the second section, rounds to nothing and
    // prints "zero". The layout must then be read again, as it belongs to the section.
    while (true) {
        layout = Analyze(sections[section]);
        if (!d.IsZero()) {
            d.scale += layout.scaleAdjust;
            // Keeps the integer digits plus as many decimals as there are placeholders after the
            // point. For 12.345 and "0.00" that is 2 + 3 - 1 = 4 digits, giving 1235 and so 12.35.
            RoundDigits(d, d.scale + layout.digitCount - layout.decimalPos);
            if (d.IsZero()) {
                std::size_t zeroSection = pick(2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            d.negative = false;
            d.scale = 0;
        }
        break;
    }

    const std::string_view format = sections[section];
    // Both bounds use the place values of digPos: 1 is units, 0 the first decimal, -1 the second.
    // For "000.0", firstZero is 3 and lastZero is -1, so zeros are forced from hundreds down to
    // the first decimal.
    const int firstZero = layout.firstZero < layout.decimalPos ? layout.decimalPos - layout.firstZero : 0;
    const int lastZero = layout.lastZero > layout.decimalPos ? layout.decimalPos - layout.lastZero : 0;
    int digPos = std::max(d.scale, layout.decimalPos);  // place value of the next digit (1 = units)
    int adjust = d.scale - layout.decimalPos;           // > 0: more integer digits than placeholders
    std::size_t next = 0;
    bool decimalWritten = false;

    std::string out;
    // A minus is added in the first section alone; the negative section brings its own signs, such
    // as parentheses.
    if (d.negative && section == 0) out += '-';
    auto separatorAfter = [&] {
        // Called before digPos moves on, so it counts the integer places still to come: after the
        // thousands digit, digPos is 4, three places remain and a comma follows.
        if (layout.grouped && digPos > 1 && (digPos - 1) % 3 == 0) out += ',';
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // For 1234 and "0-0" adjust is 2: the first placeholder writes 1 and 2 here and then its
        // own 3, and the result is 123-4. A point counts as well, so ".00" prints 12.5 as 12.50.
        if (adjust > 0 && (c == '#' || c == '0' || c == '.')) {
            // The integer digits that have no placeholder of their own come out at the first one.
            while (adjust > 0) {
                out += next < d.digits.size() ? d.digits[next++] : '0';
                separatorAfter();
                --digPos;
                --adjust;
            }
        }
        switch (c) {
            case '#':
            case '0': {
                char digit = 0;
                // This place lies left of the value's first digit. The position decides, not the
                // character: from the first '0' placeholder on a zero is written, before it
                // nothing, so 7 with "000" gives 007 and with "##0" gives 7.
                if (adjust < 0) {
                    ++adjust;
                    digit = digPos <= firstZero ? '0' : 0;
                } else if (next < d.digits.size()) {
                    digit = d.digits[next++];
                } else {
                    // The digits have run out, so zeros follow as far as the last '0' placeholder
                    // and nothing after it.
                    digit = digPos > lastZero ? '0' : 0;
                }
                if (digit != 0) {
                    out += digit;
                    separatorAfter();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point needs something behind it, either a forced zero or a digit left over:
                // "0.##" prints 5 as 5 and 5.5 as 5.5.
                if (lastZero < 0 || (layout.decimalPos < layout.digitCount && next < d.digits.size())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case '%':
                // Just the character; Analyze already counted the factor of 100.
                out += '%';
                break;
            case ',':
                break;
            case '\'':
            case '"': {
                std::size_t close = format.find(c, i + 1);
                std::size_t end = close == std::string_view::npos ? format.size() : close;
                out.append(format.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            case '\\':
                // A backslash at the very end writes nothing.
                if (i + 1 < format.size()) out += format[++i];
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

// ---- dispatch -------------------------------------------------------------------------------

struct StandardSpec {
    char letter;
    int precision;  // -1 when none was given
};

// Accepts a letter with up to two digits, so precision ends at 99. An empty result sends the text
// to FormatCustom: "F2" is standard, while "0.00" and "F123" are read as patterns.
std::optional<StandardSpec> ParseStandard(std::string_view spec) {
    if (spec.empty()) return StandardSpec{'G', -1};
    char letter = spec[0];
    bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (!isLetter || spec.size() > 3) return std::nullopt;
    int precision = -1;
    if (spec.size() > 1) {
        precision = 0;
        for (char c : spec.substr(1)) {
            if (c < '0' || c > '9') return std::nullopt;
            precision = precision * 10 + (c - '0');
        }
    }
    return StandardSpec{letter, precision};
}

std::string FormatValue(const Number& n, std::string_view spec) {
    // Comes first because NaN and the infinities have no digits; their text is the same under each
    // format.
    if (auto text = n.NonFinite()) return *text;
    std::optional<StandardSpec> standard = ParseStandard(spec);
    if (!standard) return FormatCustom(n.ToDecimal(), spec);

    const int precision = standard->precision;
    switch (standard->letter) {
        case 'G':
        case 'g':
            return General(n, precision, standard->letter == 'g' ? 'e' : 'E');
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            int decimals = precision < 0 ? 2 : precision;
            Decimal d = n.ToDecimal();
            // scale is the number of integer digits, so adding the decimals gives the digits to
            // keep. 1234.565 with F2 keeps 4 + 2 digits and becomes 1234.57, as the tie is judged
            // on decimal digits.
            RoundDigits(d, d.scale + decimals);
            return FixedText(d, decimals, standard->letter == 'N' || standard->letter == 'n');
        }
        case 'P':
        case 'p': {
            int decimals = precision < 0 ? 2 : precision;
            Decimal d = n.ToDecimal();
            // Multiplies by 100 by moving the point, which costs no precision: 0.125 with P0
            // becomes 12.5 and prints "13 %". Zero must keep scale 0.
            if (!d.IsZero()) d.scale += 2;
            RoundDigits(d, d.scale + decimals);
            return FixedText(d, decimals, true) + " %";
        }
        case 'D':
        case 'd':
            if (n.IsInteger()) {
                bool negative = n.kind == Number::Kind::Signed && n.i < 0;
                std::string digits = n.kind == Number::Kind::Signed
                                         ? std::to_string(negative ? 0 - static_cast<uint64_t>(n.i)
                                                                   : static_cast<uint64_t>(n.i))
                                         : std::to_string(n.u);
                // The precision is a minimum number of digits, with the sign not counted: -7 with
                // D3 gives -007.
                if (precision > static_cast<int>(digits.size())) {
                    digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
                }
                return negative ? "-" + digits : digits;
            }
            // A float or double is still printed, in the general format, after the error is
            // logged.
            Log::Error("FormatNumber: \"" + std::string(spec) + "\" needs an integer");
            return General(n, -1, 'E');
        default:
            Log::Error("FormatNumber: unsupported format \"" + std::string(spec) + "\"");
            return General(n, -1, 'E');
    }
}

// Bool, Text and Enum arguments do not get here, since FormatArgument answers them itself.
Number MakeNumber(const detail::FormatArg& arg) {
    Number n{Number::Kind::Signed};
    switch (arg.kind) {
        case detail::FormatArg::Kind::Unsigned:
            n.kind = Number::Kind::Unsigned;
            n.u = arg.u;
            break;
        case detail::FormatArg::Kind::Float:
            n.kind = Number::Kind::Float;
            n.f = arg.f;
            break;
        case detail::FormatArg::Kind::Double:
            n.kind = Number::Kind::Double;
            n.d = arg.d;
            break;
        default:
            n.i = arg.i;
            break;
    }
    return n;
}

std::string FormatArgument(const detail::FormatArg& arg, std::string_view spec) {
    using Kind = detail::FormatArg::Kind;
    // Bool and Text ignore the format. An enum prints its text unless the format is exactly "D" or
    // "d", which gives its number.
    switch (arg.kind) {
        case Kind::Bool:
            return arg.b ? "True" : "False";
        case Kind::Text:
            return std::string(arg.text);
        case Kind::Enum:
            if (spec == "D" || spec == "d") return std::to_string(arg.i);
            return std::string(arg.text);
        default:
            return FormatValue(MakeNumber(arg), spec);
    }
}

// ---- parsing --------------------------------------------------------------------------------

bool IsNumberSpace(char c) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed,
    // whatever the locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view TrimNumberSpace(std::string_view text) {
    while (!text.empty() && IsNumberSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsNumberSpace(text.back())) text.remove_suffix(1);
    return text;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    text = TrimNumberSpace(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // A digit must follow the sign directly, so "- 5" and "+-5" are refused.
    if (text.empty() || text[0] < '0' || text[0] > '9') return std::nullopt;
    uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    using U = std::make_unsigned_t<T>;
    // The negative side allows one more: for int32_t the limit is 2147483647, or 2147483648 after
    // a minus.
    const uint64_t limit = negative ? static_cast<uint64_t>(static_cast<U>(std::numeric_limits<T>::max())) + 1
                                    : static_cast<uint64_t>(std::numeric_limits<T>::max());
    if (magnitude > limit) return std::nullopt;
    // The negation is done in unsigned arithmetic, so the lowest value of T comes out without
    // signed overflow.
    return static_cast<T>(negative ? static_cast<U>(0 - magnitude) : static_cast<U>(magnitude));
}

}  // namespace

std::string FormatFloat(float value) {
    // The braces fill kind, i, u, f and d in that order. Seven digits hide the binary remainder,
    // so 0.1f prints as 0.1.
    return FormatValue({Number::Kind::Float, 0, 0, value, 0.0}, "G");
}
std::string FormatDouble(double value) {
    return FormatValue({Number::Kind::Double, 0, 0, 0.0f, value}, "G");
}

std::string FormatNumber(double value, std::string_view spec) {
    return FormatValue({Number::Kind::Double, 0, 0, 0.0f, value}, spec);
}
std::string FormatNumber(float value, std::string_view spec) {
    return FormatValue({Number::Kind::Float, 0, 0, value, 0.0}, spec);
}
std::string FormatNumber(int64_t value, std::string_view spec) {
    return FormatValue({Number::Kind::Signed, value, 0, 0.0f, 0.0}, spec);
}
std::string FormatNumber(uint64_t value, std::string_view spec) {
    return FormatValue({Number::Kind::Unsigned, 0, value, 0.0f, 0.0}, spec);
}

namespace detail {

std::string FormatComposite(std::string_view pattern, std::span<const FormatArg> args) {
    // On a malformed pattern the text built so far is dropped and the pattern itself is returned,
    // after an error is logged.
    auto fail = [&](std::string_view why) {
        Log::Error("Format: " + std::string(why) + " in \"" + std::string(pattern) + "\"");
        return std::string(pattern);
    };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string out;
    out.reserve(pattern.size() + 16);
    const std::size_t n = pattern.size();
    std::size_t i = 0;
    while (i < n) {
        char c = pattern[i];
        if (c == '}') {
            if (i + 1 < n && pattern[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return fail("unmatched '}'");
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // {index[,alignment][:format]}
        ++i;
        if (i >= n || !isDigit(pattern[i])) return fail("bad argument index");
        std::size_t index = 0;
        while (i < n && isDigit(pattern[i])) {
            index = index * 10 + static_cast<std::size_t>(pattern[i] - '0');
            // Stops long before the index could overflow; the width below has the same bound.
            if (index >= 1000000) return fail("bad argument index");
            ++i;
        }
        while (i < n && pattern[i] == ' ') ++i;
        int width = 0;
        bool leftAlign = false;
        if (i < n && pattern[i] == ',') {
            ++i;
            while (i < n && pattern[i] == ' ') ++i;
            if (i < n && pattern[i] == '-') {
                leftAlign = true;
                ++i;
            }
            if (i >= n || !isDigit(pattern[i])) return fail("bad alignment");
            while (i < n && isDigit(pattern[i])) {
                width = width * 10 + (pattern[i] - '0');
                if (width >= 1000000) return fail("bad alignment");
                ++i;
            }
            while (i < n && pattern[i] == ' ') ++i;
        }
        std::string spec;
        if (i < n && pattern[i] == ':') {
            ++i;
            // The format ends at the first single '}'. Pairs are taken from the left, so in
            // "{0:0}}}" the first two give a literal '}' and the third closes, leaving the format
            // "0}".
            while (true) {
                if (i >= n) return fail("unclosed '{'");
                char f = pattern[i];
                if (f == '}') {
                    if (i + 1 < n && pattern[i + 1] == '}') {
                        spec += '}';
                        i += 2;
                        continue;
                    }
                    break;
                }
                if (f == '{') {
                    if (i + 1 < n && pattern[i + 1] == '{') {
                        spec += '{';
                        i += 2;
                        continue;
                    }
                    return fail("'{' inside a format");
                }
                spec += f;
                ++i;
            }
        }
        if (i >= n || pattern[i] != '}') return fail("unclosed '{'");
        ++i;
        if (index >= args.size()) return fail("argument index " + std::to_string(index) + " out of range");

        // Without a ':' the format is empty, which means the general format for numbers.
        std::string text = FormatArgument(args[index], spec);
        // The width is measured in the units of Utf16Length, not in bytes as text.size() would.
        // Text longer than the width is not cut. For 42, "{0,5}" puts three spaces before it and
        // "{0,-5}" puts them after.
        std::size_t length = Utf16Length(text);
        std::size_t pad =
            static_cast<std::size_t>(width) > length ? static_cast<std::size_t>(width) - length : 0;
        if (!leftAlign) out.append(pad, ' ');
        out += text;
        if (leftAlign) out.append(pad, ' ');
    }
    return out;
}

}  // namespace detail

std::optional<int32_t> TryParseInt32(std::string_view text) {
    return ParseInteger<int32_t>(text);
}
std::optional<int64_t> TryParseInt64(std::string_view text) {
    return ParseInteger<int64_t>(text);
}

std::optional<double> TryParseDouble(std::string_view text) {
    text = TrimNumberSpace(text);
    // The same words that NonFinite writes, in exactly this spelling; "+Infinity" fails below for
    // want of a digit.
    if (text == "NaN") return std::nan("");
    if (text == "Infinity") return HUGE_VAL;
    if (text == "-Infinity") return -HUGE_VAL;

    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    // Check the grammar ourselves: digits [. digits] [e [sign] digits], at least one mantissa digit.
    std::size_t i = 0;
    // The check is needed because from_chars also accepts words such as "inf" and "nan". On the
    // way it notes where the first significant digit stands, which is used if the value is out of
    // range.
    std::size_t mantissaDigits = 0;
    bool seenSignificant = false;
    int integerDigits = 0;
    int zerosAfterPoint = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
        if (body[i] != '0') seenSignificant = true;
        // Leading zeros do not count, so 00123 has three integer digits.
        if (seenSignificant) ++integerDigits;
        ++i;
        ++mantissaDigits;
    }
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
            if (!seenSignificant) {
                if (body[i] != '0') {
                    seenSignificant = true;
                } else {
                    ++zerosAfterPoint;
                }
            }
            ++i;
            ++mantissaDigits;
        }
    }
    // Refuses "." and "e5", while "5." and ".5" pass.
    if (mantissaDigits == 0) return std::nullopt;
    long exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) {
            negativeExponent = body[i] == '-';
            ++i;
        }
        if (i >= body.size() || body[i] < '0' || body[i] > '9') return std::nullopt;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9') {
            // Further digits are read but no longer added, so the exponent stays below a million
            // and cannot overflow.
            if (exponent < 100000) exponent = exponent * 10 + (body[i] - '0');
            ++i;
        }
        if (negativeExponent) exponent = -exponent;
    }
    if (i != body.size()) return std::nullopt;

    // The sign is already taken off (from_chars accepts no '+').
    double value = 0.0;
    auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Out of range either way: decide by the rough decimal exponent of the first digit.
        long leadingMagnitude = integerDigits > 0 ? integerDigits : -zerosAfterPoint;
        // from_chars reports the same error for both ends of the range. 1e400 gives 400 + 1 and is
        // refused, while 1e-400 gives -400 + 1 and reads as zero.
        if (!seenSignificant || exponent + leadingMagnitude <= 0) {
            value = 0.0;  // too small: reads as zero
        } else {
            return std::nullopt;  // too large
        }
    } else if (error != std::errc() || end != body.data() + body.size()) {
        return std::nullopt;
    }
    // The sign goes on last, so "-0" and negative values too small to hold give negative zero.
    return negative ? -value : value;
}

std::optional<float> TryParseFloat(std::string_view text) {
    std::optional<double> value = TryParseDouble(text);
    if (!value) return std::nullopt;
    // NaN and the infinities were written out as words, so they pass and are not treated as
    // overflow.
    if (!std::isfinite(*value)) return static_cast<float>(*value);
    // Refused only when narrowing would give an infinity: values up to half a unit above the
    // largest float still round to it (its round-trip text 3.4028235E+38 is a little above).
    constexpr double kFloatOverflow = 340282356779733661637539395458142568448.0;  // 2^128 - 2^103
    double magnitude = std::fabs(*value);
    if (magnitude >= kFloatOverflow) return std::nullopt;
    // Answers the largest float directly, so the result does not depend on how the cast rounds.
    if (magnitude > static_cast<double>(FLT_MAX)) return std::copysign(FLT_MAX, static_cast<float>(*value));
    return static_cast<float>(*value);
}

std::optional<bool> TryParseBool(std::string_view text) {
    // Just the two words are accepted, in upper or lower case; "1" or "yes" gives an empty result.
    std::string_view trimmed = Trim(text);
    if (EqualsIgnoreCase(trimmed, "True")) return true;
    if (EqualsIgnoreCase(trimmed, "False")) return false;
    return std::nullopt;
}

}  // namespace engine
