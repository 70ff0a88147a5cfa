// The skill-text proofreading over every translation table, the rule it applies and its page of
// cards, the colour texts of the colour page, and the icon export.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Enum.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Png.h"
#include "engine/ui/UiTestDriver.h"
#include "game/battle/CharacterViewer.h"
#include "game/battle_ui/LevelUpButton.h"
#include "game/devtools/DevTools.h"
#include "game/devtools/TestSkillUi.h"
#include "game/devtools/UICreatorIconCreater.h"
#include "game/hero/items/GraphicalItemsFactory.h"
#include "game/common/CSVReader.h"
#include "game/common/LocalizationManager.h"
#include "game/devtools/SkillTextCheck.h"
#include "game/devtools/TestUIColors.h"
#include "game/skills/Skill.h"
#include "game/skills/SkillFactory.h"
#include "game/startup/ProcessState.h"
#include "platform/translation/Translations.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/PngRead.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using game::SkillTextCheck::CountMismatches;

// Both directions count: a character or tag that the translation lost and one that it gained are
// each reported. A name stands in the result once, however large the difference is.
TEST(SkillTextRule, NamesEveryCharacterAndTagWhoseCountDiffers) {
    struct Case {
        const char* english;
        const char* translated;
        std::vector<std::string> mismatches;
    };
    // Plain words may differ freely, so "HP" against "LP" gives nothing. In the third case the 1,
    // the braces and the percent sign match, and only the digit 2 stands out, with none in English
    // and one in the translation.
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
        // Whole vectors are compared, so the order of the names is part of the rule too: "{" and
        // "}" come before "0" although the digit stands between them in the text, and <MAXHP>
        // comes before <HP> although English holds only the latter.
        EXPECT_EQ(CountMismatches(c.english, c.translated), c.mismatches) << c.english << " | " << c.translated;
    }
}

class SkillTexts : public testsupport::EngineTest {
protected:
    // Process state is reset before the catalogue is built, so the skills come from this test's
    // own read of "skillsdata". A failed ASSERT here makes gtest skip the test body but still run
    // TearDown.
    void SetUp() override {
        EngineTest::SetUp();
        game::ResetProcessStateForTests();
        auto rows = game::CSVReader::Read("skillsdata");
        ASSERT_TRUE(rows.has_value());
        game::SkillFactory::CreateSkills(*rows);
        ASSERT_FALSE(game::SkillFactory::GetAllSkills().empty());
    }
    // Puts back what a test may have changed: the asset root and the shared translations are
    // process-wide, so a temporary root left in place would reach the tests that follow. The base
    // class is torn down last, mirroring SetUp.
    void TearDown() override {
        engine::Assets::SetRoot({});
        platform::Translations::ResetSharedForTests();
        game::ResetProcessStateForTests();
        EngineTest::TearDown();
    }

