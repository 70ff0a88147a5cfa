/*
 * Checks how game text becomes what the player sees: the game's own tags turn into colour markup,
 * digits outside markup turn into Arabic ones, and rarities, leagues, chests and amounts turn into
 * strings. The chosen language is global and changes some of these results: in Arabic the tags are
 * expected reversed and amounts are not grouped. Tests that depend on Arabic therefore choose it
 * before they call.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/common/Colors.h"
#include "game/common/HelperMethods.h"
#include "game/common/LocalizationManager.h"
#include "game/common/TextExtensions.h"
#include "platform/device/Device.h"
#include "tests/game/common/FoundationFixture.h"

namespace {

namespace EM = game::ExtensionMethods;
using game::LanguageGame;

// Extended Arabic-Indic digits in UTF-8.
const std::string kAr0 = "\u06F0", kAr1 = "\u06F1", kAr2 = "\u06F2", kAr5 = "\u06F5";

class TextMarkup : public foundationtest::FoundationTest {
protected:
    void Choose(LanguageGame language) { game::LocalizationManager::Instance().ChoosenLanguage = language; }
};

struct MarkupCase {
    const char* text;
    const char* expected;
};

// Several tag names contain another, such as HP in MAXHP or COMMON in COMMONSKILL, so a tag has to
// match as a whole. Unknown tags and a tag's name without brackets pass through unchanged.
TEST_F(TextMarkup, GameTagsBecomeColourMarkup) {
    const MarkupCase cases[] = {
        {"Deals <HEAL>12</HEAL> now", "Deals <color=#00A86B>12</color> now"},
        {"<GOLD>a</GOLD> <GOLDUI>b</GOLDUI>", "<color=#A67C00>a</color> <color=#ffcc00>b</color>"},
        {"<HP>1</HP><MAXHP>2</MAXHP>", "<color=#ff1414>1</color><color=#b55585>2</color>"},
        {"<COMMON>c</COMMON><COMMONSKILL>s</COMMONSKILL>", "<color=#BDBECC>c</color><color=#676767>s</color>"},
        {"<RUBY>5</RUBY> <XP>6</XP> <SET>x</SET>", "<color=#F14757>5</color> <color=#B457DB>6</color> <color=#3A7DFF>x</color>"},
        {"<NOW>n</NOW><INBACK>b</INBACK><POTION>p</POTION>",
         "<color=#4B0082>n</color><color=#527404>b</color><color=#7b678f>p</color>"},
        {"<UNKNOWN>t</UNKNOWN> HEAL", "<UNKNOWN>t</UNKNOWN> HEAL"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(EM::ToColorString(c.text), c.expected) << c.text;
}

TEST_F(TextMarkup, ArabicTagsArriveReversedFromTheRightToLeftFix) {
    Choose(LanguageGame::Arabic);
    // "<HEAL>12</HEAL>" after the fix reads "<LAEH/>12<LAEH>": the reversed closing tag opens.
    EXPECT_EQ(EM::ToColorString("<LAEH/>12<LAEH>"), "<color=#00A86B>12</color>");
    // Reversed, MAXHP starts with the letters of the reversed HP, so the two must still be told
    // apart.
    EXPECT_EQ(EM::ToColorString("<PH/>1<PH> <PHXAM/>2<PHXAM>"),
              "<color=#ff1414>1</color> <color=#b55585>2</color>");
    // The unreversed forms mean nothing in Arabic.
    EXPECT_EQ(EM::ToColorString("<HEAL>1</HEAL>"), "<HEAL>1</HEAL>");
}

// Digits within a tag are part of its markup and must stay, or the colour code would no longer be
// readable. A "<" followed by a space, or one that is never closed, opens no tag, and the digits
// after it are converted like any others.
TEST_F(TextMarkup, ArabicDigitsOutsideTagsOnly) {
    const MarkupCase cases[] = {
        {"+12%", "+\u06F1\u06F2%"},
        {"<color=#FF0000>15</color>", "<color=#FF0000>\u06F1\u06F5</color>"},
        {"<size=40><color=#112233>1</color></size>", "<size=40><color=#112233>\u06F1</color></size>"},
        {"<sprite index=0> 20", "<sprite index=0> \u06F2\u06F0"},
        {"2 < 5 > 1", "\u06F2 < \u06F5 > \u06F1"},      // no tag: "<" before a space
        {"<color=#FF0000 15", "<color=#FF\u06F0\u06F0\u06F0\u06F0 \u06F1\u06F5"},  // never closed
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(EM::FixArabicNumbers(c.text), c.expected) << c.text;

    // More tags than the old 32-tag limit still keep their colours.
    std::string many;
    std::string expected;
    // Every round holds digits both inside and outside a tag, so a tag that was missed would show
    // up in its colour code.
    for (int i = 0; i < 40; ++i) {
        many += "<color=#123456>7</color>";
        expected += "<color=#123456>\u06F7</color>";
    }
    EXPECT_EQ(EM::FixArabicNumbers(many), expected);
}

TEST_F(TextMarkup, RemoveStringsWithValuesCutsTagsInTextOrder) {
    std::string text = "<size=30>a<color=#1>b</color><color=#2>c";
    auto removed = EM::RemoveStringsWithValues(text, "<color=");
    EXPECT_EQ(removed, (std::vector<std::string>{"<color=#1>", "<color=#2>"}));
    EXPECT_EQ(text, "<size=30>a\u00A4\u00A4b</color>\u00A4\u00A4c");

    // The second tag has no end, so it is neither cut nor returned.
    std::string unclosed = "<color=#1>x<color=#2";
    removed = EM::RemoveStringsWithValues(unclosed, "<color=");
    EXPECT_EQ(removed, std::vector<std::string>{"<color=#1>"});
    EXPECT_EQ(unclosed, "\u00A4\u00A4x<color=#2");
}

TEST_F(TextMarkup, SmallStringHelpers) {
    EXPECT_EQ(EM::ReplaceFirst("a-b-c", "-", "+"), "a+b-c");
    // When the text to replace does not occur, the input comes back as it was.
    EXPECT_EQ(EM::ReplaceFirst("abc", "x", "+"), "abc");
    EXPECT_EQ(EM::Reverse("HEAL"), "LAEH");
    EXPECT_EQ(EM::Reverse("ab\u00E9"), "\u00E9ba");
    EXPECT_EQ(EM::ReplaceWithInlineSprite("Get [G] and [G]", "[G]", "3"),
              "Get <sprite index=0> and <sprite index=0>");
    EXPECT_EQ(game::HelperMethods::GetTranslatedNumber("+12%"), "+" + kAr1 + kAr2 + "%");
}

TEST_F(TextMarkup, RarityLeagueAndChestFormatters) {
    using game::ItemRarity;
    using game::PvPLeagueType;
    using game::SkillRarity;
    // Building the enums from plain numbers lets the cases go past their last named value.
    const auto skill = [](int v) { return static_cast<SkillRarity>(v); };
    const auto league = [](int v) { return static_cast<PvPLeagueType>(v); };

    EXPECT_EQ(EM::ToColorString(ItemRarity::Rare), "<color=#2FC02C>Rare</color>");
    EXPECT_EQ(EM::ToColorString(ItemRarity::Set), "<color=#3A7DFF>Set</color>");
    // A number without a rarity gives an empty text, not markup around nothing.
    EXPECT_EQ(EM::ToColorString(static_cast<ItemRarity>(4)), "");
    EXPECT_EQ(EM::ItemRarityToColorString(ItemRarity::Epic, "x"), "<color=#F9772B>x</color>");
    EXPECT_EQ(EM::GetItemRarityColoredString(ItemRarity::Common), "<color=#BDBECC>Common</color>");

    EXPECT_EQ(EM::ToColorString(skill(2)), "<color=#F9772B>Epic</color>");
    EXPECT_EQ(EM::ToHexString(skill(1)), "<color=#2FC02C>");
    EXPECT_EQ(EM::ToHexString(skill(3)), "");
    EXPECT_EQ(EM::ToColor(skill(0)), engine::Color::White());
    EXPECT_EQ(EM::ToColor(skill(2)), game::Colors::EPICCOLORRGB.ToColor());

    EXPECT_EQ(EM::ToColorString(league(5)), "<color=#D4AF37>Gold League</color>");
    // The number -1 has no league text but does have a chest: the chest formatter gives it the
    // first one, the same as league 0.
    EXPECT_EQ(EM::ToColorString(league(-1)), "");
    EXPECT_EQ(EM::ToChestString(league(-1), true), "PVPChest_1");
    EXPECT_EQ(EM::ToChestString(league(0), true), "PVPChest_1");
    // Chest numbers start at one, so league 5 has chest 6; a false second argument adds the ending
    // for an open chest. League 7 is the last with a chest, and 8 gives an empty text.
    EXPECT_EQ(EM::ToChestString(league(5), false), "PVPChest_6_Open");
    EXPECT_EQ(EM::ToChestString(league(7), true), "PVPChest_8");
    EXPECT_EQ(EM::ToChestString(league(8), true), "");
    EXPECT_EQ(EM::ItemContainerSpriteName(ItemRarity::Epic), "Item_Container_Epic");
}

TEST_F(TextMarkup, CurrencyIsGroupedExceptInArabic) {
    EXPECT_EQ(EM::ToCurrencyString(1234567), "1,234,567");
    // The sign does not count as a digit, so -1500 has one separator, after the 1.
    EXPECT_EQ(EM::ToCurrencyString(-1500), "-1,500");
    EXPECT_EQ(EM::ToCurrencyString(999), "999");
    Choose(LanguageGame::Arabic);
    EXPECT_EQ(EM::ToCurrencyString(1234567), "1234567");
}

// The groups take the device's separator: a German device writes 1.234.567, a French one a narrow
// no-break space.
TEST_F(TextMarkup, CurrencyGroupsWithTheDevicesSeparator) {
    struct Case {
        const char* separator;
        int value;
        const char* text;
    };
    for (const Case& c : {Case{".", 1234567, "1.234.567"}, Case{"\u202f", -1500, "-1\u202f500"},
                          Case{"'", 999, "999"}, Case{",", 1000, "1,000"}}) {
        platform::Device::SetNumberGroupSeparatorForTests(c.separator);
        EXPECT_EQ(EM::ToCurrencyString(c.value), c.text) << c.separator;
    }
    // The separator set last is still in force here, so its absence from the result is due to the
    // language alone.
    Choose(LanguageGame::Arabic);
    EXPECT_EQ(EM::ToCurrencyString(1234567), "1234567");
    // Takes the override away again; it is global and would reach the tests that follow.
    platform::Device::SetNumberGroupSeparatorForTests(std::nullopt);
}

}  // namespace
