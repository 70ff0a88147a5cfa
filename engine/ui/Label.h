#pragma once
// A text label with rich text (see RichText.h for the tags), word wrapping, alignment, overflow
// handling, auto-sizing down to a minimum size and a visible-character count for typewriters.
// The layout is cached until the text, a setting or the rectangle's size changes.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichText.h"

namespace engine {

class Label : public Graphic, public ILayoutElement {
public:
    using AlignH = TextAlignH;
    using AlignV = TextAlignV;
    using Overflow = TextOverflow;

    Label();

    const std::string& text() const { return text_; }
    void SetText(std::string text);

    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    bool bold() const { return settings_.bold; }
    bool italic() const { return settings_.italic; }
    bool underline() const { return settings_.underline; }
    void SetBold(bool v);
    void SetItalic(bool v);
    void SetUnderline(bool v);

    AlignH alignH() const { return settings_.alignH; }
    AlignV alignV() const { return settings_.alignV; }
    void SetAlignment(AlignH h, AlignV v);
    bool wordWrapping() const { return settings_.wordWrap; }
    void SetWordWrapping(bool v);
    Overflow overflow() const { return settings_.overflow; }
    void SetOverflow(Overflow o);
    // Extra space between lines in hundredths of the font size.
    float lineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float v);
    bool richText() const { return richText_; }
    void SetRichText(bool v);

    // Auto-size picks the largest whole size from max down to min that fits the rectangle.
    bool autoSizing() const { return autoSize_; }
    void SetAutoSizing(bool v);
    float fontSizeMin() const { return fontSizeMin_; }
    float fontSizeMax() const { return fontSizeMax_; }
    void SetFontSizeMin(float v);
    void SetFontSizeMax(float v);

    // Characters beyond this count are laid out but not drawn (a negative count shows all).
    int maxVisibleCharacters() const { return maxVisible_; }
    void SetMaxVisibleCharacters(int n) { maxVisible_ = n; }

    // Sprites for <sprite index=N>; labels without a list of their own use the shared one.
    void SetSpriteList(std::vector<std::string> names);
    static void SetDefaultSpriteList(std::vector<std::string> names);

    // ---- results of the layout ----
    // Lays the text out now if anything changed.
    void ForceMeshUpdate() const;
    const TextLayout& layout() const;
    int characterCount() const { return layout().characterCount; }
    int lineCount() const { return static_cast<int>(layout().lines.size()); }
    bool isTextTruncated() const { return layout().truncated; }
    // The size used after auto-size.
    float fontSizeUsed() const { return layout().fontSize; }
    // The box of the laid-out text in local space (y up, origin at the pivot); zero when empty.
    Rect TextBounds() const;
    // Unwrapped width of the text; height of the text wrapped at the current width.
    float PreferredWidth() const;
    float PreferredHeight() const;
    // The link (from <link>) under a screen point, or -1.
    int LinkAt(Vec2 screenPoint) const;
    const std::string& LinkId(int index) const;
    int linkCount() const { return static_cast<int>(parsed().linkIds.size()); }
    // Where a caret after the last character goes: the bottom-left in local space and its height.
    Rect EndCaret() const;
    // How many times the text was laid out (tests check the cache).
    int layoutCount() const { return layoutCount_; }

    bool IsLayoutActive() const override { return isActiveAndEnabled(); }
    float minWidth() const override { return 0.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredWidth() const override { return PreferredWidth(); }
    float preferredHeight() const override { return PreferredHeight(); }

    void Draw(const UiDrawContext& ctx) override;

private:
    const RichText& parsed() const;
    void Changed() { ++version_; }
    TextLayoutSettings SettingsFor(float size, Vec2 area) const;
    // Text space (y down from the top left of the rectangle) to local space.
    Vec2 TextToLocal(Vec2 p) const;

    std::string text_;
    float fontSize_ = 36.0f;
    float fontSizeMin_ = 18.0f;
    float fontSizeMax_ = 72.0f;
    bool autoSize_ = false;
    bool richText_ = true;
    int maxVisible_ = -1;
    TextLayoutSettings settings_;
    std::vector<std::string> spriteList_;
    bool hasSpriteList_ = false;

    uint64_t version_ = 1;
    mutable RichText parsed_;
    mutable bool parsedValid_ = false;
    mutable TextLayout layout_;
    mutable uint64_t layoutVersion_ = 0;
    mutable Vec2 layoutArea_{-1.0f, -1.0f};
    mutable float preferredWidth_ = 0.0f;
    mutable uint64_t preferredWidthVersion_ = 0;
    mutable float preferredHeight_ = 0.0f;
    mutable uint64_t preferredHeightVersion_ = 0;
    mutable float preferredHeightWidth_ = -1.0f;
    mutable int layoutCount_ = 0;
};

}  // namespace engine
