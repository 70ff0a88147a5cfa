#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/common/Utf8.h"
#include "platform/translation/TextFixes.h"
#include "platform/translation/Translations.h"
#include "tests/support/TestSupport.h"

namespace platformtest {
namespace {

using platform::Translations;
namespace fixes = platform::textfixes;

std::string U8(std::u32string_view text) {
    return platform::utf8::Encode(text);
}

class TranslationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("en/general.json",
              R"({"General.OkCapital": "OK", "General.Yes": "Yes", "Intro.Loading": "Loading {0}%"})");
        Write("en/skills.json", R"({"Skills.Name.Stab": "Stab", "Empty.Key": ""})");
        Write("de/general.json",
              R"({"General.OkCapital": "OK", "General.Yes": "Ja", "Skills.Name.Stab": ""})");
        Write("ar/general.json", U8(U"{\"General.Yes\": \"\u0646\u0639\u0645\", \"Level\": "
                                    U"\"\u0627\u0644\u0645\u0633\u062A\u0648\u0649 12\"}"));
        Write("hi/general.json", U8(U"{\"Language\": \"\u0939\u093F\u0902\u0926\u0940\"}"));
        Write("el/broken.json", "{\"cut\": ");
    }

    void Write(const std::string& name, const std::string& content) {
        auto path = dir_.Path() / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    testsupport::TempDir dir_;
    Translations translations_{dir_.Path()};
};

TEST_F(TranslationsTest, LooksUpTheCurrentLanguageWithAnEnglishFallback) {
    EXPECT_EQ(translations_.CurrentLanguage(), "English");
    EXPECT_EQ(translations_.TryGetTranslation("Skills.Name.Stab"), "Stab");  // a second file of the language

    ASSERT_TRUE(translations_.SetCurrentLanguage("German"));
    EXPECT_EQ(translations_.TryGetTranslation("General.Yes"), "Ja");
    // Missing or empty in German: the English text.
    EXPECT_EQ(translations_.TryGetTranslation("Intro.Loading"), "Loading {0}%");
    EXPECT_EQ(translations_.TryGetTranslation("Skills.Name.Stab"), "Stab");
    // Missing everywhere, or empty in English too: nothing.
    EXPECT_FALSE(translations_.TryGetTranslation("No.Such.Key").has_value());
    EXPECT_FALSE(translations_.TryGetTranslation("Empty.Key").has_value());

    EXPECT_TRUE(translations_.HasKey("General.Yes"));
    EXPECT_FALSE(translations_.HasKey("Intro.Loading"));  // German itself lacks it
    EXPECT_TRUE(translations_.HasKey("Intro.Loading", "English"));
}

TEST_F(TranslationsTest, LooksUpANamedLanguageWhateverTheCurrentOne) {
    translations_.SetCurrentLanguage("de");
    Translations::LookupOptions english;
    english.language = "English";
    EXPECT_EQ(translations_.TryGetTranslation("General.Yes", english), "Yes");
    EXPECT_EQ(translations_.CurrentLanguage(), "German");
}

TEST_F(TranslationsTest, UnknownLanguagesAndBrokenFilesAreLogged) {
    engine::LogCapture log;
    EXPECT_FALSE(translations_.SetCurrentLanguage("Klingon"));
    EXPECT_EQ(translations_.CurrentLanguage(), "English");
    ASSERT_TRUE(translations_.SetCurrentLanguage("Greek"));
    EXPECT_EQ(translations_.TryGetTranslation("General.Yes"), "Yes");
    EXPECT_EQ(log.Count("not a JSON object", engine::LogLevel::Error), 1);
    EXPECT_EQ(log.Count("Unknown language", engine::LogLevel::Error), 1);
}

TEST_F(TranslationsTest, RightToLeftLanguagesComeOutInVisualOrder) {
    translations_.SetCurrentLanguage("Arabic");
    // "المستوى 12": joined forms, reversed, the number still reading 12.
    EXPECT_EQ(translations_.TryGetTranslation("Level"), U8(U"12 \uFEEF\uFEEE\uFE98\uFEB4\uFEE4\uFEDF\uFE8D"));
    Translations::LookupOptions raw;
    raw.fixRightToLeft = false;
    EXPECT_EQ(translations_.TryGetTranslation("Level", raw),
              U8(U"\u0627\u0644\u0645\u0633\u062A\u0648\u0649 12"));
    // An English fallback text is left alone.
    EXPECT_EQ(translations_.TryGetTranslation("Intro.Loading"), "Loading {0}%");
}

TEST_F(TranslationsTest, DevanagariFixFollowsItsSwitch) {
    translations_.SetCurrentLanguage("Hindi");
    EXPECT_EQ(translations_.TryGetTranslation("Language"), U8(U"\u0939\u093F\u0902\u0926\u0940"));
    translations_.SetDevanagariFix(true);
    EXPECT_EQ(translations_.TryGetTranslation("Language"), U8(U"\u093F\u0939\u0902\u0926\u0940"));
}

TEST(TextFixesTest, ArabicLettersJoinAndReverse) {
    struct Case {
        const char* what;
        std::u32string input;
        std::u32string expected;
    };
    const Case cases[] = {
        // seen, lam-alef ligature (final), meem alone after the non-joining alef
        {"lam-alef", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEB3"},
        // alef, lam, ain, reh, beh, yeh, teh marbuta: breaks after alef and reh
        {"right-joining breaks", U"\u0627\u0644\u0639\u0631\u0628\u064A\u0629",
         U"\uFE94\uFEF4\uFE91\uFEAE\uFECC\uFEDF\uFE8D"},
        // a mark between two letters does not break the join and stays on its letter
        {"harakat", U"\u0628\u064E\u0628", U"\uFE90\uFE91\u064E"},
        // Persian gaf and Farsi yeh
        {"persian", U"\u06AF\u06CC", U"\uFBFD\uFB94"},
        // Hebrew needs no joining, only the order
        {"hebrew", U"\u05E9\u05DC\u05D5\u05DD", U"\u05DD\u05D5\u05DC\u05E9"},
        // numbers keep their order, brackets are mirrored
        {"digits", U"\u0639\u062F\u062F (3.25)", U"(3.25) \uFEA9\uFEAA\uFECB"},
        // markup tags reverse with the text, as the Arabic markup pass expects
        {"tags", U"<HEAL>\u0646\u0635</HEAL>", U"<LAEH/>\uFEBA\uFEE7<LAEH>"},
        // each line on its own
        {"lines", U"\u0646\u0635\n\u0646\u0635", U"\uFEBA\uFEE7\n\uFEBA\uFEE7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fixes::RightToLeft(U8(c.input)), U8(c.expected)) << c.what;
    }
}

TEST(TextFixesTest, TextWithoutRightToLeftLettersIsUntouched) {
    for (const char* text : {"", "Loading 12%", "<HEAL>12</HEAL>", "Straße"}) {
        EXPECT_EQ(fixes::RightToLeft(text), text);
        EXPECT_FALSE(fixes::ContainsRightToLeft(text));
    }
    EXPECT_EQ(fixes::RightToLeft("\xff broken"), "\xff broken");
}

TEST(TextFixesTest, LongLinesBreakAtSpacesBeforeReversing) {
    // Three two-letter words, at most five characters a line: "ab cd" / "ef" in reading order.
    const std::u32string ab = U"\u05D0\u05D1", cd = U"\u05D2\u05D3", ef = U"\u05D4\u05D5";
    const auto out = fixes::RightToLeft(U8(ab + U" " + cd + U" " + ef), 5);
    auto rev = [](std::u32string s) {
        std::reverse(s.begin(), s.end());
        return s;
    };
    EXPECT_EQ(out, U8(rev(cd) + U" " + rev(ab) + U"\n" + rev(ef)));
}

TEST(TextFixesTest, DevanagariShortIMovesBeforeItsCluster) {
    struct Case {
        std::u32string input;
        std::u32string expected;
    };
    const Case cases[] = {
        {U"\u0939\u093F\u0902\u0926\u0940", U"\u093F\u0939\u0902\u0926\u0940"},  // हिंदी
        {U"\u0938\u094D\u0925\u093F\u0924\u093F", U"\u093F\u0938\u094D\u0925\u093F\u0924"},  // स्थिति
        {U"\u0915\u093C\u093F", U"\u093F\u0915\u093C"},                                      // with nukta
        {U"\u093F\u0915", U"\u093F\u0915"},                          // nothing before it
        {U"\u092D\u093E\u0937\u093E", U"\u092D\u093E\u0937\u093E"},  // no short i
    };
    for (const auto& c : cases) EXPECT_EQ(fixes::Devanagari(U8(c.input)), U8(c.expected)) << U8(c.input);
}

}  // namespace
}  // namespace platformtest
