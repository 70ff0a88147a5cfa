/*
 * Turns marked-up text into a flat list of elements, then places those elements as glyphs on lines
 * inside a box. The parser walks code points and hands the text between brackets to ApplyTag,
 * which changes a ParseState or appends a line break or sprite; each element takes a copy of the
 * state in force at that point. Layout therefore needs only the elements and the settings, and can
 * be repeated with other settings without parsing again. It measures first, then breaks lines,
 * places glyphs, cuts what does not fit and aligns last, each step relying on the results of the
 * one before.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Text.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// A single glyph for the dots; layout falls back to three full stops when the font lacks it.
constexpr char32_t kEllipsis = 0x2026;

// Changes ASCII letters only. The bytes of a multi-byte UTF-8 character lie outside 'A' to 'Z', so
// they pass through intact and no locale is involved.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Removes one pair of matching quotes. A lone quote or a mismatched pair comes back unchanged; the
// length test keeps a single quote from counting as both ends. The result still points into the
// caller's text.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Succeeds only if the whole string is a number, so "12abc" fails. On failure `out` may already
// hold a partial result, so callers must not use it.
bool ParseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    // from_chars does not accept a leading plus sign, so it is taken off first.
    if (s.front() == '+') s.remove_prefix(1);
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan"; the finite test keeps them out of sizes.
    return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// Decimal with an optional minus; a plus sign, trailing text or a value too large for int gives
// false.
bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller must pass at least digitsPerChannel * channels characters, since the length is not
// checked here. A bad digit stops the loop with the earlier channels already written, so `out`
// counts only when the result is true.
bool ParseHexBytes(std::string_view hex, int digitsPerChannel, int channels, float* out) {
    for (int i = 0; i < channels; ++i) {
        int v = 0;
        for (int k = 0; k < digitsPerChannel; ++k) {
            int d = HexDigit(hex[static_cast<size_t>(i * digitsPerChannel + k)]);
            if (d < 0) return false;
            v = v * 16 + d;
        }
        // One digit stands for itself doubled: F is 15 * 17 = 255, the same as FF, and 8 is 136,
        // the same as 88.
        if (digitsPerChannel == 1) v = v * 17;
        out[i] = static_cast<float>(v) / 255.0f;
    }
    return true;
}

struct NamedColor {
    const char* name;
    Color color;
};

// Compared with a lowercased name, so an entry must be in lower case to be found.
const NamedColor kNamed[] = {
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"green", {0, 1, 0, 1}},
    {"orange", {1, 128.0f / 255.0f, 0, 1}},
    {"purple", {160.0f / 255.0f, 32.0f / 255.0f, 240.0f / 255.0f, 1}},
    {"red", {1, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}},
    {"gray", {0.5f, 0.5f, 0.5f, 1}},
};

// The tags open at the current point of the text. Colours, sizes and alphas are stacks, so a
// closing tag brings back the enclosing value. Bold, italic and underline are counters, so text
// between two nested <b> tags stays bold until both are closed. The link is a single index: a new
// link replaces the old one, and closing it leaves no link at all.
struct ParseState {
    std::vector<Color> colors;
    std::vector<std::pair<float, bool>> sizes;  // value, relative
    std::vector<float> alphas;
    int bold = 0, italic = 0, underline = 0;
    int link = -1;

    // Copies the state into a new element, so later tags do not reach elements already made. With
    // no size tag open the element keeps its default, a factor of 1 of the label's size.
    RichElement Make(char32_t cp) const {
        RichElement e;
        e.codePoint = cp;
        if (!sizes.empty()) {
            e.size = sizes.back().first;
            e.sizeRelative = sizes.back().second;
        }
        e.bold = bold > 0;
        e.italic = italic > 0;
        e.underline = underline > 0;
        if (!colors.empty()) {
            e.hasColor = true;
            e.color = colors.back();
        }
        // The tag's alpha is kept apart from the alpha inside the colour; both travel with the
        // element.
        e.alpha = alphas.empty() ? 1.0f : alphas.back();
        e.link = link;
        return e;
    }
};

// Reads `key=value` attributes separated by spaces; values may be quoted.
void ReadAttributes(std::string_view s, std::vector<std::pair<std::string, std::string>>& out) {
    // Each pass consumes a key, an equals sign or spaces, so the loop ends on malformed input too.
    // For `sprite="a b" name=X` it yields (sprite, a b) and (name, X); a key without an equals
    // sign gets an empty value.
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        size_t keyStart = i;
        while (i < s.size() && s[i] != '=' && s[i] != ' ') ++i;
        std::string key = Lower(s.substr(keyStart, i - keyStart));
        std::string value;
        if (i < s.size() && s[i] == '=') {
            ++i;
            if (i < s.size() && (s[i] == '"' || s[i] == '\'')) {
                char q = s[i++];
                size_t vs = i;
                while (i < s.size() && s[i] != q) ++i;
                value = std::string(s.substr(vs, i - vs));
                // Steps over the closing quote. If there is none, the value has run to the end of
                // the tag and there is nothing to step over.
                if (i < s.size()) ++i;
            } else {
                size_t vs = i;
                while (i < s.size() && s[i] != ' ') ++i;
                value = std::string(s.substr(vs, i - vs));
            }
        }
        // Trailing spaces or a stray equals sign give an empty key, which is dropped.
        if (!key.empty()) out.emplace_back(key, value);
    }
}

// Applies one tag (the text between the brackets). False leaves it as literal text.
bool ApplyTag(std::string_view tag, ParseState& st, RichText& out) {
    if (tag.empty()) return false;
    // A closing tag with nothing open is still consumed and changes nothing. The counters stop at
    // 0, because at -1 the next <b> would only bring the count back to 0 and have no effect.
    if (tag.front() == '/') {
        std::string name = Lower(tag.substr(1));
        if (name == "color") {
            if (!st.colors.empty()) st.colors.pop_back();
        } else if (name == "b") {
            st.bold = std::max(0, st.bold - 1);
        } else if (name == "i") {
            st.italic = std::max(0, st.italic - 1);
        } else if (name == "u") {
            st.underline = std::max(0, st.underline - 1);
        } else if (name == "size") {
            if (!st.sizes.empty()) st.sizes.pop_back();
        } else if (name == "alpha") {
            if (!st.alphas.empty()) st.alphas.pop_back();
        } else if (name == "link") {
            st.link = -1;
        } else {
            return false;
        }
        return true;
    }
    // The name ends at the first equals sign or space: "color=red" gives "color" and "=red", while
    // "sprite name=X" gives "sprite" and " name=X". `rest` keeps its separator, which is how a
    // direct value is told from attributes.
    size_t split = tag.find_first_of("= ");
    std::string name = Lower(tag.substr(0, split));
    std::string_view rest = split == std::string_view::npos ? std::string_view{} : tag.substr(split);
    bool hasValue = !rest.empty() && rest.front() == '=';
    // The value is everything after the equals sign, spaces included.
    std::string_view value = hasValue ? Unquote(rest.substr(1)) : std::string_view{};

    if (name == "b" || name == "i" || name == "u" || name == "br") {
        // These tags take no value or attribute, so <b x> stays literal text.
        if (!rest.empty()) return false;
        if (name == "b")
            ++st.bold;
        else if (name == "i")
            ++st.italic;
        else if (name == "u")
            ++st.underline;
        else
            out.elements.push_back(st.Make(U'\n'));
        return true;
    }
    if (name == "color") {
        Color c;
        if (!hasValue || !ParseMarkupColor(value, c)) return false;
        st.colors.push_back(c);
        return true;
    }
    if (name == "size") {
        if (!hasValue) return false;
        std::string_view v = value;
        bool relative = false;
        // "50%" becomes the factor 0.5, while "24" and "24px" both become 24 pixels. A bare "px"
        // is not stripped; it fails as a number and the tag stays literal.
        if (!v.empty() && v.back() == '%') {
            relative = true;
            v.remove_suffix(1);
        } else if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") {
            v.remove_suffix(2);
        }
        float f;
        if (!ParseFloat(v, f) || f < 0.0f) return false;
        st.sizes.emplace_back(relative ? f / 100.0f : f, relative);
        return true;
    }
    if (name == "alpha") {
        // The exact length guarantees the two digits that ParseHexBytes reads.
        if (!hasValue || value.size() != 3 || value.front() != '#') return false;
        float a;
        if (!ParseHexBytes(value.substr(1), 2, 1, &a)) return false;
        st.alphas.push_back(a);
        return true;
    }
    if (name == "link") {
        // The index is taken before the id is appended, so it names the new slot. Each opening tag
        // gets a slot of its own, even when an id repeats.
        st.link = static_cast<int>(out.linkIds.size());
        out.linkIds.emplace_back(hasValue ? std::string(value) : std::string());
        return true;
    }
    if (name == "sprite") {
        // <sprite name="X">, <sprite index=N>, <sprite=N>; <sprite="sheet" name="X"> names a sheet we do not
        // need.
        std::string spriteName;
        int index = -1;
        std::vector<std::pair<std::string, std::string>> attributes;
        // Putting the tag name back lets one reader handle both forms: "=3" becomes sprite=3, and
        // " name=X" becomes a sprite key without a value followed by name=X.
        ReadAttributes(std::string("sprite").append(rest), attributes);
        for (auto& [key, val] : attributes) {
            int number;
            if (key == "name") {
                spriteName = val;
            } else if (key == "index") {
                // An unreadable index rejects the whole tag, whereas text in the sprite key is
                // taken as a sheet name and skipped.
                if (!ParseInt(val, number)) return false;
                index = number;
            } else if (key == "sprite" && ParseInt(val, number)) {
                index = number;
            }
        }
        // With neither a name nor an index of 0 or more there is nothing to show, so the tag stays
        // literal.
        if (spriteName.empty() && index < 0) return false;
        RichElement e = st.Make(0);
        e.isSprite = true;
        e.spriteName = spriteName;
        // A name wins over an index when both are given.
        e.spriteIndex = spriteName.empty() ? index : -1;
        out.elements.push_back(std::move(e));
        return true;
    }
    return false;
}

// Characters a line may break after. They are also left out of a line's width at its end and
// trimmed before an ellipsis. A no-break space is not among them, so it holds its neighbours
// together.
bool IsBreakSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x200B || c == 0x3000;
}

}  // namespace

// ---- parsing ----

bool ParseMarkupColor(std::string_view value, Color& out) {
    // Callers may pass quoted values directly. `out` is written only on success.
    value = Unquote(value);
    if (value.empty()) return false;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        // Alpha starts at 1, so the forms with three and six digits are opaque.
        float ch[4] = {0, 0, 0, 1};
        bool ok = false;
        switch (hex.size()) {
            case 3:
                ok = ParseHexBytes(hex, 1, 3, ch);
                break;
            case 4:
                ok = ParseHexBytes(hex, 1, 4, ch);
                break;
            case 6:
                ok = ParseHexBytes(hex, 2, 3, ch);
                break;
            case 8:
                ok = ParseHexBytes(hex, 2, 4, ch);
                break;
            default:
                break;
        }
        if (!ok) return false;
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    std::string name = Lower(value);
    for (const auto& n : kNamed) {
        if (name == n.name) {
            out = n.color;
            return true;
        }
    }
    return false;
}

// Produces one element per visible code point, line break or sprite. A rejected tag is not
// skipped: its '<' is emitted and reading resumes with the next character, so the text comes out
// as written.
RichText ParseRichText(std::string_view text, bool richText) {
    RichText out;
    ParseState st;
    std::u32string cps = CodePoints(text);
    // Enough for any input, as an element uses up at least one code point.
    out.elements.reserve(cps.size());
    size_t i = 0;
    while (i < cps.size()) {
        char32_t c = cps[i];
        if (richText && c == U'<') {
            // The search also stops at another '<'. In "a < b <i>c</i>" the first bracket is
            // therefore literal and <i> still works.
            size_t j = i + 1;
            while (j < cps.size() && cps[j] != U'>' && cps[j] != U'<') ++j;
            if (j < cps.size() && cps[j] == U'>') {
                std::string tag;
                // ApplyTag works on UTF-8 bytes, so the code points are encoded again.
                for (size_t k = i + 1; k < j; ++k) AppendUtf8(tag, cps[k]);
                if (ApplyTag(tag, st, out)) {
                    i = j + 1;
                    continue;
                }
            }
        }
        // Dropped with markup on or off, so a "\r\n" pair gives a single line break.
        if (c == U'\r') {
            ++i;
            continue;
        }
        out.elements.push_back(st.Make(c));
        ++i;
    }
    return out;
}

// ---- layout ----

namespace {

// Remembers the last font asked for, so a run of equal size and style costs one lookup. It keeps
// the address that Font::Get returned, so that font must stay alive throughout the layout.
struct FontCache {
    int px = -1;
    FontStyle style;
    const Font* font = nullptr;
    const Font& Get(int p, FontStyle s) {
        if (!font || p != px || !(s == style)) {
            font = &Font::Get(p, s);
            px = p;
            style = s;
        }
        return *font;
    }
};

// Metrics of one element, worked out once because breaking, kerning and placement all read them.
struct Measured {
    int px = 0;
    FontStyle style;
    float advance = 0.0f;
    float ascent = 0.0f, descent = 0.0f, lineHeight = 0.0f;
    std::string spriteName;
};

}  // namespace

TextLayout LayoutRichText(const RichText& text, const TextLayoutSettings& set) {
    TextLayout out;
    out.fontSize = set.fontSize;
    const auto& el = text.elements;
    const int n = static_cast<int>(el.size());
    // Set before any cutting, so truncation does not lower the count.
    out.characterCount = n;
    FontCache fonts;
    // Rounded to whole pixels and kept at 1 or more, so a font size of 0.3 still asks for a 1
    // pixel font.
    int basePx = std::max(1, static_cast<int>(std::lround(set.fontSize)));
    FontStyle baseStyle{set.bold, set.italic};

    std::vector<Measured> m(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const RichElement& e = el[static_cast<size_t>(i)];
        Measured& me = m[static_cast<size_t>(i)];
        // With a label size of 36, a factor of 0.5 gives 18; an absolute size ignores the label.
        float size = e.sizeRelative ? set.fontSize * e.size : e.size;
        me.px = std::max(1, static_cast<int>(std::lround(size)));
        // Tags can add bold or italic but cannot take away what the label itself sets.
        me.style = {set.bold || e.bold, set.italic || e.italic};
        const Font& f = fonts.Get(me.px, me.style);
        me.ascent = f.Ascent();
        me.descent = f.Descent();
        me.lineHeight = f.LineHeight();
        if (e.isSprite) {
            me.spriteName = e.spriteName;
            // An index outside the list, or no list, leaves the name empty; the element then keeps
            // its place as a square.
            if (me.spriteName.empty() && set.spriteList && e.spriteIndex >= 0 &&
                e.spriteIndex < static_cast<int>(set.spriteList->size()))
                me.spriteName = (*set.spriteList)[static_cast<size_t>(e.spriteIndex)];
            // A sprite is as tall as the font's ascent plus descent and keeps its proportions: at
            // a height of 20, a 64 by 32 image advances 40.
            float h = me.ascent + me.descent;
            float aspect = 1.0f;
            if (const Sprite* s = me.spriteName.empty() ? nullptr : SpriteLibrary::Find(me.spriteName)) {
                if (s->height() > 0)
                    aspect = static_cast<float>(s->width()) / static_cast<float>(s->height());
            }
            me.advance = h * aspect;
        } else if (e.codePoint == U'\n') {
            me.advance = 0.0f;
        } else if (e.codePoint == U'\t') {
            // A tab has a fixed width of four spaces and does not align to columns.
            me.advance = 4.0f * f.Advance(U' ');
        } else {
            me.advance = f.Advance(e.codePoint);
        }
    }
    // Kerning pairs mean something only within one font, so a change of size or style, or a sprite
    // on either side, gives none.
    auto sameFont = [&](int a, int b) {
        const RichElement& ea = el[static_cast<size_t>(a)];
        const RichElement& eb = el[static_cast<size_t>(b)];
        return !ea.isSprite && !eb.isSprite && m[static_cast<size_t>(a)].px == m[static_cast<size_t>(b)].px &&
               m[static_cast<size_t>(a)].style == m[static_cast<size_t>(b)].style;
    };
    auto kerning = [&](int prev, int cur) {
        if (prev < 0 || !sameFont(prev, cur)) return 0.0f;
        const Measured& mc = m[static_cast<size_t>(cur)];
        return fonts.Get(mc.px, mc.style)
            .Kerning(el[static_cast<size_t>(prev)].codePoint, el[static_cast<size_t>(cur)].codePoint);
    };

    // Break into lines: [start, end) of elements.
    std::vector<std::pair<int, int>> ranges;
    const float maxWidth = set.area.x;
    const bool wrap = set.wordWrap && maxWidth > 0.0f;
    int start = 0;
    // Ranges follow each other without gaps, and each takes at least one element, so the loop ends
    // even if one glyph is wider than the box.
    while (start < n) {
        float x = 0.0f;
        int lastSpace = -1;
        int end = start;
        for (int j = start; j < n; ++j) {
            const RichElement& e = el[static_cast<size_t>(j)];
            // The line break belongs to the line it ends, which gives an otherwise empty line its
            // height.
            if (!e.isSprite && e.codePoint == U'\n') {
                end = j + 1;
                break;
            }
            float adv = m[static_cast<size_t>(j)].advance + (j > start ? kerning(j - 1, j) : 0.0f);
            bool space = !e.isSprite && IsBreakSpace(e.codePoint);
            // Spaces do not trigger a break, so they may hang over the edge. With a width of 50
            // and glyphs of 10, "abcd efg" reaches 50 after the space, 'e' would make 60, and the
            // next line starts at 'e'. The small margin absorbs rounding errors.
            if (wrap && j > start && !space && x + adv > maxWidth + 0.01f) {
                // Breaks after the last space of this line, or in the middle of the word if it has
                // none.
                end = lastSpace >= start ? lastSpace + 1 : j;
                break;
            }
            x += adv;
            if (space) lastSpace = j;
            end = j + 1;
        }
        ranges.emplace_back(start, end);
        start = end;
    }

    // Place glyphs and measure lines.
    struct Line {
        LaidLine info;
        std::vector<LaidGlyph> glyphs;
        // Where the pen stops, trailing spaces included, unlike info.width; the caret position
        // needs it.
        float penEnd = 0.0f;
    };
    std::vector<Line> lines;
    lines.reserve(ranges.size());
    // A spacing of 10 at 36 pixels adds 3.6 between lines. It goes into the next line's top and
    // not into this line's bottom, so nothing is added after the last line.
    const float extra = set.lineSpacing / 100.0f * static_cast<float>(basePx);
    float top = 0.0f;
    for (auto [s, e] : ranges) {
        Line line;
        float ascent = 0.0f, descent = 0.0f, lineHeight = 0.0f;
        float x = 0.0f, width = 0.0f;
        for (int j = s; j < e; ++j) {
            const RichElement& re = el[static_cast<size_t>(j)];
            const Measured& me = m[static_cast<size_t>(j)];
            // Metrics are gathered before line breaks are skipped, so a blank line takes the
            // height of its break's font.
            ascent = std::max(ascent, me.ascent);
            descent = std::max(descent, me.descent);
            lineHeight = std::max(lineHeight, me.lineHeight);
            if (!re.isSprite && re.codePoint == U'\n') continue;
            // The same kerning rule as in the breaking loop, so the placed width agrees with the
            // width tested there.
            x += j > s ? kerning(j - 1, j) : 0.0f;
            LaidGlyph g;
            g.element = j;
            g.codePoint = re.codePoint;
            g.isSprite = re.isSprite;
            g.spriteName = me.spriteName;
            g.x = x;
            g.advance = me.advance;
            g.pixelSize = me.px;
            g.style = me.style;
            g.underline = set.underline || re.underline;
            g.hasColor = re.hasColor;
            g.color = re.color;
            g.alpha = re.alpha;
            g.link = re.link;
            g.characterIndex = j;
            x += me.advance;
            // Moves only at visible elements, so trailing spaces do not shift centred or
            // right-aligned text.
            if (re.isSprite || !IsBreakSpace(re.codePoint)) width = x;
            line.glyphs.push_back(std::move(g));
        }
        line.penEnd = x;
        line.info.width = width;
        line.info.ascent = ascent;
        line.info.descent = descent;
        line.info.top = top;
        line.info.baseline = top + ascent;
        // The tallest element sets the line: ascent 20, descent 6 and line height 24 give a line
        // of 26, not 24.
        line.info.bottom = top + std::max(lineHeight, ascent + descent);
        top = line.info.bottom + extra;
        lines.push_back(std::move(line));
    }
    out.fullHeight = lines.empty() ? 0.0f : lines.back().info.bottom;

    // Truncation to the box's height.
    if (set.overflow != TextOverflow::Overflow && set.limitHeight && !lines.empty()) {
        // Whole lines are kept while they fit. With a box height of 50 and bottoms at 20, 40 and
        // 60, two remain. The first line stays even when it alone is too tall.
        size_t keep = 0;
        while (keep < lines.size() && lines[keep].info.bottom <= set.area.y + 0.5f) ++keep;
        keep = std::max<size_t>(keep, 1);
        if (keep < lines.size()) {
            lines.resize(keep);
            out.truncated = true;
        }
    }
    // Ellipsis on the last kept line of a cut text, and on any unwrapped line wider than the box.
    if (set.overflow == TextOverflow::Ellipsis) {
        for (size_t li = 0; li < lines.size(); ++li) {
            Line& line = lines[li];
            bool cutBelow = out.truncated && li + 1 == lines.size();
            bool tooWide = maxWidth > 0.0f && line.info.width > maxWidth + 0.01f;
            if (!cutBelow && !tooWide) continue;
            // A blank line has no glyph to copy a style from, so it gets no dots.
            if (line.glyphs.empty()) continue;
            // Copied before glyphs are removed, since this one may go too. The dots inherit its
            // font, colour, alpha, underline and link.
            LaidGlyph proto = line.glyphs.back();
            const Font& f = fonts.Get(proto.pixelSize, proto.style);
            char32_t dot = f.HasGlyph(kEllipsis) ? kEllipsis : U'.';
            int dots = dot == kEllipsis ? 1 : 3;
            float dotWidth = f.Advance(dot);
            float need = dotWidth * static_cast<float>(dots);
            auto endOf = [](const LaidGlyph& g) { return g.x + g.advance; };
            // Removes glyphs from the end until the dots fit, and trailing spaces in any case, so
            // the dots touch the last word. With a width of 100 and dots of 12, a glyph ending at
            // 95 goes and one ending at 85 stays. The line may become empty.
            while (!line.glyphs.empty()) {
                const LaidGlyph& last = line.glyphs.back();
                bool space = !last.isSprite && IsBreakSpace(last.codePoint);
                if (!space && (maxWidth <= 0.0f || endOf(last) + need <= maxWidth + 0.01f)) break;
                line.glyphs.pop_back();
            }
            float x = line.glyphs.empty() ? 0.0f : endOf(line.glyphs.back());
            // The dots share the index of the glyph they follow, so a limit on visible characters
            // shows them together with it.
            int charIndex = line.glyphs.empty() ? proto.characterIndex : line.glyphs.back().characterIndex;
            for (int d = 0; d < dots; ++d) {
                LaidGlyph g = proto;
                g.element = -1;
                g.isSprite = false;
                g.spriteName.clear();
                g.codePoint = dot;
                g.x = x;
                g.advance = dotWidth;
                g.characterIndex = charIndex;
                x += dotWidth;
                line.glyphs.push_back(g);
            }
            line.info.width = x;
            line.penEnd = x;
            out.truncated = true;
        }
    }

    // Alignment inside the box.
    float height = lines.empty() ? 0.0f : lines.back().info.bottom;
    // Text taller than the box gives a negative offset: a height of 140 in a box of 100 moves up
    // by 20 when centred and by 40 at the bottom.
    float offsetY = 0.0f;
    if (set.alignV == TextAlignV::Middle)
        offsetY = (set.area.y - height) * 0.5f;
    else if (set.alignV == TextAlignV::Bottom)
        offsetY = set.area.y - height;
    auto alignX = [&](float w) {
        if (set.alignH == TextAlignH::Center) return (set.area.x - w) * 0.5f;
        if (set.alignH == TextAlignH::Right) return set.area.x - w;
        return 0.0f;
    };
    out.height = height;
    float x0 = 1e30f, x1 = -1e30f;
    for (size_t li = 0; li < lines.size(); ++li) {
        Line& line = lines[li];
        line.info.x = alignX(line.info.width);
        line.info.top += offsetY;
        line.info.baseline += offsetY;
        line.info.bottom += offsetY;
        // Read before this line's glyphs are appended, so it is their starting index in the flat
        // list.
        line.info.firstGlyph = static_cast<int>(out.glyphs.size());
        line.info.glyphCount = static_cast<int>(line.glyphs.size());
        out.width = std::max(out.width, line.info.width);
        x0 = std::min(x0, line.info.x);
        x1 = std::max(x1, line.info.x + line.info.width);
        for (auto& g : line.glyphs) {
            g.line = static_cast<int>(li);
            // The glyphs are moved out here; after this loop only a line's info and penEnd may be
            // read.
            out.glyphs.push_back(std::move(g));
        }
        out.lines.push_back(line.info);
    }
    if (!out.lines.empty()) {
        out.bounds = {x0, out.lines.front().top, x1 - x0, out.lines.back().bottom - out.lines.front().top};
        const Line& last = lines.back();
        // Uses the pen position, so a caret moves on when spaces are typed at the end.
        out.endX = last.info.x + last.penEnd;
        out.endTop = last.info.top;
        out.endHeight = last.info.bottom - last.info.top;
    } else {
        // Empty text has no lines to measure, so the caret gets the height and alignment of one
        // line in the label's own font.
        const Font& f = fonts.Get(basePx, baseStyle);
        float h = std::max(f.LineHeight(), f.Ascent() + f.Descent());
        out.endX = alignX(0.0f);
        out.endTop = set.alignV == TextAlignV::Middle   ? (set.area.y - h) * 0.5f
                     : set.alignV == TextAlignV::Bottom ? set.area.y - h
                                                        : 0.0f;
        out.endHeight = h;
    }
    return out;
}

}  // namespace engine
