/*
 * Rewrites text so that a renderer which merely places code points from left to right shows it
 * properly. RightToLeft decodes the UTF-8 and sends each line through Wrap, Shape and Reverse, in
 * that order: wrapping and joining both need the logical order that reversing destroys. Devanagari
 * is a separate pass that only moves one vowel sign. Both return the input as it is when it holds
 * nothing to fix, and neither keeps state. Each is meant to run once on a text, since a second run
 * would act on characters already moved.
 */
#include "platform/translation/TextFixes.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/common/Utf8.h"

namespace platform::textfixes {
namespace {

// Joined forms of one Arabic-script letter: isolated, final, initial, medial (0: none).
struct Forms {
    char32_t letter;
    std::array<char32_t, 4> forms;
};

// FindForms searches this table by halving, so rows must stay sorted by letter and the array size
// must follow when one is added. The zeros carry the joining rules: a row without an initial form
// never joins the letter after it, and one without a final form never joins the letter before it.
constexpr std::array<Forms, 42> kForms = {{
    {0x0621, {0xFE80, 0, 0, 0}},
    {0x0622, {0xFE81, 0xFE82, 0, 0}},
    {0x0623, {0xFE83, 0xFE84, 0, 0}},
    {0x0624, {0xFE85, 0xFE86, 0, 0}},
    {0x0625, {0xFE87, 0xFE88, 0, 0}},
    {0x0626, {0xFE89, 0xFE8A, 0xFE8B, 0xFE8C}},
    {0x0627, {0xFE8D, 0xFE8E, 0, 0}},
    {0x0628, {0xFE8F, 0xFE90, 0xFE91, 0xFE92}},
    {0x0629, {0xFE93, 0xFE94, 0, 0}},
    {0x062A, {0xFE95, 0xFE96, 0xFE97, 0xFE98}},
    {0x062B, {0xFE99, 0xFE9A, 0xFE9B, 0xFE9C}},
    {0x062C, {0xFE9D, 0xFE9E, 0xFE9F, 0xFEA0}},
    {0x062D, {0xFEA1, 0xFEA2, 0xFEA3, 0xFEA4}},
    {0x062E, {0xFEA5, 0xFEA6, 0xFEA7, 0xFEA8}},
    {0x062F, {0xFEA9, 0xFEAA, 0, 0}},
    {0x0630, {0xFEAB, 0xFEAC, 0, 0}},
    {0x0631, {0xFEAD, 0xFEAE, 0, 0}},
    {0x0632, {0xFEAF, 0xFEB0, 0, 0}},
    {0x0633, {0xFEB1, 0xFEB2, 0xFEB3, 0xFEB4}},
    {0x0634, {0xFEB5, 0xFEB6, 0xFEB7, 0xFEB8}},
    {0x0635, {0xFEB9, 0xFEBA, 0xFEBB, 0xFEBC}},
    {0x0636, {0xFEBD, 0xFEBE, 0xFEBF, 0xFEC0}},
    {0x0637, {0xFEC1, 0xFEC2, 0xFEC3, 0xFEC4}},
    {0x0638, {0xFEC5, 0xFEC6, 0xFEC7, 0xFEC8}},
    {0x0639, {0xFEC9, 0xFECA, 0xFECB, 0xFECC}},
    {0x063A, {0xFECD, 0xFECE, 0xFECF, 0xFED0}},
    {0x0641, {0xFED1, 0xFED2, 0xFED3, 0xFED4}},
    {0x0642, {0xFED5, 0xFED6, 0xFED7, 0xFED8}},
    {0x0643, {0xFED9, 0xFEDA, 0xFEDB, 0xFEDC}},
    {0x0644, {0xFEDD, 0xFEDE, 0xFEDF, 0xFEE0}},
    {0x0645, {0xFEE1, 0xFEE2, 0xFEE3, 0xFEE4}},
    {0x0646, {0xFEE5, 0xFEE6, 0xFEE7, 0xFEE8}},
    {0x0647, {0xFEE9, 0xFEEA, 0xFEEB, 0xFEEC}},
    {0x0648, {0xFEED, 0xFEEE, 0, 0}},
    {0x0649, {0xFEEF, 0xFEF0, 0, 0}},
    {0x064A, {0xFEF1, 0xFEF2, 0xFEF3, 0xFEF4}},
    {0x067E, {0xFB56, 0xFB57, 0xFB58, 0xFB59}},  // Persian peh
    {0x0686, {0xFB7A, 0xFB7B, 0xFB7C, 0xFB7D}},  // tcheh
    {0x0698, {0xFB8A, 0xFB8B, 0, 0}},            // jeh
    {0x06A9, {0xFB8E, 0xFB8F, 0xFB90, 0xFB91}},  // keheh
    {0x06AF, {0xFB92, 0xFB93, 0xFB94, 0xFB95}},  // gaf
    {0x06CC, {0xFBFC, 0xFBFD, 0xFBFE, 0xFBFF}},  // Farsi yeh
}};

constexpr char32_t kLam = 0x0644;
constexpr char32_t kTatweel = 0x0640;
// These are indices into Forms::forms and must keep the column order of the table.
constexpr int kIsolated = 0, kFinal = 1, kInitial = 2, kMedial = 3;

const Forms* FindForms(char32_t c) {
    auto it = std::lower_bound(kForms.begin(), kForms.end(), c,
                               [](const Forms& f, char32_t letter) { return f.letter < letter; });
    return it != kForms.end() && it->letter == c ? &*it : nullptr;
}

// Lam followed by an alef becomes one ligature: isolated and final forms.
std::array<char32_t, 2> LamAlef(char32_t alef) {
    switch (alef) {
        case 0x0622:
            return {0xFEF5, 0xFEF6};
        case 0x0623:
            return {0xFEF7, 0xFEF8};
        case 0x0625:
            return {0xFEF9, 0xFEFA};
        case 0x0627:
            return {0xFEFB, 0xFEFC};
    }
    // A zero pair tells Shape that the letter is no alef with a ligature, so the lam is shaped
    // like other letters.
    return {0, 0};
}

bool IsMark(char32_t c) {
    // The gaps between the ranges matter. U+05BE, for one, is Hebrew punctuation; counted as a
    // mark it would stick to the letter before it when the line is reversed.
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0591 && c <= 0x05BD) || c == 0x05BF || c == 0x05C1 ||
           c == 0x05C2 || c == 0x05C4 || c == 0x05C5 || c == 0x05C7 || (c >= 0x0610 && c <= 0x061A) ||
           (c >= 0x064B && c <= 0x065F) || c == 0x0670 || (c >= 0x06D6 && c <= 0x06DC) ||
           (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 || (c >= 0x06EA && c <= 0x06ED);
}

bool IsRightToLeft(char32_t c) {
    // Whole blocks are tested, so Arabic-Indic digits count too, as do the joined forms that Shape
    // puts out (U+FE70 and up, and the Persian ones from U+FB56).
    return (c >= 0x0590 && c <= 0x05FF) || (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
           (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool IsDigit(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}

bool IsDigitSeparator(char32_t c) {
    return c == '.' || c == ',' || c == ':' || c == 0x066B || c == 0x066C;
}

char32_t Mirror(char32_t c) {
    switch (c) {
        case '(':
            return ')';
        case ')':
            return '(';
        case '[':
            return ']';
        case ']':
            return '[';
        case '{':
            return '}';
        case '}':
            return '{';
        case '<':
            return '>';
        case '>':
            return '<';
        case 0x00AB:
            return 0x00BB;
        case 0x00BB:
            return 0x00AB;
    }
    return c;
}

// Joined forms for one line (logical order in, logical order out).
std::u32string Shape(const std::u32string& in) {
    // Indices of the letters that take part in joining (marks are skipped over).
    auto prevLetter = [&](std::size_t i) -> std::ptrdiff_t {
        // The index is signed so that the loop can run below zero and end; an unsigned one would
        // wrap round at the start of the line.
        for (std::ptrdiff_t j = static_cast<std::ptrdiff_t>(i) - 1; j >= 0; --j) {
            if (!IsMark(in[j])) return j;
        }
        return -1;
    };
    auto nextLetter = [&](std::size_t i) -> std::size_t {
        for (std::size_t j = i + 1; j < in.size(); ++j) {
            if (!IsMark(in[j])) return j;
        }
        return in.size();
    };
    // Can join the letter after it (dual-joining letters and tatweel).
    auto joinsForward = [](char32_t c) {
        // Tatweel has no row in the table and is copied unchanged, yet its neighbours must join to
        // it, so both joining tests name it.
        if (c == kTatweel) return true;
        const Forms* f = FindForms(c);
        return f && f->forms[kInitial] != 0;
    };
    // Can join the letter before it.
    auto joinsBackward = [](char32_t c) {
        if (c == kTatweel) return true;
        const Forms* f = FindForms(c);
        return f && f->forms[kFinal] != 0;
    };

    std::u32string out;
    out.reserve(in.size());
    // Flags the characters a lam-alef ligature has already dealt with, so that the main loop
    // doesn't put them out again.
    std::vector<bool> consumed(in.size(), false);
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (consumed[i]) continue;
        const char32_t c = in[i];
        const Forms* forms = FindForms(c);
        if (!forms) {
            out.push_back(c);
            continue;
        }
        const auto p = prevLetter(i);
        // A join needs both sides to agree. In 0628 0627 0628 the alef joins the first beh but not
        // the second, which gives FE91 (initial), FE8E (final) and FE8F (isolated).
        const bool joinPrev = p >= 0 && joinsForward(in[p]) && joinsBackward(c);

        if (c == kLam) {
            const auto n = nextLetter(i);
            if (n < in.size()) {
                if (auto ligature = LamAlef(in[n]); ligature[0] != 0) {
                    // The ligature joins only backward, so two forms are enough: after 0633, the
                    // pair 0644 0627 becomes FEFC, at the start of a word FEFB. The letter after
                    // it finds the alef as its predecessor and starts afresh.
                    out.push_back(joinPrev ? ligature[1] : ligature[0]);
                    // Marks between lam and alef stay, after the ligature.
                    for (std::size_t k = i + 1; k < n; ++k) {
                        out.push_back(in[k]);
                        consumed[k] = true;
                    }
                    consumed[n] = true;
                    continue;
                }
            }
        }
        const auto n = nextLetter(i);
        const bool joinNext = n < in.size() && joinsForward(c) && joinsBackward(in[n]);
        int form = joinPrev ? (joinNext ? kMedial : kFinal) : (joinNext ? kInitial : kIsolated);
        char32_t shaped = forms->forms[form];
        // With the present rows the chosen form exists in every case; the isolated one covers a
        // future row with final and initial forms but no medial.
        out.push_back(shaped != 0 ? shaped : forms->forms[kIsolated]);
    }
    return out;
}

// Visual order of one line: clusters (a character and its marks) in reverse, numbers kept whole.
std::u32string Reverse(const std::u32string& line, bool keepDigitOrder) {
    // Each unit keeps its inner order and only the sequence of units is turned round. A mark
    // therefore still follows its letter, and a number still reads forward.
    std::vector<std::u32string> units;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t end = i + 1;
        if (keepDigitOrder && IsDigit(line[i])) {
            while (end < line.size()) {
                if (IsDigit(line[end]) || IsMark(line[end])) {
                    ++end;
                } else if (IsDigitSeparator(line[end]) && end + 1 < line.size() && IsDigit(line[end + 1])) {
                    // A separator belongs to the number only with a digit right behind it, so
                    // "12:30" is one unit while the dot in "12." becomes a unit of its own. The
                    // digit was checked just now, hence the step of two.
                    end += 2;
                } else {
                    break;
                }
            }
            units.emplace_back(line.substr(i, end - i));
        } else {
            while (end < line.size() && IsMark(line[end])) ++end;
            std::u32string unit = line.substr(i, end - i);
            // Reversing swaps the places of brackets, so each must also turn: "(ab)" comes out as
            // "(ba)", not as ")ba(".
            unit[0] = Mirror(unit[0]);
            units.push_back(std::move(unit));
        }
        i = end;
    }
    std::u32string out;
    out.reserve(line.size());
    for (auto it = units.rbegin(); it != units.rend(); ++it) out += *it;
    return out;
}

// Breaks a line at spaces into pieces of at most maxLength characters (a longer word stays whole).
std::vector<std::u32string> Wrap(const std::u32string& line, int maxLength) {
    // Lengths are counted in code points before shaping, marks included, so a piece may come out
    // shorter once lam and alef merge.
    if (maxLength <= 0 || static_cast<int>(line.size()) <= maxLength) return {line};
    std::vector<std::u32string> pieces;
    std::u32string current;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t end = line.find(U' ', i);
        if (end == std::u32string::npos) end = line.size();
        std::u32string word = line.substr(i, end - i);
        if (current.empty()) {
            current = std::move(word);
        } else if (static_cast<int>(current.size() + 1 + word.size()) <= maxLength) {
            current += U' ';
            current += word;
        } else {
            pieces.push_back(std::move(current));
            current = std::move(word);
        }
        i = end + 1;
    }
    pieces.push_back(std::move(current));
    return pieces;
}

bool IsDevanagariConsonant(char32_t c) {
    return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F);
}

}  // namespace

