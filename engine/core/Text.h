#pragma once
// Text helpers. Strings are UTF-8 std::string; these helpers work on code points. Where a rule
// counts characters the way the original platform did (name lengths, cutting, reversal), the
// helper counts UTF-16 code units instead and says so: that platform's strings were UTF-16, and
// its length and indexing counted units, so a character outside the Basic Multilingual Plane
// (most emoji) counts as two.
//
// Malformed UTF-8 never fails: each byte that does not start a valid sequence reads as U+FFFD.
// Case mapping is invariant (no culture) and one code point to one code point; it covers ASCII,
// Latin-1, Latin Extended-A, the Latin letters of Romanian and Vietnamese, Greek and Cyrillic.
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

constexpr char32_t kReplacementCharacter = U'\uFFFD';

// Reads the code point starting at `pos` and moves `pos` past it; a malformed or truncated
// sequence reads as U+FFFD and moves one byte. `pos` must be below text.size().
char32_t DecodeUtf8(std::string_view text, std::size_t& pos);
// Appends the UTF-8 form of a code point; surrogates and values above U+10FFFF become U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);
std::string EncodeUtf8(char32_t codePoint);

std::u32string CodePoints(std::string_view text);
std::string FromCodePoints(std::u32string_view codePoints);

std::u16string Utf8ToUtf16(std::string_view text);
// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// The length the original platform gave a string: its number of UTF-16 code units (an int,
// as that length was).
int Utf16Length(std::string_view text);
// The part from UTF-16 unit `start`, `length` units long, like the original platform's
// Substring. Bounds are clamped instead of failing (a start past the end gives ""); a surrogate
// pair cut in half leaves U+FFFD for the half that remains.
std::string Utf16Substring(std::string_view text, int start, int length = INT_MAX);
// Reverses the UTF-16 code units, exactly as reversing the original platform's character array
// did: a surrogate pair comes out as two lone halves, here U+FFFD each. Combining marks move
// with their units too.
std::string ReverseUtf16(std::string_view text);

// White space as the original platform's char test knew it: U+0009-U+000D, U+0020, U+0085,
// U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
bool IsWhiteSpace(char32_t codePoint);
// Decimal digits of any script (Unicode category Nd, Basic Multilingual Plane), e.g. '0'-'9',
// Arabic-Indic U+0660-U+0669 and U+06F0-U+06F9, Devanagari, Thai, full-width digits.
bool IsDigit(char32_t codePoint);
// Letters of the scripts the game's languages use: Latin (with extensions and Vietnamese),
// Greek, Cyrillic, Armenian, Hebrew, Arabic, Devanagari, Bengali, Thai, Georgian, Hangul,
// Hiragana, Katakana, CJK ideographs and full-width Latin. Combining marks are not letters.
bool IsLetter(char32_t codePoint);

std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);
// Trims every code point found in `characters` (itself UTF-8) from both ends.
std::string_view Trim(std::string_view text, std::string_view characters);

// Splits at every occurrence of `separator`, keeping empty parts ("a,,b" gives "a", "", "b").
// An empty separator gives the whole text as the only part.
std::vector<std::string> Split(std::string_view text, std::string_view separator);

template <class Range>
std::string Join(const Range& parts, std::string_view separator) {
    std::string out;
    bool first = true;
    for (const auto& part : parts) {
        if (!first) out += separator;
        first = false;
        out += std::string_view(part);
    }
    return out;
}

// Replaces every non-overlapping occurrence, left to right; an empty `from` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Ordinal (byte-wise) tests.
inline bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}
inline bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}
inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

char32_t ToLowerInvariant(char32_t codePoint);
char32_t ToUpperInvariant(char32_t codePoint);
std::string ToLowerInvariant(std::string_view text);
std::string ToUpperInvariant(std::string_view text);
// Equal after upper-casing every code point (the original's ordinal ignore-case comparison).
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine
