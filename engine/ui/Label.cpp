/*
 * Turns marked-up text into placed glyphs and draws them, repeating the costly steps only when
 * needed. Setters that affect the result raise a version number; the parse, the layout and the
 * preferred sizes are worked out when first asked for and kept until a setter or a new rectangle
 * size makes them stale. The layout lives in text space, with y down from the top left, and is
 * converted to local space for bounds, caret, link hits and drawing. Drawing walks the lines and
 * joins neighbouring glyphs that look alike into runs.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Text.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Allocated once and never freed, so the list outlives every static object that might still use it
// at exit.
std::vector<std::string>& DefaultSprites() {
    static auto* list = new std::vector<std::string>();
    return *list;
}

// LinkId returns a reference, so its empty answer needs storage that outlives the call.
const std::string kEmpty;

// Besides space and tab this takes the zero-width, ideographic and no-break spaces. Draw uses it
// to find word starts and to skip runs with nothing to see.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x200B || c == 0x3000 || c == 0xA0;
}

// The font a run drawn at another size than its layout's is drawn with: the nearest size whose
// glyphs fit the room the layout gave them, so no word runs into the next.
const Font& ScaledFont(const LaidGlyph& first, const LaidGlyph& last, std::string_view run, float scale) {
    // Glyph x is relative to the line, so the difference is the run's laid-out width. A run from x
    // 10 to 50 at scale 1.5 has 60 pixels, plus half a pixel of slack for rounding.
    const float room = (last.x + last.advance - first.x) * scale + 0.5f;
    int px = std::max(1, static_cast<int>(std::lround(first.pixelSize * scale)));
    for (;; --px) {
        const Font& f = Font::Get(px, first.style);
        // Size 1 is taken without measuring, which ends the loop even when nothing fits.
        if (px == 1) return f;
        float width = 0.0f;
        for (size_t i = 0; i < run.size();) width += f.Advance(DecodeUtf8(run, i));
        if (width <= room) return f;
    }
}

}  // namespace

Label::Label() {
    raycastTarget_ = false;
}  // text is decoration; a label that takes taps turns it on

// The early return keeps the caches when the same text is set every frame. Only the text and the
// rich-text switch reach the parser, so the other setters leave the parse valid.
void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    parsedValid_ = false;
    Changed();
}

void Label::SetFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed();
}

void Label::SetBold(bool v) {
    if (v == settings_.bold) return;
    settings_.bold = v;
    Changed();
}
void Label::SetItalic(bool v) {
    if (v == settings_.italic) return;
    settings_.italic = v;
    Changed();
}
void Label::SetUnderline(bool v) {
    if (v == settings_.underline) return;
    settings_.underline = v;
    Changed();
}
void Label::SetAlignment(AlignH h, AlignV v) {
    if (h == settings_.alignH && v == settings_.alignV) return;
    settings_.alignH = h;
    settings_.alignV = v;
    Changed();
}
void Label::SetWordWrapping(bool v) {
    if (v == settings_.wordWrap) return;
    settings_.wordWrap = v;
    Changed();
}
void Label::SetOverflow(Overflow o) {
    if (o == settings_.overflow) return;
    settings_.overflow = o;
    Changed();
}
void Label::SetLineSpacing(float v) {
    if (v == settings_.lineSpacing) return;
    settings_.lineSpacing = v;
    Changed();
}
void Label::SetRichText(bool v) {
    if (v == richText_) return;
    richText_ = v;
    parsedValid_ = false;
    Changed();
}
void Label::SetAutoSizing(bool v) {
    if (v == autoSize_) return;
    autoSize_ = v;
    Changed();
}
void Label::SetFontSizeMin(float v) {
    if (v == fontSizeMin_) return;
    fontSizeMin_ = v;
    Changed();
}
void Label::SetFontSizeMax(float v) {
    if (v == fontSizeMax_) return;
    fontSizeMax_ = v;
    Changed();
}

// An empty list still counts as the label's own, so it does not fall back to the shared one.
void Label::SetSpriteList(std::vector<std::string> names) {
    spriteList_ = std::move(names);
    hasSpriteList_ = true;
    Changed();
}

void Label::SetDefaultSpriteList(std::vector<std::string> names) {
    DefaultSprites() = std::move(names);
}

const RichText& Label::parsed() const {
    if (!parsedValid_) {
        parsed_ = ParseRichText(text_, richText_);
        parsedValid_ = true;
    }
    return parsed_;
}

// The sprite list is passed as a pointer into this label or the shared list, not as a copy.
TextLayoutSettings Label::SettingsFor(float size, Vec2 area) const {
    TextLayoutSettings s = settings_;
    s.fontSize = size;
    s.area = area;
    s.spriteList = hasSpriteList_ ? &spriteList_ : &DefaultSprites();
    return s;
}

// The reference points at the cached layout, which the next relayout overwrites, so read it again
// after changing the label.
const TextLayout& Label::layout() const {
    Vec2 area = rectTransform().rect().Size();
    if (layoutVersion_ == version_ && area == layoutArea_) return layout_;
    const RichText& text = parsed();
    float size = fontSize_;
    if (autoSize_) {
        // Rounding inwards keeps whole sizes within the limits: 18.5 to 30.7 tries 19 to 30. A
        // maximum below the minimum is raised to it, leaving one size to try.
        int lo = static_cast<int>(std::ceil(fontSizeMin_));
        int hi = static_cast<int>(std::floor(fontSizeMax_));
        lo = std::max(lo, 1);
        hi = std::max(hi, lo);
        int best = lo;
        // Binary search, which relies on smaller text fitting whenever larger text does. With 18
        // to 72 the first try is 45; if it fits, 46 to 72 remain. If nothing fits, the smallest
        // size stays.
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            TextLayoutSettings trial = SettingsFor(static_cast<float>(mid), area);
            // Trials must show the full extent of the text; an overflow mode that cuts it could
            // make a size that is too large seem to fit.
            trial.overflow = TextOverflow::Overflow;
            TextLayout t = LayoutRichText(text, trial);
            // Half a pixel of slack absorbs rounding. A rectangle without width puts no limit on
            // the width.
            bool fits = t.fullHeight <= area.y + 0.5f && (area.x <= 0.0f || t.width <= area.x + 0.5f);
            if (fits) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    layout_ = LayoutRichText(text, SettingsFor(size, area));
    layout_.fontSize = size;
    layoutVersion_ = version_;
    layoutArea_ = area;
    ++layoutCount_;
    return layout_;
}

void Label::ForceMeshUpdate() const {
    layout();
}

// Flips y: with the rectangle's top at 50, text y 10 becomes local y 40. Callers run layout()
// first, which calls rect() before cachedRect() is read here.
Vec2 Label::TextToLocal(Vec2 p) const {
    const Rect& r = rectTransform().cachedRect();
    return {r.x + p.x, r.YMax() - p.y};
}

Rect Label::TextBounds() const {
    const TextLayout& l = layout();
    if (l.lines.empty()) return {};
    const Rect& b = l.bounds;
    Vec2 topLeft = TextToLocal({b.x, b.y});
    // A local rectangle starts at its bottom, so the height is taken off the converted top: top 40
    // and height 20 give y 20.
    return {topLeft.x, topLeft.y - b.height, b.width, b.height};
}

Rect Label::EndCaret() const {
    const TextLayout& l = layout();
    Vec2 top = TextToLocal({l.endX, l.endTop});
    return {top.x, top.y - l.endHeight, 0.0f, l.endHeight};
}

// Does not depend on the rectangle, so the version alone decides whether the cached value holds.
// With auto-size on, it measures at the maximum size.
float Label::PreferredWidth() const {
    if (preferredWidthVersion_ != version_) {
        TextLayoutSettings s = SettingsFor(autoSize_ ? fontSizeMax_ : fontSize_, {});
        s.wordWrap = false;
        s.overflow = TextOverflow::Overflow;
        preferredWidth_ = LayoutRichText(parsed(), s).width;
        preferredWidthVersion_ = version_;
    }
    return preferredWidth_;
}

float Label::PreferredHeight() const {
    float width = rectTransform().rect().width;
    // Wrapping makes the height depend on the width, so a new width also forces a new measurement.
    if (preferredHeightVersion_ != version_ || width != preferredHeightWidth_) {
        TextLayoutSettings s = SettingsFor(autoSize_ ? fontSizeMax_ : fontSize_, {width, 0.0f});
        s.overflow = TextOverflow::Overflow;
        preferredHeight_ = LayoutRichText(parsed(), s).fullHeight;
        preferredHeightVersion_ = version_;
        preferredHeightWidth_ = width;
    }
    return preferredHeight_;
}

int Label::LinkAt(Vec2 screenPoint) const {
    Vec2 local;
    if (!rectTransform().ScreenToLocal(screenPoint, local)) return -1;
    const TextLayout& l = layout();
    for (const LaidGlyph& g : l.glyphs) {
        if (g.link < 0) continue;
        const LaidLine& line = l.lines[static_cast<size_t>(g.line)];
        Vec2 a = TextToLocal({line.x + g.x, line.top});
        Vec2 b = TextToLocal({line.x + g.x + g.advance, line.bottom});
        // The hit box is the glyph's advance by the full line height, edges included. Local y
        // grows upwards, so a.y is the upper edge; on a shared edge the earlier glyph wins.
        if (local.x >= a.x && local.x <= b.x && local.y <= a.y && local.y >= b.y) return g.link;
    }
    return -1;
}

const std::string& Label::LinkId(int index) const {
    const auto& ids = parsed().linkIds;
    // Takes the -1 that LinkAt returns for a miss, so the two calls can be chained.
    if (index < 0 || index >= static_cast<int>(ids.size())) return kEmpty;
    return ids[static_cast<size_t>(index)];
}

void Label::Draw(const UiDrawContext& ctx) {
    const TextLayout& l = layout();
    if (l.glyphs.empty()) return;
    const Color labelColor = color_ * tint();
    if (labelColor.a * ctx.alpha <= 0.0f) return;
    const float scale = ctx.TextScale();
    const bool unscaled = std::fabs(scale - 1.0f) < 0.01f;

    auto colorOf = [&](const LaidGlyph& g) {
        // A colour from the markup replaces the label's own colour but is still tinted, and its
        // alpha is multiplied by the label's so that fading the label fades all of it.
        Color c = g.hasColor ? Color(g.color.r * tint().r, g.color.g * tint().g, g.color.b * tint().b,
                                     g.color.a * labelColor.a)
                             : labelColor;
        c.a *= g.alpha * ctx.alpha;
        return c;
    };
    // A limit of 3 shows character indices 0 to 2. It is applied here and not in the layout, so
    // revealing text never moves it.
    auto visible = [&](const LaidGlyph& g) { return maxVisible_ < 0 || g.characterIndex < maxVisible_; };

    std::string run;
    for (const LaidLine& line : l.lines) {
        int i = line.firstGlyph;
        const int end = line.firstGlyph + line.glyphCount;
        while (i < end) {
            const LaidGlyph& g = l.glyphs[static_cast<size_t>(i)];
            if (!visible(g)) {
                ++i;
                continue;
            }
            const Font& font = Font::Get(g.pixelSize, g.style);
            if (g.isSprite) {
                if (!g.spriteName.empty()) {
                    float h = font.Ascent() + font.Descent();
                    Vec2 topLeft = TextToLocal({line.x + g.x, line.baseline - font.Ascent()});
                    // Sprites keep their own colours and take only the alpha.
                    Color c = Color::White().WithAlpha(labelColor.a * g.alpha * ctx.alpha);
                    ctx.DrawSprite(SpriteLibrary::Get(g.spriteName), {topLeft.x, topLeft.y - h, g.advance, h},
                                   c);
                }
                ++i;
                continue;
            }
            // A run: same font, colour and underline, all visible, no sprite.
            Color c = colorOf(g);
            run.clear();
            bool blank = true;
            int j = i;
            // The first glyph matches itself, so a run holds at least one glyph and the outer loop
            // moves on.
            for (; j < end; ++j) {
                const LaidGlyph& h = l.glyphs[static_cast<size_t>(j)];
                if (h.isSprite || !visible(h) || h.pixelSize != g.pixelSize || !(h.style == g.style) ||
                    h.underline != g.underline || !(colorOf(h) == c))
                    break;
                // Drawn at another size, glyph widths no longer add up to the layout's: each word
                // starts where the layout put it, so no drift eats the spaces between runs.
                if (!unscaled && j > i && !IsBlank(h.codePoint) &&
                    IsBlank(l.glyphs[static_cast<size_t>(j - 1)].codePoint))
                    break;
                AppendUtf8(run, h.codePoint);
                if (!IsBlank(h.codePoint)) blank = false;
            }
            const LaidGlyph& last = l.glyphs[static_cast<size_t>(j - 1)];
            if (c.a > 0.0f && !blank) {
                Vec2 baseline = ctx.ToScreen(TextToLocal({line.x + g.x, line.baseline}));
                const Font& drawFont = unscaled ? font : ScaledFont(g, last, run, scale);
                ctx.renderer.DrawText(drawFont, run, {baseline.x, baseline.y - drawFont.Ascent()}, c);
            }
            // Stands apart from the text above because a blank run draws no glyphs but still needs
            // its line. At size 32 the line is 2 thick and 3.2 below the baseline; small sizes
            // keep at least 1 for both.
            if (g.underline && c.a > 0.0f) {
                float thickness = std::max(1.0f, static_cast<float>(g.pixelSize) / 16.0f);
                float y = line.baseline + std::max(1.0f, static_cast<float>(g.pixelSize) / 10.0f);
                Vec2 a = TextToLocal({line.x + g.x, y});
                float w = last.x + last.advance - g.x;
                ctx.Fill({a.x, a.y - thickness, w, thickness}, c);
            }
            i = j;
        }
    }
}

}  // namespace engine
