/*
 * Converts text between UTF-8, UTF-16 and code points, and trims, splits, replaces and changes
 * case in UTF-8 strings. DecodeUtf8 and AppendUtf8 are the base: loops that need characters decode
 * one code point at a time from a byte position, and those that produce UTF-8 append the result.
 * Malformed input raises no error but decodes to replacement characters. Character classes and
 * case changes come from constants here, so the locale has no influence and no state is kept
 * between calls. Split and ReplaceAll search plain bytes instead.
 */
#include "engine/core/Text.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

// Both ends are inclusive; a single code point has first equal to last.
struct CodeRange {
    char32_t first;
    char32_t last;
};

// Needs ranges in ascending order without overlap. Among the digits, U+0035 lands on 0x0030 to
// 0x0039 and is inside; U+0100 lands on 0x0660 to 0x0669, which starts above it, so the answer is
// false.
template <std::size_t N>
bool InRanges(const CodeRange (&ranges)[N], char32_t c) {
    // Ranges are sorted: find the first that ends at or after c.
    auto it = std::lower_bound(std::begin(ranges), std::end(ranges), c,
                               [](const CodeRange& r, char32_t v) { return r.last < v; });
    return it != std::end(ranges) && it->first <= c;
}

// clang-format off
constexpr CodeRange kDigitRanges[] = {
    {0x0030, 0x0039}, {0x0660, 0x0669}, {0x06F0, 0x06F9}, {0x07C0, 0x07C9}, {0x0966, 0x096F},
    {0x09E6, 0x09EF}, {0x0A66, 0x0A6F}, {0x0AE6, 0x0AEF}, {0x0B66, 0x0B6F}, {0x0BE6, 0x0BEF},
    {0x0C66, 0x0C6F}, {0x0CE6, 0x0CEF}, {0x0D66, 0x0D6F}, {0x0DE6, 0x0DEF}, {0x0E50, 0x0E59},
    {0x0ED0, 0x0ED9}, {0x0F20, 0x0F29}, {0x1040, 0x1049}, {0x1090, 0x1099}, {0x17E0, 0x17E9},
    {0x1810, 0x1819}, {0x1946, 0x194F}, {0x19D0, 0x19D9}, {0x1A80, 0x1A89}, {0x1A90, 0x1A99},
    {0x1B50, 0x1B59}, {0x1BB0, 0x1BB9}, {0x1C40, 0x1C49}, {0x1C50, 0x1C59}, {0xA620, 0xA629},
    {0xA8D0, 0xA8D9}, {0xA900, 0xA909}, {0xA9D0, 0xA9D9}, {0xA9F0, 0xA9F9}, {0xAA50, 0xAA59},
    {0xABF0, 0xABF9}, {0xFF10, 0xFF19},
};

// Keep the table ascending across the groups: InRanges does a binary search, so a range added out
// of place can hide itself or its neighbours.
constexpr CodeRange kLetterRanges[] = {
    // Latin, Latin-1, Latin Extended-A/B, IPA, modifier letters
    {0x0041, 0x005A}, {0x0061, 0x007A}, {0x00AA, 0x00AA}, {0x00B5, 0x00B5}, {0x00BA, 0x00BA},
    {0x00C0, 0x00D6}, {0x00D8, 0x00F6}, {0x00F8, 0x02C1}, {0x02C6, 0x02D1}, {0x02E0, 0x02E4},
    {0x02EC, 0x02EC}, {0x02EE, 0x02EE},
    // Greek and Coptic, Cyrillic
    {0x0370, 0x0374}, {0x0376, 0x0377}, {0x037A, 0x037D}, {0x037F, 0x037F}, {0x0386, 0x0386},
    {0x0388, 0x038A}, {0x038C, 0x038C}, {0x038E, 0x03A1}, {0x03A3, 0x03F5}, {0x03F7, 0x0481},
    {0x048A, 0x052F},
    // Armenian, Hebrew, Arabic
    {0x0531, 0x0556}, {0x0559, 0x0559}, {0x0560, 0x0588}, {0x05D0, 0x05EA}, {0x05EF, 0x05F2},
    {0x0620, 0x064A}, {0x066E, 0x066F}, {0x0671, 0x06D3}, {0x06D5, 0x06D5}, {0x06E5, 0x06E6},
    {0x06EE, 0x06EF}, {0x06FA, 0x06FC}, {0x06FF, 0x06FF},
    // Devanagari, Bengali
    {0x0904, 0x0939}, {0x093D, 0x093D}, {0x0950, 0x0950}, {0x0958, 0x0961}, {0x0971, 0x0980},
    {0x0985, 0x098C}, {0x098F, 0x0990}, {0x0993, 0x09A8}, {0x09AA, 0x09B0}, {0x09B2, 0x09B2},
    {0x09B6, 0x09B9}, {0x09BD, 0x09BD}, {0x09CE, 0x09CE}, {0x09DC, 0x09DD}, {0x09DF, 0x09E1},
    {0x09F0, 0x09F1},
    // Thai (vowel signs and tone marks are combining, not letters)
    {0x0E01, 0x0E30}, {0x0E32, 0x0E33}, {0x0E40, 0x0E46},
    // Georgian, Hangul Jamo
    {0x10A0, 0x10C5}, {0x10D0, 0x10FA}, {0x10FC, 0x10FF}, {0x1100, 0x11FF},
    // Latin Extended Additional (Vietnamese), Greek Extended
    {0x1E00, 0x1F15}, {0x1F18, 0x1F1D}, {0x1F20, 0x1F45}, {0x1F48, 0x1F4D}, {0x1F50, 0x1F57},
    {0x1F59, 0x1F59}, {0x1F5B, 0x1F5B}, {0x1F5D, 0x1F5D}, {0x1F5F, 0x1F7D}, {0x1F80, 0x1FB4},
    {0x1FB6, 0x1FBC}, {0x1FBE, 0x1FBE}, {0x1FC2, 0x1FC4}, {0x1FC6, 0x1FCC}, {0x1FD0, 0x1FD3},
    {0x1FD6, 0x1FDB}, {0x1FE0, 0x1FEC}, {0x1FF2, 0x1FF4}, {0x1FF6, 0x1FFC},
    // Ideographic iteration marks, Hiragana, Katakana, Hangul compatibility Jamo
    {0x3005, 0x3006}, {0x3041, 0x3096}, {0x309D, 0x309F}, {0x30A1, 0x30FA}, {0x30FC, 0x30FF},
    {0x3131, 0x318E},
    // CJK ideographs, Hangul syllables, compatibility ideographs
    {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}, {0xF900, 0xFA6D},
    // Full-width Latin, half-width Katakana and Hangul
    {0xFF21, 0xFF3A}, {0xFF41, 0xFF5A}, {0xFF66, 0xFFBE},
    // CJK extensions beyond the Basic Multilingual Plane
    {0x20000, 0x2A6DF}, {0x2A700, 0x2EBE0}, {0x2F800, 0x2FA1D}, {0x30000, 0x3134A},
};

// Pairs laid out as upper, lower, upper, lower... starting at `first` (an upper case letter).
bool PairedUpper(char32_t c, char32_t first, char32_t last) {
    // Parity counts from first, not from zero, because some blocks start on an odd code point: in
    // 0x0139 to 0x0148, U+0139 is upper case and U+013A is its lower case.
    return c >= first && c <= last && ((c - first) % 2 == 0);
}
bool PairedLower(char32_t c, char32_t first, char32_t last) {
    return c >= first && c <= last && ((c - first) % 2 == 1);
}

// (first upper, last lower) of the alternating blocks.
constexpr CodeRange kPairBlocks[] = {
    {0x0100, 0x012F}, {0x0132, 0x0137}, {0x0139, 0x0148}, {0x014A, 0x0177}, {0x0179, 0x017E},
    {0x01A0, 0x01A1}, {0x01AF, 0x01B0}, {0x0218, 0x021B}, {0x0460, 0x0481}, {0x048A, 0x04BF},
    {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};

// Code points whose other case is a fixed distance away: [first, last] are upper case, their
// lower case is at + delta.
struct ShiftBlock {
    char32_t first;
    char32_t last;
    char32_t delta;
};
// The gaps matter. U+00D7 is the multiplication sign and must not shift, and U+03A2 is skipped
// because its shifted place, U+03C2, is the final sigma, which ToUpperInvariant handles by itself.
constexpr ShiftBlock kShiftBlocks[] = {
    {0x0041, 0x005A, 0x20}, {0x00C0, 0x00D6, 0x20}, {0x00D8, 0x00DE, 0x20}, {0x0386, 0x0386, 0x26},
    {0x0388, 0x038A, 0x25}, {0x038C, 0x038C, 0x40}, {0x038E, 0x038F, 0x3F}, {0x0391, 0x03A1, 0x20},
    {0x03A3, 0x03AB, 0x20}, {0x0400, 0x040F, 0x50}, {0x0410, 0x042F, 0x20},
};
// clang-format on

}  // namespace

// Reads the code point at pos and moves pos past it. The caller must ensure pos is below
// text.size(). Each failure moves pos by one byte and returns the replacement character, so loops
// always advance and decoding resumes at the very next byte. For example, E2 82 AC starts with 2,
// becomes 0x82, then 0x20AC, and pos moves by 3.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra;
    char32_t cp;
    // Smallest value that needs this sequence length; anything lower is an overlong form and is
    // refused below.
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return kReplacementCharacter;
    }
    // The last byte needed is at pos + extra, so that index must lie inside the text before the
    // loop reads it.
    if (pos + extra >= text.size()) {  // truncated at the end of the text
        ++pos;
        return kReplacementCharacter;
    }
    for (int i = 1; i <= extra; ++i) {
        unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // C0 80 would give 0, below the minimum of 0x80. Surrogates and values above 0x10FFFF aren't
    // valid code points in UTF-8 either.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacementCharacter;
    }
    pos += extra + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so the output is well-formed UTF-8 for every input
    // value.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Six bits go into each continuation byte and the rest into the lead: 0x20AC gives E2, 82,
        // AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string EncodeUtf8(char32_t codePoint) {
    std::string out;
    AppendUtf8(out, codePoint);
    return out;
}

std::u32string CodePoints(std::string_view text) {
    std::u32string out;
    // Each code point uses at least one byte, so the byte count is enough room and the string
    // doesn't grow again.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) out += DecodeUtf8(text, pos);
    return out;
}

std::string FromCodePoints(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) AppendUtf8(out, cp);
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = DecodeUtf8(text, pos);
        if (cp >= 0x10000) {
            // Beyond 0xFFFF a code point takes two units. U+1F600 leaves 0xF600, whose upper bits
            // 0x3D give D83D and lower ten bits 0x200 give DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        // The bounds test comes before the look at the next unit, so a high surrogate at the end
        // of the text counts as a lone one.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            char32_t cp = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            AppendUtf8(out, cp);
            // Skips the low surrogate just used; the loop's own step skips the high one.
            ++i;
        } else {
            AppendUtf8(out, unit);  // a lone surrogate turns into U+FFFD there
        }
    }
    return out;
}

// Gives the length Utf8ToUtf16 would produce, without building the string.
int Utf16Length(std::string_view text) {
    int units = 0;
    for (std::size_t pos = 0; pos < text.size();) units += DecodeUtf8(text, pos) >= 0x10000 ? 2 : 1;
    return units;
}

// Start and length count UTF-16 units, not bytes or code points. A cut through a surrogate pair
// leaves a lone half, which comes back as U+FFFD.
std::string Utf16Substring(std::string_view text, int start, int length) {
    std::u16string units = Utf8ToUtf16(text);
    // A negative start becomes 0 and the length isn't shortened for it: start -2 with length 3
    // gives the first three units. A length past the end is cut by substr.
    std::size_t first = static_cast<std::size_t>(std::max(start, 0));
    if (first >= units.size() || length <= 0) return {};
    return Utf16ToUtf8(std::u16string_view(units).substr(first, static_cast<std::size_t>(length)));
}

// Reverses units rather than code points, so combining marks end up before the letter they
// followed.
std::string ReverseUtf16(std::string_view text) {
    std::u16string units = Utf8ToUtf16(text);
    std::reverse(units.begin(), units.end());
    return Utf16ToUtf8(units);
}

// Covers the no-break space U+00A0 but not the zero width space U+200B, which trimming therefore
// keeps.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// True for decimal digits of many scripts, such as U+0663, so a caller can't get the value by
// subtracting '0'.
bool IsDigit(char32_t c) {
    return InRanges(kDigitRanges, c);
}
bool IsLetter(char32_t c) {
    return InRanges(kLetterRanges, c);
}

