/*
 * Fixed tables of input and expected output pin down the text functions: conversion between UTF-8,
 * UTF-16 and code points, slicing, trimming, splitting, case mapping, character classes and
 * hashing. Text stays UTF-8 in std::string, while lengths, offsets and reversal count UTF-16
 * units, so an emoji counts as two. Malformed input is answered with U+FFFD, not with an error.
 * The tests share no state and can run in any order; inside the loops SCOPED_TRACE names the row
 * that failed.
 */
#include "engine/core/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Hash.h"

namespace engine {
namespace {

// Checks each row in both directions, so decoder and encoder have to agree. Only well-formed text
// belongs in this table: malformed bytes collapse into U+FFFD and could not be turned back into
// the input.
TEST(TextTest, Utf8CodePointsRoundTrip) {
    struct Case {
        std::string text;
        std::u32string codePoints;
    };
    // clang-format off
    const Case cases[] = {
        {"", U""},
        {"abc", U"abc"},
        {"\xC3\xA9", U"\u00E9"},             // é, two bytes
        {"\xE2\x82\xAC\xE6\x97\xA5", U"\u20AC\u65E5"},  // € 日, three bytes each
        {"a\xF0\x9F\x98\x80z", U"a\U0001F600z"},         // emoji, four bytes
        {"\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CodePoints(c.text), c.codePoints);
        EXPECT_EQ(FromCodePoints(c.codePoints), c.text);
    }
    EXPECT_EQ(EncodeUtf8(U'\u00E9'), "\xC3\xA9");
    EXPECT_EQ(EncodeUtf8(0xD800), "\xEF\xBF\xBD");  // a surrogate is not a character
    // One past the last code point, U+10FFFF. A value out of range still yields three valid bytes,
    // the UTF-8 form of U+FFFD, so the caller's string stays well formed.
    EXPECT_EQ(EncodeUtf8(0x110000), "\xEF\xBF\xBD");
}

// A bad sequence costs one U+FFFD per byte, not one per sequence: decoding resumes at the very
// next byte. So E2 82 gives two replacements, and in C3 61 the 'a' after the broken lead byte
// survives. Literals are split where a hex digit follows an escape, because "\xFFb" would be read
// as a single escape.
TEST(TextTest, MalformedUtf8ReadsAsReplacementCharacters) {
    struct Case {
        std::string text;
        std::u32string codePoints;
    };
    // clang-format off
    const Case cases[] = {
        {"a\xFF" "b", U"a\uFFFDb"},
        {"\x80", U"\uFFFD"},                    // lone continuation byte
        {"\xC3", U"\uFFFD"},                    // truncated at the end
        {"\xE2\x82", U"\uFFFD\uFFFD"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},          // overlong '/'
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xC3" "a", U"\uFFFDa"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // PrintToString escapes the raw bytes, which would be unreadable in the failure message
        // otherwise.
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(CodePoints(c.text), c.codePoints);
    }
}

TEST(TextTest, Utf16ConversionAndLength) {
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, added to 0xD800 give 0xD83D, and
    // its lower ten bits, 0x200, added to 0xDC00 give 0xDE00.
    EXPECT_EQ(Utf8ToUtf16("a\xF0\x9F\x98\x80\xC3\xA9"), (std::u16string{u'a', 0xD83D, 0xDE00, 0x00E9}));
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', 0xD83D, 0xDE00, 0x00E9}), "a\xF0\x9F\x98\x80\xC3\xA9");
    // Lone or reversed halves of a pair are not characters.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDE00, 0xD83D, u'x'}), "\xEF\xBF\xBD\xEF\xBF\xBDx");

    struct Case {
        std::string text;
        int units;
    };
    // clang-format off
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC4\x8C" "e\xC5\xA1tina", 7},            // Čeština: one unit per letter
        {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", 3},  // 日本語
        {"\xF0\x9F\x98\x80", 2},                      // one emoji, two units
        {"ab\xF0\x9F\x98\x80", 4},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Neither bytes nor characters are counted: the four-byte emoji is 2, while a three-byte
        // Japanese letter is 1.
        EXPECT_EQ(Utf16Length(c.text), c.units);
    }
}

// Start and length are clamped separately. A negative start becomes 0 without shortening the
// length, so (-2, 2) on "abc" gives "ab" and not an empty string. A start at or past the end, or a
// negative length, gives an empty string, and a length that is too long stops at the end.
TEST(TextTest, Utf16SubstringCountsUnitsAndClamps) {
    struct Case {
        std::string text;
        int start;
        int length;
        std::string expected;
    };
    // Kept apart from the letters around it: a 'b' directly after \x80 would be taken as part of
    // the hex escape.
    const std::string emoji = "\xF0\x9F\x98\x80";
    // clang-format off
    const Case cases[] = {
        {"LongPlayerName", 0, 10, "LongPlayer"},
        {"\xC3\x89" "cole", 1, 3, "col"},
        {"a" + emoji + "b", 1, 2, emoji},
        {"a" + emoji + "b", 0, 2, "a\xEF\xBF\xBD"},  // cuts the pair in half
        {"abc", 1, 100, "bc"},
        {"abc", 3, 1, ""},
        {"abc", 7, 1, ""},
        {"abc", -2, 2, "ab"},  // a start before the text is taken as 0
        {"abc", 1, -1, ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf16Substring(c.text, c.start, c.length), c.expected);
    }
    // Without a length the substring runs to the end of the text.
    EXPECT_EQ(Utf16Substring("abc", 1), "bc");
}

TEST(TextTest, ReverseWorksOnUtf16Units) {
    EXPECT_EQ(ReverseUtf16(""), "");
    EXPECT_EQ(ReverseUtf16("abc"), "cba");
    // Bytes within a letter keep their order; only the letters change places. Reversing bytes
    // would leave malformed UTF-8.
    EXPECT_EQ(ReverseUtf16("\xD8\xB9\xD8\xB1\xD8\xA8"), "\xD8\xA8\xD8\xB1\xD8\xB9");  // عرب -> برع
    // The original reversed units, so a surrogate pair falls apart.
    EXPECT_EQ(ReverseUtf16("a\xF0\x9F\x98\x80"), "\uFFFD\uFFFDa");
}

TEST(TextTest, TrimUsesTheWhiteSpaceSetOfTheOriginal) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // clang-format off
    const Case cases[] = {
        {"  abc  ", "abc"},
        {"\t\r\n\v\fabc\n", "abc"},
        {"\xC2\xA0" "abc" "\xE3\x80\x80", "abc"},  // no-break and ideographic spaces
        {"\xE2\x80\x8B" "abc", "\xE2\x80\x8B" "abc"},  // zero-width space is not white space
        {"a b", "a b"},
        {"   ", ""},
        {"", ""},
        {"\xC3\xA9 ", "\xC3\xA9"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The quotes and escapes of PrintToString make leading, trailing and no-break spaces
        // visible in a failure.
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(Trim(c.text), c.expected);
    }
    EXPECT_EQ(TrimStart("  a  "), "a  ");
    EXPECT_EQ(TrimEnd("  a  "), "  a");
    // The second argument is a set of characters to strip, not a prefix or suffix. In the next
    // check '!' and then '»' go from the end and '«' from the start, although the set lists them
    // in another order.
    EXPECT_EQ(Trim("\"x,y\"", "\""), "x,y");
    EXPECT_EQ(Trim("«abc»!", "!«»"), "abc");
    EXPECT_EQ(Trim("éaé", "é"), "a");
}

// Split keeps empty parts, also between neighbouring separators and after a trailing one, and even
// empty text gives one empty part. That is what lets Join rebuild the text: "a,,b," becomes a, "",
// b, "" and joins back to the same string. An empty separator leaves the text whole.
TEST(TextTest, SplitJoinReplace) {
    struct SplitCase {
        std::string text;
        std::string separator;
        std::vector<std::string> parts;
    };
    // clang-format off
    const SplitCase splits[] = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,,b,", ",", {"a", "", "b", ""}},
        {"", ";", {""}},
        {"abc", ";", {"abc"}},
        {"a::b", "::", {"a", "b"}},
        {"abc", "", {"abc"}},
    };
    // clang-format on
    for (const SplitCase& c : splits) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Split(c.text, c.separator), c.parts);
        EXPECT_EQ(Join(c.parts, c.separator.empty() ? "" : c.separator), c.text);
    }
    // Join takes string views as well, and a list with no parts gives the same empty string as a
    // list with one empty part.
    EXPECT_EQ(Join(std::vector<std::string_view>{}, ","), "");

    EXPECT_EQ(ReplaceAll("a.b.c", ".", "::"), "a::b::c");
    // Matches are taken from the left and do not overlap: the first two letters become 'b' and the
    // third is left over. Matching from the right would give "ab".
    EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
    // An empty search text matches nothing, so no replacement is inserted between the letters.
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("abc", "abc", ""), "");

    EXPECT_TRUE(StartsWith("Skill_Heal", "Skill_"));
    EXPECT_FALSE(StartsWith("Sk", "Skill"));
    EXPECT_TRUE(EndsWith("icon.png", ".png"));
    EXPECT_TRUE(Contains("<color=red>", "red"));
    EXPECT_FALSE(Contains("abc", "abd"));
}

// Each pair has to map both ways and compare equal without regard to case, so only letters with a
// one-to-one partner fit in the table. Letters that map one way or not at all are checked after
// the loop.
TEST(TextTest, InvariantCaseMapping) {
    struct Case {
        std::string lower;
        std::string upper;
    };
    // clang-format off
    const Case pairs[] = {
        {"shop", "SHOP"},
        {"\xC4\x8D" "e\xC5\xA1tina", "\xC4\x8C" "E\xC5\xA0TINA"},                  // čeština
        {"fran\xC3\xA7" "ais", "FRAN\xC3\x87" "AIS"},                               // français
        {"rom\xC3\xA2n\xC4\x83", "ROM\xC3\x82N\xC4\x82"},                           // română
        {"\xC8\x99\xC8\x9B", "\xC8\x98\xC8\x9A"},                                   // ș ț
        {"ti\xE1\xBA\xBFng vi\xE1\xBB\x87t", "TI\xE1\xBA\xBENG VI\xE1\xBB\x86T"},  // tiếng việt
        {"\xCE\xB5\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC",
         "\xCE\x95\xCE\x9B\xCE\x9B\xCE\x97\xCE\x9D\xCE\x99\xCE\x9A\xCE\x86"},  // ελληνικά
        {"\xD1\x83\xD0\xBA\xD1\x80\xD0\xB0\xD1\x97\xD0\xBD\xD1\x81\xD1\x8C\xD0\xBA\xD0\xB0",
         "\xD0\xA3\xD0\x9A\xD0\xA0\xD0\x90\xD0\x87\xD0\x9D\xD0\xA1\xD0\xAC\xD0\x9A\xD0\x90"},  // українська
        {"\xD2\x91", "\xD2\x90"},  // ґ
        {"\xC3\xBF", "\xC5\xB8"},  // ÿ Ÿ
    };
    // clang-format on
    for (const Case& c : pairs) {
        SCOPED_TRACE(c.lower);
        EXPECT_EQ(ToUpperInvariant(c.lower), c.upper);
        EXPECT_EQ(ToLowerInvariant(c.upper), c.lower);
        EXPECT_TRUE(EqualsIgnoreCase(c.lower, c.upper));
    }
    // One-way and unmapped letters.
    EXPECT_EQ(ToUpperInvariant("\xCF\x82"), "\xCE\xA3");  // final sigma
    EXPECT_EQ(ToUpperInvariant("straße"), "STRAßE");      // ß has no one-letter capital
    // The signs U+00F7 and U+00D7 lie 0x20 apart in the midst of the Latin-1 letters, the same
    // distance as é and É. A plain shift over the whole range would turn one into the other.
    EXPECT_EQ(ToUpperInvariant("\xC3\xB7\xC3\x97 1!"), "\xC3\xB7\xC3\x97 1!");  // ÷ × are not letters
    EXPECT_EQ(ToUpperInvariant("\xE6\x97\xA5"), "\xE6\x97\xA5");

    EXPECT_FALSE(EqualsIgnoreCase("shop", "shops"));
    // Comparison goes letter by letter. The one ß is not expanded to SS, so the two words do not
    // match.
    EXPECT_FALSE(EqualsIgnoreCase("straße", "STRASSE"));
    EXPECT_TRUE(EqualsIgnoreCase("", ""));
}