bool ContainsRightToLeft(std::string_view text) {
    auto cps = utf8::Decode(text);
    return std::any_of(cps.begin(), cps.end(), IsRightToLeft);
}

std::string RightToLeft(std::string_view text, int maxLineLength, bool keepDigitOrder) {
    auto cps = utf8::Decode(text);
    // The test covers the whole text, not each line: one right-to-left character anywhere causes
    // every line to be reversed, purely Latin ones included.
    if (std::none_of(cps.begin(), cps.end(), IsRightToLeft)) return std::string(text);

    std::u32string out;
    out.reserve(cps.size());
    std::size_t start = 0;
    // The bound includes the size itself, so that a text ending in a newline still yields its
    // empty last line.
    while (start <= cps.size()) {
        std::size_t end = cps.find(U'\n', start);
        if (end == std::u32string::npos) end = cps.size();
        auto pieces = Wrap(cps.substr(start, end - start), maxLineLength);
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            if (k > 0) out += U'\n';
            // Each piece is reversed by itself. Reversing the whole line before breaking it would
            // put its last words on the first row.
            out += Reverse(Shape(pieces[k]), keepDigitOrder);
        }
        if (end == cps.size()) break;
        out += U'\n';
        start = end + 1;
    }
    return utf8::Encode(out);
}