namespace {

// Start of the code point that ends at `end` (exclusive), stepping back over continuation bytes.
std::size_t PreviousCodePointStart(std::string_view text, std::size_t end) {
    // Needs end above 0; the loop in TrimEndIf ensures that.
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    // Only accept the longer sequence when it decodes to exactly these bytes.
    std::size_t probe = start;
    // Only the new position counts here. With 'a' followed by E3 80 80, the step back stops at 1
    // and decoding ends at 4, so 1 is the start. With 'a' followed by a stray 80, decoding from 0
    // ends at 1 instead of 2, so the stray byte is taken alone.
    DecodeUtf8(text, probe);
    return probe == end ? start : end - 1;
}

// Walks back one code point at a time while pred holds. The result is a view into the caller's
// text and is valid only as long as that text.
template <class Pred>
std::string_view TrimEndIf(std::string_view text, Pred pred) {
    std::size_t end = text.size();
    while (end > 0) {
        std::size_t start = PreviousCodePointStart(text, end);
        std::size_t probe = start;
        if (!pred(DecodeUtf8(text, probe))) break;
        end = start;
    }
    return text.substr(0, end);
}

template <class Pred>
std::string_view TrimStartIf(std::string_view text, Pred pred) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t next = pos;
        // Decoding moves next, not pos, so the first code point that fails pred stays in the
        // result.
        if (!pred(DecodeUtf8(text, next))) break;
        pos = next;
    }
    return text.substr(pos);
}

}  // namespace

std::string_view TrimStart(std::string_view text) {
    return TrimStartIf(text, IsWhiteSpace);
}
std::string_view TrimEnd(std::string_view text) {
    return TrimEndIf(text, IsWhiteSpace);
}
std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    // Compared as whole code points: a byte-wise match could cut a character that merely shares a
    // byte with one in the set. An empty set trims nothing.
    std::u32string set = CodePoints(characters);
    auto inSet = [&](char32_t c) { return set.find(c) != std::u32string::npos; };
    return TrimEndIf(TrimStartIf(text, inSet), inSet);
}

// Keeps empty parts, so there is always one part more than separators found: "a,,b" gives "a", ""
// and "b", and an empty text gives one empty part.
std::vector<std::string> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    // An empty separator would be found at start every time without moving on, and the loop would
    // never end.
    if (separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    std::size_t start = 0;
    while (true) {
        std::size_t found = text.find(separator, start);
        if (found == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

// Matches are taken from the left and don't overlap. Inserted text isn't searched again, so
// replacing "a" with "aa" in "aa" gives "aaaa" and stops.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (true) {
        std::size_t found = text.find(from, start);
        if (found == std::string_view::npos) break;
        out.append(text.substr(start, found - start));
        out.append(to);
        start = found + from.size();
    }
    out.append(text.substr(start));
    return out;
}

// Maps one code point to one code point, trying ASCII, fixed shifts, alternating pairs and then
// single cases. Whatever matches none of them is returned unchanged.
char32_t ToLowerInvariant(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
    for (const ShiftBlock& b : kShiftBlocks) {
        if (c >= b.first && c <= b.last) return c + b.delta;
    }
    for (const CodeRange& b : kPairBlocks) {
        if (PairedUpper(c, b.first, b.last)) return c + 1;
    }
    // Its lower case lies in Latin-1, far from its neighbours, so neither table can express the
    // pair.
    if (c == 0x0178) return 0x00FF;  // Ÿ
    return c;
}

char32_t ToUpperInvariant(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 0x20 : c;
    for (const ShiftBlock& b : kShiftBlocks) {
        // The table lists upper case, so the bounds are moved by delta to test the lower case:
        // U+0430 falls in 0x0410 to 0x042F moved by 0x20 and gives U+0410.
        if (c >= b.first + b.delta && c <= b.last + b.delta) return c - b.delta;
    }
    for (const CodeRange& b : kPairBlocks) {
        if (PairedLower(c, b.first, b.last)) return c - 1;
    }
    if (c == 0x00FF) return 0x0178;  // ÿ
    // Both small sigmas share one capital, so lowering the result gives U+03C3, not the final
    // form.
    if (c == 0x03C2) return 0x03A3;  // final sigma
    return c;
}

std::string ToLowerInvariant(std::string_view text) {
    std::string out;
    // Only an estimate: a malformed byte, for instance, grows into the three bytes of U+FFFD.
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) AppendUtf8(out, ToLowerInvariant(DecodeUtf8(text, pos)));
    return out;
}

std::string ToUpperInvariant(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) AppendUtf8(out, ToUpperInvariant(DecodeUtf8(text, pos)));
    return out;
}

// Compares code point by code point without building strings. Upper case is used on both sides, so
// the final sigma equals the ordinary one.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (ToUpperInvariant(DecodeUtf8(a, i)) != ToUpperInvariant(DecodeUtf8(b, j))) return false;
    }
    // Both must be used up; otherwise a text would equal any longer one that begins with it.
    return i == a.size() && j == b.size();
}

}  // namespace engine