// A row expects at most one class to hold. Symbols, combining marks and the zero-width space
// belong to none of the three.
TEST(TextTest, CharacterClasses) {
    struct Case {
        char32_t c;
        bool digit, letter, space;
    };
    // clang-format off
    const Case cases[] = {
        {U'7', true, false, false},
        {U'\u0663', true, false, false},   // Arabic-Indic three
        {U'\u06F5', true, false, false},   // extended Arabic-Indic five
        {U'\u0967', true, false, false},   // Devanagari one
        {U'\u0E52', true, false, false},   // Thai two
        {U'\uFF19', true, false, false},   // full-width nine
        {U'\u00B2', false, false, false},  // superscript two is no decimal digit
        {U'a', false, true, false},
        {U'\u00C9', false, true, false},
        {U'\u03A9', false, true, false},
        {U'\u0416', false, true, false},
        {U'\u0628', false, true, false},   // Arabic beh
        {U'\u0915', false, true, false},   // Devanagari ka
        {U'\u093F', false, false, false},  // Devanagari vowel sign: combining
        {U'\u0E01', false, true, false},
        {U'\u0E34', false, false, false},  // Thai vowel mark: combining
        {U'\u3042', false, true, false},
        {U'\u65E5', false, true, false},
        {U'\uD55C', false, true, false},   // Hangul syllable
        {U'\U00020000', false, true, false},
        {U'_', false, false, false},
        {U'\u00D7', false, false, false},
        {U'\U0001F600', false, false, false},
        {U' ', false, false, true},
        {U'\u00A0', false, false, true},
        {U'\u2009', false, false, true},
        {U'\u3000', false, false, true},
        {U'\u200B', false, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The cast prints the code point as a hex number, which also identifies characters that
        // have no visible shape.
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<uint32_t>(c.c));
        // All three predicates run on every row, so a character that wrongly falls into a second
        // class is caught too.
        EXPECT_EQ(IsDigit(c.c), c.digit);
        EXPECT_EQ(IsLetter(c.c), c.letter);
        EXPECT_EQ(IsWhiteSpace(c.c), c.space);
    }
}

TEST(TextTest, StableHashIsFnv1aOverUtf8) {
    // Holds at compile time, so the function has to stay constexpr. Empty text returns the
    // starting value, as no byte is mixed in.
    static_assert(StableHashU32("") == 2166136261u);
    EXPECT_EQ(StableHashU32("a"), 0xE40C292Cu);
    EXPECT_EQ(StableHashU32("foobar"), 0xBF9CF968u);
    // The same 32 bits as 0xE40C292C above, read as signed: 3826002220 - 4294967296 = -468965076.
    EXPECT_EQ(StableHash("a"), -468965076);
    // Bytes, not characters: é is C3 A9.
    EXPECT_EQ(StableHashU32("\xC3\xA9"), ((2166136261u ^ 0xC3u) * 16777619u ^ 0xA9u) * 16777619u);
}

}  // namespace
}  // namespace engine