    // Every language that has a table, English included.
    static std::vector<game::LanguageGame> LanguagesWithTables() {
        // A language is taken when the translations know its enum name and its code has a folder
        // below "translations". The folder's contents are not looked at here.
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
    // With an empty list the loop below would pass without having checked a single text.
    ASSERT_FALSE(languages.empty());
    engine::LogCapture log;
    for (game::LanguageGame language : languages) {
        // CheckSkill is given only the skill, so the language to proofread has to be set before
        // the inner loop runs.
        game::LocalizationManager::Instance().SetLanguage(language);
        // Counted anew for each language, so that a failure names the table that broke.
        int mismatches = 0;
        for (const game::Skill* skill : game::SkillFactory::GetAllSkills()) {
            mismatches += game::SkillTextCheck::CheckSkill(*skill);
        }
        EXPECT_EQ(mismatches, 0) << engine::EnumName(language);
    }
    // The return value and the log are two outputs of the same check; this one covers the log over
    // all languages together.
    EXPECT_EQ(log.Count("WRONG COUNT"), 0);
}

TEST_F(SkillTexts, ABrokenTranslationIsLoggedWithTheSkillAndBothTexts) {
    testsupport::TempDir assets;
    // Taken while the root still points at the real assets; after SetRoot below the same
    // expression would lead into the temporary folder.
    const fs::path source = engine::Assets::Root() / "translations" / "en";
    fs::create_directories(assets.Path() / "translations");
    // The English table is needed beside the broken one, because the check compares the
    // translation with the English text of the same skill.
    fs::copy(source, assets.Path() / "translations" / "en", fs::copy_options::recursive);
    const game::Skill* skill = game::SkillFactory::GetAllSkills().front();
    const std::string key = "Skills.Description." + engine::EnumToString(skill->ID);
    fs::create_directories(assets.Path() / "translations" / "de");
    // The stream is a temporary that closes at the end of this statement, so the table is
    // completely written before the translations are read.
    std::ofstream(assets.Path() / "translations" / "de" / "skills.json") << "{\"" << key << "\": \"Kaputt\"}";

    // The order matters: first the new root, then dropping the shared translations that were made
    // under the old one, then choosing the language, so that German is looked up in the temporary
    // tables.
    engine::Assets::SetRoot(assets.Path());
    platform::Translations::ResetSharedForTests();
    game::LocalizationManager::Instance().SetLanguage(game::LanguageGame::German);
    // German is the current language here, and the argument still gets the English text, which the
    // log line must quote.
    const std::string english = skill->GetDescription(true);
    // The expectation is worked out with the rule itself, so the test does not depend on which
    // skill comes first. "Kaputt" has no digit, brace or tag, so whatever is counted in the
    // English text is a mismatch.
    const std::vector<std::string> expected = CountMismatches(english, "Kaputt");
    // A first skill without any number or tag would leave nothing to report, and the checks below
    // would prove nothing.
    ASSERT_FALSE(expected.empty()) << english;

    engine::LogCapture log;
    EXPECT_EQ(game::SkillTextCheck::CheckSkill(*skill), static_cast<int>(expected.size()));
    // Only the line of the first mismatch is spelled out; the number of mismatches is covered by
    // the return value above.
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
    // Each expected text is the input wrapped in a colour tag with six upper-case hex digits. An
    // empty input is replaced by the word "Testing", as the second case shows.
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
    // 99 lies outside the enum's values; such a colour must give an empty string.
    test.color = static_cast<game::UIColor>(99);
    EXPECT_EQ(test.GetColorString(), "");
    // A change in the number of colours fails here, and the next line pins the number behind
    // ATTACKSPEED.
    EXPECT_EQ(engine::EnumValues<game::UIColor>().size(), 42u);
    EXPECT_EQ(static_cast<int>(game::UIColor::ATTACKSPEED), 41);
}

// The page as the tool opens it, in English.
class SkillTextPage : public SkillTexts {
protected:
    // The catalogue is loaded by the base SetUp first, since the page fills its cards from it.
    // Install comes before SceneOf, and the page is searched for only after the scene was loaded
    // and two frames have run.
    void SetUp() override {
        SkillTexts::SetUp();
        game::DevTools::Install("skilltext");
        engine::SceneManager::LoadScene(game::DevTools::SceneOf("skilltext"));
        Step();
        Step();
        page = engine::FindFirstObjectOfType<game::TestSkillUi>();
        ASSERT_NE(page, nullptr);
    }

    // Reads the cards from left to right. A card without a skill gives 0, so the result has three
    // entries in every case.
    std::vector<int> ShownIds() const {
        std::vector<int> ids;
        for (const game::LevelUpButton* card : {page->levelUpButtonLeft, page->levelUpButtonMiddle, page->levelUpButtonRight}) {
            ids.push_back(card->currentSkill != nullptr ? static_cast<int>(card->currentSkill->ID) : 0);
        }
        return ids;
    }

    // Keeps the key down for the given number of frames, then releases it and runs one more frame,
    // so the release has been processed before a test sends its next key.
    void Hold(engine::Key key, int frames) {
        engine::Input::InjectKey(key, true);
        for (int i = 0; i < frames; ++i) Step();
        engine::Input::InjectKey(key, false);
        Step();
    }

