/*
 * Fixes the exact text that numbers, composite patterns and parsed input turn into. Most tests are
 * tables whose rows pair an input with its expected result, run by a loop that adds the row to the
 * failure trace. They go from the general format through standard and custom number formats to
 * Format, which applies the same rules inside placeholders, and then to the TryParse functions,
 * which answer an empty optional on bad input. Where a format or pattern is rejected, a LogCapture
 * set up before the call counts the errors logged.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Enum.h"
#include "engine/core/Log.h"

namespace formattest {
// The composite test uses Ruby, which is 1, and the number 9, which is not in this list.
#define RESOURCE_TYPE_LIST(X) X(Gold, 0) X(Ruby) X(Item)
ASHROAD_ENUM(ResourceType, int, RESOURCE_TYPE_LIST)
}  // namespace formattest

namespace engine {
namespace {

using formattest::ResourceType;

TEST(FormatTest, GeneralFormatOfFloats) {
    struct Case {
        float value;
        const char* expected;
    };
    // Floats show at most seven significant digits without trailing zeros, so 0.1f + 0.2f gives
    // 0.3. Plain notation covers 0.0001 up to 1234567; 1e7 and 0.00001 switch to an exponent of at
    // least two digits. Negative zero prints without its sign.
    const Case cases[] = {
        {62.5f, "62.5"},
        {35.0f, "35"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {0.1f + 0.2f, "0.3"},
        {0.45f, "0.45"},
        {2.5f, "2.5"},
        {-0.5f, "-0.5"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {100.0f, "100"},
        {1234567.0f, "1234567"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {12345665.0f, "1.234567E+07"},  // an exact tie at the 8th digit rounds away from zero
        {1.2345675f, "1.234568"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1.5e-5f, "1.5E-05"},
        {FLT_MAX, "3.402823E+38"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatFloat(c.value), c.expected);
        // Format has to keep the argument a float. Widened to double, 1.0f / 3.0f would show 15
        // digits and print 0.333333343267441.
        EXPECT_EQ(Format("{0}", c.value), c.expected);
    }
}

TEST(FormatTest, GeneralFormatOfDoubles) {
    struct Case {
        double value;
        const char* expected;
    };
    // Doubles show at most 15 significant digits, which hides the error in 0.1 + 0.2. The switch
    // to an exponent moves up accordingly: 123456789012345 stays plain and 1e15 does not.
    // Exponents grow past two digits when needed, as in 1E-300.
    const Case cases[] = {
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {62.5, "62.5"},
        {2.675, "2.675"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.5, "-1.5"},
        {1e-300, "1E-300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatDouble(c.value), c.expected);
        EXPECT_EQ(Format("{0}", c.value), c.expected);
    }
}

TEST(FormatTest, StandardFormats) {
    struct Case {
        double value;
        const char* spec;
        const char* expected;
    };
    // A format is a letter and an optional precision; N, F and P treat the value after it is cut
    // to 15 digits. Rounding can carry into a new group, as 999.996 becomes 1,000.00. P multiplies
    // by 100 before rounding, so -0.0125 becomes -1.25 and then -1.3. G3 turns to an exponent
    // because 12345 has more than three integer digits, and the letter's case sets that of the E.
    const Case cases[] = {
        {1234.5, "N", "1,234.50"},
        {1234.5, "N0", "1,235"},
        {-1234.567, "N2", "-1,234.57"},
        {0.5, "N0", "1"},
        {999.996, "N2", "1,000.00"},
        {1234.5, "F", "1234.50"},
        {2.5, "F0", "3"},
        {-2.5, "F0", "-3"},
        {0.125, "F2", "0.13"},  // exact half: away from zero
        {2.675, "F2", "2.68"},  // 15 digits first (2.67500000000000), then the format's rounding
        {0.05, "F1", "0.1"},
        {-0.001, "F2", "0.00"},  // rounds to zero: no sign
        {1e20, "F1", "100000000000000000000.0"},
        {12345.678, "G", "12345.678"},
        {12345.678, "G3", "1.23E+04"},
        {12345.678, "g3", "1.23e+04"},
        {0.125, "P1", "12.5 %"},
        {0.5, "P0", "50 %"},
        {-0.0125, "P1", "-1.3 %"},
        {7.0, "", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.spec);
        EXPECT_EQ(FormatNumber(c.value, c.spec), c.expected);
    }
}

TEST(FormatTest, CustomPatterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    // A 0 always prints a digit, while # drops insignificant zeros, so 0 with "#" gives empty
    // text. A comma between digit places groups thousands; one at the end of the integer part
    // divides by 1000, turning 1234567 into 1235. Semicolons separate positive, negative and zero
    // sections, and the negative section supplies its own sign: -5 becomes (5). Quotes and
    // backslashes make literals. The value field is a double, so even whole numbers here take the
    // floating-point path.
    const Case cases[] = {
        {1234567, "#,0", "1,234,567"},
        {0, "#,0", "0"},
        {-1234, "#,0", "-1,234"},
        {999, "#,0", "999"},
        {1e20, "#,0", "100,000,000,000,000,000,000"},
        {1234.5, "#,##0", "1,235"},
        {0, "#", ""},
        {0.4, "#", ""},
        {5, "#", "5"},
        {2.25, "#.#", "2.3"},
        {0.5, "#.#", ".5"},
        {2, "#.#", "2"},
        {0.04, "#.#", ""},
        {0.05, "#.##", ".05"},
        {0.04, "0.#", "0"},
        {1.25, "0.#", "1.3"},
        {2, "0.0", "2.0"},
        {0.125, "0.00", "0.13"},
        {7, "00.00", "07.00"},
        {0.256, "0%", "26%"},
        {1234567, "0,", "1235"},
        {1234567, "#,##0,.0", "1,234.6"},
        {-5, "#;(#)", "(5)"},
        {5, "#;(#)", "5"},
        {0, "#;(#);zero", "zero"},
        {-0.001, "0.0;(0.0)", "0.0"},  // rounds to zero, so the first section prints it
        {7, "+0;-0", "+7"},
        {-7, "+0;-0", "-7"},
        {42, "'value: '0", "value: 42"},
        {42, "\"#\"0", "#42"},
        {5, "0\\#", "5#"},
        {3, "0 x", "3 x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << c.pattern);
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected);
    }
}

TEST(FormatTest, FloatsKeepSevenDigitsBeforeTheFormatRounds) {
    // 0.45f is really 0.449999988. Cut to seven digits it becomes 0.45, which rounds up to 0.5.
    EXPECT_EQ(FormatNumber(0.45f, "0.#"), "0.5");
    // As a double the same value keeps 15 digits, 0.449999988079071, and rounds down. Widening a
    // float before formatting therefore changes the result.
    EXPECT_EQ(FormatNumber(static_cast<double>(0.45f), "0.#"), "0.4");
    EXPECT_EQ(FormatNumber(2.25f, "#.#"), "2.3");
    EXPECT_EQ(FormatNumber(0.5f, "#.#"), ".5");
    EXPECT_EQ(Format("{0:0.0}", 0.45f), "0.5");
}

TEST(FormatTest, IntegersUseTheirExactDigits) {
    EXPECT_EQ(FormatNumber(1234567, "#,0"), "1,234,567");
    EXPECT_EQ(FormatNumber(int64_t{9007199254740993}, "#,0"), "9,007,199,254,740,993");  // not a double
    // Through a double this would print as 1.23456789012346E+17, as in the table for doubles
    // above.
    EXPECT_EQ(FormatNumber(int64_t{123456789012345678}, "G"), "123456789012345678");
    // The magnitude 9223372036854775808 is one more than int64_t can hold, so it needs an unsigned
    // type.
    EXPECT_EQ(FormatNumber(INT64_MIN, "N0"), "-9,223,372,036,854,775,808");
    EXPECT_EQ(FormatNumber(UINT64_MAX, "#,0"), "18,446,744,073,709,551,615");
    // The precision of D counts digits without the sign, so five digits follow the minus.
    EXPECT_EQ(FormatNumber(-42, "D5"), "-00042");
    EXPECT_EQ(FormatNumber(42u, "D"), "42");
    EXPECT_EQ(FormatNumber(5, "F2"), "5.00");
    EXPECT_EQ(FormatNumber(5, "P0"), "500 %");
    EXPECT_EQ(FormatNumber(12345, "G2"), "1.2E+04");
    // uint8_t is a character type to the language, but it has to be formatted as a number here.
    EXPECT_EQ(FormatNumber(static_cast<uint8_t>(200), "0"), "200");
}

TEST(FormatTest, UnsupportedFormatsLogAndFallBackToGeneral) {
    LogCapture log;
    // D accepts integers only, so a fractional value falls back to its general text. X is rejected
    // for an integer as well.
    EXPECT_EQ(FormatNumber(2.5, "D3"), "2.5");
    EXPECT_EQ(FormatNumber(255, "X"), "255");
    // One error for each of the two calls above.
    EXPECT_EQ(log.Count("FormatNumber", LogLevel::Error), 2);
}

TEST(FormatTest, CompositeFormatting) {
    struct Case {
        // Holds a finished string, so the Format calls run while the table is built and the loop
        // only compares.
        std::string actual;
        const char* expected;
    };
    // A typed null pointer selects the text handling for const char*, which a bare nullptr would
    // not; it prints as empty text.
    const char* noText = nullptr;
    // After the comma comes a minimum width: positive aligns right, negative aligns left, and
    // longer text is not cut. "{0,-5:F1}" first formats 2.25 as 2.3 and then adds two spaces.
    // Doubled braces stand for one literal brace, even without arguments. Enums print their name
    // unless D asks for the number, so Ruby also gives 1. Arguments that no placeholder uses are
    // ignored.
    const Case cases[] = {
        {Format("{0}", 62.5f), "62.5"},
        {Format("{0}", 35.0f), "35"},
        {Format("{0:#,0}", 1234567), "1,234,567"},
        {Format("{0:N0}", 1234567.4), "1,234,567"},
        {Format("+{0}%", 12.5f), "+12.5%"},
        {Format("{0} of {1}", 3, 10), "3 of 10"},
        {Format("{1}{0}{1}", "a", "b"), "bab"},
        {Format("[{0,5}]", 42), "[   42]"},
        {Format("[{0,-5:F1}]", 2.25), "[2.3  ]"},
        {Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]"},  // width counts UTF-16 units, not bytes
        {Format("[{0,2}]", "long"), "[long]"},
        {Format("{{{0}}}", 7), "{7}"},
        {Format("}}{{"), "}{"},
        {Format("{0} {1}", true, false), "True False"},
        {Format("{0}", std::string("text")), "text"},
        {Format("{0}", std::string_view("view")), "view"},
        {Format("{0}", 'c'), "c"},
        {Format("[{0}]", noText), "[]"},
        {Format("{0} {0:D}", ResourceType::Ruby), "Ruby 1"},
        {Format("{0}", static_cast<ResourceType>(9)), "9"},
        {Format("{0}", int64_t{-9000000000}), "-9000000000"},
        {Format("{0}", uint64_t{18000000000000000000u}), "18000000000000000000"},
        {Format("{0}", 1.0 / 3.0), "0.333333333333333"},
        {Format("no placeholders", 1), "no placeholders"},
        {Format("{0:0.0}{1:#}", 2, 0), "2.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(FormatTest, BadPatternsLogAndComeBackUnchanged) {
    // With a single argument, index 1 is already out of range; the others break the syntax.
    const char* patterns[] = {
        "{1}", "{0", "{0:N0", "}", "a } b", "{x}", "{}", "{0,}", "{0,-}", "{0:{}", "{-1}", "{0,5x}",
    };
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        // A new capture for each pattern keeps the count of 1 from including errors of earlier
        // rounds.
        LogCapture log;
        // The whole pattern comes back, including ordinary text around the fault, as in "a } b".
        EXPECT_EQ(Format(pattern, 5), pattern);
        EXPECT_EQ(log.Count("Format", LogLevel::Error), 1);
    }
    LogCapture log;
    // Placeholders are checked even when there is nothing to insert, so a forgotten argument is
    // logged.
    EXPECT_EQ(Format("{0}"), "{0}");  // no arguments at all
    EXPECT_EQ(log.Count("out of range"), 1);
}

TEST(FormatTest, ParseIntegers) {
    struct Case {
        const char* text;
        std::optional<int32_t> int32;
        std::optional<int64_t> int64;
    };
    // White space around the number is skipped, but not inside it. A value outside the type yields
    // nothing instead of wrapping: 2147483648 fails for 32 bits and succeeds for 64. In the last
    // row the literal is split because a hex escape takes in all hex digits that follow, and the 5
    // would join it.
    const Case cases[] = {
        {"42", 42, 42},
        {" +12 ", 12, 12},
        {"\t-7\r\n", -7, -7},
        {"007", 7, 7},
        {"2147483647", INT32_MAX, INT32_MAX},
        {"-2147483648", INT32_MIN, INT32_MIN},
        {"2147483648", std::nullopt, 2147483648},
        {"-2147483649", std::nullopt, -2147483649},
        {"3000000000", std::nullopt, 3000000000},
        {"9223372036854775807", std::nullopt, INT64_MAX},
        {"-9223372036854775808", std::nullopt, INT64_MIN},
        {"9223372036854775808", std::nullopt, std::nullopt},
        {"99999999999999999999999", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"  ", std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt},
        {"+-1", std::nullopt, std::nullopt},
        {"12a", std::nullopt, std::nullopt},
        {"1.0", std::nullopt, std::nullopt},
        {"1,000", std::nullopt, std::nullopt},
        {"1 2", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        {"\xC2\xA0"
         "5",
         std::nullopt, std::nullopt},  // no-break space is not number white space
    };
    for (const Case& c : cases) {
        // PrintToString quotes and escapes the text, so blanks and line breaks are visible in the
        // trace.
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(TryParseInt32(c.text), c.int32);
        EXPECT_EQ(TryParseInt64(c.text), c.int64);
    }
}

TEST(FormatTest, ParseFloatingPoint) {
    struct Case {
        const char* text;
        std::optional<float> asFloat;
        std::optional<double> asDouble;
    };
    // The two limits behave differently: too large fails, too small becomes zero. The cut for
    // floats lies halfway between FLT_MAX and the next step, near 3.40282357e38, so 3.40282356e38
    // still fits and 3.4028236e38 does not. Digits may be missing on one side of the point, but
    // not on both. Infinity is accepted by its full name only.
    const Case cases[] = {
        {"1.5", 1.5f, 1.5},
        {" -2.5e3 ", -2500.0f, -2500.0},
        {"+3", 3.0f, 3.0},
        {".5", 0.5f, 0.5},
        {"5.", 5.0f, 5.0},
        {"1E-3", 0.001f, 0.001},
        {"2e+2", 200.0f, 200.0},
        {"0.1", 0.1f, 0.1},
        {"3.4028235e38", FLT_MAX, 3.4028235e38},
        {"3.40282356e38", FLT_MAX, 3.40282356e38},  // still rounds to the largest float
        {"3.4028236e38", std::nullopt, 3.4028236e38},
        {"3.5e38", std::nullopt, 3.5e38},  // too large for a float
        {"1e309", std::nullopt, std::nullopt},
        {"1e-400", 0.0f, 0.0},  // too small: zero
        {"1e-50", 0.0f, 1e-50},
        {"", std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt},
        {"e5", std::nullopt, std::nullopt},
        {"1e", std::nullopt, std::nullopt},
        {"1e+", std::nullopt, std::nullopt},
        {"1,5", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {"1 000", std::nullopt, std::nullopt},
        {"0x1p3", std::nullopt, std::nullopt},
        {"inf", std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt},
        {"Infinity", std::numeric_limits<float>::infinity(), std::numeric_limits<double>::infinity()},
        {"-Infinity", -std::numeric_limits<float>::infinity(), -std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TryParseFloat(c.text), c.asFloat);
        EXPECT_EQ(TryParseDouble(c.text), c.asDouble);
    }
    // NaN is unequal to itself and so cannot be a table row. The ASSERT ends the test before an
    // empty optional would be dereferenced.
    ASSERT_TRUE(TryParseFloat("NaN").has_value());
    EXPECT_TRUE(std::isnan(*TryParseFloat("NaN")));
    // -0 compares equal to 0, so the sign bit has to be looked at directly.
    EXPECT_TRUE(std::signbit(*TryParseDouble("-0")));
    // Every float the general format prints reads back as the same text.
    for (float f : {62.5f, 0.1f, 1.0f / 3.0f, 1e7f, 1.5e-5f}) {
        // Texts are compared, not floats: 1.0f / 3.0f prints as 0.3333333, which reads back as a
        // neighbouring float that prints the same.
        EXPECT_EQ(FormatFloat(*TryParseFloat(FormatFloat(f))), FormatFloat(f));
    }
}

TEST(FormatTest, ParseBool) {
    struct Case {
        const char* text;
        std::optional<bool> expected;
    };
    // Case and surrounding blanks do not matter, but the word has to be complete, and numbers are
    // not taken as booleans.
    const Case cases[] = {
        {"True", true},     {"false", false},      {" TRUE ", true},
        {"fAlSe", false},   {"yes", std::nullopt}, {"1", std::nullopt},
        {"", std::nullopt}, {"Tru", std::nullopt}, {"True1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Comparing whole optionals keeps a parsed false apart from a failed parse. A plain truth
        // test on the result would only show that parsing succeeded.
        EXPECT_EQ(TryParseBool(c.text), c.expected);
    }
}

}  // namespace
}  // namespace engine
