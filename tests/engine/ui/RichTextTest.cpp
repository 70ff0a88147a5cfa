/*
 * Checks ParseRichText and ParseMarkupColor by feeding them short markup strings and inspecting
 * the result. Parsing yields a flat list with one element per shown character or sprite, and each
 * element carries the style in force at its place, so the tests index straight into the list.
 * Plain turns that list back into a string; where a test asserts it first, the indices used
 * afterwards are known to exist.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RichText.h"

using namespace engine;

namespace {

// Gives each sprite a fixed word and each code point from 0x80 up a question mark, so the result
// stays plain ASCII. A line break is below 0x80 and comes through unchanged.
std::string Plain(const RichText& t) {
    std::string s;
    for (auto& e : t.elements) {
        if (e.isSprite)
            s += "[sprite]";
        else if (e.codePoint < 0x80)
            s += static_cast<char>(e.codePoint);
        else
            s += '?';
    }
    return s;
}

const Color kRed{1, 0, 0, 1};

TEST(RichTextParse, NestedTagsStackAndUnwind) {
    RichText t = ParseRichText("<color=red>a<b>b<color=#00FF0080>c</color>d</b></color>e");
    ASSERT_EQ(Plain(t), "abcde");
    const auto& e = t.elements;
    EXPECT_TRUE(e[0].hasColor && e[0].color == kRed && !e[0].bold);
    EXPECT_TRUE(e[1].color == kRed && e[1].bold);
    EXPECT_TRUE(e[2].bold);
    // The inner colour replaces red but leaves bold alone. Its last two digits are alpha: 0x80 is
    // 128, hence 128/255. Once it closes, d goes back to the outer red, not to no colour.
    EXPECT_EQ(e[2].color, Color(0, 1, 0, 128.0f / 255.0f));
    EXPECT_TRUE(e[3].color == kRed && e[3].bold);
    EXPECT_FALSE(e[4].hasColor || e[4].bold);
}

TEST(RichTextParse, AnythingItCannotReadStaysLiteral) {
    const char* cases[][2] = {
        {"Deals <HEAL>12</HEAL> now", "Deals <HEAL>12</HEAL> now"},
        {"a < b and c > d", "a < b and c > d"},
        {"<color=zzz>x</color>", "<color=zzz>x"},
        {"<size=big>x", "<size=big>x"},
        {"<alpha=#GG>x", "<alpha=#GG>x"},
        {"love <3", "love <3"},
        {"<>", "<>"},
        {"</nope>", "</nope>"},
        {"<b x>y", "<b x>y"},
        {"<sprite>", "<sprite>"},
        {"1 << <b>2</b>", "1 << 2"},
    };
    // An opening tag with a bad value stays as text, but the matching closing tag is still
    // swallowed: <color=zzz>x</color> shows <color=zzz>x.
    for (auto& c : cases) EXPECT_EQ(Plain(ParseRichText(c[0])), c[1]) << c[0];
    EXPECT_EQ(Plain(ParseRichText("<b>bold</b>", false)), "<b>bold</b>") << "rich text off";
}

TEST(RichTextParse, TagNamesIgnoreCaseAndValuesMayBeQuoted) {
    RichText t = ParseRichText("<B>x</B><BR><color=\"red\"><U>y</U></color><Color=Purple>z");
    // <BR> becomes an element of its own, so x is 0, the line break 1, y 2 and z 3.
    ASSERT_EQ(Plain(t), "x\nyz");
    EXPECT_TRUE(t.elements[0].bold);
    EXPECT_FALSE(t.elements[1].bold);
    EXPECT_TRUE(t.elements[2].underline);
    EXPECT_EQ(t.elements[2].color, kRed);
    EXPECT_EQ(t.elements[3].color, Color(160.0f / 255.0f, 32.0f / 255.0f, 240.0f / 255.0f, 1));
}

TEST(RichTextParse, ColourForms) {
    struct Case {
        const char* value;
        bool ok;
        Color color;
    };
    // Short forms double each digit, so the 8 in #00F8 reads as 0x88, or 136. Five digits fit no
    // form. For rejected values just the return value is checked, not what is left in the output
    // colour.
    const Case cases[] = {
        {"#FF0000", true, {1, 0, 0, 1}},  {"#ff000080", true, {1, 0, 0, 128.0f / 255.0f}},
        {"#0F0", true, {0, 1, 0, 1}},     {"#00F8", true, {0, 0, 1, 136.0f / 255.0f}},
        {"white", true, {1, 1, 1, 1}},    {"GREY", true, {0.5f, 0.5f, 0.5f, 1}},
        {"'yellow'", true, {1, 1, 0, 1}}, {"#12345", false, {}},
        {"#GGGGGG", false, {}},           {"mauve", false, {}},
    };
    for (const Case& c : cases) {
        Color out;
        EXPECT_EQ(ParseMarkupColor(c.value, out), c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(out, c.color) << c.value;
        }
    }
}

TEST(RichTextParse, UnclosedTagsApplyToTheEnd) {
    RichText t = ParseRichText("start <b><color=#0000FF><size=50%>never closed");
    // "start " fills elements 0 to 5, so the styled text begins at 6.
    for (size_t i = 6; i < t.elements.size(); ++i) {
        EXPECT_TRUE(t.elements[i].bold);
        EXPECT_EQ(t.elements[i].color, Color(0, 0, 1, 1));
        EXPECT_FLOAT_EQ(t.elements[i].size, 0.5f);
    }
    EXPECT_FALSE(t.elements[0].bold);
    // Closing what was never opened changes nothing and shows nothing.
    EXPECT_EQ(Plain(ParseRichText("</b></color></size>x")), "x");
}

TEST(RichTextParse, SpriteTags) {
    RichText t = ParseRichText(
        "a<sprite name=\"Coin\">b<sprite name=Gem><sprite index=2><sprite=1><sprite=\"Sheet\" name=\"Key\">");
    // A sprite takes one slot just like a letter, which puts the five sprites at 1, 3, 4, 5 and 6.
    ASSERT_EQ(Plain(t), "a[sprite]b[sprite][sprite][sprite][sprite]");
    EXPECT_EQ(t.elements[1].spriteName, "Coin");
    EXPECT_EQ(t.elements[3].spriteName, "Gem");
    EXPECT_EQ(t.elements[4].spriteIndex, 2);
    EXPECT_EQ(t.elements[5].spriteIndex, 1);
    EXPECT_EQ(t.elements[6].spriteName, "Key");
}

TEST(RichTextParse, AlphaRevealAndSizes) {
    RichText t = ParseRichText("<alpha=#00>hid</alpha>ok<alpha=#80>x<size=30>y</size><size=150%>z");
    ASSERT_EQ(Plain(t), "hidokxyz");
    // The letters of "hid" are 0 to 2, "ok" is 3 and 4, then x, y and z are 5, 6 and 7. A plain
    // size is kept as given, while 150% is kept as the factor 1.5 and flagged as relative.
    EXPECT_EQ(t.elements[0].alpha, 0.0f);
    EXPECT_EQ(t.elements[2].alpha, 0.0f);
    EXPECT_EQ(t.elements[3].alpha, 1.0f);
    EXPECT_FLOAT_EQ(t.elements[5].alpha, 128.0f / 255.0f);
    EXPECT_FALSE(t.elements[6].sizeRelative);
    EXPECT_FLOAT_EQ(t.elements[6].size, 30.0f);
    EXPECT_TRUE(t.elements[7].sizeRelative);
    EXPECT_FLOAT_EQ(t.elements[7].size, 1.5f);
}

TEST(RichTextParse, Links) {
    RichText t = ParseRichText("See <link=\"privacy\">Privacy</link> and <link=terms>Terms</link>.");
    EXPECT_EQ(Plain(t), "See Privacy and Terms.");
    ASSERT_EQ(t.linkIds.size(), 2u);
    EXPECT_EQ(t.linkIds[0], "privacy");
    EXPECT_EQ(t.linkIds[1], "terms");
    // Elements hold an index into linkIds, or -1 outside a link. "See " takes 0 to 3, so Privacy
    // starts at 4 and Terms at 16.
    EXPECT_EQ(t.elements[0].link, -1);
    EXPECT_EQ(t.elements[4].link, 0);
    EXPECT_EQ(t.elements[12].link, -1);
    EXPECT_EQ(t.elements[16].link, 1);
}

}  // namespace