    // Found in SetUp, which fails the test when it is null, so the tests use it unchecked.
    game::TestSkillUi* page = nullptr;
};

TEST_F(SkillTextPage, KeysPageThroughTheCatalogueThreeSkillsAtATime) {
    EXPECT_EQ(ShownIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(page->mismatchesOnPage, 0);

    engine::UiTestDriver::PressKey(engine::Key::Up);
    // One press moves by a whole page of three cards, from 1 to 4.
    EXPECT_EQ(page->index, 4);
    EXPECT_EQ(ShownIds(), (std::vector<int>{4, 5, 6}));
    // Held, Right pages on every frame.
    Hold(engine::Key::Right, 3);
    // Three held frames make three pages: 4 + 3 * 3 = 13. The frame after the release adds none.
    EXPECT_EQ(page->index, 13);
    engine::UiTestDriver::PressKey(engine::Key::Down);
    EXPECT_EQ(page->index, 10);
    engine::UiTestDriver::PressKey(engine::Key::Q);
    // Q goes straight back to the first page, wherever the index stood.
    EXPECT_EQ(page->index, 1);
    EXPECT_EQ(ShownIds(), (std::vector<int>{1, 2, 3}));
}

TEST_F(SkillTextPage, IdsWithoutASkillLeaveTheirCardAndNoPageEndsPastTheLastId) {
    // The catalogue ends at 303: on the page from 304 no card changes.
    page->index = 301;
    // Setting the index alone changes no card; SetButton fills them from it.
    page->SetButton();
    const std::vector<int> last = ShownIds();
    EXPECT_EQ(last, (std::vector<int>{301, 302, 303}));
    // The second start lies so close to the end that its third card would need kLastId + 1. Both
    // starts must leave the cards as the page from 301 filled them.
    for (int start : {304, game::TestSkillUi::kLastId - 1}) {
        page->index = start;
        page->SetButton();
        EXPECT_EQ(ShownIds(), last) << start;
    }
    EXPECT_EQ(page->mismatchesOnPage, 0);
}

class IconExport : public testsupport::EngineTest {
protected:
    // The graphical items are initialised before the figure and the exporter are created. The
    // exporter works on the figure through cv and writes into a temporary folder, and a short
    // totalWait keeps the export quick. The final frame lets both components start.
    void SetUp() override {
        EngineTest::SetUp();
        game::ResetProcessStateForTests();
        game::GraphicalItemsFactory::Init();
        figure = engine::GameObject::Create("Figure")->AddComponent<game::CharacterViewer>();
        icons = engine::GameObject::Create("Icons")->AddComponent<game::UICreatorIconCreater>();
        icons->cv = figure;
        icons->exportFolder = folder.Path();
        icons->totalWait = 0.1f;
        Step();
    }
    void TearDown() override {
        game::ResetProcessStateForTests();
        EngineTest::TearDown();
    }

    testsupport::TempDir folder;
    game::CharacterViewer* figure = nullptr;
    game::UICreatorIconCreater* icons = nullptr;
};

TEST_F(IconExport, WhiteOverridesTakeTheColourAndOthersKeepTheirOwn) {
    using platform::SlotCategory;
    const engine::Color32 red(200, 20, 20, 255);
    const engine::Color32 blue(20, 20, 200, 255);
    struct Case {
        engine::Color32 override2, override3;
        // The colours expected on the second and third part of each item once red has been
        // applied.
        engine::Color32 two, three;
    };
    const engine::Color32 white(255, 255, 255, 255);
    // White stands for "no override": with blue and white, the second part stays blue while the
    // third takes the red passed to SetColor.
    for (const Case& c : std::vector<Case>{{white, white, red, red}, {blue, white, blue, red}, {white, blue, red, blue}}) {
        icons->override2 = c.override2;
        icons->override3 = c.override3;
        icons->SetColor(red);
        for (SlotCategory slot : {SlotCategory::Armor, SlotCategory::Boots, SlotCategory::Gloves, SlotCategory::Helmet,
                                  SlotCategory::Pants, SlotCategory::MainHand, SlotCategory::OffHand}) {
            // Index 0 has no override and takes the colour in every case; index 1 follows
            // override2 and index 2 follows override3.
            const auto& colours = figure->rig.PartColors(slot);
            EXPECT_EQ(colours[0], red.ToColor());
            EXPECT_EQ(colours[1], c.two.ToColor());
            EXPECT_EQ(colours[2], c.three.ToColor());
        }
    }
    // The face and hair are no item: they keep their colours.
    EXPECT_NE(figure->rig.PartColors(SlotCategory::Hair)[0], red.ToColor());
}

TEST_F(IconExport, F1SavesOnePicturePerPaletteColourAndMarksTheNameDone) {
    icons->colorsFactoryList = {game::ItemColorFactoryList::Leather, game::ItemColorFactoryList::FireMetal};
    // Summed from the palettes themselves, so adding a colour to one of them does not break the
    // test.
    const std::size_t expected = game::ItemsColorFactory::LeatherList.size() + game::ItemsColorFactory::FireMetal.size();
    engine::LogCapture log;
    engine::UiTestDriver::PressKey(engine::Key::F1);
    ASSERT_TRUE(icons->IsExporting());
    // A second F1 while it runs starts nothing more.
    engine::UiTestDriver::PressKey(engine::Key::F1);
    // The limit of 600 frames turns an export that never ends into a failed check below instead of
    // a test that hangs.
    for (int i = 0; i < 60 * 10 && icons->IsExporting(); ++i) Step();

    EXPECT_FALSE(icons->IsExporting());
    EXPECT_EQ(icons->exported, static_cast<int>(expected));
    EXPECT_EQ(icons->itemName, "Icon- DONE");
    // Two palettes were chosen, so a second run started by the second F1 would show up as extra
    // lines here.
    EXPECT_EQ(log.Count("Starting with "), 2) << "once per palette";
    // Counts the pictures on disk, since the exporter's own counter alone would not show that the
    // files were written.
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder.Path())) files += entry.path().extension() == ".png" ? 1 : 0;
    EXPECT_EQ(files, expected);
    // The name is built from the item name, the palette and the position of the colour within it,
    // counted from 0.
    const auto first = testsupport::ReadPng(folder.Path() / "Icon_Leather_0.png");
    ASSERT_TRUE(first.has_value());
    EXPECT_GT(first->width, 0);
}

}  // namespace
