// The skill-text proofreading over every translation table, the rule it applies, and the colour
// texts of the colour page.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "game/common/CSVReader.h"
#include "game/common/LocalizationManager.h"
#include "game/devtools/SkillTextCheck.h"
#include "game/devtools/TestUIColors.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillFactory.h"
#include "game/startup/ProcessState.h"
#include "platform/translation/Translations.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using game::SkillTextCheck::CountMismatches;

TEST(SkillTextRule, NamesEveryCharacterAndTagWhoseCountDiffers) {
    struct Case {
        const char* english;
        const char* translated;
        std::vector<std::string> mismatches;
    };
    const std::vector<Case> cases = {
        {"Heal <HEAL>{0}</HEAL> HP", "Heilt <HEAL>{0}</HEAL> LP", {}},
        // The value's placeholder lost: its braces and its digit.
        {"Deal {0} damage", "Verursacht Schaden", {"{", "}", "0"}},
        // The chance written as a number of its own.
        {"{1}% chance", "{1}% Chance, 2x", {"2"}},
        {"<HEAL>{0}</HEAL> and <RAGE>1</RAGE>", "<HEAL>{0}</HEAL> und 1", {"<RAGE>"}},
        // A longer tag holding a shorter one's name is a tag of its own.
        {"<GOLD>5</GOLD>", "<GOLDUI>5</GOLDUI>", {"<GOLD>", "<GOLDUI>"}},
        {"<HP>3</HP>", "<MAXHP>3</MAXHP>", {"<MAXHP>", "<HP>"}},
        // Closing tags are not counted, only openings.
        {"<STUN>2</STUN>", "<STUN>2", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountMismatches(c.english, c.translated), c.mismatches) << c.english << " | " << c.translated;
    }
}

class SkillTexts : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::ResetProcessStateForTests();
        auto rows = game::CSVReader::Read("skillsdata");
        ASSERT_TRUE(rows.has_value());
        game::SkillFactory::CreateSkills(*rows);
        ASSERT_FALSE(game::SkillFactory::GetAllSkills().empty());
    }
    void TearDown() override {
        engine::Assets::SetRoot({});
        platform::Translations::ResetSharedForTests();
        game::ResetProcessStateForTests();
        EngineTest::TearDown();
    }

    // Every language that has a table, English included.
    static std::vector<game::LanguageGame> LanguagesWithTables() {
        std::vector<game::LanguageGame> languages;
        const fs::path folder = engine::Assets::Root() / "translations";
        for (game::LanguageGame language : engine::EnumValues<game::LanguageGame>()) {
            auto info = platform::Translations::FindLanguage(engine::EnumName(language));
            if (info && fs::is_directory(folder / std::string(info->code))) languages.push_back(language);
        }
        return languages;
    }
};

TEST_F(SkillTexts, EveryTranslationTableKeepsTheNumbersAndTagsOfEnglish) {
    const std::vector<game::LanguageGame> languages = LanguagesWithTables();
    ASSERT_FALSE(languages.empty());
    engine::LogCapture log;
    for (game::LanguageGame language : languages) {
        game::LocalizationManager::Instance().SetLanguage(language);
        int mismatches = 0;
        for (const game::Skill* skill : game::SkillFactory::GetAllSkills()) {
            mismatches += game::SkillTextCheck::CheckSkill(*skill);
        }
        EXPECT_EQ(mismatches, 0) << engine::EnumName(language);
    }
    EXPECT_EQ(log.Count("WRONG COUNT"), 0);
}

TEST_F(SkillTexts, ABrokenTranslationIsLoggedWithTheSkillAndBothTexts) {
    testsupport::TempDir assets;
    const fs::path source = engine::Assets::Root() / "translations" / "en";
    fs::create_directories(assets.Path() / "translations");
    fs::copy(source, assets.Path() / "translations" / "en", fs::copy_options::recursive);
    const game::Skill* skill = game::SkillFactory::GetAllSkills().front();
    const std::string key = "Skills.Description." + engine::EnumToString(skill->ID);
    fs::create_directories(assets.Path() / "translations" / "de");
    std::ofstream(assets.Path() / "translations" / "de" / "skills.json") << "{\"" << key << "\": \"Kaputt\"}";

    engine::Assets::SetRoot(assets.Path());
    platform::Translations::ResetSharedForTests();
    game::LocalizationManager::Instance().SetLanguage(game::LanguageGame::German);
    const std::string english = skill->GetDescription(true);
    const std::vector<std::string> expected = CountMismatches(english, "Kaputt");
    ASSERT_FALSE(expected.empty()) << english;

    engine::LogCapture log;
    EXPECT_EQ(game::SkillTextCheck::CheckSkill(*skill), static_cast<int>(expected.size()));
    const std::string line = "WRONG COUNT " + expected.front() + " " + engine::EnumToString(skill->ID) + " " +
                             skill->Name + "\n" + english + "\nKaputt";
    EXPECT_EQ(log.Count(line, engine::LogLevel::Error), 1) << line;
}

TEST(ColourPage, TextsOfTheNamedColours) {
    game::TestUIColors test;
    struct Case {
        game::UIColor color;
        const char* text;
        const char* applied;
    };
    const std::vector<Case> cases = {
        // The premium colour is the ruby colour as hex digits, with the '#' put in front.
        {game::UIColor::PREMIUMRGB, "Ruby", "<color=#F14757>Ruby</color>"},
        {game::UIColor::HEALCOLOR, "", "<color=#00A86B>Testing</color>"},
        {game::UIColor::ARMORCOLORRGB, "x", "<color=#7B7B7B>x</color>"},
        // The float gold colour turns into its bytes.
        {game::UIColor::GOLDRGB, "g", "<color=#A67C00>g</color>"},
        {game::UIColor::ATTACKSPEED, "s", "<color=#E97451>s</color>"},
    };
    for (const Case& c : cases) {
        test.color = c.color;
        EXPECT_EQ(test.ApplyColor(c.text), c.applied) << engine::EnumName(c.color);
    }
    test.color = static_cast<game::UIColor>(99);
    EXPECT_EQ(test.GetColorString(), "");
    EXPECT_EQ(engine::EnumValues<game::UIColor>().size(), 42u);
    EXPECT_EQ(static_cast<int>(game::UIColor::ATTACKSPEED), 41);
}

}  // namespace
