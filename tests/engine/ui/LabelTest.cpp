/*
 * Checks how a label lays out and draws its text: wrapping, alignment, overflow, auto sizing,
 * rich-text tags, inline sprites, links and layout caching. A test makes a label on the fixture's
 * canvas, changes it through its setters, then reads the layout directly or draws the canvas into
 * a recorder and inspects the recorded calls. Expected positions are mostly computed from the
 * metrics of the same font the label uses, so they hold whatever the glyph widths are. The canvas
 * and the recorder are shared by the helpers within a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/RecordingRenderer.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class LabelTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = MakeCanvas();
    }
    Label* Make(const std::string& text, Rect r, float size = 20.0f) {
        return MakeLabel(canvas_, "Label", r, text, size);
    }
    // Clears the recorder first, so counts such as texts.size() describe a single pass. The result
    // refers to the fixture's own recorder: a later Draw changes what an earlier reference shows.
    const uitest::RecordingRenderer& Draw() {
        rec_.Clear();
        canvas_->Draw(rec_);
        return rec_;
    }
    // The size is cut to a whole number to pick the font, so 20.0f measures with Font::Get(20),
    // the size Make uses by default.
    static float Width(const std::string& s, float size = 20.0f) {
        return Font::Get(static_cast<int>(size)).MeasureWidth(s);
    }

    Canvas* canvas_ = nullptr;
    uitest::RecordingRenderer rec_;
};

// The text of each laid-out line.
std::vector<std::string> Lines(const Label& label) {
    // The glyphs of all lines sit in one array; a line is the range of glyphCount entries starting
    // at firstGlyph.
    std::vector<std::string> out;
    const TextLayout& l = label.layout();
    for (const LaidLine& line : l.lines) {
        std::string s;
        for (int i = 0; i < line.glyphCount; ++i) {
            char32_t c = l.glyphs[static_cast<size_t>(line.firstGlyph + i)].codePoint;
            // U+2026 is the single ellipsis character. Spelling it as three dots lets tests
            // compare plain strings; other code points are narrowed to char, so the texts used
            // here must be ASCII.
            if (c == 0x2026)
                s += "...";
            else
                s += static_cast<char>(c);
        }
        out.push_back(s);
    }
    return out;
}

TEST_F(LabelTest, WrapsAtWordsAndBreaksWordsLongerThanALine) {
    // Two pixels of slack let "one two three" fit while the next word has to wrap.
    float w = Width("one two three") + 2;
    Label* label = Make("one two three four five six", {0, 0, w, 200});
    // The space at the break stays with the first line's glyphs, yet the line's reported width
    // must still be within the box.
    EXPECT_EQ(Lines(*label), (std::vector<std::string>{"one two three ", "four five six"}));
    for (const LaidLine& line : label->layout().lines) EXPECT_LE(line.width, w);

    // A single word without spaces offers no place to wrap, so it has to be broken between letters
    // to stay within 100.
    label->SetText("abcdefghijklmnopqrstuvwxyz");
    label->rectTransform().SetSizeDelta({100, 200});
    ASSERT_GT(label->lineCount(), 1);
    for (const LaidLine& line : label->layout().lines) EXPECT_LE(line.width, 100.0f);

    // Without wrapping the box's width breaks nothing, but explicit breaks still do: both the br
    // tag and the newline start a line, and neither leaves a glyph behind.
    label->SetWordWrapping(false);
    EXPECT_EQ(label->lineCount(), 1);
    label->SetText("first<br>second\nthird");
    EXPECT_EQ(Lines(*label), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(LabelTest, LineSpacingAddsHundredthsOfTheSize) {
    Label* label = Make("one\ntwo", {0, 0, 300, 200});
    const Font& f = Font::Get(20);
    // The distance between line tops is the larger of the font's line height and its ascent plus
    // descent.
    float plain = std::max(f.LineHeight(), f.Ascent() + f.Descent());
    EXPECT_NEAR(label->layout().lines[1].top, plain, 0.01f);
    // 50 hundredths of size 20 add 10 pixels. The extra goes between lines, so two lines grow the
    // bounds by 10, not by 20.
    label->SetLineSpacing(50);
    EXPECT_NEAR(label->layout().lines[1].top, plain + 10, 0.01f);
    EXPECT_NEAR(label->TextBounds().height, 2 * plain + 10, 0.01f);
}

TEST_F(LabelTest, AlignmentPlacesLinesAndBounds) {
    Label* label = Make("Hi", {100, 100, 300, 100});
    float w = Width("Hi");
    float h = Font::Get(20).LineHeight();
    struct Case {
        Label::AlignH ah;
        Label::AlignV av;
        float x, yTop;  // canvas pixels, y down
    };
    // The box spans 100 to 400 across and 100 to 200 down, so right-aligned text starts at 400 - w
    // and bottom-aligned text at 200 - h.
    const Case cases[] = {
        {Label::AlignH::Left, Label::AlignV::Top, 100, 100},
        {Label::AlignH::Center, Label::AlignV::Middle, 100 + (300 - w) / 2, 100 + (100 - h) / 2},
        {Label::AlignH::Right, Label::AlignV::Bottom, 400 - w, 200 - h}};
    for (const Case& c : cases) {
        label->SetAlignment(c.ah, c.av);
        Rect b = label->TextBounds();  // local, y up, origin at the pivot (top left here)
        EXPECT_NEAR(b.width, w, 0.01f);
        EXPECT_NEAR(b.height, h, 0.01f);
        // The box's top left is at canvas (100, 100). Local x is added to it, while local y points
        // up and is subtracted, so the upper edge YMax gives the canvas top.
        EXPECT_NEAR(100 + b.x, c.x, 0.01f);
        EXPECT_NEAR(100 - b.YMax(), c.yTop, 0.01f);
        const auto& r = Draw();
        ASSERT_EQ(r.texts.size(), 1u);
        EXPECT_NEAR(r.texts[0].topLeft.x, c.x, 0.01f);
    }
    // Empty text has an all-zero rectangle as its bounds, not one with the height of a line.
    label->SetText("");
    EXPECT_EQ(label->TextBounds(), Rect{});
}

TEST_F(LabelTest, OverflowTruncatesOrEndsWithAnEllipsis) {
    float lineHeight = Font::Get(20).LineHeight();
    const std::string text = "The quick brown fox jumps over the lazy dog again and again";
    // Room for two lines and one pixel, so a third line cannot fit.
    Label* label = Make(text, {0, 0, 150, lineHeight * 2 + 1});
    EXPECT_GT(label->lineCount(), 2) << "overflow draws every line";
    EXPECT_FALSE(label->isTextTruncated());

    label->SetOverflow(Label::Overflow::Truncate);
    EXPECT_EQ(label->lineCount(), 2);
    EXPECT_TRUE(label->isTextTruncated());
    EXPECT_EQ(Lines(*label).back().find("..."), std::string::npos);

    label->SetOverflow(Label::Overflow::Ellipsis);
    // An assert, because the code below takes the last line and counts back three characters from
    // its end.
    ASSERT_EQ(label->lineCount(), 2);
    std::string last = Lines(*label).back();
    EXPECT_EQ(last.substr(last.size() - 3), "...");
    EXPECT_LE(label->layout().lines.back().width, 150.0f);

    label->SetWordWrapping(false);  // one long line cut at the box's width
    ASSERT_EQ(label->lineCount(), 1);
    EXPECT_LE(label->layout().lines[0].width, 150.0f);
    // The cut is made at the end; the start of the text stays.
    EXPECT_EQ(Lines(*label)[0].substr(0, 4), "The ");
}

TEST_F(LabelTest, AutoSizeTakesTheLargestSizeThatFits) {
    Label* label = Make("Autosized text that needs several lines", {0, 0, 200, 60});
    label->SetAutoSizing(true);
    label->SetFontSizeMin(8);
    label->SetFontSizeMax(40);
    float used = label->fontSizeUsed();
    EXPECT_GE(used, 8.0f);
    // A size under the maximum shows that the height of the box set the limit, not SetFontSizeMax.
    EXPECT_LT(used, 40.0f);
    EXPECT_LE(label->layout().fullHeight, 60.5f);
    // One size more would not fit.
    Label* probe = Make(label->text(), {0, 0, 200, 60}, used + 1);
    // The probe has the same text and width but a fixed size one larger, so its preferred height
    // is what the next size up would need. The half pixel is the same tolerance as above.
    EXPECT_GT(probe->PreferredHeight(), 60.5f);

    label->SetText("Short");
    EXPECT_FLOAT_EQ(label->fontSizeUsed(), 40.0f);

    // 400 letters cannot fit in 200 by 60 even at size 12, so the minimum wins over fitting.
    label->SetText(std::string(400, 'x'));
    label->SetFontSizeMin(12);
    EXPECT_FLOAT_EQ(label->fontSizeUsed(), 12.0f) << "never below the minimum";
}

TEST_F(LabelTest, RunsCarryTheirColoursAndFades) {
    Label* label = Make("<color=#FF0000>Red</color> plain <b>bold</b>", {0, 0, 600, 50});
    // The label's alpha is multiplied into each run: the tag's opaque red comes out as (1, 0, 0,
    // 0.5).
    label->SetColor({1, 1, 1, 0.5f});
    const auto& r = Draw();
    ASSERT_EQ(r.texts.size(), 3u);
    EXPECT_EQ(r.texts[0].text, "Red");
    EXPECT_EQ(r.texts[0].color, Color(1, 0, 0, 0.5f)) << "a tag's colour still fades with the label";
    // Both spaces lie outside the tags, so they belong to the middle run, which starts right where
    // "Red" ends.
    EXPECT_EQ(r.texts[1].text, " plain ");
    EXPECT_EQ(r.texts[1].color, Color(1, 1, 1, 0.5f));
    EXPECT_EQ(r.texts[2].text, "bold");
    EXPECT_NEAR(r.texts[1].topLeft.x, Width("Red"), 0.6f);

    auto* group = label->gameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    // The group's 0.5 multiplies the label's 0.5 to give 0.25.
    EXPECT_FLOAT_EQ(Draw().texts[0].color.a, 0.25f);
    group->SetAlpha(0.0f);
    // At zero alpha no text call is made at all, rather than a fully transparent one.
    EXPECT_TRUE(Draw().texts.empty());
}

TEST_F(LabelTest, TypewriterAndAlphaRevealHideTextButKeepItsPlace) {
    Label* label = Make("Hello world", {0, 0, 600, 50});
    // The limit counts characters from the start, spaces included: 0 hides all, 7 leaves "Hello
    // w", and -1 lifts the limit.
    label->SetMaxVisibleCharacters(0);
    EXPECT_EQ(Draw().AllText(), "");
    label->SetMaxVisibleCharacters(7);
    EXPECT_EQ(Draw().AllText(), "Hello w");
    label->SetMaxVisibleCharacters(-1);
    EXPECT_EQ(Draw().AllText(), "Hello world");
    EXPECT_EQ(label->characterCount(), 11);

    label->SetText("<alpha=#00>secret</alpha>open");
    const auto& r = Draw();
    // The run with zero alpha issues no draw call, so the first recorded text is the visible one,
    // placed after the width of the hidden word.
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_EQ(r.texts[0].text, "open");
    EXPECT_NEAR(r.texts[0].topLeft.x, Width("secret"), 0.6f) << "the hidden text still takes its room";
}

TEST_F(LabelTest, InlineSpritesSitInTheLineAtTextHeight) {
    // Twice as wide as high, which is why the sprite is expected to be 2 * h wide at text height
    // h.
    Pixmap px(32, 16);
    Sprite coin;
    coin.name = "TestCoin";
    coin.pixels = std::make_shared<Pixmap>(px);
    coin.id = SpriteLibrary::NextId();
    SpriteLibrary::Register(coin);
    // The list is static and so shared by all labels. The tag with index=0 is resolved through it,
    // and it is emptied at the end so that later tests don't inherit it.
    Label::SetDefaultSpriteList({"TestCoin"});

    Make("Pay 5<sprite name=\"TestCoin\"> now<sprite index=0>", {0, 0, 600, 50});
    const Font& f = Font::Get(20);
    float h = f.Ascent() + f.Descent();
    const auto& r = Draw();
    ASSERT_EQ(r.sprites.size(), 2u);
    EXPECT_EQ(r.sprites[0].name, "TestCoin");
    EXPECT_NEAR(r.sprites[0].rect.height, h, 0.01f);
    EXPECT_NEAR(r.sprites[0].rect.width, 2 * h, 0.01f) << "keeps the sprite's shape";
    EXPECT_NEAR(r.sprites[0].rect.x, Width("Pay 5"), 0.6f);
    EXPECT_EQ(r.sprites[1].name, "TestCoin");
    // The last text run is " now", pushed right by the first sprite's width.
    EXPECT_NEAR(r.texts.back().topLeft.x, Width("Pay 5") + 2 * h, 0.6f);
    Label::SetDefaultSpriteList({});
}

TEST_F(LabelTest, LayoutIsCachedUntilTextSizeOrRectChange) {
    Label* label = Make("Cached text", {0, 0, 300, 50});
    // The first layout happens before the count is taken, so the steps that follow must add
    // nothing.
    Step();
    int count = label->layoutCount();
    for (int i = 0; i < 5; ++i) Step();
    // Setting equal text must not discard the layout, and reading the bounds must use the cached
    // one.
    label->SetText("Cached text");
    (void)label->TextBounds();
    EXPECT_EQ(label->layoutCount(), count);

    // From here a change is followed by one step and must cost exactly one layout.
    label->SetText("New text");
    Step();
    EXPECT_EQ(label->layoutCount(), count + 1);
    label->SetFontSize(30);
    Step();
    EXPECT_EQ(label->layoutCount(), count + 2);
    label->rectTransform().SetSizeDelta({400, 50});
    Step();
    EXPECT_EQ(label->layoutCount(), count + 3);
    label->SetColor(Color::Red());
    label->rectTransform().SetAnchoredPosition({10, -10});
    Step();
    EXPECT_EQ(label->layoutCount(), count + 3) << "colour and position need no new layout";
}

TEST_F(LabelTest, PreferredSizesAndLinks) {
    Label* label =
        Make("See <link=\"privacy\">Privacy</link> or <link=\"terms\">Terms</link>", {100, 100, 400, 50});
    // Link tags take no width; the text measures as if they were not there.
    EXPECT_NEAR(label->PreferredWidth(), Width("See Privacy or Terms"), 0.6f);
    EXPECT_NEAR(label->PreferredHeight(), Font::Get(20).LineHeight(), 0.01f);
    // One pixel more than "See Privacy" needs, so "or Terms" moves to a second line and the
    // preferred height doubles.
    label->rectTransform().SetSizeDelta({Width("See Privacy") + 1, 50});
    EXPECT_NEAR(label->PreferredHeight(), 2 * Font::Get(20).LineHeight(), 0.01f);
    // Back to a width that holds the whole text, so both links lie on the first line for the hit
    // tests.
    label->rectTransform().SetSizeDelta({400, 50});

    // Halfway down the first line of a box whose top is at 100. The x values end inside a word, so
    // the point falls on its glyphs.
    float y = 100 + Font::Get(20).LineHeight() / 2;
    // The result is the link's index in text order, which LinkId also takes; -1 means the point is
    // on ordinary text.
    EXPECT_EQ(label->LinkAt({100 + Width("See Pri"), y}), 0);
    EXPECT_EQ(label->LinkAt({100 + Width("See Privacy or Te"), y}), 1);
    EXPECT_EQ(label->LinkAt({100 + Width("Se"), y}), -1);
    EXPECT_EQ(label->LinkId(1), "terms");
}

}  // namespace
