#pragma once
// Rich text of the labels: parsing the markup and laying the result out in lines.
//
// Tags (names in any case): <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB>, <color=name>
// (quotes allowed), <b>, <i>, <u>, <size=N>, <size=N%> (of the label's size), <alpha=#AA>,
// their closing forms, <br>, <sprite name="X">, <sprite index=N> or <sprite=N> (from the
// label's sprite list), and <link="id">...</link>. Anything else between angle brackets, a
// tag with a value it cannot read, or a '<' without a '>' stays as literal text. A tag that is
// never closed applies to the end of the text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Font.h"

namespace engine {

struct RichElement {
    char32_t codePoint = 0;  // 0 for an inline sprite
    bool isSprite = false;
    std::string spriteName;  // a sprite by name
    int spriteIndex = -1;    // or by index into the label's sprite list
    float size = 1.0f;       // pixels, or a factor of the label's size when sizeRelative
    bool sizeRelative = true;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hasColor = false;  // a colour tag applies; otherwise the label's colour
    Color color;
    float alpha = 1.0f;  // from <alpha>
    int link = -1;       // index into RichText::linkIds
};

struct RichText {
    std::vector<RichElement> elements;
    std::vector<std::string> linkIds;
};

// With `richText` false every character is literal.
RichText ParseRichText(std::string_view utf8, bool richText = true);
// A colour by markup name ("red", "#FF0000", "#F00", "#FF000080"); false when unreadable.
bool ParseMarkupColor(std::string_view value, Color& out);

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };
enum class TextOverflow { Overflow, Truncate, Ellipsis };

struct TextLayoutSettings {
    float fontSize = 36.0f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    bool wordWrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    float lineSpacing = 0.0f;  // extra space between lines in hundredths of the font size
    Vec2 area;                 // the box to lay out in; a zero width never wraps
    bool limitHeight = true;   // truncation and ellipsis apply to the box's height
    const std::vector<std::string>* spriteList = nullptr;
};

struct LaidGlyph {
    int element = -1;  // index into the parsed elements; -1 for an added ellipsis
    char32_t codePoint = 0;
    bool isSprite = false;
    std::string spriteName;
    float x = 0.0f;  // from the line's start
    float advance = 0.0f;
    int line = 0;
    int pixelSize = 0;
    FontStyle style;
    bool underline = false;
    bool hasColor = false;
    Color color;
    float alpha = 1.0f;
    int link = -1;
    int characterIndex = 0;  // for maxVisibleCharacters
};

struct LaidLine {
    float x = 0.0f;    // alignment offset inside the box
    float top = 0.0f;  // from the top of the box, y down
    float baseline = 0.0f;
    float bottom = 0.0f;
    float width = 0.0f;  // without trailing spaces
    float ascent = 0.0f;
    float descent = 0.0f;
    int firstGlyph = 0;
    int glyphCount = 0;
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    std::vector<LaidLine> lines;
    float width = 0.0f;       // widest line
    float height = 0.0f;      // of the lines kept
    float fullHeight = 0.0f;  // of all lines, before truncation
    Rect bounds;              // of the kept lines inside the box, y down; zero when empty
    int characterCount = 0;   // every parsed element, spaces and line breaks included
    bool truncated = false;
    float fontSize = 0.0f;                               // the size used (auto-size may pick a smaller one)
    float endX = 0.0f, endTop = 0.0f, endHeight = 0.0f;  // where a caret after the text goes
};

TextLayout LayoutRichText(const RichText& text, const TextLayoutSettings& settings);

}  // namespace engine