std::string Devanagari(std::string_view text) {
    constexpr char32_t kVowelSignI = 0x093F, kVirama = 0x094D, kNukta = 0x093C;
    auto cps = utf8::Decode(text);
    if (std::find(cps.begin(), cps.end(), kVowelSignI) == cps.end()) return std::string(text);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        // A sign with nothing before it has no cluster to pass and stays.
        if (cps[i] != kVowelSignI || i == 0) continue;
        // Walk back over the cluster: consonant (+ nukta), optionally preceded by consonant + virama.
        std::ptrdiff_t start = static_cast<std::ptrdiff_t>(i) - 1;
        if (cps[start] == kNukta && start > 0) --start;
        // After anything but a consonant, such as a Latin letter, the sign is left where it
        // stands.
        if (!IsDevanagariConsonant(cps[start])) continue;
        // Each round takes in one more consonant tied on by a virama, with its nukta if it has
        // one. For 0938 094D 0925 093F the start moves from 2 to 0, so the sign will pass the
        // whole conjunct.
        while (start >= 2 && cps[start - 1] == kVirama) {
            std::ptrdiff_t before = start - 2;
            if (cps[before] == kNukta && before > 0) --before;
            if (!IsDevanagariConsonant(cps[before])) break;
            start = before;
        }
        // Moves the sign to the start and shifts the cluster right by one, here to 093F 0938 094D
        // 0925. The length and everything behind position i stay the same, so the outer loop can
        // go on with its index.
        std::rotate(cps.begin() + start, cps.begin() + static_cast<std::ptrdiff_t>(i),
                    cps.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    return utf8::Encode(cps);
}

}  // namespace platform::textfixes
