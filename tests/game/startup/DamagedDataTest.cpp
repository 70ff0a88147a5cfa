// Damaged game data at start-up: a table or a shared template that cannot be played with is named
// in the log and the start-up stops on a message whose button quits, before any of it is used (a
// bonus spread of a hundred million once looped for ever when the first items were made); a
// damaged level template is named and only its fight is refused.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTestDriver.h"
#include "platform/storage/Preferences.h"
#include "game/startup/StartupDataCheck.h"
#include "tests/game/startup/StartupFixture.h"

namespace startuptest {
namespace {

using game::StartupGame;

std::string English(std::string_view key) {
    return game::LocalizationManager::Instance().GetTranslation(key);
}

class DamagedData : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        shipped_ = engine::Assets::Root();
        std::filesystem::copy(shipped_, copy_.Path() / "assets", std::filesystem::copy_options::recursive);
        engine::Assets::SetRoot(copy_.Path() / "assets");
        platform::Preferences::Shared().SetInt(StartupGame::kAcceptedTermsKey, 1);
    }
    void TearDown() override {
        engine::Assets::SetRoot(shipped_);
        StartupTest::TearDown();
    }
    // Replaces `from` by `to` once in the copied asset.
    void Damage(const std::string& file, const std::string& from, const std::string& to) {
        const auto path = copy_.Path() / "assets" / file;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        const auto at = content.find(from);
        ASSERT_NE(at, std::string::npos) << file << " holds no " << from;
        content.replace(at, from.size(), to);
        std::ofstream(path, std::ios::trunc) << content;
    }

    std::filesystem::path shipped_;
    testsupport::TempDir copy_;
};

TEST_F(DamagedData, ADamagedTableStopsTheStartUpOnAMessageThatQuits) {
    struct Case {
        const char* file;
        const char* from;
        const char* to;
        const char* named;
    };
    const Case cases[] = {
        // The bonus spread that looped for ever in the item generation.
        {"tables/itemsdata.csv", "\"0,0,1\"", "\"0,100000000,1\"", "itemsdata"},
        // An end chest that would pay coin by coin for ever.
        {"tables/leveldata.csv", "Fight_1_1,Mission,75", "Fight_1_1,Mission,2000000000", "leveldata"},
        // A level curve of zeros, which paid every level reward at once.
        {"tables/miscdata.csv", "100\n", "0\n", "miscdata"},
        // A cut-off line.
        {"tables/enemydata.csv", "2,StandardSoldier2,4,1,2,1.8,1.6,2.8,False,False,Standard,0,0,False,False,False,False,Male,True",
         "2,StandardSoldier2,4,1", "enemydata"},
        // A heal that would wrap to 3 when read as an int.
        {"templates/stops.json", "\"healAmount\": 3", "\"healAmount\": 4294967299", "stops"},
        // A skill-tree node that names no unlock: the points would have nothing to buy.
        {"templates/skilltree.json", "{\"id\": \"UpgradeCampEat1\",", "{\"id\": \"NoSuchSkill\",", "skilltree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ResetProcessState();
        platform::Preferences::Shared().SetInt(StartupGame::kAcceptedTermsKey, 1);
        std::filesystem::copy(shipped_ / c.file, copy_.Path() / "assets" / c.file,
                              std::filesystem::copy_options::overwrite_existing);
        Damage(c.file, c.from, c.to);
        game::Scenes::RegisterAll();
        engine::LogCapture log;
        LaunchAndStart();
        Run(40.0);
        StartupGame* startup = Startup();
        ASSERT_NE(startup, nullptr);
        EXPECT_TRUE(startup->StartUpFailed());
        ASSERT_TRUE(startup->errorScreen->activeInHierarchy());
        EXPECT_NE(startup->errorText->text().find(c.named), std::string::npos) << startup->errorText->text();
        EXPECT_EQ(startup->errorButtonText->text(), English("StartUp.Quit"));
        EXPECT_GE(log.Count(std::string("Damaged game data: ") + c.named, engine::LogLevel::Error), 1);
        // Nothing after the check: no profile, no hero, no scene.
        EXPECT_TRUE(game::Party::Instance().GetCharacters().empty());
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "SplashScene");
        EXPECT_FALSE(engine::SceneManager::IsLoadPending());

        engine::UiTestDriver::Click(*startup->errorButton);
        EXPECT_TRUE(engine::Application::IsQuitting());
        EXPECT_EQ(engine::Application::ExitCode(), StartupGame::kFailedStartUpExitCode);
        EXPECT_TRUE(openedUrls_.empty()) << "no store page for damaged data";
        engine::Application::ResetForTests();
        std::filesystem::copy(shipped_ / c.file, copy_.Path() / "assets" / c.file,
                              std::filesystem::copy_options::overwrite_existing);
    }
}

TEST(TableShape, ALineWithMoreOrFewerFieldsThanTheHeaderIsNamed) {
    using game::StartupDataCheck::CheckTableShape;
    EXPECT_TRUE(CheckTableShape("A,B,C\n1,\"2,3\",4\n5,6,7\n").empty()) << "a comma in quotes splits nothing";
    EXPECT_EQ(CheckTableShape("A,B,C\n1,2,3\n4,5\n"), (std::vector<std::string>{"row 2 has 2 fields, the header 3"}));
    EXPECT_EQ(CheckTableShape(""), (std::vector<std::string>{"the table is empty"}));
    EXPECT_TRUE(CheckTableShape("\xEF\xBB\xBF" "A,B\r\n1,2\r\n\r\n").empty());
}

TEST_F(DamagedData, ADamagedLevelTemplateIsNamedAndTheRestStarts) {
    Damage("levels/Level_1005.json", "\"MaxTotalLevel\": ", "\"MaxTotalLevel\": -");
    game::Scenes::RegisterAll();
    engine::LogCapture log;
    LaunchAndStart();
    ASSERT_TRUE(RunUntilScene("IntroScene", 60.0)) << "a new hero starts as on any first start";
    EXPECT_FALSE(Startup() != nullptr && Startup()->StartUpFailed());
    EXPECT_GE(log.Count("Damaged level template: Level_1005", engine::LogLevel::Error), 1);
}

}  // namespace
}  // namespace startuptest
